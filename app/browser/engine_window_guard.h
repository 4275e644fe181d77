#pragma once

#include "engine_widget_watch.h"

#include <QPointer>
#include <QTimer>

class QKeyEvent;
class QMouseEvent;

// Keeps the web engine's own windows off the screen: its colour dialog and its
// questions, which would take every command of the window until answered.
// They are cancelled before they show, which leaves the page's input as it
// was. Menus are the program's own and are let be.
//
// The page's lists and pickers (for a <select>, a date, a time) show when they
// come right after the viewer's own click or key in the page, one for each:
// a page cannot open them by itself, nor again and again. An open one never
// holds the viewer: the window's commands close it and act, and so does a
// click outside the page, which then reaches what it was meant for.
class EngineWindowGuard : public EngineWidgetWatch
{
    Q_OBJECT

public:
    // Guards the windows that the engine makes for this page browser.
    explicit EngineWindowGuard(QWidget *page_browser);

private:
    bool engine_widget_event(QWidget *widget, QEvent *event) override;
    bool picker_event(QWidget *picker, QEvent *event);
    bool picker_key(QKeyEvent *key);
    bool picker_click(QMouseEvent *press);
    bool window_command(const QKeyEvent *key) const;

    // Running from the viewer's press in the page until the picker it opens
    // has come.
    QTimer viewer_pressed_;
    QPointer<QWidget> open_picker_;
};
