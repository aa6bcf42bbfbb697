// qxctl flash and primary against the simulated device: the file check before anything is
// sent, the J/N questions, --yes, the progress bar, Ctrl+C, --json and --log.

#include "CtlFixture.h"
#include "DspFile.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace {

// The 40 bytes are the fixture's 20 code words of two bytes each. A change to the 20 in Code(20,
// 9) has to be carried over to this text.
const QString kFlashed40 = QStringLiteral("Flashprogrammierung mit 40 Bytes erfolgreich durchgeführt\n");
// The 9 is the second argument of Code(20, 9) in the fixture and comes back as the low byte of the
// device's version word.
const QString kVersion9 = QStringLiteral("Neue Software Version 9 aktiv\n");
const QString kAborted = QStringLiteral("Flashprogrammierung abgebrochen\n");
// Program version the simulated device reports before its first transfer; the log test spells the
// same value out as "23".
constexpr int kFactoryProgram = 23;

// Program-code frames: type 7; code words are commands 3 (first) and 4 (further).
constexpr std::uint8_t kPrgCodeType = 7;
// The end word of a transfer passes this test too, so a complete transfer of 20 code words counts
// as 21.
bool IsCodeWord(const sim::Quietrix::Frame& frame)
{
    const auto fields = QXProtocol::SplitCommand(frame.command);
    return fields.type == kPrgCodeType && (fields.code == 3 || fields.code == 4);
}

// Ctrl+C while the device takes the n-th code word.
class CtrlCPort final : public qx::IPortIO {
public:
    // Keeps a reference, so the SimPort must outlive this object. atWord counts from 1.
    CtrlCPort(qxtest::SimPort& port, int atWord)
        : port_(port)
        , atWord_(atWord)
    {
    }

    std::uint8_t Inp32(std::uint16_t address) override
    {
        // The access goes through before Watch() looks, so a frame that this very access completes
        // is already in the list.
        const std::uint8_t value = port_.Inp32(address);
        Watch();
        return value;
    }
    void Out32(std::uint16_t address, std::uint8_t value) override
    {
        port_.Out32(address, value);
        Watch();
    }

private:
    // Runs after each port access but acts only when the number of accepted frames has changed. It
    // reads just the last frame, which relies on one access completing at most one frame. The list
    // must not be emptied while this port is in use, since back() needs an element.
    void Watch()
    {
        const auto& frames = port_.Device().AcceptedFrames();
        if (frames.size() != seen_) {
            // seen_ starts at 0, so with frames left over from an earlier run the first access
            // examines the last of those.
            seen_ = frames.size();
            words_ += IsCodeWord(frames.back()) ? 1 : 0;
            // Stays true until the next code word arrives, so a frame of another kind in between
            // repeats the request, which changes nothing.
            if (words_ == atWord_)
                RequestStop();
        }
    }

    qxtest::SimPort& port_;
    int atWord_;
    std::size_t seen_ = 0;
    int words_ = 0;
};

class CtlTransferTest : public QxctlTest {
protected:
    // The order matters: the code must be in place before Bytes() builds the file, and factory
    // must be read before a test flashes, as later checks use it to show that the flash memory was
    // left alone.
    CtlTransferTest()
    {
        file.code = qxtest::DspFile::Code(20, 9);
        path = Write(QStringLiteral("neu.dsp"), file.Bytes());
        factory = port.Device().FlashProgram();
        // The 4 s after a restart pass at once.
        port.Clock().SetSleeps(true);
    }
    // The stop request is not part of the fixture and would outlive it; left set, it would reach
    // into the next test's commands.
    ~CtlTransferTest() override { ResetStopRequest(); }

