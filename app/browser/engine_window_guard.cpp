#include "engine_window_guard.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>

EngineWindowGuard::EngineWindowGuard(QWidget *page_browser) : EngineWidgetWatch(page_browser)
{
    // A desktop's own dialogs, which the engine's colour dialog would be on some
    // desktops, never come by here.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

bool EngineWindowGuard::engine_widget_event(QWidget *widget, QEvent *event)
{
    if (event->type() != QEvent::Show || !widget->isWindow() || qobject_cast<QMenu *>(widget))
        return false;
    // The show event comes before the window is put on the screen, which this
    // stops; the engine learns of the cancel once its own call has returned.
    // A window kept off the screen must not block the others: Qt would never
    // take it off its list of modal windows.
    widget->setWindowModality(Qt::NonModal);
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    QMetaObject::invokeMethod(
        widget,
        [widget] {
            if (auto *dialog = qobject_cast<QDialog *>(widget))
                dialog->reject();
            else
                widget->close();
        },
        Qt::QueuedConnection);
    return false;
}
