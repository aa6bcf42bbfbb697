/*
 * Checks how qxctl moves parameter sets between files and the simulated device, in both
 * directions. The helpers build set files and the tree list byte by byte, and the fixture puts
 * them in a temporary folder that APPDATA points to, so names such as Werk resolve there. A test
 * then runs load-set or save-set and compares the registers, wipers and stored levels, the order
 * of the write commands, or the bytes of the file written. The device keeps its state between the
 * runs of one test, and some tests build on that.
 */
#include "CtlFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <vector>

namespace {

// A set file as the window writes it: 44 bytes, little-endian, the marker AA AA 55 55 last.
QByteArray SetFile(std::array<int, 3> levels, std::array<int, 5> words, char changed = 0, char fresh = 0,
                   QByteArray marker = QByteArray("\xAA\xAA\x55\x55", 4))
{
    QByteArray bytes;
    auto put = [&bytes](int value) {
        // Lowest byte first: 153 becomes 99 00 00 00 in hexadecimal, and the level -4 becomes FC
        // FF FF FF.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(static_cast<char>((value >> shift) & 0xFF));
    };
    // A flag byte padded to four. The whole adds up to 4 + 3 × 4 + 5 × 4 + 4 + 4 = 44 bytes.
    bytes.append(changed).append(3, '\0');
    for (const int level : levels)
        put(level);
    for (const int word : words)
        put(word);
    bytes.append(fresh).append(3, '\0');
    return bytes + marker;
}

// One tree-file line: link, level, length byte, 128 text bytes.
QByteArray TreeLine(int level, const QByteArray& text)
{
    // The link field stays zero. A line is 4 + 4 + 1 + 128 = 137 bytes.
    QByteArray bytes(4, '\0');
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((level >> shift) & 0xFF));
    bytes.append(static_cast<char>(text.size()));
    // The text may have at most 128 bytes, or the line grows and shifts those after it. "Werk" is
    // followed by 124 zero bytes.
    return bytes + text + QByteArray(128 - text.size(), '\0');
}

class CtlSetsTest : public QxctlTest {
protected:
    CtlSetsTest()
    {
        // Set before the first run, so that the commands find the folders made here and not the
        // user's own.
        qputenv("APPDATA", home.path().toUtf8());
        QDir().mkpath(Data("Parameter"));
        QDir().mkpath(Data("Tree"));
        // The list names two sets below the root, but neither has a parameter file until a test
        // writes one.
        Write(Data("Tree/QXTree.par"), TreeLine(0, "Quietrix") + TreeLine(1, "Halle2") + TreeLine(1, "Werk"));
    }
    // The environment belongs to the whole process, and the folder goes away with the fixture;
    // later tests must not be led to it.
    ~CtlSetsTest() override { qunsetenv("APPDATA"); }

