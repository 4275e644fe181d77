#include "picture_cover.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWheelEvent>
#include <cmath>
#include <libyuv/scale_argb.h>

namespace {

using namespace std::chrono_literals;

// A frame takes about 2 ms at 1080p; one that takes far longer holds the
// window's thread from its other work.
constexpr std::chrono::nanoseconds kSlowFrame = 6ms;

Q_LOGGING_CATEGORY(scaling_log, "zantivo.full_screen", QtWarningMsg)

// The device's pixels of a size given in logical ones.
QSize in_device_pixels(QSize size, qreal ratio)
{
    return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

// The backing store that a painter on a widget draws into, where it is an
// image that libyuv can scale into: 32 bits a pixel, blue first.
QImage *scaled_into(QPainter &painter)
{
    QPaintDevice *device = painter.paintEngine()->paintDevice();
    if (device->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return nullptr;
    }
}

double milliseconds(std::chrono::nanoseconds time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

} // namespace

PictureCover::PictureCover(QQuickWidget *surface, QWidget *page_browser)
    : QWidget(page_browser), surface_(surface)
{
    setObjectName(QStringLiteral("full_screen_picture"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    connect(surface->quickWindow(), &QQuickWindow::afterRendering, this,
            qOverload<>(&QWidget::update));
}

PictureCover::~PictureCover()
{
    if (frames_ > 0)
        qCInfo(scaling_log,
               "scaled %d frames to the screen: %.2f ms each, the longest %.2f ms, "
               "%d over %.0f ms",
               frames_, milliseconds(scaling_) / frames_, milliseconds(longest_), slow_frames_,
               milliseconds(kSlowFrame));
}

ScaledPicture PictureCover::picture() const
{
    const qreal ratio = devicePixelRatioF();
    return ScaledPicture(in_device_pixels(surface_->size(), ratio), in_device_pixels(size(), ratio),
                         ratio);
}

QPointF PictureCover::seen_at(QPointF surface_point) const
{
    return surface_ ? picture().to_screen(surface_point) : surface_point;
}

bool PictureCover::event(QEvent *event)
{
    if (!surface_)
        return QWidget::event(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        hand_on_mouse(*static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::Wheel:
        hand_on_wheel(*static_cast<QWheelEvent *>(event));
        return true;
    default:
        return QWidget::event(event);
    }
}

// On the bars beside or above the picture the mouse reaches nothing.
void PictureCover::hand_on_mouse(const QMouseEvent &event)
{
    const std::optional<QPointF> at = picture().to_picture(event.position());
    if (!at)
        return;
    QMouseEvent handed(event.type(), *at, surface_->mapTo(surface_->window(), *at),
                       surface_->mapToGlobal(*at), event.button(), event.buttons(),
                       event.modifiers(), event.pointingDevice());
    handed.setTimestamp(event.timestamp());
    QCoreApplication::sendEvent(surface_, &handed);
}

void PictureCover::hand_on_wheel(const QWheelEvent &event)
{
    const std::optional<QPointF> at = picture().to_picture(event.position());
    if (!at)
        return;
    QWheelEvent handed(*at, surface_->mapToGlobal(*at), event.pixelDelta(), event.angleDelta(),
                       event.buttons(), event.modifiers(), event.phase(), event.inverted(),
                       event.source(), event.pointingDevice());
    handed.setTimestamp(event.timestamp());
    QCoreApplication::sendEvent(surface_, &handed);
}

void PictureCover::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!surface_) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    QElapsedTimer took;
    took.start();
    const qreal ratio = devicePixelRatioF();
    const QSize drawn = in_device_pixels(surface_->size(), ratio);
    if (frame_.size() != drawn) {
        frame_ = QImage(drawn, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(ratio);
    }
    // The surface's frame as it was last rendered: the software image of its
    // window, drawn without its background.
    surface_->render(&frame_, {}, {}, QWidget::RenderFlags());
    const ScaledPicture shown = picture();
    const QRect target = shown.target();
    // The bars, if the picture leaves any: whole logical pixels that lie
    // outside the picture.
    const QRect inside(
        QPoint(int(std::ceil(target.left() / ratio)), int(std::ceil(target.top() / ratio))),
        QPoint(int(std::floor((target.right() + 1) / ratio)) - 1,
               int(std::floor((target.bottom() + 1) / ratio)) - 1));
    for (const QRect &bar : event->region().subtracted(inside))
        painter.fillRect(bar, Qt::black);
    scale_frame(painter, event->region(), shown);

    const std::chrono::nanoseconds time(took.nsecsElapsed());
    ++frames_;
    scaling_ += time;
    longest_ = std::max(longest_, time);
    if (time > kSlowFrame)
        ++slow_frames_;
}

// Straight into the window's backing store, only where the region asks for:
// the labels laid over the picture are painted again only there.
void PictureCover::scale_frame(QPainter &painter, const QRegion &region,
                               const ScaledPicture &picture)
{
    const QRect target = picture.target();
    QImage *store = scaled_into(painter);
    if (!store) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal ratio = devicePixelRatioF();
        painter.drawImage(QRectF(QPointF(target.topLeft()) / ratio, QSizeF(target.size()) / ratio),
                          frame_);
        return;
    }
    const QTransform to_device = painter.deviceTransform();
    // The picture's place in the store, and the part of the store it may fill.
    const QRect placed = target.translated(to_device.map(QPointF(0, 0)).toPoint());
    const QRect room = placed & store->rect();
    uchar *origin = store->bits() + qsizetype(placed.top()) * store->bytesPerLine() +
                    qsizetype(placed.left()) * 4;
    for (const QRect &rect : region) {
        const QRect clip = to_device.mapRect(QRectF(rect)).toAlignedRect() & room;
        if (clip.isEmpty())
            continue;
        libyuv::ARGBScaleClip(frame_.constBits(), int(frame_.bytesPerLine()), frame_.width(),
                              frame_.height(), origin, int(store->bytesPerLine()), placed.width(),
                              placed.height(), clip.left() - placed.left(),
                              clip.top() - placed.top(), clip.width(), clip.height(),
                              libyuv::kFilterBilinear);
    }
}
