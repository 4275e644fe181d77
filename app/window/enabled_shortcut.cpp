/*
 * Compares a key press, modifiers included, with the primary shortcut of each enabled action.
 */
#include "enabled_shortcut.h"

#include <QAction>
#include <QKeyEvent>
#include <algorithm>

bool is_enabled_shortcut(const QList<QAction *> &actions, const QKeyEvent &key)
{
    // A 5 from the keypad carries KeypadModifier; with that taken off, it equals Key_5.
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    return std::any_of(actions.cbegin(), actions.cend(), [&pressed](const QAction *action) {
        return action->isEnabled() && action->shortcut() == pressed;
    });
}
