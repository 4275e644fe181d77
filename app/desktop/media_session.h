#pragma once

#include "page_media.h"

#include <QObject>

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
    Status status() const;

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
    bool stopped_by_viewer_ = false;
};
