#pragma once

#include "engine_widget_watch.h"

#include <QPointer>
#include <QTimer>

class QKeyEvent;
class QMouseEvent;

// Keeps the web engine's own windows off the screen (its colour dialog, its
// questions), which would take every command of the window until answered:
// cancelled before they show, they leave the page's input as it was.
//
// The page's lists and pickers (for a <select>, a date, a time) show when they
// come right after the viewer's own click or key in the page, one for each:
// a page cannot open them by itself, nor again and again. An open one never
// holds the viewer: the window's keys close it and act, and so does a click
// outside the page, which then reaches what it was meant for.
class EngineWindowGuard : public EngineWidgetGuard
{
    Q_OBJECT

public:
    explicit EngineWindowGuard(QWidget *page_browser);

    bool engine_widget_event(PageBrowserWidget kind, QWidget *widget, QEvent *event) override;

private:
    bool picker_event(QWidget *picker, QEvent *event);
    bool picker_key(QKeyEvent *key);
    bool picker_click(QMouseEvent *press);

    QWidget *page_browser_;
    // Running from the viewer's press in the page until the picker it opens
    // has come.
    QTimer picker_may_show_;
    QPointer<QWidget> open_picker_;
};
