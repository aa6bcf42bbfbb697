// The tree reading and writing its files, on its own (no window, no device).

#include "SetFixtures.h"

#include "platform/MessageScript.h"
#include "sets/TreeViewUnit.h"
#include "shell/Globals.h"

#include <QDirIterator>
#include <QTreeWidgetItemIterator>

#include <memory>

#include <sys/stat.h>

namespace {

using namespace setfixtures;

// Ends each message about a set file that these tests check. Texts are compared whole, so the
// space at the end belongs to it.
const QString kSuppress = QStringLiteral("Diese Anzeige ab dem nächsten Mal unterdrücken? ");

// Gives each test its own data folder and a script that takes the messages. A test first writes
// its files and then calls Build, because the tree reads its list while it is being constructed.
class TreeFiles : public ::testing::Test {
protected:
    TreeFiles()
    {
        AppDataFolder = data.path;
        // An empty list: the tree starts without a message.
        data.WriteTree({});
    }
    // The body runs before data is destroyed, so the global does not go on naming this test's
    // folder once the test is over.
    ~TreeFiles() override { AppDataFolder.clear(); }

    // The caller owns the tree. A further call gives a second tree that reads the files as they
    // are by then.
    std::unique_ptr<TTreeView1> Build() { return std::make_unique<TTreeView1>(nullptr, nullptr); }

    // "level:text" of every item in display order.
    static QStringList Shown(TTreeView1& tree)
    {
        QStringList shown;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            shown << QString::number(TTreeView1::Level(*it)) + ":" + (*it)->text(0);
        return shown;
    }

    // Gives the tree's own record, so a test that writes through the pointer changes what the exit
    // save sees. Null stands for no item of that name and also for several.
    static TNodeRec* RecordOf(TTreeView1& tree, const QString& name)
    {
        const auto found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? TTreeView1::Record(found[0]) : nullptr;
    }

    // The record in the order of its fields: the changed flag, the eight values, the Default flag
    // and the marker. Default is false even where the file has it set, since taking such a set
    // into the tree clears it and counts as a change. v[1], for example, is MikrofonPegel1.
    static TNodeRec Expected(const Values& values, bool changed)
    {
        const auto& v = values.v;
        return {changed, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], false, 0x5555AAAA};
    }

    DataFolder data;
    qx::MessageScript script;
};

// The changed flag is written but does not come back: the set is saved with Changed true and its
// file starts with 1, yet after loading the record counts as unchanged.
TEST_F(TreeFiles, ASetWrittenIsReadBackUnchanged)
{
    auto tree = Build();
    TNodeRec rec = Expected(kSample, true);
    tree->SaveNode("Abc", rec);
    EXPECT_EQ(data.ReadSet("Abc").size(), 44);
    EXPECT_EQ(data.ReadSet("Abc").left(1), QByteArray(1, '\1'));

    TNodeRec read;
    tree->LoadNode("Abc", read);
    // LoadNode fills the caller's record; NewNodeData then takes it into the tree, where NodePtr
    // points to it.
    tree->NewNodeData(read);
    EXPECT_EQ(*tree->NodePtr, Expected(kSample, false));
    EXPECT_EQ(tree->ValChanged.GetCount(), 0);
    EXPECT_TRUE(script.Texts().isEmpty());
}

