#pragma once

#include <QString>

// A script of the program's own, as its resources hold it (":/scripts/…");
// empty if there is none.
QString program_script(const QString &path);

// A script of the program's own that looks for the channel's player, after
// the rule it finds the player by, which every such script shares.
QString player_script(const QString &path);
