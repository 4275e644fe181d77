/*
 * Answers for the application's identity on the bus from Qt's application-wide settings, and hands
 * a request to raise the window to the session.
 */
#include "mpris_root_adaptor.h"

#include "media_session.h"

#include <QGuiApplication>

MprisRootAdaptor::MprisRootAdaptor(MediaSession *session, QObject *parent)
    : QDBusAbstractAdaptor(parent), session_(session)
{
}

QString MprisRootAdaptor::identity() const
{
    return QCoreApplication::applicationName();
}

QString MprisRootAdaptor::desktop_entry() const
{
    return QGuiApplication::desktopFileName();
}

void MprisRootAdaptor::Raise()
{
    session_->raise();
}
