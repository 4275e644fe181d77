#pragma once

#include "engine_widget_watch.h"

#include <QClipboard>
#include <QTimer>

// A page writes the clipboard only when the viewer asks to copy: with the copy
// or cut key in the page, or the page's menu. Anything else that the web
// engine puts there for a page, on the clipboard or as the selection, is taken
// out again at once. The window's own text boxes copy as they always do.
class ClipboardGuard : public EngineWidgetWatch
{
    Q_OBJECT

public:
    // Guards what the engine writes for the page in this page browser.
    explicit ClipboardGuard(QWidget *page_browser);

    // The viewer asked to copy or cut what the page has selected.
    void viewer_copies();

private:
    bool engine_widget_event(QWidget *widget, QEvent *event) override;
    void clipboard_changed(QClipboard::Mode mode);
    bool written_for_the_page() const;

    QTimer viewer_copying_;
};
