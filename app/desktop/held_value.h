#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <utility>

// A value as it is told: a change counts once it has held for a moment, so that
// what flips back and forth faster than that is never told at all.
template <typename Value> class HeldValue
{
public:
    // Runs `told`, on the context's thread, each time a change has held.
    HeldValue(Value value, std::chrono::milliseconds hold, QObject *context,
              std::function<void()> told)
        : told_(value), coming_(std::move(value))
    {
        timer_.setSingleShot(true);
        timer_.setInterval(hold);
        QObject::connect(&timer_, &QTimer::timeout, context, [this, told = std::move(told)] {
            told_ = coming_;
            told();
        });
    }
    HeldValue(const HeldValue &) = delete;
    HeldValue &operator=(const HeldValue &) = delete;

    const Value &told() const { return told_; }
    void set(Value value)
    {
        if (value == coming_)
            return;
        coming_ = std::move(value);
        if (coming_ == told_)
            timer_.stop();
        else
            timer_.start();
    }
    void set_hold(std::chrono::milliseconds hold) { timer_.setInterval(hold); }

private:
    Value told_;
    Value coming_;
    QTimer timer_;
};
