#pragma once

#include <QPointer>
#include <QRect>
#include <QWebEnginePage>
#include <QWebEngineView>

class QAction;
class QWebEngineFullScreenRequest;
class RendererWatch;

// The page browser: a web view on a profile of its own that keeps nothing on
// disk and shows no scroll bars. Media play without a click; a page may fill
// the screen, and Esc puts it back. A RendererWatch looks after its renderer.
class PageView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);
    ~PageView() override;

    // Shows the shown page anew, as the viewer's reload command: also the error
    // page of a failed load, and a page that is still coming.
    void reload_shown_page();

    // Puts the view back into the window if a page fills the screen with it.
    void leave_full_screen();

Q_SIGNALS:
    // The viewer asked for this page: a command, a channel, a reload.
    void viewer_asked_for(const QUrl &address);

private:
    void full_screen_requested(QWebEngineFullScreenRequest request);
    void go_back_into_the_window();

    RendererWatch *renderer_watch_;
    QPointer<QWidget> embedding_parent_;
    QRect embedded_geometry_;
    QAction *leave_full_screen_;
};

// Hides a window and the page browsers in it, and runs the event loop until the
// engine has drawn their last frame: only then may the window be destroyed.
void retire_window(QWidget *window);
