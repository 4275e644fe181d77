/*
 * Turns each command into calls on the objects handed in: page commands go to the page view, sizes
 * to the outer geometry, hiding to the tray icon and the window. No mode is stored here; whether
 * the window stays on top is read from its flags.
 */
#include "window_commands.h"

#include "outer_geometry.h"
#include "page_view.h"
#include "tray_icon.h"

#include <QWidget>
#include <QWindow>

namespace {

constexpr QSize kCompactOuterSize{508, 510};
constexpr QSize kFullOuterSize{733, 562};

} // namespace

WindowCommands::WindowCommands(QWidget *window, PageView *page_browser,
                               OuterGeometry *outer_geometry, TrayIcon *tray_icon,
                               SiteAddresses addresses, QObject *parent)
    : QObject(parent), window_(window), page_browser_(page_browser),
      outer_geometry_(outer_geometry), tray_icon_(tray_icon), addresses_(std::move(addresses))
{
}

void WindowCommands::go_home()
{
    page_browser_->ask_for(QUrl(addresses_.home_page()));
}

void WindowCommands::stay_on_top()
{
    set_on_top(true);
}

void WindowCommands::stop_staying_on_top()
{
    set_on_top(false);
}

void WindowCommands::set_on_top(bool on_top)
{
    Qt::WindowFlags flags = window_->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on_top)
        return;
    // Changed on the native window as it stands: QWidget::setWindowFlags would
    // make the window anew, and the window manager may place a new one elsewhere.
    const Qt::WindowFlags changed = flags.setFlag(Qt::WindowStaysOnTopHint, on_top);
    // This only records the flags in the widget. The native window is told separately, and where
    // there is none yet, the recorded flags serve when it is created.
    window_->overrideWindowFlags(changed);
    if (QWindow *native = window_->windowHandle())
        native->setFlags(changed);
}

void WindowCommands::reload()
{
    page_browser_->reload_shown_page();
}

void WindowCommands::compact_mode()
{
    // Each call applies at once, so from the full size the window passes through 508x562 before it
    // is 508x510, frame and title bar included.
    outer_geometry_->set_width(kCompactOuterSize.width());
    outer_geometry_->set_height(kCompactOuterSize.height());
}

void WindowCommands::full_mode()
{
    outer_geometry_->set_width(kFullOuterSize.width());
    outer_geometry_->set_height(kFullOuterSize.height());
}

void WindowCommands::hide_to_tray()
{
    // Without a notification area a hidden window could not come back.
    if (!TrayIcon::available()) {
        window_->showMinimized();
        return;
    }
    // The icon is put up before the window goes, so that there is a way back.
    tray_icon_->show();
    window_->hide();
}

void WindowCommands::restore_from_tray()
{
    window_->show();
}
