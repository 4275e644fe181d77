#include "engine_flags.h"

#include <QByteArrayList>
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
constexpr char kVideoBufferSwitch[] = "--mse-video-buffer-size-limit-mb";
constexpr char kVideoBufferMegabytes[] = "30";
constexpr char kAudioBufferSwitch[] = "--mse-audio-buffer-size-limit-mb";
constexpr char kAudioBufferMegabytes[] = "2";

QByteArray with_word(const QByteArray &flags, const QByteArray &word)
{
    return flags.isEmpty() ? word : QByteArray(flags % ' ' % word);
}

// The flags with the switch given this value, unless the user gave it one.
QByteArray with_default(const QByteArray &flags, QByteArrayView name, QByteArrayView value)
{
    const QByteArray flag = name.toByteArray() % '=';
    return flags.contains(flag) ? flags : with_word(flags, flag % value.toByteArray());
}

} // namespace

QByteArray with_list_entry(const QByteArray &flags, QByteArrayView list_switch,
                           QByteArrayView entry)
{
    const QByteArray prefix = list_switch.toByteArray() % '=';
    QByteArrayList words = flags.split(' ');
    for (QByteArray &word : words) {
        if (!word.startsWith(prefix))
            continue;
        const QByteArrayList entries = word.sliced(prefix.size()).split(',');
        if (!entries.contains(entry))
            word += (entries.constLast().isEmpty() ? "" : ",") % entry.toByteArray();
        return words.join(' ');
    }
    return with_word(flags, prefix % entry.toByteArray());
}

void set_engine_flags()
{
    QByteArray flags = qgetenv(kFlagsVariable);
    // A TV page runs little script.
    flags = with_default(flags, "--js-flags", "--optimize-for-size");
    flags = with_default(flags, kVideoBufferSwitch, kVideoBufferMegabytes);
    flags = with_default(flags, kAudioBufferSwitch, kAudioBufferMegabytes);
    flags = with_list_entry(flags, "--disable-features", "HardwareMediaKeyHandling");
    flags = with_list_entry(flags, "--disable-blink-features", "PictureInPictureAPI");
    qputenv(kFlagsVariable, flags);
}
