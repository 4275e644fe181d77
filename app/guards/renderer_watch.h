#pragma once

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <chrono>

// Keeps a page's renderer from taking the viewer hostage.
//
// A renderer that dies is started again once for the page it showed. That
// restart is used up until the viewer asks for a page, or until the page shown
// again has stayed up for a good while: a page that kills its renderer over and
// over is left on the engine's error page instead of being loaded forever.
//
// Whenever the viewer asks for a page, the renderer of the page shown must
// answer within a few seconds, and once more a few seconds later if the page
// asked for has not loaded by then; one that does not (a page stuck in a
// script loop, also in a handler run on its way out) is ended, and the page
// asked for last is shown in a new one. Asking again meanwhile gives it no
// more time.
class RendererWatch : public QObject
{
    Q_OBJECT

public:
    RendererWatch(QWebEnginePage *page, QObject *parent);

    // The viewer asked for this page: a command, a channel, a reload.
    void viewer_asked_for(const QUrl &address);

    // How long a page shown again must stay up before its renderer may be
    // started again once more.
    void set_restart_again_after(std::chrono::milliseconds wait);
    // How long a renderer has to answer.
    void set_answer_within(std::chrono::milliseconds wait);

private:
    void renderer_ended(QWebEnginePage::RenderProcessTerminationStatus status);
    void page_loaded(bool ok);
    void allow_restart();
    void end_renderer_unless_it_answers();
    void end_renderer_not_answering();

    QWebEnginePage *page_;
    bool restart_allowed_ = true;
    QTimer restart_again_;
    QTimer answer_within_;
    quint64 questions_ = 0;
    qint64 answering_renderer_ = 0;
    bool renderer_answered_ = true;
    bool asked_again_ = false;
    bool loaded_since_asked_ = true;
    bool ending_stuck_renderer_ = false;
    QUrl asked_last_;
};
