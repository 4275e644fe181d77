#pragma once

#include "engine_widget_watch.h"

#include <QList>

class QAction;

// Keys that are the viewer's whatever the page has focused. Before a key goes
// to a shortcut, the widget with the focus is asked whether it takes the key
// itself, and the engine's surface takes those that a focused text field of
// the page would edit with: digits, Enter, Backspace. For the actions given,
// while they are enabled, it is not asked, and their shortcuts act.
class ViewerKeys : public EngineWidgetWatch
{
    Q_OBJECT

public:
    ViewerKeys(QWidget *page_browser, const QList<QAction *> &actions);

private:
    bool engine_widget_event(QWidget *widget, QEvent *event) override;

    QList<QAction *> actions_;
};
