#pragma once

#include <QByteArrayList>
#include <QString>

// The web engine's sandbox cannot start for the root user, and the engine then
// ends the program under pages of diagnostics. Returns the one line that tells
// such a user why and what to do, or nothing where the engine can start: for
// any other user, or when the sandbox has been turned off on purpose.
QString sandbox_refusal(const QByteArrayList &arguments);
