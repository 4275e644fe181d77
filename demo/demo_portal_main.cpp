// The demo portal as its own process: serves on 127.0.0.1 at the port given as
// the first argument and prints every requested path, beacons included, on its
// own line. A second argument names what live pages play and do (see
// LiveExtra): "none", the default, a short clip; "stream", the live stream;
// or one of the hostile kinds. A third argument "1080p" has the stream's pages
// play its 1920x1080 picture instead of the 1280x720 one. Asked for
// /demo/stream/stopped, it stops answering for the live stream, which comes
// again once /demo/stream/flowing is asked for.

#include "loopback_portal.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bool valid_port = false;
    const quint16 port = app.arguments().value(1).toUShort(&valid_port);
    QTextStream out(stdout);
    bool known_extra = true;
    const LiveExtra extra =
        app.arguments().size() > 2 ? live_extra_named(argv[2], &known_extra) : LiveExtra::None;
    if (!known_extra) {
        QTextStream(stderr) << "demo_portal: no such kind of live page: " << argv[2] << Qt::endl;
        return 1;
    }
    const QString picture = app.arguments().value(3, QStringLiteral("720p"));
    if (picture != u"720p" && picture != u"1080p") {
        QTextStream(stderr) << "demo_portal: no such picture of the stream: " << picture
                            << Qt::endl;
        return 1;
    }
    LoopbackPortal portal;
    portal.set_live_extra(extra);
    portal.set_stream_picture(picture == u"1080p" ? StreamPicture::Hd1080 : StreamPicture::Hd720);
    if (!valid_port || !portal.listen(port)) {
        QTextStream(stderr) << "demo_portal: cannot listen on 127.0.0.1 port "
                            << app.arguments().value(1) << Qt::endl;
        return 1;
    }
    out << "serving " << portal.root() << Qt::endl;
    const auto print = [&out](const QString &path) { out << path << Qt::endl; };
    QObject::connect(&portal, &LoopbackPortal::requested, &app, print);
    QObject::connect(&portal, &LoopbackPortal::requested, &app, [&portal](const QString &path) {
        if (path == u"/demo/stream/stopped")
            portal.set_stream_answer(LoopbackPortal::StreamAnswer::Stopped);
        else if (path == u"/demo/stream/flowing")
            portal.set_stream_answer(LoopbackPortal::StreamAnswer::Flowing);
    });
    QObject::connect(&portal, &LoopbackPortal::beacon, &app, print);
    return app.exec();
}
