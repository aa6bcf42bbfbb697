#pragma once

#include <QString>

namespace qx {

// Keeps a second copy of the program from running: an exclusive flock on a lock file, held
// while this object lives. The kernel drops the lock when the process ends in any way, so a
// crashed instance never blocks the next start.
class SingleInstance final {
public:
    static constexpr const char* kLockFileName = "QxSetup.exe";

    // folder: where the lock file lives; empty means RuntimeFolderPath(), which this makes
    // (mode 0700) and checks when it is the user's folder in the temp folder.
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
    QString folder_;
    bool private_; // the user's own folder in the temp folder, made and checked here
    QString path_;
    QString error_;
    int fd_ = -1;
};

} // namespace qx
