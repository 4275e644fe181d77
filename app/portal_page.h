#pragma once

#include <QWebEnginePage>

// The page shown in the page browser. Whatever a page asks leave for (camera,
// microphone, location, notifications, the mouse) is refused, without asking
// the viewer.
class PortalPage : public QWebEnginePage
{
    Q_OBJECT

public:
    PortalPage(QWebEngineProfile *profile, QObject *parent);
};
