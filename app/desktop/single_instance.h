#pragma once

#include <QObject>

// One Zantivo per desktop session: the first start takes Zantivo's name on the
// session bus, and a later start asks that one to come to the front instead.
// Without a session bus every start runs on its own.
class SingleInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.zantivo.Zantivo")

public:
    explicit SingleInstance(QObject *parent = nullptr);

    // False when another Zantivo holds the name; it has been asked to come to
    // the front.
    bool claim();

public Q_SLOTS:
    Q_SCRIPTABLE void Activate();

Q_SIGNALS:
    void activation_requested();
};
