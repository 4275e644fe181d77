#pragma once

#include "page_screen.h"

#include <QUrl>

// Over a page that could not be opened, in place of the engine's error page:
// which page, that it did not open, and when it is tried again.
class FailedPageScreen : public PageScreen
{
    Q_OBJECT

public:
    // Over the page browser, of which `seen_in_the_window` shows in the window;
    // the home page is named as such.
    FailedPageScreen(QWidget *page_browser, QSize seen_in_the_window, const QUrl &home_page);

    // This page could not be opened; it is tried again in this long (none: now).
    void cannot_open(const QUrl &page, std::chrono::milliseconds wait);
    // The page loaded, or the viewer went elsewhere.
    void page_back();

private:
    const QUrl home_page_;
};
