#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <array>
#include <chrono>

class QWebEngineLoadingInfo;
class QWebEnginePage;

// Brings back a page that could not be opened and is no channel's (a channel
// that stops is the StallWatch's): the home page, one a command asked for, one
// a page went on to. While the engine's error page stands in for it, the page
// is loaded again after pauses that grow, gently, as a portal or a network that
// is down may take a while to come back, until it loads or the viewer asks for
// another page. The viewer's reload tries it at once.
class FailedPageWatch : public QObject
{
    Q_OBJECT

public:
    FailedPageWatch(QWebEnginePage *page, QObject *parent);

    // The page shown plays this channel; with an empty number, none.
    void channel_shown(const QString &number);
    // The viewer asked for this page: any other than the one that failed ends
    // the retries.
    void viewer_asked_for(const QUrl &address);

    // The pauses before each retry in turn; the last one repeats.
    using Pauses = std::array<std::chrono::milliseconds, 3>;
    void set_retry_pauses(const Pauses &pauses);

Q_SIGNALS:
    // The page is to be loaded again, not as the viewer's asking.
    void load_again(const QUrl &page);
    // This page could not be opened; it is loaded again in this long (none:
    // now).
    void next_try_in(const QUrl &page, std::chrono::milliseconds pause);
    // The page loaded, or the viewer went elsewhere: nothing is retried.
    void retries_ended();

private:
    void loading_changed(const QWebEngineLoadingInfo &loading);
    void try_later();
    void end_retries();

    Pauses pauses_;
    QTimer retry_;
    qsizetype retries_ = 0;
    // The page whose error page is shown, if any, and the channel shown.
    QUrl failed_;
    QString channel_;
    bool retrying_ = false;
};
