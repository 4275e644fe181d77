#include "page_view.h"

#include "clipboard_guard.h"
#include "engine_window_guard.h"
#include "portal_page.h"
#include "renderer_cores.h"
#include "renderer_watch.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <utility>

namespace {

// The desktop session's own folder, which is not the viewer's home and goes
// with the session.
QString scratch_folder_template()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir(runtime).exists())
        runtime = QDir::tempPath();
    return runtime % u"/zantivo-XXXXXX";
}

} // namespace

PageView::PageView(QWidget *parent)
    : QWebEngineView(parent), scratch_folder_(scratch_folder_template()),
      profile_(new QWebEngineProfile(this))
{
    // A profile without a storage name is off the record: cookies, cache and
    // storage live in memory only. The engine still makes folders for a page's
    // databases and for downloads, which go to the scratch folder.
    profile_->setPersistentStoragePath(scratch_folder_.filePath(QStringLiteral("storage")));
    profile_->setDownloadPath(scratch_folder_.filePath(QStringLiteral("downloads")));
    // Left to itself, the in-memory cache takes in every segment of a live
    // stream that its server lets be kept, a hundred MiB over a few hundred
    // channel changes; a TV page's own files (its player script, its styles)
    // need far less.
    constexpr int kMemoryCacheBytes = 8 * 1024 * 1024;
    profile_->setHttpCacheMaximumSize(kMemoryCacheBytes);
    QWebEngineSettings *settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // Addresses that no web page can show (mailto:, magnet:, made-up schemes)
    // would go to another program: a page never starts one.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);

    auto *page = new PortalPage(profile_, this);
    setPage(page);
    renderer_watch_ = new RendererWatch(page, this);
    connect(page, &PortalPage::address_set, this, [this](const QUrl &address) {
        if (std::exchange(loading_again_, QUrl()) != address)
            Q_EMIT viewer_asked_for(address);
    });
    new RendererCores(page, this);
    connect(page, &QWebEnginePage::fullScreenRequested, this, &PageView::full_screen_requested);
    connect(this, &PageView::viewer_asked_for, this, &PageView::keep_filling_the_screen);
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok && keeps_filling_the_screen_)
            fill_the_screen_with_the_picture(true);
    });
    new EngineWindowGuard(this);
    clipboard_guard_ = new ClipboardGuard(this);
}

PageView::~PageView()
{
    // The page must go before the profile it was made on, and the profile
    // before its folder.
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
    note_asked_for(shown);
}

void PageView::ask_for(const QUrl &address)
{
    setUrl(address);
    note_asked_for(address);
}

void PageView::note_asked_for(const QUrl &address)
{
    renderer_watch_->viewer_asked_for(address);
}

void PageView::load_again(const QUrl &address)
{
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
    menu->addAction(QStringLiteral("复制"), this, &PageView::copy_selection)
        ->setEnabled(hasSelection());
    menu->popup(event->globalPos());
}

void PageView::copy_selection()
{
    clipboard_guard_->viewer_copies();
    triggerPageAction(QWebEnginePage::Copy);
}

void PageView::full_screen_requested(QWebEngineFullScreenRequest request)
{
    const bool full_screen = request.toggleOn();
    // A page that leaves for the channel asked for gives the screen up; the
    // view keeps it for the page that comes, until a page asks for it itself.
    if (full_screen && std::exchange(keeps_filling_the_screen_, false))
        fill_the_screen_with_the_picture(false);
    if (!full_screen && keeps_filling_the_screen_) {
        request.accept();
        return;
    }
    if (full_screen == isWindow()) {
        request.accept();
        return;
    }
    // The view itself becomes a full-screen window and goes back to its place
    // afterwards; the main window, its size and its on-top state stay as they are.
    if (full_screen) {
        embedding_parent_ = parentWidget();
        embedded_geometry_ = geometry();
        setParent(embedding_parent_->window(), Qt::Window);
        showFullScreen();
        Q_EMIT full_screen_changed(true);
    } else {
        go_back_into_the_window();
    }
    request.accept();
    setFocus();
}

void PageView::leave_full_screen()
{
    if (!isWindow())
        return;
    if (std::exchange(keeps_filling_the_screen_, false))
        fill_the_screen_with_the_picture(false);
    go_back_into_the_window();
    triggerPageAction(QWebEnginePage::ExitFullScreen);
}

void PageView::keep_filling_the_screen()
{
    if (isWindow())
        keeps_filling_the_screen_ = true;
}

// The page itself cannot be asked to fill the screen without the viewer's
// click in it: its picture is laid over the whole page instead, from the
// program's own script world.
void PageView::fill_the_screen_with_the_picture(bool fill)
{
    page()->runJavaScript(
        u"(() => { document.getElementById('zantivo-fills-the-screen')?.remove(); if (" %
            QString::fromLatin1(fill ? "true" : "false") %
            u") document.documentElement.append(Object.assign(document.createElement('style'), "
            u"{id: 'zantivo-fills-the-screen', textContent: 'video { position: fixed !important; "
            u"inset: 0 !important; width: 100vw !important; height: 100vh !important; "
            u"max-width: none !important; max-height: none !important; z-index: 2147483647 "
            u"!important; background: #000 !important; object-fit: contain !important; }'})); "
            u"})()",
        QWebEngineScript::ApplicationWorld);
}

void PageView::go_back_into_the_window()
{
    // Left full screen, or the next time would find it so already and stay small.
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    setParent(embedding_parent_);
    setGeometry(embedded_geometry_);
    lower(); // the other controls lie above the page
    show();
    Q_EMIT full_screen_changed(false);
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
