// The benchmark's floor: one QMainWindow holding one QWebEngineView that loads
// the address given, and nothing else. Like Zantivo it lets the live pages'
// players start by themselves, so both do the same work for a page, and lets a
// page fill the screen: the window then does, with the view in it.
//
// Usage: bare_viewer URL [-] [--disk-profile=DIR]
//   -                    also load each line read from standard input, one
//                        address a line, so the benchmark can drive navigation
//   --disk-profile=DIR   keep the profile on disk in DIR instead of the default
//                        profile, which is off the record

#include <QApplication>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>
#include <unistd.h>

namespace {

// Loads every line arriving on standard input in the view.
void follow_stdin(QWebEngineView *view)
{
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, view);
    auto pending = std::make_shared<QByteArray>(); // a line not yet ended
    QObject::connect(notifier, &QSocketNotifier::activated, view, [=] {
        char chunk[4096];
        const ssize_t size = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (size <= 0) {
            notifier->setEnabled(false);
            return;
        }
        pending->append(chunk, size);
        qsizetype end;
        while ((end = pending->indexOf('\n')) >= 0) {
            const QByteArray line = pending->left(end).trimmed();
            pending->remove(0, end + 1);
            if (!line.isEmpty())
                view->setUrl(QUrl(QString::fromUtf8(line)));
        }
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        qCritical("usage: bare_viewer URL [-] [--disk-profile=DIR]");
        return 2;
    }

    QMainWindow window;
    auto *view = new QWebEngineView(&window);
    window.setCentralWidget(view);
    const QString disk_prefix = QStringLiteral("--disk-profile=");
    for (const QString &argument : arguments.mid(2)) {
        if (argument.startsWith(disk_prefix)) {
            // The window deletes the view, and so its page, before the profile.
            auto *profile = new QWebEngineProfile(QStringLiteral("bench"), &window);
            profile->setPersistentStoragePath(argument.mid(disk_prefix.size()));
            profile->setCachePath(argument.mid(disk_prefix.size()) + u"/cache");
            view->setPage(new QWebEnginePage(profile, view));
        }
    }
    view->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    view->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    QObject::connect(view->page(), &QWebEnginePage::fullScreenRequested, &window,
                     [&window](QWebEngineFullScreenRequest request) {
                         request.accept();
                         if (request.toggleOn())
                             window.showFullScreen();
                         else
                             window.showNormal();
                     });
    if (arguments.mid(2).contains(QStringLiteral("-")))
        follow_stdin(view);

    view->setUrl(QUrl(arguments.at(1)));
    window.resize(536, 480); // the size of Zantivo's page browser
    window.show();
    return app.exec();
}
