/*
 * Chooses the words for a page that failed and leaves the wait to PageScreen.
 */
#include "failed_page_screen.h"

#include "control_names.h"
#include "page_address.h"

FailedPageScreen::FailedPageScreen(QWidget *page_browser, QSize seen_in_the_window,
                                   const QUrl &home_page)
    : PageScreen(page_browser, seen_in_the_window, QStringLiteral("无法打开")),
      home_page_(page_address(home_page))
{
    setObjectName(QString::fromUtf8(control_names::kFailedPageScreen));
}

void FailedPageScreen::cannot_open(const QUrl &page, std::chrono::milliseconds wait)
{
    // Both addresses have been through page_address, so they are compared in the same form; the
    // home page's was converted once, in the constructor.
    set_subject(page_address(page) == home_page_ ? QStringLiteral("首页") : QStringLiteral("网页"));
    next_try_in(wait);
}

void FailedPageScreen::page_back()
{
    go();
}
