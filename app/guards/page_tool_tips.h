#pragma once

#include "engine_widget_watch.h"

// Shows the tooltip of what the mouse rests on in a page (an element's title)
// as the plain text it is, and no more of it than a tooltip can show. Qt would
// lay the whole of it out on the window's own thread, as rich text whenever it
// starts like markup: a title of a table nested some hundred deep held the
// window for minutes, and megabytes of plain text for seconds each time.
// Over Zantivo's own widgets in the page browser no tooltip of the page's shows.
class PageToolTips : public EngineWidgetGuard
{
    Q_OBJECT

public:
    // Shows the tooltips of the pages in this page browser.
    explicit PageToolTips(QWidget *page_browser);

    bool engine_widget_event(PageBrowserWidget kind, QWidget *widget, QEvent *event) override;

private:
    QWidget *page_browser_;
};
