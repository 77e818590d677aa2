/*
 * Copies a value from a linked table into rows whose own column is still 0, with a single
 * correlated UPDATE. The change mark is taken and the rows are written inside one transaction, and
 * the store hears of the write only after the commit succeeds.
 */
#include "fill_from_linked.h"

#include "field.h"
#include "file_manager.h"
#include "logbook_account.h"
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
    // what a row of before the marks held goes with its first change (logbook_account.h)
    const BoundSql base = baseKeptOnChange(*field.table());
    // Parameters ?1 and ?2 are the writer and moment of the mark, and the kept base, when there is
    // one, numbers its own from ?3. Without the EXISTS test, a row with no linked record would be
    // set to NULL and still take a new version.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2=(SELECT o.%3 FROM %4 AS o WHERE o.%5=%1.%6), _ver=_ver+1, %7=?1, %8=?2%9 "
                       "WHERE %2=0 AND EXISTS(SELECT 1 FROM %4 AS o WHERE o.%5=%1.%6 AND o.%3<>0)")
            .arg(own, quoted(field.name()), quoted(source.name()), other, quoted(target.name()), quoted(link.name()),
                 QLatin1String(kWriterColumn), QLatin1String(kMomentColumn),
                 base.isEmpty() ? QString() : QLatin1String(", ") + base.text(3));
    // the rows changed with their marks, and their table noted, together
    Transaction together;
    if (!together.started())
        return -1;
    const std::optional<ChangeMark> mark = store.changeMark(*field.table());
    if (!mark)
        return -1;
    Statement s(store.handle(), sql, false);
    s.bind(1, mark->writer);
    s.bind(2, mark->moment);
    base.bindTo(s, 3);
    if (s.step() != SQLITE_DONE)
        return -1;
    // SQLite reports the count of the latest finished write on the connection, so it is read
    // before anything else runs there.
    const int changed = sqlite3_changes(store.handle());
    if (changed == 0)
        return 0;   // nothing noted either
    if (!together.commit())
        return -1;
    store.noteWrite();
    return changed;
}

} // namespace db
