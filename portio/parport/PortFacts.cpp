#include "PortFacts.h"

#include <filesystem>
#include <fstream>

namespace qxparport::facts {

std::string MembershipWord(Membership membership)
{
    switch (membership) {
    case Membership::Login: return "login";
    case Membership::UserOnly: return "user";
    case Membership::None: return "no";
    }
    return "no";
}

std::string HolderOf(ISystem& system, const std::string& procRoot, int number, const std::string& node)
{
    // The kernel lists every driver registered on a port under devices/, and the one that
    // has it claimed in devices/active ("lp", "ppdev0", "none"). A registered lp makes an
    // exclusive claim fail even while it is idle.
    const std::filesystem::path devices =
        std::filesystem::path(procRoot) / ("parport" + std::to_string(number)) / "devices";
    std::ifstream activeFile(devices / "active");
    std::string active;
    std::getline(activeFile, active);
    std::error_code ec;
    if (active == "lp" || std::filesystem::exists(devices / "lp", ec))
        return "lp";
    std::string programs;
    for (const std::string& program : system.ProgramsHolding(node))
        programs.append(programs.empty() ? "" : ", ").append(program);
    return programs;
}

} // namespace qxparport::facts