    // Returns the full path. The file is closed when f goes out of scope, so its bytes are on disk
    // before the caller names it to qxctl. EXPECT rather than ASSERT, because ASSERT cannot be
    // used in a function that returns a value.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // Counts from the last ClearAcceptedFrames() on, not per run; a test with several runs has to
    // clear the list in between.
    int CodeWordsSent()
    {
        int n = 0;
        for (const auto& frame : port.Device().AcceptedFrames())
            n += IsCodeWord(frame) ? 1 : 0;
        return n;
    }

    // Removes the folder with the files in it when the fixture goes.
    QTemporaryDir dir;
    qxtest::DspFile file;
    QString path;
    std::vector<std::uint16_t> factory;
};

TEST_F(CtlTransferTest, FlashWithYesWritesTheProgramAndReportsTheNewVersion)
{
    ASSERT_EQ(Run({"--simulate", "--yes", "flash", path}), 0) << err.toStdString();
    EXPECT_EQ(port.Device().FlashProgram(), file.code);
    // The low byte of the version word is the program version; the high byte belongs to the module
    // and is left out here.
    EXPECT_EQ(port.Device().VersionWord() & 0xFF, 9);
    EXPECT_EQ(out, kFlashed40 + kVersion9);
    EXPECT_TRUE(err.isEmpty()) << "no progress without a terminal: " << err.toStdString();
}

TEST_F(CtlTransferTest, YesMayFollowTheFile)
{
    ASSERT_EQ(Run({"flash", path, "--yes"}), 0) << err.toStdString();
    EXPECT_EQ(port.Device().FlashProgram(), file.code);
}

TEST_F(CtlTransferTest, QuestionsAreAnsweredWithJYOrNOnTheTerminal)
{
    // An empty string stands for input that ends without an answer and counts as a refusal. An
    // answer that is neither yes nor no is passed over and the next line is read:
    // "vielleicht\nJ\n" flashes.
    struct Case {
        const char* typed;
        bool flashed;
    };
    // The refusals first: once flashed, the device keeps the new program.
    const Case cases[] = {{"N\n", false}, {"n\n", false}, {"", false}, {"vielleicht\nJ\n", true},
                          {"j\n", true},  {"Y\n", true}};
    inputIsTerminal = true;
    // Flashed again, the program reports the version it reported before: a note.
    QString version = kVersion9;
    for (const Case& c : cases) {
        port.Device().ClearAcceptedFrames();
        answers = QString::fromUtf8(c.typed);
        const int code = Run({"flash", path});
        // Only the start is compared, since an answer that is not understood may add further text
        // behind the question.
        EXPECT_TRUE(err.startsWith(
            QStringLiteral("Prüfsummenvergleich: OK -> Datenübertragung erfolgreich.\n"
                           "Soll das neue Programm in den Flash-Speicher übertragen werden? (J/N) ")))
            << err.toStdString();
        // Holds for the refusals as well: the question comes after the whole program has been sent
        // and its checksum compared. A refusal therefore shows in the flash memory, not in the
        // number of words sent.
        EXPECT_EQ(CodeWordsSent(), 21) << "20 code words and the end word";
        if (c.flashed) {
            EXPECT_EQ(code, 0) << c.typed;
            EXPECT_EQ(out, kFlashed40 + version) << c.typed;
            EXPECT_EQ(port.Device().FlashProgram(), file.code);
            // From the second accepted case on, the device already runs version 9 before the
            // transfer.
            version =
                QStringLiteral("Neue Software Version 9 aktiv Der Quietrix meldet dieselbe Version wie vor "
                               "der Übertragung.\n");
        } else {
            EXPECT_EQ(code, 1) << c.typed;
            EXPECT_EQ(out, kAborted) << c.typed;
            EXPECT_EQ(port.Device().FlashProgram(), factory);
        }
    }
}

