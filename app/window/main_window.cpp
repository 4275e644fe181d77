/*
 * Builds the main window in its constructor and joins its parts by signals. A chosen row or a
 * typed number goes to Playback, which asks the page browser for a live page; ShownChannel follows
 * what the page then does and tells the tree's selection, the recall, the banner and the two
 * watches. The watches ask the page browser to load again and drive the screens laid over it.
 * Order matters: media_session_ must be set before the helpers that use it run, and some
 * connections rely on being made before others.
 */
#include "main_window.h"

#include "application_icon.h"
#include "build_facts.h"
#include "channel_banner.h"
#include "channel_filter.h"
#include "channel_find_field.h"
#include "channel_keys.h"
#include "channel_recall.h"
#include "channel_tree.h"
#include "control_names.h"
#include "failed_page_screen.h"
#include "failed_page_watch.h"
#include "media_session.h"
#include "number_box.h"
#include "outage_screen.h"
#include "outer_geometry.h"
#include "page_media.h"
#include "page_view.h"
#include "pause_sign.h"
#include "playback.h"
#include "shown_channel.h"
#include "site_addresses.h"
#include "stall_watch.h"
#include "tray_icon.h"
#include "window_commands.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QNetworkInformation>
#include <QPushButton>
#include <QTreeWidget>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <array>
#include <utility>

namespace {

constexpr QPoint kOuterPosition{50, 50};

// Placed in the client area, not within the strip. It spans 469 to 496 downwards, inside the
// strip's 456 to 504, so it has to be stacked above the strip to be seen.
constexpr QRect kNumberBox{12, 469, 96, 27};
constexpr QRect kBottomStrip{0, 456, 728, 48};
constexpr QRect kStatusLabel{376, 16, 328, 24}; // within the bottom strip
// In the client area its top is at 456 + 13 = 469, level with the number box, and its left edge at
// 119 is clear of the box's end at 12 + 96 = 108.
constexpr QRect kPlayButton{119, 13, 40, 27};   // within the bottom strip
constexpr QRect kChannelTree{502, 0, 226, 456};
// Runs 34 pixels under the tree (536 - 502) and 24 under the strip (480 - 456). The stacking order
// set in the constructor hides those edges, so a change here also affects kPageBrowserSeen.
constexpr QRect kPageBrowser{0, 0, 536, 480};
// Opened, over the foot of the channel tree, clear of the number box and the button.
constexpr QRect kFindField{502, 432, 226, 24};
// What the channel tree and the bottom strip leave of it to be seen.
constexpr QSize kPageBrowserSeen{502, 456};

constexpr QColor kStatusText{255, 0, 0};
constexpr QColor kTreeBackground{236, 236, 236};
constexpr QColor kTreeText{0, 96, 192};

// The object name is what the item can be found by, whatever its text says. Without a shortcut
// given, an empty sequence is set, which no key matches.
QAction *add_item(QMenu *menu, const char *name, const char *text, QKeySequence shortcut = {})
{
    QAction *action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(shortcut);
    return action;
}

// Returns the control with its own type, so that a new control can be made, named and placed in a
// single expression.
template <typename Control>
Control *place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(geometry);
    return control;
}

void set_colours(QWidget *control, QPalette::ColorRole text_role, const QColor &text,
                 QPalette::ColorRole background_role, const QColor &background)
{
    // Starts from the control's present palette, so the roles not named here keep their colours.
    QPalette palette = control->palette();
    palette.setColor(text_role, text);
    palette.setColor(background_role, background);
    control->setPalette(palette);
}

} // namespace

