#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace db {

// What a database's records keep that may name a file: the texts of every STRING
// field of every stored table of the dictionary (a photo, an attachment, a
// voyage's file, a chart, a page of the library: whatever a table declares, no
// list of fields kept anywhere) that hold a "/" (a path with a folder) or are, in
// any letter case, one of `bareNames` (the files that stand beside the database).
// Each text once, without its trailing blanks; rows a form is still adding are no
// records. The database is read as it lies, nothing written beside it; nothing
// (with `error`) when it cannot be read.
std::optional<QStringList> textsThatMayNameFiles(const QString& path, const QStringList& bareNames,
                                                 QString* error = nullptr);

} // namespace db
