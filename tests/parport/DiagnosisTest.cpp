// The connection check's side in the parallel-port library: what it finds on a fake kernel,
// as the lines the program words. Each problem a technician meets is one case.

#include "Diagnosis.h"
#include "FakeSystem.h"
#include "PortManager.h"
#include "ProcTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <functional>

using testing::Contains;
using testing::ElementsAre;

namespace {

// Turns findings into the tab-separated text the program receives, so the tests pin down the
// wording as well as the result.
std::vector<std::string> Lines(const std::vector<PortFindings::Finding>& findings)
{
    std::vector<std::string> lines;
    for (const auto& finding : findings)
        lines.push_back(PortFindings::FindingLine(finding));
    return lines;
}

// Sets up a machine on which the check finds no problem: two ports, three loaded modules and no
// direct access. A test then breaks single parts of it before calling Diagnose.
class Diagnosis : public testing::Test {
public:
    // Public because the arrange functions of the cases change these members through a plain
    // Diagnosis reference, which protected access would not allow, even from the derived class.
    Diagnosis()
    {
        // The kernel's files give the base address in decimal: 632 is 0x0278 and 888 is 0x0378,
        // the forms expected in the findings.
        proc.AddPort(0, "632\n");
        proc.AddPort(1, "888\t1912\n");
        for (const char* name : {"parport", "parport_pc", "ppdev"})
            modules.AddFile(std::string(name) + "/refcnt", "1\n");
        // Direct access is refused by default, which gives possible=no below and the denied case
        // when it is asked for.
        system.permissionError = EPERM;
    }

    // The defaults pick port 1 through its device node. Every call builds a new manager on the
    // same fakes, so nothing carries over from one call to the next.
    std::vector<std::string> Diagnose(std::uint16_t base = 0x378, bool direct = false)
    {
        // Node names are made from the directory given here, so the keys set in the fake system
        // must start with /fakedev as well.
        PortManager manager(system, qxparport::Config{proc.Root(), "/fakedev", direct, modules.Root()},
                            nullptr);
        return Lines(qxparport::Diagnose(manager, base));
    }

