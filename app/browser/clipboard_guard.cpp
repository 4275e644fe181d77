#include "clipboard_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <chrono>

namespace {

// A copy reaches the clipboard a few milliseconds after the viewer asked.
constexpr std::chrono::seconds kCopyArrivesWithin{1};

} // namespace

ClipboardGuard::ClipboardGuard(QWidget *page_browser) : EngineWidgetWatch(page_browser)
{
    viewer_copying_.setSingleShot(true);
    viewer_copying_.setInterval(kCopyArrivesWithin);
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            &ClipboardGuard::clipboard_changed);
}

void ClipboardGuard::viewer_copies()
{
    viewer_copying_.start();
}

// The page's keys go to the surface that the engine shows it on.
bool ClipboardGuard::engine_widget_event(QWidget *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut))
        viewer_copies();
    return false;
}

void ClipboardGuard::clipboard_changed(QClipboard::Mode mode)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const bool ours =
        mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
    if (!ours || !written_for_the_page())
        return;
    if (mode == QClipboard::Clipboard && viewer_copying_.isActive()) {
        viewer_copying_.stop();
        return;
    }
    clipboard->clear(mode);
}

// The engine writes from the program's own process, as the window's text boxes
// do; only the focus tells them apart.
bool ClipboardGuard::written_for_the_page() const
{
    const QWidget *focus = QApplication::focusWidget();
    return !focus || focus == page_browser() || page_browser()->isAncestorOf(focus);
}
