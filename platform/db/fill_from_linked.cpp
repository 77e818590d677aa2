#include "fill_from_linked.h"

#include "field.h"
#include "file_manager.h"
#include "statement.h"
#include "store.h"
#include "table.h"

#include <sqlite3.h>

namespace db {

int fillEmptyFromLinked(Field& field, Field& link, Field& target, Field& source)
{
    FileManager& records = field.table()->access();
    FileManager& linked = target.table()->access();
    Store& store = Store::instance();
    if (!records.ensureOpen() || !linked.ensureOpen() || store.isReadOnly())
        return -1;
    const QString own = records.sqlTable(), other = linked.sqlTable();
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2=(SELECT o.%3 FROM %4 AS o WHERE o.%5=%1.%6), _ver=_ver+1 "
                       "WHERE %2=0 AND EXISTS(SELECT 1 FROM %4 AS o WHERE o.%5=%1.%6 AND o.%3<>0)")
            .arg(own, quoted(field.name()), quoted(source.name()), other, quoted(target.name()), quoted(link.name()));
    Statement s(store.handle(), sql, false);
    if (s.step() != SQLITE_DONE)
        return -1;
    const int changed = sqlite3_changes(store.handle());
    if (changed > 0)
        store.noteWrite();
    return changed;
}

} // namespace db
