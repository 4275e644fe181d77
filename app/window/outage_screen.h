#pragma once

#include "page_screen.h"

// Over a live channel that has stopped: the channel, that it is being
// connected again, and when the next try comes.
class OutageScreen : public PageScreen
{
    Q_OBJECT

public:
    // Over the page browser, of which `seen_in_the_window` shows in the window.
    OutageScreen(QWidget *page_browser, QSize seen_in_the_window);

    // The page shown plays this channel now; with an empty number, none.
    void channel_shown(const QString &number, const QString &title);
    // The channel plays again, or the viewer went elsewhere.
    void channel_back();
};
