#include "application_start.h"

#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

// A platform that Qt tried and that did not start; found tells whether Qt
// has a plugin of that name at all.
struct FailedPlatform
{
    QString name;
    bool found;
};

// What is kept while the application is being made.
struct StartState
{
    QtMessageHandler next_handler = nullptr;
    // The terminal's standard error, while standard error goes to held_output.
    int terminal = -1;
    int held_output = -1;
    QList<FailedPlatform> failed_platforms;
};

StartState &start_state()
{
    static StartState state;
    return state;
}

// Qt's own report of each platform plugin it could not start.
constexpr QStringView kPluginNotFound = u"Could not find the Qt platform plugin \"";
constexpr QStringView kPluginNotLoaded = u"Could not load the Qt platform plugin \"";

void hold_standard_error(StartState &state)
{
    const int terminal = dup(STDERR_FILENO);
    const int held_output = memfd_create("zantivo-start", MFD_CLOEXEC);
    if (terminal >= 0 && held_output >= 0 && dup2(held_output, STDERR_FILENO) >= 0) {
        state.terminal = terminal;
        state.held_output = held_output;
        return;
    }
    // Without a terminal to go back to, or a place to hold it, output is not held.
    if (terminal >= 0)
        close(terminal);
    if (held_output >= 0)
        close(held_output);
}

// Standard error goes to the terminal again; returns what it held meanwhile.
QByteArray give_back_standard_error(StartState &state)
{
    if (state.terminal < 0)
        return {};
    dup2(state.terminal, STDERR_FILENO);
    close(state.terminal);
    state.terminal = -1;
    QFile held;
    held.open(std::exchange(state.held_output, -1), QIODevice::ReadOnly,
              QFileDevice::AutoCloseHandle);
    held.seek(0);
    return held.readAll();
}

// The variable QT_QPA_PLATFORM, as a note on a platform that it may have named.
QString named_by_variable()
{
    const QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    return platforms.isEmpty() ? QString()
                               : QStringLiteral(" (QT_QPA_PLATFORM=\"%1\")").arg(platforms);
}

QString no_display(const QString &platform, const char *variable)
{
    const QString display = qEnvironmentVariable(variable);
    const QString where =
        display.isEmpty() ? QStringLiteral(": %1 is not set").arg(QLatin1String(variable))
                          : QStringLiteral(" at %1=\"%2\"").arg(QLatin1String(variable), display);
    return QStringLiteral("the platform \"%1\" found no display").arg(platform) + where;
}

QString why_not(const FailedPlatform &platform)
{
    if (!platform.found)
        return QStringLiteral("Qt has no platform \"%1\"").arg(platform.name) + named_by_variable();
    if (platform.name == u"xcb")
        return no_display(platform.name, "DISPLAY");
    if (platform.name.startsWith(u"wayland"))
        return no_display(platform.name, "WAYLAND_DISPLAY");
    return QStringLiteral("the platform \"%1\" could not start").arg(platform.name) +
           named_by_variable();
}

[[noreturn]] void refuse_start(const QString &fatal_message)
{
    StartState &state = start_state();
    QStringList reasons;
    for (const FailedPlatform &platform : std::as_const(state.failed_platforms))
        reasons.append(why_not(platform));
    // A plugin that ends the start itself says why in its own words.
    if (reasons.isEmpty())
        reasons.append(fatal_message.section(u'\n', 0, 0).trimmed() + named_by_variable());
    give_back_standard_error(state);
    std::fprintf(stderr, "zantivo: cannot open a window: %s\n",
                 qPrintable(reasons.join(QStringLiteral("; "))));
    std::_Exit(1);
}

void note_failed_platform(const QString &message)
{
    const bool found = message.startsWith(kPluginNotLoaded);
    if (found || message.startsWith(kPluginNotFound))
        start_state().failed_platforms.append({message.section(u'"', 1, 1), found});
}

void watch_start(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        refuse_start(message);
    if (qstrcmp(context.category, "qt.qpa.plugin") == 0)
        note_failed_platform(message);
    start_state().next_handler(type, context, message);
}

} // namespace

std::unique_ptr<QApplication> start_application(int &argc, char **argv)
{
    StartState &state = start_state();
    state.next_handler = qInstallMessageHandler(watch_start);
    hold_standard_error(state);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(state.next_handler);
    const QByteArray output = give_back_standard_error(state);
    std::fwrite(output.constData(), 1, output.size(), stderr);
    return application;
}
