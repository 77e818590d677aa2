#pragma once

#include <QString>
#include <QStringList>

namespace sys {

// How a record keeps the name of a user's file, and how it is read back. A file
// inside the data folder is kept by its path relative to it ("/" between parts), so
// that the record names the same file wherever the data folder lies: on another PC,
// another disk, under another user, after a restore or a copy from another PC.
// Every picker's answer and every text a field that names a file is written with
// passes here (db::keepFileNamesRelative); what lies outside the data folder is kept
// as given.

// The text to store for `path`: relative to the data folder when it lies inside it
// (and is one a record may carry there, sys::isCarriedPath), else `path` unchanged.
QString keptFileName(const QString& path);

// The path inside the data folder (relative to it) that the absolute `path` names,
// empty when it lies elsewhere. A path that reaches the folder by another name (the
// folder taken through a link to it, a file picked by its real path) lies inside
// it: the two are compared as the disk reaches them.
QString pathInsideDataFolder(const QString& path);
// Whether the absolute `path` lies inside the data folder, compared so, whatever it
// names there (the program's own files too).
bool liesInDataFolder(const QString& path);

// The data folders the logbook of this data folder has been kept in, this one
// among them: the folders whose paths a record kept before names were kept relative
// may name a file of the data folder by. The data layer reads them with the
// logbook (db::noteLogbookFolder) through `source`; without one, this folder alone.
using LogbookFoldersSource = QStringList (*)();
void setLogbookFoldersSource(LogbookFoldersSource source);
QStringList logbookFolders();

// The path inside one of `folders` (relative to it, the longest folder that holds
// it) of the absolute `path`: the file of a data folder a record named by its whole
// path there. Empty when it lies in none of them; a folder at the top of a disk ("/")
// holds no record's file.
QString pathInsideOneOf(const QString& path, const QStringList& folders);

// The file a stored name names on this PC: a relative one inside the data folder
// (sys::dataPath); an absolute one as it is, or, when nothing stands there and it
// lay inside a data folder the logbook was kept in (logbookFolders: another PC's,
// another disk's, where it was before), the file at its path there in this data
// folder, when it stands here. A missing file named by any other path is that
// path: never a file of the data folder that merely ends alike. Empty for a blank.
QString fileNamedBy(const QString& stored);

} // namespace sys
