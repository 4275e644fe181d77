#include "shown_channel.h"

#include "channel_title.h"
#include "page_address.h"

#include <utility>

ShownChannel::ShownChannel(SiteAddresses addresses, QObject *parent)
    : QObject(parent), addresses_(std::move(addresses))
{
}

void ShownChannel::channel_asked_for(const QString &number, const QString &title)
{
    asked_number_ = number;
    asked_title_ = title;
    channel_page_ = QUrl();
    // The page browser may have requested it already, as it was asked.
    awaiting_ = addresses_.live_page_number(requested_) != number;
    show(number, title);
}

void ShownChannel::page_requested(const QUrl &address)
{
    const QUrl page = page_address(address);
    // Where the load was sent on to, asked for again before it ended (its
    // error page, a reload), is the same load's.
    if (page == sent_to_)
        return;
    // The channel's own page again (a reload, a link to itself) is still the
    // channel, wherever its first load was sent on to.
    if (!number_.isEmpty() && page == channel_page_) {
        requested_ = QUrl(addresses_.live_page(number_));
        sent_to_ = page;
        return;
    }
    requested_ = page;
    sent_to_ = QUrl();
    if (awaiting_ && addresses_.live_page_number(page) == asked_number_)
        awaiting_ = false;
}

void ShownChannel::redirected(const QUrl &address)
{
    sent_to_ = page_address(address);
}

void ShownChannel::load_ended(const QUrl &address)
{
    if (awaiting_)
        return;
    QUrl page = page_address(address);
    // The engine may tell one end for loads that overlap, at the address of the
    // first: the page browser shows what was requested last.
    if (!requested_.isEmpty() && page != requested_ && page != sent_to_)
        page = sent_to_.isEmpty() ? requested_ : sent_to_;
    QString number = addresses_.live_page_number(page);
    if (number.isEmpty() && !sent_to_.isEmpty() && page == sent_to_)
        number = addresses_.live_page_number(requested_);
    if (number.isEmpty()) {
        channel_page_ = QUrl();
        show({}, {});
        return;
    }
    channel_page_ = page;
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
