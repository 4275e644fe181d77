#include "playback.h"

#include "channel_directory.h"

Playback::Playback(SiteAddresses addresses, QObject *parent)
    : QObject(parent), addresses_(std::move(addresses))
{
}

void Playback::play(const QString &number, const QString &title)
{
    if (number.isEmpty())
        return;
    Q_EMIT load_live_page(QUrl(addresses_.live_page(number)));
    Q_EMIT started(number, title);
}

void Playback::play_number(const QString &number)
{
    const ChannelEntry *row = ChannelDirectory::first_row_of(number.toInt());
    play(number, row ? QString::fromUtf8(row->label.data(), qsizetype(row->label.size()))
                     : QString(u"频道 " % number));
}
