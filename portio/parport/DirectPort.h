#pragma once

#include "Port.h"
#include "System.h"

#include <memory>
#include <string>

namespace qxparport {

// A port reached with in/out instructions, for machines without ppdev. Only the three
// registers of the base are opened to the process.
class DirectPort final : public IPort {
public:
    // Null and a German text in error when the process may not access the addresses.
    static std::unique_ptr<DirectPort> Open(ISystem& system, std::uint16_t base, PortError& error);
    ~DirectPort() override;
    DirectPort(const DirectPort&) = delete;
    DirectPort& operator=(const DirectPort&) = delete;

    const std::string& Name() const override { return name_; }
    int Read(Register reg, std::uint8_t& value) override;
    int Write(Register reg, std::uint8_t value) override;

private:
    DirectPort(ISystem& system, std::uint16_t base);
    std::uint16_t AddressOf(Register reg) const;

    ISystem& system_;
    std::uint16_t base_;
    std::string name_;
};

} // namespace qxparport