    using PortManager = qxparport::PortManager;
    qxparporttest::ProcTree proc;
    qxparporttest::ProcTree modules;
    qxparporttest::FakeSystem system;
};

TEST_F(Diagnosis, AWorkingPortIsCheckedInOrderAndClaimed)
{
    EXPECT_THAT(Diagnose(),
                ElementsAre("module\tok\tname=parport", "module\tok\tname=parport_pc",
                            "module\tok\tname=ppdev",
                            "port\tok\tnumber=0\tbase=0x0278\tnode=/fakedev/parport0",
                            "port\tok\tnumber=1\tbase=0x0378\tnode=/fakedev/parport1",
                            "base\tok\tbase=0x0378\tnumber=1\tnode=/fakedev/parport1",
                            "direct-off\tok\tbase=0x0378\tpossible=no",
                            "node\tok\tnode=/fakedev/parport1\towner=root\tgroup=lp\tmode=0660",
                            "open\tok\tnode=/fakedev/parport1", "claim\tok\tnode=/fakedev/parport1"));
    // Asking whether direct access would be granted touches no register.
    EXPECT_THAT(system.calls, Contains("ioperm 0x0378 3 on"));
    // The permission is only requested; a write to the port would show up as a call beginning with
    // outb.
    EXPECT_THAT(system.calls, testing::Not(Contains(testing::StartsWith("outb"))));
}

struct Case {
    const char* name;
    // May be empty, which leaves the working machine as it is.
    std::function<void(Diagnosis&)> arrange;
    std::uint16_t base;
    bool direct;
    std::vector<std::string> problems; // every line that is not ok, in order
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise a failure
// would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter to the existing fixture, so the plain Diagnosis tests still run once, without
// a case.
class DiagnosisCases : public Diagnosis, public testing::WithParamInterface<Case> {
public:
    // Static because the list is needed when the tests are registered, before a fixture object
    // exists.
    static std::vector<Case> Cases();
};

std::vector<Case> DiagnosisCases::Cases()
{
    return {
        {"PpdevNotLoaded",
         [](Diagnosis& d) {
             // The missing module also takes the node away, so the node lookup and the open both
             // fail. The ports are still listed in the proc tree and their lines stay ok.
             std::filesystem::remove_all(d.modules.Root() + "/ppdev");
             d.system.nodes["/fakedev/parport1"].error = ENOENT;
             d.system.openErrors["/fakedev/parport1"] = ENOENT;
         },
         0x378,
         false,
         {"module-missing\tproblem\tname=ppdev", "node-missing\tproblem\tnode=/fakedev/parport1",
          "claim\tunchecked"}},
        {"NoPorts",
         [](Diagnosis& d) {
             // With no port left, the list after ports= is empty, and no node line is expected
             // since there is no node to look at.
             std::filesystem::remove_all(d.proc.Root() + "/parport0");
             std::filesystem::remove_all(d.proc.Root() + "/parport1");
             std::filesystem::remove_all(d.modules.Root() + "/parport_pc");
         },
         0x378,
         false,
         {"module-missing\tproblem\tname=parport_pc", "ports-none\tproblem\tproc=PROC",
          "base-missing\tproblem\tbase=0x0378\tports=", "claim\tunchecked"}},
        {"WrongBase",
         nullptr,
         0x3BC,
         false,
         {"base-missing\tproblem\tbase=0x03BC\tports=0:0x0278,1:0x0378", "claim\tunchecked"}},
        {"NotInTheGroup",
         [](Diagnosis& d) {
             d.system.accessErrors["/fakedev/parport1"] = EACCES;
             d.system.openErrors["/fakedev/parport1"] = EACCES;
             // Access fails just as in the next case; membership alone decides between node-denied
             // and node-relogin.
             d.system.membership = qxparport::Membership::None;
         },
         0x378,
         false,
         {"node-denied\tproblem\tnode=/fakedev/parport1\tgroup=lp", "claim\tunchecked"}},
        {"InTheGroupButNotInThisLogin",
         [](Diagnosis& d) {
             d.system.accessErrors["/fakedev/parport1"] = EACCES;
             d.system.openErrors["/fakedev/parport1"] = EACCES;
             d.system.membership = qxparport::Membership::UserOnly;
         },
         0x378,
         false,
         {"node-relogin\tproblem\tnode=/fakedev/parport1\tgroup=lp", "claim\tunchecked"}},
        {"GroupMayNotWrite",
         [](Diagnosis& d) {
             // Mode 0600 gives the group no rights, so the finding names the mode, and not the
             // user's membership, as the cause.
             d.system.nodes["/fakedev/parport1"] = {0, 0, 7, 0600, "root", "lp"};
             d.system.accessErrors["/fakedev/parport1"] = EACCES;
             d.system.openErrors["/fakedev/parport1"] = EACCES;
         },
         0x378,
         false,
         {"node-mode\tproblem\tnode=/fakedev/parport1\tgroup=lp\tmode=0600", "claim\tunchecked"}},
        {"BusyByThePrinterDriver",
         [](Diagnosis& d) {
             // The failed exclusive request is put down to the printer driver because lp is
             // registered on the port, although no device is active.
             d.system.ioctlErrors[PPEXCL] = ENXIO;
             d.proc.AddFile("parport1/devices/lp/timeslice", "200\n");
             d.proc.AddFile("parport1/devices/active", "none\n");
         },
         0x378,
         false,
         {"claim-lp\tproblem\tnode=/fakedev/parport1"}},
        {"BusyByAnotherProgram",
         [](Diagnosis& d) {
             // Here the claim itself fails, and the holder's name comes from the fake system, not
             // from the active entry.
             d.system.ioctlErrors[PPCLAIM] = EBUSY;
             d.proc.AddFile("parport1/devices/active", "ppdev1\n");
             d.system.holders["/fakedev/parport1"] = {"qxtool (PID 4711)"};
         },
         0x378,
         false,
         {"claim-busy\tproblem\tnode=/fakedev/parport1\tholder=qxtool (PID 4711)"}},
        {"DirectAccessDenied", nullptr, 0x378, true, {"direct-denied\tproblem\tbase=0x0378"}},
        {"DirectAccessGranted", [](Diagnosis& d) { d.system.permissionError = 0; }, 0x378, true, {}},
    };
}

TEST_P(DiagnosisCases, NamesTheProblemWithItsFacts)
{
    const Case& c = GetParam();
    // Calling an empty std::function would throw std::bad_function_call.
    if (c.arrange)
        c.arrange(*this);
    std::vector<std::string> problems;
    for (const std::string& line : Diagnose(c.base, c.direct)) {
        // Keeps unchecked lines along with problems, so a case also shows which step was no longer
        // carried out.
        if (line.find("\tok") == std::string::npos)
            problems.push_back(line);
    }
    // A copy, as the parameter is const. The cases are built before the proc tree exists, so they
    // hold the word PROC, and its real path is put in here.
    std::vector<std::string> expected = c.problems;
    for (std::string& line : expected) {
        if (const auto at = line.find("PROC"); at != std::string::npos)
            line.replace(at, 4, proc.Root());
    }
    EXPECT_EQ(problems, expected);
}

INSTANTIATE_TEST_SUITE_P(Kernel, DiagnosisCases, testing::ValuesIn(DiagnosisCases::Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             // The name becomes the last part of the test's name, as in
                             // Kernel/DiagnosisCases.NamesTheProblemWithItsFacts/WrongBase. It
                             // must be unique and free of spaces.
                             return std::string(info.param.name);
                         });

// A failed open tells the program the reason as a code, with the facts the fix needs.
TEST_F(Diagnosis, AFailedSelectGivesItsReasonAsCodeAndFacts)
{
    system.openErrors["/fakedev/parport1"] = EACCES;
    system.membership = qxparport::Membership::UserOnly;
    // One manager serves all three selections, so the test also shows how each replaces the fault
    // of the one before.
    PortManager manager(system, qxparport::Config{proc.Root(), "/fakedev", false, modules.Root()}, nullptr);
    EXPECT_EQ(manager.Select(0x378), -EACCES);
    // The same code and facts as the finding in the relogin case, without the state column.
    EXPECT_EQ(manager.LastFault(), "node-relogin\tnode=/fakedev/parport1\tgroup=lp");

    // No port has this base, so the result is -ENOENT although the open error for port 1 is still
    // set.
    EXPECT_EQ(manager.Select(0x3BC), -ENOENT);
    EXPECT_EQ(manager.LastFault(),
              "base-missing\tbase=0x03BC\tproc=" + proc.Root() + "\tports=0:0x0278,1:0x0378");

    // Membership stays UserOnly: it only explains a failed open and does not stop one that
    // succeeds. Success also empties the last fault.
    system.openErrors.clear();
    EXPECT_EQ(manager.Select(0x378), 0);
    EXPECT_EQ(manager.LastFault(), "");
}

} // namespace
