#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace qx {

// Turns SIGTERM, SIGHUP and SIGINT (logout, shutdown, kill, a closed terminal, Ctrl+C) into a
// call on the event loop, so the program ends in order, saving what is unsaved, instead of
// dying wherever the signal finds it. The handler only writes the signal's number into a pipe;
// the call happens when the loop reads it. One instance at a time; the default handling is
// back when it goes.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up; the signals then end the
    // program as before.
    bool Active() const { return active_; }

private:
    void Readable();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool active_ = false;
};

} // namespace qx
