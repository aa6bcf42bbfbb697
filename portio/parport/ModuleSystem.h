#pragma once

#include "System.h"

namespace qxparport {

// The system the exported functions work on: the kernel in the library the program loads, a
// fake one in the tests' build of the same exports.
ISystem& ModuleSystem();

} // namespace qxparport
