#pragma once

#include <QString>

#include <cstdint>

// How a running service check tells its progress and learns that it should stop. The window
// moves its status bar, the command line its progress bar; both may end the run early.
class IServiceProgress {
public:
    virtual ~IServiceProgress() = default;
    // After every request: the address the next request would ask for, and the answer.
    virtual void Step(int nextAddress, std::uint16_t reply) = 0;
    // After every dump line, the last (possibly short) one included.
    virtual void Line(const QString& /*line*/) {}
    // Asked after every request; true ends the run there.
    virtual bool StopRequested() { return false; }
};
