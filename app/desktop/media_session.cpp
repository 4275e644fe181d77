/*
 * Joins the page's media, the channel shown and the channel tree into one session. What the page
 * does goes into held values, which signal once a change has lasted, while commands reach the
 * media or the tree at once. asked_ follows both the commands and each status told, and play_pause
 * decides by it alone. stopped_by_viewer_ tells a stop from a pause, as both merely pause the
 * media.
 */
#include "media_session.h"

#include "channel_tree.h"

namespace {

constexpr std::chrono::milliseconds kHold{300};

} // namespace

MediaSession::MediaSession(ChannelTreeSelection *channels, ChannelRecall *shown, PageMedia *media,
                           QObject *parent)
    : QObject(parent), channels_(channels), shown_(shown), media_(media),
      channel_(std::nullopt, kHold, this, [this] { Q_EMIT channel_changed(); }),
      status_(Status::Stopped, kHold, this, [this] {
          // Takes in what the page did by itself, before listeners can react to the signal.
          asked_ = status_.told();
          Q_EMIT status_changed();
      })
{
    connect(media, &PageMedia::state_changed, this, &MediaSession::media_changed);
    connect(media, &PageMedia::volume_changed, this, &MediaSession::volume_changed);
    connect(shown, &ChannelRecall::present_changed, this, [this] {
        // A stop ends with the channel it was asked on; paused media of the next count as Paused.
        stopped_by_viewer_ = false;
        channel_.set(shown_->present());
    });
}

QString MediaSession::title() const
{
    return channel_.told() ? channel_.told()->title : QString();
}

QString MediaSession::channel_number() const
{
    return channel_.told() ? channel_.told()->number : QString();
}

void MediaSession::set_hold(std::chrono::milliseconds hold)
{
    channel_.set_hold(hold);
    status_.set_hold(hold);
}

QString MediaSession::number_shown() const
{
    const std::optional<ChannelRecall::Channel> present = shown_->present();
    return present ? present->number : QString();
}

void MediaSession::next()
{
    // Steps from the channel shown now, as the one told lags behind by the hold during quick
    // switching.
    channels_->select_next_channel(number_shown());
}

void MediaSession::previous()
{
    channels_->select_previous_channel(number_shown());
}

void MediaSession::play()
{
    asked_ = Status::Playing;
    media_->play();
}

void MediaSession::pause()
{
    asked_ = Status::Paused;
    media_->pause();
}

void MediaSession::play_pause()
{
    // Not on the page's media: they may stand for a moment (a clip that
    // starts over), or not have paused yet when the viewer presses again.
    if (asked_ == Status::Playing)
        pause();
    else
        play();
}

void MediaSession::stop()
{
    asked_ = Status::Stopped;
    // Set before the pause, so that media_changed finds it and makes the status Stopped. Media
    // that were not playing may report no change, hence the direct call below.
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
    status_.set(status);
}
