#pragma once

#include <string_view>

// One row of the built-in channel list: a group (number 0) or a channel.
struct ChannelEntry
{
    int level;              // 1 to 3; level 1 rows sit at the root of the tree
    std::string_view label; // UTF-8, shown exactly as stored, blanks included
    int number;             // 0 for a group, the channel number for a channel
};
