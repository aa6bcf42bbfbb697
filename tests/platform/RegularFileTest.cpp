// Files only where a regular file or nothing stands: what the atomic write keeps of the old
// place (a link, the permissions) and that a limit is a limit.

#include "platform/RegularFile.h"
#include "OtherUser.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the whole file into a string. A file that cannot be opened also gives an empty string, so
// the expectations compare with text that is not empty.
std::string Contents(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RegularFile, AtomicWriteReplacesALinkNotItsTargetAndKeepsAFilesMode)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    std::ofstream(folder / "ziel.txt") << "alt";
    // Mode 0640 is unlike the usual 0644 or 0600 of a new file, so a replacement that forgot to
    // copy the old mode would show up below.
    fs::permissions(folder / "ziel.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The target is relative and is resolved from the link's own folder.
    fs::create_symlink("ziel.txt", folder / "link.txt");

    ASSERT_EQ(qx::WriteAtomically((folder / "link.txt").string(), "neu"), qx::WriteOutcome::Ok);
    EXPECT_FALSE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(Contents(folder / "link.txt"), "neu");
    EXPECT_EQ(Contents(folder / "ziel.txt"), "alt") << "the file the link pointed to is never written";

    // The same write on the plain file: here the content changes and the mode must survive the
    // replacement.
    ASSERT_EQ(qx::WriteAtomically((folder / "ziel.txt").string(), "neu"), qx::WriteOutcome::Ok);
    EXPECT_EQ(Contents(folder / "ziel.txt"), "neu");
    EXPECT_EQ(fs::status(folder / "ziel.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The two entries are link.txt and ziel.txt; a temporary file left by either write would make
    // three. The count has to come before the fifo is created in the same folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "nothing left beside";

    // The parent folder is missing and is not created. The reason is left in errno, which is part
    // of what the caller may rely on.
    EXPECT_EQ(qx::WriteAtomically((folder / "fehlt" / "x.txt").string(), "neu"), qx::WriteOutcome::Failed);
    EXPECT_EQ(errno, ENOENT);
    // Opening a fifo for writing can block until a reader appears, and replacing it would destroy
    // it. The place must therefore be refused by its kind and left as it was.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(qx::WriteAtomically((folder / "fifo").string(), "neu"), qx::WriteOutcome::NotRegular);
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
}

TEST(RegularFile, AWriteProtectedFileIsNotReplaced)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    const fs::path file = folder / "fest.txt";
    std::ofstream(file) << "alt";
    // A folder the other user may write: only the file's own protection keeps it.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_all);
    // Replacing a file by renaming needs write permission on the folder only, which the other user
    // has. The refusal must therefore come from looking at the file's own mode, 0404.
    fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
    // The number returned tells which step went wrong: 1 for the check made beforehand, 2 for the
    // write itself, 0 when both refused.
    const int failed = qxtest::RunAsOtherUser([&] {
        if (qx::CheckWritePlace(file.string()) != qx::WriteOutcome::Failed)
            return 1;
        // errno is looked at only if the write reported Failed, as it means nothing after another
        // outcome.
        if (qx::WriteAtomically(file.string(), "neu") != qx::WriteOutcome::Failed || errno != EACCES)
            return 2;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Contents(file), "alt");
}

TEST(RegularFile, ReadTakesOnlyARegularFileWithinTheLimit)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    std::ofstream(folder / "zehn.txt") << "0123456789";
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::string bytes;
    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
    EXPECT_EQ(qx::ReadRegularFile((folder / "zehn.txt").string(), 10, bytes), qx::ReadOutcome::Ok);
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(qx::ReadRegularFile((folder / "zehn.txt").string(), 9, bytes), qx::ReadOutcome::TooLarge);
    // The string still held the ten digits of the read before, so this shows that a refused read
    // empties it and leaves no old content to be mistaken for new.
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(qx::ReadRegularFile((folder / "fifo").string(), 10, bytes), qx::ReadOutcome::NotRegular);
    // A device without an end is turned away by its kind, before the limit matters.
    EXPECT_EQ(qx::ReadRegularFile("/dev/zero", 10, bytes), qx::ReadOutcome::NotRegular);
    EXPECT_EQ(qx::ReadRegularFile((folder / "fehlt").string(), 10, bytes), qx::ReadOutcome::Missing);
    // Cleared first, so that EINVAL can only stem from the call below.
    errno = 0;
    EXPECT_EQ(qx::OpenRegularForWrite((folder / "fifo").string(), true), -1);
    EXPECT_EQ(errno, EINVAL) << "the caller tells a place that is no file from a failed open";
}

} // namespace
