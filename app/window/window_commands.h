/*
 * Declares the object that carries out the window's commands. It works through plain pointers that
 * it neither creates nor deletes, so what they point to has to exist for as long as commands are
 * called; the addresses are its own copy.
 */
#pragma once

#include "site_addresses.h"

#include <QObject>

class OuterGeometry;
class PageView;
class QWidget;
class TrayIcon;

// The commands of the window menu, and the way back from the tray icon.
class WindowCommands : public QObject
{
    Q_OBJECT

public:
    WindowCommands(QWidget *window, PageView *page_browser, OuterGeometry *outer_geometry,
                   TrayIcon *tray_icon, SiteAddresses addresses, QObject *parent);

    void go_home();
    void stay_on_top();
    void stop_staying_on_top();
    void reload();
    void compact_mode();
    void full_mode();
    void hide_to_tray();
    void restore_from_tray();

private:
    void set_on_top(bool on_top);

    QWidget *window_;
    PageView *page_browser_;
    OuterGeometry *outer_geometry_;
    TrayIcon *tray_icon_;
    SiteAddresses addresses_;
};
