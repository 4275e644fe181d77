/*
 * Turns a request to play into two signals, the page to load and then the start; an empty number
 * sends neither.
 */
#include "playback.h"

#include "channel_title.h"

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
    play(number, channel_title(number));
}
