#pragma once

#include <QMainWindow>

class SiteAddresses;
class WindowCommands;

// The one window: builds the controls at their places, the menu bar, and binds
// every event to the handler that carries it out.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(const SiteAddresses &addresses, QWidget *parent = nullptr);

private:
    void build_menu_bar(WindowCommands *commands, const SiteAddresses &addresses);
};
