#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

// The engine's switches as the engine reads them from
// QTWEBENGINE_CHROMIUM_FLAGS: words apart at blanks, but for blanks inside
// double quotes, with the quotes left out. A switch starts with two dashes or
// one and may carry a value after '='; a word "--" ends the switches. Switches
// are named here without their dashes.
class EngineSwitches
{
public:
    explicit EngineSwitches(QByteArrayView flags);

    bool has(QByteArrayView name) const;

    // Gives the switch this value, unless the flags already give it one.
    void set_default(QByteArrayView name, QByteArrayView value);

    // Adds an entry to the comma-separated list of a switch such as
    // disable-features, which the engine takes only once, the last given: into
    // that list if there is one, else as a switch of its own.
    void add_to_list(QByteArrayView name, QByteArrayView entry);

    // The flags again, a word with a blank in quotes.
    QByteArray flags() const;

private:
    // Where the last switch of that name is, or -1.
    qsizetype last_switch(QByteArrayView name) const;
    void add_switch(QByteArrayView name, QByteArrayView value);

    QByteArrayList words_;
};
