#pragma once

#include "page_media.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <array>
#include <chrono>

class QWebEngineLoadingInfo;
class QWebEnginePage;

// Brings a channel that has stopped back by itself. While a channel's live page
// is shown and should be playing (the viewer has not paused it), the channel
// has stopped when its page fails to load, when the player that plays it (the
// largest video the watching script reaches) decodes no new frame and moves on
// no further for a few seconds, or fails; a page that has not started its
// player yet is given longer. The same live page is then loaded again, after
// pauses that grow, until it plays again, the player moves on by itself, the
// viewer pauses, or the viewer asks for any page; never another channel. Media
// out of the watching script's reach cannot be told to stand, so a page whose
// media are all out of reach counts as playing once it has loaded.
//
// Which channel the page shown plays, the watch is told (ShownChannel): it
// keeps to that channel's page through the redirects of its load and the
// addresses its own document takes, and ends where the page plays no channel.
class StallWatch : public QObject
{
    Q_OBJECT

public:
    StallWatch(QWebEnginePage *page, PageMedia *media, QObject *parent);

    // The page shown plays the channel of this live page: it is watched from
    // now on. An empty address, no channel, ends the watch.
    void watch_channel(const QUrl &live_page);
    // The viewer asked for a page: any retry ends.
    void viewer_asked_for();

    struct Schedule
    {
        std::chrono::milliseconds look_every = std::chrono::seconds(1);
        // A live stream's player holds a few seconds of it; once those are
        // shown and no more come, this long without a new frame is a stop.
        std::chrono::milliseconds still_for = std::chrono::seconds(6);
        // A page's player may take this long to start (a slow stream, an
        // advert first).
        std::chrono::milliseconds start_within = std::chrono::seconds(20);
        // The pauses before each retry in turn; the last one repeats.
        std::array<std::chrono::milliseconds, 4> retry_pauses{
            std::chrono::seconds(3), std::chrono::seconds(10), std::chrono::seconds(30),
            std::chrono::minutes(1)};
    };
    void set_schedule(const Schedule &schedule);

Q_SIGNALS:
    // The channel's live page is to be loaded again, not as the viewer's asking.
    void load_again(const QUrl &live_page);
    void reconnecting_changed(bool reconnecting);
    // While reconnecting: the channel's live page is loaded again in this long.
    void next_try_in(std::chrono::milliseconds pause);

private:
    void look();
    void progress_read(const PageMedia::Progress &progress);
    void loading_changed(const QWebEngineLoadingInfo &loading);
    void hold_for_viewer(bool held);
    void stalled();
    void retry();
    void plays_again();
    void look_afresh();
    void stop_watching();
    void set_reconnecting(bool reconnecting);

    QWebEnginePage *page_;
    PageMedia *media_;
    Schedule schedule_;
    QUrl channel_;
    QTimer look_;
    QTimer retry_;
    qsizetype retries_ = 0;
    QElapsedTimer still_since_;
    QString last_page_; // the document that answered the last reading
    QString last_mark_; // none until the page shown has been read once
    bool loaded_ = false;
    bool held_by_viewer_ = false;
    bool reconnecting_ = false;
};
