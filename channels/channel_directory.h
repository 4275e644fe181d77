#pragma once

#include "channel_entry.h"

#include <cstddef>

// The built-in channel list, in tree order: each group is followed directly by
// every row beneath it.
class ChannelDirectory
{
public:
    static std::size_t row_count();
    static const ChannelEntry &row(std::size_t position);
    // The first row in tree order that carries this channel number, if any.
    static const ChannelEntry *first_row_of(int number);
};
