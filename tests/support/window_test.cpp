/*
 * Sets up a new window before each test case and hands it to close_window() afterwards.
 */
#include "window_test.h"

#include <QTest>

void WindowTest::init()
{
    fixture_ = std::make_unique<PortalWindow>();
    QVERIFY(fixture_->home_page_loaded());
}

void WindowTest::cleanup()
{
    close_window(fixture_);
}
