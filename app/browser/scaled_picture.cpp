/*
 * Works out how large to draw a page so that its video keeps its own size, and maps points between
 * the screen and the picture scaled onto it. The constructor fixes the target rectangle once. Over
 * that rectangle to_picture and to_screen undo each other, both going through device pixels.
 */
#include "scaled_picture.h"

#include <algorithm>

namespace {

// Below this, scaling the engine's picture once more costs more than it saves.
constexpr double kLeastEnlargement = 1.1;

double fitting_scale(QSize picture, QSize screen)
{
    return std::min(double(screen.width()) / picture.width(),
                    double(screen.height()) / picture.height());
}

} // namespace

std::optional<QSize> ScaledPicture::drawn_size(QSize video, QSize screen)
{
    if (video.isEmpty() || screen.isEmpty())
        return std::nullopt;
    const double scale = fitting_scale(video, screen);
    if (scale <= kLeastEnlargement)
        return std::nullopt;
    // A 640x480 video on a 1920x1080 screen has the scale min(3, 2.25) = 2.25, which gives
    // 853x480: the screen's proportions at the video's height.
    return QSize(qRound(screen.width() / scale), qRound(screen.height() / scale)).boundedTo(screen);
}

ScaledPicture::ScaledPicture(QSize picture, QSize screen, qreal ratio)
    : picture_(picture), ratio_(ratio)
{
    const QSize scaled = picture.scaled(screen, Qt::KeepAspectRatio);
    target_ = QRect(
        QPoint((screen.width() - scaled.width()) / 2, (screen.height() - scaled.height()) / 2),
        scaled);
}

std::optional<QPointF> ScaledPicture::to_picture(QPointF screen_point) const
{
    const QPointF device = screen_point * ratio_ - target_.topLeft();
    // The far edges are exclusive: a point exactly target_.width() from the left is already on the
    // bar.
    if (device.x() < 0 || device.y() < 0 || device.x() >= target_.width() ||
        device.y() >= target_.height())
        return std::nullopt;
    return QPointF(device.x() * picture_.width() / target_.width(),
                   device.y() * picture_.height() / target_.height()) /
           ratio_;
}

QPointF ScaledPicture::to_screen(QPointF picture_point) const
{
    const QPointF device = picture_point * ratio_;
    return (QPointF(device.x() * target_.width() / picture_.width(),
                    device.y() * target_.height() / picture_.height()) +
            target_.topLeft()) /
           ratio_;
}
