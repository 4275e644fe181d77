#pragma once

#include <QLabel>

// A label over the picture in the page browser, as a TV lays its own over the
// programme: the mouse goes through it to the page, and it shows only when
// told to.
class OverlayLabel : public QLabel
{
    Q_OBJECT

public:
    OverlayLabel(QWidget *page_browser, const char *name, const QString &style);

protected:
    // Shows this text at a side or corner of the picture (or in its middle),
    // this far from its edges, above the page.
    void show_text(const QString &text, Qt::Alignment place, QPoint margin = {});
};
