#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Keeps pages away from the program's own resources. The engine serves them
// under qrc: to any page that names one, as an image, a frame or the page
// itself, and says on the terminal, in the page's words, each one it does not
// find. Every request for one is refused before the engine looks.
class ProgramResourceGuard : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    explicit ProgramResourceGuard(QObject *parent);

    // Whether an address names one of the program's resources.
    static bool names_a_program_resource(const QUrl &address);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
