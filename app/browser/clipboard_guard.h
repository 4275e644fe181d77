#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <utility>

class PortalPage;
class QWidget;

// What the viewer puts on the clipboard or the selection stays there: a page
// writes neither. A script of the program's own world, in every frame and
// before any of the page's, calls the engine's copy and cut off before they
// write, but for the viewer's own copy and cut keys, which it carries out
// itself before the page hears of them; the page's own handlers of a copy never
// run, so it cannot put data of its own in place of what is selected. The
// selection that the engine writes for the page lands only while the viewer's
// mouse or keys in the page select, as that script sees them, in the order the
// page's renderer handles them, however late; anything else the page selects,
// in a handler of the viewer's click, key or move, is replaced at once by what
// the selection held before, kept in full. The window's own text boxes copy and
// select as they always do.
class ClipboardGuard : public QObject
{
    Q_OBJECT

public:
    // Guards the clipboard and the selection from the page shown in this page
    // browser.
    ClipboardGuard(QWidget *page_browser, PortalPage *page);

private:
    void selection_changed();
    bool written_for_the_page() const;
    void keep_the_selection();
    void put_the_selection_back();

    QWidget *page_browser_;
    // What the selection held last that the page did not write: each format
    // with its data, as its owner, perhaps another program, gave it.
    QList<std::pair<QString, QByteArray>> kept_selection_;
    bool putting_back_ = false;
    // The viewer's last press, move or key in the page selects, as the script
    // tells it: a drag, a second or third click, a click with Shift, Shift with
    // a move of the cursor, select all.
    bool viewer_selects_ = false;
};
