#pragma once

#include "overlay_label.h"

#include <QTimer>
#include <chrono>

// The number and name of each channel changed to while a page fills the
// screen, shown over the foot of the picture for a few seconds, as a TV shows
// them. In the window the status line names the channel instead.
class ChannelBanner : public OverlayLabel
{
    Q_OBJECT

public:
    explicit ChannelBanner(QWidget *page_browser);

    void set_full_screen(bool full_screen);
    // The page shown plays this channel now; with an empty number, none.
    void channel_shown(const QString &number, const QString &title);
    void set_shown_for(std::chrono::milliseconds time);

private:
    QTimer shown_for_;
    bool full_screen_ = false;
};
