/*
 * Turns the state of a parallel port into a list of findings. Run first has the port manager
 * select the base, because later verdicts read Holds and LastCode from that attempt. It then
 * compares the kernel's port list with the loaded modules and takes one of two ways: with direct
 * access allowed it judges the manager's result alone, otherwise it probes the direct permission
 * and goes on to the device file and the claim. A claim that could not be tried is reported as
 * unchecked, not as another problem.
 */
#include "Diagnosis.h"

#include "ErrorTexts.h"
#include "PortFacts.h"
#include "ProcParports.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace qxparport {

namespace {

using PortFindings::Finding;
using PortFindings::State;

constexpr unsigned kRegisterCount = 3;

// The error_code overload does not throw; a path that cannot be examined counts as absent.
bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Mode bits of decimal 432 give "0660".
std::string Octal(unsigned mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode);
    return text;
}

// Lives for a single Run: findings_ is never cleared, so a second run would append to the first.
class Diagnosis {
public:
    Diagnosis(PortManager& manager, std::uint16_t base)
        : manager_(manager)
        , system_(manager.System())
        , config_(manager.Settings())
        , base_(base)
    {
    }

    std::vector<Finding> Run()
    {
        manager_.Select(base_);
        const auto ports = ListParports(config_.procRoot);
        const auto found = FindByBase(ports, base_);
        // Stays empty when no port has this base, and Modules then skips the file test.
        const std::string node = found ? NodeOf(found->number) : std::string();
        Modules(ports, node);
        Ports(ports, found);
        if (config_.directAllowed) {
            Direct();
        } else {
            DirectOff();
            if (found)
                Node(found->number, node);
            else
                Add("claim", State::Unchecked, {});
        }
        return findings_;
    }

private:
    void Add(std::string code, State state, PortFindings::Facts facts)
    {
        findings_.push_back({std::move(code), state, std::move(facts)});
    }

    std::string NodeOf(int number) const { return config_.devRoot + "/parport" + std::to_string(number); }

    // A module built into the kernel has no folder of its own; its work shows instead.
    void Modules(const std::vector<Parport>& ports, const std::string& node)
    {
        // Direct access bypasses the device file, so an absent ppdev is then reported as unneeded
        // and not as a problem.
        const bool ppdevNeeded = !config_.directAllowed;
        Module("parport", Exists(config_.procRoot), true);
        // Cards on PCIe come with a driver of their own (parport_serial): their ports do.
        Module("parport_pc", !ports.empty(), ports.empty());
        Module("ppdev", !node.empty() && system_.StatNode(node).error == 0, ppdevNeeded);
    }

    // Proof of work counts as much as a module folder. module-unneeded can come up just for ppdev
    // under direct access: parport is needed in either mode, and parport_pc is either working or
    // needed.
    void Module(const std::string& name, bool working, bool needed)
    {
        if (Exists(config_.moduleRoot + "/" + name) || working)
            Add("module", State::Ok, {{"name", name}});
        else if (needed)
            Add("module-missing", State::Problem, {{"name", name}});
        else
            Add("module-unneeded", State::Ok, {{"name", name}});
    }

    void Ports(const std::vector<Parport>& ports, const std::optional<Parport>& found)
    {
        if (ports.empty())
            Add("ports-none", State::Problem, {{"proc", config_.procRoot}});
        for (const Parport& port : ports)
            Add("port", State::Ok,
                {{"number", std::to_string(port.number)},
                 {"base", texts::Hex(port.base)},
                 {"node", NodeOf(port.number)}});
        if (found)
            Add("base", State::Ok,
                {{"base", texts::Hex(base_)},
                 {"number", std::to_string(found->number)},
                 {"node", NodeOf(found->number)}});
        else
            Add("base-missing", State::Problem,
                {{"base", texts::Hex(base_)}, {"ports", faults::PortsFact(ports)}});
    }

    void Direct()
    {
        const std::string base = texts::Hex(base_);
        if (manager_.Holds(base_)) {
            Add("direct", State::Ok, {{"base", base}});
            return;
        }
        // LastCode holds a negative errno: -13 becomes 13, which is EACCES on Linux.
        const int error = -manager_.LastCode();
        if (error == ENOSYS)
            Add("direct-unsupported", State::Problem, {{"base", base}});
        else if (error == EPERM || error == EACCES)
            Add("direct-denied", State::Problem, {{"base", base}});
        else
            Add("direct-failed", State::Problem, {{"base", base}, {"errno", std::to_string(error)}});
    }

    // Whether direct access would be granted, asked of the system without touching a register.
    void DirectOff()
    {
        // Zero means granted. The grant is given back at once, so the diagnosis does not leave the
        // process with access it was not configured for.
        const bool possible = system_.PortPermission(base_, kRegisterCount, true) == 0;
        if (possible)
            system_.PortPermission(base_, kRegisterCount, false);
        Add("direct-off", State::Ok, {{"base", texts::Hex(base_)}, {"possible", possible ? "yes" : "no"}});
    }

    void Node(int number, const std::string& node)
    {
        const NodeFacts facts = system_.StatNode(node);
        if (facts.error != 0) {
            Add("node-missing", State::Problem, {{"node", node}});
            Add("claim", State::Unchecked, {});
            return;
        }
        Add("node", State::Ok,
            {{"node", node}, {"owner", facts.owner}, {"group", facts.group}, {"mode", Octal(facts.mode)}});
        // Access goes first because Claim needs its answer to tell a failed claim from one that
        // could not be tried.
        const bool mayOpen = Access(node, facts);
        Claim(number, node, mayOpen);
    }

    bool Access(const std::string& node, const NodeFacts& facts)
    {
        if (system_.MayOpen(node) == 0) {
            Add("open", State::Ok, {{"node", node}});
            return true;
        }
        switch (system_.MemberOf(facts.gid)) {
        case Membership::Login:
            // In the group, and still refused: the file's mode does not let the group write.
            Add("node-mode", State::Problem,
                {{"node", node}, {"group", facts.group}, {"mode", Octal(facts.mode)}});
            break;
        // The user belongs to the group but the running login does not have it yet, so a new login
        // is the remedy.
        case Membership::UserOnly:
            Add("node-relogin", State::Problem, {{"node", node}, {"group", facts.group}});
            break;
        case Membership::None:
            Add("node-denied", State::Problem, {{"node", node}, {"group", facts.group}});
            break;
        }
        return false;
    }

    // The order of the tests matters. A held port is fine whatever Access said, and EBUSY is
    // reported even if the file may not be opened. After those, a refusal that Access has already
    // reported leaves the claim unchecked.
    void Claim(int number, const std::string& node, bool mayOpen)
    {
        if (manager_.Holds(base_)) {
            Add("claim", State::Ok, {{"node", node}});
        } else if (manager_.LastCode() == -EBUSY) {
            const std::string holder = facts::HolderOf(system_, config_.procRoot, number, node);
            if (holder == "lp")
                Add("claim-lp", State::Problem, {{"node", node}});
            else
                Add("claim-busy", State::Problem, {{"node", node}, {"holder", holder}});
        } else if (!mayOpen) {
            Add("claim", State::Unchecked, {});
        } else {
            Add("claim-failed", State::Problem,
                {{"node", node}, {"errno", std::to_string(-manager_.LastCode())}});
        }
    }

    PortManager& manager_;
    ISystem& system_;
    const Config& config_;
    std::uint16_t base_;
    std::vector<Finding> findings_;
};

} // namespace

std::vector<PortFindings::Finding> Diagnose(PortManager& manager, std::uint16_t base)
{
    return Diagnosis(manager, base).Run();
}

} // namespace qxparport