MainWindow::MainWindow(const SiteAddresses &addresses, const QString &scratch_folder,
                       PageLauncher launcher, QWidget *parent)
    : QMainWindow(parent), launcher_(std::move(launcher))
{
    setWindowTitle(QStringLiteral("Zantivo"));
    setWindowIcon(application_icon());

    // The controls are placed on this widget by fixed rectangles and no layout, so their
    // coordinates count from its corner, below the menu bar.
    auto *client = new QWidget(this);
    setCentralWidget(client);

    // The home page is asked for first; the rest is built while it comes.
    auto *page_browser =
        place(new PageView(scratch_folder, client), control_names::kPageBrowser, kPageBrowser);
    page_browser->setAccessibleName(QStringLiteral("网页"));
    page_browser->ask_for(QUrl(addresses.home_page()));

    auto *number_box = place(new NumberBox(client), control_names::kNumberBox, kNumberBox);
    number_box->setAccessibleName(QStringLiteral("频道编号"));

    // The strip lies above the page browser, so it paints its own background.
    auto *bottom_strip = place(new QGroupBox(client), control_names::kBottomStrip, kBottomStrip);
    bottom_strip->setAutoFillBackground(true);

    auto *status_label = place(new QLabel(u"版本：" % QString::fromLatin1(kVersion), bottom_strip),
                               control_names::kStatusLabel, kStatusLabel);
    // The background given is the window's own, so just the text stands out.
    set_colours(status_label, QPalette::WindowText, kStatusText, QPalette::Window,
                palette().color(QPalette::Window));

    auto *play_button = place(new QPushButton(QStringLiteral("播 放"), bottom_strip),
                              control_names::kPlayButton, kPlayButton);

    auto *channel_tree = place(new QTreeWidget(client), control_names::kChannelTree, kChannelTree);
    channel_tree->setHeaderHidden(true);
    channel_tree->setAccessibleName(QStringLiteral("全部频道"));
    set_colours(channel_tree, QPalette::Text, kTreeText, QPalette::Base, kTreeBackground);
    // Filled before itemSelectionChanged is connected below, so nothing done to the rows here can
    // start a channel.
    fill_channel_tree(channel_tree);

    // Each control lies above the ones after it. The focus moves in the order the
    // controls were made: from the number box to the button, the tree and on to
    // the page browser, made first so that the home page is asked for early.
    const std::array<QWidget *, 4> stacked{number_box, bottom_strip, channel_tree, page_browser};
    // lower() puts a control beneath all its siblings, so the last in the array, the page browser,
    // ends at the bottom and the number box on top.
    for (QWidget *control : stacked)
        control->lower();

    // Typing a number right away replaces the prompt.
    number_box->setFocus();
    number_box->selectAll();

    auto *playback = new Playback(addresses, this);
    connect(playback, &Playback::load_live_page, page_browser, &PageView::ask_for);
    // The number is read when the button or Enter is pressed, not when the connection is made.
    // Both ways share this one handler, so they cannot drift apart.
    const auto play_typed_number = [number_box, playback] {
        playback->play_number(number_box->number());
    };
    connect(play_button, &QPushButton::clicked, playback, play_typed_number);
    connect(number_box, &QLineEdit::returnPressed, playback, play_typed_number);
    auto *page_media = new PageMedia(page_browser->portal_page(), this);
    connect(page_browser, &PageView::viewer_asked_for, page_media,
            &PageMedia::viewer_asked_for_page);
    // Made before the stall watch, so that it hears of each load's end first
    // and the watch knows the channel before it hears of that load.
    auto *shown_channel = follow_the_shown_channel(page_browser, playback, addresses);
    auto *selection =
        new ChannelTreeSelection(channel_tree, number_box, status_label, playback, this);
    connect(channel_tree, &QTreeWidget::itemSelectionChanged, selection,
            &ChannelTreeSelection::selection_changed);
    connect(shown_channel, &ShownChannel::shown, selection, &ChannelTreeSelection::channel_shown);
    // A row chosen again plays again whenever its channel is not the one shown:
    // a typed number or a link in the page may have put another there.
    const auto play_unless_shown = [=](QTreeWidgetItem *row) {
        // A row that carries no channel number gives 0 here and is passed over. The other rows are
        // compared as text: 33 becomes "33", the form in which ShownChannel gives its number.
        const int number = row->data(0, kChannelNumberRole).toInt();
        if (number > 0 && shown_channel->number() != QString::number(number))
            selection->play_item(row);
    };
    connect(channel_tree, &QTreeWidget::itemClicked, selection, play_unless_shown);
    connect(channel_tree, &QTreeWidget::itemActivated, selection, play_unless_shown);
    auto *recall = new ChannelRecall(this);
    connect(shown_channel, &ShownChannel::shown, recall, &ChannelRecall::channel_shown);
    // Set before show_over_the_picture, the channel keys and take_media_keys, which connect to
    // this object.
    media_session_ = new MediaSession(selection, recall, page_media, this);
    show_over_the_picture(page_browser, shown_channel, media_session_);
    watch_for_stalls(page_browser, page_media, shown_channel, addresses);
    watch_for_failed_pages(page_browser, shown_channel, addresses);
    connect(media_session_, &MediaSession::raise_requested, this, &MainWindow::bring_to_front);
    add_channel_find(channel_tree, selection, shown_channel);

    auto *channel_keys = new ChannelKeys(this, page_browser, this);
    connect(channel_keys, &ChannelKeys::next_channel, media_session_, &MediaSession::next);
    connect(channel_keys, &ChannelKeys::previous_channel, media_session_, &MediaSession::previous);
    // The channel before plays as it was chosen: from its row, or as a number.
    connect(channel_keys, &ChannelKeys::channel_before, recall, [=] {
        // Empty when there is no channel to go back to. That is tested first, since an empty
        // optional must not be read. When play_row returns true the work is done; otherwise the
        // number is put in the box and played without a row.
        const std::optional<ChannelRecall::Channel> before = recall->before();
        if (!before || selection->play_row(before->number, before->title))
            return;
        number_box->setText(before->number);
        playback->play(before->number, before->title);
    });
    connect(channel_keys, &ChannelKeys::play_pause, media_session_, &MediaSession::play_pause);
    // As if typed into the box: the rest of the number follows there, and Enter plays it.
    connect(channel_keys, &ChannelKeys::number_begun, number_box, [number_box](int digit) {
        number_box->setFocus(Qt::ShortcutFocusReason);
        // Selecting first makes the insert replace the old number: with 33 in the box, pressing 5
        // leaves 5 and not 335.
        number_box->selectAll();
        number_box->insert(QString::number(digit));
    });
    connect(channel_keys, &ChannelKeys::number_typed, playback, [=](const QString &number) {
        // The box is brought in line with the number typed over the picture, which is then played
        // from the signal's own value.
        number_box->setText(number);
        playback->play_number(number);
    });

    auto *tray_icon = new TrayIcon(this);
    auto *outer_geometry = new OuterGeometry(this);
    // Takes the tray icon and the geometry helper, so both are made before it; the menu bar and
    // the last line of this constructor then need the commands.
    commands_ = new WindowCommands(this, page_browser, outer_geometry, tray_icon, addresses, this);
    connect(tray_icon, &TrayIcon::activated, commands_, &WindowCommands::restore_from_tray);
    build_menu_bar(commands_, page_browser, addresses);
    take_media_keys(page_browser);

    outer_geometry->move_to(kOuterPosition);
    commands_->full_mode();
}

