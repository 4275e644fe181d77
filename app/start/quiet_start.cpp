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

// As the application starts, Qt looks for the mark of a sandboxed (Flatpak)
// package in its runtime folder, which Zantivo has no other use for, and warns
// where XDG_RUNTIME_DIR is not set or not as Qt wants it. A folder of its own
// that it cannot make instead, or cannot look into, it reports as critical,
// which is said.
constexpr QStringView kQtPaths = u"QStandardPaths: ";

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
    if (message.startsWith(kQtPaths) && message.contains(u"runtime", Qt::CaseInsensitive))
        return type == QtWarningMsg;
    const QByteArray text = message.trimmed().toUtf8();
    return type == QtWarningMsg && quiet_start_state().drawing_in_software &&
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
