#pragma once

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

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

// Every name opened, made or moved into a folder or any folder under it from now
// on, by this process or any other (a program the test starts): the paths relative
// to the folder, each once. A folder made meanwhile is watched as soon as it is
// seen, and what it already holds then counts as made. On Linux, through inotify;
// elsewhere it sees nothing.
class FolderOpens {
public:
    explicit FolderOpens(const QString& folder);
    ~FolderOpens();
    FolderOpens(const FolderOpens&) = delete;
    FolderOpens& operator=(const FolderOpens&) = delete;

    // What was seen since the watch began, sorted; waits until the events of what
    // has already happened are read.
    QStringList names();

private:
    struct Watcher;
    std::unique_ptr<Watcher> watcher_;
};

} // namespace test
