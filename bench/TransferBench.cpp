// A program transfer against the simulated device, on the real clock, through the loaded
// port library: the 4096 code words and the end word of a program as PrgCodeToQX sends them
// (key stream, command 3 then 4, 100 ms answer time, 9 repeats), then the comparison. Prints
// the time per word and its ratio to the protocol minimum of one exchange (32 received bits
// at two delays of at least 101 us each, 6464 us), then the time of a full flash dump
// (451 lines of 8 requests of function 6).
//
// Usage: qxbench_transfer [WORDS]   (default 4096)

#include "SimBench.h"

#include "link/QXProtocol.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf("Usage: qxbench_transfer [WORDS]   (default 4096)\n");
        return 0;
    }
    const int words = argc > 1 ? std::atoi(argv[1]) : 4096;
    if (words < 1 || words > 8000) {
        std::fprintf(stderr, "WORDS must be 1 to 8000\n");
        return 2;
    }
    qxbench::SimBench bench;
    if (!bench.Link())
        return 1;
    TSendReceive& link = *bench.Link();

    std::vector<std::uint16_t> code(static_cast<std::size_t>(words) + 1, 0); // end word 0
    std::uint32_t x = 12345;
    for (int i = 0; i < words; ++i) {
        x = x * 1103515245u + 12345u;
        code[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(x >> 12);
    }

    bool fehler = false;
    int failures = 0;
    std::uint16_t key = QXProtocol::PolySeed;
    std::uint16_t sum = 0;
    std::uint16_t commando = QXProtocol::kPrgFirstWord;
    PrgCodeErrors = 0;
    const auto start = Clock::now();
    for (const std::uint16_t word : code) {
        const std::uint16_t echo = link.WtPrgCode(word, key, commando, 9, 100'000, fehler);
        failures += (fehler || echo != word) ? 1 : 0;
        sum = static_cast<std::uint16_t>(sum + word);
        key = QXProtocol::NextPoly(key);
        commando = QXProtocol::kPrgNextWord;
    }
    const auto sent = Clock::now() - start;
    const std::uint16_t compare = link.WtPrgCode(sum, 0, QXProtocol::kPrgCompare, 2, 100'000, fehler);
    const bool compared = !fehler && (compare >> 14) == 1 && (compare & 0x3FFF) == (words & 0x3FFF);

    const double perWordUs = std::chrono::duration<double, std::micro>(sent).count() / static_cast<double>(code.size());
    constexpr double kMinimumUs = qxbench::kExchangeMinimumUs;
    std::printf("words sent:        %zu (code and end word), failed: %d, check errors: %d, comparison %s\n",
                code.size(), failures, PrgCodeErrors, compared ? "OK" : "FAILED");
    std::printf("transfer time:     %.2f s\n", Seconds(sent));
    std::printf("time per word:     %.1f us\n", perWordUs);
    std::printf("protocol minimum:  %.1f us\n", kMinimumUs);
    std::printf("ratio:             %.4f (goal <= 1.02)\n", perWordUs / kMinimumUs);

    int dumpFailures = 0;
    const auto dumpStart = Clock::now();
    std::uint16_t address = 0;
    for (int line = 0; line < 451; ++line) {
        for (int i = 0; i < 8; ++i) {
            link.QX_Function(6, address, fehler);
            dumpFailures += fehler ? 1 : 0;
            address = static_cast<std::uint16_t>(address + 2);
        }
    }
    std::printf("flash dump:        %.2f s for 3608 requests, failed: %d\n", Seconds(Clock::now() - dumpStart),
                dumpFailures);
    return failures == 0 && compared && dumpFailures == 0 ? 0 : 2;
}
