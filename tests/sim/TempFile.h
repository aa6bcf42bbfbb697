/*
 * Gives a test a file name of its own and text access to that file, which goes when the object
 * does.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace qxtest {

// A file name of its own in the temporary folder, removed again at the end.
class TempFile {
public:
    TempFile()
    {
        // The process id separates test programs running at once, the counter the objects within
        // one.
        static std::atomic<int> counter{0};
        path_ = (std::filesystem::temp_directory_path() /
                 ("qxsim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".state"))
                    .string();
    }
    ~TempFile()
    {
        // With an error code, remove does not throw for a file that cannot be deleted.
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }

    std::string Read() const
    {
        std::ifstream in(path_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void Write(const std::string& text) const { std::ofstream(path_, std::ios::trunc) << text; }

private:
    std::string path_;
};

} // namespace qxtest
