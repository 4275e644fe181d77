#pragma once

#include <QWebEnginePage>

// The page shown in the page browser, held to what a web page may do here: it
// gets no camera, microphone, location, notifications or screen, and it cannot
// open local files.
class PortalPage : public QWebEnginePage
{
    Q_OBJECT

public:
    PortalPage(QWebEngineProfile *profile, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool is_main_frame) override;
};
