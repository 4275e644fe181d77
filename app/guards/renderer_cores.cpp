#include "renderer_cores.h"

#include <QDir>
#include <QSet>
#include <QWebEnginePage>
#include <algorithm>

namespace {

constexpr int kFewestCpus = 4;

} // namespace

RendererCores::RendererCores(QWebEnginePage *page, QObject *parent) : QObject(parent), page_(page)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    const int count = CPU_COUNT(&allowed);
    const int kept = std::max(kFewestCpus, (count + 1) / 2);
    if (kept >= count)
        return;
    CPU_ZERO(&renderer_cpus_);
    for (int cpu = 0, taken = 0; taken < kept; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &renderer_cpus_);
            ++taken;
        }
    // The engine reports a new renderer only if it has started by the time the
    // page is given to it, which the first one may not have: a page's loads
    // show it too.
    connect(page, &QWebEnginePage::renderProcessPidChanged, this, &RendererCores::bind_renderer);
    connect(page, &QWebEnginePage::loadStarted, this, &RendererCores::bind_renderer);
    connect(page, &QWebEnginePage::loadFinished, this, &RendererCores::bind_renderer);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] { bound_renderer_ = 0; });
}

void RendererCores::bind_renderer()
{
    const qint64 renderer = page_->renderProcessPid();
    if (renderer <= 0 || renderer == bound_renderer_)
        return;
    bound_renderer_ = renderer;
    // A thread started while the others are bound may have been started by
    // one not yet bound: the threads are read again until none is new.
    const QDir threads(QStringLiteral("/proc/%1/task").arg(renderer));
    QSet<QString> done;
    for (;;) {
        const QStringList listed = threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        bool found_new = false;
        for (const QString &thread : listed) {
            if (done.contains(thread))
                continue;
            sched_setaffinity(pid_t(thread.toLongLong()), sizeof renderer_cpus_, &renderer_cpus_);
            done.insert(thread);
            found_new = true;
        }
        if (!found_new)
            return;
    }
}
