#include "engine_window_guard.h"

#include <QApplication>
#include <QChildEvent>
#include <QDialog>
#include <QMenu>

EngineWindowGuard::EngineWindowGuard(QWidget *page_browser) : QObject(page_browser)
{
    // A desktop's own dialogs, which the engine's colour dialog would be on some
    // desktops, never come by here.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    page_browser->installEventFilter(this);
}

bool EngineWindowGuard::eventFilter(QObject *watched, QEvent *event)
{
    // The engine makes its windows as children of the page browser.
    if (event->type() == QEvent::ChildAdded) {
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
        return false;
    }
    if (event->type() != QEvent::Show || watched == parent())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || qobject_cast<QMenu *>(window))
        return false;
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
    return false;
}
