#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

// Places a top-level window by its outer geometry, frame and title bar
// included, and keeps that geometry whenever the window manager frames the
// window anew: the frame is known only once a window is mapped, and a window
// shown again after hiding may be mapped as if its frame were not there.
class OuterGeometry : public QObject
{
    Q_OBJECT

public:
    explicit OuterGeometry(QWidget *window);

    void move_to(QPoint outer_position);
    void set_width(int outer_width);
    void set_height(int outer_height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins frame() const;
    void apply();

    QWidget *window_;
    QRect outer_;
    QMargins known_frame_;
    bool reframing_ = false;
};
