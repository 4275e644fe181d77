/*
 * Works out the channel on show from requests and page loads, and signals only when its number or
 * title changes. A request is shown at once; load ends are then ignored until a load of the
 * requested number has begun, so an earlier page that finishes late cannot replace it.
 */
#include "shown_channel.h"

#include "channel_title.h"

#include <QUrl>
#include <utility>

ShownChannel::ShownChannel(SiteAddresses addresses, QObject *parent)
    : QObject(parent), addresses_(std::move(addresses))
{
}

void ShownChannel::channel_asked_for(const QString &number, const QString &title)
{
    asked_number_ = number;
    asked_title_ = title;
    // The page browser may have begun to load it already, as it was asked.
    awaiting_ = last_started_ != QUrl(addresses_.live_page(number));
    show(number, title);
}

void ShownChannel::load_started(const QUrl &address)
{
    last_started_ = address;
    if (awaiting_ && addresses_.live_page_number(address) == asked_number_)
        awaiting_ = false;
}

void ShownChannel::load_ended(const QUrl &address)
{
    if (awaiting_)
        return;
    // If 5 was asked for and the page ends on 8, 8 gets its own title, since the asked one belongs
    // to 5.
    const QString number = addresses_.live_page_number(address);
    if (number.isEmpty())
        show({}, {});
    else
        show(number, number == asked_number_ ? asked_title_ : channel_title(number));
}

void ShownChannel::show(const QString &number, const QString &title)
{
    if (number == number_ && title == title_)
        return;
    number_ = number;
    title_ = title;
    Q_EMIT shown(number_, title_);
}
