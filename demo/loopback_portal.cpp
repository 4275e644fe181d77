/*
 * Runs an HTTP server on the loopback address that answers one request per connection. Each new
 * connection is wired to serve(), which waits for a full request head, records the path and emits
 * a signal, then writes what the settings in force at that moment call for and closes the
 * connection.
 */
#include "loopback_portal.h"

#include <QHostAddress>
#include <QTcpSocket>

LoopbackPortal::LoopbackPortal(QObject *parent) : QObject(parent)
{
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool LoopbackPortal::listen(quint16 port)
{
    // A port of 0 falls back on port_, which is 0 before the first success, so that the system
    // picks one, and the earlier port afterwards, so root() stays the same across close().
    if (!server_.listen(QHostAddress::LocalHost, port ? port : port_))
        return false;
    port_ = server_.serverPort();
    return true;
}

void LoopbackPortal::close()
{
    server_.close();
}

QString LoopbackPortal::root() const
{
    return u"http://127.0.0.1:" % QString::number(port_);
}

void LoopbackPortal::serve(QTcpSocket *socket)
{
    // Answer once the whole request head has arrived; the body, if any, is ignored.
    const QByteArray head = socket->peek(socket->bytesAvailable());
    // peek leaves the bytes in place, so a head that arrives in pieces is looked at again from its
    // start on the next readyRead.
    if (!head.contains("\r\n\r\n"))
        return;
    socket->readAll();
    const QList<QByteArray> request_line = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray path = request_line.value(1);
    if (path.startsWith("/beacon/")) {
        beacons_ << QString::fromUtf8(path);
        Q_EMIT beacon(beacons_.constLast());
    } else if (!path.startsWith("/media/")) {
        requested_paths_ << QString::fromUtf8(path);
        Q_EMIT requested(requested_paths_.constLast());
    }
    // A stream's files lie under its channel's folder, /live/<number>/.
    const bool stream_file = path.startsWith("/live/") && path.indexOf('/', 6) > 0;
    if (stream_file && stream_answer_ == StreamAnswer::Stopped)
        return;
    switch (answer_) {
    case Answer::Pages:
        socket->write(stream_file && stream_answer_ == StreamAnswer::Missing
                          ? not_found_response()
                          : portal_response(path, live_extra_, stream_picture_));
        break;
    case Answer::Silence:
        return;
    case Answer::Garbage:
        socket->write(QByteArray(4096, '\x9c') + "\r\n\r\n<html>");
        break;
    }
    socket->disconnectFromHost();
}
