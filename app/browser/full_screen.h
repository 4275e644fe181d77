#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class FullScreenScaling;
class QWebEngineFullScreenRequest;
class QWebEngineView;

// A page browser that a page fills the screen with: the view itself becomes a
// full-screen window, takes the keys, and goes back to its place in the
// window afterwards, the main window, its size and its on-top state staying as
// they are. The window manager's close of that window puts the view back, as
// Esc does. A channel the viewer changes to meanwhile comes up filling the
// screen too, as on a TV: its picture alone, also from a frame of the same
// site or an open shadow root (full_screen.js). A video that the screen
// shows larger than its own size is drawn at that size and scaled once to the
// screen (FullScreenScaling).
class FullScreen : public QObject
{
    Q_OBJECT

public:
    explicit FullScreen(QWebEngineView *view);

    // Puts the view back into the window if a page fills the screen with it.
    void leave();
    // The viewer asked for a page: if one fills the screen, so will this one.
    void viewer_asked_for_page();
    // Where a point of the page is seen on the screen, also while it is drawn
    // at its picture's size.
    QPoint seen_at(QPoint page_point) const;

Q_SIGNALS:
    // A page began or stopped filling the screen with the view.
    void changed(bool full_screen);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void requested(QWebEngineFullScreenRequest request);
    void go_back_into_the_window();
    void fill_the_screen_with_the_picture(bool fill);

    QWebEngineView *view_;
    QString fill_script_;
    FullScreenScaling *scaling_;
    QPointer<QWidget> embedding_parent_;
    QRect embedded_geometry_;
    // A channel changed while a page filled the screen: its page fills it too.
    bool keeps_filling_the_screen_ = false;
};
