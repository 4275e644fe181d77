#pragma once

#include "overlay_label.h"

#include <QTimer>

// The channel number a viewer types while a page fills the screen, where no
// number box is to be seen: shown large over the picture as it is typed, and
// given on after Enter or a short pause; Esc drops it. Each number starts
// afresh once the one before was given on or dropped.
class TypedNumber : public OverlayLabel
{
    Q_OBJECT

public:
    explicit TypedNumber(QWidget *page_browser);

    bool pending() const { return !digits_.isEmpty(); }
    void add_digit(int digit);
    // Gives the number on now.
    void enter();
    void drop();

Q_SIGNALS:
    void entered(const QString &number);

private:
    QString digits_;
    QTimer pause_;
};
