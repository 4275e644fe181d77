#include "quiet_start.h"

#include <QLoggingCategory>
#include <QString>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

// What Qt's X11 platform and the engine say when OpenGL is switched off.
constexpr std::array<std::string_view, 2> kExpectedWithoutOpenGl{
    "QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled",
    "No suitable graphics backend found"};

// What Qt says as the application starts without XDG_RUNTIME_DIR, where it
// looks for the mark of a sandboxed (Flatpak) package, which Zantivo is not.
constexpr QStringView kNoRuntimeFolder = u"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ";

struct QuietStart
{
    QtMessageHandler next_handler = nullptr;
    bool drawing_in_software = false;
};

QuietStart &quiet_start_state()
{
    static QuietStart state;
    return state;
}

bool expected(QtMsgType type, const QString &message)
{
    if (type != QtWarningMsg)
        return false;
    if (message.startsWith(kNoRuntimeFolder))
        return true;
    const QByteArray text = message.trimmed().toUtf8();
    return quiet_start_state().drawing_in_software &&
           std::any_of(kExpectedWithoutOpenGl.begin(), kExpectedWithoutOpenGl.end(),
                       [&text](std::string_view line) { return text == QByteArrayView(line); });
}

void drop_expected_warnings(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (!expected(type, message))
        quiet_start_state().next_handler(type, context, message);
}

} // namespace

void quieten_start(bool drawing_in_software)
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    quiet_start_state().drawing_in_software = drawing_in_software;
    quiet_start_state().next_handler = qInstallMessageHandler(drop_expected_warnings);
}
