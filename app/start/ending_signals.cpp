#include "ending_signals.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// What the handler works with. A signal handler is given nothing but the
// signal's number, so these are the one place where it can find them; it may
// run on any of the program's threads.
std::atomic<int> signal_socket{-1};
std::atomic<int> handlers_writing{0};
std::atomic<bool> asked_before{false};

void note_signal(int signal_number)
{
    if (asked_before.exchange(true)) {
        struct sigaction usual = {};
        usual.sa_handler = SIG_DFL;
        sigemptyset(&usual.sa_mask);
        sigaction(signal_number, &usual, nullptr);
        // Blocked while its handler runs: the signal ends the program as the
        // handler returns.
        raise(signal_number);
        return;
    }
    const int saved_errno = errno;
    ++handlers_writing;
    constexpr char kByte = 1;
    // A full socket already holds a byte that the notifier will read.
    if (const int socket = signal_socket.load(); socket >= 0) {
        [[maybe_unused]] const ssize_t written = write(socket, &kByte, 1);
    }
    --handlers_writing;
    errno = saved_errno;
}

} // namespace

EndingSignals::EndingSignals(QObject *parent) : QObject(parent)
{
    // Without a socket pair the signals keep their usual effect.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_.data()) != 0)
        return;
    asked_before = false;
    signal_socket = sockets_[0];
    notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndingSignals::take_bytes);
    struct sigaction action = {};
    action.sa_handler = note_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &previous_actions_[i]);
}

EndingSignals::~EndingSignals()
{
    if (!notifier_)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previous_actions_[i], nullptr);
    // A handler that began on another thread before may still be writing: the
    // socket is closed once it is done, and cannot be taken for a file opened
    // under its number since.
    signal_socket = -1;
    while (handlers_writing > 0)
        std::this_thread::yield();
    delete notifier_;
    close(sockets_[0]);
    close(sockets_[1]);
}

void EndingSignals::take_bytes()
{
    char bytes[16];
    while (read(sockets_[1], bytes, sizeof bytes) > 0) {
    }
    Q_EMIT ending_asked();
}
