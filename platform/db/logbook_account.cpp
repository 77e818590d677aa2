#include "logbook_account.h"

#include "change_marks.h"
#include "connection.h"
#include "database_reason.h"
#include "delete_plan.h"
#include "field.h"
#include "key.h"
#include "statement.h"
#include "store.h"
#include "table.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

namespace db {
namespace {

QHash<const Field*, QStringList>& blankAlike()
{
    static QHash<const Field*, QStringList> fields;
    return fields;
}

QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// The columns by which a row is known: the table's primary key, else its first
// unique key; none when it has neither.
QStringList keyColumns(const Table& table)
{
    const Key* key = table.primaryKey();
    if (!key)
        for (const Key* k : table.keys())
            if (k->isUnique()) {
                key = k;
                break;
            }
    QStringList columns;
    if (key)
        for (const KeyComponent& c : key->components())
            columns << c.field->name();
    return columns;
}

QString keyText(const QStringList& columns, const QString& row)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << QStringLiteral("quote(%1.%2)").arg(row, quoted(c));
    return parts.join(QLatin1String("||','||"));
}

void setAccountError(QString* out, const QString& text)
{
    if (out)
        *out = text;
}


// What is compared of a column: its text as written (a key's collation folds case
// and accents, a change of either is a change), a value the program writes by
// itself as a blank.
QString compared(const Table& table, const QString& column, const QString& row)
{
    const QString value = QStringLiteral("%1.%2").arg(row, quoted(column));
    const Field* field = table.field(column);
    const auto same = field ? blankAlike().constFind(field) : blankAlike().constEnd();
    if (same == blankAlike().constEnd())
        return value + QLatin1String(" COLLATE BINARY");
    QStringList values;
    for (const QString& v : *same)
        values << literal(v);
    return QStringLiteral("(CASE WHEN %1 IN (%2) THEN '' ELSE %1 COLLATE BINARY END)")
        .arg(value, values.join(QLatin1String(", ")));
}

// The rows of the table in `schema` (alias `f`) that the other side (alias `o`,
// schema `otherSchema`) holds no row alike of, compared on `columns`: their row
// numbers, in the temporary table `into`. Kept apart from a plain NOT IN, which over
// several columns makes SQLite look through the whole other side for every row it
// does not find. Data that share their history hold most rows under the same row
// number on both sides, so those are set aside first, each by one look at the row of
// that number; only the rest are looked for among all of the other side's rows, in
// one pass over it. Whether a row is alike never rests on its number: a row kept
// under another number is still found.
bool rowsWithoutTwin(sqlite3* db, const Table& table, const QString& schema, const QString& otherSchema,
                     const QStringList& columns, const QString& into)
{
    const QString label = quoted(table.storage().label());
    const QString kept = QStringLiteral("temp.") + quoted(into);
    QStringList named, sameAsNumbered, sameAsAny, index;
    for (int i = 0; i < columns.size(); ++i) {
        const QString as = quoted(QStringLiteral("v%1").arg(i));
        named << compared(table, columns[i], QStringLiteral("f")) + QLatin1String(" AS ") + as;
        sameAsNumbered << compared(table, columns[i], QStringLiteral("o")) + QLatin1String(" IS ")
                + compared(table, columns[i], QStringLiteral("f"));
        sameAsAny << QStringLiteral("k.%1 IS %2").arg(as, compared(table, columns[i], QStringLiteral("o")));
        index << as;
    }
    if (execute(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(kept)) != SQLITE_OK
        || execute(db, QStringLiteral("CREATE TEMP TABLE %1 AS SELECT f._row AS r, %2 FROM %3.%4 AS f LEFT JOIN %5.%4 AS o "
                                      "ON o._row = f._row AND o._pre = 0 WHERE f._pre = 0 AND (o._row IS NULL OR NOT (%6))")
                               .arg(kept, named.join(QLatin1String(", ")), schema, label, otherSchema,
                                    sameAsNumbered.join(QLatin1String(" AND "))))
            != SQLITE_OK)
        return false;
    Statement any(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(kept), false);
    if (any.step() != SQLITE_ROW)
        return false;
    if (any.int64(0) == 0)
        return true;
    return execute(db, QStringLiteral("CREATE INDEX temp.%1 ON %2(%3)")
                           .arg(quoted(into + QLatin1String("_alike")), quoted(into), index.join(QLatin1String(", "))))
            == SQLITE_OK
        && execute(db, QStringLiteral("DELETE FROM %1 WHERE r IN (SELECT k.r FROM %2.%3 AS o CROSS JOIN %1 AS k "
                                      "WHERE o._pre = 0 AND %4)")
                           .arg(kept, otherSchema, label, sameAsAny.join(QLatin1String(" AND "))))
        == SQLITE_OK;
}

QStringList namingTexts(const Statement& s, int first, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << s.text(first + i);
    return texts;
}

} // namespace

bool writtenByItself(const Field& field, const QStringList& sameAsBlank)
{
    blankAlike().insert(&field, sameAsBlank);
    return true;
}

