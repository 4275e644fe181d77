#pragma once

#include "overlay_label.h"

// A sign over the middle of the picture for as long as it stands paused, in
// the window and while a page fills the screen, so that a still picture is not
// taken for a stall. It is told of a pause once the pause has held, so that
// media that flip between playing and paused do not make it flicker.
class PauseSign : public OverlayLabel
{
    Q_OBJECT

public:
    explicit PauseSign(QWidget *page_browser);

    void set_paused(bool paused);
};
