#pragma once

#include <QString>

#include <optional>

namespace db {

class Table;

// A row a list is about to delete, as the list shows it (its cells and the version
// it read). While one lives, the question asked before that very record is deleted
// (message 9) names it on a line of its own: the user reads which row goes, not
// "el registro seleccionado" alone; and the delete takes the version the list
// showed, so that a row another station changed since is not deleted unseen
// (RelationManager::Delete). A question about another record (a form's own delete,
// a record a nested window deletes meanwhile) names nothing.
class RowShownForDelete {
public:
    // `version`: the row's version as the list read it (View::Row::version).
    RowShownForDelete(const Table& table, qint64 rowid, const QString& shown, qint64 version);
    ~RowShownForDelete();
    RowShownForDelete(const RowShownForDelete&) = delete;
    RowShownForDelete& operator=(const RowShownForDelete&) = delete;

    // How a list named the record `rowid` of `table` (or of a table over the same
    // rows) for its delete now under way; empty when none did.
    static QString of(const Table& table, qint64 rowid);
    // The version at which a list showed it; none when no list did.
    static std::optional<qint64> versionOf(const Table& table, qint64 rowid);
};

} // namespace db