    QString Data(const char* path) const
    {
        return home.filePath(QStringLiteral("Quietrix/")) + QString::fromUtf8(path);
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // A failed ASSERT leaves only this function; the calling test goes on with the file
        // missing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // The placeholder tells a missing file from an empty one and makes a failed comparison
        // readable.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    // Command bytes of the frames that change the device: registers (3), wipers (1), stores (4).
    std::vector<int> WriteCommands()
    {
        std::vector<int> commands;
        for (const auto& frame : port.Device().AcceptedFrames()) {
            const auto type = QXProtocol::SplitCommand(frame.command).type;
            // In the bytes expected below, the type is in the low four bits and the target above
            // it. Register (3,1) is 3 << 6 | 1 << 4 | 3 = 211; setting wiper 1 is 1 << 6 | 1 = 65,
            // and storing it is 1 << 6 | 4 = 68.
            if (type == 1 || type == 3 || type == 4)
                commands.push_back(frame.command);
        }
        return commands;
    }

    std::array<int, 5> Registers()
    {
        auto& d = port.Device();
        // In the order of the words in a set file, so the result compares directly with the array
        // given to SetFile.
        return {d.DataRegister(3, 1), d.DataRegister(0, 2), d.DataRegister(0, 3), d.DataRegister(1, 1),
                d.DataRegister(2, 2)};
    }

    QTemporaryDir home;
};

TEST_F(CtlSetsTest, LoadSetSendsWordsThenLevelsAndStoresTheLevelsHalfASecondLater)
{
    // Range 1, Mikro2, electret 680 / 10K; Hoch, Messton 1000Hz; Mittel, 1100ms, +20dB;
    // - 6dBm, Mittel, Groß, Aus; 2500Hz, 108Hz.
    Write(Data("Parameter/Halle2Node.par"), SetFile({33, 20, 5}, {153, 42, 53, 102, 35}));
    // Two lists are used below: the accepted frames for the order of the commands, the received
    // ones for their times.
    port.Device().ClearAcceptedFrames();
    port.Device().ClearReceivedFrames();
    ASSERT_EQ(Run({"load-set", "Halle2"}), 0) << err.toStdString();

    EXPECT_EQ(Registers(), (std::array<int, 5>{153, 42, 53, 102, 35}));
    EXPECT_EQ(port.Device().Wiper(0), 33);
    EXPECT_EQ(port.Device().Wiper(1), 20);
    EXPECT_EQ(port.Device().Wiper(2), 5);
    // The stored levels are read back at (0,0), (1,0) and (2,0), apart from the wipers' present
    // positions.
    EXPECT_EQ(port.Device().DataRegister(0, 0), 33);
    EXPECT_EQ(port.Device().DataRegister(1, 0), 20);
    EXPECT_EQ(port.Device().DataRegister(2, 0), 5);
    // As the tree's "Einstellungen zum Quietrix": each control's word, so words 0..4 at (3,1)
    // (0,2) (0,3) (1,1) (2,2) four, three, three, four and two times; wipers 0..2; then their
    // stores.
    EXPECT_EQ(WriteCommands(), (std::vector<int>{211, 211, 211, 211, 35,  35, 35, 51,  51, 51, 83,
                                                 83,  83,  83,  163, 163, 1,  65, 129, 4,  68, 132}));

    // Zero stands for not seen. If no store came at all, the difference below is not positive and
    // the test fails.
    std::int64_t lastWiper = 0;
    std::int64_t firstStore = 0;
    for (const auto& frame : port.Device().ReceivedFrames()) {
        // Overwritten by each intact wiper frame, so it ends at the last one, while firstStore
        // keeps its first value.
        if (frame.intact && QXProtocol::SplitCommand(frame.command).type == 1)
            lastWiper = frame.atUs;
        if (frame.intact && QXProtocol::SplitCommand(frame.command).type == 4 && firstStore == 0)
            firstStore = frame.atUs;
    }
    // Times are in microseconds, so this is the half second.
    EXPECT_GE(firstStore - lastWiper, 500'000);
}

TEST_F(CtlSetsTest, LoadSetKeepsTheWindowsRules)
{
    // VOX "Aus" with the pilot tone on: the tone goes off. Bits outside the fields drop out,
    // function code 3 (no choice of its own) is sent as "Mikrofonauswahl", levels are limited.
    Write(Data("Parameter/WerkNode.par"),
          SetFile({100, -4, 63}, {4, 4 + (3 << 2) + (1 << 6), 3, 65, 2 + 0x80 + 0x04}));
    ASSERT_EQ(Run({"load-set", "Werk"}), 0) << err.toStdString();
    // The last word went in as 2 + 128 + 4 = 134 and arrives as 2.
    EXPECT_EQ(Registers(), (std::array<int, 5>{4, 0, 3, 65, 2}));
    // Levels are held to 0..63: 100 becomes 63 and -4 becomes 0.
    EXPECT_EQ(port.Device().Wiper(0), 63);
    EXPECT_EQ(port.Device().Wiper(1), 0);
    // The limited level is also the one stored, not the 100 from the file.
    EXPECT_EQ(port.Device().DataRegister(0, 0), 63);
}

TEST_F(CtlSetsTest, LoadSetFromAFileReportsWhatItSentAsJson)
{
    const QString path = home.filePath(QStringLiteral("linie.par"));
    Write(path, SetFile({40, 11, 12}, {5, 4, 9, 65, 2}));
    ASSERT_EQ(Run({"--json", "load-set", path}), 0) << err.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(out.toUtf8()).object();
    // Null because the set was named by its path; a set from the list has its name here.
    EXPECT_TRUE(result["set"].isNull());
    EXPECT_EQ(result["file"].toString(), path);
    EXPECT_EQ(result["status"].toArray(), QJsonArray({5, 4, 9, 65, 2}));
    EXPECT_EQ(result["wipers"].toArray(), QJsonArray({40, 11, 12}));
    EXPECT_EQ(port.Device().DataRegister(3, 1), 5);
}

TEST_F(CtlSetsTest, BadSetsAreRefusedBeforeAnythingIsSent)
{
    const QString folder = home.filePath(QStringLiteral("ordner.par"));
    QDir().mkpath(folder);
    // Opening a FIFO for reading normally waits for a writer, so load-set has to turn it away
    // without hanging.
    const QString fifo = home.filePath(QStringLiteral("fifo.par"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QByteArray good = SetFile({1, 2, 3}, {4, 4, 9, 65, 2});
    // One byte short, twice the length, and the right length with the marker's halves swapped:
    // three ways to be wrong, each with a message of its own.
    Write(home.filePath(QStringLiteral("kurz.par")), good.left(43));
    Write(home.filePath(QStringLiteral("lang.par")), good + good);
    Write(home.filePath(QStringLiteral("marke.par")),
          SetFile({1, 2, 3}, {4, 4, 9, 65, 2}, 0, 0, "\x55\x55\xAA\xAA"));

    // Code 4 goes with sets and files that cannot be used, code 2 with a wrong number of
    // arguments.
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{"load-set", home.filePath(QStringLiteral("fehlt.par"))}, 4, "Datei nicht geöffnet\n"},
        {{"load-set", fifo}, 4, "Datei nicht geöffnet\n"},
        {{"load-set", folder}, 4, "Datei nicht geöffnet\n"},
        {{"load-set", home.filePath(QStringLiteral("kurz.par"))}, 4, "Fehler beim Lesen vom Datenträger\n"},
        {{"load-set", home.filePath(QStringLiteral("lang.par"))}, 4, "88 statt 44 Bytes"},
        {{"load-set", home.filePath(QStringLiteral("marke.par"))}, 4, "keine gültige Parameterdatei"},
        {{"load-set", "Halle2"}, 4, "Halle2Node.par konnte nicht gelesen werden!"}, // listed, no file
        {{"load-set", "Halle3"}, 4, "Der Parametersatz \"Halle3\" steht nicht in der Liste"},
        {{"save-set", "Halle3"}, 4, "Der Parametersatz \"Halle3\" steht nicht in der Liste"},
        {{"load-set"}, 2, "genau einen Parametersatz"},
        {{"save-set", "a.par", "b.par"}, 2, "genau einen Parametersatz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        port.Device().ClearAcceptedFrames();
        EXPECT_EQ(Run(c.args), c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
        // Not even a read has been accepted: the refusal comes before any exchange with the
        // device.
        EXPECT_TRUE(port.Device().AcceptedFrames().empty()) << c.args.join(' ').toStdString();
    }
    // The refused save-set must not have created a file for a name outside the list.
    EXPECT_FALSE(QFile::exists(Data("Parameter/Halle3Node.par")));
}

TEST_F(CtlSetsTest, AListTooLargeToReadIsSaidSoNotThatTheSetIsMissing)
{
    QByteArray huge = TreeLine(0, "Quietrix") + TreeLine(1, "Werk");
    // One byte over the limit, 1048577 in all. The valid lines stay at the front, so a reader that
    // merely cut the file off would still find Werk.
    huge.resize(1024 * 1024 + 1, '\0');
    Write(Data("Tree/QXTree.par"), huge);
    for (const char* command : {"load-set", "save-set"}) {
        EXPECT_EQ(Run({command, "Werk"}), 4);
        EXPECT_EQ(err,
                  "Die Liste " + Data("Tree/QXTree.par") + " ist größer als 1 MiB und wird nicht gelesen\n");
    }
    // The list is not emptied in this test, so this covers both commands.
    EXPECT_TRUE(port.Device().AcceptedFrames().empty());
}

// A set file whose name begins with '-' is named after "--"; before it, the name is an option.
TEST_F(CtlSetsTest, SetFileNamedWithADashFollowsDoubleDash)
{
    // The working directory belongs to the whole process. It is changed so that the relative name
    // lands in the temporary folder, and put back at the end.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    // Comes first because it creates the file the later load reads.
    EXPECT_EQ(Run({"save-set", "--", "-werk.par"}), 0) << err.toStdString();
    EXPECT_EQ(Read(home.filePath(QStringLiteral("-werk.par"))).size(), 44);
    port.Device().ClearAcceptedFrames();
    EXPECT_EQ(Run({"load-set", "-werk.par"}), 2);
    EXPECT_EQ(err, QStringLiteral("Unbekannte Option \"-werk.par\"\n"));
    EXPECT_TRUE(port.Device().AcceptedFrames().empty());
    // An option still counts as one before the double dash.
    EXPECT_EQ(Run({"load-set", "--json", "--", "-werk.par"}), 0) << err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(out.toUtf8()).object()["file"].toString(), QStringLiteral("-werk.par"));
    QDir::setCurrent(current);
}

TEST_F(CtlSetsTest, SaveSetWritesTheDevicesStateAsTheTreeFillsASet)
{
    auto& d = port.Device();
    d.SetWiper(0, 21);
    d.SetWiper(1, 22);
    d.SetWiper(2, 23);
    d.SetDataRegister(3, 1, 153);
    d.SetDataRegister(0, 2, 4 + (1 << 6)); // pilot tone on ...
    d.SetDataRegister(0, 3, 3 + (2 << 2)); // ... with VOX "Aus": the set gets it off
    d.SetDataRegister(1, 1, 102);
    d.SetDataRegister(2, 2, 35);
    d.ClearAcceptedFrames();
    ASSERT_EQ(Run({"--json", "save-set", "Halle2"}), 0) << err.toStdString();
    // The pilot tone's 64 is gone from the second word: 4 + 64 = 68 is saved as 4. The third is 3
    // + 8 = 11, unchanged. The leading flag byte is written as 1, the later one as 0.
    EXPECT_EQ(Read(Data("Parameter/Halle2Node.par")), SetFile({21, 22, 23}, {153, 4, 11, 102, 35}, 1, 0));
    // Saving only reads: no register, wiper or store command may have been accepted.
    EXPECT_TRUE(WriteCommands().empty());
    const QJsonObject result = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(result["set"].toString(), QStringLiteral("Halle2"));
    EXPECT_EQ(result["status"].toArray(), QJsonArray({153, 4, 11, 102, 35}));
    EXPECT_EQ(result["wipers"].toArray(), QJsonArray({21, 22, 23}));

    // A link in the file's place is replaced; the file it points to stays as it was.
    const QString target = home.filePath(QStringLiteral("fremd.txt"));
    Write(target, "fremd");
    const QString link = home.filePath(QStringLiteral("verweis.par"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(Run({"save-set", link}), 0) << err.toStdString();
    EXPECT_EQ(Read(target), QByteArray("fremd"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(link).size(), 44);
}

TEST_F(CtlSetsTest, SaveSetFailuresLeaveNoFile)
{
    // The parent folder does not exist, so the file cannot be created in it.
    const QString path = home.filePath(QStringLiteral("fehlt/neu.par"));
    EXPECT_EQ(Run({"save-set", path}), 4);
    EXPECT_TRUE(
        err.startsWith(QStringLiteral("Datei nicht geöffnet\nFehler beim Schreiben der Knotendatei\n")))
        << err.toStdString();

    // A folder in the file's place: the new file cannot be put there, and none is left beside it.
    const QString folder = home.filePath(QStringLiteral("sets/ordner.par"));
    QDir().mkpath(folder);
    EXPECT_EQ(Run({"save-set", folder}), 4);
    // Hidden entries are listed too, so a leftover temporary file would show up here.
    EXPECT_EQ(QDir(home.filePath(QStringLiteral("sets")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"ordner.par"});
    EXPECT_TRUE(QDir(folder).isEmpty());

    port.SetAttached(false);
    EXPECT_EQ(Run({"save-set", "Werk"}), 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Entweder ist der Quietrix nicht angeschlossen")));
    // With no device to read from, no file may appear, not even an empty one.
    EXPECT_FALSE(QFile::exists(Data("Parameter/WerkNode.par")));
}

TEST_F(CtlSetsTest, DeviceFailuresGiveTheWindowsTexts)
{
    Write(Data("Parameter/WerkNode.par"), SetFile({30, 31, 32}, {4, 4, 9, 65, 2}));
    port.Device().SetFailingStore(true);
    EXPECT_EQ(Run({"load-set", "Werk"}), 1);
    EXPECT_EQ(err,
              QStringLiteral("Permanente Abspeicherung für das Potentiometer \n  Ausgangspegel\n  Mikrofon1\n"
                             "  Mikrofon2\nist fehlgeschlagen\n"));
    // The levels were set although storing them failed; only the permanent copy is missing.
    EXPECT_EQ(port.Device().Wiper(2), 32);

    // A wiper that keeps its position stops the transfer before anything is stored.
    port.Device().SetFailingStore(false);
    port.Device().SetStuckWiper(1, true);
    // The first load left wiper 1 at 31. Asking for 41 makes the stuck wiper show; with 31 again
    // it would already match.
    Write(Data("Parameter/WerkNode.par"), SetFile({30, 41, 32}, {4, 4, 9, 65, 2}));
    port.Device().ClearAcceptedFrames();
    EXPECT_EQ(Run({"load-set", "Werk"}), 1);
    EXPECT_EQ(err,
              QStringLiteral(
                  "Fehler Im Quietrix: Potentiometer für \n  Mikrofon1\nentspricht nicht dem Vorgabewert\n"));
    // Wiper 1 is sent four times (65) and then given up. Wiper 2 (129) and the stores (4, 68, 132)
    // never follow.
    EXPECT_EQ(WriteCommands(), (std::vector<int>{211, 211, 211, 211, 35,  35, 35, 51, 51, 51, 83,
                                                 83,  83,  83,  163, 163, 1,  65, 65, 65, 65}));

    port.SetAttached(false);
    EXPECT_EQ(Run({"load-set", "Werk"}), 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Entweder ist der Quietrix nicht angeschlossen")));
}

TEST_F(CtlSetsTest, LogKeepsALinePerLoadedSet)
{
    Write(Data("Parameter/WerkNode.par"), SetFile({30, 31, 32}, {4, 4, 9, 65, 2}));
    port.Device().SetSerialNumber(1000);
    const QString log = home.filePath(QStringLiteral("linie3.csv"));
    // The program version is the low byte of the version word.
    const QString program = QString::number(port.Device().VersionWord() & 0xFF);
    ASSERT_EQ(Run({"--log", log, "load-set", "Werk"}), 0) << err.toStdString();
    ASSERT_EQ(Run({"--log", log, "save-set", "Werk"}), 0) << err.toStdString(); // changes no device: no line
    const QStringList lines = QString::fromUtf8(Read(log)).split('\n', Qt::SkipEmptyParts);
    // One line after two runs: the file has no heading, and save-set added nothing.
    ASSERT_EQ(lines.size(), 1);
    // The first column is left out of the comparison. Then come the serial number, the program
    // version in two columns, the command and the outcome.
    EXPECT_EQ(lines[0].split(',').mid(1), (QStringList{"1000", program, program, "load-set Werk", "ok"}));
}

} // namespace
