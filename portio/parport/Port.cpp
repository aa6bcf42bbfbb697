#include "Port.h"

#include "protocol/PortLines.h"

namespace qxparport {

void LeaveNeutral(IPort& port)
{
    // Best effort: the port is being given up, nobody could act on a failure.
    port.Write(Register::Control, PortLines::kAutoFeed);
    port.Write(Register::Data, PortLines::kDataIdle);
    port.Write(Register::Control, PortLines::kSelectIn);
}

} // namespace qxparport