QList<const Field*> namingFields(const Table& table)
{
    if (const Field* name = recordNamesOf(table).name)
        return {name};
    for (const Field* f : table.fields())
        if (f->type() == FieldType::Date)
            return {f};
    return {};
}

QString deletesTableSql()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1(tbl TEXT NOT NULL, rowkey TEXT NOT NULL, at INTEGER NOT NULL); "
                          "CREATE INDEX IF NOT EXISTS %2 ON %1(tbl, rowkey)")
        .arg(QLatin1String(kDeletesTable), quoted(QLatin1String(kDeletesTable) + QLatin1String("_key")));
}

QString deleteNoteTriggerSql(const Table& table)
{
    const QStringList key = keyColumns(table.storage());
    if (key.isEmpty())
        return {};
    const QString label = table.storage().label();
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS main.%1 AFTER DELETE ON %2 WHEN old._pre = 0 BEGIN "
                          "INSERT INTO %3(tbl, rowkey, at) VALUES (%4, %5, "
                          "CAST((julianday('now') - 2440587.5) * 86400000.0 AS INTEGER)); END")
        .arg(quoted(QStringLiteral("_keln_gone_") + label), quoted(label), QLatin1String(kDeletesTable), literal(label),
             keyText(key, QStringLiteral("old")));
}

