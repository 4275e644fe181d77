#pragma once

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP, the signals that ask a program to end, would end
// it at once and leave its scratch folder behind. While this lives, each is
// reported on the event loop instead, in the way Qt's documentation shows for
// Unix signals: the signal handler writes a byte to a socket pair, whose other
// end a socket notifier reads. A signal that comes before the event loop runs
// is reported once it does. A second one ends the program at once, as the
// signal would have, so that a program that hangs while it ends can still be
// stopped from its terminal.
class EndingSignals : public QObject
{
    Q_OBJECT

public:
    explicit EndingSignals(QObject *parent = nullptr);
    ~EndingSignals() override;

Q_SIGNALS:
    void ending_asked();

private:
    static constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

    void take_bytes();

    std::array<int, 2> sockets_{-1, -1};
    QSocketNotifier *notifier_ = nullptr;
    std::array<struct sigaction, kSignals.size()> previous_actions_{};
};
