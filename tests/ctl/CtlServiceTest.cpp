/*
 * Runs qxctl's test and dump commands in process against a simulated device and checks the text,
 * the JSON, the exit code, the requests sent and the files left behind. The command talks to a
 * wrapper around the simulated port, which can start an action once a chosen request has been
 * accepted; that is how voltage loss and Ctrl+C arrive in the middle of a command. Output is
 * cleared on every run, but the device and its list of accepted frames last for the whole test, so
 * a test that counts requests of a repeated code has to empty the list first.
 */
#include "SimPort.h"

#include "link/QXSendReceiveUtil.h"
#include "qxctl/Qxctl.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Settings final : IPortSettings {
    int GetPort() const override { return 0x378; }
    int GetPortIndex() const override { return 0; }
};

// Low bits of a function request's command byte; the function code sits above them. Code 3 gives 3
// << 4 | 6 = 54.
constexpr std::uint8_t kFunctionType = 6;

// The simulated port, with a hook that fires once when the device has taken the function
// request of a code and data word: a fault or a Ctrl+C in the middle of a command.
class TrippingPort final : public qx::IPortIO {
public:
    explicit TrippingPort(qxtest::SimPort& port)
        : port_(port)
    {
    }

    std::uint8_t Inp32(std::uint16_t address) override
    {
        // The access goes through first, as it may be the one that completes a frame; the action
        // then affects later accesses, not the value already read.
        const std::uint8_t value = port_.Inp32(address);
        Check();
        return value;
    }
    void Out32(std::uint16_t address, std::uint8_t value) override
    {
        // 0x37A is the base 0x378 plus 2, the control register of a parallel port; a write to
        // another address counts as data.
        port_.Out32(address, value);
        (address == 0x37A ? lastControl : lastData) = value;
        Check();
    }

    // Arms one action and replaces one that has not fired. The code must fit in four bits, as the
    // cast drops what lies above.
    void TripAt(int code, std::uint16_t value, std::function<void()> action)
    {
        tripCommand_ = static_cast<std::uint8_t>(code << 4 | kFunctionType);
        tripValue_ = value;
        trip_ = std::move(action);
    }
    std::uint8_t lastControl = 0;
    std::uint8_t lastData = 0;

private:
    void Check()
    {
        const auto& frames = port_.Device().AcceptedFrames();
        // Only the newest accepted frame is compared. A matching frame left by an earlier run
        // would fire at the first access, so empty the list before arming the same request again.
        if (trip_ && !frames.empty() && frames.back().command == tripCommand_ &&
            frames.back().value == tripValue_) {
            // The frame stays the newest for many more accesses, so the hook is disarmed before
            // the call. The explicit nullptr is needed because a moved-from std::function is in an
            // unspecified state.
            const auto action = std::move(trip_);
            trip_ = nullptr;
            action();
        }
    }

    qxtest::SimPort& port_;
    std::uint8_t tripCommand_ = 0;
    std::uint16_t tripValue_ = 0;
    std::function<void()> trip_;
};

class CtlServiceTest : public ::testing::Test {
protected:
    int Run(const QStringList& args, bool errIsTerminal = false)
    {
        out.clear();
        err.clear();
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        CtlEnvironment environment{&tripping, &port.Clock(), &settings};
        environment.errorIsTerminal = errIsTerminal;
        const int code = RunQxctl(args, environment, outStream, errStream);
        outStream.flush();
        errStream.flush();
        return code;
    }

    // Counts by code whatever the data word, over all runs since the list was last emptied.
    int Requests(int code)
    {
        int n = 0;
        for (const auto& frame : port.Device().AcceptedFrames())
            n += frame.command == (code << 4 | kFunctionType) ? 1 : 0;
        return n;
    }

    QJsonObject Json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }

    // Hidden entries are included so that a temporary file left beside the target is noticed.
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // Declared before tripping, which keeps a reference to it.
    qxtest::SimPort port;
    TrippingPort tripping{port};
    Settings settings;
    QTemporaryDir dir;
    QString out;
    QString err;
};

TEST_F(CtlServiceTest, SingleValueTestsPrintTheWindowsText)
{
    const struct {
        const char* test;
        int code;
        const char* text;
        int value;
    } cases[] = {
        {"memory", 1, "Ergebnis Speichertest: 32768", 32768},
        {"checksum", 2, "Crc Flash: 0", 0},
        {"length", 3, "Programmspeicherlänge: 512", 512},
    };
    for (const auto& c : cases) {
        port.Device().ClearAcceptedFrames();
        ASSERT_EQ(Run({"test", c.test}), 0) << err.toStdString();
        EXPECT_EQ(out, QString::fromUtf8(c.text) + '\n');
        // Checked before the JSON run, which sends the same request again and would make it 2.
        EXPECT_EQ(Requests(c.code), 1) << c.test;

        ASSERT_EQ(Run({"--json", "test", c.test}), 0);
        EXPECT_EQ(Json(),
                  (QJsonObject{{"test", c.test}, {"value", c.value}, {"text", QString::fromUtf8(c.text)}}));
    }
}

