#pragma once

#include <array>
#include <cstdint>

// The bits of the parallel port's registers the device is wired to. The link, the port
// library and the simulated device share them, so a line has one name everywhere.
//
//   data    (base + 0): D0..D7, the boot bytes (inverted); idle all high
//   status  (base + 1): 7 busy | 6 acknowledge | 5..0 unused (read high)
//   control (base + 2): 5 direction | 3 select-in | 2 init | 1 auto-feed | 0 strobe
//
// Strobe, auto-feed and select-in are inverted at the pin: a set bit drives the pin low.
namespace PortLines {

// Register offsets from the base address.
inline constexpr std::uint16_t kDataOffset = 0;
inline constexpr std::uint16_t kStatusOffset = 1;
inline constexpr std::uint16_t kControlOffset = 2;

// Status register.
inline constexpr std::uint8_t kAck = 0x40;  // the device's clock and data line
inline constexpr std::uint8_t kBusy = 0x80; // set: the device has no operating voltage

// Control register.
inline constexpr std::uint8_t kStrobe = 0x01; // the host's clock and data line
inline constexpr std::uint8_t kAutoFeed = 0x02;
inline constexpr std::uint8_t kInit = 0x04;      // set: the processor is held in reset
inline constexpr std::uint8_t kSelectIn = 0x08;  // set while the boot loader runs: leaves it
inline constexpr std::uint8_t kDirection = 0x20; // set: the data lines are inputs

inline constexpr std::uint8_t kDataIdle = 0xFF;

// The control bits whose pin carries the complement of the register bit.
inline constexpr std::uint8_t kInvertedAtPin = kStrobe | kAutoFeed | kSelectIn;

// Whether the pin of a control line is high for a value of the control register.
constexpr bool ControlPinHigh(std::uint8_t control, std::uint8_t line)
{
    return ((control ^ kInvertedAtPin) & line) != 0;
}

// One register write of a fixed sequence.
struct LineWrite {
    std::uint16_t offset;
    std::uint8_t value;
};

// The idle link the device expects whenever the PC lets go of it, written in this order.
inline constexpr std::array<LineWrite, 3> kNeutralSequence = {{
    {kControlOffset, kAutoFeed},
    {kDataOffset, kDataIdle},
    {kControlOffset, kSelectIn},
}};

} // namespace PortLines
