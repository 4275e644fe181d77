#pragma once

#include "channel_recall.h"
#include "held_value.h"
#include "page_media.h"

#include <QObject>
#include <chrono>
#include <optional>

class ChannelTreeSelection;

// What the desktop's media controls and the media keys see and do: the channel
// playing, whether it plays, and the commands to switch channels, to pause and
// to play.
class MediaSession : public QObject
{
    Q_OBJECT

public:
    enum class Status
    {
        Stopped,
        Playing,
        Paused,
    };

    MediaSession(ChannelTreeSelection *channels, ChannelRecall *shown, PageMedia *media,
                 QObject *parent);

    // The channel and whether it plays, as the desktop is told: a change counts
    // once it has held for a moment, so that a page that flips its media
    // between playing and paused, or sends the browser on from live page to
    // live page, cannot have the desktop redraw its media controls at every
    // flip. The picture pauses at once all the same.
    //
    // The channel the page shown plays, under the title it was chosen by;
    // empty where the page plays none.
    QString title() const;
    QString channel_number() const;
    Status status() const { return status_.told(); }
    void set_hold(std::chrono::milliseconds hold);

    // The number of the channel the page shown plays now, before the desktop
    // is told of it; empty where it plays none.
    QString number_shown() const;

    // As if the viewer selected the next or the previous channel in the tree,
    // from the channel shown.
    void next();
    void previous();
    void play();
    void pause();
    // Pauses or plays as the viewer asked last, or else as the desktop was
    // told last: two presses in a row end where they began, however fast.
    void play_pause();
    // Pauses the page's media; the session counts as stopped until they play.
    void stop();
    void raise();
    // The page's media volume, from 0 to 1, kept from channel to channel.
    double volume() const { return media_->volume(); }
    void set_volume(double volume);

Q_SIGNALS:
    void channel_changed();
    void status_changed();
    void volume_changed();
    void raise_requested();

private:
    void media_changed();

    ChannelTreeSelection *channels_;
    ChannelRecall *shown_;
    PageMedia *media_;
    HeldValue<std::optional<ChannelRecall::Channel>> channel_;
    HeldValue<Status> status_;
    Status asked_ = Status::Stopped;
    bool stopped_by_viewer_ = false;
};
