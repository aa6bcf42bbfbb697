#pragma once

// Runs a check as a user who may read but not write what the test's user made: the suite may
// run as root, for whom a file's write protection means nothing. As root the check runs in a
// child process as "nobody"; any other user runs it as himself. The check's files and folders
// must be readable by others (the temporary folders are made for their owner only).

#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qxtest {

// The check gives 0 when it holds; the result is its result, or -1 when it could not run.
inline int RunAsOtherUser(const std::function<int()>& check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace qxtest
