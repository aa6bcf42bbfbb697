#pragma once

#include "PortManager.h"

#include "protocol/PortFindings.h"

#include <cstdint>
#include <vector>

namespace qxparport {

// Everything between the program and the port at base, in the order a technician goes through
// it: the kernel's modules and ports, the base, direct access, the device file and its
// permissions, and the claim. Selects base first, as the program would; changes nothing else.
std::vector<PortFindings::Finding> Diagnose(PortManager& manager, std::uint16_t base);

} // namespace qxparport
