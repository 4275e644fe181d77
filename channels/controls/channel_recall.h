#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The channel that played before the present one, for the viewer's key that
// goes back to it: played again, it is the present one and the other the
// channel before, so that the key swaps the two. Kept for the session only.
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

    // A channel started to play, however it was chosen.
    void channel_started(const QString &number, const QString &title);

    // The channel before the present one, if one played before it.
    std::optional<Channel> before() const { return before_; }

private:
    std::optional<Channel> present_;
    std::optional<Channel> before_;
};
