#pragma once

#include "site_addresses.h"

#include <QObject>
#include <QUrl>

// The channel that the page shown plays: the live page of a number, however it
// was reached (the tree, a typed number, the keys, a link in a page, a page the
// portal redirected to), under the title the viewer chose it by where they
// did; any other page plays no channel.
class ShownChannel : public QObject
{
    Q_OBJECT

public:
    ShownChannel(SiteAddresses addresses, QObject *parent);

    // The viewer asked for this channel under this title: it is shown from now
    // on, unless the portal sends its page on to another.
    void channel_asked_for(const QString &number, const QString &title);
    // The page browser began to load this address.
    void load_started(const QUrl &address);
    // The page browser has shown this address, loaded or failed.
    void load_ended(const QUrl &address);

Q_SIGNALS:
    // The page shown plays this channel; with an empty number, none.
    void shown(const QString &number, const QString &title);

private:
    void show(const QString &number, const QString &title);

    SiteAddresses addresses_;
    QString asked_number_;
    QString asked_title_;
    // Until the channel asked for begins to load, what the pages before it do
    // comes too late to count.
    bool awaiting_ = false;
    QUrl last_started_;
    QString number_;
    QString title_;
};
