#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The channel the page shown plays, and the one that played before it, for
// the viewer's key that goes back to it: played again, it is the present one
// and the other the channel before, so that the key swaps the two. A page that
// plays no channel (the home page) leaves the channel before as it was. Kept
// for the session only.
class ChannelRecall : public QObject
{
    Q_OBJECT

public:
    struct Channel
    {
        QString number;
        QString title;
    };

    explicit ChannelRecall(QObject *parent);

    // The page shown plays this channel; with an empty number, none.
    void channel_shown(const QString &number, const QString &title);

    // The channel the page shown plays, if it plays one.
    std::optional<Channel> present() const { return present_; }
    // The channel before the last one shown, if one played before it.
    std::optional<Channel> before() const { return before_; }

Q_SIGNALS:
    void present_changed();

private:
    std::optional<Channel> present_;
    std::optional<Channel> latest_;
    std::optional<Channel> before_;
};
