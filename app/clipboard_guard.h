#pragma once

#include <QClipboard>
#include <QObject>
#include <QTimer>

class QWidget;

// A page writes the clipboard only when the viewer asks to copy: with the copy
// or cut key in the page, or the page's menu. Anything else that the web
// engine puts there for a page, on the clipboard or as the selection, is taken
// out again at once. The window's own text boxes copy as they always do.
class ClipboardGuard : public QObject
{
    Q_OBJECT

public:
    // Guards what the engine writes for the page in this page browser.
    explicit ClipboardGuard(QWidget *page_browser);

    // The viewer asked to copy or cut what the page has selected.
    void viewer_copies();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clipboard_changed(QClipboard::Mode mode);
    bool written_for_the_page() const;

    QWidget *page_browser_;
    QTimer viewer_copying_;
};
