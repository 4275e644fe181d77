#pragma once

#include <QList>

class QAction;
class QKeyEvent;

// What a key pressed is among the shortcuts of these actions, those enabled,
// as Qt matches them: a key of the keypad as the same key elsewhere. A window
// command acts wherever the focus is in its window; a TV key (a shortcut for
// the widget and its children: the page browser's while a page fills the
// screen) acts only where the focus is; any other key is the focused widget's.
enum class KeyRole
{
    Other,
    WindowCommand,
    TvKey
};

KeyRole key_role(const QList<QAction *> &actions, const QKeyEvent &key);
