#pragma once

#include <QIcon>

// The program's picture, in every size it ships: the window and the tray icon.
QIcon application_icon();
