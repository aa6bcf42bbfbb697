#pragma once

#include "Port.h"
#include "System.h"

#include <memory>
#include <string>

namespace qxparport {

// A port reached through the kernel's ppdev driver, claimed exclusively for as long as it lives.
class PpdevPort final : public IPort {
public:
    // Null and the reason in error when the device file cannot be opened or claimed.
    static std::unique_ptr<PpdevPort> Open(ISystem& system, const std::string& path, PortError& error);
    ~PpdevPort() override;
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    const std::string& Name() const override { return path_; }
    int Read(Register reg, std::uint8_t& value) override;
    int Write(Register reg, std::uint8_t value) override;

private:
    PpdevPort(ISystem& system, std::string path, int fd);
    int ReadControl(std::uint8_t& value);
    int WriteControl(std::uint8_t value);
    int SetReverse(bool reverse);
    int Transfer(unsigned long request, std::uint8_t& value);

    ISystem& system_;
    std::string path_;
    int fd_;
    std::uint8_t control_ = 0;
    bool reverse_ = false;
};

} // namespace qxparport
