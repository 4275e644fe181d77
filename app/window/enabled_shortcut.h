#pragma once

#include <QList>

class QAction;
class QKeyEvent;

// Whether a key pressed is the shortcut of one of the actions that is enabled,
// as Qt matches it: a key of the keypad as the same key elsewhere.
bool is_enabled_shortcut(const QList<QAction *> &actions, const QKeyEvent &key);
