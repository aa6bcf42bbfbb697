/*
 * Turns the parport directories under procRoot into a list of ports sorted by number, and searches
 * or prints such a list. The number comes from the directory name and the base from the base-addr
 * file inside; an entry lacking either is left out, and an unreadable root gives an empty list.
 * The lookups see only the list handed in, so a fresh view needs another ListParports.
 */
#include "ProcParports.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qxparport {

namespace {

constexpr std::string_view kPrefix = "parport";

std::optional<int> PortNumberOf(const std::string& entryName)
{
    if (entryName.size() <= kPrefix.size() || entryName.compare(0, kPrefix.size(), kPrefix) != 0)
        return std::nullopt;
    const char* first = entryName.data() + kPrefix.size();
    const char* last = entryName.data() + entryName.size();
    int number = 0;
    const auto [end, ec] = std::from_chars(first, last, number);
    // The whole rest must be a number: "parport0" gives 0, "parport0x" nothing.
    if (ec != std::errc() || end != last)
        return std::nullopt;
    return number;
}

std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as empty text, which ParseBaseAddr then rejects.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::optional<std::uint16_t> ParseBaseAddr(std::string_view text)
{
    const auto start = text.find_first_not_of(" \t\n");
    if (start == std::string_view::npos)
        return std::nullopt;
    unsigned long value = 0;
    const auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // Only the first decimal number counts: "888 1912" gives 888, which is 0x378. A larger value
    // than 0xFFFF is refused, since the cast would cut 65536 down to 0.
    if (ec != std::errc() || value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::vector<Parport> ListParports(const std::string& procRoot)
{
    std::vector<Parport> ports;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(procRoot, ec)) {
        const auto number = PortNumberOf(entry.path().filename().string());
        if (!number)
            continue;
        const auto base = ParseBaseAddr(ReadFile(entry.path() / "base-addr"));
        if (base)
            ports.push_back({*number, *base});
    }
    // Directory order is unspecified; sorting makes the lookups return the lowest-numbered match.
    std::sort(ports.begin(), ports.end(),
              [](const Parport& a, const Parport& b) { return a.number < b.number; });
    return ports;
}

std::optional<Parport> FindByBase(const std::vector<Parport>& ports, std::uint16_t base)
{
    const auto it =
        std::find_if(ports.begin(), ports.end(), [base](const Parport& p) { return p.base == base; });
    if (it == ports.end())
        return std::nullopt;
    return *it;
}

std::string PortListText(const std::vector<Parport>& ports, const std::string& devRoot)
{
    std::string text;
    for (const Parport& port : ports) {
        char address[8];
        std::snprintf(address, sizeof address, "%04X", static_cast<unsigned>(port.base));
        if (!text.empty())
            text += ", ";
        text += std::string(address) + " (" + devRoot + "/parport" + std::to_string(port.number) + ")";
    }
    return text;
}

std::optional<Parport> FindContaining(const std::vector<Parport>& ports, std::uint16_t address)
{
    const auto it = std::find_if(ports.begin(), ports.end(), [address](const Parport& p) {
        // The first test keeps the difference from going negative, which would pass as <= 2. With
        // base 0x378, address 0x37A matches and 0x37B does not.
        return p.base <= address && address - p.base <= 2;
    });
    if (it == ports.end())
        return std::nullopt;
    return *it;
}

} // namespace qxparport
