#pragma once

#include "platform/PerformanceCounter.h"
#include "platform/PortIO.h"
#include "sim/Quietrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qxtest {

// One register access as the link made it.
struct PortAccess {
    bool write = false;
    std::uint16_t address = 0;
    std::uint8_t value = 0;
    bool operator==(const PortAccess&) const = default;
};

// A port with the simulated device attached at `base`, on the virtual clock. Every access
// advances the clock and can be recorded. Addresses outside the device read 0xFF.
class SimPort final : public qx::IPortIO {
public:
    explicit SimPort(std::uint16_t base = 0x378, std::string stateFile = {});

    std::uint8_t Inp32(std::uint16_t address) override;
    void Out32(std::uint16_t address, std::uint8_t value) override;

    qx::VirtualClock& Clock() { return clock_; }
    sim::Quietrix& Device() { return *device_; }

    // Detach the device: the status register then reads a constant value.
    void SetAttached(bool attached) { attached_ = attached; }
    // What the status register reads while no device is attached.
    void SetDetachedStatus(std::uint8_t status) { detachedStatus_ = status; }

    void StartRecording()
    {
        recording_ = true;
        log_.clear();
    }
    void StopRecording() { recording_ = false; }
    const std::vector<PortAccess>& Log() const { return log_; }
    std::size_t AccessCount() const { return accesses_; }
    // Strobe pulses (control bit 0 going 0 -> 1) seen since the last reset.
    int StrobePulses() const { return strobePulses_; }
    void ResetCounters()
    {
        accesses_ = 0;
        strobePulses_ = 0;
    }

private:
    qx::VirtualClock clock_;
    std::unique_ptr<sim::Quietrix> device_;
    std::uint16_t base_;
    bool attached_ = true;
    std::uint8_t detachedStatus_ = 0x7F;
    bool recording_ = false;
    std::vector<PortAccess> log_;
    std::size_t accesses_ = 0;
    int strobePulses_ = 0;
    std::uint8_t lastControl_ = 0;
};

} // namespace qxtest
