#include "engine_window_guard.h"

#include "key_role.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <chrono>

namespace {

// A page opens its picker a few milliseconds after the press that asks for it.
constexpr std::chrono::seconds kPickerFollowsWithin{1};

// Keeps a window that the engine is about to show off the screen and cancels it.
void cancel(QWidget *window)
{
    // The show event comes before the window is put on the screen, which this
    // stops; the engine learns of the cancel once its own call has returned.
    // A window kept off the screen must not block the others: Qt would never
    // take it off its list of modal windows.
    window->setWindowModality(Qt::NonModal);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    QMetaObject::invokeMethod(
        window,
        [window] {
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->reject();
            else
                window->close();
        },
        Qt::QueuedConnection);
}

// The focus that a real press on this widget gives, which a press sent by the
// program does not: to the first widget from there up to its window that takes
// the focus by a click, unless one on the way has it already.
void give_focus_as_a_press(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QWidget *taker = widget->focusProxy() ? widget->focusProxy() : widget;
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) &&
            (taker->focusPolicy() & Qt::ClickFocus)) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (widget->isWindow() || taker->hasFocus())
            return;
    }
}

} // namespace

EngineWindowGuard::EngineWindowGuard(QWidget *page_browser)
    : EngineWidgetGuard(page_browser), page_browser_(page_browser)
{
    // A desktop's own dialogs, which the engine's colour dialog would be on some
    // desktops, never come by here.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    picker_may_show_.setSingleShot(true);
    picker_may_show_.setInterval(kPickerFollowsWithin);
}

bool EngineWindowGuard::engine_widget_event(PageBrowserWidget kind, QWidget *widget, QEvent *event)
{
    switch (kind) {
    case PageBrowserWidget::Popup:
        return picker_event(widget, event);
    case PageBrowserWidget::EngineWindow:
        if (event->type() == QEvent::Show)
            cancel(widget);
        return false;
    case PageBrowserWidget::Surface:
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            picker_may_show_.start();
        return false;
    case PageBrowserWidget::PageBrowser:
    case PageBrowserWidget::Own:
        return false;
    }
    return false;
}

bool EngineWindowGuard::picker_event(QWidget *picker, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (picker_may_show_.isActive()) {
            picker_may_show_.stop();
            open_picker_ = picker;
        } else {
            cancel(picker);
        }
        return false;
    }
    if (picker != open_picker_)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return picker_key(static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress:
        return picker_click(static_cast<QMouseEvent *>(event));
    default:
        return false;
    }
}

// While a picker is open, Qt asks it first whether it wants a key, and gives
// it every key it wants: here all but the shortcuts of the page browser's that
// are enabled (the window's commands, and the TV keys while the page fills the
// screen), which close it and act.
bool EngineWindowGuard::picker_key(QKeyEvent *key)
{
    if (key_role(page_browser_->actions(), *key) != KeyRole::Other)
        open_picker_->close();
    else
        key->accept();
    return true;
}

// A click outside the picker closes it, which Qt does by itself but for the
// click: in the page it goes no further, as in any browser; elsewhere in the
// window (the tree, the menus, the number box) it does what the same click
// would have done with no picker open, the focus it gives included.
bool EngineWindowGuard::picker_click(QMouseEvent *press)
{
    if (open_picker_->rect().contains(press->position().toPoint()))
        return false;
    open_picker_->close();
    QWidget *target = QApplication::widgetAt(press->globalPosition().toPoint());
    if (target && target != page_browser_ && !page_browser_->isAncestorOf(target)) {
        const QPointF point = target->mapFromGlobal(press->globalPosition());
        give_focus_as_a_press(target);
        QMouseEvent replayed(QEvent::MouseButtonPress, point, press->globalPosition(),
                             press->button(), press->buttons(), press->modifiers());
        QCoreApplication::sendEvent(target, &replayed);
    }
    return true;
}
