#pragma once

#include <QSignalSpy>
#include <functional>

inline constexpr int kWaitMilliseconds = 30000;

// Runs the event loop until `done` holds, or until the time is up; returns
// whether it holds. The loop stays awake throughout, since the web engine runs
// its tasks on this thread too (QTest::qWaitFor sleeps between rounds of events).
bool wait_until(const std::function<bool()> &done, int milliseconds = kWaitMilliseconds);

// Runs the event loop, awake as above, for this long.
void keep_running(int milliseconds);

// Waits until the spy has seen at least `count` signals in all, those it had
// already seen included.
bool wait_for_signals(const QSignalSpy &spy, qsizetype count = 1,
                      int milliseconds = kWaitMilliseconds);

// Waits until the last load that a spy on loadFinished has seen succeeded.
bool wait_for_load(const QSignalSpy &load_finished, int milliseconds = kWaitMilliseconds);
