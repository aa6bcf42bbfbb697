// Standard exchanges against the simulated device, on the real clock, through the loaded
// port library exactly as the program uses it. Prints the time per exchange and its ratio to
// the protocol's own minimum: a one-word answer is 32 received bits at two delays of at least
// 101 us each, 6464 us.

#include "link/QXSendReceiveUtil.h"
#include "platform/PerformanceCounter.h"
#include "platform/PortIO.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct BenchSettings : IPortSettings {
    int GetPort() const override { return 0x378; }
    int GetPortIndex() const override { return 0; }
};

} // namespace

int main(int argc, char** argv)
{
    const int exchanges = argc > 1 ? std::atoi(argv[1]) : 300;
    char stateTemplate[] = "/tmp/qxbench-XXXXXX";
    const int fd = mkstemp(stateTemplate);
    if (fd >= 0)
        close(fd);
    setenv("QX_SIM_STATE", stateTemplate, 1);

    std::string error;
    auto port = qx::PortIOLibrary::Load("sim", error);
    if (!port) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    qx::SteadyCounter counter;
    BenchSettings settings;
    LinkServices services{port.get(), &counter, &settings};
    TSendReceive link(services);

    bool fehler = false;
    for (int i = 0; i < 10; ++i) // warm-up
        link.ReadReg(3, 1, fehler);

    int failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < exchanges; ++i) {
        link.ReadReg(3, 1, fehler);
        failures += fehler ? 1 : 0;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double perExchangeUs =
        std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(exchanges);
    constexpr double kMinimumUs = 32 * 2 * 101;
    std::printf("exchanges: %d, failed: %d\n", exchanges, failures);
    std::printf("time per exchange: %.1f us\n", perExchangeUs);
    std::printf("protocol minimum:  %.1f us\n", kMinimumUs);
    std::printf("ratio:             %.4f (goal <= 1.02)\n", perExchangeUs / kMinimumUs);
    std::remove(stateTemplate);
    return failures == 0 ? 0 : 2;
}
