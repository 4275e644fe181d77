/*
 * Gathers one picture per size in kIconSizes from the program's resources.
 */
#include "application_icon.h"

#include "build_facts.h"

QIcon application_icon()
{
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addFile(u":/icons/zantivo-" % QString::number(size) % u".png", QSize(size, size));
    return icon;
}
