#pragma once

// Keeps a normal start quiet on the terminal. The web engine reports its
// drawing set-up as information; when pages are drawn in software, Qt and
// the engine each warn once that there is no OpenGL, which is what was chosen;
// and without XDG_RUNTIME_DIR, Qt warns as the application starts that it
// looks in a folder of its own instead, where Zantivo keeps nothing (its
// scratch folder goes to the temporary folder then). Every other message
// still gets through, and QT_LOGGING_RULES can bring the engine's report back.
void quieten_start(bool drawing_in_software);
