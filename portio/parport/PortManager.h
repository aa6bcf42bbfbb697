#pragma once

#include "Config.h"
#include "Port.h"
#include "ProcParports.h"
#include "System.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qxparport {

// Maps the program's register addresses onto the port with the matching base, keeps it for
// as long as the selection stands, and turns every failure into one German text.
class PortManager {
public:
    // Receives each new error text once, for the user's terminal.
    using Reporter = std::function<void(const std::string&)>;

    PortManager(ISystem& system, Config config, Reporter reporter);
    ~PortManager();
    PortManager(const PortManager&) = delete;
    PortManager& operator=(const PortManager&) = delete;

    // 0 when the port is usable, else the negative errno of the reason (see PortError).
    int Select(std::uint16_t base);
    std::uint8_t Inp(std::uint16_t address);
    void Out(std::uint16_t address, std::uint8_t value);
    // Empty while the port is usable or not yet needed.
    const std::string& LastError() const { return error_; }
    // The same reason as a code with its facts (protocol/PortFindings.h), and as the errno.
    const std::string& LastFault() const { return fault_; }
    int LastCode() const { return code_; }
    // The port at base is claimed (or opened for direct access) by this program.
    bool Holds(std::uint16_t base) const { return port_ && base_ == base; }
    ISystem& System() { return system_; }
    const Config& Settings() const { return config_; }
    // Leaves the port neutral and gives it back; later accesses do nothing.
    void Shutdown();

private:
    std::optional<Register> RegisterAt(std::uint16_t address);
    void MapLazily(std::uint16_t address);
    void OpenBase(std::uint16_t base);
    std::unique_ptr<IPort> OpenPpdev(std::uint16_t base, PortError& error);
    std::string NodeOf(const Parport& port) const;
    void AddFacts(PortError& error, int number, const std::string& node);
    void Fail(PortError error);
    void FailAccess(int result);

    ISystem& system_;
    Config config_;
    Reporter reporter_;
    std::unique_ptr<IPort> port_;
    std::optional<std::uint16_t> base_;
    bool mapped_ = false; // a base was selected or looked up; no further lazy lookup
    bool shutDown_ = false;
    // What a control read gives while the port is unusable, so read-modify-write stays sane.
    std::uint8_t lastControl_ = 0xFF;
    std::string error_;
    int code_ = 0;
    std::string fault_;
    std::string reported_;
};

} // namespace qxparport
