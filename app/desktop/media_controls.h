#pragma once

#include <QObject>

class MediaSession;
class MprisPlayerAdaptor;

// Puts the media session on the session bus as the desktop's media players
// are (org.mpris.MediaPlayer2.zantivo), for its media controls, the lock
// screen and headsets, and tells them every change.
class MediaControls : public QObject
{
    Q_OBJECT

public:
    explicit MediaControls(MediaSession *session, QObject *parent = nullptr);

private:
    void announce_channel();
    void announce_status();
    void announce_volume();

    MprisPlayerAdaptor *player_;
};
