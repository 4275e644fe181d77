#include "quiet_start.h"

#include <QLoggingCategory>
#include <QString>
#include <array>
#include <string_view>

namespace {

// What Qt's X11 platform and the engine say when OpenGL is switched off.
constexpr std::array<std::string_view, 2> kExpectedWithoutOpenGl{
    "QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled",
    "No suitable graphics backend found"};

QtMessageHandler &next_handler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void drop_expected_warnings(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    const QByteArray text = message.trimmed().toUtf8();
    for (const std::string_view expected : kExpectedWithoutOpenGl)
        if (type == QtWarningMsg && text == QByteArrayView(expected))
            return;
    next_handler()(type, context, message);
}

} // namespace

void quieten_start(bool drawing_in_software)
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    if (drawing_in_software)
        next_handler() = qInstallMessageHandler(drop_expected_warnings);
}