// Handles a window that is in the tray, minimized or merely behind others, by undoing each in
// turn: it has to be showing before it can be raised and given the focus.
void MainWindow::bring_to_front()
{
    commands_->restore_from_tray();
    // Clears the minimized bit alone, so a window that was maximized stays so.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

// Feeds ShownChannel from three sources: the channel Playback started, the addresses the page is
// asked to go to, and the end of each load. Links followed within the page are noticed this way
// too, without passing through Playback.
ShownChannel *MainWindow::follow_the_shown_channel(PageView *page_browser, Playback *playback,
                                                   const SiteAddresses &addresses)
{
    auto *shown_channel = new ShownChannel(addresses, this);
    connect(playback, &Playback::started, shown_channel, &ShownChannel::channel_asked_for);
    connect(page_browser->page(), &QWebEnginePage::navigationRequested, shown_channel,
            [shown_channel](const QWebEngineNavigationRequest &request) {
                // Frames inside a page load addresses of their own, which must not be taken for a
                // change of the page shown.
                if (!request.isMainFrame())
                    return;
                // A redirect continues a request already made, so it is reported apart from a new
                // one.
                if (request.navigationType() == QWebEngineNavigationRequest::RedirectNavigation)
                    shown_channel->redirected(request.url());
                else
                    shown_channel->page_requested(request.url());
            });
    connect(page_browser->page(), &QWebEnginePage::loadingChanged, shown_channel,
            [shown_channel](const QWebEngineLoadingInfo &loading) {
                // The start of a load and a load that was stopped are not passed on; failure
                // counts as an end just as success does.
                if (loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
                    loading.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                    shown_channel->load_ended(loading.url());
            });
    return shown_channel;
}

// Joins the find field, the filter and the tree's selection. The field knows nothing of channels:
// it reports text and keys, the filter acts on the rows, and closing puts the tree back on the
// channel playing.
void MainWindow::add_channel_find(QTreeWidget *channel_tree, ChannelTreeSelection *selection,
                                  ShownChannel *shown_channel)
{
    auto *field = place(new ChannelFindField(centralWidget(), channel_tree),
                        control_names::kFindField, kFindField);
    auto *filter = new ChannelFilter(channel_tree, this);
    connect(field, &QLineEdit::textChanged, filter, &ChannelFilter::show_matching);
    connect(field, &ChannelFindField::next_match_asked_for, filter,
            &ChannelFilter::move_to_next_match);
    connect(field, &ChannelFindField::previous_match_asked_for, filter,
            &ChannelFilter::move_to_previous_match);
    connect(field, &QLineEdit::returnPressed, filter, &ChannelFilter::choose_current_match);
    connect(field, &ChannelFindField::closed, filter, &ChannelFilter::show_all);
    // Connected after show_all, and slots run in the order of their connection, so every row is
    // back before the playing one is looked for.
    connect(field, &ChannelFindField::closed, selection,
            [selection, shown_channel] { selection->show_playing_row(shown_channel->number()); });

    // Ctrl+F, and the desktop's own Find key where that is another.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Find);
    // Added just where the desktop's list lacks it, so the action does not hold the same keys
    // twice.
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_F)))
        keys << QKeySequence(Qt::CTRL | Qt::Key_F);
    auto *find = new QAction(this);
    find->setShortcuts(keys);
    // Added to the window alone, unlike the media keys, so it does not act from a page that fills
    // the screen, where the field could not be seen.
    addAction(find);
    connect(find, &QAction::triggered, field, &ChannelFindField::open);
}

