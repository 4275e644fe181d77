#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>
#include <optional>

// A picture drawn at its own size and shown scaled to a screen, its sides in
// proportion, in the middle, with bars where the screen is wider or taller
// than the picture. Sizes in device pixels; points in the screen's and the
// picture's own logical pixels, of which there are ratio device pixels each.
class ScaledPicture
{
public:
    // The size, in device pixels, to draw a page at that shows a video of
    // this size on this screen: the screen's own proportions, made small
    // enough that the video is drawn at its size. None where the screen would
    // show the video at most a little larger than that.
    static std::optional<QSize> drawn_size(QSize video, QSize screen);

    ScaledPicture(QSize picture, QSize screen, qreal ratio);

    // Where the picture lands on the screen, in device pixels.
    QRect target() const { return target_; }
    // The point of the picture that a point of the screen shows; none on a bar.
    std::optional<QPointF> to_picture(QPointF screen_point) const;
    // Where a point of the picture shows on the screen.
    QPointF to_screen(QPointF picture_point) const;

private:
    QSize picture_;
    qreal ratio_;
    QRect target_;
};
