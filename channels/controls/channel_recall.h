#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// The channel the page shown plays, and the one the viewer watched before it,
// for the viewer's key that goes back to it: played again, it is the present
// one and the other the channel before, so that the key swaps the two. Only a
// channel shown long enough to be watched counts as one before: pages that send
// the browser on through live pages leave the channel before as it was, as
// does a page that plays no channel (the home page). Kept for the session only.
class ChannelRecall : public QObject
{
    Q_OBJECT

public:
    struct Channel
    {
        QString number;
        QString title;

        bool operator==(const Channel &) const = default;
    };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit ChannelRecall(QObject *parent, Clock clock = std::chrono::steady_clock::now);

    // The page shown plays this channel; with an empty number, none.
    void channel_shown(const QString &number, const QString &title);
    void set_watched_after(std::chrono::milliseconds time);

    // The channel the page shown plays, if it plays one.
    std::optional<Channel> present() const { return present_; }
    // The channel watched last before the present one, if there is one.
    std::optional<Channel> before() const;

Q_SIGNALS:
    void present_changed();

private:
    void leave_present();

    Clock clock_;
    std::chrono::milliseconds watched_after_;
    std::optional<Channel> present_;
    std::chrono::steady_clock::time_point present_since_;
    // The last two channels watched, the last first; never the same number twice.
    std::optional<Channel> watched_last_;
    std::optional<Channel> watched_before_;
};
