/*
 * Fits a label to its text and sets it against the edges of its parent. The position is worked out
 * at each show_text(), not in between.
 */
#include "overlay_label.h"

OverlayLabel::OverlayLabel(QWidget *page_browser, const char *name, const QString &style)
    : QLabel(page_browser)
{
    setObjectName(QString::fromUtf8(name));
    setStyleSheet(style);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void OverlayLabel::show_text(const QString &text, Qt::Alignment place, QPoint margin)
{
    setText(text);
    adjustSize();
    // Needs the size adjusted above. An 800-pixel parent and a 200-pixel label leave 600, so a
    // right margin of 32 gives x = 568.
    const QSize room = parentWidget()->size() - size();
    const int x = place & Qt::AlignLeft    ? margin.x()
                  : place & Qt::AlignRight ? room.width() - margin.x()
                                           : room.width() / 2;
    const int y = place & Qt::AlignTop      ? margin.y()
                  : place & Qt::AlignBottom ? room.height() - margin.y()
                                            : room.height() / 2;
    move(x, y);
    raise();
    show();
}
