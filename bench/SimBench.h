#pragma once
// What the link benchmarks share: the simulated device loaded as the program loads it, with
// a state file of its own that is removed at the end, and the link on the real clock.

#include "link/QXSendReceiveUtil.h"
#include "platform/PerformanceCounter.h"
#include "platform/PortIO.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace qxbench {

// The protocol's minimum for one exchange: a one-word answer is 32 received bits at two
// delays of at least 101 us each.
constexpr double kExchangeMinimumUs = 32 * 2 * 101;

class SimBench {
public:
    SimBench()
    {
        const int fd = mkstemp(state_);
        if (fd >= 0)
            close(fd);
        setenv("QX_SIM_STATE", state_, 1);
        std::string error;
        port_ = qx::PortIOLibrary::Load("sim", error);
        if (!port_) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        link_ = std::make_unique<TSendReceive>(LinkServices{port_.get(), &counter_, &settings_});
    }
    ~SimBench()
    {
        link_.reset();
        port_.reset();
        std::remove(state_);
    }
    SimBench(const SimBench&) = delete;
    SimBench& operator=(const SimBench&) = delete;

    // Null when the library could not be loaded (the reason is on stderr).
    TSendReceive* Link() { return link_.get(); }
    const qx::SteadyCounter& Counter() const { return counter_; }

private:
    struct Settings : IPortSettings {
        int GetPort() const override { return 0x378; }
        int GetPortIndex() const override { return 0; }
    };

    char state_[32] = "/tmp/qxbench-XXXXXX";
    qx::SteadyCounter counter_;
    Settings settings_;
    std::unique_ptr<qx::IPortIO> port_;
    std::unique_ptr<TSendReceive> link_;
};

} // namespace qxbench
