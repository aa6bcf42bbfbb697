#include "Config.h"

#include <cstdlib>
#include <cstring>

namespace qxparport {

namespace {

void OverrideFrom(const char* variable, std::string& target)
{
    const char* value = std::getenv(variable);
    if (value && *value)
        target = value;
}

} // namespace

Config Config::FromEnvironment()
{
    Config config;
    OverrideFrom("QX_PARPORT_PROC_ROOT", config.procRoot);
    OverrideFrom("QX_PARPORT_DEV_ROOT", config.devRoot);
    OverrideFrom("QX_PARPORT_MODULE_ROOT", config.moduleRoot);
    const char* direct = std::getenv("QX_PORTIO_DIRECT");
    config.directAllowed = direct && std::strcmp(direct, "1") == 0;
    return config;
}

} // namespace qxparport
