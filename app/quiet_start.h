#pragma once

// Keeps a normal start quiet on the terminal. The web engine reports its
// drawing set-up as information; and when pages are drawn in software, Qt and
// the engine each warn once that there is no OpenGL, which is what was chosen.
// Every other message still gets through, and QT_LOGGING_RULES can bring the
// engine's report back.
void quieten_start(bool drawing_in_software);
