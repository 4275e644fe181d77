#include "engine_window_guard.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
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

EngineWindowGuard::EngineWindowGuard(QWidget *page_browser) : EngineWidgetWatch(page_browser)
{
    // A desktop's own dialogs, which the engine's colour dialog would be on some
    // desktops, never come by here.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    viewer_pressed_.setSingleShot(true);
    viewer_pressed_.setInterval(kPickerFollowsWithin);
}

bool EngineWindowGuard::engine_widget_event(QWidget *widget, QEvent *event)
{
    if (qobject_cast<QMenu *>(widget))
        return false;
    if (widget->windowType() == Qt::Popup)
        return picker_event(widget, event);
    if (widget->isWindow()) {
        if (event->type() == QEvent::Show)
            cancel(widget);
        return false;
    }
    // The surface that shows the page, which takes its clicks and keys.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        viewer_pressed_.start();
    return false;
}

bool EngineWindowGuard::picker_event(QWidget *picker, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (viewer_pressed_.isActive()) {
            viewer_pressed_.stop();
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
// it every key it wants: here all but the window's commands, which close it
// and act. It takes also the keys that are the page's own while it fills the
// screen (Esc, Enter, the digits, the page keys).
bool EngineWindowGuard::picker_key(QKeyEvent *key)
{
    if (window_command(key))
        open_picker_->close();
    else
        key->accept();
    return true;
}

// A click outside the picker closes it, which Qt does by itself but for the
// click: in the page it goes no further, as in any browser; elsewhere in the
// window (the tree, the menus, the number box) it does what it was meant for.
bool EngineWindowGuard::picker_click(QMouseEvent *press)
{
    if (open_picker_->rect().contains(press->position().toPoint()))
        return false;
    open_picker_->close();
    QWidget *target = QApplication::widgetAt(press->globalPosition().toPoint());
    if (target && target != page_browser() && !page_browser()->isAncestorOf(target)) {
        const QPointF point = target->mapFromGlobal(press->globalPosition());
        give_focus_as_a_press(target);
        QMouseEvent replayed(QEvent::MouseButtonPress, point, press->globalPosition(),
                             press->button(), press->buttons(), press->modifiers());
        QCoreApplication::sendEvent(target, &replayed);
    }
    return true;
}

// A shortcut of the window's, which the page browser carries as well; those of
// the page's own keys, which only work while it fills the screen, work only
// where the focus is.
bool EngineWindowGuard::window_command(const QKeyEvent *key) const
{
    const QKeySequence pressed(key->keyCombination());
    const QList<QAction *> actions = page_browser()->actions();
    return std::any_of(actions.begin(), actions.end(), [&](const QAction *action) {
        return action->isEnabled() && action->shortcutContext() == Qt::WindowShortcut &&
               action->shortcuts().contains(pressed);
    });
}
