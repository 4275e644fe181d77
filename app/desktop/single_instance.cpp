#include "single_instance.h"

#include <QDBusConnection>
#include <QDBusMessage>

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

bool SingleInstance::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return true;
    const QString service = QStringLiteral("org.zantivo.Zantivo");
    const QString path = QStringLiteral("/org/zantivo/Zantivo");
    // The object is there before the name: a start that finds the name can
    // call it at once. Without the object, the name would only stop others.
    if (!bus.registerObject(path, this, QDBusConnection::ExportScriptableSlots))
        return true;
    if (bus.registerService(service))
        return true;
    bus.unregisterObject(path);
    // A running Zantivo that does not answer keeps this start waiting no longer.
    constexpr int kActivateMilliseconds = 3000;
    bus.call(QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Activate")),
             QDBus::Block, kActivateMilliseconds);
    return false;
}

void SingleInstance::Activate()
{
    Q_EMIT activation_requested();
}
