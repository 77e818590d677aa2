#pragma once

#include <sqlite3.h>

#include <string>

namespace test {

// Refuses the commit of every transaction that wrote a row of one table, as a full
// disk or a failing device would at the end of a save, until the object goes:
// SQLite then rolls the whole transaction back. Transactions that wrote other
// tables only commit as usual. One at a time (the hooks are the connection's).
class RefusedCommit {
public:
    RefusedCommit(sqlite3* handle, const char* table) : handle_(handle)
    {
        state() = {table, false};
        sqlite3_update_hook(
            handle_,
            [](void*, int, const char*, const char* written, sqlite3_int64) {
                if (state().table == written)
                    state().touched = true;
            },
            nullptr);
        sqlite3_commit_hook(
            handle_,
            [](void*) {
                const bool refuse = state().touched;
                state().touched = false;
                return refuse ? 1 : 0;
            },
            nullptr);
        sqlite3_rollback_hook(handle_, [](void*) { state().touched = false; }, nullptr);
    }
    ~RefusedCommit()
    {
        sqlite3_update_hook(handle_, nullptr, nullptr);
        sqlite3_commit_hook(handle_, nullptr, nullptr);
        sqlite3_rollback_hook(handle_, nullptr, nullptr);
    }
    RefusedCommit(const RefusedCommit&) = delete;
    RefusedCommit& operator=(const RefusedCommit&) = delete;

private:
    struct State {
        std::string table;
        bool touched = false;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    sqlite3* handle_;
};

} // namespace test
