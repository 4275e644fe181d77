/*
 * Waits on conditions by running a nested event loop that polls them every 5 ms; the other waits
 * all go through wait_until.
 */
#include "event_wait.h"

#include <QEventLoop>
#include <QTimer>

bool wait_until(const std::function<bool()> &done, int milliseconds)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    // With the loop as its context, this timer is dropped if the wait ends early.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    // Asked once more, since the condition may have come true after the last poll.
    return done();
}

void keep_running(int milliseconds)
{
    wait_until([] { return false; }, milliseconds);
}

bool wait_for_signals(const QSignalSpy &spy, qsizetype count, int milliseconds)
{
    return wait_until([&spy, count] { return spy.size() >= count; }, milliseconds);
}

bool wait_for_load(const QSignalSpy &load_finished, int milliseconds)
{
    return wait_until(
        [&load_finished] {
            return !load_finished.isEmpty() && load_finished.constLast().constFirst().toBool();
        },
        milliseconds);
}
