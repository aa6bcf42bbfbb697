/*
 * Carries termination signals from handler context to the event loop through a pipe. The handler
 * writes one byte, the notifier wakes the loop, and Readable passes the number to the callback,
 * where ordinary code may run. The pipe is shared by the whole process, which is why a second
 * object stays inactive.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace qx {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Both ends of the pipe; the write end is all the handler touches.
int pipeEnds[2] = {-1, -1};

extern "C" void OnTerminationSignal(int signal)
{
    // write() may change errno, which the interrupted code might be about to read.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that ends the program.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = savedErrno;
}

void SetHandler(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal))
{
    // Non-blocking on both ends: the handler cannot hang on a full pipe, and Readable's loop ends
    // once it is empty.
    if (pipeEnds[0] >= 0 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Readable(); });
    for (int signal : kSignals)
        SetHandler(signal, OnTerminationSignal);
    active_ = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!active_)
        return;
    // Handlers go first, so none writes to a closed or reused descriptor.
    for (int signal : kSignals)
        SetHandler(signal, SIG_DFL);
    notifier_.reset();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::Readable()
{
    unsigned char number = 0;
    while (::read(pipeEnds[0], &number, 1) == 1) {
        if (onSignal_)
            onSignal_(number);
    }
}

} // namespace qx
