/*
 * Takes the ShortcutOverride of a TV key away from the engine's widgets, so that the focused one
 * cannot claim the key.
 */
#include "tv_keys_first.h"

#include "key_role.h"

#include <QKeyEvent>
#include <QWidget>

TvKeysFirst::TvKeysFirst(QWidget *page_browser)
    : EngineWidgetGuard(page_browser), page_browser_(page_browser)
{
}

bool TvKeysFirst::engine_widget_event(PageBrowserWidget kind, QWidget *, QEvent *event)
{
    // The type is tested before the cast, which holds only for a key event.
    if (kind == PageBrowserWidget::PageBrowser || event->type() != QEvent::ShortcutOverride ||
        key_role(page_browser_->actions(), *static_cast<QKeyEvent *>(event)) != KeyRole::TvKey)
        return false;
    // Left unaccepted, the key goes on to the shortcuts.
    event->ignore();
    return true;
}
