// The two file formats and the file operations, without the tree.

#include "SetFixtures.h"

#include "OtherUser.h"
#include "sets/NodeFilesUnit.h"
#include "sets/SetFolderUnit.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace setfixtures;

// Takes the eight values in the file order of SetFile, so one Values constant gives both the
// expected record and the bytes to read. The braces fill TNodeRec by position: a field moved in
// that struct would shift the values here without a compiler error between fields of one type.
TNodeRec Record(const Values& values, bool changed, bool isDefault, std::uint32_t marker)
{
    const auto& v = values.v;
    return {changed, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], isDefault, marker};
}

// The bytes that carry meaning; padding and junk are the writer's choice.
QByteArray Meaningful(QByteArray setFile)
{
    // Offsets 1 to 3 and 37 to 39 follow the one-byte flags at 0 and 36 and are padding, which
    // SetFile fills with 0x77. Zeroing them on both sides leaves a comparison of flags, values and
    // marker. The argument must hold at least 40 bytes.
    for (int at : {1, 2, 3, 37, 38, 39})
        setFile[at] = 0;
    return setFile;
}

TEST(SetFileFormat, FieldsSitWhereTheLayoutPutsThem)
{
    const TNodeRec rec = Record(kSample, true, false, 0x5555AAAA);
    EXPECT_EQ(NodeFiles::DecodeNodeRec(SetFile(kSample, 1, 0)), rec);
    EXPECT_EQ(Meaningful(NodeFiles::EncodeNodeRec(rec)), Meaningful(SetFile(kSample, 1, 0)));
    // The marker is stored low byte first, so 0x5555AAAA ends the file as AA AA 55 55.
    EXPECT_EQ(NodeFiles::EncodeNodeRec(rec).right(4), QByteArray("\xAA\xAA\x55\x55"));

    // Negative values, INT32_MIN, a word of 255 and another marker must come back as they went in:
    // the codec neither clamps nor rejects a value.
    const TNodeRec negative = Record({{-1, 0, 63, 255, 0, 0, 0, INT32_MIN}}, false, true, 0x12345678);
    EXPECT_EQ(NodeFiles::DecodeNodeRec(NodeFiles::EncodeNodeRec(negative)), negative);
}

TEST(TreeFileFormat, LinesCarryLevelAndCodePageText)
{
    // The literal is split because a hex escape takes in each hex digit that follows, so the e
    // directly after \xDF would become part of it. The 7 bytes are G, r, the two umlaut bytes, e,
    // a blank and 1.
    const QByteArray text("Gr\xF6\xDF"
                          "e 1",
                          7); // Windows-1252 umlauts
    const THLTreeList line = NodeFiles::DecodeTreeLine(TreeLine(1, text));
    EXPECT_EQ(line.Level, 1);
    EXPECT_EQ(line.Text, text);

    // A negative level has to survive as well. The fixed line length is 4 bytes of link, 4 of
    // level, 1 of text length and 128 of text, 137 in all, however short the text is.
    const QByteArray written = NodeFiles::EncodeTreeLine({-7, text});
    ASSERT_EQ(written.size(), 137);
    EXPECT_EQ(ParseTreeFile(written), (std::vector<Line>{{-7, text}}));

    // A text longer than the line is cut, a length byte past the line read as the whole line.
    EXPECT_EQ(ParseTreeFile(NodeFiles::EncodeTreeLine({0, QByteArray(200, 'x')}))[0].text,
              QByteArray(128, 'x'));
    // Text starts at offset 9, so a claimed length of 200 would reach to offset 209, beyond the
    // 137 bytes of the line. The decoder has to cap it at 128, and the result is then abc followed
    // by the junk of the line.
    QByteArray overlong = TreeLine(1, "abc");
    overlong[8] = static_cast<char>(200);
    EXPECT_EQ(NodeFiles::DecodeTreeLine(overlong).Text.size(), 128);
}

// Gives each test its own temporary data folder with empty Parameter and Tree folders, which is
// removed again when the test ends.
class FileOperations : public ::testing::Test {
protected:
    DataFolder data;
};