TEST_F(CtlServiceTest, ComparisonsOfEqualMemoriesRunToTheEnd)
{
    ASSERT_EQ(Run({"test", "prg-compare"}), 0) << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("Speichervergleich OK, bis zur Adresse: 4096\n"));
    // 128 requests reach address 4096, so one request covers 32 addresses.
    EXPECT_EQ(Requests(5), 128);

    ASSERT_EQ(Run({"--json", "test", "tmp-compare"}), 0) << err.toStdString();
    EXPECT_EQ(
        Json(),
        (QJsonObject{
            {"test", "tmp-compare"}, {"address", 8224}, {"reply", 0}, {"equal", true}, {"text", "Ende 0"}}));
    // The same step of 32: 257 × 32 = 8224, the address reported above. The earlier run does not
    // disturb the count, since it used code 5.
    EXPECT_EQ(Requests(4), 257);
}

// A primary boot puts a two-word program into program memory and the transfer buffer, while
// the flash keeps its own: both comparisons find the first block different.
TEST_F(CtlServiceTest, DifferingMemoriesEndWithOne)
{
    LinkServices services;
    services.port = &port;
    services.counter = &port.Clock();
    services.settings = &settings;
    {
        // The block ends the link before qxctl opens its own on the same port.
        TSendReceive link(services);
        const std::uint8_t upload[] = {0x12, 0x34, 0x56, 0x78, 0x00, 0x00};
        ASSERT_EQ(link.PrimaryBoot(upload, 6), TSendReceive::kBootOk);
    }
    EXPECT_EQ(Run({"test", "prg-compare"}), 1);
    EXPECT_EQ(out, QStringLiteral("Speicher verschieden ab Adresse: 0\n"));
    EXPECT_EQ(Run({"--json", "test", "tmp-compare"}), 1);
    // After one block the address field already stands at 32, while the text names the start of
    // the differing block, 0.
    EXPECT_EQ(Json(), (QJsonObject{{"test", "tmp-compare"},
                                   {"address", 32},
                                   {"reply", 32},
                                   {"equal", false},
                                   {"text", "Speicher verschieden ab Adresse: 0"}}));
}

TEST_F(CtlServiceTest, LinkFailureMidwayIsADeviceFailure)
{
    const struct {
        QStringList args;
        int code;
        // The data word of the request after which the voltage goes: 0 hits the very first one,
        // the others hit a command already under way.
        std::uint16_t failAt;
    } cases[] = {
        {{"test", "length"}, 3, 0},
        {{"test", "prg-compare"}, 5, 64},
        {{"dump", "memory", "-o", "dump.txt"}, 7, 0x100},
    };
    for (const auto& c : cases) {
        // The previous case left the device without voltage.
        port.Device().SetNoVoltage(false);
        tripping.TripAt(c.code, c.failAt, [this] { port.Device().SetNoVoltage(true); });
        QStringList args = c.args;
        // Only the dump case has four arguments; its file name is moved into the temporary folder.
        if (args.size() == 4)
            args[3] = dir.filePath(args[3]);
        EXPECT_EQ(Run(args), 1) << args.join(' ').toStdString();
        EXPECT_EQ(err, QStringLiteral("Verbindungsfehler zum Quietrix\n"));
        EXPECT_TRUE(out.isEmpty());
        // No partial dump may remain, not even under a temporary name.
        EXPECT_TRUE(Entries().isEmpty()) << Entries().join(' ').toStdString();
    }
}

// The flash dump as text, the memory dump as JSON.
TEST_F(CtlServiceTest, DumpsPrintTheWindowsLines)
{
    const QRegularExpression line(QStringLiteral("^[0-9A-F]{4}:( [0-9A-F]{4}){8}$"));
    const struct {
        bool json;
        const char* kind;
        int code;
        const char* second;
        const char* last;
    } cases[] = {
        {false, "flash", 6, "0010: ", "1C20: "},
        {true, "memory", 7, "0008: ", "0E10: "},
    };
    for (const auto& c : cases) {
        port.Device().ClearAcceptedFrames();
        ASSERT_EQ(Run(c.json ? QStringList{"--json", "dump", c.kind} : QStringList{"dump", c.kind}), 0)
            << err.toStdString();
        QStringList lines;
        if (c.json) {
            EXPECT_EQ(Json()["dump"].toString(), QString::fromLatin1(c.kind));
            for (const QJsonValue& value : Json()["lines"].toArray())
                lines << value.toString();
        } else {
            ASSERT_TRUE(out.endsWith('\n'));
            // Without the final newline, as split would otherwise add an empty last line.
            lines = out.chopped(1).split('\n');
        }
        // ASSERT, because lines[450] is read below.
        ASSERT_EQ(lines.size(), 451);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("0000: 3C17 0201 "))) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(QString::fromLatin1(c.second)));
        EXPECT_TRUE(lines[450].startsWith(QString::fromLatin1(c.last)));
        for (const QString& text : {lines[0], lines[450]})
            EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
        // One request per word: 451 × 8 = 3608.
        EXPECT_EQ(Requests(c.code), 451 * 8);
        EXPECT_TRUE(err.isEmpty()) << "no progress bar without a terminal";
    }
}

