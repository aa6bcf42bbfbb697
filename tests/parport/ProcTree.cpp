/*
 * Builds a uniquely named temporary folder with one subfolder for each port, which tests pass to
 * the code under test as the root of the port list.
 */
#include "ProcTree.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace qxparporttest {

ProcTree::ProcTree()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qxparport-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, which then holds
    // the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    // The kernel keeps its defaults beside the ports; they must not count as a port.
    std::filesystem::create_directories(root_ / "default");
}

ProcTree::~ProcTree()
{
    // With an error code remove_all reports a failed removal without throwing, which a destructor
    // must not do.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ProcTree::AddFile(const std::string& relative, const std::string& text)
{
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

void ProcTree::AddPort(int number, const std::string& baseAddrText)
{
    const auto folder = root_ / ("parport" + std::to_string(number));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "base-addr") << baseAddrText;
}

} // namespace qxparporttest
