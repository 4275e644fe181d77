/*
 * Shows a channel's caption over the page and hides it again by a single-shot timer. Only a change
 * that arrives in full screen shows: an earlier one is not kept, so entering full screen brings up
 * nothing by itself.
 */
#include "channel_banner.h"

#include "channel_caption.h"

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kShownFor = 3s;
constexpr int kMargin = 48;

} // namespace

ChannelBanner::ChannelBanner(QWidget *page_browser)
    : OverlayLabel(page_browser, "channel_banner",
                   QStringLiteral("QLabel { color: #ffffff; background: rgba(0, 0, 0, 170); "
                                  "font-size: 40px; font-weight: bold; padding: 12px 32px; "
                                  "border-left: 8px solid #ffd54a; }"))
{
    shown_for_.setSingleShot(true);
    shown_for_.setInterval(kShownFor);
    connect(&shown_for_, &QTimer::timeout, this, &QWidget::hide);
}

void ChannelBanner::set_full_screen(bool full_screen)
{
    full_screen_ = full_screen;
    if (!full_screen) {
        shown_for_.stop();
        hide();
    }
}

void ChannelBanner::channel_shown(const QString &number, const QString &title)
{
    if (!full_screen_ || number.isEmpty())
        return;
    // The foot of the picture, left, where a TV puts it.
    show_text(channel_caption(number, title), Qt::AlignBottom | Qt::AlignLeft, {kMargin, kMargin});
    // A running timer starts over, so a channel changed after 2 seconds still has its full 3.
    shown_for_.start();
}

void ChannelBanner::set_shown_for(std::chrono::milliseconds time)
{
    shown_for_.setInterval(time);
}
