/*
 * Decides from the effective user and two environment variables whether to return a refusal.
 */
#include "sandbox_check.h"

#include "engine_switches.h"

#include <unistd.h>

QString sandbox_refusal()
{
    // Set to anything, even 0, the variable counts as turning the sandbox off.
    const bool turned_off = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
                            EngineSwitches(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")).has("no-sandbox");
    if (geteuid() != 0 || turned_off)
        return {};
    return QStringLiteral("zantivo: the web engine's sandbox cannot run as root. Start Zantivo as "
                          "a normal user, or set QTWEBENGINE_DISABLE_SANDBOX=1 to run it "
                          "without the sandbox.");
}
