#pragma once

#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

class QEvent;
class QWidget;

// What a widget that the page browser holds is: the web engine's surface that
// shows the page and takes its keys, a list or picker that the engine opens
// for the page, another window of the engine's (a dialog), or Zantivo's own
// (an overlay over the picture, the page's menu). The page browser itself is
// also watched, for the events that its children leave to it.
enum class PageBrowserWidget
{
    PageBrowser,
    Surface,
    Popup,
    EngineWindow,
    Own
};

PageBrowserWidget page_browser_widget(const QWidget *page_browser, const QWidget *widget);

// A guard over what a page may do through the engine's widgets.
class EngineWidgetGuard : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // An event that a widget of the engine's, or the page browser, is about to
    // get; true keeps it from the widget and from the guards after this one.
    virtual bool engine_widget_event(PageBrowserWidget kind, QWidget *widget, QEvent *event) = 0;
};

// The one watch over the page browser and the widgets it holds, which hands
// each event of the engine's widgets to the guards, never one of Zantivo's own.
class EngineWidgetWatch : public QObject
{
    Q_OBJECT

public:
    // The guards in the order they are handed an event: the engine's windows
    // first, as an open list closes for the viewer's click elsewhere or key of
    // the window's, which then act and reach no guard of the page's; then the
    // TV keys that go before a page's text field; then the page's tooltips.
    enum class Place
    {
        Windows,
        Keys,
        ToolTips
    };

    explicit EngineWidgetWatch(QWidget *page_browser);

    // Guards in one place are handed an event in the order they were added.
    void add(Place place, EngineWidgetGuard *guard);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    QWidget *page_browser_;
    std::vector<std::pair<Place, QPointer<EngineWidgetGuard>>> guards_;
};
