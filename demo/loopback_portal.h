#pragma once

#include "portal_pages.h"

#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small stand-in for the streaming portal, served on 127.0.0.1: the home page,
// a live page for any channel number, and a plain page for any other path.
// It records the path of every page it is asked for, leaving out the media that
// pages play. Each page reports its load
// event with a beacon, a request for "/beacon/loaded" followed by the page's path.
class LoopbackPortal : public QObject
{
    Q_OBJECT

public:
    explicit LoopbackPortal(QObject *parent = nullptr);

    // Port 0 picks a free port. After close(), listen() again takes the same port.
    bool listen(quint16 port = 0);
    void close();
    QString root() const;
    QStringList requested_paths() const { return requested_paths_; }
    QStringList beacons() const { return beacons_; }

    // How the portal answers: as a portal should, not at all (the connection
    // stays open and silent), or with bytes that are no HTTP.
    enum class Answer
    {
        Pages,
        Silence,
        Garbage
    };
    void set_answer(Answer answer) { answer_ = answer; }
    void set_live_extra(LiveExtra extra) { live_extra_ = extra; }
    void set_stream_picture(StreamPicture picture) { stream_picture_ = picture; }
    // How the live stream's playlists and segments are answered: as the rest,
    // not at all (the stream stops coming), or as not found.
    enum class StreamAnswer
    {
        Flowing,
        Stopped,
        Missing
    };
    void set_stream_answer(StreamAnswer answer) { stream_answer_ = answer; }

Q_SIGNALS:
    void requested(const QString &path);
    void beacon(const QString &path);

private:
    void serve(QTcpSocket *socket);

    QTcpServer server_;
    quint16 port_ = 0;
    Answer answer_ = Answer::Pages;
    LiveExtra live_extra_ = LiveExtra::None;
    StreamPicture stream_picture_ = StreamPicture::Hd720;
    StreamAnswer stream_answer_ = StreamAnswer::Flowing;
    QStringList requested_paths_;
    QStringList beacons_;
};
