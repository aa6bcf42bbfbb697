/*
 * Checks how TIni reads and writes the port, the port index and the contact details in an ini
 * file, and what it reports when it cannot. Each test takes a path in a temporary folder, lets a
 * TIni load or save there, and compares the values in memory, the raw bytes on disk and the
 * recorded message boxes. Loading falls back to defaults for missing or unusable values, but a
 * file that cannot be read at all leaves the values as they were. Because errors are shown as
 * boxes, the tests also check that no box came up where none belongs.
 */
#include "settings/InitUnit.h"

#include "platform/MessageScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The start of each error box. A refused oversized file adds a carriage return and a reason after
// it.
const QString kReadError = QStringLiteral("Fehler bei Lesen von Qxsetup.Ini!");
const QString kWriteError = QStringLiteral("Fehler bei Schreiben von Qxsetup.Ini!");

class Settings : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a path
    // without a folder.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Each call gives a file of its own: QSettings caches files per process by path and
    // time stamp, and a file rewritten behind its back within one tick would read stale.
    QString NewPath() { return folder_.path() + QStringLiteral("/%1/Qxsetup.Ini").arg(++files_); }
    // Makes the numbered folder that NewPath only names. The content is flushed when the QFile is
    // destroyed at the return, so the caller can load the path at once.
    QString WriteFile(const QByteArray& content)
    {
        const QString path = NewPath();
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QFile::WriteOnly));
        file.write(content);
        return path;
    }
    // A file that cannot be opened reads as empty, so an empty result alone does not show that the
    // file exists.
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Exactly one error box, beeped, with OK and help context 0.
    void ExpectOnlyError(const QString& text)
    {
        // A wrong count leaves only this helper, before the access to the first message; the
        // calling test goes on.
        ASSERT_EQ(script_.Messages().size(), 1u);
        const auto& message = script_.Messages()[0];
        EXPECT_EQ(message.request.text, text);
        EXPECT_EQ(message.request.type, qx::MsgType::Error);
        EXPECT_EQ(message.request.buttons, qx::Btn::OK);
        EXPECT_EQ(message.request.helpContext, 0);
        EXPECT_TRUE(message.afterBeep);
        // Empties the record so that the next load or save in the same test is again judged by
        // exactly one box.
        script_.ClearRecords();
    }

    // It is not handed to TIni, yet it records the boxes TIni raises, so it has to exist while the
    // test body runs.
    qx::MessageScript script_;
    QTemporaryDir folder_;
    int files_ = 0;
};

TEST_F(Settings, BareFileNameLivesInTheConfigFolder)
{
    // qgetenv alone cannot tell an unset variable from an empty one. The flag lets the end of the
    // check restore exactly the state found, so later tests see the same environment.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
    EXPECT_EQ(TIni().FilePath(), folder_.path() + "/Qxsetup.Ini");
    wasSet ? qputenv("XDG_CONFIG_HOME", saved) : qunsetenv("XDG_CONFIG_HOME");

    // A path that already names a folder is taken as it is.
    EXPECT_EQ(TIni("/some/where/x.ini").FilePath(), "/some/where/x.ini");
}

// The port and index are set to other values first, so the result shows that loading really puts
// the defaults back: index 0 and port 888, which is 0x378. A missing file is a normal first start,
// so no box appears.
TEST_F(Settings, DefaultsWithoutFile)
{
    TIni ini(NewPath());
    ini.SetPort(1);
    ini.SetPortIndex(3);
    EXPECT_EQ(ini.LoadSettings(), 0);
    EXPECT_EQ(ini.GetPortIndex(), 0);
    EXPECT_EQ(ini.GetPort(), 888);
    EXPECT_TRUE(script_.Messages().empty());
}

