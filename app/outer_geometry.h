#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

// Sets a top-level window's outer size, frame and title bar included, and keeps
// it while the window manager changes the frame: the frame is known only once
// the window is mapped, and may change when the window is made anew.
class OuterSize : public QObject
{
    Q_OBJECT

public:
    explicit OuterSize(QWidget *window);

    void set_width(int outer_width);
    void set_height(int outer_height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins frame() const;

    QWidget *window_;
    QMargins known_frame_;
};
