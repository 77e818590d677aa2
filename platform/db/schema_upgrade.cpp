/*
 * Brings columns once stored as whole numbers to their decimal scale, either in place or, for data
 * left as it is, through temporary views that answer under the table's own name. It also names the
 * indexes and occupies some earlier index names with views. Two registries drive this, so the
 * registering functions must run before those that read them. In each case `from` is the data
 * version of the stored data, and only columns registered with a higher version are scaled.
 */
#include "schema_upgrade.h"

#include "field.h"
#include "key.h"
#include "statement.h"
#include "store.h"
#include "table.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <sqlite3.h>

namespace db {
namespace {

struct WholeColumn {
    const Decimal* field;
    int version;
};

QList<WholeColumn>& wholeColumns()
{
    // Built on the first call, so registration works even during the static initialisation of
    // another source file.
    static QList<WholeColumn> columns;
    return columns;
}

// Ten to the power of `places`: 2 gives 100, and 0 gives 1.
qint64 scaleOf(int places)
{
    qint64 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    return scale;
}

// Whether the main database holds the table with that column: a table made later
// is made with its decimals.
bool holds(sqlite3* db, const QString& table, const QString& column)
{
    Statement info(db, QStringLiteral("PRAGMA main.table_info(%1)").arg(quoted(table)), false);
    while (info.step() == SQLITE_ROW)
        if (info.text(1).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool keptWholeBefore(const Decimal& field, int version)
{
    wholeColumns().append({&field, version});
    return true;
}

bool upgradeFrom(sqlite3* db, int from)
{
    for (const WholeColumn& c : std::as_const(wholeColumns())) {
        // A column registered with version 5 is scaled when `from` is 4 and skipped when it is 5,
        // since its values are already scaled then.
        if (c.version <= from)
            continue;
        const QString table = c.field->table()->storage().label();
        if (!holds(db, table, c.field->name()))
            continue;
        const QString column = quoted(c.field->name());
        // No transaction is opened here: after a failure the columns already multiplied stay so
        // unless the caller rolls back, and a second run would multiply them again.
        if (execute(db, QStringLiteral("UPDATE main.%1 SET %2 = %2 * %3")
                            .arg(quoted(table), column)
                            .arg(scaleOf(c.field->places())))
            != SQLITE_OK)
            return false;
    }
    return true;
}

// Returns the statements for the caller to run, or an empty list when the table already reads as
// upgraded.
QStringList readingAsUpgraded(sqlite3* db, const Table& table, int from)
{
    const QString label = table.label();
    // Keys are upper-cased because SQLite compares column names without regard to case.
    QHash<QString, qint64> scales;   // column (upper case) -> factor
    for (const WholeColumn& c : std::as_const(wholeColumns()))
        if (c.version > from && c.field->table()->storage().label() == label)
            scales.insert(c.field->name().toUpper(), scaleOf(c.field->places()));
    QStringList columns;
    QSet<QString> held;   // upper case
    Statement info(db, QStringLiteral("PRAGMA main.table_info(%1)").arg(quoted(label)), false);
    bool changed = false;
    while (info.step() == SQLITE_ROW) {
        const QString column = info.text(1);
        held.insert(column.toUpper());
        const auto scale = scales.constFind(column.toUpper());
        changed = changed || scale != scales.constEnd();
        // With two decimals a stored 12 reads as 1200, still under its own column name.
        columns << (scale == scales.constEnd()
                        ? quoted(column)
                        : QStringLiteral("%1 * %2 AS %1").arg(quoted(column)).arg(*scale));
    }
    // A column a later version added reads as the upgrade adds it: empty.
    const auto addMissing = [&](const Field* f, bool text) {
        if (held.contains(f->name().toUpper()))
            return;
        changed = true;
        columns << (text ? QStringLiteral("'' AS %1") : QStringLiteral("0 AS %1")).arg(quoted(f->name()));
    };
    for (const Field* f : table.fields())
        addMissing(f, f->isText());
    for (const Field* f : table.memos())
        addMissing(f, true);
    if (!changed)
        return {};
    const QString name = quoted(label);
    // SQLite looks up an unqualified name in the temp schema first, so plain queries reach this
    // view, while main.%1 inside it reaches the stored table.
    QStringList sql{QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS %1 AS SELECT %2 FROM main.%1")
                        .arg(name, columns.join(QLatin1String(", ")))};
    // A trigger may name no schema: the numbering table is always in the main one,
    // and a write there is refused as the database refuses every write.
    for (const char* write : {"INSERT", "UPDATE", "DELETE"})
        sql << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 INSTEAD OF %2 ON %3 BEGIN "
                              "DELETE FROM _keln_autonum WHERE 0; END")
                   .arg(quoted(label + QLatin1Char('_') + QString::fromLatin1(write).toLower()), QLatin1String(write), name);
    return sql;
}

// Gives 1 when nothing has to be scaled, so the result can be used as a factor in every case.
qint64 upgradeScale(const QString& table, const QString& column, int from)
{
    qint64 scale = 1;
    for (const WholeColumn& c : std::as_const(wholeColumns()))
        if (c.version > from && c.field->table()->storage().label() == table
            && c.field->name().compare(column, Qt::CaseInsensitive) == 0)
            scale *= scaleOf(c.field->places());
    return scale;
}

namespace {
QList<const Table*>& openedFirst()
{
    static QList<const Table*> tables;
    return tables;
}
} // namespace

bool openedFirstByTheFirstRelease(const Table& table)
{
    openedFirst() << &table;
    return true;
}

// Key K of table T gives T_K, or T_K_own when T is registered in openedFirst, because there a view
// takes the name T_K.
QString indexName(const Table& table, const QString& key)
{
    const QString name = table.label() + QLatin1Char('_') + key;
    return openedFirst().contains(&table.storage()) ? name + QLatin1String("_own") : name;
}

// Indexes, tables and views share one set of names in a SQLite schema, so while a view holds T_K,
// creating an index of that name fails, even with IF NOT EXISTS.
bool holdTheFirstReleasesIndexNames(sqlite3* db)
{
    for (const Table* table : std::as_const(openedFirst()))
        for (const Key* key : table->keys()) {
            const QString held = table->label() + QLatin1Char('_') + key->name();
            Statement kind(db, QStringLiteral("SELECT type FROM main.sqlite_master WHERE name = ?1 COLLATE NOCASE"), false);
            kind.bind(1, held);
            const int rc = kind.step();
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                return false;
            const QString found = rc == SQLITE_ROW ? kind.text(0) : QString();
            // The type is copied out first; the reset then ends the read, as SQLite refuses to
            // drop an index while a statement is still reading.
            kind.reset();
            // Already replaced by an earlier run, so repeating the call is harmless.
            if (found == QLatin1String("view"))
                continue;
            // When the name is free only the view is created; when something else holds it, such
            // as a table, CREATE VIEW fails and the function returns false.
            if ((found == QLatin1String("index") && execute(db, QStringLiteral("DROP INDEX main.%1").arg(quoted(held))) != SQLITE_OK)
                || execute(db, QStringLiteral("CREATE VIEW main.%1 AS SELECT 'Datos de la versión de datos %2 del programa: "
                                              "las versiones anteriores no los abren' AS aviso")
                                   .arg(quoted(held))
                                   .arg(Store::kSchemaVersion))
                    != SQLITE_OK)
                return false;
        }
    return true;
}

QString newerDataProblem(int version)
{
    // An empty answer means no problem: the current data version and older ones pass.
    if (version <= Store::kSchemaVersion)
        return {};
    return QStringLiteral("es de una versión más nueva del programa (versión de datos %1)").arg(version);
}

} // namespace db