TEST_F(FileOperations, ASetFileIsReadWithTheCodeOfItsLastFailingStep)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        int code;
    };
    // One byte less than a record gives 100, the same as no byte at all. With 88 bytes the second
    // record holds kDefaults, so a reader that took the last record instead of the first would
    // fail the comparison.
    const Case cases[] = {
        {"44 bytes", SetFile(kSample), 0},
        {"88 bytes, the first record counts", SetFile(kSample) + SetFile(kDefaults), 0},
        {"43 bytes", SetFile(kSample).left(43), 100},
        {"empty", QByteArray(), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.WriteSet("x", c.bytes);
        const auto read = NodeFiles::ReadNodeFile(data.SetPath("x"));
        EXPECT_EQ(read.code, c.code);
        if (c.code == 0) {
            EXPECT_EQ(read.rec, Record(kSample, true, false, 0x5555AAAA));
        }
    }
    // A folder where the file should be cannot be opened, not even by root.
    QDir().mkpath(data.SetPath("folder"));
    // 103 stands for a file that cannot be opened, in contrast to the 100 above for one that opens
    // but is too short.
    EXPECT_EQ(NodeFiles::ReadNodeFile(data.SetPath("folder")).code, 103);
}

TEST_F(FileOperations, ATreeFileIsReadInWholeLines)
{
    // An empty file is a valid list without lines: the result holds a value, and that value is
    // empty. Callers can thus tell it from a missing file, which gives no value.
    data.WriteTree({});
    ASSERT_TRUE(NodeFiles::ReadTreeFile(data.TreePath()));
    EXPECT_TRUE(NodeFiles::ReadTreeFile(data.TreePath())->empty());

    // Three lines take 411 bytes. The 10 bytes after them are no whole line and are dropped
    // without failing the read.
    data.WriteTree(TreeFile({{0, "R"}, {1, "a"}, {1, "b"}}) + QByteArray(10, 'z'));
    const auto lines = NodeFiles::ReadTreeFile(data.TreePath());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ(lines->at(2), (THLTreeList{1, "b"}));

    EXPECT_FALSE(NodeFiles::ReadTreeFile(data.path + "/Tree/missing.par"));
    QDir().mkpath(data.path + "/Tree/folder.par");
    EXPECT_FALSE(NodeFiles::ReadTreeFile(data.path + "/Tree/folder.par"));
}

TEST_F(FileOperations, AFileThatCannotBeCreatedReportsTheCodesTheUserSees)
{
    // A set file gives 103 whatever the obstacle is: a folder in its place, a missing parent
    // folder or a regular file used as a folder.
    QDir().mkpath(data.SetPath("folder"));
    EXPECT_EQ(NodeFiles::WriteNodeFile(data.SetPath("folder"), {}), 103);
    EXPECT_EQ(NodeFiles::WriteNodeFile(data.path + "/missing/xNode.par", {}), 103);
    // A path below a regular file.
    data.WriteSet("plain", SetFile(kSample));
    EXPECT_EQ(NodeFiles::WriteNodeFile(data.SetPath("plain") + "/xNode.par", {}), 103);

    // The tree file tells the cases apart, 3 for a missing folder and 5 for a folder in the file's
    // place. InOutErrorText has words for both and falls back to the bare number for a code such
    // as 1117.
    EXPECT_EQ(NodeFiles::WriteTreeFile(data.path + "/missing/QXTree.par", {}), 3);
    QDir().mkpath(data.path + "/Tree/folder.par");
    EXPECT_EQ(NodeFiles::WriteTreeFile(data.path + "/Tree/folder.par", {}), 5);
    EXPECT_EQ(NodeFiles::InOutErrorText(3), "Ungültiger Dateiname");
    EXPECT_EQ(NodeFiles::InOutErrorText(5), "Dateizugriff verweigert");
    EXPECT_EQ(NodeFiles::InOutErrorText(1117), "E/A-Fehler 1117");
}

