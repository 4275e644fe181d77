#include "channel_recall.h"

#include <utility>

ChannelRecall::ChannelRecall(QObject *parent) : QObject(parent) {}

void ChannelRecall::channel_started(const QString &number, const QString &title)
{
    // The same channel again (a reload, a second Enter) changes nothing.
    if (present_ && present_->number == number)
        return;
    before_ = std::exchange(present_, Channel{number, title});
}
