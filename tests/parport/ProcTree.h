#pragma once

#include <filesystem>
#include <string>

namespace qxparporttest {

// A temporary folder laid out like /proc/sys/dev/parport, removed again at the end.
class ProcTree {
public:
    ProcTree();
    ~ProcTree();
    ProcTree(const ProcTree&) = delete;
    ProcTree& operator=(const ProcTree&) = delete;

    // parportN/base-addr with the given text.
    void AddPort(int number, const std::string& baseAddrText);
    // Any file below the root, its folders made first ("parport0/devices/active").
    void AddFile(const std::string& relative, const std::string& text);
    std::string Root() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

} // namespace qxparporttest
