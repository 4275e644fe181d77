#pragma once

#include "engine_widget_watch.h"

// The page browser's TV keys act whatever the page has focused. Before a key
// goes to a shortcut, the widget with the focus is asked whether it takes the
// key itself, and the engine's surface takes those that a focused text field
// of the page would edit with: digits, Enter, Backspace. For a TV key, while
// it is enabled, it is not asked, and the shortcut acts.
class TvKeysFirst : public EngineWidgetGuard
{
    Q_OBJECT

public:
    explicit TvKeysFirst(QWidget *page_browser);

    bool engine_widget_event(PageBrowserWidget kind, QWidget *widget, QEvent *event) override;

private:
    QWidget *page_browser_;
};
