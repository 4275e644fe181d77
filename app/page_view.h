#pragma once

#include <QPointer>
#include <QRect>
#include <QWebEnginePage>
#include <QWebEngineView>

class QAction;
class QWebEngineFullScreenRequest;

// The page browser: a web view on a profile of its own that keeps nothing on
// disk and shows no scroll bars. Media play without a click; a page may fill
// the screen, and Esc puts it back; a renderer that dies is started again once.
class PageView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);
    ~PageView() override;

private:
    void renderer_ended(QWebEnginePage::RenderProcessTerminationStatus status);
    void full_screen_requested(QWebEngineFullScreenRequest request);

    // Set while the page is loaded again after its renderer died, until a load
    // succeeds: a renderer that dies again meanwhile is left dead.
    bool recovering_ = false;
    QPointer<QWidget> embedding_parent_;
    QRect embedded_geometry_;
    QAction *leave_full_screen_;
};
