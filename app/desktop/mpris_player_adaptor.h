#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

class MediaSession;

// The player's controls on the session bus (org.mpris.MediaPlayer2.Player):
// the channel playing and whether it plays; next and previous switch the
// channel. A live channel has no position to seek to.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playback_status)
    Q_PROPERTY(double Rate READ rate WRITE set_rate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE set_volume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ can_control)
    Q_PROPERTY(bool CanGoPrevious READ can_control)
    Q_PROPERTY(bool CanPlay READ can_control)
    Q_PROPERTY(bool CanPause READ can_control)
    Q_PROPERTY(bool CanSeek READ can_seek)
    Q_PROPERTY(bool CanControl READ can_control)

public:
    MprisPlayerAdaptor(MediaSession *session, QObject *parent);

    QString playback_status() const;
    double rate() const { return 1.0; }
    // A live channel plays at its own pace: any other rate is ignored.
    void set_rate(double) {}
    QVariantMap metadata() const;
    double volume() const;
    void set_volume(double volume);
    qlonglong position() const { return 0; }
    bool can_control() const { return true; }
    bool can_seek() const { return false; }

public Q_SLOTS:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath &, qlonglong) {}
    void OpenUri(const QString &) {}

Q_SIGNALS:
    void Seeked(qlonglong position);

private:
    MediaSession *session_;
};