TEST_F(FileOperations, WriteProtectedFilesAreReadAndLeftAsTheyAre)
{
    const QByteArray tree = TreeFile({{0, "Quietrix"}, {1, "a"}});
    data.WriteTree(tree);
    data.WriteSet("a", SetFile(kSample));
    // Folders the other user may write: only the files' own protection keeps them.
    for (const QString& folder : {data.temp.path(), data.path, data.path + "/Tree", data.path + "/Parameter"})
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther);
    // Neither file can be written through its own permissions, while the folders let the other
    // user create and rename. A writer that replaces a file by renaming needs rights on the folder
    // alone, so it would get through here unless it also looks at the file's own protection.
    for (const QString& file : {data.TreePath(), data.SetPath("a")})
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadOther);

    // The steps run as the other user and report by number: 0 for success, otherwise the first
    // step that failed (1 the tree file, 2 the listing, 3 the set, 4 the writes).
    const int failed = qxtest::RunAsOtherUser([&] {
        const auto lines = NodeFiles::ReadTreeFile(data.TreePath());
        if (!lines || lines->size() != 2u || lines->at(1) != THLTreeList{1, "a"})
            return 1;
        const auto listed = SetFolder::ListedSets(data.path);
        if (!listed || *listed != QStringList{"a"})
            return 2;
        const auto read = NodeFiles::ReadNodeFile(data.SetPath("a"));
        if (read.code != 0 || read.rec.OutputPegel != 33)
            return 3;
        // The list cannot be saved: the same answer as for a folder that cannot be written.
        if (NodeFiles::WriteTreeFile(data.TreePath(), {{0, "Q"}}) != 5 ||
            NodeFiles::WriteNodeFile(data.SetPath("a"), {}) != 103)
            return 4;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    // The bytes are compared too, since a writer could report an error and still have changed the
    // file.
    EXPECT_EQ(data.ReadTree(), tree);
    EXPECT_EQ(data.ReadSet("a"), SetFile(kSample));
}

TEST_F(FileOperations, ATreeFileLargerThanOneMebibyteIsNotRead)
{
    // Exactly 1 MiB is still read: 1048576 bytes hold 7653 lines of 137 bytes, with 115 bytes left
    // over. One byte more is refused, both by ReadTreeFile and by ListedSets.
    QByteArray bytes = TreeFile({{0, "Quietrix"}, {1, "a"}});
    bytes.resize(1024 * 1024, '\0');
    data.WriteTree(bytes);
    // Starts with a value other than None, so the check below proves that a successful read resets
    // it.
    NodeFiles::TreeFileProblem problem = NodeFiles::TreeFileProblem::Unreadable;
    const auto lines = NodeFiles::ReadTreeFile(data.TreePath(), &problem);
    ASSERT_TRUE(lines);
    EXPECT_EQ(problem, NodeFiles::TreeFileProblem::None);
    EXPECT_EQ(lines->size(), 7653u);

    data.WriteTree(bytes + "x");
    EXPECT_FALSE(NodeFiles::ReadTreeFile(data.TreePath(), &problem));
    EXPECT_EQ(problem, NodeFiles::TreeFileProblem::TooLarge);
    EXPECT_FALSE(SetFolder::ListedSets(data.path, &problem));
    EXPECT_EQ(problem, NodeFiles::TreeFileProblem::TooLarge);
    EXPECT_FALSE(NodeFiles::ReadTreeFile(data.path + "/Tree/fehlt.par", &problem));
    EXPECT_EQ(problem, NodeFiles::TreeFileProblem::Missing);
}

TEST_F(FileOperations, ADamagedFileIsKeptBesideWithoutReplacingAnEarlierOne)
{
    data.WriteSet("x", "erste");
    // KeepDamaged moves the file and returns its new path. The second call finds the first name
    // taken and appends 2, so both contents survive; with no file to move it returns no path.
    ASSERT_EQ(NodeFiles::KeepDamaged(data.SetPath("x")), data.SetPath("x") + ".beschaedigt");
    data.WriteSet("x", "zweite");
    ASSERT_EQ(NodeFiles::KeepDamaged(data.SetPath("x")), data.SetPath("x") + ".beschaedigt2");
    EXPECT_FALSE(QFile::exists(data.SetPath("x")));
    EXPECT_EQ(DataFolder::Read(data.SetPath("x") + ".beschaedigt"), "erste");
    EXPECT_EQ(DataFolder::Read(data.SetPath("x") + ".beschaedigt2"), "zweite");
    EXPECT_FALSE(NodeFiles::KeepDamaged(data.SetPath("fehlt")));
}

TEST(SetNames, ANameMustFitAFileNameOnceEncoded)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/Parameter");
    struct Case {
        QString name;
        bool fits;
    };
    // The limit of 255 counts encoded bytes together with the 8 of Node.par, not characters. So
    // 128 ä need 256 + 8 = 264 bytes and fail, while 32 € need 96 + 8 = 104 and fit.
    const Case cases[] = {
        {QString(247, u'a'), true},                              // 247 + "Node.par" = 255 bytes
        {QString(248, u'a'), false}, {QString(123, u'ä'), true}, // two bytes each: 246 + 8
        {QString(128, u'ä'), false},                             // a name a list may hold
        {QString(32, u'€'), true}, // the longest the name field takes: three bytes each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        EXPECT_EQ(SetFolder::NameFitsFileSystem(dir.path(), c.name), c.fits);
    }
}

