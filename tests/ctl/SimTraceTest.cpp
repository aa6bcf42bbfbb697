// The simulated device's port library, loaded as the programs load it, logs its side of the
// wire under qx.sim, so a trace shows what the device received and did beside what was sent.

#include "qxctl/Qxctl.h"

#include "platform/PortIO.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct Settings final : IPortSettings {
    int GetPort() const override { return 0x378; }
    int GetPortIndex() const override { return 0; }
};

struct CtlRun {
    int code = 0;
    QString out;
    QString err;
};

// qxctl with these words, its output and errors kept.
CtlRun Qxctl(const QStringList& args)
{
    Settings settings;
    CtlRun run;
    QTextStream outStream(&run.out);
    QTextStream errStream(&run.err);
    run.code = RunQxctl(args, {nullptr, nullptr, &settings}, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return run;
}

TEST(SimTrace, TheSimulatedDeviceLogsFramesAndFaultsUnderQxSim)
{
    QTemporaryDir dir;
    qputenv("QX_SIM_STATE", dir.filePath(QStringLiteral("quietrix.state")).toUtf8());
    qputenv("QX_SIM_FAULTS", "drop=1");
    qunsetenv("QX_SIM_BASE");
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    const CtlRun run = Qxctl({QStringLiteral("--portio"), QStringLiteral(QX_SIM_PORTIO_LIBRARY),
                              QStringLiteral("--trace"), path, QStringLiteral("get"), QStringLiteral("agc")});
    qunsetenv("QX_SIM_FAULTS");
    qunsetenv("QX_SIM_STATE");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString trace = QString::fromUtf8(file.readAll());
    // Status word 3 is register 1 of potentiometer 1: read command 1 * 64 + 1 * 16 + 2. A new
    // device holds 65 there.
    EXPECT_TRUE(trace.contains(QStringLiteral("qx.sim received command 0x52 value 0x0000, check ok")))
        << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("qx.sim answer 0x0041, check 0x")));
    EXPECT_TRUE(trace.contains(QStringLiteral("qx.sim fault drop: frame left unanswered")));
}

// A second run must not cut the trace of a first one that is still writing it: neither when
// it is refused because the first holds the device, nor when it gets a device of its own.
TEST(SimTrace, ARunThatCannotHaveThePortOrTheTraceLeavesTheTraceAlone)
{
    struct Case {
        const char* what;
        bool portHeld;
        int code;
        const char* message;
    };
    for (const Case& c :
         {Case{"port held", true, 5, "Schnittstelle belegt"},
          Case{"trace held", false, 4, "wird gerade von einem anderen Programm geschrieben"}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("quietrix.state"));
        qputenv("QX_SIM_STATE", state.toUtf8());
        // The first run: it holds the device and its trace, which has lines already.
        const int device =
            ::open(QFile::encodeName(state + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (c.portHeld) {
            ASSERT_EQ(::flock(device, LOCK_EX | LOCK_NB), 0);
        }
        const QString path = dir.filePath(QStringLiteral("trace.txt"));
        const QByteArray firstLines = "12:00:00.000 qx.link sent 0x0052 0x0000\n";
        {
            QFile first(path);
            ASSERT_TRUE(first.open(QIODevice::WriteOnly));
            first.write(firstLines);
        }
        const int trace = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CLOEXEC);
        ASSERT_EQ(::flock(trace, LOCK_EX | LOCK_NB), 0);

        // A copy of its own: the device of an earlier case must not stand in for this one.
        const QString library = dir.filePath(QStringLiteral("sim.so"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QX_SIM_PORTIO_LIBRARY), library));
        const CtlRun run = Qxctl(
            {QStringLiteral("--portio"), library, QStringLiteral("--trace"), path, QStringLiteral("info")});
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), firstLines);
        ::close(trace);
        ::close(device);
        qunsetenv("QX_SIM_STATE");
    }
}

// A fault list the device cannot read is refused with a message, never run as some other
// trial (drop=999999999 once ran as drop=1).
TEST(SimTrace, FaultsThatCannotBeReadAreRefused)
{
    struct Case {
        const char* faults;
        const char* message; // null: accepted
    };
    for (const Case& c : {Case{"drop=999999999", "unlesbarer Wert in \"drop=999999999\""},
                          Case{"drop=", "unlesbarer Wert in \"drop=\""},
                          Case{"damage=2x", "unlesbarer Wert in \"damage=2x\""},
                          Case{"failstore=3", "unlesbarer Wert in \"failstore=3\""},
                          Case{"stuckwiper=4", "unlesbarer Wert in \"stuckwiper=4\""},
                          Case{"drop=2,wackel", "unbekannter Fehler \"wackel\""},
                          Case{"shortflash=100000,stuckwiper=3,failstore", nullptr}}) {
        SCOPED_TRACE(c.faults);
        QTemporaryDir dir;
        const QString library = dir.filePath(QStringLiteral("sim.so"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QX_SIM_PORTIO_LIBRARY), library));
        qputenv("QX_SIM_STATE", dir.filePath(QStringLiteral("quietrix.state")).toUtf8());
        qputenv("QX_SIM_FAULTS", c.faults);
        const CtlRun run =
            Qxctl({QStringLiteral("--portio"), library, QStringLiteral("get"), QStringLiteral("agc")});
        qunsetenv("QX_SIM_FAULTS");
        qunsetenv("QX_SIM_STATE");
        if (c.message) {
            EXPECT_EQ(run.code, 1);
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
        } else {
            EXPECT_FALSE(run.err.contains(QStringLiteral("QX_SIM_FAULTS"))) << run.err.toStdString();
        }
    }
}

