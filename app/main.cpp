#include "built_in_roots.h"
#include "drawing_choice.h"
#include "main_window.h"
#include "quiet_start.h"
#include "sandbox_check.h"
#include "single_instance.h"
#include "site_addresses.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (const QString refusal = sandbox_refusal(QByteArrayList(argv, argv + argc));
        !refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refusal));
        return 1;
    }
    quieten_start(choose_drawing());
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zantivo.Zantivo"));
    SingleInstance instance;
    if (!instance.claim())
        return 0;

    const SiteAddresses addresses(built_in_roots());
    MainWindow window(addresses);
    QObject::connect(&instance, &SingleInstance::activation_requested, &window,
                     &MainWindow::bring_to_front);
    window.show();
    return app.exec();
}
