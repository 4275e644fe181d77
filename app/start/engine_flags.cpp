#include "engine_flags.h"

#include "engine_switches.h"

#include <QtGlobal>

namespace {

constexpr char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// Live TV needs a few seconds of media on either side of what is shown. Left
// to themselves, the engine's media buffers keep what a page's player leaves
// in them up to 150 MB of video and 12 MB of sound for each player, and many
// players leave all they have played: at 2.5 Mbit/s that is eight minutes of
// climbing memory. These are the bounds the engine itself uses on devices
// short of memory: at 8 Mbit/s still half a minute of video, and from the
// bound on, the engine first lets go of what has been played.
constexpr char kVideoBufferSwitch[] = "mse-video-buffer-size-limit-mb";
constexpr char kVideoBufferMegabytes[] = "30";
constexpr char kAudioBufferSwitch[] = "mse-audio-buffer-size-limit-mb";
constexpr char kAudioBufferMegabytes[] = "2";

} // namespace

void set_engine_flags()
{
    EngineSwitches switches(qgetenv(kFlagsVariable));
    // A TV page runs little script.
    switches.set_default("js-flags", "--optimize-for-size");
    switches.set_default(kVideoBufferSwitch, kVideoBufferMegabytes);
    switches.set_default(kAudioBufferSwitch, kAudioBufferMegabytes);
    switches.add_to_list("disable-features", "HardwareMediaKeyHandling");
    switches.add_to_list("disable-blink-features", "PictureInPictureAPI");
    qputenv(kFlagsVariable, switches.flags());
}
