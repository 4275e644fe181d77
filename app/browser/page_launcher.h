#pragma once

#include <QString>

// Opens an address in the user's own web browser and does not wait for it.
class PageLauncher
{
public:
    // The address goes to xdg-open as its one argument, untouched and without
    // a shell; a launcher that is missing or fails is ignored.
    static void open(const QString &address);
};
