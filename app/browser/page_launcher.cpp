#include "page_launcher.h"

#include <QProcess>

void PageLauncher::open(const QString &address)
{
    QProcess::startDetached(QStringLiteral("xdg-open"), {address});
}
