#pragma once

#include <QString>

namespace test {

// Counts how often a file is opened from now on, by whatever in the program opens
// it (Qt reading a picture it was never meant to, say). On Linux, through inotify;
// elsewhere it counts nothing.
class FileOpens {
public:
    explicit FileOpens(const QString& path);
    ~FileOpens();
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    // The opens since the watch began or since the last call.
    int count();

private:
    int watch_ = -1;
};

} // namespace test
