/*
 * Translates between the player interface on the bus and the media session. It keeps no state of
 * its own: properties are read from the session at each call, and slots hand their command
 * straight to it.
 */
#include "mpris_player_adaptor.h"

#include "media_session.h"

MprisPlayerAdaptor::MprisPlayerAdaptor(MediaSession *session, QObject *parent)
    : QDBusAbstractAdaptor(parent), session_(session)
{
}

QString MprisPlayerAdaptor::playback_status() const
{
    switch (session_->status()) {
    case MediaSession::Status::Playing:
        return QStringLiteral("Playing");
    case MediaSession::Status::Paused:
        return QStringLiteral("Paused");
    case MediaSession::Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    const QString number = session_->channel_number();
    // With no channel playing, the track id is MPRIS's reserved NoTrack path, and no title is
    // given.
    if (number.isEmpty())
        return {
            {QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack"))}};
    // Channel number 12 gives the track id /org/zantivo/Zantivo/channel/12. An object path element
    // may hold only ASCII letters, digits and underscores, so the number must keep to these.
    return {{QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath(u"/org/zantivo/Zantivo/channel/" % number))},
            {QStringLiteral("xesam:title"), session_->title()}};
}

double MprisPlayerAdaptor::volume() const
{
    return session_->volume();
}

void MprisPlayerAdaptor::set_volume(double volume)
{
    session_->set_volume(volume);
}

void MprisPlayerAdaptor::Next()
{
    session_->next();
}

void MprisPlayerAdaptor::Previous()
{
    session_->previous();
}

void MprisPlayerAdaptor::Pause()
{
    session_->pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    session_->play_pause();
}

void MprisPlayerAdaptor::Stop()
{
    session_->stop();
}

void MprisPlayerAdaptor::Play()
{
    session_->play();
}
