#pragma once

#include "System.h"

#include <string>

// What the system tells about a port beyond whether it can be used: whose group its device file
// has, whether the user is in it, and who holds the port. For the reasons of a failure and for
// the connection check.
namespace qxparport::facts {

// "login", "user" (in the group database, not yet in this login) or "no".
std::string MembershipWord(Membership membership);

// The printer driver "lp" when the kernel lists it on the port, else the programs that hold the
// device file open as far as this process sees them ("cupsd (PID 812)"), else empty.
std::string HolderOf(ISystem& system, const std::string& procRoot, int number, const std::string& node);

} // namespace qxparport::facts