std::optional<Account> accountAgainst(const QString& here, const QString& copy, const QList<const Table*>& tables,
                                      QString* error)
{
    Connection c(here, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    if (!c.get()) {
        setAccountError(error, QStringLiteral("%1: %2").arg(here, c.error()));
        return std::nullopt;
    }
    const auto failed = [&](const QString& path) {
        setAccountError(error, QStringLiteral("%1: %2").arg(path, c.error()));
        return std::nullopt;
    };
    {
        Statement attach(c.get(), QStringLiteral("ATTACH DATABASE ? AS copy"), false);
        attach.bind(1, QString::fromUtf8(immutableUri(copy)));
        if (attach.step() != SQLITE_DONE)
            return failed(copy);
    }
    const QString writers = QLatin1String(kWritersTable), changes = QLatin1String(kChangesTable),
                  deletes = QLatin1String(kDeletesTable);
    QHash<QString, bool> held;   // "schema.table" -> there
    for (const QString& schema : {QStringLiteral("main"), QStringLiteral("copy")})
        for (const QString& t : {writers, changes, deletes}) {
            const std::optional<bool> h = c.hasTable(schema, t);
            if (!h)
                return failed(schema == QLatin1String("main") ? here : copy);
            held.insert(schema + QLatin1Char('.') + t, *h);
        }
    const bool marksHere = held.value(QStringLiteral("main.") + writers) && held.value(QStringLiteral("main.") + changes);
    const bool marksThere = held.value(QStringLiteral("copy.") + writers) && held.value(QStringLiteral("copy.") + changes);
    // How far each side has seen each writer's work, by the writer's identity.
    const auto seenOf = [&](const QString& schema, bool marked) {
        const QString made = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1(id TEXT PRIMARY KEY, at INTEGER)")
                                 .arg(quoted(QStringLiteral("seen_") + schema));
        if (execute(c.get(), made) != SQLITE_OK)
            return false;
        return !marked
            || execute(c.get(), QStringLiteral("INSERT OR REPLACE INTO temp.%1 SELECT w.id, max(n.at) FROM %2.%3 AS n "
                                               "JOIN %2.%4 AS w ON w.n = n.writer GROUP BY w.id")
                                    .arg(quoted(QStringLiteral("seen_") + schema), schema, changes, writers))
            == SQLITE_OK;
    };
    if (!seenOf(QStringLiteral("copy"), marksThere))
        return failed(copy);
    if (!seenOf(QStringLiteral("main"), marksHere))
        return failed(here);
    Account account;
    {
        Statement s(c.get(), QStringLiteral("SELECT coalesce(max(at), 0) FROM temp.seen_copy"), false);
        if (s.step() != SQLITE_ROW)
            return failed(copy);
        account.latestThere = s.int64(0);
    }
    // A row's writer, by identity, from its number in its own database.
    const QString writerHere = marksHere
        ? QStringLiteral("(SELECT w.id FROM main.%1 AS w WHERE w.n = h._by)").arg(writers)
        : QStringLiteral("NULL");
    const QString writerThere = marksThere
        ? QStringLiteral("(SELECT w.id FROM copy.%1 AS w WHERE w.n = c._by)").arg(writers)
        : QStringLiteral("NULL");

    for (const Table* table : tables) {
        TableAccount out;
        const QString label = table->storage().label();
        const std::optional<bool> hereHas = c.hasTable(QStringLiteral("main"), label);
        const std::optional<bool> thereHas = c.hasTable(QStringLiteral("copy"), label);
        if (!hereHas)
            return failed(here);
        if (!thereHas)
            return failed(copy);
        const QList<const Field*> naming = namingFields(*table);
        QStringList named;
        for (const Field* f : naming)
            named << quoted(f->name());
        const auto selectNamed = [&](const QString& row) {
            QStringList columns;
            for (const QString& n : named)
                columns << row + QLatin1Char('.') + n;
            return columns.isEmpty() ? QString() : QLatin1String(", ") + columns.join(QLatin1String(", "));
        };
        const auto count = [&](const QString& schema, qint64* n) {
            Statement s(c.get(), QStringLiteral("SELECT count(*) FROM %1.%2 NOT INDEXED WHERE _pre = 0")
                                     .arg(schema, quoted(label)), false);
            if (s.step() != SQLITE_ROW)
                return false;
            *n = s.int64(0);
            return true;
        };
        if (*hereHas && !count(QStringLiteral("main"), &out.here))
            return failed(here);
        if (*thereHas && !count(QStringLiteral("copy"), &out.there))
            return failed(copy);
        if (!*hereHas) {
            account.tables << out;
            continue;
        }
        const std::optional<QStringList> ours = c.columns(QStringLiteral("main"), label);
        const std::optional<QStringList> theirs =
            *thereHas ? c.columns(QStringLiteral("copy"), label) : std::optional<QStringList>(QStringList());
        if (!ours)
            return failed(here);
        if (!theirs)
            return failed(copy);
        // The record's own columns, never the bookkeeping ones (their names begin
        // with "_"), as both sides have them.
        QStringList common;
        for (const QString& column : *ours)
            if (!column.startsWith(QLatin1Char('_')) && theirs->contains(column, Qt::CaseInsensitive))
                common << column;
        // Rows here the copy lacks or holds otherwise, but those whose writer's work
        // the copy holds up to that row's moment or later.
        QString differs;
        if (*thereHas && !common.isEmpty()) {
            if (!rowsWithoutTwin(c.get(), *table, QStringLiteral("main"), QStringLiteral("copy"), common,
                                 QStringLiteral("differs")))
                return failed(here);
            differs = QStringLiteral(" AND h._row IN (SELECT r FROM temp.differs)");
        }
        const QString unseen = marksThere
            ? QStringLiteral(" AND NOT (h._by > 0 AND coalesce((SELECT s.at FROM temp.seen_copy AS s WHERE s.id = %1), 0) "
                             ">= h._at)").arg(writerHere)
            : QString();
        // nor rows the program delivered with the table, untouched since
        const QString delivered = QStringLiteral(" AND NOT (h._by = 0 AND h._at = %1)").arg(kDeliveredMoment);
        {
            Statement s(c.get(), QStringLiteral("SELECT CASE WHEN h._by > 0 THEN h._at ELSE 0 END%1 FROM main.%2 AS h "
                                                "WHERE h._pre = 0%3%4%5 ORDER BY 1 DESC")
                                     .arg(selectNamed(QStringLiteral("h")), quoted(label), differs, unseen, delivered),
                         false);
            int rc = SQLITE_ERROR;
            while ((rc = s.step()) == SQLITE_ROW) {
                if (out.changed == 0)
                    out.latest = s.int64(0);
                if (out.latestChanged.size() < 2)
                    out.latestChanged << namingTexts(s, 1, int(named.size()));
                ++out.changed;
            }
            if (rc != SQLITE_DONE)
                return failed(here);
        }
        // Rows the copy holds that went here: noted as they went (a note the copy
        // does not share), or once held here (the writer's work up to that row's
        // moment is here).
        const QStringList key = keyColumns(table->storage());
        if (*thereHas && !key.isEmpty()) {
            QStringList went;
            if (held.value(QStringLiteral("main.") + deletes)) {
                QString notShared;
                if (held.value(QStringLiteral("copy.") + deletes))
                    notShared = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM copy.%1 AS e WHERE e.tbl = d.tbl AND "
                                               "e.rowkey = d.rowkey AND e.at = d.at)").arg(deletes);
                went << QStringLiteral("EXISTS (SELECT 1 FROM main.%1 AS d WHERE d.tbl = %2 AND d.rowkey = %3%4)")
                            .arg(deletes, literal(label), keyText(key, QStringLiteral("c")), notShared);
            }
            if (marksHere)
                went << QStringLiteral("(c._by > 0 AND coalesce((SELECT s.at FROM temp.seen_main AS s WHERE s.id = %1), "
                                       "0) >= c._at)").arg(writerThere);
            if (!went.isEmpty()) {
                if (!rowsWithoutTwin(c.get(), *table, QStringLiteral("copy"), QStringLiteral("main"), key,
                                     QStringLiteral("gone")))
                    return failed(here);
                Statement s(c.get(),
                            QStringLiteral("SELECT 0%1 FROM copy.%2 AS c WHERE c._row IN (SELECT r FROM temp.gone) AND (%3)")
                                .arg(selectNamed(QStringLiteral("c")), quoted(label), went.join(QLatin1String(" OR "))),
                            false);
                int rc = SQLITE_ERROR;
                while ((rc = s.step()) == SQLITE_ROW) {
                    if (out.someDeleted.size() < 2)
                        out.someDeleted << namingTexts(s, 1, int(named.size()));
                    ++out.deleted;
                }
                if (rc != SQLITE_DONE)
                    return failed(copy);
            }
        }
        account.tables << out;
    }
    return account;
}

} // namespace db
