// A program transfer against the simulated device, on the real clock, through the loaded
// port library: the 4096 code words and the end word of a program as PrgCodeToQX sends them
// (key stream, command 3 then 4, 100 ms answer time, 9 repeats), then the comparison. The
// words go in blocks, taken in turn by the link and by a host that spins through every wait,
// so that both see the same load. Prints the time per word of each and its ratio to the
// protocol minimum of one exchange (32 received bits at two delays of at least 101 us each,
// 6464 us), then a full flash dump (451 lines of 8 requests of function 6), its lines taken
// in turn the same way. The machine's wake-up latency is measured before and after.

#include "SimBench.h"

#include "protocol/QXProtocol.h"

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kUsage = "Usage: qxbench_transfer [WORDS]\n"
                               "  WORDS  code words, 1 to 8000 (default 4096)\n";
constexpr int kBlockWords = 64;

} // namespace

int main(int argc, char** argv)
{
    qxbench::Argument args[] = {{"WORDS", 1, 8000, 4096}};
    qxbench::ParseArguments(argc, argv, kUsage, args);
    const int words = static_cast<int>(args[0].value);
    qxbench::PrintMachine("before");
    qxbench::SimBench bench;
    if (!bench.Link())
        return 1;
    TSendReceive* hosts[2] = {bench.Link(), bench.Spinning()};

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
    double sentUs[2] = {0, 0};
    int sentWords[2] = {0, 0};
    for (std::size_t i = 0; i < code.size(); ++i) {
        const int host = static_cast<int>(i / kBlockWords % 2);
        const auto start = qxbench::Clock::now();
        const std::uint16_t echo = hosts[host]->WtPrgCode(code[i], key, commando, 9, 100'000, fehler);
        sentUs[host] += qxbench::MicrosecondsSince(start);
        ++sentWords[host];
        failures += (fehler || echo != code[i]) ? 1 : 0;
        sum = static_cast<std::uint16_t>(sum + code[i]);
        key = QXProtocol::NextPoly(key);
        commando = QXProtocol::kPrgNextWord;
    }
    const std::uint16_t compare =
        bench.Link()->WtPrgCode(sum, 0, QXProtocol::kPrgCompare, 2, 100'000, fehler);
    const bool compared = !fehler && (compare >> 14) == 1 && (compare & 0x3FFF) == (words & 0x3FFF);

    const double perWordUs = sentUs[0] / sentWords[0];
    const double spinningUs = sentWords[1] > 0 ? sentUs[1] / sentWords[1] : 0;
    constexpr double kMinimumUs = qxbench::kExchangeMinimumUs;
    std::printf("words sent:        %zu (code and end word), failed: %d, check errors: %d, comparison %s\n",
                code.size(), failures, PrgCodeErrors, compared ? "OK" : "FAILED");
    std::printf("transfer time:     %.2f s\n", (sentUs[0] + sentUs[1]) / 1e6);
    std::printf("time per word:     %.1f us (%d words), spinning host %.1f us (%d words)\n", perWordUs,
                sentWords[0], spinningUs, sentWords[1]);
    std::printf("protocol minimum:  %.1f us\n", kMinimumUs);
    std::printf(
        "ratio:             %.4f vs spinning %.4f (goal <= 1.02); link/spinning %.4f (goal <= 1.01)\n",
        perWordUs / kMinimumUs, spinningUs / kMinimumUs, spinningUs > 0 ? perWordUs / spinningUs : 0.0);

    int dumpFailures = 0;
    double dumpUs[2] = {0, 0};
    std::uint16_t address = 0;
    for (int line = 0; line < 451; ++line) {
        const auto start = qxbench::Clock::now();
        for (int i = 0; i < 8; ++i) {
            hosts[line % 2]->QX_Function(6, address, fehler);
            dumpFailures += fehler ? 1 : 0;
            address = static_cast<std::uint16_t>(address + 2);
        }
        dumpUs[line % 2] += qxbench::MicrosecondsSince(start);
    }
    std::printf(
        "flash dump:        %.2f s for 3608 requests, failed: %d; per line %.1f ms, spinning host %.1f ms; "
        "link/spinning %.4f\n",
        (dumpUs[0] + dumpUs[1]) / 1e6, dumpFailures, dumpUs[0] / 226 / 1000, dumpUs[1] / 225 / 1000,
        (dumpUs[0] / 226) / (dumpUs[1] / 225));
    qxbench::PrintLatency("wake-up latency the link learnt", bench.Link()->WakeLatency());
    qxbench::PrintMachine("after");
    return failures == 0 && compared && dumpFailures == 0 ? 0 : 2;
}
