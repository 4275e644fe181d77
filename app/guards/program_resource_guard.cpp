/*
 * Blocks each request whose address has the qrc scheme; PortalPage uses the same static test to
 * refuse navigations.
 */
#include "program_resource_guard.h"

ProgramResourceGuard::ProgramResourceGuard(QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
}

bool ProgramResourceGuard::names_a_program_resource(const QUrl &address)
{
    return address.scheme() == u"qrc";
}

void ProgramResourceGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (names_a_program_resource(info.requestUrl()))
        info.block(true);
}
