#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;

namespace db {

// The data folders a logbook has been kept in. A record kept before file names were
// kept relative names a file of its data folder by its whole path there, and that
// path goes with the logbook to another PC, disk or user: only a path that lay
// inside one of these folders is taken for a file of the data folder
// (sys::fileNamedBy, the backup, the restore), never another that merely ends alike
// (a camera's names repeat on every card). They are kept in the database beside its
// tables, so that every copy of it (a backup, a restore, a copy from another PC)
// brings along the folders its records' paths may lie in; sys::logbookFolders reads
// those of the data folder's logbook here.

// Notes `folder` (the data folder the database has just been opened in to be
// written) among them: as the program takes it, and as the disk reaches it. Nothing
// is written when they are there already; what cannot be written is left unsaid
// (the folder is this data folder, known without them).
void noteLogbookFolder(sqlite3* db, const QString& folder);

// The folders the database at `database` keeps, read as it lies, nothing written
// beside it: none for data that never kept them (an earlier version's). Nothing
// (with `error`) when it cannot be read.
std::optional<QStringList> logbookFoldersIn(const QString& database, QString* error = nullptr);

} // namespace db
