#pragma once

// Sets, before the first page is made, the engine's flags that the program
// needs, next to any the user gave in QTWEBENGINE_CHROMIUM_FLAGS:
// - pages keep a smaller script heap, unless the user set the script flags;
// - a page's media buffers hold what live TV needs, not minutes of it, unless
//   the user set their bounds;
// - the engine offers no media player of its own to the desktop, and takes no
//   media keys, since the program's own player does both;
// - pages see no picture-in-picture, which this engine cannot show.
void set_engine_flags();
