/*
 * Drives the port manager against a recorded fake kernel and a temporary port tree, and compares
 * the exact sequence of system calls. The tests cover claiming, register access, the neutral state
 * at start and end, and what is left when a port can't be used: constant reads, an echoed control
 * byte and one report per error. Most tests start from a fixture whose Manager() builds a fresh
 * manager and whose Claimed() also selects a port and empties the log. Order matters throughout,
 * since the expected lists include each call from open to close.
 */
#include "PortManager.h"
#include "FakeSystem.h"
#include "ProcTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <functional>

using qxparport::PortManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The three registers lie at base, base + 1 and base + 2.
constexpr std::uint16_t kData = 0x378, kStatus = 0x379, kControl = 0x37A;

// The manager uses the fake system and its callback writes into reports. It is declared last so
// that it is destroyed first, while both still exist.
class PortManagerTest : public testing::Test {
protected:
    PortManagerTest()
    {
        // 632 is 0x278 and 888 is 0x378, so kData belongs to parport1. The second number, 1912,
        // must not be taken for a base.
        proc.AddPort(0, "632\n");
        proc.AddPort(1, "888\t1912\n");
    }

    PortManager& Manager(bool direct = false)
    {
        // Replaces any earlier manager, so references returned by earlier calls dangle afterwards.
        // The new manager is built before the old one is destroyed.
        manager = std::make_unique<PortManager>(system, qxparport::Config{proc.Root(), "/fakedev", direct},
                                                [this](const std::string& text) { reports.push_back(text); });
        return *manager;
    }

    // A selected, claimed port with a clean call log.
    PortManager& Claimed()
    {
        auto& m = Manager();
        EXPECT_EQ(m.Select(kData), 0);
        system.calls.clear();
        return m;
    }

    qxparporttest::ProcTree proc;
    qxparporttest::FakeSystem system;
    std::vector<std::string> reports;
    std::unique_ptr<PortManager> manager;
};

TEST_F(PortManagerTest, SelectOpensTheMatchingDeviceExclusivelyAndNeutral)
{
    EXPECT_EQ(Manager().Select(kData), 0);
    // ppdev accepts PPEXCL only before the claim, so this order is fixed. The fake sets the
    // control lines to 0x0C on PPCLAIM, which is why the neutral values must be written after it.
    EXPECT_THAT(system.calls, ElementsAre("open /fakedev/parport1", "PPEXCL", "PPCLAIM", "PPWCONTROL 0x02",
                                          "PPWDATA 0xFF", "PPWCONTROL 0x08"));
    EXPECT_EQ(system.drivenControl, 0x08) << "the kernel's init-high idle state is left behind";
    EXPECT_EQ(manager->LastError(), "");

    system.calls.clear();
    EXPECT_EQ(manager->Select(kData), 0);
    EXPECT_THAT(system.calls, IsEmpty()) << "the claimed port is kept";
}

TEST_F(PortManagerTest, APortClaimedAfterAFixedPermissionIsNeutralToo)
{
    system.openErrors["/fakedev/parport1"] = EACCES;
    // The failed attempt must not be remembered as final: selecting the same base again, once the
    // error is gone, has to run the whole opening sequence.
    EXPECT_NE(Manager().Select(kData), 0);
    system.openErrors.clear();
    system.calls.clear();

    EXPECT_EQ(manager->Select(kData), 0);
    EXPECT_EQ(system.drivenControl, 0x08);
    EXPECT_THAT(system.calls, ElementsAre("open /fakedev/parport1", "PPEXCL", "PPCLAIM", "PPWCONTROL 0x02",
                                          "PPWDATA 0xFF", "PPWCONTROL 0x08"));
}

