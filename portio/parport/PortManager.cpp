#include "PortManager.h"

#include "DirectPort.h"
#include "ErrorTexts.h"
#include "PortFacts.h"
#include "PpdevPort.h"
#include "ProcParports.h"

#include <cerrno>

namespace qxparport {

namespace {
// What an absent port reads as: a constant, so the program simply finds no device.
constexpr std::uint8_t kIdleRead = 0xFF;
} // namespace

PortManager::PortManager(ISystem& system, Config config, Reporter reporter)
    : system_(system)
    , config_(std::move(config))
    , reporter_(std::move(reporter))
{
}

PortManager::~PortManager()
{
    Shutdown();
}

int PortManager::Select(std::uint16_t base)
{
    if (shutDown_)
        return -ENODEV;
    if (port_ && base_ == base)
        return 0;
    port_.reset();
    base_ = base;
    mapped_ = true;
    OpenBase(base);
    return port_ ? 0 : code_;
}

std::uint8_t PortManager::Inp(std::uint16_t address)
{
    const auto reg = RegisterAt(address);
    if (!reg)
        return kIdleRead;
    const std::uint8_t fallback = *reg == Register::Control ? lastControl_ : kIdleRead;
    if (!port_)
        return fallback;
    std::uint8_t value = 0;
    const int result = port_->Read(*reg, value);
    if (result < 0) {
        FailAccess(result);
        return fallback;
    }
    return value;
}

void PortManager::Out(std::uint16_t address, std::uint8_t value)
{
    const auto reg = RegisterAt(address);
    if (!reg)
        return;
    if (*reg == Register::Control)
        lastControl_ = value;
    if (!port_)
        return;
    const int result = port_->Write(*reg, value);
    if (result < 0)
        FailAccess(result);
}

void PortManager::Shutdown()
{
    port_.reset();
    shutDown_ = true;
}

std::optional<Register> PortManager::RegisterAt(std::uint16_t address)
{
    if (shutDown_)
        return std::nullopt;
    if (!mapped_)
        MapLazily(address);
    if (!base_ || address < *base_ || address - *base_ > 2)
        return std::nullopt;
    return static_cast<Register>(address - *base_);
}

// For a program that never names its base: the first address it touches decides, once.
void PortManager::MapLazily(std::uint16_t address)
{
    mapped_ = true;
    const auto ports = ListParports(config_.procRoot);
    const auto found = FindContaining(ports, address);
    if (!found) {
        Fail({texts::NoPortForAddress(address, config_.procRoot, ports), -ENOENT,
              faults::NoPortForAddress(address, config_.procRoot, ports)});
        return;
    }
    base_ = found->base;
    OpenBase(found->base);
}

void PortManager::OpenBase(std::uint16_t base)
{
    PortError error;
    if (config_.directAllowed)
        port_ = DirectPort::Open(system_, base, error);
    else
        port_ = OpenPpdev(base, error);
    if (port_) {
        error_.clear();
        fault_.clear();
        code_ = 0;
    } else {
        Fail(std::move(error));
    }
}

std::unique_ptr<IPort> PortManager::OpenPpdev(std::uint16_t base, PortError& error)
{
    const auto ports = ListParports(config_.procRoot);
    const auto found = FindByBase(ports, base);
    if (!found) {
        error = {texts::NoPortWithBase(base, config_.procRoot, ports), -ENOENT,
                 faults::NoPortWithBase(base, config_.procRoot, ports)};
        return nullptr;
    }
    // The ppdev minor number is the parport number.
    const std::string node = NodeOf(*found);
    auto port = PpdevPort::Open(system_, node, error);
    if (!port)
        AddFacts(error, found->number, node);
    return port;
}

std::string PortManager::NodeOf(const Parport& port) const
{
    return config_.devRoot + "/parport" + std::to_string(port.number);
}

// The device file alone cannot tell whose group would help or who holds the port; the
// system can.
void PortManager::AddFacts(PortError& error, int number, const std::string& node)
{
    if (error.code == -EACCES || error.code == -EPERM) {
        const NodeFacts facts = system_.StatNode(node);
        error.fault = faults::OpenFailed(node, -error.code, facts.group,
                                         facts::MembershipWord(system_.MemberOf(facts.gid)));
    } else if (error.code == -EBUSY) {
        error.fault =
            faults::ClaimFailed(node, EBUSY, facts::HolderOf(system_, config_.procRoot, number, node));
    }
}

void PortManager::Fail(PortError error)
{
    error_ = std::move(error.text);
    code_ = error.code;
    fault_ = std::move(error.fault);
    if (error_ != reported_ && reporter_) {
        reported_ = error_;
        reporter_(error_);
    }
}

// A port that failed once is given up, so the program sees a steady "no device" instead of
// a flood of failing calls; selecting the base again retries.
void PortManager::FailAccess(int result)
{
    PortError error{texts::AccessFailed(port_->Name(), -result), result,
                    faults::AccessFailed(port_->Name(), -result)};
    port_.reset();
    Fail(std::move(error));
}

} // namespace qxparport
