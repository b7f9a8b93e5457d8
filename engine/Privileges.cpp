/*
 * Sets the group ids and reads them back to confirm the change, and compares the effective user
 * with the real one.
 */
#include "Privileges.h"

#include <unistd.h>

#include <cerrno>

int dropExtraGroup() {
    const gid_t own = getgid();
    if (setresgid(own, own, own) != 0) {
        return errno;
    }
    gid_t real = 0;
    gid_t effective = 0;
    gid_t saved = 0;
    if (getresgid(&real, &effective, &saved) != 0) {
        return errno;
    }
    // No call failed here to set errno, so a mismatch gives EPERM.
    return real == own && effective == own && saved == own ? 0 : EPERM;
}

bool runsAsAnotherUser() { return geteuid() != getuid(); }