TEST_F(PortManagerTest, NoPortWithTheBaseNamesWhatExists)
{
    // 0x3BC is in no base-addr file, so the search ends before any device is opened and the log
    // stays empty.
    EXPECT_EQ(Manager().Select(0x3BC), -ENOENT);
    EXPECT_THAT(system.calls, IsEmpty());
    EXPECT_THAT(manager->LastError(),
                HasSubstr("Keine Parallelschnittstelle mit der Basisadresse 0x03BC gefunden"));
    EXPECT_THAT(manager->LastError(), HasSubstr("Vorhanden: parport0 (0x0278), parport1 (0x0378)"));

    qxparporttest::ProcTree empty;
    // Built without a report callback, so a failure must cope with an empty function and still
    // keep its text for LastError().
    PortManager bare(system, {empty.Root(), "/fakedev", false}, nullptr);
    EXPECT_NE(bare.Select(kData), 0);
    EXPECT_THAT(bare.LastError(), HasSubstr("Ist das Modul parport_pc geladen?"));
}

TEST_F(PortManagerTest, OpenAndClaimFailuresTellTheFix)
{
    // A zero openError or failingIoctl means that this step succeeds. Errors are passed on
    // negated, except that a failed PPCLAIM gives -EBUSY for both ENXIO and EBUSY.
    const struct {
        int openError;
        unsigned long failingIoctl;
        int ioctlError;
        int code;
        const char* text;
    } cases[] = {
        {ENOENT, 0, 0, -ENOENT,
         "Die Gerätedatei /fakedev/parport1 fehlt. Abhilfe: das Modul ppdev laden (sudo modprobe ppdev)."},
        {ENXIO, 0, 0, -ENXIO, "sudo modprobe ppdev"},
        {EACCES, 0, 0, -EACCES,
         "Keine Berechtigung für /fakedev/parport1. Abhilfe: Benutzer in die Gruppe lp "
         "aufnehmen (sudo usermod -aG lp $USER) und neu anmelden."},
        {0, PPCLAIM, ENXIO, -EBUSY, "/fakedev/parport1 wird von einem anderen Programm benutzt"},
        {0, PPCLAIM, EBUSY, -EBUSY, "/fakedev/parport1 wird von einem anderen Programm benutzt"},
        {0, PPEXCL, EINVAL, -EINVAL, "/fakedev/parport1 kann nicht belegt werden"},
    };
    for (const auto& c : cases) {
        // Assigning a fresh value clears the log and the errors of the previous case but keeps the
        // object itself, which managers refer to.
        system = {};
        if (c.openError)
            system.openErrors["/fakedev/parport1"] = c.openError;
        if (c.failingIoctl)
            system.ioctlErrors[c.failingIoctl] = c.ioctlError;

        EXPECT_EQ(Manager().Select(kData), c.code) << c.text;
        EXPECT_THAT(manager->LastError(), HasSubstr(c.text));
        // Once the open has succeeded, a later failure must close the descriptor again, or it
        // would leak.
        if (c.failingIoctl) {
            EXPECT_EQ(system.calls.back(), "close") << c.text;
        }
        // After a failed selection a register read must not try the device again; it gives 0xFF
        // without a system call.
        system.calls.clear();
        EXPECT_EQ(manager->Inp(kStatus), 0xFF) << c.text;
        EXPECT_THAT(system.calls, IsEmpty()) << c.text;
    }
}

// Bytes pass through in both directions without any bit inverted. Writes to the status register do
// nothing, and 0x377 and 0x37B lie just outside the three registers, so they cause no call.
TEST_F(PortManagerTest, RegistersMapOntoPpdevCallsWithRawValues)
{
    system.status = 0x87;
    system.control = 0x0B;
    system.data = 0x5A;
    // clang-format off
    const struct {
        std::function<int(PortManager&)> access;  // the value read, or -1 for a write
        int result;
        std::vector<std::string> calls;
    } cases[] = {
        {[](PortManager& m) { m.Out(kData, 0xA5); return -1; }, -1, {"PPWDATA 0xA5"}},
        {[](PortManager& m) { m.Out(kControl, 0x0B); return -1; }, -1, {"PPWCONTROL 0x0B"}},
        {[](PortManager& m) { m.Out(kStatus, 0x12); return -1; }, -1, {}},
        {[](PortManager& m) { m.Out(0x37B, 0x12); return -1; }, -1, {}},
        {[](PortManager& m) { return m.Inp(kStatus); }, 0x87, {"PPRSTATUS"}},
        {[](PortManager& m) { return m.Inp(kControl); }, 0x0B, {"PPRCONTROL"}},
        {[](PortManager& m) { return m.Inp(kData); }, 0x5A, {"PPRDATA"}},
        {[](PortManager& m) { return m.Inp(0x377); }, 0xFF, {}},
    };
    // clang-format on
    auto& m = Claimed();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        system.calls.clear();
        EXPECT_EQ(cases[i].access(m), cases[i].result) << "case " << i;
        EXPECT_EQ(system.calls, cases[i].calls) << "case " << i;
    }
}

