#include "application_start.h"
#include "built_in_roots.h"
#include "drawing_choice.h"
#include "ending_signals.h"
#include "engine_allocator.h"
#include "engine_flags.h"
#include "main_window.h"
#include "media_controls.h"
#include "page_launcher.h"
#include "page_view.h"
#include "page_warnings.h"
#include "quiet_start.h"
#include "sandbox_check.h"
#include "scratch_folder.h"
#include "single_instance.h"
#include "site_addresses.h"

#include <cstdio>
#include <utility>

int main(int argc, char *argv[])
{
    // What the program sets below is for its own engine; the programs it starts
    // get the environment it was started in.
    PageLauncher launcher(QProcessEnvironment::systemEnvironment());
    if (const QString refusal = sandbox_refusal(); !refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refusal));
        return 1;
    }
    quieten_start(choose_drawing());
    route_page_warnings();
    set_engine_flags();
    bound_engine_allocator();
    // The engine names the program to the desktop (in the list of what keeps
    // the screen awake) by its first argument: the program's name, then, not
    // the path it was started by.
    char program_name[] = "Zantivo";
    argv[0] = program_name;
    const std::unique_ptr<QApplication> app = start_application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromUtf8(program_name));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zantivo.Zantivo"));
    SingleInstance instance;
    if (!instance.claim())
        return 0;
    // From here on a signal that asks the program to end leaves nothing behind.
    EndingSignals ending_signals;

    const SiteAddresses addresses(built_in_roots());
    const ScratchFolder scratch = make_scratch_folder();
    if (!scratch.folder.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(scratch.refusal));
        return 1;
    }
    MainWindow window(addresses, scratch.folder.path(), std::move(launcher));
    QObject::connect(&instance, &SingleInstance::activation_requested, &window,
                     &MainWindow::bring_to_front);
    MediaControls media_controls(window.media_session());
    // The window goes once the event loop is done, with its pages retired while
    // the loop still ran: once it is closed, or on a signal that asks the
    // program to end, which finds it shown, filling the screen or in the tray.
    bool ending = false;
    const auto end = [&window, &ending] {
        if (std::exchange(ending, true))
            return;
        retire_window(&window);
        QCoreApplication::quit();
    };
    QObject::connect(app.get(), &QGuiApplication::lastWindowClosed, &window, end);
    QObject::connect(&ending_signals, &EndingSignals::ending_asked, &window, end);
    window.show();
    return QApplication::exec();
}
