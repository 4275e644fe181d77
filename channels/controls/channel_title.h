#pragma once

#include <QString>

// The name a channel number goes by where no row was chosen for it: the label
// of its first row in the channel list, or for a number the list does not
// hold, a name made from the number.
QString channel_title(const QString &number);
