#include "renderer_watch.h"

#include <QPointer>
#include <csignal>
#include <utility>

namespace {

constexpr std::chrono::minutes kRestartAgainAfter{2};
constexpr std::chrono::seconds kAnswerWithin{3};

} // namespace

RendererWatch::RendererWatch(QWebEnginePage *page, QObject *parent) : QObject(parent), page_(page)
{
    restart_again_.setSingleShot(true);
    restart_again_.setInterval(kRestartAgainAfter);
    connect(&restart_again_, &QTimer::timeout, this, &RendererWatch::allow_restart);
    answer_within_.setSingleShot(true);
    answer_within_.setInterval(kAnswerWithin);
    connect(&answer_within_, &QTimer::timeout, this, &RendererWatch::end_renderer_not_answering);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, &RendererWatch::renderer_ended);
    connect(page_, &QWebEnginePage::loadFinished, this, &RendererWatch::page_loaded);
}

void RendererWatch::viewer_asked_for(const QUrl &address)
{
    allow_restart();
    // Only the page asked for last counts; an earlier question is dropped.
    asked_last_ = address;
    asked_again_ = false;
    loaded_since_asked_ = false;
    end_renderer_unless_it_answers();
}

void RendererWatch::set_restart_again_after(std::chrono::milliseconds wait)
{
    restart_again_.setInterval(wait);
}

void RendererWatch::set_answer_within(std::chrono::milliseconds wait)
{
    answer_within_.setInterval(wait);
}

void RendererWatch::renderer_ended(QWebEnginePage::RenderProcessTerminationStatus status)
{
    if (std::exchange(ending_stuck_renderer_, false)) {
        QMetaObject::invokeMethod(
            this, [this] { page_->setUrl(asked_last_); }, Qt::QueuedConnection);
        return;
    }
    if (status == QWebEnginePage::NormalTerminationStatus || !restart_allowed_)
        return;
    restart_allowed_ = false;
    restart_again_.stop();
    QMetaObject::invokeMethod(
        this, [this] { page_->triggerAction(QWebEnginePage::Reload); }, Qt::QueuedConnection);
}

void RendererWatch::page_loaded(bool ok)
{
    loaded_since_asked_ = true;
    if (!ok)
        return;
    renderer_answered_ = true;
    if (!restart_allowed_ && !restart_again_.isActive())
        restart_again_.start();
}

void RendererWatch::allow_restart()
{
    restart_allowed_ = true;
    restart_again_.stop();
}

void RendererWatch::end_renderer_unless_it_answers()
{
    // Asked again while it has not answered yet, a renderer gets no more time:
    // a viewer who presses F6 again and again would keep a stuck page up.
    if (answer_within_.isActive() && !renderer_answered_ &&
        page_->renderProcessPid() == answering_renderer_)
        return;
    answer_within_.stop();
    answering_renderer_ = page_->renderProcessPid();
    if (answering_renderer_ <= 0)
        return;
    renderer_answered_ = false;
    // A script as small as can be: only a stuck renderer fails to run it. (A
    // page that loads in the meantime answers too, as the script may be dropped
    // with the document it was meant for.)
    const quint64 question = ++questions_;
    page_->runJavaScript(QStringLiteral("0"), [watch = QPointer(this), question](const QVariant &) {
        if (watch && watch->questions_ == question)
            watch->renderer_answered_ = true;
    });
    answer_within_.start();
}

void RendererWatch::end_renderer_not_answering()
{
    if (page_->renderProcessPid() != answering_renderer_)
        return;
    if (renderer_answered_) {
        // A renderer that answered may still hang once the page asked for
        // comes in, in the handlers that the page shown runs on its way out.
        if (!loaded_since_asked_ && !std::exchange(asked_again_, true))
            end_renderer_unless_it_answers();
        return;
    }
    // The renderer is a child of ours, and the engine sees it end as if it had
    // crashed: the page asked for is then shown in a new one.
    ending_stuck_renderer_ = true;
    ::kill(pid_t(answering_renderer_), SIGKILL);
}
