#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qxparport {

// One port the kernel's parport layer knows. Its ppdev minor number is `number`.
struct Parport {
    int number = 0;
    std::uint16_t base = 0;
    bool operator==(const Parport&) const = default;
};

// The first number of a base-addr file ("888\t1912" names the SPP base, then the ECP base).
std::optional<std::uint16_t> ParseBaseAddr(std::string_view text);

// The ports listed under procRoot, ordered by number; empty when the folder is missing.
std::vector<Parport> ListParports(const std::string& procRoot);

std::optional<Parport> FindByBase(const std::vector<Parport>& ports, std::uint16_t base);

// The ports as a user types their addresses: "0378 (/dev/parport0), D010 (/dev/parport1)".
std::string PortListText(const std::vector<Parport>& ports, const std::string& devRoot);

// The port whose three registers include address.
std::optional<Parport> FindContaining(const std::vector<Parport>& ports, std::uint16_t address);

} // namespace qxparport
