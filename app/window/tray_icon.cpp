#include "tray_icon.h"

#include "application_icon.h"

#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject *parent) : QObject(parent) {}

bool TrayIcon::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::show()
{
    if (!icon_) {
        icon_ = new QSystemTrayIcon(this);
        // Every kind of notification area reports a left click as Trigger; some
        // never report a double click at all.
        connect(icon_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger)
                        Q_EMIT activated();
                });
    }
    icon_->setIcon(application_icon());
    icon_->setToolTip(QStringLiteral("托盘图标"));
    icon_->show();
}
