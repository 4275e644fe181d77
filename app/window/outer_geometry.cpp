/*
 * Holds the wanted outer rectangle in outer_, which the setters change and apply() turns into a
 * client size and a position. The event filter on the window either applies it again, when the
 * frame is new, or takes the window's present rectangle into it.
 */
#include "outer_geometry.h"

#include <QEvent>
#include <QWidget>

OuterGeometry::OuterGeometry(QWidget *window)
    : QObject(window), window_(window), outer_(window->frameGeometry())
{
    window_->installEventFilter(this);
}

void OuterGeometry::move_to(QPoint outer_position)
{
    outer_.moveTopLeft(outer_position);
    apply();
}

void OuterGeometry::set_width(int outer_width)
{
    outer_.setWidth(outer_width);
    apply();
}

void OuterGeometry::set_height(int outer_height)
{
    outer_.setHeight(outer_height);
    apply();
}

void OuterGeometry::apply()
{
    // resize() takes the size without the frame, move() the position with it: an outer width of
    // 510 with 1-pixel sides gives a client width of 508.
    window_->resize(outer_.size().shrunkBy(known_frame_));
    window_->move(outer_.topLeft());
}

bool OuterGeometry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::WinIdChange:
        reframing_ = true;
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (const QMargins frame = this->frame(); !frame.isNull()) {
            if (reframing_ || frame != known_frame_) {
                // known_frame_ and reframing_ are settled before apply(), whose resize and move
                // can send events back into this filter and would otherwise apply again.
                known_frame_ = frame;
                reframing_ = false;
                apply();
            } else {
                outer_ = window_->frameGeometry(); // moved or resized by the user
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QMargins OuterGeometry::frame() const
{
    const QRect outer = window_->frameGeometry();
    const QRect client = window_->geometry();
    return {client.left() - outer.left(), client.top() - outer.top(),
            outer.right() - client.right(), outer.bottom() - client.bottom()};
}
