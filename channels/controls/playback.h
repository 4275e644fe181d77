#pragma once

#include "site_addresses.h"

#include <QObject>

class NumberBox;
class QWebEngineView;

// Playback by channel number: playing loads the live page of the number that
// the number box holds.
class Playback : public QObject
{
    Q_OBJECT

public:
    Playback(NumberBox *number_box, QWebEngineView *page_browser, SiteAddresses addresses,
             QObject *parent);

    // Loads the live page of the number in the box. Anything but a number (the
    // prompt, an empty box) leaves the page that is playing alone.
    void play_current_number();

    // The number last played, or none yet.
    QString playing_number() const { return playing_number_; }

Q_SIGNALS:
    void started();

private:
    NumberBox *number_box_;
    QWebEngineView *page_browser_;
    SiteAddresses addresses_;
    QString playing_number_;
};
