/*
 * Keeps one program-wide stack of the rows that lists are about to delete: the constructor pushes
 * an entry, the destructor pops the last, and the static lookups search from the newest down.
 * Entries match on the address of the table's storage plus the row id.
 */
#include "row_shown.h"

#include "table.h"

#include <QList>

namespace db {
namespace {

struct Named {
    const void* storage;
    qint64 rowid;
    QString shown;
    qint64 version;
};

QList<Named>& named()
{
    static QList<Named> rows;
    return rows;
}

// The row as the innermost list naming it showed it, if one does.
const Named* find(const Table& table, qint64 rowid)
{
    if (rowid == 0)
        return nullptr;
    for (auto it = named().crbegin(); it != named().crend(); ++it)
        if (it->storage == &table.storage() && it->rowid == rowid)
            return &*it;
    return nullptr;
}

} // namespace

RowShownForDelete::RowShownForDelete(const Table& table, qint64 rowid, const QString& shown, qint64 version)
{
    named().append({&table.storage(), rowid, shown, version});
}

RowShownForDelete::~RowShownForDelete()
{
    // Pops whatever is last, so these objects must be destroyed in reverse order of construction.
    named().removeLast();
}

QString RowShownForDelete::of(const Table& table, qint64 rowid)
{
    const Named* n = find(table, rowid);
    return n ? n->shown : QString();
}

std::optional<qint64> RowShownForDelete::versionOf(const Table& table, qint64 rowid)
{
    const Named* n = find(table, rowid);
    return n ? std::optional<qint64>(n->version) : std::nullopt;
}

} // namespace db
