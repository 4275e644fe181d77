#pragma once

#include "page_launcher.h"

#include <QMainWindow>

class ChannelTreeSelection;
class MediaSession;
class PageMedia;
class PageView;
class Playback;
class QTreeWidget;
class ShownChannel;
class SiteAddresses;
class WindowCommands;

// The one window: builds the controls at their places, the menu bar, and binds
// every event to the handler that carries it out.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The page browser keeps what the engine must put somewhere in
    // scratch_folder; the launcher opens pages in the viewer's own browser.
    MainWindow(const SiteAddresses &addresses, const QString &scratch_folder, PageLauncher launcher,
               QWidget *parent = nullptr);

    // Shows the window in front of the others, also out of the tray.
    void bring_to_front();

    MediaSession *media_session() const { return media_session_; }

private:
    void build_menu_bar(WindowCommands *commands, PageView *page_browser,
                        const SiteAddresses &addresses);
    // A channel that stops is loaded again, with the program's own screen over
    // the page meanwhile.
    void watch_for_stalls(PageView *page_browser, PageMedia *page_media,
                          ShownChannel *shown_channel, const SiteAddresses &addresses);
    // A page that could not be opened is loaded again, with the program's own
    // screen over the engine's error page meanwhile.
    void watch_for_failed_pages(PageView *page_browser, ShownChannel *shown_channel,
                                const SiteAddresses &addresses);
    // What a TV shows over the picture: the channel changed to, and a pause.
    void show_over_the_picture(PageView *page_browser, ShownChannel *shown_channel,
                               MediaSession *session);
    void take_media_keys(PageView *page_browser);
    void add_channel_find(QTreeWidget *channel_tree, ChannelTreeSelection *selection,
                          ShownChannel *shown_channel);
    // The one account of the channel the page shown plays, from what the
    // viewer plays and what the page browser loads.
    ShownChannel *follow_the_shown_channel(PageView *page_browser, Playback *playback,
                                           const SiteAddresses &addresses);

    const PageLauncher launcher_;
    WindowCommands *commands_;
    MediaSession *media_session_;
};