// Without QX_SIM_STATE, XDG_STATE_HOME and a usable HOME the device has nowhere to keep its
// memory: it stays off, rather than taking a serial number that the next start forgets.
TEST(SimTrace, ADeviceWithNowhereToKeepItsStateStaysOff)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    qunsetenv("QX_SIM_STATE");
    qunsetenv("XDG_STATE_HOME");
    for (const char* noHome : {"", "/"}) {
        SCOPED_TRACE(noHome);
        qputenv("HOME", noHome);
        QTemporaryDir dir;
        const QString library = dir.filePath(QStringLiteral("sim.so"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QX_SIM_PORTIO_LIBRARY), library));
        const CtlRun run =
            Qxctl({QStringLiteral("--portio"), library, QStringLiteral("serial"), QStringLiteral("5")});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("keinen Ort für seinen Zustand")))
            << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/.local/state/qxtool/quietrix-sim.state")));
    qputenv("HOME", home);
    stateHome.isNull() ? qunsetenv("XDG_STATE_HOME") : qputenv("XDG_STATE_HOME", stateHome);
}

// With raised privileges (file capabilities, setuid) qxctl runs no library its caller names.
TEST(PrivilegedQxctl, LoadsNoLibraryFromAPathOrQxPortio)
{
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("foreign.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QX_SIM_PORTIO_LIBRARY), foreign));
    qputenv("QX_SIM_STATE", dir.filePath(QStringLiteral("quietrix.state")).toUtf8());
    qx::SetRaisedPrivilegesForTesting(true);
    const CtlRun path = Qxctl({QStringLiteral("--portio"), foreign, QStringLiteral("info")});
    EXPECT_EQ(path.code, 3);
    EXPECT_TRUE(
        path.err.contains(QStringLiteral("lädt nur eine installierte Port-Bibliothek über ihren Namen")))
        << path.err.toStdString();

    qputenv("QX_PORTIO", foreign.toUtf8());
    const CtlRun variable = Qxctl({QStringLiteral("info")});
    EXPECT_NE(variable.code, 0);
    EXPECT_TRUE(variable.err.contains(QStringLiteral("QX_PORTIO wird nicht beachtet")))
        << variable.err.toStdString();

    void* handle = ::dlopen(foreign.toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(handle, nullptr) << "the caller's library ran inside the privileged process";
    if (handle)
        ::dlclose(handle);
    qx::SetRaisedPrivilegesForTesting(std::nullopt);
    qunsetenv("QX_PORTIO");
    qunsetenv("QX_SIM_STATE");
}

} // namespace

namespace {

// The simulated device's library answers the connection check with the faults it was started
// with; a refused store cannot show in a check that writes nothing, so the library tells it.
TEST(SimCheck, TheSimulatedDeviceNamesItsFaultsInTheCheck)
{
    QTemporaryDir dir;
    qputenv("QX_SIM_STATE", dir.filePath(QStringLiteral("quietrix.state")).toUtf8());
    qputenv("QX_SIM_FAULTS", "failstore");
    qunsetenv("QX_SIM_BASE");
    const CtlRun run = Qxctl({QStringLiteral("--portio"), QStringLiteral(QX_SIM_PORTIO_LIBRARY),
                              QStringLiteral("check"), QStringLiteral("--count"), QStringLiteral("3")});
    qunsetenv("QX_SIM_FAULTS");
    qunsetenv("QX_SIM_STATE");
    const QString& out = run.out;
    EXPECT_EQ(run.code, 0) << "the device answers: " << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(
        "Gerät\n"
        "  Problem        Simulierter Fehler failstore: der Quietrix verweigert das permanente Speichern\n"
        "                 Abhilfe: QX_SIM_FAULTS ohne failstore setzen.\n"
        "  ok             Der Quietrix an 0x0378 antwortet (Strobe/Acknowledge)\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(
        QStringLiteral("Die eingestellte Basisadresse 0x0378 ist die des simulierten Quietrix")));
}

} // namespace
