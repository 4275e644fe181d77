#include "page_view.h"

#include "clipboard_guard.h"
#include "engine_widget_watch.h"
#include "engine_window_guard.h"
#include "full_screen.h"
#include "page_tool_tips.h"
#include "portal_page.h"
#include "program_resource_guard.h"
#include "renderer_cores.h"
#include "renderer_watch.h"
#include "tv_keys_first.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <utility>

PageView::PageView(const QString &scratch_folder, QWidget *parent)
    : QWebEngineView(parent), profile_(new QWebEngineProfile(this))
{
    // A profile without a storage name is off the record: cookies, cache and
    // storage live in memory only. The engine still makes folders for a page's
    // databases and for downloads, which go to the scratch folder.
    const QDir scratch(scratch_folder);
    profile_->setPersistentStoragePath(scratch.filePath(QStringLiteral("storage")));
    profile_->setDownloadPath(scratch.filePath(QStringLiteral("downloads")));
    // Left to itself, the in-memory cache takes in every segment of a live
    // stream that its server lets be kept, a hundred MiB over a few hundred
    // channel changes; a TV page's own files (its player script, its styles)
    // need far less.
    constexpr int kMemoryCacheBytes = 8 * 1024 * 1024;
    profile_->setHttpCacheMaximumSize(kMemoryCacheBytes);
    profile_->setUrlRequestInterceptor(new ProgramResourceGuard(profile_));
    QWebEngineSettings *settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // Addresses that no web page can show (mailto:, magnet:, made-up schemes)
    // would go to another program: a page never starts one.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);

    // Made only once the profile is set up, which a page made sooner partly misses.
    portal_page_ = new PortalPage(profile_, this);
    setPage(portal_page_);
    renderer_watch_ = new RendererWatch(portal_page_, this);
    connect(portal_page_, &PortalPage::address_set, this, [this](const QUrl &address) {
        if (std::exchange(loading_again_, QUrl()) != address)
            Q_EMIT viewer_asked_for(address);
    });
    new RendererCores(portal_page_, this);
    full_screen_ = new FullScreen(this);
    connect(this, &PageView::viewer_asked_for, full_screen_, &FullScreen::viewer_asked_for_page);
    connect(full_screen_, &FullScreen::changed, this, &PageView::full_screen_changed);
    auto *engine_widgets = new EngineWidgetWatch(this);
    engine_widgets->add(EngineWidgetWatch::Place::Windows, new EngineWindowGuard(this));
    engine_widgets->add(EngineWidgetWatch::Place::Keys, new TvKeysFirst(this));
    engine_widgets->add(EngineWidgetWatch::Place::ToolTips, new PageToolTips(this));
    clipboard_guard_ = new ClipboardGuard(this, portal_page_);
}

PageView::~PageView()
{
    // The page must go before the profile it was made on.
    delete page();
    delete profile_;
}

void PageView::reload_shown_page()
{
    // While a page is still coming (a portal that does not answer), the address
    // shown is that page's, not yet the history's: ask for it anew, which tells
    // the watches like any address set. Otherwise the engine's own reload,
    // which unlike a script in the page also works on the error page that a
    // failed load leaves.
    const QUrl shown = url();
    if (history()->currentItem().url() != shown) {
        ask_for(shown);
        return;
    }
    Q_EMIT viewer_asked_for(shown);
    reload();
    renderer_watch_->viewer_asked_for(shown);
}

void PageView::ask_for(const QUrl &address)
{
    setUrl(address);
    renderer_watch_->viewer_asked_for(address);
}

void PageView::load_again(const QUrl &address)
{
    // A channel loaded again while it fills the screen keeps filling it.
    full_screen_->viewer_asked_for_page();
    loading_again_ = address;
    setUrl(address);
}

void PageView::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add_page_action = [this, menu](const QString &text, QWebEnginePage::WebAction action,
                                              bool enabled) {
        menu->addAction(text, this, [this, action] { triggerPageAction(action); })
            ->setEnabled(enabled);
    };
    add_page_action(QStringLiteral("后退"), QWebEnginePage::Back, history()->canGoBack());
    add_page_action(QStringLiteral("前进"), QWebEnginePage::Forward, history()->canGoForward());
    menu->addAction(QStringLiteral("刷新"), this, &PageView::reload_shown_page);
    const QString selected = clipboard_guard_->viewer_selection();
    menu->addAction(QStringLiteral("复制"), this,
                    [selected] { QGuiApplication::clipboard()->setText(selected); })
        ->setEnabled(!selected.isEmpty());
    menu->popup(full_screen_->seen_at(event->pos()));
}

// A drag that the engine starts for the page, within it, comes from this
// program; one from another program (a file, and with it its contents) never
// reaches the page. The engine takes a drag's moves and its drop only once it
// has taken its entering.
void PageView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source())
        QWebEngineView::dragEnterEvent(event);
    else
        event->ignore();
}

void PageView::leave_full_screen()
{
    full_screen_->leave();
}

void retire_window(QWidget *window)
{
    // The engine draws a view's frames on a compositor thread of its own, which
    // calls into the view's drawing side for each frame it finishes. A view
    // destroyed while a frame of it is being finished takes that side away
    // under the thread, which then calls a pure virtual function and aborts
    // the program (Qt WebEngine 6.4: Compositor::Observer is unbound only in
    // its own destructor, once the view that implements it is gone). A hidden
    // view is detached from its compositor and gets no new frames, so a view
    // is hidden, and the event loop runs for a few frames' time, before it may
    // go: on closing the window, at the program's end and in the tests.
    //
    // A page's players go first, with the page: a player that is still
    // setting up its sound when its frame is torn down finds no one to ask for
    // an audio output and says so on the terminal. An empty page in its place
    // ends them while the frame still stands.
    constexpr int kLastFrameMilliseconds = 100;
    constexpr int kEmptyPageMilliseconds = 1000;
    window->hide();
    const QUrl empty_page(QStringLiteral("about:blank"));
    QEventLoop unloading;
    const QList<PageView *> views = window->findChildren<PageView *>();
    qsizetype unloaded = 0;
    for (PageView *view : views) {
        view->hide();
        QObject::connect(view->page(), &QWebEnginePage::loadingChanged, &unloading,
                         [&](const QWebEngineLoadingInfo &loading) {
                             if (loading.url() == empty_page &&
                                 loading.status() != QWebEngineLoadingInfo::LoadStartedStatus &&
                                 ++unloaded == views.size())
                                 unloading.quit();
                         });
        view->setUrl(empty_page);
    }
    if (!views.isEmpty()) {
        QTimer::singleShot(kEmptyPageMilliseconds, &unloading, &QEventLoop::quit);
        unloading.exec();
    }
    QEventLoop drawing;
    QTimer::singleShot(kLastFrameMilliseconds, &drawing, &QEventLoop::quit);
    drawing.exec();
}
