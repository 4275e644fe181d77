#pragma once

#include <QObject>

class QWidget;

// Sees the events of the widgets that the web engine makes in a page browser:
// the surface that shows the page and takes its keys, and the windows the
// engine opens for it.
class EngineWidgetWatch : public QObject
{
    Q_OBJECT

protected:
    explicit EngineWidgetWatch(QWidget *page_browser);

    QWidget *page_browser() const;

    // An event that one of the engine's widgets is about to get; true keeps it
    // from the widget.
    virtual bool engine_widget_event(QWidget *widget, QEvent *event) = 0;

private:
    bool eventFilter(QObject *watched, QEvent *event) final;
};
