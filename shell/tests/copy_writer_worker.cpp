// Writes into the database of the data folder given, on a connection of its own, in
// a loop until it is killed: each transaction adds one row to each of two tables,
// so a consistent snapshot always holds as many rows in one as in the other.
#include <sqlite3.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string path = std::string(argv[1]) + "/dalmora.db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS PAR_A(n INTEGER); CREATE TABLE IF NOT EXISTS PAR_B(n INTEGER)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return 1;
    std::printf("writing\n");
    std::fflush(stdout);
    for (long i = 1;; ++i) {
        const std::string sql = "BEGIN IMMEDIATE; INSERT INTO PAR_A VALUES(" + std::to_string(i)
            + "); INSERT INTO PAR_B VALUES(" + std::to_string(i) + "); COMMIT";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}
