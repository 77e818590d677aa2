#pragma once

#include <csignal>
#include <sqlite3.h>
#include <unistd.h>

namespace test {

// Kills this process (as a power cut or the task manager would, no clean-up) at the
// n-th row the database connection writes, the commit counting as one more, from
// inside the write itself: never a moment later, whatever else the machine is
// doing. A worker run with n = 1, 2, ... is killed at every step of one transaction
// in turn, and runs to its end once n passes them all.
inline void killAtWrite(sqlite3* handle, int n)
{
    static int left = 0;   // rows still to be written before the kill
    left = n;
    sqlite3_update_hook(
        handle,
        [](void*, int, const char*, const char*, sqlite3_int64) {
            if (--left == 0)
                ::kill(::getpid(), SIGKILL);
        },
        nullptr);
    sqlite3_commit_hook(
        handle,
        [](void*) {
            if (--left == 0)
                ::kill(::getpid(), SIGKILL);
            return 0;
        },
        nullptr);
}

} // namespace test
