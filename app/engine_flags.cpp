#include "engine_flags.h"

#include <QByteArrayList>
#include <QtGlobal>

namespace {

constexpr char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

QByteArray with_word(const QByteArray &flags, const QByteArray &word)
{
    return flags.isEmpty() ? word : QByteArray(flags % ' ' % word);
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
    if (!flags.contains("--js-flags"))
        flags = with_word(flags, "--js-flags=--optimize-for-size");
    flags = with_list_entry(flags, "--disable-features", "HardwareMediaKeyHandling");
    flags = with_list_entry(flags, "--disable-blink-features", "PictureInPictureAPI");
    qputenv(kFlagsVariable, flags);
}
