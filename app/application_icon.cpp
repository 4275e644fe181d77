/*
 * Builds one icon from five square PNG resources, 16 to 128 pixels.
 */
#include "application_icon.h"

QIcon application_icon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(u":/icons/zantivo-" % QString::number(size) % u".png", QSize(size, size));
    return icon;
}
