#pragma once

// Keeps a normal start quiet on the terminal. The web engine reports its
// drawing set-up as information; when pages are drawn in software, Qt and
// the engine each warn once that there is no OpenGL, which is what was chosen;
// and where XDG_RUNTIME_DIR is not set or not the user's own, Qt warns of the
// runtime folder it looks in as the application starts, where Zantivo keeps
// nothing (its scratch folder says for itself when it cannot be made). Every
// other message still gets through, Qt's critical ones on that folder too, and
// QT_LOGGING_RULES can bring the engine's report back.
void quieten_start(bool drawing_in_software);
