#pragma once

#include <QString>

namespace qx {

// Keeps a second copy of the program from running: an exclusive flock on a lock file, held
// while this object lives. The kernel drops the lock when the process ends in any way, so a
// crashed instance never blocks the next start.
class SingleInstance final {
public:
    static constexpr const char* kLockFileName = "QxSetup.exe";

    // folder: where the lock file lives; empty means RuntimeFolderPath().
    explicit SingleInstance(const QString& folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // false only when another holder has the lock. When no lock can be set up at all (folder
    // missing, no permission) the program may still run: true, Held() false, ErrorText() why.
    bool Acquire();
    bool Held() const { return fd_ >= 0; }
    const QString& ErrorText() const { return error_; }
    const QString& LockFilePath() const { return path_; }

private:
    QString path_;
    QString error_;
    int fd_ = -1;
};

} // namespace qx
