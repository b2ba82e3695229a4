// Runs a save in a child process whose files may grow to a few bytes only, as
// on a full disk or under a quota.
#ifndef TREVALO_TESTS_SUPPORT_FILE_SIZE_LIMIT_H
#define TREVALO_TESTS_SUPPORT_FILE_SIZE_LIMIT_H

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The answer of `save` run in a forked child under a file-size limit of
// `limit` bytes (writes beyond it fail with EFBIG instead of raising
// SIGXFSZ). 1 for true, 0 for false, -1 when the child did not end normally.
inline int save_under_file_size_limit(const std::function<bool()>& save, rlim_t limit = 4096)
{
    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            _exit(3);
        _exit(save() ? 1 : 0);
    }
    if (child < 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    int code = WEXITSTATUS(status);
    return code == 1 ? 1 : code == 0 ? 0 : -1;
}

#endif
