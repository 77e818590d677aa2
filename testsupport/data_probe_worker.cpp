// Another program on the data folder, as the tests need one: it asks the system
// which locks a process holds on the database, and reads the database as any outside
// reader would (the command-line shell, a backup tool), with a connection of its own
// that it closes again.
//
//   data_probe_worker locks FOLDER PID   prints "database held|free" and "shared-memory held|free"
//   data_probe_worker read FOLDER SQL     prints each row's first column, one a line
//   data_probe_worker copy FOLDER TARGET  copies the database file alone, as a user would
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Whether process `pid` holds a lock on the bytes asked, as fcntl(F_GETLK) tells
// another process.
const char* heldBy(const std::string& path, off_t start, off_t length, pid_t pid)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return "missing";
    struct flock probe;
    std::memset(&probe, 0, sizeof probe);
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    const bool asked = ::fcntl(fd, F_GETLK, &probe) == 0;
    ::close(fd);
    return asked && probe.l_type != F_UNLCK && probe.l_pid == pid ? "held" : "free";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const std::string command = argv[1];
    const std::string database = std::string(argv[2]) + "/dalmora.db";
    if (command == "locks") {
        const pid_t pid = std::atoi(argv[3]);
        // A connection in write-ahead mode holds a shared lock on the database's
        // shared range for as long as it is open, and a shared lock on the "dead man
        // switch" byte of the shared-memory file: the byte by which the last
        // connection to close knows itself to be the last.
        std::printf("database %s\n", heldBy(database, 0x40000002, 510, pid));
        std::printf("shared-memory %s\n", heldBy(database + "-shm", 128, 1, pid));
        return 0;
    }
    if (command == "read") {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return 1;
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, argv[3], -1, &statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            sqlite3_close(db);
            return 1;
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
            std::printf("%s\n", reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return sqlite3_close(db) == SQLITE_OK ? 0 : 1;
    }
    if (command == "copy") {
        std::ifstream from(database, std::ios::binary);
        std::ofstream to(std::string(argv[3]) + "/dalmora.db", std::ios::binary);
        to << from.rdbuf();
        return from && to ? 0 : 1;
    }
    return 2;
}
