/*
 * Turns the state of the page's media into a steadier status for the desktop, and passes commands
 * on to the channel tree and the media. A state change runs through media_changed(), which notes
 * the status to come and starts a timer; status() changes only when that timer fires. Title and
 * number are read afresh from the channel shown at each call.
 */
#include "media_session.h"

#include "channel_recall.h"
#include "channel_tree.h"

namespace {

constexpr std::chrono::milliseconds kStatusHold{300};

} // namespace

MediaSession::MediaSession(ChannelTreeSelection *channels, ChannelRecall *shown, PageMedia *media,
                           QObject *parent)
    : QObject(parent), channels_(channels), shown_(shown), media_(media)
{
    status_hold_.setSingleShot(true);
    status_hold_.setInterval(kStatusHold);
    connect(&status_hold_, &QTimer::timeout, this, [this] {
        status_ = coming_status_;
        Q_EMIT status_changed();
    });
    connect(media, &PageMedia::state_changed, this, &MediaSession::media_changed);
    connect(media, &PageMedia::volume_changed, this, &MediaSession::volume_changed);
    // A stop belongs to the channel it was given on: on the next one, paused media count as paused
    // again.
    connect(shown, &ChannelRecall::present_changed, this, [this] {
        stopped_by_viewer_ = false;
        Q_EMIT channel_changed();
    });
}

QString MediaSession::title() const
{
    const std::optional<ChannelRecall::Channel> present = shown_->present();
    return present ? present->title : QString();
}

QString MediaSession::channel_number() const
{
    const std::optional<ChannelRecall::Channel> present = shown_->present();
    return present ? present->number : QString();
}

MediaSession::Status MediaSession::status() const
{
    return status_;
}

void MediaSession::set_status_hold(std::chrono::milliseconds hold)
{
    status_hold_.setInterval(hold);
}

void MediaSession::next()
{
    channels_->select_next_channel(channel_number());
}

void MediaSession::previous()
{
    channels_->select_previous_channel(channel_number());
}

void MediaSession::play()
{
    media_->play();
}

void MediaSession::pause()
{
    media_->pause();
}

void MediaSession::play_pause()
{
    // As the desktop shows it: the page's media may stand for a moment
    // meanwhile (a clip that starts over), which the desktop is not told of.
    if (status_ == Status::Playing)
        media_->pause();
    else
        media_->play();
}

void MediaSession::stop()
{
    // Set before pausing, so that the pause, whenever it is reported, reads as stopped. Media
    // already paused report no new state, hence the direct call below.
    stopped_by_viewer_ = true;
    media_->pause();
    // Playing media are stopped once the page reports them paused.
    if (media_->state() != PageMedia::State::Playing)
        media_changed();
}

void MediaSession::set_volume(double volume)
{
    media_->set_volume(volume);
}

void MediaSession::raise()
{
    Q_EMIT raise_requested();
}

void MediaSession::media_changed()
{
    Status status = Status::Stopped;
    switch (media_->state()) {
    case PageMedia::State::None:
        break;
    case PageMedia::State::Playing:
        stopped_by_viewer_ = false;
        status = Status::Playing;
        break;
    case PageMedia::State::Paused:
        status = stopped_by_viewer_ ? Status::Stopped : Status::Paused;
        break;
    }
    // A repeated report must not restart the hold, or frequent reports could put the change off
    // for good.
    if (status == coming_status_)
        return;
    coming_status_ = status;
    // Back at the status already told, there is nothing left to tell. With a hold of 300 ms,
    // Playing to Paused and back within 200 ms stops the timer, and no signal goes out.
    if (status == status_)
        status_hold_.stop();
    else
        status_hold_.start();
}
