#pragma once

#include "ProcParports.h"

#include <cstdint>
#include <string>
#include <vector>

// The German texts the user sees when the port cannot be used. Each names the file or address
// concerned and the fix. Error numbers are positive errno values.
namespace qxparport::texts {

std::string NoPortWithBase(std::uint16_t base, const std::string& procRoot,
                           const std::vector<Parport>& present);
std::string NoPortForAddress(std::uint16_t address, const std::string& procRoot,
                             const std::vector<Parport>& present);
std::string OpenFailed(const std::string& path, int error);
std::string ClaimFailed(const std::string& path, int error);
std::string AccessFailed(const std::string& portName, int error);
std::string DirectRefused(std::uint16_t base, int error);

std::string Hex(std::uint16_t value);

} // namespace qxparport::texts

// The same reasons as codes and facts (protocol/PortFindings.h), for the program to word.
namespace qxparport::faults {

// "0:0x0378,1:0xD010": number and base of each port.
std::string PortsFact(const std::vector<Parport>& ports);
std::string NoPortWithBase(std::uint16_t base, const std::string& procRoot,
                           const std::vector<Parport>& present);
std::string NoPortForAddress(std::uint16_t address, const std::string& procRoot,
                             const std::vector<Parport>& present);
// Whose group the file has and whether the user is in it, for a refused open.
std::string OpenFailed(const std::string& path, int error, const std::string& group,
                       const std::string& member);
std::string ClaimFailed(const std::string& path, int error, const std::string& holder);
std::string AccessFailed(const std::string& portName, int error);
std::string DirectRefused(std::uint16_t base, int error);

} // namespace qxparport::faults
