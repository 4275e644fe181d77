#pragma once

#include "site_addresses.h"

#include <QObject>

class QWebEngineView;

// Playback by channel number: playing loads the live page of the number into
// the page browser and tells what started, under which title.
class Playback : public QObject
{
    Q_OBJECT

public:
    Playback(QWebEngineView *page_browser, SiteAddresses addresses, QObject *parent);

    // Plays a channel under the title it was chosen by. Anything but a number
    // (the prompt, an empty box) leaves the page that is playing alone.
    void play(const QString &number, const QString &title);
    // Plays a number as typed, under the title the channel list gives it: the
    // label of its first row, or for a number the list does not hold, a name
    // made from the number.
    void play_number(const QString &number);

Q_SIGNALS:
    void started(const QString &number, const QString &title);

private:
    QWebEngineView *page_browser_;
    SiteAddresses addresses_;
};
