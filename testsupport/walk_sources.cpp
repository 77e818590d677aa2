/*
 * Works out, from the stored data alone, which records a row depends on and which rows echo its
 * texts. Starting at one row, it follows the field links given by orphans::links() upward, level
 * by level, to the parents named, and notes the links of the starting row that name nothing. It
 * then goes once the other way, to the children that name the row, and keeps those sharing a text
 * with it. Everything is read through SQL on the store's own handle, so the store must be open
 * first.
 */
#include "walk_sources.h"

#include "orphans.h"

#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/db/table.h"

#include <QSet>
#include <sqlite3.h>

namespace test::walk {
namespace {

// Runs a query whose first column is a row number and collects that column. A statement that does
// not prepare is warned about and gives an empty list, which the callers take as no match.
QList<qint64> rowsOf(const QString& sql)
{
    QList<qint64> rows;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(db::Store::instance().handle()));
        return rows;
    }
    while (sqlite3_step(s) == SQLITE_ROW)
        rows << sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return rows;
}

// The non-blank texts of a stored row, trimmed.
QSet<QString> textsOf(db::Table& table, qint64 row)
{
    QSet<QString> texts;
    QStringList columns;
    for (const db::Field* f : table.fields())
        if (f->isText())
            columns << QLatin1Char('"') + f->name() + QLatin1Char('"');
    // With no text column the SELECT below would have an empty column list and not prepare.
    if (columns.isEmpty())
        return texts;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE _row=%3")
                            .arg(columns.join(u','), table.access().sqlTable())
                            .arg(row);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        return texts;
    if (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < columns.size(); ++c) {
            const QString text =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))).trimmed();
            // Blanks and NULLs stay out of the set, otherwise two rows with nothing in common but
            // an empty field would count as sharing a text.
            if (!text.isEmpty())
                texts << text;
        }
    sqlite3_finalize(s);
    return texts;
}

} // namespace

Sources sourcesOf(const QString& tableName, qint64 row, int depth)
{
    Sources found;
    QList<std::pair<QString, qint64>> level{{tableName, row}};
    // One pass per link of distance: with depth 2, pass 0 finds the parents of the row and pass 1
    // the parents of those. An unknown table label adds nothing.
    for (int step = 0; step < depth && !level.isEmpty(); ++step) {
        QList<std::pair<QString, qint64>> next;
        for (const auto& [label, at] : std::as_const(level)) {
            db::Table* table = db::Table::find(label);
            if (!table)
                continue;
            const QString sqlTable = table->access().sqlTable();
            for (const FieldLink& link : orphans::links()) {
                db::Table& child = orphans::tableOf(link.child);
                // Compared by SQL table, not by label, so a link counts whichever label it was
                // declared under.
                if (child.access().sqlTable() != sqlTable)
                    continue;
                const QString theRow = QStringLiteral("%1 c WHERE c._row=%2").arg(sqlTable).arg(at);
                // A link with a table that cannot be opened is passed over, not reported as
                // unnamed.
                if (!child.access().ensureOpen() || !orphans::tableOf(link.parent).access().ensureOpen())
                    continue;
                if (rowsOf(QStringLiteral("SELECT c._row FROM %1 AND %2").arg(theRow, orphans::namesThrough(link)))
                        .isEmpty()) {
                    // Only the row's own links are reported; further up, a link that names nothing
                    // just ends there.
                    if (step == 0) {
                        QStringList columns;
                        for (const FieldLink::Pair& pair : link.pairs)
                            columns << pair.child->name().toUpper();
                        found.unnamed << Sources::Unnamed{link.describe(), columns,
                                                          orphans::tableOf(link.parent).label()};
                    }
                    continue;
                }
                // the parent's rows the child names: "FROM parent p … WHERE …"
                const QString sql = QStringLiteral("SELECT p._row FROM %1 c, %2 AND c._row=%3")
                                        .arg(sqlTable, orphans::parentsNamed(link))
                                        .arg(at);
                const QString parent = orphans::tableOf(link.parent).label();
                for (qint64 p : rowsOf(sql)) {
                    const std::pair<QString, qint64> source{parent, p};
                    // The starting row and rows already found are not queued again, so records
                    // that name each other in a circle do not repeat.
                    if (source != std::pair{tableName, row} && !found.rows.contains(source)) {
                        found.rows << source;
                        next << source;
                    }
                }
            }
        }
        level = next;
    }
    // the rows that name it and carry a copy of what it holds
    db::Table* own = db::Table::find(tableName);
    if (!own)
        return found;
    const QSet<QString> ownTexts = textsOf(*own, row);
    QSet<QString> childTables;
    for (const FieldLink& link : orphans::links()) {
        db::Table& parent = orphans::tableOf(link.parent);
        db::Table& child = orphans::tableOf(link.child);
        // A child table is marked only once a copy is found in it, so one linked to the parent in
        // several ways is tried through each link until then.
        if (parent.access().sqlTable() != own->access().sqlTable() || childTables.contains(child.label())
            || !child.access().ensureOpen())
            continue;
        const QString sql = QStringLiteral("SELECT c._row FROM %1 c, %2 AND p._row=%3 AND %4")
                                .arg(child.access().sqlTable(), orphans::parentsNamed(link))
                                .arg(row)
                                .arg(orphans::namesThrough(link));
        for (qint64 c : rowsOf(sql))
            if (textsOf(child, c).intersects(ownTexts)) {
                // One row per child table is enough, so the search of this link stops at the first
                // match.
                found.copies << std::pair{child.label(), c};
                childTables << child.label();
                break;
            }
    }
    return found;
}

} // namespace test::walk
