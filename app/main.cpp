#include "built_in_roots.h"
#include "main_window.h"
#include "site_addresses.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const SiteAddresses addresses(built_in_roots());
    MainWindow window(addresses);
    window.show();
    return app.exec();
}
