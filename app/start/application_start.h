#pragma once

#include <QApplication>
#include <memory>

// Makes the application object, which opens the connection to the display.
// Where no window can open (no display, or a platform that cannot start), it
// prints one line that names the platform and the variable it looked at, and
// ends the program with status 1: what Qt and the libraries below it printed
// while they tried is not shown. On success that output is passed on as it came.
std::unique_ptr<QApplication> start_application(int &argc, char **argv);
