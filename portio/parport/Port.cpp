#include "Port.h"

#include "protocol/PortLines.h"

namespace qxparport {

void LeaveNeutral(IPort& port)
{
    // Best effort: the port is being given up, nobody could act on a failure.
    for (const auto& write : PortLines::kNeutralSequence)
        port.Write(static_cast<Register>(write.offset), write.value);
}

} // namespace qxparport