// StallWatch decides when to try again, the page browser does the loading, and OutageScreen tells
// the viewer. The watch and the screen hear of each channel shown from the same signal.
void MainWindow::watch_for_stalls(PageView *page_browser, PageMedia *page_media,
                                  ShownChannel *shown_channel, const SiteAddresses &addresses)
{
    auto *stall_watch = new StallWatch(page_browser->page(), page_media, this);
    connect(shown_channel, &ShownChannel::shown, stall_watch,
            [stall_watch, addresses](const QString &number) {
                // An empty number means that no channel is shown, and is passed on as an empty
                // address rather than one built from nothing.
                stall_watch->watch_channel(number.isEmpty() ? QUrl()
                                                            : QUrl(addresses.live_page(number)));
            });
    connect(page_browser, &PageView::viewer_asked_for, stall_watch, &StallWatch::viewer_asked_for);
    connect(stall_watch, &StallWatch::load_again, page_browser, &PageView::load_again);
    // Where the system tells of the network, the channel is tried as soon as
    // the network is back.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged,
                stall_watch, &StallWatch::network_reachable);

    auto *outage = new OutageScreen(page_browser, kPageBrowserSeen);
    connect(shown_channel, &ShownChannel::shown, outage, &OutageScreen::channel_shown);
    connect(stall_watch, &StallWatch::next_try_in, outage, &OutageScreen::next_try_in);
    // Only the end of reconnecting is acted on here; while it lasts, next_try_in keeps the screen
    // up to date.
    connect(stall_watch, &StallWatch::reconnecting_changed, outage, [outage](bool reconnecting) {
        if (!reconnecting)
            outage->channel_back();
    });
}

// Works as watch_for_stalls does, for pages that fail to open: the watch asks for the loads and
// the screen shows the wait. Both are children of longer-lived objects, so neither needs to be
// kept in a member.
void MainWindow::watch_for_failed_pages(PageView *page_browser, ShownChannel *shown_channel,
                                        const SiteAddresses &addresses)
{
    auto *watch = new FailedPageWatch(page_browser->page(), this);
    connect(shown_channel, &ShownChannel::shown, watch, &FailedPageWatch::channel_shown);
    connect(page_browser, &PageView::viewer_asked_for, watch, &FailedPageWatch::viewer_asked_for);
    connect(watch, &FailedPageWatch::load_again, page_browser, &PageView::load_again);

    auto *screen =
        new FailedPageScreen(page_browser, kPageBrowserSeen, QUrl(addresses.home_page()));
    // The signal carries the page as well as the wait, which lets the screen tell the home page
    // from others.
    connect(watch, &FailedPageWatch::next_try_in, screen, &FailedPageScreen::cannot_open);
    connect(watch, &FailedPageWatch::retries_ended, screen, &FailedPageScreen::page_back);
}

// Lays two signs over the page browser: the banner follows the channel and the full screen, the
// pause sign follows the media session.
void MainWindow::show_over_the_picture(PageView *page_browser, ShownChannel *shown_channel,
                                       MediaSession *session)
{
    auto *banner = new ChannelBanner(page_browser);
    connect(shown_channel, &ShownChannel::shown, banner, &ChannelBanner::channel_shown);
    auto *pause_sign = new PauseSign(page_browser);
    // A pause shows once it has held, as the desktop is told of it.
    connect(session, &MediaSession::status_changed, pause_sign, [session, pause_sign] {
        // The status is read afresh at each change, so a move to any status other than Paused
        // takes the sign away.
        pause_sign->set_paused(session->status() == MediaSession::Status::Paused);
    });
    connect(page_browser, &PageView::full_screen_changed, banner, &ChannelBanner::set_full_screen);
}

