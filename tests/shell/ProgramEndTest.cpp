// The real program, ended in the ways a desktop ends programs: a signal (logout, shutdown,
// kill, a closed terminal, Ctrl+C), the end of a scripted run, a display that goes away. Each
// time a changed set must be on disk afterwards. And the real program on a device another
// program holds.

#include "SetFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using namespace setfixtures;

constexpr int kWaitMs = 20000;

// One run of qxtool on the simulated device, with every folder it uses below a temporary one.
// The tree lists "Neu" without its file: that set starts from the defaults, counts as changed
// and is saved when the program ends.
class ProgramRun {
public:
    ProgramRun()
    {
        QDir().mkpath(Path("run"));
        QFile::setPermissions(Path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        data.WriteTree(TreeFile({{0, "Quietrix"}, {1, "Abc"}, {1, "Neu"}}));
        data.WriteSet("Abc", SetFile(kSample));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", Path("run"));
        env.insert("XDG_CONFIG_HOME", Path("config"));
        env.insert("XDG_STATE_HOME", Path("state"));
        env.insert("APPDATA", data.temp.path());
        env.insert("QX_SIM_STATE", Path("sim.state"));
    }
    ~ProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    QString Path(const QString& name) const { return data.temp.filePath(name); }

    void Start(const QStringList& arguments)
    {
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QX_QXTOOL), QStringList{"--simulate"} + arguments);
        ASSERT_TRUE(process.waitForStarted());
    }
    // The lock against a second instance is taken after the program can handle signals.
    bool WaitUntilRunning()
    {
        return QTest::qWaitFor([this] { return QFile::exists(Path("run/QxSetup.exe")); }, kWaitMs);
    }
    void Signal(int number) { ::kill(static_cast<pid_t>(process.processId()), number); }
    bool WaitForEnd() { return process.waitForFinished(kWaitMs); }

    DataFolder data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess process;
};

QByteArray ValuesOf(const QByteArray& file)
{
    return file.mid(4, 32);
}

void ExpectSaved(const ProgramRun& run)
{
    EXPECT_EQ(ValuesOf(run.data.ReadSet("Neu")), ValuesOf(SetFile(kDefaults)));
    EXPECT_EQ(run.data.ReadSet("Abc"), SetFile(kSample)) << "unchanged, untouched";
    EXPECT_EQ(QDir(run.data.path + "/Parameter").entryList(QDir::Files),
              (QStringList{"AbcNode.par", "NeuNode.par"}))
        << "no temporary file left";
}

TEST(ProgramEnd, ASignalEndsTheProgramAfterItSavedTheChangedSets)
{
    struct Case {
        int signal;
        int exitCode;
    };
    for (const Case& c : {Case{SIGTERM, 143}, Case{SIGHUP, 129}, Case{SIGINT, 130}}) {
        SCOPED_TRACE(c.signal);
        ProgramRun run;
        run.Start({"--quit-after", "15000"});
        ASSERT_TRUE(run.WaitUntilRunning());
        run.Signal(c.signal);
        ASSERT_TRUE(run.WaitForEnd());
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process.exitCode(), c.exitCode);
        ExpectSaved(run);
    }
}

// A disk that takes nothing more: the set cannot be saved, and the exit code must not say
// it was.
TEST(ProgramEnd, AnEndThatCouldNotSaveSaysSo)
{
    ProgramRun run;
    run.process.setChildProcessModifier([] {
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
    });
    run.Start({"--quit-after", "15000"});
    ASSERT_TRUE(run.WaitUntilRunning());
    run.Signal(SIGTERM);
    ASSERT_TRUE(run.WaitForEnd());
    EXPECT_EQ(run.process.exitCode(), 6);
    EXPECT_EQ(run.data.ReadSet("Neu"), QByteArray()) << "nothing torn was left";
    EXPECT_EQ(run.data.ReadSet("Abc"), SetFile(kSample));
}

