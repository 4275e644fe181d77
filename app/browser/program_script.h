#pragma once

#include <QString>

// A script of the program's own, as its resources hold it (":/scripts/…",
// or Qt's own such as ":/qtwebchannel/qwebchannel.js"); empty if there is none.
QString program_script(const QString &path);