// The setters run in the opposite order to the lines in the file, so the order comes from the
// save. Ports are written in decimal: 0x1234 becomes 4096 + 512 + 48 + 4 = 4660. NewPath creates
// no folder, so the save must also make it.
TEST_F(Settings, SaveWritesPortBeforePortIndexInDecimal)
{
    struct Case {
        int index;
        int port;
        QByteArray text;
    };
    const Case cases[] = {
        {0, 0x378, "[Interface]\nPort=888\nPortIndex=0\n"},
        {1, 0x278, "[Interface]\nPort=632\nPortIndex=1\n"},
        {2, 0xFED8, "[Interface]\nPort=65240\nPortIndex=2\n"},
        {4, 0x1234, "[Interface]\nPort=4660\nPortIndex=4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        TIni ini(NewPath());
        ini.SetPortIndex(c.index);
        ini.SetPort(c.port);
        EXPECT_TRUE(ini.SaveSettings());
        EXPECT_EQ(ReadFile(ini.FilePath()).trimmed(), c.text.trimmed());

        // A second object starts without the values, so what it returns must have come from the
        // file.
        TIni again(ini.FilePath());
        again.LoadSettings();
        EXPECT_EQ(again.GetPortIndex(), c.index);
        EXPECT_EQ(again.GetPort(), c.port);
    }
    EXPECT_TRUE(script_.Messages().empty());
}

TEST_F(Settings, SaveKeepsTheRestOfAnExistingFile)
{
    // PortIndex stands before Port here, with a foreign key between them. The save has to put the
    // two into its own order and still keep the foreign key and section.
    const QString path = WriteFile("[Other]\nzeta=1\n[Interface]\nPortIndex=1\nExtra=ja\nPort=632\n");
    TIni ini(path);
    ini.SetPortIndex(2);
    ini.SetPort(65240);
    ASSERT_TRUE(ini.SaveSettings());

    const QByteArray text = ReadFile(path);
    EXPECT_TRUE(text.contains("[Other]\nzeta=1\n")) << text.constData();
    EXPECT_TRUE(text.contains("Extra=ja\n")) << text.constData();
    // The line breaks in the pattern make it match a whole line, so a longer key or number is not
    // taken for it.
    const auto port = text.indexOf("\nPort=65240\n");
    const auto index = text.indexOf("\nPortIndex=2\n");
    // indexOf gives -1 for a missing line, and a missing Port would then pass the order check
    // below.
    ASSERT_GE(port, 0) << text.constData();
    ASSERT_GE(index, 0) << text.constData();
    EXPECT_LT(port, index);
}

// Each key falls back by itself: text, hexadecimal, a list or a number too large for int gives 888
// or 0. A number that does parse is kept even if it makes no sense, such as index 9 or port -5.
// The port is not derived from the index either, so index 1 without a Port gives 888, not 632.
TEST_F(Settings, LoadTakesWhatTheFileHolds)
{
    struct Case {
        const char* what;
        QByteArray content;
        int index;
        int port;
        int safeIndex;
    };
    const Case cases[] = {
        {"mismatched pair kept", "[Interface]\nPort=632\nPortIndex=3\n", 3, 632, 3},
        {"either key order", "[Interface]\nPortIndex=2\nPort=65240\n", 2, 65240, 2},
        {"blanks around values", "[Interface]\nPort = 0632 \r\nPortIndex= 1\r\n", 1, 632, 1},
        {"no numbers", "[Interface]\nPort=abc\nPortIndex=0x1\n", 0, 888, 0},
        {"hexadecimal is no number", "[Interface]\nPort=$378\n", 0, 888, 0},
        {"too large", "[Interface]\nPort=99999999999\n", 0, 888, 0},
        {"list value", "[Interface]\nPortIndex=1,2\n", 0, 888, 0},
        {"missing section", "[Other]\nPort=1\nPortIndex=1\n", 0, 888, 0},
        {"missing Port", "[Interface]\nPortIndex=1\n", 1, 888, 1},
        {"empty file", "", 0, 888, 0},
        {"negative values", "[Interface]\nPort=-5\nPortIndex=-1\n", -1, -5, 4},
        {"index above the table", "[Interface]\nPort=1234\nPortIndex=9\n", 9, 1234, 4},
        {"extreme index", "[Interface]\nPortIndex=-2147483648\n", INT_MIN, 888, 4},
        {"keys in any case", "[Interface]\nport=632\nPORTINDEX=1\n", 1, 632, 1},
        {"section in any case", "[INTERFACE]\nPort=65240\nportindex=2\n", 2, 65240, 2},
        {"exact spelling wins", "[interface]\nport=1\n[Interface]\nPort=632\nPortIndex=1\n", 1, 632, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TIni ini(WriteFile(c.content));
        EXPECT_EQ(ini.LoadSettings(), 0);
        EXPECT_EQ(ini.GetPortIndex(), c.index);
        EXPECT_EQ(ini.GetPort(), c.port);

        // The loaded index is kept raw, so it must pass through SafePortIndex before it reaches a
        // table. Indexes from 0 to 4 stay as they are; -1, 9 and INT_MIN become 4, the entry for
        // an individual address.
        const int safe = SafePortIndex(ini.GetPortIndex());
        EXPECT_EQ(safe, c.safeIndex);
        // Every table is read through the safe index; the sanitizers catch a stray one.
        EXPECT_FALSE(QString::fromLatin1(PortNames[safe]).isEmpty());
        // Holds for entry 4 too, whose text is four blanks and whose address is 0.
        EXPECT_EQ(QString::fromLatin1(PortAddressTexts[safe]).size(), 4);
        EXPECT_GE(PortAddresses[safe], 0);
    }
    EXPECT_TRUE(script_.Messages().empty());
}

// The old lines are in lower case. After the save only the standard spelling may remain, or the
// file would hold two ports. The foreign key from the old section has to survive the change.
TEST_F(Settings, SaveOfAHandEditedFileLeavesOneSpellingAsWrittenToday)
{
    const QString path = WriteFile("[interface]\nport=632\nportindex=1\nExtra=ja\n");
    TIni ini(path);
    ini.LoadSettings();
    ini.SetPortIndex(0);
    ini.SetPort(888);
    ASSERT_TRUE(ini.SaveSettings());
    const QByteArray text = ReadFile(path);
    EXPECT_TRUE(text.contains("[Interface]\nPort=888\nPortIndex=0\n")) << text.constData();
    EXPECT_FALSE(text.contains("port=632")) << text.constData();
    EXPECT_TRUE(text.contains("Extra=ja")) << text.constData();

    TIni again(path);
    again.LoadSettings();
    EXPECT_EQ(again.GetPort(), 888);
    EXPECT_EQ(again.GetPortIndex(), 0);
}

TEST_F(Settings, PortTable)
{
    // The loop below runs to kPortCount, so a new port needs an entry in each of these three
    // lists.
    const char* names[] = {"LPT1: 0378", "LPT2: 0278", "PC-Card: FED8 (W2000/XP)", "PC-Card: 1420 (W98/ME)",
                           "PC-Card: individuelle Adresse"};
    const char* texts[] = {"0378", "0278", "FED8", "1420", "    "};
    const int addresses[] = {0x378, 0x278, 0xFED8, 0x1420, 0};
    for (int i = 0; i < kPortCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(PortNames[i], names[i]);
        EXPECT_LE(std::strlen(PortNames[i]), 37u);
        EXPECT_STREQ(PortAddressTexts[i], texts[i]);
        EXPECT_EQ(PortAddresses[i], addresses[i]);
        // The individual address has blanks for its text and 0 for its value, so there is no
        // hexadecimal text to compare. For the others both tables must agree: "FED8" is 65240.
        if (addresses[i] != 0) {
            EXPECT_EQ(QString(PortAddressTexts[i]).toInt(nullptr, 16), addresses[i]);
        }
    }
}

TEST_F(Settings, UnwritableFileKeepsTheValuesAndSaysSo)
{
    // A regular file where the folder should be: no folder, not even for root.
    const QString blocker = WriteFile("kein Ordner");
    // The path leads through a regular file, so neither the folder nor the settings file can be
    // created.
    TIni ini(blocker + "/Qxsetup.Ini");
    ini.SetPortIndex(2);
    ini.SetPort(65240);

    EXPECT_FALSE(ini.SaveSettings());
    ExpectOnlyError(kWriteError);
    // A failed save must not cost the user the choice: the values in memory stay usable for this
    // run.
    EXPECT_EQ(ini.GetPortIndex(), 2);
    EXPECT_EQ(ini.GetPort(), 65240);
}

// Covers things that exist at the path but cannot be read as settings. Loading then shows a box
// and keeps the values set before, unlike a missing file, which brings the defaults. Whether a
// save may follow depends on what stands there.
TEST_F(Settings, UnreadableFileSaysSo)
{
    struct Case {
        const char* what;
        std::optional<QByteArray> content; // none: a folder or a FIFO stands where the file should be
        bool canSave;
        bool fifo = false;
    };
    const Case cases[] = {
        {"folder in its place", std::nullopt, false},
        // Neither waited on at start nor replaced by the save.
        {"FIFO in its place", std::nullopt, false, true},
        // QSettings rewrites such a file with what it could parse.
        {"unclosed section", QByteArray("[Interface\nPort=632\nPortIndex=1\n"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString path;
        if (c.content) {
            path = WriteFile(*c.content);
        } else if (c.fifo) {
            path = NewPath();
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            // Only the parent folder is made beforehand, since mkfifo needs the name itself to be
            // free.
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            path = NewPath();
            // Makes a folder at the very path where the file is expected.
            ASSERT_TRUE(QDir().mkpath(path));
        }

        TIni ini(path);
        ini.SetPortIndex(2);
        ini.SetPort(65240);
        // The return value is 0 here as well, so it does not tell a failed load from a good one;
        // the box does.
        EXPECT_EQ(ini.LoadSettings(), 0);
        ExpectOnlyError(kReadError);
        EXPECT_EQ(ini.GetPortIndex(), 2) << "nothing was read, nothing changed";
        EXPECT_EQ(ini.GetPort(), 65240);

        EXPECT_EQ(ini.SaveSettings(), c.canSave);
        if (c.canSave) {
            EXPECT_TRUE(script_.Messages().empty());
            // These are the values set before the failed load, which shows that the save writes
            // memory and not the 632 from the damaged file.
            EXPECT_TRUE(ReadFile(path).contains("Port=65240\nPortIndex=2\n")) << ReadFile(path).constData();
        } else {
            ExpectOnlyError(kWriteError);
            // Replacing the folder or FIFO by a new regular file would make this true, even if the
            // save reported failure.
            EXPECT_FALSE(QFileInfo(path).isFile());
        }
    }
}

TEST_F(Settings, AFileLargerThan64KiBIsNeitherReadNorReplaced)
{
    QByteArray huge("[Interface]\nPort=632\nPortIndex=1\n");
    // Pads to 65537 bytes, one more than the limit. Taking off one byte further down gives exactly
    // 65536, which must still load, so the limit is inclusive.
    huge.append(64 * 1024 - huge.size() + 1, '#');
    const QString path = WriteFile(huge);
    TIni ini(path);
    EXPECT_EQ(ini.LoadSettings(), 0);
    ExpectOnlyError(kReadError + "\r" + path + " ist größer als 64 KiB und keine Einstellungsdatei.");
    // No setter was called, so this is the value a new TIni starts with.
    EXPECT_EQ(ini.GetPort(), 0x378) << "nothing read";
    EXPECT_FALSE(ini.SaveSettings());
    ExpectOnlyError(kWriteError + "\r" + path + " ist größer als 64 KiB und keine Einstellungsdatei.");
    // Compares every byte: the refused save must leave the file exactly as it was.
    EXPECT_EQ(ReadFile(path), huge);

    // 64 KiB itself is a settings file.
    huge.chop(1);
    const QString limit = WriteFile(huge);
    TIni fits(limit);
    fits.LoadSettings();
    EXPECT_TRUE(script_.Messages().empty());
    EXPECT_EQ(fits.GetPort(), 632);
}

} // namespace

namespace {

// Contacts are replaced one by one: a key with a value overrides its built-in text, while an empty
// or absent one leaves it. The built-in set is read through a path without a file.
TEST_F(Settings, AboutContactsAreNeutralUnlessTheFileNamesOthers)
{
    TIni builtIn(NewPath());
    builtIn.LoadSettings();
    // A reference into builtIn, which therefore has to live until the last comparison with it.
    const TAboutContacts& neutral = builtIn.AboutContacts();
    EXPECT_EQ(neutral.AboutUrl, "www.quietrix.example");
    EXPECT_EQ(neutral.AboutEmail, "service@quietrix.example");
    for (const QString& text : {neutral.AboutCopyright, neutral.AboutTelefon, neutral.AboutFax})
        EXPECT_FALSE(text.isEmpty());

    const QString path = WriteFile("[Interface]\nPort=632\nPortIndex=1\n"
                                   "[About]\nAboutEmail=hilfe@beispiel.example\nAboutFax=\n"
                                   "AboutCopyright=\xc2\xa9 Gr\xc3\xbcn & S\xc3\xb6hne\n");
    TIni ini(path);
    ini.LoadSettings();
    EXPECT_EQ(ini.AboutContacts().AboutEmail, "hilfe@beispiel.example");
    EXPECT_EQ(ini.AboutContacts().AboutCopyright, QStringLiteral("© Grün & Söhne"));
    EXPECT_EQ(ini.AboutContacts().AboutFax, neutral.AboutFax) << "an empty value keeps the built-in one";
    EXPECT_EQ(ini.AboutContacts().AboutUrl, neutral.AboutUrl);

    // Section and keys in any case, as for the port.
    TIni spelt(WriteFile("[about]\nABOUTURL=www.gross.example\naboutTelefon=+49 1\n"));
    spelt.LoadSettings();
    EXPECT_EQ(spelt.AboutContacts().AboutUrl, "www.gross.example");
    EXPECT_EQ(spelt.AboutContacts().AboutTelefon, "+49 1");

    // Saving the port leaves the user's contacts in the file.
    ini.SetPortIndex(0);
    ini.SetPort(888);
    ASSERT_TRUE(ini.SaveSettings());
    // AboutEmail belongs to a section the port's save does not write itself, so it must be carried
    // over from the file.
    EXPECT_TRUE(ReadFile(path).contains("AboutEmail=hilfe@beispiel.example")) << ReadFile(path).constData();
    EXPECT_TRUE(script_.Messages().empty());
}

} // namespace
