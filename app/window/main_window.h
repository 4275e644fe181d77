#pragma once

#include "page_launcher.h"

#include <QMainWindow>

class ChannelTreeSelection;
class MediaSession;
class PageMedia;
class PageView;
class Playback;
class QTreeWidget;
class SiteAddresses;
class WindowCommands;

// The one window: builds the controls at their places, the menu bar, and binds
// every event to the handler that carries it out.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(const SiteAddresses &addresses, PageLauncher launcher, QWidget *parent = nullptr);

    // Shows the window in front of the others, also out of the tray.
    void bring_to_front();

    MediaSession *media_session() const { return media_session_; }

private:
    void build_menu_bar(WindowCommands *commands, PageView *page_browser,
                        const SiteAddresses &addresses);
    // A channel that stops is loaded again, with a notice over the page meanwhile.
    void watch_for_stalls(PageView *page_browser, PageMedia *page_media, Playback *playback,
                          const SiteAddresses &addresses);
    void take_media_keys(PageView *page_browser);
    void add_channel_find(QTreeWidget *channel_tree, ChannelTreeSelection *selection);

    const PageLauncher launcher_;
    WindowCommands *commands_;
    MediaSession *media_session_;
};
