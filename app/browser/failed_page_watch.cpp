/*
 * Follows the page's loads and, while the engine's error page stands for a failed one, asks for it
 * again through load_again after a pause. Each new failure comes back through loading_changed and
 * arms the single-shot timer for the next try. Failure and channel number arrive in either order,
 * so both handlers can start the retries.
 */
#include "failed_page_watch.h"

#include "page_address.h"
#include "retry_pause.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr FailedPageWatch::Pauses kRetryPauses{10s, 30s, 1min};

} // namespace

FailedPageWatch::FailedPageWatch(QWebEnginePage *page, QObject *parent)
    : QObject(parent), pauses_(kRetryPauses)
{
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] { Q_EMIT load_again(failed_); });
    connect(page, &QWebEnginePage::loadingChanged, this, &FailedPageWatch::loading_changed);
}

void FailedPageWatch::set_retry_pauses(const Pauses &pauses)
{
    pauses_ = pauses;
}

// What the page shown is may be told before or after its load ends.
void FailedPageWatch::channel_shown(const QString &number)
{
    channel_ = number;
    if (failed_.isEmpty())
        return;
    // The failed address stays remembered when a channel ends the retries, so a later empty number
    // starts them again from the first pause. While they run, a repeated empty number must not use
    // up a pause.
    if (!channel_.isEmpty())
        end_retries();
    else if (!retrying_)
        try_later();
}

void FailedPageWatch::viewer_asked_for(const QUrl &address)
{
    if (!failed_.isEmpty() && page_address(address) != page_address(failed_)) {
        failed_ = QUrl();
        end_retries();
    }
}

void FailedPageWatch::loading_changed(const QWebEngineLoadingInfo &loading)
{
    switch (loading.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        // A reload may come before the timer fires; stopping it prevents a second load on top. The
        // retry count stays, so another failure waits longer.
        if (retrying_ && page_address(loading.url()) == page_address(failed_)) {
            retry_.stop();
            Q_EMIT next_try_in(failed_, 0ms);
        }
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        failed_ = QUrl();
        end_retries();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // A page of the portal's own that says what failed is the portal's word.
        if (!loading.isErrorPage()) {
            failed_ = QUrl();
            end_retries();
            break;
        }
        failed_ = loading.url();
        if (channel_.isEmpty())
            try_later();
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
}

void FailedPageWatch::try_later()
{
    // The count passed is the one before the increment: 0 picks the first pause.
    const std::chrono::milliseconds pause = retry_pause(pauses_, retries_++);
    retrying_ = true;
    retry_.start(pause);
    Q_EMIT next_try_in(failed_, pause);
}

void FailedPageWatch::end_retries()
{
    retry_.stop();
    retries_ = 0;
    // Announced only if retries were running, so ordinary successful loads emit nothing.
    if (std::exchange(retrying_, false))
        Q_EMIT retries_ended();
}
