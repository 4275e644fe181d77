/*
 * Looks for the first enabled action with the pressed key among its shortcuts and tells the key's
 * role from that action's shortcut context.
 */
#include "key_role.h"

#include <QAction>
#include <QKeyEvent>

KeyRole key_role(const QList<QAction *> &actions, const QKeyEvent &key)
{
    // Ctrl with the keypad's 5 is looked up as plain Ctrl+5.
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (const QAction *action : actions)
        if (action->isEnabled() && action->shortcuts().contains(pressed))
            return action->shortcutContext() == Qt::WindowShortcut ? KeyRole::WindowCommand
                                                                   : KeyRole::TvKey;
    return KeyRole::Other;
}
