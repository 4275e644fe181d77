/*
 * Turns a wanted outer size into a client size by taking off the frame last seen, which starts as
 * zero. Move and resize events of the window are watched for a changed frame, and the client area
 * then gives up or gains the difference.
 */
#include "outer_geometry.h"

#include <QEvent>
#include <QWidget>

OuterSize::OuterSize(QWidget *window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
}

void OuterSize::set_width(int outer_width)
{
    window_->resize(outer_width - known_frame_.left() - known_frame_.right(), window_->height());
}

void OuterSize::set_height(int outer_height)
{
    window_->resize(window_->width(), outer_height - known_frame_.top() - known_frame_.bottom());
}

bool OuterSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const QMargins frame = this->frame();
        if (frame != known_frame_) {
            const QMargins change = frame - known_frame_;
            // Stored before the resize, whose own event comes back through this filter and must
            // find the frame unchanged. If a frame of 0 becomes 4 left and 4 right, a client width
            // of 733 becomes 725.
            known_frame_ = frame;
            window_->resize(window_->width() - change.left() - change.right(),
                            window_->height() - change.top() - change.bottom());
        }
    }
    return QObject::eventFilter(watched, event);
}

QMargins OuterSize::frame() const
{
    const QRect outer = window_->frameGeometry();
    const QRect client = window_->geometry();
    return {client.left() - outer.left(), client.top() - outer.top(),
            outer.right() - client.right(), outer.bottom() - client.bottom()};
}
