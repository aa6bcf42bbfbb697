#include "Port.h"

namespace qxparport {

void LeaveNeutral(IPort& port)
{
    // Best effort: the port is being given up, nobody could act on a failure.
    port.Write(Register::Control, 0x02);
    port.Write(Register::Data, 0xFF);
    port.Write(Register::Control, 0x08);
}

} // namespace qxparport
