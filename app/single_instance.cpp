/*
 * Uses ownership of a session bus name as the lock: the first process gets it and answers
 * Activate, while a later one calls Activate on the owner and returns false.
 */
#include "single_instance.h"

#include <QDBusConnection>
#include <QDBusMessage>

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

bool SingleInstance::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // With no bus to ask, the program starts regardless.
    if (!bus.isConnected())
        return true;
    const QString service = QStringLiteral("org.zantivo.Zantivo");
    const QString path = QStringLiteral("/org/zantivo/Zantivo");
    if (bus.registerService(service)) {
        bus.registerObject(path, this, QDBusConnection::ExportScriptableSlots);
        return true;
    }
    bus.call(QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Activate")));
    return false;
}

void SingleInstance::Activate()
{
    Q_EMIT activation_requested();
}
