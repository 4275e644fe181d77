#include "channel_recall.h"

ChannelRecall::ChannelRecall(QObject *parent) : QObject(parent) {}

void ChannelRecall::channel_shown(const QString &number, const QString &title)
{
    if (number.isEmpty()) {
        if (present_) {
            present_.reset();
            Q_EMIT present_changed();
        }
        return;
    }
    // The same channel again (under another of its rows, after the home page)
    // is no change of channel.
    if (latest_ && latest_->number != number)
        before_ = latest_;
    latest_ = present_ = Channel{number, title};
    Q_EMIT present_changed();
}
