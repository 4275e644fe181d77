#include "held_key_repeats.h"

#include "key_role.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>

HeldKeyRepeats::HeldKeyRepeats(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

void HeldKeyRepeats::act_once(QAction *action)
{
    action->setAutoRepeat(false);
    actions_ << action;
}

bool HeldKeyRepeats::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyRelease && type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::KeyRelease) {
        released_key_ = key->key();
        released_at_ = key->timestamp();
        return false;
    }
    // The shortcuts are offered the press first; once it is known as a repeat,
    // taking its offer keeps it from them, and the press itself that follows
    // is kept from the focused widget.
    if (type == QEvent::KeyPress)
        return repeat_at_ != 0 && key->timestamp() == repeat_at_;
    const bool split_repeat = released_at_ != 0 && !key->isAutoRepeat() &&
                              key->key() == released_key_ && key->timestamp() == released_at_ &&
                              key_role(actions_, *key) != KeyRole::Other;
    repeat_at_ = split_repeat ? released_at_ : 0;
    if (split_repeat)
        key->accept();
    return split_repeat;
}
