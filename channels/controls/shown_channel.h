#pragma once

#include "site_addresses.h"

#include <QObject>
#include <QUrl>

// The channel that the page shown plays, which every part of the program that
// names or acts on "the channel" takes from here: the live page of a number,
// however it was reached (the tree, a typed number, the keys, a link in a
// page) and wherever the portal sent its load on to, under the title the
// viewer chose it by where they did; the page that such a load ended on stays
// that channel when it is loaded again. Any other page plays no channel.
// Addresses are compared as pages (page_address()).
class ShownChannel : public QObject
{
    Q_OBJECT

public:
    ShownChannel(SiteAddresses addresses, QObject *parent);

    // The viewer asked for this channel under this title: it is shown from now
    // on, unless the portal sends its page on to another channel's.
    void channel_asked_for(const QString &number, const QString &title);
    // The page browser goes to this address: the viewer's asking, a reload, a
    // page's link or script. What the portal answers for it comes next.
    void page_requested(const QUrl &address);
    // The portal sent the load last requested on to this address.
    void redirected(const QUrl &address);
    // The page browser has shown this address, loaded or failed.
    void load_ended(const QUrl &address);

    // The channel shown and its title; empty where the page shown plays none.
    QString number() const { return number_; }
    QString title() const { return title_; }

Q_SIGNALS:
    // The page shown plays this channel now; with an empty number, none.
    void shown(const QString &number, const QString &title);

private:
    void show(const QString &number, const QString &title);

    SiteAddresses addresses_;
    QString asked_number_;
    QString asked_title_;
    // Until the channel asked for is requested, what the pages before it do
    // comes too late to count.
    bool awaiting_ = false;
    // The address that the latest load was requested for, and the one that
    // the portal sent it on to, if it did.
    QUrl requested_;
    QUrl sent_to_;
    // Where the page of the channel shown ended its load.
    QUrl channel_page_;
    QString number_;
    QString title_;
};
