/*
 * Feeds page loads, the engine's hearing and timed media readings to the judge, and carries out
 * the turn it gives back: start the retry timer, or stop it and report the channel back. A reading
 * is asked for in look and answered in progress_read, possibly after the watch has changed, so
 * both check the viewer's hold. An empty channel_ means that nothing is watched, and loads and
 * readings are then dropped.
 */
#include "stall_watch.h"

#include "page_address.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

namespace {

bool same_page(const QUrl &one, const QUrl &other)
{
    return page_address(one) == page_address(other);
}

} // namespace

StallWatch::StallWatch(QWebEnginePage *page, PageMedia *media, QObject *parent)
    : QObject(parent), page_(page), media_(media)
{
    // Every time given to the judge is read from this clock, which has no valid elapsed time until
    // it is started.
    clock_.start();
    look_.setInterval(judge_.schedule().look_every);
    connect(&look_, &QTimer::timeout, this, &StallWatch::look);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &StallWatch::retry);
    connect(media_, &PageMedia::progress_read, this, &StallWatch::progress_read);
    connect(media_, &PageMedia::viewer_paused, this, [this] { hold_for_viewer(true); });
    connect(media_, &PageMedia::viewer_played, this, [this] { hold_for_viewer(false); });
    connect(page_, &QWebEnginePage::loadingChanged, this, &StallWatch::loading_changed);
    connect(page_, &QWebEnginePage::recentlyAudibleChanged, this, [this](bool audible) {
        if (!audible)
            judge_.sound_ended();
    });
}

void StallWatch::watch_channel(const QUrl &live_page)
{
    // The same page told again keeps the retry count and a pending try; another page clears both.
    // channel_ is set after stop_watching, which empties it.
    if (!same_page(live_page, channel_)) {
        stop_watching();
        channel_ = live_page;
    }
    if (channel_.isEmpty())
        return;
    held_by_viewer_ = false;
    look_afresh();
    look_.start();
}

void StallWatch::viewer_asked_for()
{
    held_by_viewer_ = false;
    // The viewer's own load is the try; should it be another page's, the watch
    // is told so as the page browser goes there.
    if (reconnecting_)
        tries_now();
    else
        reset_retries();
}

void StallWatch::set_schedule(const Schedule &schedule)
{
    judge_.set_schedule(schedule);
    look_.setInterval(schedule.look_every);
}

void StallWatch::network_reachable(QNetworkInformation::Reachability reachability)
{
    // The timer runs only while a try is pending; without one there is nothing to bring forward.
    if (!retry_.isActive() || reachability == QNetworkInformation::Reachability::Disconnected ||
        reachability == QNetworkInformation::Reachability::Unknown)
        return;
    tries_now();
    Q_EMIT load_again(channel_);
}

void StallWatch::look()
{
    // What the viewer paused is left alone, even should its player fail: loaded
    // again, it would play.
    if (!held_by_viewer_)
        media_->read_progress();
}

void StallWatch::progress_read(const PageMedia::Progress &progress)
{
    if (channel_.isEmpty() || held_by_viewer_)
        return;
    take(judge_.read(progress, page_->recentlyAudible(), now()));
}

void StallWatch::loading_changed(const QWebEngineLoadingInfo &loading)
{
    if (channel_.isEmpty())
        return;
    switch (loading.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        judge_.load_started(now());
        // The page's signal comes only when its audibility changes, so a page already silent as
        // its load starts is reported here. This follows load_started, which clears the judge's
        // note of silence.
        if (!page_->recentlyAudible())
            judge_.sound_ended();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        judge_.load_succeeded(now());
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        take(judge_.load_failed());
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
}

void StallWatch::hold_for_viewer(bool held)
{
    held_by_viewer_ = held;
    // A pause also drops a pending try, which would otherwise load the page and play it again; on
    // play, the time allowed without movement starts anew.
    if (held)
        reset_retries();
    else
        look_afresh();
}

void StallWatch::take(StallJudge::Turn turn)
{
    switch (turn.what) {
    case StallJudge::Turn::What::Nothing:
        return;
    case StallJudge::Turn::What::TryAgain:
        set_reconnecting(true);
        // With the default schedule, tries that follow one another without success wait 3, 10, 30
        // and then 60 seconds each.
        retry_.start(turn.pause);
        Q_EMIT next_try_in(turn.pause);
        return;
    case StallJudge::Turn::What::Back:
        retry_.stop();
        set_reconnecting(false);
        return;
    }
}

void StallWatch::retry()
{
    // The judge is told before the load begins: while it holds a try due, it answers a failed load
    // with Nothing, and no further try would be set.
    judge_.trying(now());
    Q_EMIT load_again(channel_);
}

// A try made before its pause is over.
void StallWatch::tries_now()
{
    // No load is asked for here, since the viewer's own may be the try; network_reachable emits
    // load_again itself.
    retry_.stop();
    judge_.trying(now());
    Q_EMIT next_try_in(std::chrono::milliseconds(0));
}

void StallWatch::reset_retries()
{
    retry_.stop();
    judge_.reset_retries(now());
    set_reconnecting(false);
}

void StallWatch::look_afresh()
{
    judge_.look_afresh(now());
}

void StallWatch::stop_watching()
{
    reset_retries();
    channel_ = QUrl();
    look_.stop();
    judge_.forget_page(now());
}

void StallWatch::set_reconnecting(bool reconnecting)
{
    // Each further failed try sets true again; listeners hear only of real changes.
    if (reconnecting == reconnecting_)
        return;
    reconnecting_ = reconnecting;
    Q_EMIT reconnecting_changed(reconnecting_);
}

StallJudge::Time StallWatch::now() const
{
    return StallJudge::Time(clock_.elapsed());
}
