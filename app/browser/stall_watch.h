#pragma once

#include "page_media.h"
#include "stall_judge.h"

#include <QElapsedTimer>
#include <QNetworkInformation>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <chrono>

class QWebEngineLoadingInfo;
class QWebEnginePage;

// Brings a channel that has stopped back by itself. While a channel's live page
// is shown and should be playing (the viewer has not paused it), the channel
// has stopped when its page fails to load, when the player that plays it (the
// largest video the watching script reaches) decodes no new frame and moves on
// no further for a few seconds, or fails, or when a page has no player that
// plays once the start time after its load is over (StallJudge). The same live
// page is then loaded again, after pauses that grow, until it plays again, the
// player moves on by itself, the viewer pauses, or the viewer asks for any page;
// never another channel. A reload that the viewer asks for meanwhile, or word
// from the system that the network is back, is the next try, made at once.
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
    // The viewer asked for a page: while reconnecting, its load is the next
    // try, made now; else any retry ends.
    void viewer_asked_for();

    using Schedule = StallJudge::Schedule;
    void set_schedule(const Schedule &schedule);

    // What the system tells of the network: while reconnecting, the next try
    // is made as soon as the network is back.
    void network_reachable(QNetworkInformation::Reachability reachability);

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
    void take(StallJudge::Turn turn);
    void retry();
    void tries_now();
    void reset_retries();
    void look_afresh();
    void stop_watching();
    void set_reconnecting(bool reconnecting);

    StallJudge::Time now() const;

    QWebEnginePage *page_;
    PageMedia *media_;
    StallJudge judge_;
    QElapsedTimer clock_;
    QUrl channel_;
    QTimer look_;
    QTimer retry_;
    bool held_by_viewer_ = false;
    bool reconnecting_ = false;
};
