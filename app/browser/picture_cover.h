#pragma once

#include "scaled_picture.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QQuickWidget>
#include <chrono>

// Zantivo's own widget over the engine's surface while the surface draws a
// page that fills the screen at its picture's size: it shows each frame the
// surface renders, scaled once, bilinear, to the whole of itself, and hands
// the mouse and the wheel on to the surface at the point of the picture that
// they are over. The keyboard focus stays with the surface. Covered by an
// opaque widget, the surface still renders but puts nothing on the screen.
class PictureCover : public QWidget
{
    Q_OBJECT

public:
    PictureCover(QQuickWidget *surface, QWidget *page_browser);
    ~PictureCover() override;

    QQuickWidget *surface() const { return surface_; }
    // Where a point of the surface is seen, in this widget.
    QPointF seen_at(QPointF surface_point) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ScaledPicture picture() const;
    void scale_frame(QPainter &painter, const QRegion &region, const ScaledPicture &picture);
    void hand_on_mouse(const QMouseEvent &event);
    void hand_on_wheel(const QWheelEvent &event);

    QPointer<QQuickWidget> surface_;
    QImage frame_;
    // How long the frames took, for the benchmark.
    int frames_ = 0;
    int slow_frames_ = 0;
    std::chrono::nanoseconds scaling_{};
    std::chrono::nanoseconds longest_{};
};
