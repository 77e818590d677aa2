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

} // namespace

RowShownForDelete::RowShownForDelete(const Table& table, qint64 rowid, const QString& shown, qint64 version)
{
    named().append({&table.storage(), rowid, shown, version});
}

RowShownForDelete::~RowShownForDelete()
{
    named().removeLast();
}

QString RowShownForDelete::of(const Table& table, qint64 rowid)
{
    for (auto it = named().crbegin(); it != named().crend(); ++it)
        if (it->storage == &table.storage() && it->rowid == rowid && rowid != 0)
            return it->shown;
    return {};
}

std::optional<qint64> RowShownForDelete::versionOf(const Table& table, qint64 rowid)
{
    for (auto it = named().crbegin(); it != named().crend(); ++it)
        if (it->storage == &table.storage() && it->rowid == rowid && rowid != 0)
            return it->version;
    return std::nullopt;
}

} // namespace db
