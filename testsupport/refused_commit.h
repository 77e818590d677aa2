#pragma once

#include "platform/db/store.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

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

// Refuses the next RELEASE of a savepoint, as a failing device would at the end of
// a write nested in a caller's transaction, until the object goes. The store has
// released a savepoint at the present depth once first, so that the refusal meets
// the statement as the store keeps it, prepared again (a statement refused at its
// first preparation would stay unusable).
class RefusedRelease {
public:
    explicit RefusedRelease(sqlite3* handle) : handle_(handle)
    {
        {
            db::Transaction once;
            (void)once.commit();
        }
        armed() = true;
        sqlite3_set_authorizer(
            handle_,
            [](void*, int action, const char* what, const char*, const char*, const char*) {
                if (action != SQLITE_SAVEPOINT || !armed() || std::string_view(what) != "RELEASE")
                    return SQLITE_OK;
                armed() = false;
                return SQLITE_DENY;
            },
            nullptr);
    }
    ~RefusedRelease() { sqlite3_set_authorizer(handle_, nullptr, nullptr); }
    RefusedRelease(const RefusedRelease&) = delete;
    RefusedRelease& operator=(const RefusedRelease&) = delete;

    bool refused() const { return !armed(); }

private:
    static bool& armed()
    {
        static bool a = false;
        return a;
    }
    sqlite3* handle_;
};

} // namespace test
