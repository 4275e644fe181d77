#pragma once

#include <QtGlobal>
#include <algorithm>

// The pause before a try, when `tries` have been made since the last success:
// the pauses in turn, the last one repeating.
template <typename Pauses> auto retry_pause(const Pauses &pauses, qsizetype tries)
{
    return pauses.at(std::min(tries, qsizetype(pauses.size()) - 1));
}
