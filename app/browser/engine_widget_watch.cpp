#include "engine_widget_watch.h"

#include <QChildEvent>
#include <QWidget>

EngineWidgetWatch::EngineWidgetWatch(QWidget *page_browser) : QObject(page_browser)
{
    page_browser->installEventFilter(this);
    // A watch that comes later finds the surface made already.
    for (QWidget *child : page_browser->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
}

QWidget *EngineWidgetWatch::page_browser() const
{
    return static_cast<QWidget *>(parent());
}

bool EngineWidgetWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The engine makes its widgets as children of the page browser.
    if (watched == parent()) {
        if (event->type() == QEvent::ChildAdded)
            if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
        return false;
    }
    return engine_widget_event(static_cast<QWidget *>(watched), event);
}
