/*
 * Builds SQL from the links between fields and asks the store which child rows name a record that
 * is there, or one that is not. childRows joins the conditions of namesThrough and parentsNamed,
 * where c is the child, p the parent and q1, q2 and so on the parent's own parents. Named matches
 * its sets of rows to links() by position, so that order must not change between its constructor
 * and orphans().
 */
#include "orphans.h"

#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/db/table.h"

#include <sqlite3.h>

#include <algorithm>

namespace test::orphans {
namespace {

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

const QList<FieldLink>& links()
{
    static QList<FieldLink> found;
    // Kept after the first call; while the list is empty, each call looks again.
    if (found.isEmpty()) {
        found = fieldLinks().links;
        // the records a row names are read in that order, a part's engine before
        // its leg (whose engine may be another)
        std::stable_sort(found.begin(), found.end(), [](const FieldLink& a, const FieldLink& b) {
            return a.parent->label() < b.parent->label();
        });
    }
    return found;
}

db::Table& tableOf(const db::Table* t)
{
    return *db::Table::find(t->label());
}

// A NULL field names nothing either: both comparisons then give NULL, which a WHERE does not
// accept.
QString names(const db::Field& f)
{
    return f.isText() ? QStringLiteral("trim(c.%1)<>''").arg(quotedName(f.name()))
                      : QStringLiteral("c.%1<>0").arg(quotedName(f.name()));
}

QString namesThrough(const FieldLink& link)
{
    QStringList named;
    for (const FieldLink::Pair& pair : link.pairs)
        if (!link.byText() || (!pair.through && pair.child->isText()))
            named << names(*pair.child);
    return QLatin1Char('(') + named.join(link.byText() ? QLatin1String(" AND ") : QLatin1String(" OR "))
        + QLatin1Char(')');
}

QString parentsNamed(const FieldLink& link)
{
    QString from = tableOf(link.parent).access().sqlTable() + QStringLiteral(" p");
    QStringList equal;
    int joined = 0;
    for (const FieldLink::Pair& pair : link.pairs) {
        if (!pair.through) {
            equal << QStringLiteral("p.%1=c.%2").arg(quotedName(pair.parent->name()), quotedName(pair.child->name()));
            continue;
        }
        // The LEFT JOIN keeps a parent whose own parent is missing; ifnull then makes that name
        // blank, so only a child blank in this field matches it.
        const QString q = QStringLiteral("q%1").arg(++joined);
        from += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3=p.%4")
                    .arg(tableOf(pair.parent->table()).access().sqlTable(), q, quotedName(pair.throughCode->name()),
                         quotedName(pair.through->name()));
        equal << QStringLiteral("c.%1=ifnull(%2.%3,'')").arg(quotedName(pair.child->name()), q,
                                                             quotedName(pair.parent->name()));
    }
    return from + QStringLiteral(" WHERE ") + equal.join(QLatin1String(" AND "));
}

QSet<qint64> childRows(const FieldLink& link, bool present, const QString& besides)
{
    // a table is made the first time the program uses it: one not made yet has no
    // rows, and is made here as a read by the program would
    bool made = tableOf(link.child).access().ensureOpen() && tableOf(link.parent).access().ensureOpen();
    for (const FieldLink::Pair& pair : link.pairs)
        if (pair.through)
            made = made && tableOf(pair.parent->table()).access().ensureOpen();
    // Row -1 stands for a failure, here and below, so that a table that could not be read is not
    // taken for one without rows.
    if (!made)
        return {-1};
    // One arg call fills all five places in a single pass, so a %1 inside an inserted condition
    // stays as it is.
    const QString sql = QStringLiteral("SELECT c._row FROM %1 c WHERE %2 AND %3 EXISTS (SELECT 1 FROM %4) AND %5")
                            .arg(tableOf(link.child).access().sqlTable(), namesThrough(link),
                                 present ? QString() : QStringLiteral("NOT"), parentsNamed(link), besides);
    QSet<qint64> rows;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(db::Store::instance().handle()));
        rows.insert(-1);
        return rows;
    }
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.insert(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return rows;
}

bool heldFromTheStart(const FieldLink& link)
{
    return link.pairs.size() == 1 || link.byText();
}

Named::Named()
{
    for (const FieldLink& link : links())
        withParent_ << childRows(link, true);
}

QStringList Named::orphans() const
{
    QStringList found;
    for (qsizetype i = 0; i < links().size(); ++i) {
        const FieldLink& link = links()[i];
        // For a link not held from the start, row 7 without a parent now is reported only if 7 is
        // in the set taken earlier for link i.
        for (qint64 row : childRows(link, false))
            if (heldFromTheStart(link) || withParent_.value(i).contains(row))
                found << QStringLiteral("%1 row %2").arg(link.describe()).arg(row);
    }
    return found;
}

} // namespace test::orphans