// Without a home, nothing is made below the root: the program says so and ends.
TEST(ProgramEnd, WithoutAHomeTheProgramStopsAndWritesNothing)
{
    const bool existed = QFile::exists(QStringLiteral("/.local/share/Quietrix"));
    ProgramRun run;
    for (const char* name : {"HOME", "APPDATA", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        run.env.remove(QString::fromLatin1(name));
    run.Start({"--quit-after", "1500"});
    ASSERT_TRUE(run.WaitForEnd());
    EXPECT_EQ(run.process.exitCode(), 7);
    EXPECT_TRUE(run.process.readAllStandardError().contains("HOME ist nicht gesetzt"));
    EXPECT_EQ(QFile::exists(QStringLiteral("/.local/share/Quietrix")), existed);
}

// --help and --version that reach nobody are no success.
TEST(ProgramEnd, HelpAndVersionThatCannotBeWrittenFail)
{
    for (const bool closed : {false, true})
        for (const char* option : {"--help", "--version"}) {
            SCOPED_TRACE(std::string(closed ? "closed " : "full ") + option);
            QProcess process;
            if (closed)
                process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
            else
                process.setStandardOutputFile(QStringLiteral("/dev/full"));
            process.start(QStringLiteral(QX_QXTOOL), {QString::fromLatin1(option)});
            ASSERT_TRUE(process.waitForFinished(kWaitMs));
            EXPECT_EQ(process.exitCode(), 4);
            EXPECT_TRUE(process.readAllStandardError().contains("Die Ausgabe kann nicht geschrieben werden"));
        }
}

TEST(ProgramEnd, AScriptedRunSavesTheChangedSetsAtItsEnd)
{
    ProgramRun run;
    run.Start({"--quit-after", "500"});
    ASSERT_TRUE(run.WaitForEnd());
    EXPECT_EQ(run.process.exitCode(), 0);
    ExpectSaved(run);
}

TEST(ProgramEnd, ALostDisplaySavesTheChangedSets)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
    if (xvfb.isEmpty() || xwininfo.isEmpty())
        GTEST_SKIP() << "no Xvfb or xwininfo";
    int display = 100 + static_cast<int>(::getpid() % 800);
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    QProcess server;
    server.start(xvfb, {QStringLiteral(":%1").arg(display), "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted());
    // A loaded machine may take its time for any step here: each wait ends on its event, and
    // the bound only keeps a broken run from hanging.
    constexpr int kHangMs = 300000;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, kHangMs));

    ProgramRun run;
    run.env.insert("QT_QPA_PLATFORM", "xcb");
    run.env.insert("DISPLAY", QStringLiteral(":%1").arg(display));
    // Qt ends the program with exit() from inside the lost connection, so the display's
    // libraries (D-Bus, fontconfig) never free what they hold: not a leak of ours.
    run.env.insert("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1");
    // Only the lost display ends this run; the scripted end is there for its answers to boxes.
    run.Start({"--quit-after", "3600000"});
    // The main window (class "qxtool") mapped: the program is past its show(), and notices the
    // loss only in its event loop, where the save at the end is in place. Qt's helper windows
    // of the same name exist while the window is still being built.
    const auto xwininfoSays = [&](const QStringList& arguments) {
        QProcess info;
        info.start(xwininfo, QStringList{"-display", QStringLiteral(":%1").arg(display)} + arguments);
        return info.waitForFinished() ? QString::fromUtf8(info.readAllStandardOutput()) : QString();
    };
    const auto windowShown = [&] {
        const QRegularExpression mainWindow(QStringLiteral("(0x[0-9a-f]+) \"[^\"]*\": \\(\"qxtool\""));
        const QRegularExpressionMatch found = mainWindow.match(xwininfoSays({"-root", "-tree"}));
        return found.hasMatch() && xwininfoSays({"-id", found.captured(1)}).contains("IsViewable");
    };
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return run.process.state() != QProcess::Running || windowShown(); }, kHangMs));
    ASSERT_EQ(run.process.state(), QProcess::Running) << run.process.readAllStandardError().toStdString();
    server.terminate();
    ASSERT_TRUE(server.waitForFinished(kHangMs));
    ASSERT_TRUE(run.process.waitForFinished(kHangMs));
    EXPECT_EQ(run.process.exitCode(), 5) << "the display went away, the sets were saved";
    ExpectSaved(run);
}

// Another program (a qxctl, a second session's qxtool) holds the simulated device: the
// window shows the port busy, never a connection to a device nobody reached, and connects
// once the port is free.
TEST(ProgramRun, APortAnotherProgramHoldsIsNoDeviceUntilItIsFree)
{
    ProgramRun run;
    QFile lock(run.Path("sim.state.lock"));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);

    run.Start({"--quit-after", "8000"});
    ASSERT_TRUE(run.WaitUntilRunning());
    QTest::qWait(2500); // two polls of the window
    ::flock(lock.handle(), LOCK_UN);
    ASSERT_TRUE(run.WaitForEnd());
    const QString out = QString::fromUtf8(run.process.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("Schnittstelle belegt"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Verbindung: VERBINDUNG HERGESTELLT"))) << out.toStdString();
}

TEST(ProgramRun, APortHeldThroughoutShowsBusyAndNoValues)
{
    ProgramRun run;
    QFile lock(run.Path("sim.state.lock"));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
    run.Start({"--quit-after", "2500"});
    ASSERT_TRUE(run.WaitForEnd());
    const QString out = QString::fromUtf8(run.process.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("Verbindung: SCHNITTSTELLE BELEGT"))) << out.toStdString();
}

} // namespace