TEST_F(TreeFiles, EachKindOfSetFileGivesItsValuesOrTheDefaults)
{
    // What stands in the set file's place besides a file: only a regular file is read.
    enum Place { kFile, kFolder, kFifo, kDevice };
    struct Case {
        const char* what;
        QByteArray bytes; // empty: no file
        Place place;
        bool values;     // the file's values, else the defaults
        bool changed;    // counts as changed when taken into the tree
        QString message; // first line of the message, if any
    };
    // The length is a minimum, not an exact size: 88 bytes give the first 44, while 43 give a
    // message. A wrong marker gives the defaults silently. The last three rows are not regular
    // files; they count as changed like a missing one, but with a message.
    const Case cases[] = {
        {"44 bytes", SetFile(kSample), kFile, true, false, {}},
        {"88 bytes", SetFile(kSample) + SetFile(kDefaults), kFile, true, false, {}},
        // A file that holds no set shows the defaults but is not written back unchanged.
        {"43 bytes", SetFile(kSample).left(43), kFile, false, false, "Fehler beim Lesen vom Datenträger"},
        {"wrong marker", SetFile(kSample, 1, 0, 0x5555AAAB), kFile, false, false, {}},
        {"Default byte set", SetFile(kSample, 0, 1), kFile, true, true, {}},
        {"missing", {}, kFile, false, true, {}},
        {"a folder", {}, kFolder, false, true, "Datei nicht geöffnet"},
        // A read from a FIFO without a writer would wait for ever, the start with it.
        {"a FIFO", {}, kFifo, false, true, "Datei nicht geöffnet"},
        {"a link to a device", {}, kDevice, false, true, "Datei nicht geöffnet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.ClearRecords();
        const QString name = QString::fromLatin1(c.what);
        // A case with kFile and no bytes falls through the chain and leaves the path empty, which
        // is the missing file. /dev/zero delivers zero bytes without end, so a read through that
        // link would not fail by itself; it is the kind of file that has to stop it.
        if (c.place == kFolder)
            QDir().mkpath(data.SetPath(name));
        else if (c.place == kFifo)
            ASSERT_EQ(mkfifo(QFile::encodeName(data.SetPath(name)).constData(), 0600), 0);
        else if (c.place == kDevice)
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), data.SetPath(name)));
        else if (!c.bytes.isEmpty())
            data.WriteSet(name, c.bytes);
        auto tree = Build();
        // Changes counted while the tree was built are dropped, so the count below comes from
        // LoadNode and NewNodeData alone.
        tree->ValChanged.reset();
        TNodeRec rec;
        tree->LoadNode(name, rec);
        tree->NewNodeData(rec);

        EXPECT_EQ(*tree->NodePtr, Expected(c.values ? kSample : kDefaults, c.changed));
        EXPECT_EQ(tree->ValChanged.GetCount(), c.changed ? 1 : 0);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(script.Texts().isEmpty());
        } else {
            ASSERT_EQ(script.Messages().size(), 1u);
            EXPECT_EQ(script.Texts()[0], c.message + "\r" + data.SetPath(name) +
                                             " konnte nicht gelesen werden!\r\r" + kSuppress);
            EXPECT_EQ(script.Messages()[0].request.buttons, qx::Btn::Yes | qx::Btn::No);
        }
    }
}

