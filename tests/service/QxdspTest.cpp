// The qxdsp tool as a user runs it, and the sample programs of the data skeleton.

#include "ServiceFixture.h"

#include "service/PrgFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qxtest {
namespace {

// An exit code of -1 stands until a run has filled it in.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// maxFileBytes: files the tool writes may grow to this size at most (0: no limit).
ToolRun Qxdsp(const QStringList& args, rlim_t maxFileBytes = 0)
{
    QProcess process;
    if (maxFileBytes > 0) {
        // The modifier runs in the child before the tool starts, so the limit never touches the
        // test program itself.
        process.setChildProcessModifier([maxFileBytes] {
            const rlimit limit{maxFileBytes, maxFileBytes};
            setrlimit(RLIMIT_FSIZE, &limit);
            // An ignored signal stays ignored across exec. Without this, the first write past the
            // limit would kill the tool; now the write fails and the tool can report it.
            signal(SIGXFSZ, SIG_IGN);
        });
    }
    process.start(QStringLiteral(QX_QXDSP), args);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has one
    // to return.
    EXPECT_TRUE(process.waitForFinished(20000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Gives each test a temporary folder of its own, removed with the fixture. The tool is a separate
// process, so files, arguments and exit codes are all that passes between it and the test.
class QxdspTool : public ::testing::Test {
protected:
    // Returns the full path for the tool's command line. The file is closed on return, so its
    // bytes are on disk before the tool starts, and an existing file of that name is replaced.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
};

TEST_F(QxdspTool, ConstantsAreTheDocumentedValues)
{
    const ToolRun run = Qxdsp({"constants"});
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, so an added line or a changed order fails as well.
    EXPECT_EQ(run.out, QStringLiteral("HeaderMask0=0x3C5A\nHeaderMask1=0x7E81\nHeaderMask2=0x1F2E\n"
                                      "HeaderMask3=0x6D93\nKeyAddend=0x5A3C\nPolyMask=0xB400\n"
                                      "PolySeed=0xACE1\nRestartCode=0x5AA5\nFlashWriteCode=0xF1A5\n"));
}

TEST_F(QxdspTool, PackWritesTheDocumentedLayout)
{
    DspFile expected;
    expected.code = DspFile::Code(100, 12);
    // No argument below sets the offset: 391 is where the tool itself places the code.
    expected.offset = 391;
    expected.type = 3;
    expected.version = "V 12";
    expected.date = "1.2.2027";
    // The file holds ü as the single Latin-1 byte 0xFC, while the argument below is Unicode text
    // that the tool has to convert.
    expected.company = "M\xFCller";
    expected.remark[0] = "r1";
    expected.remark[1] = "r2";
    // Only two remarks are passed, so the other two lines must be empty.
    expected.remark[2] = "";
    expected.remark[3] = "";
    QByteArray raw;
    for (std::uint16_t w : expected.code) {
        // The code file holds its words high byte first: 0x3C0C is written as 0x3C, 0x0C.
        raw.append(static_cast<char>(w >> 8));
        raw.append(static_cast<char>(w & 0xFF));
    }
    const QString code = Write(QStringLiteral("code.bin"), raw);
    const QString out = dir.filePath(QStringLiteral("out.dsp"));
    const ToolRun run = Qxdsp({"pack", code, out, "--type", "3", "--version", "V 12", "--date", "1.2.2027",
                               "--company", QStringLiteral("Müller"), "--remark", "r1", "--remark", "r2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected.Bytes());
}

// A listing that reaches nobody is no success: a full disk, or an output that was closed.
TEST_F(QxdspTool, OutputThatCannotBeWrittenIsAFailure)
{
    const QString file = Write(QStringLiteral("a.dsp"), DspFile().Bytes());
    for (const bool closed : {false, true}) {
        for (const QStringList& args : {QStringList{"info", file}, QStringList{"constants"},
                                        QStringList{"--help"}, QStringList{"--version"}}) {
            SCOPED_TRACE((closed ? "closed: " : "full: ") + args.join(' ').toStdString());
            QProcess process;
            // QProcess has already connected the output when the modifier runs, so the close
            // really leaves the tool without one. In the other case every write to /dev/full fails
            // as on a full disk. The error output remains a pipe in both, so the message can be
            // read.
            if (closed)
                process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
            else
                process.setStandardOutputFile(QStringLiteral("/dev/full"));
            process.start(QStringLiteral(QX_QXDSP), args);
            ASSERT_TRUE(process.waitForFinished(20000));
            EXPECT_EQ(process.exitCode(), 1);
            EXPECT_TRUE(process.readAllStandardError().contains("die Ausgabe kann nicht geschrieben werden"));
        }
    }
}

TEST_F(QxdspTool, InfoShowsTheHeaderOrTellsWhyTheFileIsInvalid)
{
    DspFile f;
    f.type = 3;
    const ToolRun good = Qxdsp({"info", Write(QStringLiteral("a.dsp"), f.Bytes())});
    EXPECT_EQ(good.exitCode, 0);
    const QStringList lines = good.out.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 15); // 14 lines and the final newline
    EXPECT_EQ(lines[3], QStringLiteral("Code+Endemarker : 5555"));
    EXPECT_EQ(lines[13], QStringLiteral("                  vier"));

    // A sum set by hand goes into the header in place of the matching one; the rest of the file
    // stays valid.
    f.sum = 1;
    const ToolRun bad = Qxdsp({"info", Write(QStringLiteral("b.dsp"), f.Bytes())});
    EXPECT_EQ(bad.exitCode, 1);
    // The reason goes to the error output alone, so a script reading the listing gets nothing from
    // an invalid file.
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.contains(QStringLiteral("Prüfsumme"))) << bad.err.toStdString();

    // One word of type 3 at the very end: the length word would lie past the file.
    DspFile nearEnd;
    nearEnd.type = 3;
    nearEnd.code = DspFile::Code(1);
    // The code word takes 16380 and 16381, the end word 16382 and 16383, so both just fit. Type 3
    // keeps its length in word 5, which would start at 16380 + 10 = 16390.
    nearEnd.offset = 16380;
    nearEnd.size = 16384;
    const ToolRun past = Qxdsp({"info", Write(QStringLiteral("c.dsp"), nearEnd.Bytes())});
    EXPECT_EQ(past.exitCode, 1);
    EXPECT_TRUE(past.out.isEmpty()) << past.out.toStdString();
    EXPECT_TRUE(past.err.contains(QStringLiteral("Längenwort"))) << past.err.toStdString();

    // Code and end word ending at byte 16386 fit the buffer but not the 16384 bytes of blocks;
    // one word more fits neither.
    for (const auto& [words, reason] :
         {std::pair{192, "über das Dateiende"}, std::pair{193, "über den Programmpuffer"}}) {
        DspFile atBufferEnd;
        atBufferEnd.offset = 16000;
        atBufferEnd.code = DspFile::Code(192);
        // Only the length in the header changes; the code stays at 192 words. With 193 the end
        // would be 16000 + 386 + 2 = 16388, past the buffer's 16386 bytes.
        atBufferEnd.gesLen = static_cast<std::uint16_t>(words);
        atBufferEnd.size = 16384;
        const ToolRun end = Qxdsp({"info", Write(QStringLiteral("d.dsp"), atBufferEnd.Bytes())});
        EXPECT_EQ(end.exitCode, 1);
        EXPECT_TRUE(end.err.contains(QString::fromUtf8(reason))) << words << ": " << end.err.toStdString();
    }
    // A folder in place of a file is a failed run, not wrong use, hence 1 and not 2.
    EXPECT_EQ(Qxdsp({"info", dir.path()}).exitCode, 1);
}

TEST_F(QxdspTool, WrongUseExitsWithTwo)
{
    // Four bytes make two whole words, a valid code file, so the refusals below come from the
    // arguments alone.
    const QString code = Write(QStringLiteral("c.bin"), QByteArray(4, '\1'));
    const QString out = dir.filePath(QStringLiteral("o.dsp"));
    // The last three overrun the header: 13 characters for a version field of 12, five remarks for
    // four lines, and a euro sign, which Latin-1 does not have.
    const QList<QStringList> cases = {
        {},
        {"frobnicate"},
        {"info"},
        {"pack", code},
        {"pack", code, out, "--type"},
        {"pack", code, out, "--type", "x"},
        {"pack", code, out, "--version", "1234567890123"},
        {"pack", code, out, "--remark", "a", "--remark", "b", "--remark", "c", "--remark", "d", "--remark",
         "e"},
        {"pack", code, out, "--company", QStringLiteral("€uro")},
    };
    for (const QStringList& args : cases) {
        const ToolRun run = Qxdsp(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    // Arguments are checked before anything is written: none of the refused calls may have created
    // the output.
    EXPECT_FALSE(QFile::exists(out));
    // These calls are well formed but their input is not: three bytes are no whole number of
    // words, and an empty file has no code. That gives 1 instead of 2.
    EXPECT_EQ(Qxdsp({"pack", Write(QStringLiteral("odd.bin"), QByteArray(3, '\1')), out}).exitCode, 1);
    EXPECT_EQ(Qxdsp({"pack", Write(QStringLiteral("empty.bin"), QByteArray()), out}).exitCode, 1);
    EXPECT_EQ(Qxdsp({"--help"}).exitCode, 0);
    EXPECT_TRUE(Qxdsp({"--version"}).out.startsWith(QStringLiteral("qxdsp ")));
}

// The fuzz target's seeds of programs at the end of the blocks: each is read within the
// buffer, and one whose length word lies past the file is refused.
TEST(DspFuzzSeeds, ProgramsAtTheEndOfTheBlocks)
{
    // Type 2 keeps its length in word 1. In a one-word program that is the end word, hence 0; with
    // two words it is the second code word, and 3 counts both and the end word.
    const struct {
        const char* name;
        PrgFile::Verdict verdict;
        std::uint16_t orgLen;
    } cases[] = {
        {"type3-one-word-at-end.dsp", PrgFile::Verdict::LengthBeyondFile, 0},
        {"type3-two-words-at-end.dsp", PrgFile::Verdict::LengthBeyondFile, 0},
        {"type3-length-word-last.dsp", PrgFile::Verdict::Ok, 0},
        {"type2-one-word-at-end.dsp", PrgFile::Verdict::Ok, 0},
        {"type2-two-words-at-end.dsp", PrgFile::Verdict::Ok, 3},
    };
    const QDir folder(QStringLiteral(QX_DSP_SEEDS_DIR));
    for (const auto& c : cases) {
        // A fresh buffer for each seed, so that bytes of the one before cannot stand in for
        // missing ones.
        PrgFile::Buffer buffer{};
        std::size_t loaded = 0;
        PrgFile::Header header;
        // Loading succeeds even for the seeds that are refused: the refusal has to come from the
        // header check, which learns from the loaded size where the file's bytes end.
        ASSERT_EQ(
            PrgFile::LoadBlocks(folder.filePath(QString::fromLatin1(c.name)).toStdString(), buffer, loaded),
            PrgFile::Verdict::Ok)
            << c.name;
        EXPECT_EQ(PrgFile::CheckHeader(buffer, loaded, header), c.verdict) << c.name;
        EXPECT_EQ(header.OrgLen, c.orgLen) << c.name;
    }
}

// Pack reads only a regular code file of bounded size, writes only where a regular file or
// nothing stands, and a write that fails leaves the old output whole.
TEST_F(QxdspTool, PackRefusesSpecialFilesAndKeepsTheOldOutput)
{
    const QString code = Write(QStringLiteral("c.bin"), QByteArray(200, '\1'));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Nothing opens the other end of this pipe, so a tool that simply opened it would block until
    // the wait in Qxdsp runs out.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString out = dir.filePath(QStringLiteral("o.dsp"));
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"pack", "/dev/zero", out}, "/dev/zero ist keine gewöhnliche Datei und wird nicht gelesen"},
        {{"pack", fifo, out}, "fifo ist keine gewöhnliche Datei und wird nicht gelesen"},
        {{"pack", Write(QStringLiteral("big.bin"), QByteArray(20000, '\1')), out}, "big.bin ist zu groß"},
        {{"pack", code, fifo}, "fifo ist keine gewöhnliche Datei und bleibt unberührt"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Qxdsp(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
    // The pipe must still be a pipe; a tool that renamed its finished output over it would have
    // left a regular file.
    EXPECT_FALSE(QFileInfo(fifo).isFile());

    const QByteArray old(100, 'x');
    Write(QStringLiteral("o.dsp"), old);
    // 256 bytes do not even hold the header, so the write breaks off partway, after the tool has
    // begun its output.
    const ToolRun full = Qxdsp({"pack", code, out}, 256);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.contains(QStringLiteral("o.dsp kann nicht geschrieben werden")))
        << full.err.toStdString();
    QFile kept(out);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    // Hidden lets a forgotten temporary file show up, and System is needed for the pipe to be
    // listed. A fifth entry would be something the failed run left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 4)
        << "c.bin, big.bin, fifo, o.dsp";
}

// The installation's sample programs: valid, one for each device type, versions of their own.
TEST(SamplePrograms, OneValidProgramPerDeviceTypeWithItsOwnVersion)
{
    const QDir folder(QStringLiteral(QX_SOURCE_DATA_DIR "/DspBin"));
    std::map<int, int> versionByType;
    for (const QString& name : folder.entryList({QStringLiteral("*.dsp")}, QDir::Files)) {
        PrgFile::Buffer buffer{};
        std::size_t loaded = 0;
        PrgFile::Header header;
        ASSERT_EQ(PrgFile::LoadBlocks(folder.filePath(name).toStdString(), buffer, loaded),
                  PrgFile::Verdict::Ok);
        ASSERT_EQ(PrgFile::CheckHeader(buffer, loaded, header), PrgFile::Verdict::Ok) << name.toStdString();
        // A program of 20 code words must therefore carry 21 in its length word.
        EXPECT_EQ(header.OrgLen, header.GesLen + 1) << "length word counts code and end word";
        // The version is the low byte of the first code word, the same byte that DspFile::Code
        // takes as its second argument.
        versionByType[header.GerType] = buffer[header.OffsetP + 1];
    }
    // Counted before the lookups below, because operator[] would itself add an entry of 0 for a
    // type that is absent.
    ASSERT_EQ(versionByType.size(), 2u);
    EXPECT_NE(versionByType[2], versionByType[3]);
    EXPECT_NE(versionByType[2], 23) << "not the version the simulated device leaves the factory with";
}

} // namespace
} // namespace qxtest
