/*
 * Splits off the number only where the title starts with it and a dot.
 */
#include "channel_caption.h"

QString channel_caption(const QString &number, const QString &title)
{
    const QString prefix = number % u'.';
    if (!title.startsWith(prefix))
        return title;
    return number % u"  " % title.sliced(prefix.size()).trimmed();
}
