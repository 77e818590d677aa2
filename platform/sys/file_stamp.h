#pragma once

#include <QtGlobal>

#include <optional>

class QFile;
class QString;

namespace sys {

// What says a file is still the one looked at before: its number on the disk, its
// size, when its bytes and when anything of it last changed (nanoseconds since the
// epoch). Where the system keeps no number of a file, the number stays 0.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modified = 0;
    qint64 changed = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of what a path names, following a link; none when nothing is there.
std::optional<FileStamp> stampAt(const QString& path);

// The stamp of a file open for reading: the file read, whatever its name names now.
std::optional<FileStamp> stampOfOpen(const QFile& file);

} // namespace sys
