#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

class MediaSession;

// The player's own face on the session bus (org.mpris.MediaPlayer2): its
// name and icon in the desktop's media controls, which may bring the window
// back but not end the program.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ can_quit)
    Q_PROPERTY(bool CanRaise READ can_raise)
    Q_PROPERTY(bool HasTrackList READ has_track_list)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktop_entry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supported_uri_schemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supported_mime_types)

public:
    MprisRootAdaptor(MediaSession *session, QObject *parent);

    bool can_quit() const { return false; }
    bool can_raise() const { return true; }
    bool has_track_list() const { return false; }
    QString identity() const;
    QString desktop_entry() const;
    QStringList supported_uri_schemes() const { return {}; }
    QStringList supported_mime_types() const { return {}; }

public Q_SLOTS:
    void Raise();
    void Quit() {}

private:
    MediaSession *session_;
};
