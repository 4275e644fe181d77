#include "stall_watch.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLookEvery = 1s;
// A live stream's player holds a few seconds of it; once those are shown and no
// more come, this long without a new frame is a stop.
constexpr std::chrono::milliseconds kStillFor = 6s;
constexpr int kStillLooks = int(kStillFor / kLookEvery);
// The pauses before each retry in turn; the last one repeats.
constexpr std::array<std::chrono::milliseconds, 4> kRetryPauses{3s, 10s, 30s, 60s};

} // namespace

StallWatch::StallWatch(QWebEnginePage *page, PageMedia *media, QObject *parent)
    : QObject(parent), page_(page), media_(media)
{
    look_.setInterval(kLookEvery);
    connect(&look_, &QTimer::timeout, this, &StallWatch::look);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &StallWatch::retry);
    connect(media_, &PageMedia::progress_read, this, &StallWatch::progress_read);
    connect(page_, &QWebEnginePage::loadingChanged, this, &StallWatch::loading_changed);
    // A page reached from within the channel's page is not the channel.
    connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl &address) {
        if (!channel_.isEmpty() && address != channel_)
            stop_watching();
    });
}

void StallWatch::watch_channel(const QUrl &live_page)
{
    if (live_page != channel_) {
        stop_watching();
        channel_ = live_page;
    }
    look_.start();
}

void StallWatch::viewer_asked_for(const QUrl &address)
{
    if (address == channel_)
        plays_again();
    else
        stop_watching();
}

void StallWatch::look()
{
    // What the viewer paused is left alone, even should its player fail: loaded
    // again, it would play.
    if (!retry_.isActive() && !media_->paused_by_viewer())
        media_->read_progress();
}

void StallWatch::progress_read(const PageMedia::Progress &progress)
{
    if (channel_.isEmpty() || retry_.isActive())
        return;
    if (progress.failed) {
        stalled();
        return;
    }
    const QString previous = std::exchange(last_mark_, progress.mark);
    const bool moved = !previous.isNull() && previous != progress.mark;
    // Media that the viewer paused stand as well.
    if (moved || progress.standing || (loaded_ && !progress.in_reach)) {
        still_looks_ = 0;
        // Only the page loaded again tells that the channel is back.
        if (reconnecting_ && loaded_ && (moved || !progress.in_reach))
            plays_again();
        return;
    }
    if (++still_looks_ >= kStillLooks)
        stalled();
}

void StallWatch::loading_changed(const QWebEngineLoadingInfo &loading)
{
    if (loading.url() != channel_)
        return;
    switch (loading.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        // What the page shown before read says nothing of the one to come.
        loaded_ = loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        last_mark_ = QString();
        still_looks_ = 0;
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        loaded_ = false;
        stalled();
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
}

void StallWatch::stalled()
{
    if (retry_.isActive())
        return;
    set_reconnecting(true);
    retry_.start(kRetryPauses.at(std::min(retries_, qsizetype(kRetryPauses.size()) - 1)));
    ++retries_;
}

void StallWatch::retry()
{
    still_looks_ = 0;
    last_mark_ = QString();
    Q_EMIT load_again(channel_);
}

void StallWatch::plays_again()
{
    retry_.stop();
    retries_ = 0;
    still_looks_ = 0;
    set_reconnecting(false);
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
