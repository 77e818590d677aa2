#pragma once

#include <QString>
#include <functional>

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
// empty when it lies elsewhere.
QString pathInsideDataFolder(const QString& path);

// The path inside a data folder that an absolute path of another one (another PC's,
// another disk's, rows kept before names were kept relative) stands for: the longest
// tail of it, one step shorter at the least, that `holds` says is there (a plain file
// in the receiving data folder, or in a backup's files). Empty when none is.
QString tailHeldIn(const QString& path, const std::function<bool(const QString& relative)>& holds);

// The file a stored name names on this PC: a relative one inside the data folder
// (sys::dataPath); an absolute one as it is, or, when nothing stands there and it
// lies outside this data folder, the file of the data folder its tail names
// (tailHeldIn: what another PC's data folder kept, brought here). Empty for a blank.
QString fileNamedBy(const QString& stored);

} // namespace sys
