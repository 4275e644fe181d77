#pragma once

#include "event_wait.h"
#include "loopback_portal.h"
#include "main_window.h"
#include "scratch_folder.h"

#include <QSignalSpy>
#include <QVariant>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWebEngineView;

// The real main window on a loopback portal, shown, its home page on the way.
class PortalWindow
{
public:
    PortalWindow();
    ~PortalWindow();

    // Waits until the home page has been asked for and has loaded.
    bool home_page_loaded();

    // Waits until the portal has been asked for `path` since the last call.
    bool next_request_is(const QString &path);
    // Waits until the page browser shows a page with this title.
    bool shows_title(const QString &title) const;
    // Waits until the portal has had this beacon from a page.
    bool got_beacon(const QString &path) const;
    // Runs a script in the page shown and returns its result.
    QVariant run_script(const QString &script) const;
    // Clicks the middle of the page's element with this id; false if the page
    // has no such element.
    bool click_in_page(const QString &element_id, Qt::MouseButton button = Qt::LeftButton) const;
    // Types a channel number into the number box and presses Enter.
    void enter_number(int number);
    // Plays a channel through the number box and waits until its page has loaded.
    bool play(int number);

    LoopbackPortal portal;
    // Made as the program makes it; it outlives the window.
    const ScratchFolder scratch = make_scratch_folder();
    std::unique_ptr<MainWindow> window;

    QLineEdit *number_box() const;
    QLabel *status_label() const;
    QPushButton *play_button() const;
    QTreeWidget *channel_tree() const;
    QWebEngineView *page_browser() const;

    // The tree's row with this label right under this group, if there is one.
    QTreeWidgetItem *tree_row(const QString &group, const QString &label) const;

private:
    qsizetype seen_requests_ = 0;
    std::unique_ptr<QSignalSpy> loads_finished_;
};

// The status label's caption until a channel is chosen: the version.
QString version_caption();

// Closes a test case's window, failing the case if the engine warns that a
// page outlived its profile.
void close_window(std::unique_ptr<PortalWindow> &fixture);
