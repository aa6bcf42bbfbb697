// The exported functions of the parallel-port library on the fake kernel, for tests that load
// the library as the program does. QxFakeKernel gives the test the kernel to set up and watch.

#include "FakeSystem.h"
#include "ModuleSystem.h"

namespace qxparport {

ISystem& ModuleSystem()
{
    static qxparporttest::FakeSystem system;
    return system;
}

} // namespace qxparport

extern "C" __attribute__((visibility("default"))) qxparporttest::FakeSystem* QxFakeKernel()
{
    return &static_cast<qxparporttest::FakeSystem&>(qxparport::ModuleSystem());
}
