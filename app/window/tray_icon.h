#pragma once

#include <QObject>

class QSystemTrayIcon;

// The program's one icon in the notification area, made on first use.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(QObject *parent);

    // False where the desktop has no notification area to put the icon in.
    static bool available();
    // Puts the icon into the notification area, or sets it anew if it is there.
    void show();

Q_SIGNALS:
    // The notification area's primary activation of the icon, a left click.
    void activated();

private:
    QSystemTrayIcon *icon_ = nullptr;
};