// Bit 0x20 of the control byte is the data direction, which ppdev sets through PPDATADIR. Writing
// 0x24 is thus split into direction 1 and control 0x04, and reading 0x04 back gives 0x24 again.
// Writing 0x25 leaves the direction as it is and needs no PPDATADIR, while 0x05 clears it and
// does.
TEST_F(PortManagerTest, DirectionBitTravelsThroughItsOwnCall)
{
    auto& m = Claimed();
    m.Out(kControl, 0x24);
    system.control = 0x04;
    EXPECT_EQ(m.Inp(kControl), 0x24) << "a read-modify-write keeps the direction";
    m.Out(kControl, 0x25);
    m.Out(kControl, 0x05);
    EXPECT_THAT(system.calls, ElementsAre("PPDATADIR 1", "PPWCONTROL 0x04", "PPRCONTROL", "PPWCONTROL 0x05",
                                          "PPDATADIR 0", "PPWCONTROL 0x05"));
}

TEST_F(PortManagerTest, GivingUpThePortLeavesItNeutral)
{
    const std::vector<std::string> neutralAndRelease{"PPWCONTROL 0x02", "PPWDATA 0xFF", "PPWCONTROL 0x08",
                                                     "PPRELEASE", "close"};

    auto& m = Claimed();
    // Turns the data lines to input, so that giving up the port has a direction to undo first.
    m.Out(kControl, 0x20);
    system.calls.clear();
    m.Shutdown();
    std::vector<std::string> expected{"PPDATADIR 0"};
    expected.insert(expected.end(), neutralAndRelease.begin(), neutralAndRelease.end());
    EXPECT_EQ(system.calls, expected) << "outputs driven again before the neutral state";

    system.calls.clear();
    EXPECT_EQ(m.Inp(kStatus), 0xFF);
    EXPECT_NE(m.Select(kData), 0);
    EXPECT_THAT(system.calls, IsEmpty()) << "no port is claimed again after the end";

    // This destroys the manager that m refers to, so m must not be used from here on. A new one is
    // needed because the old one refuses to select after Shutdown().
    auto& other = Claimed();
    EXPECT_EQ(other.Select(0x278), 0);
    expected = neutralAndRelease;
    expected.insert(expected.end(), {"open /fakedev/parport0", "PPEXCL", "PPCLAIM", "PPWCONTROL 0x02",
                                     "PPWDATA 0xFF", "PPWCONTROL 0x08"});
    EXPECT_EQ(system.calls, expected) << "another base gives the old port back first";
}

TEST_F(PortManagerTest, WithoutSelectTheFirstAddressFindsThePort)
{
    system.control = 0x0C;
    // 0x27A is the control register of base 0x278, so parport0 is found through the range and
    // claimed by the read itself.
    EXPECT_EQ(Manager().Inp(0x27A), 0x0C);
    EXPECT_THAT(system.calls, ElementsAre("open /fakedev/parport0", "PPEXCL", "PPCLAIM", "PPWCONTROL 0x02",
                                          "PPWDATA 0xFF", "PPWCONTROL 0x08", "PPRCONTROL"));

    // No port covers 0x3BD, and the text names a register address here, not a base, since nothing
    // was selected.
    EXPECT_EQ(Manager().Inp(0x3BD), 0xFF);
    EXPECT_THAT(manager->LastError(),
                HasSubstr("Keine Parallelschnittstelle mit der Registeradresse 0x03BD gefunden"));
}

