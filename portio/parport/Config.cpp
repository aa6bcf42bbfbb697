#include "Config.h"

#include <cstdlib>
#include <cstring>

namespace qxparport {

namespace {

void OverrideFrom(const char* variable, std::string& target)
{
    const char* value = secure_getenv(variable);
    if (value && *value)
        target = value;
}

} // namespace

// secure_getenv: a privileged program (CAP_SYS_RAWIO, setuid) takes none of these from its
// caller, neither fake roots nor the permission to write I/O addresses.
Config Config::FromEnvironment()
{
    Config config;
    OverrideFrom("QX_PARPORT_PROC_ROOT", config.procRoot);
    OverrideFrom("QX_PARPORT_DEV_ROOT", config.devRoot);
    OverrideFrom("QX_PARPORT_MODULE_ROOT", config.moduleRoot);
    const char* direct = secure_getenv("QX_PORTIO_DIRECT");
    config.directAllowed = direct && std::strcmp(direct, "1") == 0;
    return config;
}

} // namespace qxparport
