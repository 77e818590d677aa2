#pragma once

#include <QString>

namespace sys {

// The files the program keeps in the data folder: the database with its journals,
// the scratch databases attached to it, the lock of the data folder, the settings
// files and the records of work in progress. Nothing the user names writes over
// them or through a link to them (see replaceWhole), and nothing but their owner
// opens them:
//
// on POSIX, closing any descriptor of a file drops every lock the process holds on
// that file. Were anything but their owner to open the database (a file picker
// probing types, a preview, a type check before opening a document), its locks
// would be gone: another program would then take itself for the last user, fold
// the write-ahead log into the database and delete it, and every later write of
// this program would go to a deleted file. So pickers never list them, and nothing
// opens a file the user names before asking isOwnFile().

// The owner of such a file names it as it opens it (an absolute path). A database
// brings its journals along ("-wal", "-shm", "-journal").
void registerOwnFile(const QString& path);

// A name the program keeps in whatever folder is the data folder (a settings file,
// a record of work in progress), letter case ignored as the data folder takes names.
void registerOwnName(const QString& fileName);

// Whether `path` is one of them, whatever name reaches it (a link, a relative name
// taken in the current folder). Asks the disk: for a file about to be opened.
bool isOwnFile(const QString& path);
// Whether `path` is the name of one of them, without asking the disk: for long
// listings, which open nothing.
bool isOwnFileName(const QString& path);

} // namespace sys
