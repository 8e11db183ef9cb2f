#pragma once
// Root reads every file, so what an ordinary user meets with a file out of
// reach can only be seen by a process that has given its privileges up.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <grp.h>
#include <unistd.h>

namespace unprivileged {

inline constexpr uid_t Nobody = 65534;

// Runs `checks` as an ordinary user: right here when the tests do not run
// as root; as root in a child process that becomes the user "nobody"
// first, its failures failing the test. What `checks` needs must be
// reachable for "nobody".
inline void Run(const std::function<void()>& checks)
{
    if (::geteuid() != 0) {
        checks();
        return;
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                ::_exit(3);
            checks();
            std::fflush(nullptr);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace unprivileged
