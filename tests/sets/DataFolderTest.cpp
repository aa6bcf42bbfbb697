// The data folder made on the first start from the installation's skeleton.

#include "SetFixtures.h"

#include "sets/DataFolderUnit.h"

#include <QDirIterator>

#include <sys/stat.h>

namespace {

using setfixtures::DataFolder;

// Lists everything below the folder by relative path, directories and hidden entries included, so
// a stray leftover shows up in a comparison. Sorting is needed because the iterator promises no
// order. A missing folder gives an empty list.
QStringList Files(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Builds a small skeleton in a temporary directory for SeedAppDataFolder to copy. The parent of
// the target folder is not created here, so seeding has to make the whole path.
class Seeding : public ::testing::Test {
protected:
    Seeding()
    {
        QDir().mkpath(skeleton + "/DspBin");
        // The expected listings name DspBin but not this file: the directory must arrive, the
        // placeholder must not.
        DataFolder::Write(skeleton + "/DspBin/.keep", {});
        QDir().mkpath(skeleton + "/Tree");
        DataFolder::Write(skeleton + "/Tree/QXTree.par", "tree");
        // Read-only on purpose: a copy that simply kept these permissions would fail the check for
        // WriteOwner.
        QFile::setPermissions(skeleton + "/Tree/QXTree.par", QFile::ReadOwner | QFile::ReadGroup);
    }

    // Must stay declared before the two paths, whose initialisers call temp.path().
    QTemporaryDir temp;
    QString skeleton = temp.path() + "/share/data";
    QString folder = temp.path() + "/home/.local/share/Quietrix";
};

TEST_F(Seeding, AMissingFolderIsFilledFromTheSkeleton)
{
    // The first candidate does not exist, so the search has to go on to the second.
    EXPECT_TRUE(SeedAppDataFolder(folder, {temp.path() + "/nowhere", skeleton}));
    EXPECT_EQ(Files(folder), (QStringList{"DspBin", "Tree", "Tree/QXTree.par"}));
    EXPECT_EQ(DataFolder::Read(folder + "/Tree/QXTree.par"), "tree");
    EXPECT_TRUE(QFileInfo(folder + "/Tree/QXTree.par").permissions() & QFile::WriteOwner)
        << "the user's copy is the user's to change";
    EXPECT_EQ(Files(temp.path() + "/home/.local/share"),
              (QStringList{"Quietrix", "Quietrix/DspBin", "Quietrix/Tree", "Quietrix/Tree/QXTree.par"}))
        << "nothing left beside it";
}

// A user who keeps files private gets a private data folder.
TEST_F(Seeding, TheUmaskDecidesWhoElseMayRead)
{
    // The modes are what the umask leaves of 0777 for folders and 0666 for files: 027 gives 0750
    // and 0640.
    struct Case {
        mode_t umask;
        mode_t folder;
        mode_t file;
    };
    for (const Case& c : {Case{077, 0700, 0600}, Case{022, 0755, 0644}, Case{027, 0750, 0640}}) {
        // Printed in decimal, so a failure under umask 077 is labelled 63.
        SCOPED_TRACE(c.umask);
        // Seeding refuses a folder that exists, so the one from the previous round has to go
        // first.
        QDir(folder).removeRecursively();
        // The umask belongs to the whole process. It is put back before the ASSERT, which would
        // otherwise leave the test with the changed mask still set.
        const mode_t old = ::umask(c.umask);
        const bool seeded = SeedAppDataFolder(folder, {skeleton});
        ::umask(old);
        ASSERT_TRUE(seeded);
        const auto modeOf = [](const QString& path) {
            // Zeroed so that a failed stat yields mode 0, which matches no expected value.
            struct stat info {};
            ::stat(QFile::encodeName(path).constData(), &info);
            return info.st_mode & 07777;
        };
        EXPECT_EQ(modeOf(folder), c.folder);
        EXPECT_EQ(modeOf(folder + "/Tree"), c.folder);
        EXPECT_EQ(modeOf(folder + "/DspBin"), c.folder);
        EXPECT_EQ(modeOf(folder + "/Tree/QXTree.par"), c.file);
    }
}

TEST_F(Seeding, AnExistingFolderIsNeverTouched)
{
    // Even an empty folder counts as existing and stays empty.
    QDir().mkpath(folder);
    EXPECT_FALSE(SeedAppDataFolder(folder, {skeleton}));
    EXPECT_TRUE(Files(folder).isEmpty());

    const QString plainFile = temp.path() + "/Quietrix";
    DataFolder::Write(plainFile, "mine");
    EXPECT_FALSE(SeedAppDataFolder(plainFile, {skeleton}));
    EXPECT_EQ(DataFolder::Read(plainFile), "mine");
}

TEST_F(Seeding, WithoutASkeletonNothingIsMade)
{
    EXPECT_FALSE(SeedAppDataFolder(folder, {temp.path() + "/nowhere"}));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(Seeding, TheBuildTreeHoldsTheSkeletonBesideTheProgram)
{
    // Called without candidates, so this relies on the build having put the skeleton where the
    // function looks by default.
    ASSERT_TRUE(SeedAppDataFolder(folder));
    EXPECT_EQ(Files(folder),
              (QStringList{"DspBin", "DspBin/QX2_V24.dsp", "DspBin/QX3_V31.dsp", "DspBin/QX3_V32_4K.dsp",
                           "Parameter", "Parameter/Parameterdatei1Node.par",
                           "Parameter/Parameterdatei2Node.par", "Tree", "Tree/QXTree.par"}));
}

} // namespace
