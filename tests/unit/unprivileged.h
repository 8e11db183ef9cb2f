#pragma once
// Root reads every file, so what an ordinary user meets with a file out of
// reach can only be seen by a process that has given its privileges up.
#include <grp.h>
#include <unistd.h>

namespace unprivileged {

inline constexpr uid_t Nobody = 65534;

// Becomes the user "nobody" for good; true on success.
inline bool BecomeNobody()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
}

} // namespace unprivileged
