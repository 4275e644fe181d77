#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>

class PictureCover;
class QQuickWidget;
class QWebEngineView;

// While a page fills the screen with a video that the screen shows larger
// than the video's own size, the engine draws the page at that size and a
// PictureCover shows it scaled once to the screen: the engine's own scaling
// of each frame to the screen costs the processors several times as much.
// It follows the video's size, the page shown and the screen. Where the
// engine's surface is no Qt Quick widget drawing in software, or with
// ZANTIVO_FULL_SCREEN_SCALING=off in the environment, the engine draws the
// page at the screen's size.
class FullScreenScaling : public QObject
{
    Q_OBJECT

public:
    // The script, called with 'picture', answers with the size of the
    // channel's picture.
    FullScreenScaling(QWebEngineView *view, const QString &picture_script);

    // The view has become a window that fills the screen.
    void start();
    // Puts the view's surface back as it was, before the view goes back.
    void stop();
    // Where a point of the page is seen on the screen.
    QPoint seen_at(QPoint page_point) const;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void ask_for_picture();
    void follow();
    void uncover();
    QQuickWidget *surface() const;

    QWebEngineView *view_;
    QString picture_script_;
    const bool allowed_;
    bool started_ = false;
    QTimer asking_;
    QSize video_;
    QPointer<PictureCover> cover_;
    // The page's list last placed where it is seen, and that place.
    QPointer<QWidget> placed_popup_;
    QPoint placed_at_;
};