TEST_F(TreeFiles, JaSuppressesFurtherSetFileMessagesUntilTheExitSave)
{
    data.WriteTree(TreeFile({{0, "Quietrix"}, {1, "a"}, {1, "b"}, {1, "c"}}));
    for (const char* name : {"a", "b", "c"})
        data.WriteSet(name, SetFile(kSample).left(10));
    // Queued before Build, because the first message appears while the tree is being constructed.
    script.Answer(qx::ModalResult::Yes);
    auto tree = Build();
    EXPECT_EQ(script.Messages().size(), 1u) << "b and c are not reported";
    // Changed, each: a damaged file alone is not written back.
    for (const char* name : {"a", "b", "c"})
        RecordOf(*tree, name)->Changed = true;

    // At exit the Parameter folder is gone: every changed set is reported until "Ja".
    QDir(data.path + "/Parameter").removeRecursively();
    script.ClearRecords();
    // a is answered with Nein, so b is reported too; b is answered with Ja, so c fails silently.
    // The Ja given at start does not carry over, otherwise a would be silent as well.
    script.Answer(qx::ModalResult::No);
    script.Answer(qx::ModalResult::Yes);
    EXPECT_EQ(tree->ClearNodeData1(), 3);
    ASSERT_EQ(script.Texts().size(), 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(script.Texts()[i], "Datei nicht geöffnet\rFehler beim Schreiben der Knotendatei\r" +
                                         data.SetPath(QStringList{"a", "b"}[i]) + "\r\r" + kSuppress);
    EXPECT_EQ(script.Texts()[2], "Programm wird beendet.");
    EXPECT_FALSE(QFileInfo::exists(data.path + "/Parameter"));
}

TEST_F(TreeFiles, TheTreeFileGivesTheRootAndItsEntries)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList shown;
    };
    // The ten bytes in the second row are too short for a line and are ignored. An entry at level
    // 2 is left out, a later root drops the earlier one with its entries, and an entry without a
    // root goes below the first provisional item. In the last row \xDF ends its own literal,
    // because the hex escape would take the following e as another digit.
    const Case cases[] = {
        {"empty: the provisional items stay", {}, {"0:Setupeinstellungen", "0:Setupeinstellungen Quietrix"}},
        {"three lines and ten bytes",
         TreeFile({{0, "Q"}, {1, "a"}, {1, "b"}}) + QByteArray(10, '\1'),
         {"0:Q", "1:a", "1:b"}},
        {"levels 0, 1, 2, 1", TreeFile({{0, "Q"}, {1, "a"}, {2, "x"}, {1, "b"}}), {"0:Q", "1:a", "1:b"}},
        {"two roots", TreeFile({{0, "A"}, {1, "a"}, {0, "B"}, {1, "b"}}), {"0:B", "1:b"}},
        {"an entry first",
         TreeFile({{1, "a"}}),
         {"0:Setupeinstellungen", "1:a", "0:Setupeinstellungen Quietrix"}},
        {"Windows-1252 text",
         TreeFile({{0, "Ger\xE4te"},
                   {1, "Stra\xDF"
                       "e"}}),
         {"0:Geräte", "1:Straße"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.WriteTree(c.bytes);
        auto tree = Build();
        tree->expandAll();
        EXPECT_EQ(Shown(*tree), c.shown);
        EXPECT_EQ(data.ReadTree(), c.bytes) << "nothing is written at start";
        EXPECT_TRUE(tree->RootLevelSelected());
    }
    // The entries have no set files here, and that brings no message either: a missing set gets
    // the defaults silently.
    EXPECT_TRUE(script.Texts().isEmpty());
}

TEST_F(TreeFiles, ATreeFileThatCannotBeReadGivesTheSingleRoot)
{
    for (bool folderInItsPlace : {false, true}) {
        SCOPED_TRACE(folderInItsPlace);
        script.ClearRecords();
        // Removes the list the fixture wrote. In the second case a folder is then made at the same
        // path, which exists but cannot be read as a file.
        QFile::remove(data.TreePath());
        if (folderInItsPlace)
            QDir().mkpath(data.TreePath());
        auto tree = Build();
        EXPECT_EQ(Shown(*tree), QStringList{"0:Quietrix"});
        // Only a missing list is a new one; anything else in its place is kept for now.
        EXPECT_EQ(script.Texts(),
                  QStringList{folderInItsPlace ? "Die Liste der Parametersätze " + data.TreePath() +
                                                     " kann nicht gelesen werden.\rSie bleibt unverändert, "
                                                     "bis sich die Liste ändert; dann wird sie als "
                                                     "\"QXTree.par.beschaedigt\" aufbewahrt."
                                               : "Die Liste wurde neu erstellt"});
        EXPECT_EQ(QFileInfo(data.TreePath()).isDir(), folderInItsPlace) << "nothing is written at start";
    }
}

TEST_F(TreeFiles, EntriesAreSortedAlphabeticallyWhateverTheFileOrder)
{
    data.WriteTree(TreeFile({{0, "Q"},
                             {1, "zeta"},
                             {1, "\xC4pfel"},
                             {1, "Abc"},
                             {1, "Mitte"},
                             {1, "abc"},
                             {1, "beta"},
                             {1, "10"},
                             {1, "9"}}));
    auto tree = Build();
    tree->expandAll();
    // Names are compared as text, so 10 stands before 9. Case decides only between otherwise equal
    // names, which puts abc next to Abc, and Ä is sorted with A, not after z.
    EXPECT_EQ(Shown(*tree), (QStringList{"0:Q", "1:10", "1:9", "1:abc", "1:Abc", "1:Äpfel", "1:beta",
                                         "1:Mitte", "1:zeta"}));
}

TEST_F(TreeFiles, NamesThatWouldLeaveTheFolderOfTheSetsAreSkipped)
{
    // A valid set just outside the folder: following the name would take it in silently.
    DataFolder::Write(data.path + "/escapeNode.par", SetFile(kSample));
    DataFolder::Write(data.path + "/Node.par", SetFile(kSample));
    // A set's file is its name plus Node.par in the Parameter folder, so ../escape would lead to
    // Quietrix/escapeNode.par. The name with the NUL needs its length of 3 given, as the literal
    // alone would end after the n.
    data.WriteTree(TreeFile({{0, "Q"},
                             {1, "../escape"},
                             {1, "a/b"},
                             {1, "."},
                             {1, ".."},
                             {1, QByteArray("n\0l", 3)},
                             {1, "ok"}}));
    auto tree = Build();
    tree->expandAll();
    EXPECT_EQ(Shown(*tree), (QStringList{"0:Q", "1:ok"}));
    ASSERT_EQ(script.Texts().size(), 5);
    EXPECT_TRUE(script.Texts()[0].startsWith("Der Eintrag \"../escape\" der Liste wird übergangen"));
    EXPECT_TRUE(script.Texts()[4].contains("\"n\\0l\""));

    // ok has no file yet, so it counts as changed and the exit save writes okNode.par, the one new
    // file in the list below.
    tree->ClearNodeData1();
    QStringList files;
    for (QDirIterator it(data.temp.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(data.temp.path()).relativeFilePath(it.next());
    // The iterator gives no fixed order. The sort goes by character code, capitals first, so
    // escapeNode.par comes last.
    files.sort();
    EXPECT_EQ(files, (QStringList{"Quietrix/Node.par", "Quietrix/Parameter/okNode.par",
                                  "Quietrix/Tree/QXTree.par", "Quietrix/escapeNode.par"}));
    EXPECT_EQ(DataFolder::Read(data.path + "/escapeNode.par"), SetFile(kSample));
}

TEST_F(TreeFiles, TheExitSaveReplacesALinkInTheSetsPlaceNotTheFileItPointsTo)
{
    const QString outside = data.temp.filePath("outside.par");
    DataFolder::Write(outside, SetFile(kDefaults));
    ASSERT_TRUE(QFile::link(outside, data.SetPath("a")));
    data.WriteTree(TreeFile({{0, "Q"}, {1, "a"}}));
    auto tree = Build();
    TNodeRec* rec = RecordOf(*tree, "a");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->MikrofonPegel1, 10) << "read through the link";
    rec->MikrofonPegel1 = 44;
    rec->Changed = true;

    tree->ClearNodeData1();
    EXPECT_EQ(DataFolder::Read(outside), SetFile(kDefaults)) << "the link's target is untouched";
    const QFileInfo written(data.SetPath("a"));
    EXPECT_FALSE(written.isSymLink());
    Values expected = kDefaults;
    expected.v[1] = 44;
    // Compares the 32 bytes after the first four, which hold the values; the flag at the start is
    // left out.
    EXPECT_EQ(data.ReadSet("a").mid(4, 32), SetFile(expected).mid(4, 32));
}

TEST_F(TreeFiles, TheListHoldsOneRootWithTheEntriesOfEveryTopLevelItem)
{
    // An entry first: it goes below the provisional "Setupeinstellungen", and the second
    // provisional root stays.
    data.WriteTree(TreeFile({{1, "a"}}));
    auto tree = Build();
    QTreeWidgetItem* second = tree->findItems("Setupeinstellungen Quietrix", Qt::MatchExactly)[0];
    auto* made = new QTreeWidgetItem(second, QStringList{"b"});
    ASSERT_TRUE(made);
    tree->UpdateList();
    EXPECT_EQ(ParseTreeFile(data.ReadTree()),
              (std::vector<Line>{{0, "Setupeinstellungen"}, {1, "a"}, {1, "b"}}));

    // A second root line at start would drop every entry before it.
    auto again = Build();
    again->expandAll();
    EXPECT_EQ(Shown(*again), (QStringList{"0:Setupeinstellungen", "1:a", "1:b"}));
}

TEST_F(TreeFiles, TheListIsWrittenInDisplayOrderInTheCodePage)
{
    data.WriteTree(TreeFile({{0, "Ger\xE4te"}, {1, "b"}, {1, "a"}}));
    auto tree = Build();
    tree->UpdateList();
    EXPECT_EQ(ParseTreeFile(data.ReadTree()), (std::vector<Line>{{0, "Ger\xE4te"}, {1, "a"}, {1, "b"}}));

    // Characters the code page lacks become its default character.
    tree->RootNode->setText(0, QStringLiteral("Ω") + QString(130, 'x'));
    tree->UpdateList();
    EXPECT_EQ(ParseTreeFile(data.ReadTree())[0].text, "?" + QByteArray(127, 'x'));
    EXPECT_TRUE(script.Texts().isEmpty());

    QDir(data.path + "/Tree").removeRecursively();
    tree->UpdateList();
    EXPECT_EQ(script.Texts(), QStringList{"Ungültiger Dateiname --UpdateList-- " + data.TreePath()});
}

} // namespace
