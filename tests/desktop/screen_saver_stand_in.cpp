// Stands in for the desktop's screen saver on a test's session bus
// (org.freedesktop.ScreenSaver) and writes each call to standard output:
// "inhibit APPLICATION COOKIE" and "uninhibit COOKIE".
#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <cstdio>

class ScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &)
    {
        std::printf("inhibit %s %u\n", qPrintable(application), ++last_cookie_);
        std::fflush(stdout);
        return last_cookie_;
    }

    void UnInhibit(uint cookie)
    {
        std::printf("uninhibit %u\n", cookie);
        std::fflush(stdout);
    }

private:
    uint last_cookie_ = 0;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ScreenSaver screen_saver;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &screen_saver,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")))
        return 1;
    std::printf("serving\n");
    std::fflush(stdout);
    return app.exec();
}

#include "screen_saver_stand_in.moc"
