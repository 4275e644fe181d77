#pragma once

#include "engine_widget_watch.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QString>
#include <utility>

class QKeyEvent;
class QWebEngineView;

// What the viewer puts on the clipboard or the selection stays there: a page
// writes neither. The engine's copy and cut are called off in every frame
// before they write anything, so a page's script copies nothing; the viewer's
// own copy (the copy or cut key in the page, or the page's menu) puts what the
// page has selected on the clipboard from here, without waiting for the page.
// The selection that the engine writes for the page lands only while the
// viewer's mouse or keys in the page select; anything else the page selects in
// a handler of the viewer's click, key or move is replaced at once by what the
// selection held before, kept in full. The window's own text boxes copy and
// select as they always do.
class ClipboardGuard : public EngineWidgetWatch
{
    Q_OBJECT

public:
    // Guards the clipboard and the selection from the page in this page browser.
    explicit ClipboardGuard(QWebEngineView *page_browser);

    // The viewer asked to copy what the page has selected.
    void viewer_copies();

private:
    bool engine_widget_event(QWidget *widget, QEvent *event) override;
    void follow_the_keys(const QKeyEvent &key);
    void selection_changed();
    bool written_for_the_page() const;
    void keep_the_selection();
    void put_the_selection_back();

    // What the selection held last that the page did not write: each format
    // with its data, as its owner, perhaps another program, gave it.
    QList<std::pair<QString, QByteArray>> kept_selection_;
    bool putting_back_ = false;
    // The viewer's last press, move or key in the page selects: a drag, a
    // second or third click, a click with Shift, Shift with a move of the
    // cursor, select all. It stays so until the next press or key, however
    // late the page's renderer answers it.
    bool viewer_selects_ = false;
    QPointF pressed_at_;
    QElapsedTimer since_double_click_;
};
