/*
 * Starts a detached xdg-open for each address.
 */
#include "page_launcher.h"

#include <QProcess>
#include <utility>

PageLauncher::PageLauncher(QProcessEnvironment environment) : environment_(std::move(environment))
{
}

void PageLauncher::open(const QString &address) const
{
    QProcess browser;
    browser.setProgram(QStringLiteral("xdg-open"));
    browser.setArguments({address});
    browser.setProcessEnvironment(environment_);
    // Detached, the process outlives the local QProcess, whose destructor would kill one begun
    // with start().
    browser.startDetached();
}
