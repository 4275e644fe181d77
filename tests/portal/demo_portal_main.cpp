// The demo portal as its own process: serves on 127.0.0.1 at the port given as
// the only argument and prints every requested path, beacons included, on its
// own line.

#include "loopback_portal.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bool valid_port = false;
    const quint16 port = app.arguments().value(1).toUShort(&valid_port);
    QTextStream out(stdout);
    LoopbackPortal portal;
    if (!valid_port || !portal.listen(port)) {
        QTextStream(stderr) << "demo_portal: cannot listen on 127.0.0.1 port "
                            << app.arguments().value(1) << Qt::endl;
        return 1;
    }
    out << "serving " << portal.root() << Qt::endl;
    const auto print = [&out](const QString &path) { out << path << Qt::endl; };
    QObject::connect(&portal, &LoopbackPortal::requested, &app, print);
    QObject::connect(&portal, &LoopbackPortal::beacon, &app, print);
    return app.exec();
}
