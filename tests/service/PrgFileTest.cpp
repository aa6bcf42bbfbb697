// Program files as the transfer window loads and checks them: layout, masking, scrambling,
// checksum, and every refusal.

#include "ServiceFixture.h"

#include "service/FixedFont.h"
#include "service/PrgFile.h"
#include "service/PrgTransferUnit.h"

#include <QDateTime>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace qxtest {
namespace {

class PrgFileCheck : public ServiceTest {
protected:
    PrgFileCheck()
        : window(&host->owner, *host)
    {
    }

    // Checks the file as the list would, returning the result; boxes go to the script.
    bool Check(const QString& path) { return window.CheckPrgFile(path); }

    QStringList Memo() const { return window.Memo1->toPlainText().split(QLatin1Char('\n')); }

    // The box names the file as it is on disk, not the upper-cased path.
    QString WrongFormat(const QString& path) const
    {
        return QStringLiteral("Das Programm \"") + path + QStringLiteral("\" hat ein falsches Datenformat");
    }

    TPrgTransfer window;
};

TEST_F(PrgFileCheck, ValidFileShowsItsHeaderAndLeavesTheCodeDescrambled)
{
    DspFile f;
    f.code = DspFile::Code(20, 9);
    f.type = 2;
    const QString path = Write(QStringLiteral("prog.dsp"), f.Bytes());
    ASSERT_TRUE(Check(path));
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_EQ(Memo(), (QStringList{
                          "Programmbeschreibung: ",
                          "",
                          "Gesamtlänge     : 20",
                          "Code+Endemarker : 1111",
                          QStringLiteral("Prüfsumme       : %1").arg(f.TrueSum()),
                          "GerätIdentnummer: 2",
                          "ProgrammOffset  : 400",
                          "Programmversion : V 1.07",
                          "Erstellungsdatum: 15.12.2026",
                          "Firma           : Testfirma",
                          "Kurzbemerkung   : eins",
                          "                  zwei",
                          "                  drei",
                          "                  vier",
                      }));
    EXPECT_EQ(GesLen, 20);
    EXPECT_EQ(PrgSumme, f.TrueSum());
    EXPECT_EQ(window.OffsetP, 400);
    // Plain code words, high byte first, then the end word.
    EXPECT_EQ(PrgBuffer[400], 0x3C);
    EXPECT_EQ(PrgBuffer[401], 9);
    EXPECT_EQ(PrgBuffer[402] << 8 | PrgBuffer[403], 1111);
    EXPECT_EQ(PrgBuffer[440] << 8 | PrgBuffer[441], 0);
}

TEST_F(PrgFileCheck, LengthWordComesFromTheWordTheDeviceTypeNames)
{
    const struct {
        std::uint16_t type;
        const char* line;
    } cases[] = {{2, "Code+Endemarker : 1111"},
                 {3, "Code+Endemarker : 5555"},
                 {4, "Code+Endemarker : 0"},
                 {0, "Code+Endemarker : 0"}};
    for (const auto& c : cases) {
        DspFile f;
        f.type = c.type;
        ASSERT_TRUE(Check(Write(QStringLiteral("t.dsp"), f.Bytes()))) << c.type;
        EXPECT_EQ(Memo().value(3), QString::fromUtf8(c.line));
        EXPECT_EQ(Memo().value(5), QStringLiteral("GerätIdentnummer: %1").arg(c.type));
    }
}

TEST_F(PrgFileCheck, TextLengthByteBeyondItsFieldShowsTheFollowingBytes)
{
    DspFile f;
    f.version = "ABCDEFGHIJKL"; // fills the field
    f.date = "15.12.2026";
    QByteArray bytes = f.Bytes();
    bytes[8] = 14; // two more: the date's length byte (10) and its first character
    ASSERT_TRUE(Check(Write(QStringLiteral("t.dsp"), bytes)));
    EXPECT_TRUE(window.Memo1->toPlainText().contains(
        QStringLiteral("Programmversion : ABCDEFGHIJKL\n1\nErstellungsdatum: 15.12.2026")));
}

TEST_F(PrgFileCheck, TextBytesAreLatin1)
{
    DspFile f;
    f.company = "M\xFC"
                "ller & S\xF6hne"; // ü, ö in ISO 8859-1
    ASSERT_TRUE(Check(Write(QStringLiteral("t.dsp"), f.Bytes())));
    EXPECT_EQ(Memo().value(9), QStringLiteral("Firma           : Müller & Söhne"));
}

TEST_F(PrgFileCheck, EndWordOtherThanZeroPassesTheFileCheck)
{
    DspFile f;
    f.endWord = 0x1234;
    EXPECT_TRUE(Check(Write(QStringLiteral("t.dsp"), f.Bytes())));
}

TEST_F(PrgFileCheck, TrailingPartialBlockIsNotRead)
{
    DspFile f;
    f.code = DspFile::Code(10);
    f.offset = 300;
    // Code and end word end at byte 322; a file of 383 bytes holds them, but only its
    // first 256 bytes (two whole blocks) are read.
    f.size = 383;
    EXPECT_FALSE(Check(Write(QStringLiteral("part.dsp"), f.Bytes())));

    f.offset = 312;
    f.code = DspFile::Code(31);
    f.size = 384 + 50; // the end word ends at 376, within three whole blocks; 50 bytes dropped
    EXPECT_TRUE(Check(Write(QStringLiteral("part.dsp"), f.Bytes())));
}

// Every refusal gives the wrong-format box with the file's path, after a beep, and
// leaves the memo and "Start" as they were.
TEST_F(PrgFileCheck, RefusedFiles)
{
    const QString bad = DspFolder() + QStringLiteral("/bad.dsp");
    struct Case {
        const char* what;
        std::function<QByteArray()> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", [] { return QByteArray(); }},
        {"shorter than a block", [] { return DspFile().Bytes().left(127); }},
        {"two blocks: header incomplete", [] { return DspFile().Bytes().left(256); }},
        {"no code words, sum 0",
         [] {
             DspFile f;
             f.gesLen = 0;
             f.sum = 0;
             return f.Bytes();
         }},
        {"checksum differs",
         [] {
             DspFile f;
             f.sum = static_cast<std::uint16_t>(f.TrueSum() + 1);
             return f.Bytes();
         }},
        {"code past the end of the file",
         [] {
             DspFile f;
             f.gesLen = 2000;
             return f.Bytes();
         }},
        {"code past the buffer",
         [] {
             DspFile f;
             f.offset = 16000;
             f.code = DspFile::Code(192); // 16000 + 384 + 2 = 16386: fits exactly ...
             f.gesLen = 193;              // ... one word more does not
             f.size = 16384;
             return f.Bytes();
         }},
        {"type 3: length word (code word 5) past the file and the buffer",
         [] {
             DspFile f;
             f.type = 3;
             f.code = DspFile::Code(1);
             f.offset = 16380; // code and end word end at 16384; word 5 would be 16390..16391
             f.size = 16384;
             return f.Bytes();
         }},
        {"type 3: length word past the file, inside the buffer",
         [] {
             DspFile f;
             f.type = 3;
             f.code = DspFile::Code(2);
             f.offset = 16374; // code and end word end at 16380; word 5 would be 16384..16385
             f.size = 16384;
             return f.Bytes();
         }},
        {"more than 128 blocks",
         [] {
             DspFile f;
             f.size = 128 * 128 + 128;
             return f.Bytes();
         }},
        {"garbage", [] { return QByteArray(4096, '\xA7'); }},
    };
    // A valid file first: its bytes must not help any later one.
    DspFile good;
    good.code = DspFile::Code(3000);
    ASSERT_TRUE(Check(Write(QStringLiteral("good.dsp"), good.Bytes())));
    window.ButtonAccept->setEnabled(true);
    const QStringList memo = Memo();
    for (const Case& c : cases) {
        script.ClearRecords();
        Write(QStringLiteral("bad.dsp"), c.bytes());
        EXPECT_FALSE(Check(DspFolder() + QStringLiteral("/bad.dsp"))) << c.what;
        ASSERT_EQ(script.Texts(), QStringList{WrongFormat(bad)}) << c.what;
        EXPECT_TRUE(script.Messages()[0].afterBeep) << c.what;
        EXPECT_EQ(script.Messages()[0].request.type, qx::MsgType::Error);
        EXPECT_EQ(Memo(), memo) << c.what;
    }
}

// The same header as a good file that was loaded before, but the file ends early: the
// bytes the earlier file left in the buffer would make it pass.
TEST_F(PrgFileCheck, TruncatedFileNeverReusesTheBytesOfTheFileBefore)
{
    DspFile f;
    f.code = DspFile::Code(1000);
    const QByteArray full = f.Bytes();
    ASSERT_TRUE(Check(Write(QStringLiteral("full.dsp"), full)));
    EXPECT_FALSE(Check(Write(QStringLiteral("cut.dsp"), full.left(1024))));
}

TEST_F(PrgFileCheck, SpecialFilesAreRefusedWithoutHanging)
{
    const QString folder = DspFolder();
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/x.dsp")));
    ASSERT_EQ(mkfifo((folder + QStringLiteral("/fifo.dsp")).toUtf8().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("/zero.dsp")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/none"), folder + QStringLiteral("/dangling.dsp")));
    for (const char* name : {"x.dsp", "fifo.dsp", "zero.dsp", "dangling.dsp", "missing.dsp"}) {
        script.ClearRecords();
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
        EXPECT_FALSE(Check(path)) << name;
        EXPECT_EQ(script.Texts(), QStringList{WrongFormat(path)}) << name;
    }
}

TEST_F(PrgFileCheck, UnreadableFileIsOfWrongFormat)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString path = Write(QStringLiteral("locked.dsp"), DspFile().Bytes());
    ASSERT_EQ(chmod(path.toUtf8().constData(), 0), 0);
    EXPECT_FALSE(Check(path));
    EXPECT_EQ(script.Texts(), QStringList{WrongFormat(path)});
}

TEST_F(PrgFileCheck, PathIsUpperCasedAndCutAfterTheFirstDsp)
{
    EXPECT_EQ(TPrgTransfer::PrgFileName(QStringLiteral("/a/b/prog.dsp    15.12.2026 10:11:12")),
              QStringLiteral("/A/B/PROG.DSP"));
    EXPECT_EQ(TPrgTransfer::PrgFileName(QStringLiteral("/x.Dsp.d/äprog.dsp")), QStringLiteral("/X.DSP"));
    EXPECT_EQ(TPrgTransfer::PrgFileName(QStringLiteral("/a/prog.bin")), QString());
}

TEST_F(PrgFileCheck, PathWithoutDspIsAnInvalidName)
{
    const QString path = Write(QStringLiteral("prog.bin"), DspFile().Bytes());
    EXPECT_FALSE(Check(path));
    EXPECT_EQ(script.Texts(),
              QStringList{QStringLiteral("Der Programmname \"") + path + QStringLiteral("\" ist ungültig")});
    EXPECT_TRUE(script.Messages()[0].afterBeep);
}

TEST_F(PrgFileCheck, LowerCaseNamesAreFoundThroughTheUpperCasedPath)
{
    const QString folder = dir.path() + QStringLiteral("/Mixed/Case");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/Prog.dsp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(DspFile().Bytes());
    file.close();
    EXPECT_TRUE(Check(folder + QStringLiteral("/Prog.dsp")));

    // A folder whose name holds ".dsp" cuts the path there: that is no file.
    const QString trap = dir.path() + QStringLiteral("/old.dsp.d");
    QDir().mkpath(trap);
    QFile inner(trap + QStringLiteral("/p.dsp"));
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.write(DspFile().Bytes());
    inner.close();
    script.ClearRecords();
    EXPECT_FALSE(Check(trap + QStringLiteral("/p.dsp")));
    EXPECT_EQ(script.Texts(), QStringList{WrongFormat(dir.path() + QStringLiteral("/old.dsp"))});
}

// A short type-3 program whose length word lies within the file's blocks is shown as read.
TEST_F(PrgFileCheck, ShortTypeThreeProgramWithItsLengthWordInTheFileIsValid)
{
    DspFile f;
    f.type = 3;
    f.code = DspFile::Code(1);
    f.offset = 16370; // word 5 at 16380..16381, the last bytes but two of the file
    f.size = 16384;
    QByteArray bytes = f.Bytes();
    bytes[16380] = '\x12';
    bytes[16381] = '\x34';
    ASSERT_TRUE(Check(Write(QStringLiteral("short.dsp"), bytes)));
    EXPECT_EQ(Memo().value(3), QStringLiteral("Code+Endemarker : 4660"));
}

// The row's name is the file: an exact name is never traded for one that differs in case or
// is shorter, and a folder that can be entered but not listed does not hide it.
TEST_F(PrgFileCheck, ClickingARowLoadsThatVeryFile)
{
    auto write = [this](const char* name, std::uint16_t type, const char* version) {
        DspFile f;
        f.type = type;
        f.version = version;
        Write(QString::fromLatin1(name), f.Bytes());
    };
    write("prog.dsp", 2, "V 24");
    write("PROG.DSP", 3, "V 31");
    write("x.dsp", 2, "V 11");
    write("x.dsp.dsp", 3, "V 77");
    const struct {
        const char* row;
        const char* version;
        const char* type;
    } cases[] = {{"prog.dsp ", "Programmversion : V 24", "GerätIdentnummer: 2"},
                 {"PROG.DSP ", "Programmversion : V 31", "GerätIdentnummer: 3"},
                 {"x.dsp.dsp ", "Programmversion : V 77", "GerätIdentnummer: 3"},
                 {"x.dsp ", "Programmversion : V 11", "GerätIdentnummer: 2"}};

    // The data folder may be entered but not listed.
    ASSERT_EQ(chmod(AppDataFolder.toUtf8().constData(), 0311), 0);
    TPrgTransfer w(&host->owner, *host);
    w.show();
    for (const auto& c : cases) {
        const QList<QListWidgetItem*> rows =
            w.ListBox1->findItems(QString::fromLatin1(c.row), Qt::MatchStartsWith | Qt::MatchCaseSensitive);
        ASSERT_EQ(rows.size(), 1) << c.row;
        const QRect at = w.ListBox1->visualItemRect(rows[0]);
        QTest::mouseClick(w.ListBox1->viewport(), Qt::LeftButton, {}, at.center());
        EXPECT_TRUE(w.ButtonAccept->isEnabled()) << c.row;
        EXPECT_EQ(w.Memo1->toPlainText().split(QLatin1Char('\n')).value(7), QString::fromUtf8(c.version))
            << c.row;
        EXPECT_EQ(w.Memo1->toPlainText().split(QLatin1Char('\n')).value(5), QString::fromUtf8(c.type))
            << c.row;
    }
    EXPECT_TRUE(script.Messages().empty()) << script.Texts().join(' ').toStdString();
    chmod(AppDataFolder.toUtf8().constData(), 0755);

    // Only a name that does not exist is looked for ignoring case.
    QFile::remove(DspFolder() + QStringLiteral("/prog.dsp"));
    ASSERT_TRUE(Check(DspFolder() + QStringLiteral("/prog.dsp")));
    EXPECT_EQ(Memo().value(7), QStringLiteral("Programmversion : V 31"));
}

TEST_F(PrgFileCheck, ListShowsEachFileWithItsDateEndingInColumn40)
{
    const QDateTime stamp(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(TPrgTransfer::ListEntry(QStringLiteral("a.dsp"), stamp),
              QStringLiteral("a.dsp                04.03.2026 05:06:07"));
    const QString longName(30, u'n');
    EXPECT_EQ(TPrgTransfer::ListEntry(longName, stamp), longName + QStringLiteral("04.03.2026 05:06:07"));

    Write(QStringLiteral("b.dsp"), DspFile().Bytes());
    Write(QStringLiteral("a.DSP"), DspFile().Bytes());
    Write(QStringLiteral("c.txt"), DspFile().Bytes());
    QDir().mkpath(DspFolder() + QStringLiteral("/d.dsp"));
    TPrgTransfer list(&host->owner, *host);
    ASSERT_EQ(list.ListBox1->count(), 2) << "only *.dsp files in any case, no folders";
    EXPECT_TRUE(list.ListBox1->item(0)->text().startsWith(QStringLiteral("a.DSP ")));
    EXPECT_TRUE(list.ListBox1->item(1)->text().startsWith(QStringLiteral("b.dsp ")));
    EXPECT_EQ(list.ListBox1->item(1)->text().size(), 40);
}

TEST_F(PrgFileCheck, WindowGeometryAndStartFollowsTheCheck)
{
    EXPECT_EQ(window.size(), QSize(700, 330));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Programmtransfer zum Quietrix"));
    EXPECT_EQ(window.ListBox1->geometry(), QRect(10, 10, 300, 250));
    EXPECT_EQ(window.Memo1->geometry(), QRect(330, 10, 350, 250));
    EXPECT_EQ(window.ButtonAccept->text(), QStringLiteral("&Start")) << "S underlined";
    EXPECT_EQ(window.ButtonAccept->x(), 330);
    EXPECT_EQ(window.ButtonRelease->x(), 415);
    EXPECT_EQ(window.ButtonHelp->x(), 500);
    // Measured, not the face's flag: some monospaced faces do not set it.
    EXPECT_TRUE(ServiceFonts::EvenGlyphs(window.Memo1->font()))
        << window.Memo1->font().toString().toStdString();
    EXPECT_TRUE(ServiceFonts::EvenGlyphs(window.ListBox1->font()));
    EXPECT_FALSE(window.ButtonAccept->isEnabled());

    Write(QStringLiteral("a.dsp"), DspFile().Bytes());
    Write(QStringLiteral("b.dsp"), QByteArray(512, 'x'));
    TPrgTransfer w(&host->owner, *host);
    ASSERT_EQ(w.ListBox1->count(), 2);
    w.ListBox1->setCurrentRow(0);
    w.ListBox1Click();
    EXPECT_TRUE(w.ButtonAccept->isEnabled());
    w.ListBox1->setCurrentRow(1);
    w.ListBox1Click();
    EXPECT_FALSE(w.ButtonAccept->isEnabled());
    EXPECT_TRUE(w.Memo1->toPlainText().startsWith(QStringLiteral("Das Programm")))
        << "no header beside a broken file";
}

TEST(PrgFileCore, DescramblingStopsAtTheEndOfTheBuffer)
{
    PrgFile::Buffer buffer{};
    buffer.fill(0);
    // 2 words starting at 16384: only the first lies within the bound.
    PrgFile::DescramblePrgCode(buffer, 16384, 2, 0);
    const auto key = static_cast<std::uint16_t>(0 + 0x5A3C);
    EXPECT_EQ(buffer[16384], key >> 8);
    EXPECT_EQ(buffer[16385], key & 0xFF);
}

TEST(PrgFileCore, NextPolyShiftsAndFeedsBackThroughTheMask)
{
    EXPECT_EQ(NextPoly(0x0002), 0x0001);
    EXPECT_EQ(NextPoly(0x0001), 0xB400);
    EXPECT_EQ(NextPoly(0xACE1), 0x5670 ^ 0xB400);
}

} // namespace
} // namespace qxtest
