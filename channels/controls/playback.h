#pragma once

#include "site_addresses.h"

#include <QObject>
#include <QUrl>

// Playback by channel number: playing hands on the live page of the number, for
// the page browser to load, and tells what started, under which title.
class Playback : public QObject
{
    Q_OBJECT

public:
    Playback(SiteAddresses addresses, QObject *parent);

    // Plays a channel under the title it was chosen by. Anything but a number
    // (the prompt, an empty box) leaves the page that is playing alone.
    void play(const QString &number, const QString &title);
    // Plays a number as typed, under the title the channel list gives it: the
    // label of its first row, or for a number the list does not hold, a name
    // made from the number.
    void play_number(const QString &number);

Q_SIGNALS:
    // The live page of the channel that starts, before it is told to have started.
    void load_live_page(const QUrl &live_page);
    void started(const QString &number, const QString &title);

private:
    SiteAddresses addresses_;
};
