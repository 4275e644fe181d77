#include "sandbox_check.h"

#include <QByteArrayList>
#include <unistd.h>

namespace {

// The engine's flags as the engine reads them: words apart at blanks, but for
// blanks inside double quotes, with the quotes left out.
QByteArrayList engine_words(QByteArrayView flags)
{
    QByteArrayList words(1);
    bool quoted = false;
    for (const char c : flags) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ' ' && !quoted)
            words.append(QByteArray());
        else
            words.last().append(c);
    }
    return words;
}

// Whether the flags hold the switch --no-sandbox, which the engine also takes
// with a single dash and with a value; a word "--" ends the switches.
bool sandbox_switched_off(QByteArrayView flags)
{
    for (QByteArrayView word : engine_words(flags)) {
        if (word == "--")
            return false;
        if (!word.startsWith('-'))
            continue;
        word = word.sliced(word.startsWith("--") ? 2 : 1);
        if (const qsizetype value_start = word.indexOf('='); value_start >= 0)
            word.truncate(value_start);
        if (word == "no-sandbox")
            return true;
    }
    return false;
}

} // namespace

QString sandbox_refusal()
{
    const bool turned_off = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
                            sandbox_switched_off(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
    if (geteuid() != 0 || turned_off)
        return {};
    return QStringLiteral("zantivo: the web engine's sandbox cannot run as root. Start Zantivo as "
                          "a normal user, or set QTWEBENGINE_DISABLE_SANDBOX=1 to run it "
                          "without the sandbox.");
}
