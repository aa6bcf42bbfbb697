#pragma once

#include <string>

namespace qxparport {

// Where the library looks for ports and whether it may touch I/O addresses itself.
struct Config {
    std::string procRoot = "/proc/sys/dev/parport";
    std::string devRoot = "/dev";
    bool directAllowed = false;
    // One folder per loaded kernel module, for the connection check.
    std::string moduleRoot = "/sys/module";

    // Tests point the roots at fake trees; the user opts into direct I/O explicitly.
    static Config FromEnvironment();
};

} // namespace qxparport
