/*
 * Exports the media session on the session bus and announces its changes there. The constructor
 * attaches two adaptors, registers the object, takes the bus name and then connects the session's
 * signals. Each signal leads to a method that reads the value back through the player adaptor, so
 * an announcement carries what a property read would return.
 */
#include "media_controls.h"

#include "media_session.h"
#include "mpris_player_adaptor.h"
#include "mpris_root_adaptor.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

constexpr auto kPath = "/org/mpris/MediaPlayer2";
constexpr auto kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// Clients learn of changes from this signal only, not from Qt's own.
void announce(const QVariantMap &changed)
{
    QDBusMessage message = QDBusMessage::createSignal(
        QString::fromLatin1(kPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The new value travels with the signal, so the list of invalidated properties stays empty.
    message << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(message);
}

} // namespace

MediaControls::MediaControls(MediaSession *session, QObject *parent)
    : QObject(parent), player_(new MprisPlayerAdaptor(session, this))
{
    new MprisRootAdaptor(session, this);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // ExportAdaptors exports the adaptors that are children of this object, so both are made
    // first. If this fails, no name is taken and nothing is announced.
    if (!bus.registerObject(QString::fromLatin1(kPath), this, QDBusConnection::ExportAdaptors))
        return;
    bus.registerService(QStringLiteral("org.mpris.MediaPlayer2.zantivo"));
    connect(session, &MediaSession::channel_changed, this, &MediaControls::announce_channel);
    connect(session, &MediaSession::status_changed, this, &MediaControls::announce_status);
    connect(session, &MediaSession::volume_changed, this, &MediaControls::announce_volume);
}

void MediaControls::announce_channel()
{
    announce({{QStringLiteral("Metadata"), player_->metadata()}});
}

void MediaControls::announce_status()
{
    announce({{QStringLiteral("PlaybackStatus"), player_->playback_status()}});
}

void MediaControls::announce_volume()
{
    announce({{QStringLiteral("Volume"), player_->volume()}});
}
