#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

// Runs body in a child process that has become user uid with group gid and the supplementary
// groups, as `setpriv --reuid=uid --regid=gid --groups=...` (or --clear-groups) would start it,
// and returns the child's exit status: body's result, 100 when the child could not change its
// user, -1 when it did not end normally. Only root can do this; callers skip otherwise.
inline int AsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                  const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0) {
            ::_exit(100);
        }
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// AsUser as the user nobody, group nogroup, in no other group.
inline int AsNobody(const std::function<int()>& body) {
    return AsUser(65534, 65534, {}, body);
}
