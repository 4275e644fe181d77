/*
 * Shows the sign only while both flags are set. Each setter stores its own flag and update_shown()
 * decides from the two together, so the calls may come in either order.
 */
#include "pause_sign.h"

PauseSign::PauseSign(QWidget *page_browser)
    : OverlayLabel(page_browser, "pause_sign",
                   QStringLiteral("QLabel { color: #ffffff; background: rgba(0, 0, 0, 170); "
                                  "font-size: 56px; font-weight: bold; padding: 16px 48px; "
                                  "border-radius: 16px; }"))
{
}

void PauseSign::set_full_screen(bool full_screen)
{
    full_screen_ = full_screen;
    update_shown();
}

void PauseSign::set_paused(bool paused)
{
    paused_ = paused;
    update_shown();
}

void PauseSign::update_shown()
{
    if (!full_screen_ || !paused_) {
        hide();
        return;
    }
    show_text(QStringLiteral("暂停"), Qt::AlignCenter);
}
