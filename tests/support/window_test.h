#pragma once

#include "portal_window.h"

#include <QObject>
#include <memory>

// A test whose every case has the real window of its own on a loopback portal,
// its home page loaded, and closes it again afterwards.
class WindowTest : public QObject
{
    Q_OBJECT

protected Q_SLOTS:
    void init();
    void cleanup();

protected:
    std::unique_ptr<PortalWindow> fixture_;
};