// Must run after media_session_ is set, since the pointer is read as each connection is made.
void MainWindow::take_media_keys(PageView *page_browser)
{
    // Keyboards send "play" from their one play and pause key, which the
    // desktop's own media keys turn into play or pause as well.
    const auto add_key = [=, this](Qt::Key key, void (MediaSession::*command)()) {
        auto *action = new QAction(this);
        action->setShortcut(key);
        // Added to both widgets because a page that fills the screen is a window of its own, which
        // the main window's shortcuts do not reach.
        addAction(action);
        page_browser->addAction(action); // when a page fills the screen
        connect(action, &QAction::triggered, media_session_, command);
    };
    add_key(Qt::Key_MediaPlay, &MediaSession::play_pause);
    add_key(Qt::Key_MediaTogglePlayPause, &MediaSession::play_pause);
    add_key(Qt::Key_MediaPause, &MediaSession::pause);
    add_key(Qt::Key_MediaStop, &MediaSession::stop);
    add_key(Qt::Key_MediaNext, &MediaSession::next);
    add_key(Qt::Key_MediaPrevious, &MediaSession::previous);
}

// Builds three menus. The first acts on this window through WindowCommands and shares its actions
// with the page browser; the other two open pages outside it through the launcher.
void MainWindow::build_menu_bar(WindowCommands *commands, PageView *page_browser,
                                const SiteAddresses &addresses)
{
    QMenu *window_menu = menuBar()->addMenu(QStringLiteral(" 窗口 "));
    // A page may fill the screen with the view, then a window of its own: the
    // window's commands and their shortcuts work from there too, and each but
    // the reload, whose page goes on filling the screen, first puts the view back.
    const auto add_command = [=](const char *name, const char *text,
                                 void (WindowCommands::*command)(), QKeySequence shortcut = {}) {
        QAction *action = add_item(window_menu, name, text, shortcut);
        page_browser->addAction(action);
        // Connected ahead of the command, so that the view is back in the window by the time the
        // command runs. The reload is told apart by comparing member pointers.
        if (command != &WindowCommands::reload)
            connect(action, &QAction::triggered, page_browser, &PageView::leave_full_screen);
        connect(action, &QAction::triggered, commands, command);
    };
    add_command("go_home", "返回", &WindowCommands::go_home, Qt::Key_F6);
    add_command("stay_on_top", "置顶", &WindowCommands::stay_on_top);
    add_command("stop_staying_on_top", "取消置顶", &WindowCommands::stop_staying_on_top);
    add_command("reload", "刷新", &WindowCommands::reload, Qt::Key_F5);
    add_command("compact_mode", "精简模式", &WindowCommands::compact_mode, Qt::Key_F1);
    add_command("full_mode", "完整模式", &WindowCommands::full_mode, Qt::Key_F2);
    add_command("hide_to_tray", "系统托盘", &WindowCommands::hide_to_tray, Qt::Key_F8);

    // These items need no shortcut and are not added to the page browser, so they are reached from
    // the menu bar alone.
    const auto add_outside_page = [this](QMenu *menu, const char *name, const char *text,
                                         const QString &address) {
        connect(add_item(menu, name, text), &QAction::triggered, this,
                [this, address] { launcher_.open(address); });
    };
    QMenu *query_menu = menuBar()->addMenu(QStringLiteral(" 查询 "));
    add_outside_page(query_menu, "open_channel_list", "频道列表", addresses.channel_list());
    add_outside_page(query_menu, "open_channel_search", "频道搜索", addresses.channel_search());
    add_outside_page(query_menu, "open_tv_guide", "节目预告", addresses.tv_guide());
    QMenu *help_menu = menuBar()->addMenu(QStringLiteral(" 帮助 "));
    add_outside_page(help_menu, "open_official_site", "官方网站", addresses.official_site());
    add_outside_page(help_menu, "open_feedback", "问题反馈", addresses.feedback());
    add_outside_page(help_menu, "open_plugin_download", "插件下载", addresses.plugin_download());
    add_outside_page(help_menu, "open_advertising_contact", "广告联系",
                     addresses.advertising_contact());
}