// Only control is echoed: it reads 0xFF until something is written, then the last byte, here 0x0D.
// The 0x55 written to data isn't kept, so data and status stay at 0xFF.
TEST_F(PortManagerTest, UnusablePortReadsConstantsAndEchoesControl)
{
    auto& m = Manager();
    EXPECT_NE(m.Select(0x3BC), 0);
    EXPECT_EQ(m.Inp(0x3BE), 0xFF) << "nothing written yet";
    m.Out(0x3BE, 0x0D);
    m.Out(0x3BC, 0x55);
    EXPECT_EQ(m.Inp(0x3BE), 0x0D);
    EXPECT_EQ(m.Inp(0x3BD), 0xFF);
    EXPECT_EQ(m.Inp(0x3BC), 0xFF);
    EXPECT_THAT(system.calls, IsEmpty());
}

TEST_F(PortManagerTest, ErrorIsReportedOnceAndAnotherBaseRetries)
{
    system.openErrors["/fakedev/parport1"] = EACCES;
    auto& m = Manager();
    EXPECT_NE(m.Select(kData), 0);
    // A program may poll in a loop, so a hundred accesses after the failure must neither open the
    // device nor report again.
    for (int i = 0; i < 50; ++i) {
        m.Out(kData, static_cast<std::uint8_t>(i));
        m.Inp(kStatus);
    }
    EXPECT_NE(m.Select(kData), 0);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front(), m.LastError());
    // One open for each Select() call; the second fails with the same error and so adds no report.
    EXPECT_THAT(system.calls, ElementsAre("open /fakedev/parport1", "open /fakedev/parport1"));

    EXPECT_EQ(m.Select(0x278), 0);
    EXPECT_EQ(m.LastError(), "");
}

TEST_F(PortManagerTest, FailingAccessGivesThePortUp)
{
    auto& m = Claimed();
    m.Out(kControl, 0x04);
    // Only the status request fails; the calls that give up the port still succeed, and the last
    // of them must be the close.
    system.ioctlErrors[PPRSTATUS] = EIO;
    EXPECT_EQ(m.Inp(kStatus), 0xFF);
    EXPECT_THAT(m.LastError(), HasSubstr("Zugriff auf /fakedev/parport1 fehlgeschlagen"));
    EXPECT_EQ(system.calls.back(), "close");

    system.calls.clear();
    // The control byte written before the failure is still echoed, although the port is gone.
    EXPECT_EQ(m.Inp(kControl), 0x04);
    EXPECT_THAT(system.calls, IsEmpty());
    EXPECT_EQ(reports.size(), 1u);
}

// Direct mode uses port instructions, so base 0x3BC works although the tree doesn't list it. The
// permission covers three addresses, 0x3BC to 0x3BE, and the write to 0x3BF is dropped. Control
// 0x24 goes out in one piece, as the direction bit needs no call of its own here. Shutdown()
// writes the neutral values before it gives the permission back, since afterwards it couldn't.
TEST_F(PortManagerTest, DirectAccessTouchesOnlyTheThreeRegisters)
{
    system.status = 0x78;
    auto& m = Manager(true);
    EXPECT_EQ(m.Select(0x3BC), 0) << "needs no ppdev port";
    m.Out(0x3BE, 0x24);
    EXPECT_EQ(m.Inp(0x3BD), 0x78);
    m.Out(0x3BF, 0x01);
    m.Shutdown();
    EXPECT_THAT(system.calls,
                ElementsAre("ioperm 0x03BC 3 on", "outb 0x03BE 0x24", "inb 0x03BD", "outb 0x03BE 0x02",
                            "outb 0x03BC 0xFF", "outb 0x03BE 0x08", "ioperm 0x03BC 3 off"));

    system = {};
    system.permissionError = EPERM;
    EXPECT_EQ(Manager(true).Select(kData), -EPERM);
    EXPECT_THAT(manager->LastError(), HasSubstr("CAP_SYS_RAWIO"));
    manager->Out(kData, 1);
    // The refused permission is the only call: the write after it must not reach the port.
    EXPECT_THAT(system.calls, ElementsAre("ioperm 0x0378 3 on"));
}

} // namespace
