#include "page_view.h"

#include "portal_page.h"

#include <QAction>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <csignal>
#include <memory>
#include <utility>

PageView::PageView(QWidget *parent) : QWebEngineView(parent), leave_full_screen_(new QAction(this))
{
    // A profile without a storage name is off the record: cookies, cache and
    // storage live in memory only.
    auto *profile = new QWebEngineProfile(this);
    QWebEngineSettings *settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // Addresses that no web page can show (mailto:, magnet:, made-up schemes)
    // would go to another program: a page never starts one.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);

    auto *page = new PortalPage(profile, this);
    setPage(page);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &PageView::renderer_ended);
    connect(page, &PortalPage::address_set, this, &PageView::viewer_asked_for);
    constexpr std::chrono::minutes kRestartAgainAfter{2};
    restart_again_.setSingleShot(true);
    restart_again_.setInterval(kRestartAgainAfter);
    connect(&restart_again_, &QTimer::timeout, this, &PageView::allow_restart);
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok)
            return;
        renderer_answered_ = true;
        if (!restart_allowed_ && !restart_again_.isActive())
            restart_again_.start();
    });
    constexpr std::chrono::seconds kAnswerWithin{3};
    answer_within_.setSingleShot(true);
    answer_within_.setInterval(kAnswerWithin);
    connect(&answer_within_, &QTimer::timeout, this, &PageView::end_renderer_not_answering);
    connect(page, &QWebEnginePage::fullScreenRequested, this, &PageView::full_screen_requested);

    leave_full_screen_->setShortcut(Qt::Key_Escape);
    leave_full_screen_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    leave_full_screen_->setEnabled(false);
    connect(leave_full_screen_, &QAction::triggered, this,
            [this] { triggerPageAction(QWebEnginePage::ExitFullScreen); });
    addAction(leave_full_screen_);
}

PageView::~PageView()
{
    // The page must go before the profile it was made on.
    delete page();
}

void PageView::viewer_asked_for(const QUrl &address)
{
    allow_restart();
    end_renderer_unless_it_answers(address);
}

void PageView::end_renderer_unless_it_answers(const QUrl &address)
{
    // Only the page asked for last counts; an earlier question is dropped.
    asked_last_ = address;
    answer_within_.stop();
    answering_renderer_ = page()->renderProcessPid();
    if (answering_renderer_ <= 0)
        return;
    renderer_answered_ = false;
    // A script as small as can be: only a stuck renderer fails to run it. (A
    // page that loads in the meantime answers too, as the script may be dropped
    // with the document it was meant for.)
    const quint64 question = ++questions_;
    page()->runJavaScript(QStringLiteral("0"), [view = QPointer(this), question](const QVariant &) {
        if (view && view->questions_ == question)
            view->renderer_answered_ = true;
    });
    answer_within_.start();
}

void PageView::end_renderer_not_answering()
{
    if (renderer_answered_ || page()->renderProcessPid() != answering_renderer_)
        return;
    // The renderer is a child of ours, and the engine sees it end as if it had
    // crashed: the page asked for is then shown in a new one.
    ending_stuck_renderer_ = true;
    ::kill(pid_t(answering_renderer_), SIGKILL);
}

void PageView::reload_shown_page()
{
    allow_restart();
    end_renderer_unless_it_answers(url());
    // While a page is still coming (a portal that does not answer), the address
    // shown is that page's, not yet the history's: ask for it anew. Otherwise the
    // engine's own reload, which unlike a script in the page also works on the
    // error page that a failed load leaves.
    const QUrl shown = url();
    if (history()->currentItem().url() != shown)
        setUrl(shown);
    else
        reload();
}

void PageView::set_restart_again_after(std::chrono::milliseconds wait)
{
    restart_again_.setInterval(wait);
}

void PageView::allow_restart()
{
    restart_allowed_ = true;
    restart_again_.stop();
}

void PageView::renderer_ended(QWebEnginePage::RenderProcessTerminationStatus status)
{
    if (std::exchange(ending_stuck_renderer_, false)) {
        QMetaObject::invokeMethod(
            this, [this] { setUrl(asked_last_); }, Qt::QueuedConnection);
        return;
    }
    if (status == QWebEnginePage::NormalTerminationStatus || !restart_allowed_)
        return;
    restart_allowed_ = false;
    restart_again_.stop();
    QMetaObject::invokeMethod(this, &QWebEngineView::reload, Qt::QueuedConnection);
}

void PageView::full_screen_requested(QWebEngineFullScreenRequest request)
{
    const bool full_screen = request.toggleOn();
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
        leave_full_screen_->setEnabled(true);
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
    go_back_into_the_window();
    triggerPageAction(QWebEnginePage::ExitFullScreen);
}

void PageView::go_back_into_the_window()
{
    // Left full screen, or the next time would find it so already and stay small.
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    setParent(embedding_parent_);
    setGeometry(embedded_geometry_);
    lower(); // the other controls lie above the page
    show();
    leave_full_screen_->setEnabled(false);
}
