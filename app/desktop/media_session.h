#pragma once

#include "page_media.h"

#include <QObject>
#include <QTimer>
#include <chrono>

class ChannelRecall;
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

    // The channel the page shown plays, under the title it was chosen by;
    // empty where the page plays none.
    QString title() const;
    QString channel_number() const;
    // Whether the channel plays, as the desktop is told: a change counts once
    // it has held for a moment, so that a page that flips its media between
    // playing and paused cannot have the desktop redraw its media controls
    // at every flip. The picture pauses at once all the same.
    Status status() const;
    void set_status_hold(std::chrono::milliseconds hold);

    // As if the viewer selected the next or the previous channel in the tree.
    void next();
    void previous();
    void play();
    void pause();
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
    Status status_ = Status::Stopped;
    Status coming_status_ = Status::Stopped;
    QTimer status_hold_;
    bool stopped_by_viewer_ = false;
};
