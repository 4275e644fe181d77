/*
 * Picks out ShortcutOverride events whose key matches an enabled action and answers false to the
 * rest. The type is checked first, since the cast to QKeyEvent depends on it.
 */
#include "viewer_keys.h"

#include "enabled_shortcut.h"

#include <QKeyEvent>

ViewerKeys::ViewerKeys(QWidget *page_browser, const QList<QAction *> &actions)
    : EngineWidgetWatch(page_browser), actions_(actions)
{
}

bool ViewerKeys::engine_widget_event(QWidget *, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride ||
        !is_enabled_shortcut(actions_, *static_cast<QKeyEvent *>(event)))
        return false;
    // Left unaccepted, the key goes on to the shortcuts.
    event->ignore();
    return true;
}
