/*
 * Turns asynchronous quit signals into one call on the GUI thread. The handler writes the signal
 * number as a single byte into one end of a file-scope socket pair. A socket notifier on the other
 * end wakes the event loop, and its slot reads the byte and calls quit. The constructor installs
 * the handlers only after the pair exists. The destructor restores the default actions before
 * closing both ends.
 */
#include "quitsignals.h"

#include <QDebug>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write: the event loop reads the other end.
int signalPipe[2] = {-1, -1};

void onSignal(int number)
{
    const char byte = static_cast<char>(number);
    // write() is one of the calls a signal handler may make; nothing else is touched here, and a
    // failed write only loses that one request.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

constexpr int quitSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject *parent)
    : QObject(parent), quit_(std::move(quit))
{
    // When this fails no handler is installed, so the three signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        qDebug("no socket pair for the quit signals: they end the program at once");
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        if (::read(signalPipe[1], &byte, 1) == 1) {
            qDebug("signal %d: quitting", byte);
            quit_();
        }
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls that a signal interrupts carry on instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int number : quitSignals)
        ::sigaction(number, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    for (int number : quitSignals)
        ::signal(number, SIG_DFL);
    // Ends are reset to -1 so that a second close cannot reach a reused descriptor.
    for (int &fd : signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
