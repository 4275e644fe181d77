#pragma once

#include <QObject>
#include <QString>
#include <optional>

class OthersSelection;
class PortalPage;
class QWidget;

// Keeps the clipboard and the selection the viewer's: a page writes neither.
// A script of the program's own, in every frame before the page's, calls off
// the page's copy and cut and carries out the viewer's copy and cut keys with
// what the viewer last selected. The selection that the engine writes stays
// only while it selects for the viewer's mouse or keys; else what the
// selection held before comes back (of another program's, its text).
class ClipboardGuard : public QObject
{
    Q_OBJECT

public:
    // Guards the clipboard and the selection from the page shown in this page
    // browser.
    ClipboardGuard(QWidget *page_browser, PortalPage *page);

    // What the viewer had selected in the page when they asked for its menu.
    const QString &viewer_selection() const;

private:
    void selection_changed();
    bool written_for_the_page() const;
    void put_the_selection_back();

    QWidget *page_browser_;
    OthersSelection *others_;
    // What the selection held last that the page did not write, while this
    // program held it.
    std::optional<QString> own_selection_;
    bool putting_back_ = false;
    // The engine selects for the viewer's last press, move or key in the page,
    // as the script tells it.
    bool viewer_selects_ = false;
    QString viewer_selection_;
};
