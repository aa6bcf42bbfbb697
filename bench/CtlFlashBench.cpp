// qxctl --simulate --yes flash of the 4096-word sample program, in process, on the real clock
// through the loaded simulated port library. Prints the time per code word, taken between the
// progress lines after the first and after the last word (4096 exchanges), and its ratio to
// the protocol minimum of one exchange (32 received bits at two delays of at least 101 us
// each, 6464 us); then the whole command with the flash write, the restart and its 4 s wait.
// The same flash runs on a host that spins through every wait, as the reference on the same
// machine in the same run (each twice, the mean shown); the machine's wake-up latency is
// measured before and after.
//
// Usage: qxbench_ctlflash [FILE.dsp]   (default: the sample QX3_V32_4K.dsp of data/DspBin)

#include "SimBench.h"

#include "qxctl/Qxctl.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QString>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The error output of qxctl as a terminal would get it: notes when the progress line shows
// the first and the last word.
class ProgressClock final : public QIODevice {
public:
    ProgressClock() { open(QIODevice::WriteOnly); }

    std::optional<Clock::time_point> first;
    std::optional<Clock::time_point> last;
    int words = 0;
    QString text;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const QString chunk = QString::fromUtf8(data, static_cast<qsizetype>(size));
        const auto now = Clock::now();
        text += chunk;
        // "] 1/4097 Wörter" after the first word, "] 4097/4097 Wörter" after the last.
        const qsizetype at = chunk.indexOf(QStringLiteral(" Wörter"));
        if (at > 0) {
            const qsizetype start = chunk.lastIndexOf(QLatin1Char(' '), at - 1) + 1;
            const QStringList pair = chunk.mid(start, at - start).split(QLatin1Char('/'));
            if (pair.size() == 2) {
                const int sent = pair[0].toInt();
                const int total = pair[1].toInt();
                if (sent == 1)
                    first = now;
                if (sent == total) {
                    last = now;
                    words = total - 1;
                }
            }
        }
        return size;
    }
};

struct Flash {
    double perWordUs = 0;
    double totalS = 0;
};

// One qxctl flash on a fresh simulated device; `counter` null runs it on the program's own.
std::optional<Flash> FlashOnce(const QString& file, qx::IPerformanceCounter* counter)
{
    char state[32] = "/tmp/qxbench-XXXXXX";
    // A unique name for a device that starts fresh: an empty file would be a damaged state.
    if (const int fd = mkstemp(state); fd >= 0) {
        close(fd);
        unlink(state);
    }
    setenv("QX_SIM_STATE", state, 1);

    QString out;
    QTextStream outStream(&out);
    ProgressClock progress;
    QTextStream errStream(&progress);
    CtlEnvironment environment;
    environment.errorIsTerminal = true;
    environment.counter = counter;
    const auto start = Clock::now();
    const int code =
        RunQxctl({"--simulate", "--port", "378", "--yes", "flash", file}, environment, outStream, errStream);
    const auto end = Clock::now();
    outStream.flush();
    errStream.flush();
    std::remove(state);

    // qxctl's own report and the count once, from the first run.
    static bool reported = false;
    const bool report = !counter && !reported;
    if (code != 0 || !progress.first || !progress.last || progress.words <= 0) {
        std::fprintf(stderr, "qxctl flash ended with code %d:\n%s\n", code,
                     progress.text.toUtf8().constData());
        return std::nullopt;
    }
    const double wordsUs =
        std::chrono::duration<double, std::micro>(*progress.last - *progress.first).count();
    if (report) {
        std::printf("%s", out.toUtf8().constData());
        std::printf("code words timed:  %d (after the first, through the end word)\n", progress.words);
        reported = true;
    }
    return Flash{wordsUs / progress.words, std::chrono::duration<double>(end - start).count()};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf("Usage: qxbench_ctlflash [FILE.dsp]   (default: the 4096-word sample)\n");
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "Usage: qxbench_ctlflash [FILE.dsp]   (default: the 4096-word sample)\n");
        return 2;
    }
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QX_SAMPLE_4K);

    qxbench::PrintMachine("before");
    // In the order qxctl, spinning, spinning, qxctl, so that a load that rises or falls
    // through the run weighs on both alike.
    qxbench::SpinningCounter spinningCounter;
    std::optional<Flash> flash = Flash{};
    std::optional<Flash> spinning = Flash{};
    for (const bool spin : {false, true, true, false}) {
        const auto one = FlashOnce(file, spin ? &spinningCounter : nullptr);
        if (!one)
            return 2;
        Flash& sum = spin ? *spinning : *flash;
        sum.perWordUs += one->perWordUs / 2;
        sum.totalS += one->totalS / 2;
    }
    constexpr double kMinimumUs = qxbench::kExchangeMinimumUs;
    std::printf("time per word:     %.1f us, spinning host %.1f us\n", flash->perWordUs, spinning->perWordUs);
    std::printf("protocol minimum:  %.1f us\n", kMinimumUs);
    std::printf(
        "ratio:             %.4f vs spinning %.4f (goal <= 1.02); qxctl/spinning %.4f (goal <= 1.01)\n",
        flash->perWordUs / kMinimumUs, spinning->perWordUs / kMinimumUs,
        flash->perWordUs / spinning->perWordUs);
    std::printf(
        "whole command:     %.2f s (with flash write, restart and its 4 s wait), spinning host %.2f s\n",
        flash->totalS, spinning->totalS);
    qxbench::PrintMachine("after");
    return 0;
}
