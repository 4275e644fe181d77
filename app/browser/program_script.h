#pragma once

#include <QString>

// A script of the program's own, as its resources hold it (":/scripts/…");
// empty if there is none.
QString program_script(const QString &path);
