#pragma once

#include <QObject>
#include <sched.h>

class QWebEnginePage;

// Keeps a page's renderer to half of the processors the program may run on,
// and never to fewer than four: a page that keeps threads of its own busy for
// ever (Web Workers that spin) then leaves the other half to the desktop.
// Playing a 2160p stream takes about one of them. The threads that the
// renderer starts later, a page's workers among them, inherit the bound.
class RendererCores : public QObject
{
    Q_OBJECT

public:
    RendererCores(QWebEnginePage *page, QObject *parent);

private:
    void bind_renderer();

    QWebEnginePage *page_;
    cpu_set_t renderer_cpus_{};
    qint64 bound_renderer_ = 0;
};
