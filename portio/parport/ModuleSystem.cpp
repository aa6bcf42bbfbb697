/*
 * Supplies one LinuxSystem, built on the first call, to all callers.
 */
#include "ModuleSystem.h"

#include "LinuxSystem.h"

namespace qxparport {

ISystem& ModuleSystem()
{
    static LinuxSystem system;
    return system;
}

} // namespace qxparport
