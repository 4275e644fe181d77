#include "channel_recall.h"

#include <utility>

namespace {

using namespace std::chrono_literals;

// Long enough to see what plays, longer than a page that sends the browser on
// stays.
constexpr std::chrono::milliseconds kWatchedAfter = 2s;

} // namespace

ChannelRecall::ChannelRecall(QObject *parent, Clock clock)
    : QObject(parent), clock_(std::move(clock)), watched_after_(kWatchedAfter)
{
}

void ChannelRecall::channel_shown(const QString &number, const QString &title)
{
    std::optional<Channel> shown;
    if (!number.isEmpty())
        shown = Channel{number, title};
    if (shown == present_)
        return;
    // The same channel under another of its rows is no change of channel.
    if (!shown || !present_ || shown->number != present_->number) {
        leave_present();
        present_since_ = clock_();
    }
    present_ = std::move(shown);
    Q_EMIT present_changed();
}

void ChannelRecall::set_watched_after(std::chrono::milliseconds time)
{
    watched_after_ = time;
}

std::optional<ChannelRecall::Channel> ChannelRecall::before() const
{
    for (const std::optional<Channel> &watched : {watched_last_, watched_before_})
        if (watched && (!present_ || watched->number != present_->number))
            return watched;
    return std::nullopt;
}

void ChannelRecall::leave_present()
{
    if (!present_ || clock_() - present_since_ < watched_after_)
        return;
    if (watched_last_ && watched_last_->number != present_->number)
        watched_before_ = watched_last_;
    watched_last_ = present_;
}