TEST_F(CtlTransferTest, RefusedBeforeTheDeviceIsTouched)
{
    // Has a valid name and some length, so only its content can be the reason for the refusal.
    const QString broken = Write(QStringLiteral("kaputt.dsp"), QByteArray(1024, 'x'));
    qxtest::DspFile nearEnd;
    nearEnd.type = 3;
    nearEnd.code = qxtest::DspFile::Code(1);
    nearEnd.offset = 16380; // its length word, code word 5, would lie past the file
    nearEnd.size = 16384;
    const QString shortType3 = Write(QStringLiteral("kurz3.dsp"), nearEnd.Bytes());
    struct Case {
        QStringList args;
        int code;
        QString message;
    };
    // Code 2 marks a wrong command line, code 4 a file that cannot be used. The first two cases
    // lack --yes while the input is no terminal: nobody could answer the question, so the command
    // ends with a hint at the option.
    const Case cases[] = {
        {{"flash", path}, 2, QStringLiteral("--yes")},
        {{"primary", path}, 2, QStringLiteral("--yes")},
        {{"--yes", "flash"}, 2, QStringLiteral("flash erwartet genau eine Programmdatei")},
        {{"--yes", "flash", path, path}, 2, QStringLiteral("flash erwartet genau eine Programmdatei")},
        {{"--yes", "flash", broken},
         4,
         QStringLiteral("Das Programm \"") + broken.toUpper() +
             QStringLiteral("\" hat ein falsches Datenformat")},
        {{"--yes", "primary", dir.filePath("fehlt.dsp")}, 4, QStringLiteral("hat ein falsches Datenformat")},
        {{"--yes", "flash", shortType3}, 4, QStringLiteral("hat ein falsches Datenformat (das Längenwort")},
        {{"--yes", "flash", dir.filePath("prog.bin")},
         4,
         QStringLiteral("Der Programmname \"") + dir.filePath("prog.bin") +
             QStringLiteral("\" ist ungültig")},
    };
    for (const Case& c : cases) {
        port.ResetCounters();
        EXPECT_EQ(Run(c.args), c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
        EXPECT_TRUE(out.isEmpty());
        // Stricter than looking at the accepted frames: not even a single read or write of the
        // port is allowed before the file has passed its check.
        EXPECT_EQ(port.AccessCount(), 0u) << c.args.join(' ').toStdString();
    }
    EXPECT_TRUE(port.Device().AcceptedFrames().empty());
}

TEST_F(CtlTransferTest, CtrlCStopsAfterTheCurrentWordAndLeavesThePortNeutral)
{
    // The stop is requested while the third code word is being taken. That word is finished and
    // the fourth is never begun, hence exactly 3 words below.
    CtrlCPort ctrlC(port, 3);
    ioPort = &ctrlC;
    port.StartRecording();
    EXPECT_EQ(Run({"--yes", "flash", path}), 1);
    EXPECT_EQ(out, kAborted);
    EXPECT_EQ(CodeWordsSent(), 3);
    EXPECT_EQ(port.Device().FlashProgram(), factory);
    const auto& log = port.Log();
    // Guards the index below: with fewer than two entries, size() - 2 would wrap around.
    ASSERT_GE(log.size(), 2u);
    // The last two accesses are 0xFF at the base address and then 0x08 at base + 2, in this order;
    // a further access after them would fail the test.
    EXPECT_EQ(log[log.size() - 2], (qxtest::PortAccess{true, 0x378, 0xFF}));
    EXPECT_EQ(log.back(), (qxtest::PortAccess{true, 0x37A, 0x08}));
}

TEST_F(CtlTransferTest, JsonGivesTheResultObject)
{
    ASSERT_EQ(Run({"--json", "--yes", "flash", path}), 0) << err.toStdString();
    const QJsonObject result = Json();
    EXPECT_EQ(result["command"].toString(), QStringLiteral("flash"));
    EXPECT_EQ(result["file"].toString(), path);
    EXPECT_EQ(result["words"].toInt(), 20);
    // Compared with the sum the test file computes itself, so the number follows when the program
    // changes.
    EXPECT_EQ(result["checksum"].toInt(), file.TrueSum());
    EXPECT_EQ(result["program_before"].toInt(), kFactoryProgram);
    EXPECT_EQ(result["program_after"].toInt(), 9);
    EXPECT_EQ(result["result"].toString(), QStringLiteral("ok"));
    EXPECT_EQ(out.count('\n'), 1) << "the output holds the object alone";

    // Even with --json a missing device is reported as plain text on the error output.
    port.SetAttached(false);
    EXPECT_EQ(Run({"--json", "--yes", "flash", path}), 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Entweder ist der Quietrix nicht angeschlossen")));
}

TEST_F(CtlTransferTest, ProgressBarOnlyOnATerminal)
{
    errorIsTerminal = true;
    ASSERT_EQ(Run({"--yes", "flash", path}), 0) << err.toStdString();
    // 10 of 21 words: 10 * 30 / 21 gives 14 of the 30 bar places, 10 * 100 / 21 gives 47 percent,
    // both rounded down.
    EXPECT_TRUE(err.contains(QStringLiteral("\r[##############----------------] 10/21 Wörter  47 % <0>")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("\r[##############################] 21/21 Wörter 100 % <0>\n"
                                            "Flash beschreiben..\nNeustart..\nWarten! ..\nFertig\n")))
        << err.toStdString();
    EXPECT_EQ(out, kFlashed40 + kVersion9);
}

TEST_F(CtlTransferTest, LinkFailureIsRepeatedAFewTimesWithYesThenEnds)
{
    // Far more frames than the command sends before it gives up, so no attempt can succeed.
    port.Device().DropNextFrames(1000);
    EXPECT_EQ(Run({"--yes", "flash", path}), 1);
    // --yes answers the repeat question with J twice and with N the third time; without such an
    // end a dead link would keep the command running for good.
    EXPECT_EQ(err.count(QStringLiteral("Übertragungsfehler - wiederholen ?  (J/N) J (--yes)")), 2);
    EXPECT_TRUE(err.endsWith(
        QStringLiteral("Übertragungsfehler - wiederholen ?  (J/N) N (--yes: genug Wiederholungen)\n")));
    EXPECT_EQ(port.Device().FlashProgram(), factory);
}

// A device that does not come back after the restart ends the command as a failure, with the
// window's text of what to do.
TEST_F(CtlTransferTest, DeviceSilentAfterTheRestartIsAFailure)
{
    const QString silent = QStringLiteral("Das Gerät meldet sich nach dem Neustart nicht mehr -> Gerät Aus- "
                                          "Einschalten; bleibt es stumm, Primärinitialisierung durchführen");
    port.Device().SetRestartFault(sim::Quietrix::RestartFault::Dead);
    // The result object is printed for a failed command too, and it keeps the message that
    // flashing succeeded: the program was written, only the restart went wrong.
    EXPECT_EQ(Run({"--json", "--yes", "flash", path}), 1);
    EXPECT_TRUE(err.contains(silent)) << err.toStdString();
    EXPECT_EQ(Json()["result"].toString(), QStringLiteral("failed"));
    EXPECT_EQ(
        Json()["messages"].toArray(),
        (QJsonArray{QStringLiteral("Flashprogrammierung mit 40 Bytes erfolgreich durchgeführt"), silent}));
}

// A device that numbers its programs otherwise than by their first word: whatever version it
// reports after the restart is a success, in the exit code, the result and the record; the
// same version word as before the transfer gets a note, not a failure.
TEST_F(CtlTransferTest, TheVersionTheDeviceReportsIsTakenAsItIs)
{
    const QString log = dir.filePath(QStringLiteral("linie3.csv"));
    port.Device().SetSerialNumber(1000);
    // The counter stands at 200 and moves to 201 with the transfer, although the first word of the
    // program would suggest 9.
    port.Device().SetProgramNumbering(sim::Quietrix::ProgramNumbering::Counter, 200);
    ASSERT_EQ(Run({"--log", log, "--json", "--yes", "flash", path}), 0) << err.toStdString();
    EXPECT_EQ(Json()["result"].toString(), QStringLiteral("ok"));
    EXPECT_EQ(Json()["program_before"].toInt(), 200);
    EXPECT_EQ(Json()["program_after"].toInt(), 201);
    EXPECT_EQ(Json()["messages"].toArray().last().toString(),
              QStringLiteral("Neue Software Version 201 aktiv"));

    // From here on the device reports 4 whatever is flashed, so the flash command further down
    // finds the same version before and after.
    port.Device().SetProgramNumbering(sim::Quietrix::ProgramNumbering::Fixed, 4);
    ASSERT_EQ(Run({"--log", log, "--yes", "primary", path}), 0) << err.toStdString();
    // primary reports the version before the flash message, the reverse of flash's order.
    EXPECT_EQ(out, QStringLiteral("Neue Software Version 4 aktiv\n") + kFlashed40);

    ASSERT_EQ(Run({"--log", log, "--yes", "flash", path}), 0) << err.toStdString();
    EXPECT_EQ(out, kFlashed40 +
                       QStringLiteral("Neue Software Version 4 aktiv Der Quietrix meldet dieselbe Version "
                                      "wie vor der Übertragung.\n"));
    EXPECT_EQ(port.Device().FlashProgram(), file.code);

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // Three runs named the same file, so each must have appended its line and kept the earlier
    // ones.
    ASSERT_EQ(lines.size(), 3);
    // The match begins at the comma after the first field, which is not compared. Then come serial
    // number, version before, version after, the command without its global options, and the
    // result.
    EXPECT_TRUE(lines[0].contains(QStringLiteral(",1000,200,201,flash ") + path + QStringLiteral(",ok")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",1000,4,4,flash ") + path + QStringLiteral(",ok")))
        << lines[2].toStdString();
}

TEST_F(CtlTransferTest, PrimaryUploadsFlashesAndReportsFailuresOnStderr)
{
    ASSERT_EQ(Run({"--yes", "primary", path}), 0) << err.toStdString();
    // 20 code words and the end word make 21 words of two bytes, hence 42.
    EXPECT_EQ(port.Device().BootBytes().size(), 42u) << "code words and end word";
    EXPECT_EQ(port.Device().FlashProgram(), file.code);
    EXPECT_EQ(out, kVersion9 + kFlashed40);

    // The whole error text is compared below, so the failure must produce this one line and
    // nothing else.
    port.Device().SetNoVoltage(true);
    EXPECT_EQ(Run({"--yes", "primary", path}), 1);
    EXPECT_EQ(err, QStringLiteral("Betriebsspannung fehlt!\n"));
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(CtlTransferTest, LogKeepsALineForFlashWithTheVersionsBeforeAndAfter)
{
    const QString log = dir.filePath(QStringLiteral("linie3.csv"));
    port.Device().SetSerialNumber(1000);
    ASSERT_EQ(Run({"--log", log, "--yes", "flash", path}), 0) << err.toStdString();
    // Created only after the first flash has succeeded, so the stop hits the second run alone.
    CtrlCPort ctrlC(port, 2);
    ioPort = &ctrlC;
    EXPECT_EQ(Run({"--log", log, "--yes", "flash", path}), 1);

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // mid(1) drops the first field, which is not compared. The split relies on a path without
    // commas.
    EXPECT_EQ(lines[0].split(',').mid(1), (QStringList{"1000", "23", "9", "flash " + path, "ok"}));
    // Version 9 stands on both sides: the first run put it there, and the aborted one ended before
    // the flash memory was changed.
    EXPECT_EQ(lines[1].split(',').mid(1),
              (QStringList{"1000", "9", "9", "flash " + path, "Fehler: Flashprogrammierung abgebrochen"}));
}

} // namespace
