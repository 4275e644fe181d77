#pragma once

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <chrono>

class QAction;
class QWebEngineFullScreenRequest;

// The page browser: a web view on a profile of its own that keeps nothing on
// disk and shows no scroll bars. Media play without a click; a page may fill
// the screen, and Esc puts it back.
//
// A renderer that dies is started again once for the page it showed. That
// restart is used up until the viewer asks for a page (an address is set, or
// the page is reloaded through reload_shown_page()), or until the page shown
// again has stayed up for a good while: a page that kills its renderer over
// and over is left on the engine's error page instead of being loaded forever.
//
// Whenever the viewer asks for a page, the renderer of the page shown must
// answer within a few seconds; one that does not (a page stuck in a script
// loop) is ended, and the page asked for is shown in a new one.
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

    // How long a page shown again must stay up before a renderer may be
    // restarted for it once more.
    void set_restart_again_after(std::chrono::milliseconds wait);

private:
    void renderer_ended(QWebEnginePage::RenderProcessTerminationStatus status);
    void full_screen_requested(QWebEngineFullScreenRequest request);
    void go_back_into_the_window();

    void allow_restart();
    void viewer_asked_for(const QUrl &address);
    void end_renderer_unless_it_answers(const QUrl &address);
    void end_renderer_not_answering();

    bool restart_allowed_ = true;
    QTimer restart_again_;
    // Whether the renderer of the page shown answers, asked whenever the viewer
    // asks for a page.
    QTimer answer_within_;
    quint64 questions_ = 0;
    qint64 answering_renderer_ = 0;
    bool renderer_answered_ = true;
    bool ending_stuck_renderer_ = false;
    QUrl asked_last_;
    QPointer<QWidget> embedding_parent_;
    QRect embedded_geometry_;
    QAction *leave_full_screen_;
};
