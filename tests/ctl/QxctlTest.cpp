/*
 * Runs qxctl's commands against a simulated device and checks what a user or script gets back:
 * exit code, output, error text and the state the device ends up in. A typical test hands a
 * command line to Run, then compares out and err with fixed German texts and looks at registers,
 * wipers or accepted frames. The simulated device keeps its state through a test, so later runs
 * build on earlier ones, and the frame list has to be cleared before a run whose frames are
 * judged. The exit codes separate a device failure (1), a wrong command line (2), a file or output
 * failure (4) and a port in use (5). The last test installs a translator for the whole process and
 * takes it out again, because the other tests expect German.
 */
#include "CtlFixture.h"

#include "platform/Translation.h"
#include "qxctl/CtlCommandLine.h"
#include "qxctl/CtlCommandTable.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

namespace {

TEST_F(QxctlTest, InfoShowsVersionsSerialAndRawStateAsJson)
{
    port.Device().SetSerialNumber(1234);
    ASSERT_EQ(Run({"--json", "info"}), 0) << err.toStdString();
    const QJsonObject info = Json();
    EXPECT_TRUE(info["present"].toBool());
    EXPECT_EQ(info["serial"].toInt(), 1234);
    // One version word carries both numbers: the program in the low byte, the module in the high
    // byte.
    EXPECT_EQ(info["program"].toInt(), port.Device().VersionWord() & 0xFF);
    EXPECT_EQ(info["module"].toInt(), port.Device().VersionWord() >> 8);
    // Status words 0 to 4 by index, although the device is asked for word 4 before word 3. These
    // are the device's initial values, on which other tests here build.
    EXPECT_EQ(info["status"].toArray(), QJsonArray({4, 4, 9, 65, 2}));
    // Wipers 0, 1 and 2: output level, microphone 1, microphone 2.
    EXPECT_EQ(info["wipers"].toArray(), QJsonArray({50, 10, 10}));

    ASSERT_EQ(Run({"info"}), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Seriennummer:    1234")));
    EXPECT_TRUE(out.contains(QStringLiteral("QXStatus3:       65 (0x41)")));
}

TEST_F(QxctlTest, InfoSendsTheFramesOfTheWindowsWholeStateRead)
{
    // Only the frames of the run below may be in the list, since it is compared as a whole.
    port.Device().ClearAcceptedFrames();
    ASSERT_EQ(Run({"info"}), 0) << err.toStdString();
    std::vector<int> commands;
    for (const auto& frame : port.Device().AcceptedFrames())
        commands.push_back(frame.command);
    // Version (function 0), serial number (1,2) and (1,3); wipers 1, 2, 0; status words 0, 1,
    // 2, 4, 3 at (3,1) (0,2) (0,3) (2,2) (1,1).
    EXPECT_EQ(commands, (std::vector<int>{0x06, 0x62, 0x72, 0x40, 0x80, 0x00, 0xD2, 0x22, 0x32, 0xA2, 0x52}));
}

TEST_F(QxctlTest, GetGivesValueAndCaptionOfEveryParameter)
{
    // Function code 3 has no choice of its own and reads as "Mikrofonauswahl"; electret 3 as "Aus".
    port.Device().SetDataRegister(0, 2, 3 << 2);
    port.Device().SetDataRegister(3, 1, 3 << 4);
    ASSERT_EQ(Run({"--json", "get"}), 0) << err.toStdString();
    const QJsonObject values = Json();
    // The number of all parameters; a parameter added to the program has to be counted here.
    EXPECT_EQ(values.size(), 19);
    EXPECT_EQ(values["multifunktion"].toObject()["caption"].toString(), QStringLiteral("Mikrofonauswahl"));
    EXPECT_EQ(values["elektret1"].toObject()["caption"].toString(), QStringLiteral("Aus"));
    EXPECT_EQ(values["hochpass"].toObject()["caption"].toString(), QStringLiteral("3200Hz"));
    EXPECT_EQ(values["hochpass"].toObject()["value"].toInt(), 2);
    EXPECT_EQ(values["ausgang"].toObject()["value"].toInt(), 50);
    // A level is a plain number and has no caption; a parameter with a list of choices has both.
    EXPECT_FALSE(values["ausgang"].toObject().contains("caption"));

    ASSERT_EQ(Run({"get", "tiefpass", "gala-anhebung"}), 0);
    EXPECT_EQ(out,
              QStringLiteral("tiefpass                    0  40Hz\ngala-anhebung               0  0dB\n"));
}

TEST_F(QxctlTest, SetWritesTheFieldsAndStoresLevelsPermanently)
{
    // Covers captions, a choice given by number and a level in a single command. Several of the
    // assignments share a register with other fields, which must survive.
    ASSERT_EQ(Run({"set", "absorberwirkung=Hoch+", "gala-anhebung=+20dB", "elektret1=10K", "ausgang=33",
                   "multifunktion=6"}),
              0)
        << err.toStdString();
    // Strength in bits 0 and 1, function code in bits 2 to 5: 3 + 15 * 4 = 63. Two of the
    // assignments meet in this register, so neither may undo the other.
    EXPECT_EQ(port.Device().DataRegister(0, 2), 3 + (15 << 2)); // strength 3, code 15
    // The register held 9 before; the boost code 3 goes in from bit 4 up and the low bits keep
    // their 9.
    EXPECT_EQ(port.Device().DataRegister(0, 3), 9 + (3 << 4));
    // The register held 4 before, which stays; the electret code 2 is added from bit 4 up.
    EXPECT_EQ(port.Device().DataRegister(3, 1), 4 + (2 << 4));
    // A level goes to two places: the wiper, where it takes effect, and register 0 of the same
    // potentiometer, where it is stored permanently.
    EXPECT_EQ(port.Device().Wiper(0), 33);
    EXPECT_EQ(port.Device().DataRegister(0, 0), 33);

    ASSERT_EQ(Run({"--json", "get", "absorberwirkung"}), 0);
    EXPECT_EQ(Json()["absorberwirkung"].toObject()["caption"].toString(), QStringLiteral("Hoch+"));
}

TEST_F(QxctlTest, VoxOffSwitchesThePilotToneOffFirst)
{
    // Bit 6 is the pilot tone; the 4 is the register's initial value and must be all that is left
    // afterwards.
    port.Device().SetDataRegister(0, 2, 4 + (1 << 6)); // pilot tone on
    port.Device().ClearAcceptedFrames();
    ASSERT_EQ(Run({"set", "vox-schwelle=Aus"}), 0) << err.toStdString();
    EXPECT_EQ(port.Device().DataRegister(0, 2), 4);
    // The threshold lies in bits 0 and 1, where 3 means off.
    EXPECT_EQ(port.Device().DataRegister(0, 3) & 3, 3);
    std::vector<int> written;
    for (const auto& frame : port.Device().AcceptedFrames()) {
        // The command reads registers as well; only the writes show the order this test is about.
        if (QXProtocol::SplitCommand(frame.command).type == kWriteRegType)
            written.push_back(frame.command);
    }
    // Register (0,2) with the pilot tone first (35), then (0,3) with the threshold (51). The
    // reverse order would leave the pilot tone on for a moment while the VOX is already off.
    EXPECT_EQ(written, (std::vector<int>{0 * 64 + 2 * 16 + 3, 0 * 64 + 3 * 16 + 3}));

    // With the VOX off the pilot tone cannot be chosen.
    port.Device().ClearAcceptedFrames();
    EXPECT_EQ(Run({"set", "zusatzfunktion=Pilotton 3180Hz"}), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("vox-schwelle")));
    // Counts writes instead of asking for an empty frame list: whether the pilot tone may be
    // chosen depends on the threshold stored in the device, so reads are in order.
    EXPECT_EQ(Writes(), 0);
}

TEST_F(QxctlTest, OnlyTheHighPassFrequenciesTheWindowOffersCanBeSet)
{
    // Once by caption and once by number, since both ways of writing a value have to meet the same
    // refusal.
    for (const char* unoffered : {"hochpass=7200Hz", "hochpass=1"}) {
        port.Device().ClearAcceptedFrames();
        EXPECT_EQ(Run({"set", unoffered}), 2) << unoffered;
        EXPECT_TRUE(err.contains(QStringLiteral("ist nicht wählbar"))) << err.toStdString();
        EXPECT_EQ(Writes(), 0);
    }
    // The frequency code takes the low two bits, and the refused commands must have left the
    // initial 2 in place.
    EXPECT_EQ(port.Device().DataRegister(2, 2) & 3, 2); // still "3200Hz"
    ASSERT_EQ(Run({"set", "hochpass=2500Hz"}), 0) << err.toStdString();
    EXPECT_EQ(port.Device().DataRegister(2, 2) & 3, 3);
}

TEST_F(QxctlTest, MicrophoneSelectionByTheInputNeedsBothMicrophones)
{
    port.Device().ClearAcceptedFrames();
    EXPECT_EQ(Run({"set", "multifunktion=Mikrofonauswahl"}), 2); // default: "Mikro1"
    EXPECT_EQ(Writes(), 0);
    // Assignments of one command are judged together: the microphone choice made here permits the
    // function that was refused a moment ago.
    ASSERT_EQ(Run({"set", "mikrofonauswahl=Mikro1 oder Mikro2", "multifunktion=0"}), 0) << err.toStdString();
    // Bits 2 and 3 select the microphones. Their initial value is 1 (the register holds 4), so the
    // 0 here shows that the choice was written.
    EXPECT_EQ(port.Device().DataRegister(3, 1) & 0x0C, 0);
    // The function code in bits 2 to 5 is 0 now; initially it was 1.
    EXPECT_EQ(port.Device().DataRegister(0, 2) & 0x3C, 0);
}

TEST_F(QxctlTest, BadInputIsRefusedWithItsCodeAndWritesNothing)
{
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    // Each case gives the words, the exit code and a part of the message. "mikro1=20" before
    // "ausgang=64" checks that a good assignment is not carried out when a later one is bad. The
    // port "10000" is the first hexadecimal number beyond 16 bits. "--count" is refused before
    // live because it belongs to that command, not to qxctl as a whole.
    const Case cases[] = {
        {{"get", "lautstaerke"}, 2, "Unbekannter Parameter \"lautstaerke\""},
        {{"set", "lautstaerke=3"}, 2, "Unbekannter Parameter \"lautstaerke\""},
        {{"set", "agc=vielleicht"}, 2, "Unbekannter Wert \"vielleicht\" für agc"},
        {{"set", "ausgang=64"}, 2, "Pegel 64 für ausgang außerhalb des Bereichs 0 bis 63"},
        {{"set", "mikro1=20", "ausgang=64"}, 2, "Pegel 64"},
        {{"set", "ausgang"}, 2, "NAME=WERT"},
        {{"set"}, 2, "NAME=WERT"},
        {{"live", "--count", "0"}, 2, "--count"},
        {{"info", "extra"}, 2, "keine Argumente"},
        {{"check", "extra"}, 2, "check erwartet höchstens --count N mit 0 < N ≤ 100000"},
        {{"check", "--count", "0"}, 2, "check erwartet höchstens --count N mit 0 < N ≤ 100000"},
        {{"check", "--count", "100001"}, 2, "check erwartet höchstens --count N mit 0 < N ≤ 100000"},
        {{"flash-all"}, 2, "Unbekannter Befehl"},
        {{"--laut", "info"}, 2, "Unbekannte Option"},
        {{"--port", "xyz", "info"}, 2, "Basisadresse"},
        {{"--simulate", "--portio", "sim", "info"}, 2, "schließen einander aus"},
        {{"--portio", "", "info"}, 2, "--portio braucht den Namen oder Pfad einer Port-Bibliothek"},
        {{"get", "agc", "--laut"}, 2, "Unbekannte Option \"--laut\""},
        {{"info", "--count", "3"}, 2, "Unbekannte Option \"--count\""},
        {{"--count", "3", "live"}, 2, "Unbekannte Option \"--count\""},
        {{"get", "agc", "--trace"}, 2, "Option --trace braucht einen Wert"},
        {{"live", "--count"}, 2, "live erwartet höchstens --count N mit N > 0"},
        {{"live", "--count", "2", "--count", "3"}, 2, "live erwartet höchstens --count N mit N > 0"},
        {{"--json=ja", "info"}, 2, "Option --json nimmt keinen Wert"},
        {{"--port=", "info"}, 2, "Ungültige Basisadresse \"\""},
        {{"--portio=", "info"}, 2, "--portio braucht den Namen oder Pfad einer Port-Bibliothek"},
        {{"--lauter=3", "info"}, 2, "Unbekannte Option \"--lauter\""},
        {{"live", "--count=0"}, 2, "live erwartet höchstens --count N mit N > 0"},
        {{"set", "--file"}, 2, "set --file erwartet genau eine Datei"},
        {{"set", "agc=Ein", "--file", "werte.txt"}, 2, "set --file erwartet genau eine Datei"},
        {{"serial", "--json"}, 2, "serial erwartet genau eine Seriennummer (0..16383)"},
        {{"get", "--", "--json"}, 2, "Unbekannter Parameter \"--json\""},
        {{"set", "--", "--file", "werte.txt"}, 2, "Zuweisung \"--file\" hat nicht die Form NAME=WERT"},
        {{"flash-all", "--help"}, 2, "Unbekannter Befehl \"flash-all\""},
        {{}, 2, "Kein Befehl"},
        // A negative number is a value, '=' splits only a long option, a second "--" is a word.
        {{"serial", "-1"}, 2, "'-1' ist kein gültiger ganzzahliger Wert"},
        {{"dump", "flash", "-o=x"}, 2, "Unbekannte Option \"-o=x\""},
        {{"get", "--", "--"}, 2, "Unbekannter Parameter \"--\""},
        {{"--port", "10000", "info"}, 2, "Ungültige Basisadresse \"10000\""},
    };
    for (const Case& c : cases) {
        port.Device().ClearAcceptedFrames();
        EXPECT_EQ(Run(c.args), c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
        EXPECT_TRUE(out.isEmpty());
        // The refusal comes before the first frame, so a wrong command line gets the same answer
        // with no device attached.
        EXPECT_TRUE(port.Device().AcceptedFrames().empty()) << c.args.join(' ').toStdString();
    }
    // Microphone 1 still has its initial level, so the 20 from the case with two assignments never
    // arrived.
    EXPECT_EQ(port.Device().Wiper(1), 10);
}

// qxctl's options stand before or after the command; a command's own options follow its name.
// After "--" every word is the command's.
TEST_F(QxctlTest, OptionsMayStandAnywhereAndDoubleDashEndsThem)
{
    // A raw level of 3100 is shown as 3100 / 31 = 100 mV. Pinned values keep the live output the
    // same in each case.
    port.Device().PinLiveValues(3100, 0, 0);
    const QString json = QStringLiteral("{\"tiefpass\":{\"caption\":\"40Hz\",\"value\":0}}\n");
    const QString live =
        QStringLiteral("{\"gala_percent\":0,\"level_mv\":100,\"vokal\":false,\"vox\":false}\n");
    // An empty out marks the help case, where only the beginning of the text is compared. The port
    // 378 is read as hexadecimal and is the address the simulated device answers at.
    const struct {
        QStringList args;
        QString out;
    } cases[] = {
        {{"--json", "get", "tiefpass"}, json},
        {{"get", "--json", "tiefpass"}, json},
        {{"get", "tiefpass", "--json"}, json},
        {{"get", "tiefpass", "--port", "378", "--json"}, json},
        {{"set", "tiefpass=40Hz", "--json"}, json},
        {{"--", "get", "tiefpass"}, QStringLiteral("tiefpass                    0  40Hz\n")},
        {{"--json", "--", "get", "tiefpass"}, json},
        {{"live", "--count", "1", "--json"}, live},
        {{"live", "--json", "--count", "1"}, live},
        {{"live", "--count=1", "--json"}, live},
        {{"get", "--port=378", "tiefpass", "--json"}, json},
        {{"get", "--help"}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 0) << c.args.join(' ').toStdString() << ": " << err.toStdString();
        if (c.out.isEmpty())
            EXPECT_TRUE(out.startsWith(QStringLiteral("Aufruf: qxctl"))) << out.toStdString();
        else
            EXPECT_EQ(out, c.out) << c.args.join(' ').toStdString();
    }
}

// A level is stored permanently at once; a store the device does not take is a failure, and
// the next read would show the old level.
TEST_F(QxctlTest, LevelWhosePermanentStoreFailsIsAFailure)
{
    // The store into register 0 of a potentiometer now fails, so the command must not report
    // success.
    port.Device().SetFailingStore(true);
    // name is the potentiometer as the error text calls it, stored the initial level that register
    // 0 has to keep.
    const struct {
        const char* assignment;
        int poti;
        const char* name;
        int stored;
    } cases[] = {{"ausgang=33", 0, "Ausgangspegel", 50},
                 {"mikro1=21", 1, "Mikrofon1", 10},
                 {"mikro2=22", 2, "Mikrofon2", 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(Run({"set", c.assignment}), 1) << c.assignment;
        // Compared as a whole, so the text must name the potentiometer that failed and stand
        // alone.
        EXPECT_EQ(
            err, QStringLiteral("Permanente Abspeicherung für das Potentiometer \n  %1\nist fehlgeschlagen\n")
                     .arg(QLatin1String(c.name)));
        EXPECT_TRUE(out.isEmpty());
        EXPECT_EQ(port.Device().DataRegister(c.poti, 0), c.stored);
    }
}

// Output that does not reach its place (here a full disk) is a failure with its own message.
TEST_F(QxctlTest, OutputThatCannotBeWrittenIsAFailure)
{
    // One command each for an object, plain text, repeated lines, a memory dump and the help, as
    // all of them have to notice the failure.
    const QStringList cases[] = {
        {"--json", "get"}, {"info"}, {"live", "--count", "3"}, {"dump", "memory"}, {"--help"}};
    for (const QStringList& args : cases) {
        // On Linux this device opens normally and fails each write with "no space left". A text
        // stream buffers, so the failure may show only on flushing: qxctl has to flush before it
        // settles on its exit code.
        QFile full(QStringLiteral("/dev/full"));
        ASSERT_TRUE(full.open(QIODevice::WriteOnly));
        QTextStream outStream(&full);
        QString errors;
        QTextStream errStream(&errors);
        // Run collects the output in a string, which cannot fail to be written; so the environment
        // is put together here and RunQxctl called directly.
        const CtlEnvironment environment{&port, &port.Clock(), &settings};
        EXPECT_EQ(RunQxctl(args, environment, outStream, errStream), 4) << args.join(' ').toStdString();
        // errors stays empty until the stream's buffer is flushed.
        errStream.flush();
        EXPECT_EQ(errors,
                  QStringLiteral("Die Ausgabe kann nicht geschrieben werden (Datenträger voll, Ausgabe "
                                 "geschlossen oder Empfänger beendet): das Ergebnis ist unvollständig\n"));
    }
}

// A FIFO or a folder where a file is named is neither waited on, read nor replaced.
TEST_F(QxctlTest, SpecialFilesAreNeitherReadNorReplaced)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    const QString folder = dir.filePath(QStringLiteral("ordner"));
    // A plain open of a FIFO waits for the other end. Nobody opens it here, so a command that
    // tried would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& place : {fifo, folder}) {
        const QStringList cases[] = {{"save-set", place},
                                     {"dump", "memory", "-o", place},
                                     {"--log", place, "serial", "5"},
                                     {"--trace", place, "info"},
                                     {"set", "--file", place}};
        for (const QStringList& args : cases) {
            EXPECT_EQ(Run(args), 4) << args.join(' ').toStdString();
            // set --file is the one case that reads the named file; the others write to it, and
            // the message has to say which.
            const QString verb =
                args[0] == QLatin1String("set") ? QStringLiteral("gelesen") : QStringLiteral("geschrieben");
            EXPECT_TRUE(
                err.startsWith(QStringLiteral("Die Datei \"%1\" kann nicht %2 werden: ").arg(place, verb)))
                << err.toStdString();
            EXPECT_TRUE(out.isEmpty());
        }
    }
    // The case with --log tried to write serial number 5. The device still has its initial 1000,
    // so a log that cannot be written stops the command before the device is changed.
    EXPECT_EQ(port.Device().SerialNumber(), 1000);
    // Hidden and System are needed: without System, QDir leaves out the FIFO, and a hidden
    // temporary file left behind by a command would go unnoticed without Hidden.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{"fifo", "ordner"}));
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(QxctlTest, SetFileHasASizeLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 70 KiB against a limit of 64. The content is one long comment line, so the size is the only
    // reason to refuse it.
    file.write(QByteArray(70 * 1024, '#'));
    file.close();
    const struct {
        QString file;
        const char* message;
    } cases[] = {{path, "ist zu groß für eine Liste von Zuweisungen (höchstens 64 KiB)"},
                 {QStringLiteral("/dev/zero"), "kann nicht gelesen werden: sie ist keine gewöhnliche Datei"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Run({"set", "--file", c.file}), 4);
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
        EXPECT_TRUE(port.Device().AcceptedFrames().empty());
    }
}

TEST_F(QxctlTest, MissingDeviceIsADeviceFailure)
{
    port.SetAttached(false);
    EXPECT_EQ(Run({"get"}), 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Entweder ist der Quietrix nicht angeschlossen")));
    EXPECT_TRUE(out.isEmpty());

    // The device at 378 is not found at another base address.
    port.SetAttached(true);
    // The address is hexadecimal, 0x278. The device is attached again, so only the wrong base can
    // cause the failure.
    EXPECT_EQ(Run({"--port", "278", "info"}), 1);
}

TEST_F(QxctlTest, LiveGivesOneLinePerPoll)
{
    // The highest raw level and speed values, with both flag bits set.
    port.Device().PinLiveValues(32767, 32767, 0x400 | 0x80);
    ASSERT_EQ(Run({"--json", "live", "--count", "3"}), 0) << err.toStdString();
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // Each line is an object of its own, so a reader can take them one at a time; the last of the
    // three is parsed alone here.
    const QJsonObject live = QJsonDocument::fromJson(lines[2].toUtf8()).object();
    // 32767 / 31 = 1057, the largest level that can be shown.
    EXPECT_EQ(live["level_mv"].toInt(), 1057);
    // Full scale ends at 99, not at 100.
    EXPECT_EQ(live["gala_percent"].toInt(), 99);
    EXPECT_TRUE(live["vox"].toBool());
    EXPECT_TRUE(live["vokal"].toBool());

    port.Device().PinLiveValues(3100, 0, 0);
    ASSERT_EQ(Run({"live", "--count", "1"}), 0);
    EXPECT_EQ(out, QStringLiteral("Pegel  100 mV  GALA  0 %  VOX Aus  Vokal Aus\n"));
}

TEST_F(QxctlTest, TraceLogsEveryFrameAndItsRetries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    // One lost frame is enough to bring the failed attempt, the resynchronisation and the
    // successful repeat into a single trace.
    port.Device().DropNextFrames(1);
    ASSERT_EQ(Run({"--trace", path, "get", "agc"}), 0) << err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString trace = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(trace.contains(QStringLiteral("qx.link sent ")));
    EXPECT_TRUE(trace.contains(QStringLiteral("no answer")));
    EXPECT_TRUE(trace.contains(QStringLiteral("attempt 1 of 10 failed")));
    EXPECT_TRUE(trace.contains(QStringLiteral("resynchronisation: 33 clock pulses")));
    EXPECT_TRUE(trace.contains(QStringLiteral("check ok")));

    port.Device().ClearAcceptedFrames();
    // The trace file is opened before the device is spoken to; if that fails, the command ends
    // with 4 and sends nothing.
    EXPECT_EQ(Run({"--trace", dir.filePath(QStringLiteral("no/such/folder/t.txt")), "info"}), 4);
    EXPECT_TRUE(err.contains(QStringLiteral("kann nicht geschrieben werden")));
    EXPECT_TRUE(port.Device().AcceptedFrames().empty());
}

TEST_F(QxctlTest, SetFileTakesOneAssignmentPerLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("werte.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A comment, an empty line and blanks around an assignment are all allowed and must not
    // disturb the two assignments.
    file.write("# Werkseinstellung Halle 2\nhochpass=2500Hz\n\n  mikro2=20  \n");
    file.close();
    ASSERT_EQ(Run({"set", "--file", path}), 0) << err.toStdString();
    EXPECT_EQ(port.Device().DataRegister(2, 2) & 3, 3);
    EXPECT_EQ(port.Device().Wiper(2), 20);
    // A level from a file is stored permanently just like one from the command line.
    EXPECT_EQ(port.Device().DataRegister(2, 0), 20);

    port.Device().ClearAcceptedFrames();
    EXPECT_EQ(Run({"set", "--file", dir.filePath(QStringLiteral("fehlt.txt"))}), 4);
    EXPECT_TRUE(err.contains(QStringLiteral("kann nicht gelesen werden")));
    // The same file is written anew; Truncate drops the earlier assignments.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A frequency that is not offered and a level one above the highest, 63.
    file.write("hochpass=7200Hz\nmikro2=64\n");
    file.close();
    EXPECT_EQ(Run({"set", "--file", path}), 2);
    // The file is checked in full before the first frame, so not even a read reaches the device.
    EXPECT_TRUE(port.Device().AcceptedFrames().empty());
    EXPECT_EQ(port.Device().DataRegister(2, 2) & 3, 3);
}

TEST_F(QxctlTest, SerialIsWrittenIntoBothRegistersAndChecked)
{
    ASSERT_EQ(Run({"serial", "1001"}), 0) << err.toStdString();
    // The number is split into two parts of 7 bits: 1001 = 7 * 128 + 105 puts 105 into register 2
    // and 7 into register 3. The highest number is therefore 127 * 128 + 127 = 16383.
    EXPECT_EQ(port.Device().DataRegister(1, 2), 1001 % 128);
    EXPECT_EQ(port.Device().DataRegister(1, 3), 1001 / 128);
    EXPECT_EQ(out, QStringLiteral("Die neue Seriennummer \"1001\" wurde erfolgreich übertragen !\n"));

    port.Device().ClearAcceptedFrames();
    EXPECT_EQ(Run({"serial", "16384"}), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("Zu hohe Seriennummer (max. 16383)")));
    EXPECT_EQ(Run({"serial", "-1"}), 2);
    EXPECT_EQ(Run({"serial", "zwölf"}), 2);
    EXPECT_TRUE(port.Device().AcceptedFrames().empty());

    // The device stores something else in the low or the high register: the check must see it.
    for (const int reg : {2, 3}) {
        port.Device().AlterNextWriteOf(1, reg, 0x01);
        EXPECT_EQ(Run({"serial", "300"}), 1) << reg;
        EXPECT_TRUE(err.contains(QStringLiteral("Die Seriennummer wurde fehlerhaft übertragen !"))) << reg;
    }
}

// FFFF is the highest address a port can have: it is taken, and no device answers there.
TEST_F(QxctlTest, TheHighestBaseAddressIsTaken)
{
    // The next address up, 10000, is refused as a wrong command line with code 2; this one passes
    // and fails only for want of a device.
    EXPECT_EQ(Run({"--port", "FFFF", "info"}), 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Entweder ist der Quietrix nicht angeschlossen")))
        << err.toStdString();
}

// A status word the device keeps other than sent is the command's failure.
TEST_F(QxctlTest, StatusWordAnsweredWithAnotherValueIsAFailure)
{
    // Switching agc on turns the initial word 65 into 1. The device keeps 0 instead, and the
    // message has to give both numbers.
    port.Device().AlterNextWriteOf(1, 1, 0x01); // word 3
    EXPECT_EQ(Run({"set", "agc=Ein"}), 1);
    EXPECT_EQ(err,
              QStringLiteral("Fehler Im Quietrix: Statuswort 3 entspricht nicht dem Vorgabewert (gesendet 1, "
                             "gelesen 0)\n"));
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(QxctlTest, LogKeepsOneLinePerSerialNumberWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linie3.csv"));
    // Writing a serial number leaves the program alone, so the same version is expected before and
    // after.
    const int program = port.Device().VersionWord() & 0xFF;
    ASSERT_EQ(Run({"--log", path, "serial", "1000"}), 0) << err.toStdString();
    // Spoils both writes of the serial number, the low and the high register.
    port.Device().AlterNextRegisterWrites(2, 0x01);
    EXPECT_EQ(Run({"serial", "1001", "--log", path}), 1); // the record names the command's words alone
    ASSERT_EQ(Run({"--log", path, "get", "agc"}), 0);     // reads change nothing: no line

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList first = lines[0].split(',');
    ASSERT_EQ(first.size(), 6);
    // The first field is not compared. The rest is serial number, version before, version after,
    // command and result.
    EXPECT_EQ(first.mid(1),
              (QStringList{"1000", QString::number(program), QString::number(program), "serial 1000", "ok"}));
    EXPECT_TRUE(lines[1].endsWith(
        QStringLiteral("serial 1001,Fehler: Die Seriennummer wurde fehlerhaft übertragen !")));

    port.Device().ClearAcceptedFrames();
    // The folder does not exist. A change that could not be recorded is not made at all: code 4
    // and no frame.
    EXPECT_EQ(Run({"--log", dir.filePath(QStringLiteral("fehlt/log.csv")), "serial", "5"}), 4);
    EXPECT_TRUE(port.Device().AcceptedFrames().empty());
}

// The library's code decides, not its wording: a port another program holds ends with 5
// whatever the text says, any other failure with 1.
TEST_F(QxctlTest, APortInUseEndsWithCodeFiveFromItsErrnoNotItsText)
{
    // A port that cannot be selected, with a text that says nothing about the cause. SelectBase
    // and SelectResult give the same code, as a negative errno value.
    struct HeldPort final : qx::IPortIO {
        std::uint8_t Inp32(std::uint16_t) override { return 0xFF; }
        void Out32(std::uint16_t, std::uint8_t) override {}
        int SelectBase(std::uint16_t) override { return code; }
        int SelectResult() const override { return code; }
        std::string LastError() const override { return "/dev/parport0: gesperrt"; }
        // The test changes this between runs while LastError stays the same, so any difference in
        // the outcome comes from the code.
        int code = -EBUSY;
    } held;
    ioPort = &held;
    EXPECT_EQ(Run({"info"}), 5);
    // The prefix is put in front only for a port in use; with -EACCES below the library's text
    // stands alone.
    EXPECT_EQ(err.toStdString(), "Schnittstelle belegt: /dev/parport0: gesperrt\n");
    held.code = -EACCES;
    EXPECT_EQ(Run({"info"}), 1);
    EXPECT_EQ(err.toStdString(), "/dev/parport0: gesperrt\n");
    // held is a local object and is gone before the fixture, which must not keep a pointer to it.
    ioPort = nullptr;
}

TEST_F(QxctlTest, HelpAndVersion)
{
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("set NAME=WERT")));
    // Scripts depend on the exit codes, so the help has to list them.
    EXPECT_TRUE(out.contains(QStringLiteral("5 Schnittstelle belegt")));
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_TRUE(out.startsWith(QStringLiteral("qxctl ")));
}

// A command or option added to the tables but not to --help would stay unknown to its users.
// An entry of --help is a line "  NAME ..." and the lines indented further below it.
TEST_F(QxctlTest, HelpNamesEveryCommandWithItsOptionsAndEveryOption)
{
    ASSERT_EQ(Run({"--help"}), 0);
    QMap<QString, QString> entries;
    QString current;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        // Exactly two blanks begin an entry. section() splits at each blank, so those two give the
        // empty fields 0 and 1, and the name is field 2: "  get NAME" gives "get".
        if (line.startsWith(QLatin1String("  ")) && !line.startsWith(QLatin1String("   ")))
            current = line.section(QLatin1Char(' '), 2, 2);
        else if (!line.startsWith(QLatin1String("   ")))
            current.clear();
        if (!current.isEmpty())
            entries[current] += line + QLatin1Char('\n');
    }
    for (const CtlCommand& command : CtlCommands()) {
        // ASSERT, because operator[] further down would add an empty entry for a missing name and
        // blur the message.
        ASSERT_TRUE(entries.contains(command.name)) << command.name.toStdString();
        for (const QString& option : command.options)
            EXPECT_TRUE(entries[command.name].contains(option + QLatin1Char(' ')))
                << command.name.toStdString() << ' ' << option.toStdString();
    }
    for (const CtlOptionName& option : GlobalOptions())
        EXPECT_TRUE(entries.contains(option.name)) << option.name.toStdString();
}

} // namespace

// A service partner abroad reads qxctl's errors in English; the words of the command line stay.
TEST_F(QxctlTest, ErrorsInEnglish)
{
    // QCoreApplication keeps referring to argc and argv, so they are declared before app and
    // outlive it.
    int argc = 1;
    char name[] = "qxctl_tests";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    // Qt allows one application object per process; a new one is made only if the test program has
    // none yet.
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    // The variable is needed only while the translation is chosen and is removed at once, so that
    // it does not influence later tests.
    qputenv("QXTOOL_LANG", "en");
    ASSERT_TRUE(qx::InstallProgramTranslation(*QCoreApplication::instance()));
    qunsetenv("QXTOOL_LANG");

    EXPECT_EQ(Run({}), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("No command given (qxctl --help lists the commands)")))
        << err.toStdString();
    EXPECT_EQ(Run({"info", "extra"}), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("info expects no arguments"))) << err.toStdString();
    EXPECT_EQ(Run({"serial", "99999"}), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("Serial number too high (max. 16383)"))) << err.toStdString();

    // The command line's own words (commands, parameter names and values) stay as they are.
    const struct {
        QStringList args;
        QString error;
    } cases[] = {
        {{"frobnicate"}, "Unknown command \"frobnicate\"\n"},
        {{"info", "--verbose"}, "Unknown option \"--verbose\"\n"},
        {{"--simulate", "--portio", "sim", "info"}, "--simulate and --portio exclude each other.\n"},
        {{"set", "agc=Halb"}, "Unknown value \"Halb\" for agc; allowed: Ein, Aus or 0 to 1\n"},
        {{"set", "ausgang=64"}, "Level 64 for ausgang outside the range 0 to 63\n"},
        {{"get", "lautstaerke"}, "Unknown parameter \"lautstaerke\"\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.args.join(' ').toStdString();
        // Compared as a whole, so a German remainder in a message would show. Ein, Aus and the
        // parameter names have to come through untranslated.
        EXPECT_EQ(err, c.error);
    }
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(
        out.section(QLatin1Char('\n'), 0, 0),
        QStringLiteral(
            "Usage: qxctl [--simulate | --portio NAME|PATH] [--port HEX] [--json] [--yes] [--trace FILE] "
            "[--log FILE] COMMAND ..."));
    // The placeholder for the value is translated, the command name set is not.
    EXPECT_TRUE(out.contains(QStringLiteral("  set NAME=VALUE...   Set parameters;")));

    // The translators belong to the application, which may live on after this test. Each is taken
    // out before it is deleted; left in place, they would turn the German texts other tests
    // compare with into English.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
