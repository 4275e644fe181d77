#pragma once

#include "engine_widget_watch.h"

// Keeps the web engine's own windows off the screen: its colour dialog, its
// questions, and the pickers it opens for dates, times and lists. Each would
// take every command of the window until answered, and a page can open them
// again with each click. They are cancelled before they show, which leaves the
// page's input as it was. Menus are the program's own and are let be.
class EngineWindowGuard : public EngineWidgetWatch
{
    Q_OBJECT

public:
    // Guards the windows that the engine makes for this page browser.
    explicit EngineWindowGuard(QWidget *page_browser);

private:
    bool engine_widget_event(QWidget *widget, QEvent *event) override;
};
