/*
 * Turns a channel number into display text: a listed label is decoded from UTF-8, an unlisted 7
 * becomes "频道 7".
 */
#include "channel_title.h"

#include "channel_directory.h"

QString channel_title(const QString &number)
{
    const ChannelEntry *row = ChannelDirectory::first_row_of(number.toInt());
    return row ? QString::fromUtf8(row->label.data(), qsizetype(row->label.size()))
               : QString(u"频道 " % number);
}
