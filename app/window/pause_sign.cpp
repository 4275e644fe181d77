/*
 * Styles the overlay label once, at construction; each later call just shows or hides it, with no
 * pause flag kept.
 */
#include "pause_sign.h"

PauseSign::PauseSign(QWidget *page_browser)
    : OverlayLabel(page_browser, "pause_sign",
                   QStringLiteral("QLabel { color: #ffffff; background: rgba(0, 0, 0, 170); "
                                  "font-size: 56px; font-weight: bold; padding: 16px 48px; "
                                  "border-radius: 16px; }"))
{
}

void PauseSign::set_paused(bool paused)
{
    // Hiding a hidden label does nothing, so false may come repeatedly.
    if (paused)
        show_text(QStringLiteral("暂停"), Qt::AlignCenter);
    else
        hide();
}
