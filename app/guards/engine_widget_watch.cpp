/*
 * Sorts the widgets under the page browser into kinds and offers their events to the guards in
 * order of place, until one of them takes the event.
 */
#include "engine_widget_watch.h"

#include <QChildEvent>
#include <QMenu>
#include <QWidget>
#include <algorithm>

PageBrowserWidget page_browser_widget(const QWidget *page_browser, const QWidget *widget)
{
    if (widget == page_browser)
        return PageBrowserWidget::PageBrowser;
    // Looked up afresh at each call, so a surface that replaces another is known as soon as it is
    // the focus proxy.
    if (widget == page_browser->focusProxy())
        return PageBrowserWidget::Surface;
    // Must come before the next test, as a QMenu is a Qt::Popup too.
    if (qobject_cast<const QMenu *>(widget))
        return PageBrowserWidget::Own;
    if (widget->windowType() == Qt::Popup)
        return PageBrowserWidget::Popup;
    return widget->isWindow() ? PageBrowserWidget::EngineWindow : PageBrowserWidget::Own;
}

EngineWidgetWatch::EngineWidgetWatch(QWidget *page_browser)
    : QObject(page_browser), page_browser_(page_browser)
{
    page_browser->installEventFilter(this);
    // ChildAdded tells only of children still to come; those already there are watched from here.
    for (QWidget *child : page_browser->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
}

void EngineWidgetWatch::add(Place place, EngineWidgetGuard *guard)
{
    // Finds the first guard of a later place: with Windows and ToolTips present, a Keys guard goes
    // between them, and a second Keys guard after the first.
    const auto after =
        std::upper_bound(guards_.begin(), guards_.end(), place,
                         [](Place added, const auto &guard_at) { return added < guard_at.first; });
    guards_.insert(after, {place, guard});
}

bool EngineWidgetWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The engine makes its widgets as children of the page browser; what each
    // is can be told only once it is made, and it changes (a surface made anew).
    if (watched == page_browser_ && event->type() == QEvent::ChildAdded)
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
    // The cast holds because this filter is installed only on the page browser and on children
    // that are widgets.
    auto *widget = static_cast<QWidget *>(watched);
    const PageBrowserWidget kind = page_browser_widget(page_browser_, widget);
    if (kind == PageBrowserWidget::Own)
        return false;
    // Stops at the first guard that returns true; a guard destroyed since it was added is a null
    // QPointer and is passed over.
    return std::any_of(guards_.cbegin(), guards_.cend(), [&](const auto &guard_at) {
        return guard_at.second && guard_at.second->engine_widget_event(kind, widget, event);
    });
}
