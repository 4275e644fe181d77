#pragma once

#include "page_media.h"

#include <QObject>
#include <QTimer>
#include <QUrl>

class QWebEngineLoadingInfo;
class QWebEnginePage;

// Brings a channel that has stopped back by itself. While a channel's live page
// is shown and should be playing (the viewer has not paused it), the channel
// has stopped when its page fails to load, when its media decode no new frame
// and move on no further for a few seconds, or when its player fails. The same
// live page is then loaded again, after pauses that grow, until it plays again
// or the viewer asks for any page; never another channel. Media out of the
// watching script's reach cannot be told to stand, so a page whose media are
// all out of reach counts as playing once it has loaded.
class StallWatch : public QObject
{
    Q_OBJECT

public:
    StallWatch(QWebEnginePage *page, PageMedia *media, QObject *parent);

    // A channel started on this live page: it is watched from now on.
    void watch_channel(const QUrl &live_page);
    // The viewer asked for this page: any retry ends, and a page other than
    // the channel's ends the watch.
    void viewer_asked_for(const QUrl &address);

Q_SIGNALS:
    // The channel's live page is to be loaded again, not as the viewer's asking.
    void load_again(const QUrl &live_page);
    void reconnecting_changed(bool reconnecting);

private:
    void look();
    void progress_read(const PageMedia::Progress &progress);
    void loading_changed(const QWebEngineLoadingInfo &loading);
    void stalled();
    void retry();
    void plays_again();
    void stop_watching();
    void set_reconnecting(bool reconnecting);

    QWebEnginePage *page_;
    PageMedia *media_;
    QUrl channel_;
    QTimer look_;
    QTimer retry_;
    qsizetype retries_ = 0;
    int still_looks_ = 0;
    QString last_mark_; // none until the page shown has been read once
    bool loaded_ = false;
    bool reconnecting_ = false;
};