TEST_F(CtlServiceTest, DumpToAFileIsWrittenWholeOrNotAtAll)
{
    ASSERT_EQ(Run({"dump", "flash"}), 0);
    const QString printed = out;
    const QString path = dir.filePath(QStringLiteral("flash.txt"));
    // Error output poses as a terminal here, which is what brings up the progress bar.
    ASSERT_EQ(Run({"dump", "-o", path, "flash"}, true), 0) << err.toStdString();
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(err.contains(QStringLiteral("\rDump [")));
    EXPECT_TRUE(err.endsWith(QStringLiteral("] 100 %\n"))) << err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), printed);
    EXPECT_EQ(Entries(), QStringList{"flash.txt"});

    // A place that cannot be written is told before the dump, and leaves nothing behind.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // One target lies in a folder that does not exist, the other is itself a folder.
    for (const QString& target :
         {dir.filePath(QStringLiteral("fehlt/x.txt")), dir.filePath(QStringLiteral("folder"))}) {
        port.Device().ClearAcceptedFrames();
        EXPECT_EQ(Run({"dump", "memory", "-o", target}), 4) << target.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("kann nicht geschrieben werden")));
        EXPECT_EQ(Entries(), (QStringList{"flash.txt", "folder"}));
        EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
    }
}

TEST_F(CtlServiceTest, CtrlCStopsAfterTheCurrentRequestAndLeavesThePortNeutral)
{
    const struct {
        QStringList args;
        int code;
    } cases[] = {{{"dump", "flash", "-o"}, 6}, {{"test", "tmp-compare"}, 4}};
    for (const auto& [args, code] : cases) {
        port.Device().ClearAcceptedFrames();
        tripping.TripAt(code, 0x40, [] { RequestStop(); });
        QStringList run = args;
        if (run.last() == QLatin1String("-o"))
            run << dir.filePath(QStringLiteral("flash.txt"));
        EXPECT_EQ(Run(run), 1) << run.join(' ').toStdString();
        EXPECT_EQ(err, QStringLiteral("Abgebrochen\n"));
        EXPECT_TRUE(out.isEmpty());
        // The request under way was finished. The second case also shows that a stop does not
        // carry over: with the first still pending, the run would not have got as far as 0x40.
        EXPECT_EQ(port.Device().AcceptedFrames().back().value, 0x40) << "no request after the stop";
        EXPECT_EQ(tripping.lastControl, 8);
        EXPECT_EQ(tripping.lastData, 0xFF);
        EXPECT_TRUE(Entries().isEmpty());
    }
}

// A Ctrl+C during the dump's very last request stops nothing: every value has come.
TEST_F(CtlServiceTest, CtrlCDuringTheLastRequestLeavesTheDumpComplete)
{
    // The eighth word of the last line: 0x1C20 + 7 × 2 = 0x1C2E.
    tripping.TripAt(6, 0x1C2E, [] { RequestStop(); });
    const QString path = dir.filePath(QStringLiteral("flash.txt"));
    EXPECT_EQ(Run({"dump", "flash", "-o", path}), 0) << err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 452); // 451 lines and the final newline
    EXPECT_TRUE(lines[450].startsWith("1C20: ")) << lines[450].toStdString();
}

TEST_F(CtlServiceTest, UsageErrorsComeBeforeTheDeviceIsOpened)
{
    const QStringList cases[] = {
        {"test"},         {"test", "speed"}, {"test", "memory", "length"}, {"dump"},
        {"dump", "disk"}, {"dump", "-o"},    {"dump", "flash", "-o"},      {"dump", "flash", "memory"},
    };
    for (const QStringList& args : cases) {
        // Reset per case, so that the zero below speaks for this run alone.
        port.ResetCounters();
        EXPECT_EQ(Run(args), 2) << args.join(' ').toStdString();
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(port.AccessCount(), 0u) << args.join(' ').toStdString();
    }
}

} // namespace
