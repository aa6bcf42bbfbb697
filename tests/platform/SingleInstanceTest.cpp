/*
 * Checks the file lock that keeps a second copy of the program from starting, with rivals in the
 * same process and in a forked child. Acquire answers whether the start may go on, Held whether
 * the lock is really owned, and the error text why it is not. A free lock gives true and true, a
 * lock held elsewhere gives false and false with no error text, and a lock that cannot be made
 * gives true and false with a text. The lock must end with its owner object, even if a program
 * that owner started is still running.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class OtherProcess { GotLock, FoundLocked, Failed };

// Tries the lock the way a second program start would: from another process.
OtherProcess TryLockFromChild(const QString& path)
{
    // Encoded before the fork, so the child needs no Qt call and no allocation, only system calls.
    const QByteArray name = QFile::encodeName(path);
    const pid_t pid = fork();
    if (pid == 0) {
        // A flock belongs to the open file description. The child must open the file itself, since
        // a descriptor inherited from the parent would share the parent's lock and not compete
        // with it.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT, 0600);
        if (fd < 0)
            _exit(2);
        // _exit skips the exit handlers and the buffered output the child copied from the test
        // program. The exit codes are 0 for locked, 1 for held by someone else and 2 for any other
        // error. A lock won here is released as the child ends.
        _exit(::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : (errno == EWOULDBLOCK ? 1 : 2));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return OtherProcess::Failed;
    switch (WEXITSTATUS(status)) {
    case 0: return OtherProcess::GotLock;
    case 1: return OtherProcess::FoundLocked;
    default: return OtherProcess::Failed;
    }
}

TEST(SingleInstance, LockIsExclusiveUntilReleased)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString lockPath = folder.path() + "/QxSetup.exe";

    {
        qx::SingleInstance first(folder.path());
        EXPECT_EQ(first.LockFilePath(), lockPath);
        ASSERT_TRUE(first.Acquire());
        EXPECT_TRUE(first.Held());
        EXPECT_TRUE(first.ErrorText().isEmpty());
        EXPECT_TRUE(first.Acquire()) << "asking again must not lock against itself";
        EXPECT_TRUE(QFileInfo::exists(lockPath));

        EXPECT_EQ(TryLockFromChild(lockPath), OtherProcess::FoundLocked);

        // A second object in the same process is refused as well, because it opens the file anew.
        // A lock held elsewhere is an ordinary answer, so it leaves no error text.
        qx::SingleInstance second(folder.path());
        EXPECT_FALSE(second.Acquire());
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.ErrorText().isEmpty());
    }

    // Both objects are gone with the block above. The child's own lock ends with it, so the next
    // object finds the file free.
    EXPECT_EQ(TryLockFromChild(lockPath), OtherProcess::GotLock);
    qx::SingleInstance next(folder.path());
    EXPECT_TRUE(next.Acquire());
    EXPECT_TRUE(next.Held());
}

TEST(SingleInstance, ProgramStartedByTheHolderDoesNotKeepTheLock)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Declared outside the block so that it outlives the holder.
    QProcess child;
    {
        qx::SingleInstance holder(folder.path());
        ASSERT_TRUE(holder.Acquire());
        // The child must still be running when the next object tries. Had it inherited the lock's
        // descriptor, the lock would last as long as the child does.
        child.start("sleep", {"30"});
        ASSERT_TRUE(child.waitForStarted());
    }
    qx::SingleInstance next(folder.path());
    EXPECT_TRUE(next.Acquire());
    // Ends the child now, so the test does not wait out its 30 seconds.
    child.kill();
    child.waitForFinished();
}

TEST(SingleInstance, MissingFolderDoesNotBlockTheStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The lock file cannot be created in a folder that does not exist. The start is still allowed,
    // but without a lock and with a reason.
    qx::SingleInstance guard(folder.path() + "/missing");
    EXPECT_TRUE(guard.Acquire());
    EXPECT_FALSE(guard.Held());
    EXPECT_FALSE(guard.ErrorText().isEmpty());
}

// Without XDG_RUNTIME_DIR the lock is the user's own: another user holding a lock in the
// shared temp folder keeps nobody from starting, and a name planted there is not followed.
TEST(SingleInstance, WithoutARuntimeFolderTheLockBelongsToTheUser)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Kept for the end of the test, since later tests in this process share the environment.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString own = temp.path() + QStringLiteral("/qxtool-%1").arg(::getuid());

    // Another user's program, under the old shared name.
    const int other =
        ::open(QFile::encodeName(temp.path() + "/QxSetup.exe").constData(), O_RDWR | O_CREAT, 0644);
    // This lock is taken in the same process, but through its own descriptor, so it would block an
    // object that used the same file.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        // With a mask of 0 nothing is taken off the modes asked for, so the permissions seen below
        // come from the program alone.
        const mode_t oldMask = ::umask(0);
        qx::SingleInstance mine;
        EXPECT_TRUE(mine.Acquire());
        ::umask(oldMask);
        EXPECT_TRUE(mine.Held()) << mine.ErrorText().toStdString();
        EXPECT_EQ(mine.LockFilePath(), own + "/QxSetup.exe");
        // Qt reports the owner's bits twice, as Owner and as User, when the current user owns the
        // folder. Mode 0700 thus gives these six flags and none for group or others.
        EXPECT_EQ(QFileInfo(own).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)
            << "private whatever the umask";
    }
    ::close(other);

    // A link planted under the user's name points elsewhere: not used, and said.
    ASSERT_TRUE(QDir(own).removeRecursively());
    // The link's target exists and is writable, so the lock would succeed if the link were
    // followed. The failure below is therefore a refusal.
    ASSERT_TRUE(QDir().mkpath(temp.path() + "/elsewhere"));
    ASSERT_TRUE(QFile::link(temp.path() + "/elsewhere", own));
    qx::SingleInstance planted;
    EXPECT_TRUE(planted.Acquire());
    EXPECT_FALSE(planted.Held());
    EXPECT_FALSE(planted.ErrorText().isEmpty());
    EXPECT_FALSE(QFile::exists(temp.path() + "/elsewhere/QxSetup.exe"));

    // A null value means the variable was not set. It is removed again then, because an empty
    // value would be a different state.
    oldRuntime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", oldRuntime);
    oldTemp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTemp);
}

} // namespace
