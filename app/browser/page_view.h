#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>

class ClipboardGuard;
class FullScreen;
class PortalPage;
class RendererWatch;

// The page browser: a web view on a profile that keeps nothing on disk, with
// no scroll bars. Media play without a click; a page may fill the screen, and
// a channel changed to meanwhile comes up filling it, as on a TV. Its menu
// holds back, forward, reload and copy.
class PageView : public QWebEngineView
{
    Q_OBJECT

public:
    // What the engine must put somewhere, even for a profile that keeps
    // nothing, goes to scratch_folder, which outlives the view.
    explicit PageView(const QString &scratch_folder, QWidget *parent = nullptr);
    ~PageView() override;

    PortalPage *portal_page() const { return portal_page_; }

    // Shows the shown page anew, as the viewer's reload command: also the error
    // page of a failed load, and a page that is still coming.
    void reload_shown_page();

    // Shows an address the viewer asked for (a command's, a channel's), and
    // has the renderer watch count it from now on: the page hears of an
    // address only once the engine gets to it, and a busy engine may then
    // still be on addresses asked for long before.
    void ask_for(const QUrl &address);

    // Loads a page again for the program, not as the viewer's asking: nothing
    // that follows what the viewer asks for hears of it.
    void load_again(const QUrl &address);

    // Puts the view back into the window if a page fills the screen with it.
    void leave_full_screen();

Q_SIGNALS:
    // The viewer asked for this page: a command, a channel, a reload.
    void viewer_asked_for(const QUrl &address);
    // A page began or stopped filling the screen with the view.
    void full_screen_changed(bool full_screen);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    QWebEngineProfile *profile_;
    PortalPage *portal_page_;
    RendererWatch *renderer_watch_;
    FullScreen *full_screen_;
    ClipboardGuard *clipboard_guard_;
    QUrl loading_again_;
};

// Hides a window and the page browsers in it, and runs the event loop until the
// engine has drawn their last frame: only then may the window be destroyed.
void retire_window(QWidget *window);