// Lets writes fail once a file would grow past a few bytes, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit fails with an error the code under test can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Lowers the soft limit alone. The hard limit stays, so the destructor may raise the soft
        // one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes first and the signal handler after it, so that no write in between can
        // meet the limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(FileOperations, AFailedWriteLeavesTheOldFileWhole)
{
    const QByteArray oldSet = SetFile(kSample);
    const QByteArray oldTree = TreeFile({{0, "Quietrix"}, {1, "a"}, {1, "b"}});
    data.WriteSet("x", oldSet);
    data.WriteTree(oldTree);
    {
        // 20 bytes are less than the 44 of a set and the 274 of two tree lines, so both writes
        // fail while writing (101), not when opening (103). The limit holds for the whole process,
        // hence the narrow block.
        FileSizeLimit limit(20);
        EXPECT_EQ(NodeFiles::WriteNodeFile(data.SetPath("x"), {}), 101);
        EXPECT_EQ(NodeFiles::WriteTreeFile(data.TreePath(), {{0, "Q"}, {1, "c"}}), 101);
    }
    EXPECT_EQ(data.ReadSet("x"), oldSet);
    EXPECT_EQ(data.ReadTree(), oldTree);
    EXPECT_EQ(QDir(data.path + "/Parameter").entryList(QDir::Files), QStringList{"xNode.par"})
        << "no half-written file stays behind";
    EXPECT_EQ(QDir(data.path + "/Tree").entryList(QDir::Files), QStringList{"QXTree.par"});
}

// The installation's sample sets and tree file, as committed.
TEST(DataSkeleton, HoldsTheTreeAndTwoValidSampleSets)
{
    const QString folder = QStringLiteral(QX_SOURCE_DATA_DIR);
    EXPECT_EQ(ParseTreeFile(DataFolder::Read(folder + "/Tree/QXTree.par")),
              (std::vector<Line>{{0, "Quietrix"}, {1, "Parameterdatei1"}, {1, "Parameterdatei2"}}));
    // Needed beside the comparison above, because ParseTreeFile skips an incomplete line at the
    // end.
    EXPECT_EQ(DataFolder::Read(folder + "/Tree/QXTree.par").size(), 3 * 137);
    EXPECT_TRUE(QDir(folder + "/DspBin").exists());

    const QByteArray first = DataFolder::Read(folder + "/Parameter/Parameterdatei1Node.par");
    EXPECT_EQ(Meaningful(first), Meaningful(SetFile(kDefaults, 1, 0))) << "the factory setting";
    const QByteArray second = DataFolder::Read(folder + "/Parameter/Parameterdatei2Node.par");
    ASSERT_EQ(second.size(), 44);
    EXPECT_EQ(second.right(4), QByteArray("\xAA\xAA\x55\x55"));
    EXPECT_EQ(second[36], 0) << "a set taken from a file counts as unchanged";
    const TNodeRec rec = NodeFiles::DecodeNodeRec(second);
    // The sample set may hold any values a device setting can have, so ranges and unused bits are
    // checked instead of fixed numbers: wipers 0 to 63, words 0 to 255.
    for (std::int32_t wiper : {rec.OutputPegel, rec.MikrofonPegel1, rec.MikrofonPegel2})
        EXPECT_TRUE(wiper >= 0 && wiper <= 63);
    for (std::int32_t word : {rec.QXStatus0, rec.QXStatus1, rec.QXStatus2, rec.QXStatus3, rec.QXStatus4})
        EXPECT_TRUE(word >= 0 && word <= 255);
    EXPECT_EQ(rec.QXStatus4 & 0x9C, 0) << "bits 2 to 4 and 7 of word 4 are 0";
    EXPECT_EQ(rec.QXStatus3 & 0x80, 0);
    EXPECT_EQ(rec.QXStatus2 & 0xC0, 0);
    // When bits 2 to 5 of word 1 are all 0, bits 2 and 3 of word 0 must be 0 too. With word 1 = 4,
    // as in kDefaults, the field is 1 and the rule does not apply.
    if (((rec.QXStatus1 >> 2) & 15) == 0) {
        EXPECT_EQ((rec.QXStatus0 >> 2) & 3, 0) << "\"Mikrofonauswahl\" needs \"Mikro1 oder Mikro2\"";
    }
}

} // namespace
