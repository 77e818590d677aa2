#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {

// The database file as a whole, for backups, restores and replication. Each of these
// works on connections of its own, beside the store's, and leaves them closed.

// Copies the database at `source` into a new file `target` as one consistent
// snapshot, with SQLite's online backup: other connections may go on writing
// meanwhile. The copy is one self-contained file (no journal beside it), on the
// disk when this returns.
[[nodiscard]] bool snapshotDatabase(const QString& source, const QString& target, QString* error = nullptr);

// Whether a file is a whole database of this program: it opens, passes the
// integrity check, carries a schema version this program knows, and holds the
// tables named. It is read as it lies, with nothing written beside it (a backup may
// be on a medium nobody may write). `problem` says in Spanish what is wrong, as
// the rest of a sentence that names the file ("está dañada: ...").
// `answer`, when given, is called now and then on the calling thread while the
// check runs (a window waiting for it keeps answering); the check goes on whatever
// it returns: what it has not read it cannot vouch for.
bool checkDatabase(const QString& path, const QStringList& tables, QString* problem = nullptr,
                   const std::function<bool()>& answer = {});
// The same of a database whose bytes are known to be those of one that passed the
// whole check (a copy of a backup whose digest its backup wrote down as checked):
// all but SQLite's integrity check, which would read it whole again to find what
// the digest already rules out.
bool checkKnownDatabase(const QString& path, const QStringList& tables, QString* problem = nullptr);
// The same of the data folder's own database, read with the log that holds its
// latest rows (a program that died left them there).
bool checkLiveDatabase(const QString& path, const QStringList& tables, QString* problem = nullptr,
                       const std::function<bool()>& answer = {});

// Makes a copied database file stand alone: it is no longer in write-ahead mode, so
// that no journal file is expected beside it. Fails on a file that is no database.
[[nodiscard]] bool makeSelfContained(const QString& path, QString* error = nullptr);

// Whether the database at `path` holds a table of that name. A file that is there
// but cannot be read answers Unreadable, with the reason in `error`: never "no".
enum class TablePresence { Absent, Present, Unreadable };
TablePresence tableIn(const QString& path, const QString& table, QString* error = nullptr);

// The records of each table named, in the database at `path` as it lies (its
// journal included), rows a form is still adding left out: 0 for a table it does
// not hold, -1 for one that cannot be read, the reason of the first in `error`. All
// -1 when the file cannot be opened.
QList<qint64> countRows(const QString& path, const QStringList& tables, QString* error = nullptr);

// The texts of a column of a table's records, in their order, at most `limit` of
// them (rows a form is still adding are no records yet); empty when the table is not
// there, nothing (with `error`) when it cannot be read.
std::optional<QStringList> columnTexts(const QString& path, const QString& table, const QString& column, int limit,
                                       QString* error = nullptr);

// Replaces every row of `table` in the database at `target` by the rows of the same
// table in the database at `source`, in one transaction (the columns both have;
// the others keep their defaults).
[[nodiscard]] bool replaceTableRows(const QString& target, const QString& source, const QString& table,
                                    QString* error = nullptr);

// The data version of the database at `path`, as it lies; nothing (with `error`)
// when it cannot be read.
std::optional<int> dataVersion(const QString& path, QString* error = nullptr);

// The texts of `columns` of a table's records whose `column` holds `value`, in their
// order, at most `limit` of them; empty when the table is not there.
std::optional<QList<QStringList>> recordsWhere(const QString& path, const QString& table, const QStringList& columns,
                                               const QString& column, const QString& value, int limit,
                                               QString* error = nullptr);

} // namespace db
