#pragma once

#include <QProcessEnvironment>
#include <QString>

// Opens an address in the user's own web browser and does not wait for it.
class PageLauncher
{
public:
    // The browser starts in this environment: the one the program itself was
    // started in, without what the program has set since for its own engine.
    explicit PageLauncher(QProcessEnvironment environment);

    // The address goes to xdg-open as its one argument, untouched and without
    // a shell; a launcher that is missing or fails is ignored.
    void open(const QString &address) const;

private:
    QProcessEnvironment environment_;
};
