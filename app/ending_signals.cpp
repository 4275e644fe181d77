#include "ending_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The socket the handler writes to. A signal handler is given nothing but the
// signal's number, so this is the one place where it can find it.
int signal_socket = -1;

void note_signal(int)
{
    const int saved_errno = errno;
    constexpr char kByte = 1;
    // A full socket already holds a byte that the notifier will read.
    [[maybe_unused]] const ssize_t written = write(signal_socket, &kByte, 1);
    errno = saved_errno;
}

} // namespace

EndingSignals::EndingSignals(QObject *parent) : QObject(parent)
{
    // Without a socket pair the signals keep their usual effect.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_.data()) != 0)
        return;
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
    signal_socket = -1;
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
