#include "stall_watch.h"

#include "page_address.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <algorithm>
#include <utility>

namespace {

bool same_page(const QUrl &one, const QUrl &other)
{
    return page_address(one) == page_address(other);
}

} // namespace

StallWatch::StallWatch(QWebEnginePage *page, PageMedia *media, QObject *parent)
    : QObject(parent), page_(page), media_(media)
{
    look_.setInterval(schedule_.look_every);
    connect(&look_, &QTimer::timeout, this, &StallWatch::look);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &StallWatch::retry);
    connect(media_, &PageMedia::progress_read, this, &StallWatch::progress_read);
    connect(media_, &PageMedia::viewer_paused, this, [this] { hold_for_viewer(true); });
    connect(media_, &PageMedia::viewer_played, this, [this] { hold_for_viewer(false); });
    connect(page_, &QWebEnginePage::loadingChanged, this, &StallWatch::loading_changed);
}

void StallWatch::watch_channel(const QUrl &live_page)
{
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
    plays_again();
}

void StallWatch::set_schedule(const Schedule &schedule)
{
    schedule_ = schedule;
    look_.setInterval(schedule_.look_every);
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
    if (progress.failed) {
        stalled();
        return;
    }
    // Marks are compared within one document: an answer from the page that
    // was shown before may come after the next has begun.
    const bool same_document = std::exchange(last_page_, progress.page) == progress.page;
    const QString previous = std::exchange(last_mark_, progress.mark);
    const bool moved = same_document && !previous.isNull() && previous != progress.mark;
    if (moved || (loaded_ && !progress.in_reach)) {
        if (reconnecting_)
            plays_again();
        still_since_.start();
        return;
    }
    // Media that the viewer paused stand as well.
    if (progress.standing) {
        still_since_.start();
        return;
    }
    const std::chrono::milliseconds allowed =
        progress.started ? schedule_.still_for : schedule_.start_within;
    if (std::chrono::milliseconds(still_since_.elapsed()) >= allowed)
        stalled();
}

void StallWatch::loading_changed(const QWebEngineLoadingInfo &loading)
{
    if (channel_.isEmpty())
        return;
    switch (loading.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        // What the page shown before read says nothing of the one to come.
        loaded_ = loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        look_afresh();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        loaded_ = false;
        stalled();
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
}

void StallWatch::hold_for_viewer(bool held)
{
    held_by_viewer_ = held;
    if (held)
        plays_again();
    else
        look_afresh();
}

void StallWatch::stalled()
{
    if (retry_.isActive())
        return;
    set_reconnecting(true);
    const std::chrono::milliseconds pause =
        schedule_.retry_pauses.at(std::min(retries_, qsizetype(schedule_.retry_pauses.size()) - 1));
    retry_.start(pause);
    ++retries_;
    Q_EMIT next_try_in(pause);
}

void StallWatch::retry()
{
    look_afresh();
    Q_EMIT load_again(channel_);
}

void StallWatch::plays_again()
{
    retry_.stop();
    retries_ = 0;
    still_since_.start();
    set_reconnecting(false);
}

void StallWatch::look_afresh()
{
    last_mark_ = QString();
    still_since_.start();
}

void StallWatch::stop_watching()
{
    plays_again();
    channel_ = QUrl();
    look_.stop();
    last_mark_ = QString();
    loaded_ = false;
}

void StallWatch::set_reconnecting(bool reconnecting)
{
    if (reconnecting == reconnecting_)
        return;
    reconnecting_ = reconnecting;
    Q_EMIT reconnecting_changed(reconnecting_);
}
