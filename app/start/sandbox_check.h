#pragma once

#include <QString>

// The web engine's sandbox cannot start for the root user, and the engine then
// ends the program under pages of diagnostics. Returns the one line that tells
// such a user why and what to do, or nothing where the engine can start: for
// any other user, or when the sandbox has been turned off on purpose, the ways
// the engine takes it: QTWEBENGINE_DISABLE_SANDBOX set, or --no-sandbox among
// the engine's flags in QTWEBENGINE_CHROMIUM_FLAGS. Once that variable is set,
// as the program always sets it, the engine drops the program's command line,
// what follows --webEngineArgs too: a --no-sandbox there does not count.
QString sandbox_refusal();
