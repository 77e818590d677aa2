/*
 * Works out which boats a record belongs to by following field links from row to row with SQL on
 * the store's own connection, until rows of BARCOS are reached. One walk starts from a single
 * stored row or a table's buffer and stops at the nearest boats; the window and list checks are
 * built on it. The other reads all the links once and gathers the boats of every row, so that two
 * such snapshots, taken before and after a step, can be compared. In both walks code 0 stands for
 * no boat and is dropped from the result.
 */
#include "boats_of_rows.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/db/rows_read.h"
#include "platform/db/store.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/window.h"
#include "testsupport/orphans.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <sqlite3.h>

namespace shelltest {
namespace {

// Double quotes mark an SQL identifier, where single quotes would make a text value. A quote
// inside the name is not doubled, so the name must hold none.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Runs a query and collects its first column as integers. A statement that does not compile is
// reported as a warning and gives an empty list, which callers read as no rows.
QList<qint64> numbersOf(const QString& sql)
{
    QList<qint64> out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(db::Store::instance().handle()));
        return out;
    }
    while (sqlite3_step(s) == SQLITE_ROW)
        out << sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return out;
}

// Compares the names of the stored tables, not the objects' addresses, so two Table objects over
// the same stored table count as one.
bool sameTable(db::Table& a, db::Table& b)
{
    return a.access().sqlTable() == b.access().sqlTable();
}

// Whether the table (as stored) still holds the row.
bool rowStillThere(const QString& table, qint64 row)
{
    return !numbersOf(QStringLiteral("SELECT _row FROM %1 WHERE _row=%2").arg(table).arg(row)).isEmpty();
}

// The boat a stored row of BARCOS is.
qint64 boatOfBoatRow(qint64 row)
{
    const QList<qint64> code = numbersOf(QStringLiteral("SELECT %1 FROM %2 WHERE _row=%3")
                                             .arg(quoted(BAR::CODIDENT.name()), BARCOS.access().sqlTable())
                                             .arg(row));
    // A row that is not there gives 0, the same value as no boat.
    return code.isEmpty() ? 0 : code.first();
}

// One row `c` of a table: a stored one, or the values a buffer holds put as one.
struct RowAsC {
    QString source;      // what `c` is read from
    QString condition;   // and which of its rows it is
};

// The source is the whole table and the condition picks the row: row 7 gives "c._row=7".
RowAsC stored(db::Table& table, qint64 row)
{
    return {table.access().sqlTable(), QStringLiteral("c._row=%1").arg(row)};
}

// Whether the link's tables (and those it names through) are made: a table is made
// the first time the program uses it, and one not made has no rows.
bool linkMade(const test::FieldLink& link)
{
    // ensureOpen is asked first because a statement that names a table not yet made would fail to
    // compile.
    bool made = test::orphans::tableOf(link.child).access().ensureOpen()
                && test::orphans::tableOf(link.parent).access().ensureOpen();
    for (const test::FieldLink::Pair& pair : link.pairs)
        if (pair.through)
            made = made && test::orphans::tableOf(pair.parent->table()).access().ensureOpen();
    return made;
}

// The rows of the tables that a row `c` names along each link of its table's
// fields: (table, row).
QList<std::pair<db::Table*, qint64>> namedBy(db::Table& table, const RowAsC& c)
{
    QList<std::pair<db::Table*, qint64>> named;
    for (const test::FieldLink& link : test::orphans::links()) {
        db::Table& child = test::orphans::tableOf(link.child);
        db::Table& parent = test::orphans::tableOf(link.parent);
        // Only links that start at this table apply, and the cheap name comparison comes before
        // the tables are opened.
        if (!sameTable(child, table) || !linkMade(link))
            continue;
        // The aliases are fixed: `c` is the naming row and `p` the named one. The text from
        // parentsNamed has to bring both the source of `p` and the start of the WHERE, since
        // further conditions are joined straight after it with AND.
        const QString sql = QStringLiteral("SELECT p._row FROM %1 c, %2 AND %3 AND %4")
                                .arg(c.source, test::orphans::parentsNamed(link), c.condition,
                                     test::orphans::namesThrough(link));
        for (qint64 p : numbersOf(sql))
            named << std::pair{&parent, p};
    }
    return named;
}

// The boats of what `c` names: the boats it names itself, else those the records it
// names belong to, the nearest only, up to a few links away.
QSet<qint64> boatsNamedBy(db::Table& table, const RowAsC& c)
{
    QList<std::pair<db::Table*, qint64>> level = namedBy(table, c);
    // Rows already visited are skipped, so links that form a circle are not walked again.
    QSet<std::pair<QString, qint64>> seen;
    // Step 0 looks at the records named directly and step 3 is the last, so a boat more than four
    // links away is not found.
    for (int step = 0; step < 4 && !level.isEmpty(); ++step) {
        QSet<qint64> boats;
        QList<std::pair<db::Table*, qint64>> next;
        for (const auto& [t, row] : std::as_const(level)) {
            if (seen.contains({t->access().sqlTable(), row}))
                continue;
            seen.insert({t->access().sqlTable(), row});
            if (sameTable(*t, BARCOS)) {
                boats << boatOfBoatRow(row);
                // A boat ends its path: the links of its own row are not followed.
                continue;
            }
            next << namedBy(*t, stored(*t, row));
        }
        boats.remove(0);
        // Tested only after the whole level is done, so boats equally near are all returned.
        if (!boats.isEmpty())
            return boats;
        level = next;
    }
    return {};
}

} // namespace

QMap<qint64, QString> boatNames()
{
    QMap<qint64, QString> names;
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                            .arg(quoted(BAR::CODIDENT.name()), quoted(BAR::NOMBRE.name()), BARCOS.access().sqlTable());
    sqlite3_stmt* s = nullptr;
    // A failed statement gives an empty map, and with it no text names a boat and namesOf falls
    // back to codes.
    if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        return names;
    while (sqlite3_step(s) == SQLITE_ROW)
        names.insert(sqlite3_column_int64(s, 0),
                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).trimmed());
    sqlite3_finalize(s);
    return names;
}

QSet<qint64> boatsNamedIn(const QString& text, const QMap<qint64, QString>& names)
{
    // The name is escaped so that a dot or bracket in it matches itself, and Unicode properties
    // make accented letters part of a word: "Alfa" is not found in "Alfaé". Explicit neighbours
    // are used instead of \b, which would miss a name ending in a bracket when a space follows it.
    // Empty names are skipped, as their pattern would match nearly any text.
    QSet<qint64> named;
    for (auto it = names.constBegin(); it != names.constEnd(); ++it)
        if (!it.value().isEmpty()
            && text.contains(QRegularExpression(QStringLiteral("(^|\\W)%1($|\\W)").arg(QRegularExpression::escape(it.value())),
                                                QRegularExpression::UseUnicodePropertiesOption)))
            named << it.key();
    return named;
}

QString namesOf(const QSet<qint64>& boats, const QMap<qint64, QString>& names)
{
    QStringList out;
    // A boat missing from the map is shown by its code. Sorting is needed because a QSet has no
    // fixed order, and messages would otherwise differ between runs.
    for (qint64 b : boats)
        out << names.value(b, QString::number(b));
    out.sort();
    return out.isEmpty() ? QStringLiteral("no boat") : out.join(QStringLiteral(", "));
}

QSet<qint64> boatsOfRow(db::Table& table, qint64 row)
{
    if (sameTable(table, BARCOS))
        return {boatOfBoatRow(row)};
    return boatsNamedBy(table, stored(table, row));
}

// Turns the buffer into a one-row subquery, so that a record not yet stored can go through the
// same link queries as a stored one. Each field becomes a literal under its own column name,
// because the link conditions refer to columns of `c` by name.
QSet<qint64> boatsOfBuffer(db::Table& table)
{
    QStringList columns;
    for (const db::Field* f : table.fields()) {
        // Memo fields get no column in the subquery, so a link condition cannot use one.
        if (f->isMemo())
            continue;
        db::Cell cell;
        f->save(cell);
        // Quotes inside a text are doubled to keep the literal whole: O'Hara becomes 'O''Hara'.
        // Other fields are written as plain numbers.
        const QString value = f->isText() ? QLatin1Char('\'') + db::clipped(cell.text).replace(u'\'', QLatin1String("''"))
                                                + QLatin1Char('\'')
                                          : QString::number(cell.number);
        columns << value + QStringLiteral(" AS ") + quoted(f->name());
    }
    // A boat's code is taken from the buffer itself, so a new boat needs no stored row.
    if (sameTable(table, BARCOS))
        return {BAR::CODIDENT.get()};
    // The subquery has exactly one row, so the condition is simply true.
    return boatsNamedBy(table, {QStringLiteral("(SELECT %1)").arg(columns.join(u',')), QStringLiteral("1")});
}

QSet<qint64> boatsShownBy(ui::Window& w, const db::RowsRead* onTheWay)
{
    const ui::InRecordsOf in(&w);
    QSet<qint64> boats;
    bool shows = false;
    // Row id 0 marks a list line without a record, which neither counts as shown nor is looked up.
    for (const ui::BrowseList* list : w.findChildren<ui::BrowseList*>())
        for (int r = 0; r < list->rowCount(); ++r)
            if (const qint64 row = list->rowidAt(r); row != 0) {
                shows = true;
                boats |= boatsOfRow(list->table(), row);
            }
    if (auto* form = qobject_cast<ui::FormWindow*>(&w)) {
        shows = true;
        boats |= boatsOfBuffer(form->table());
    }
    // a pick list shows the rows it offers, none of what was read to call it
    if (auto* list = qobject_cast<ui::ListWindow*>(&w); list && list->isSelecting())
        return boats;
    // Boats are only gathered where something is shown, so this runs whenever none has been found
    // yet, including for a list whose rows name no boat. Labels that match no table are passed
    // over.
    if ((!shows || boats.isEmpty()) && onTheWay)
        for (const auto& [label, row] : onTheWay->rows())
            if (db::Table* t = db::Table::find(label); t && !sameTable(*t, BARCOS))
                boats |= boatsOfRow(*t, row);
    return boats;
}

int rowOfAnotherBoat(ui::BrowseList& list, qint64 current)
{
    for (int r = 0; r < list.rowCount(); ++r)
        if (const qint64 row = list.rowidAt(r); row != 0) {
            const QSet<qint64> boats = boatsOfRow(list.table(), row);
            // A row that names no boat is not another boat's, and neither is one shared with the
            // current boat: with current 1, {1,2} is passed over and {2} is taken.
            if (!boats.isEmpty() && !boats.contains(current))
                return r;
        }
    return -1;
}

QStringList boatLinesOf(ui::Window& w, const QMap<qint64, QString>& names)
{
    QStringList lines;
    // isVisibleTo asks whether the widget would show once the window does, so hidden widgets are
    // left out even if the window itself is not on screen. Lines come grouped by kind of widget,
    // not in screen order.
    const auto take = [&](QWidget* widget, const QString& text) {
        if (widget->isVisibleTo(&w) && !boatsNamedIn(text, names).isEmpty())
            lines << text;
    };
    for (QLabel* l : w.findChildren<QLabel*>())
        take(l, l->text());
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        take(e, e->text());
    for (QGroupBox* g : w.findChildren<QGroupBox*>())
        take(g, g->title());
    return lines;
}

BoatsOfRows boatsOfEveryRow()
{
    // what names what, every link read in one statement: (table, row) -> (table, row)
    QHash<std::pair<QString, qint64>, QList<std::pair<QString, qint64>>> names;
    QSet<QString> tables;
    for (const test::FieldLink& link : test::orphans::links()) {
        db::Table& child = test::orphans::tableOf(link.child);
        db::Table& parent = test::orphans::tableOf(link.parent);
        // the settings name the boat the program starts on: no boat's record
        if (sameTable(child, INICIAL) || !linkMade(link))
            continue;
        const QString c = child.access().sqlTable(), p = parent.access().sqlTable();
        tables << c;
        const QString sql = QStringLiteral("SELECT c._row, p._row FROM %1 c, %2 AND %3")
                                .arg(c, test::orphans::parentsNamed(link), test::orphans::namesThrough(link));
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
            qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(db::Store::instance().handle()));
            continue;
        }
        while (sqlite3_step(s) == SQLITE_ROW)
            names[{c, sqlite3_column_int64(s, 0)}] << std::pair{p, sqlite3_column_int64(s, 1)};
        sqlite3_finalize(s);
    }
    const QString boatTable = BARCOS.access().sqlTable();
    // Read once, so the walk below needs no query for each boat it meets.
    QHash<qint64, qint64> boatOf;   // a boat's row -> the boat
    {
        const QString sql = QStringLiteral("SELECT _row, %1 FROM %2").arg(quoted(BAR::CODIDENT.name()), boatTable);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                boatOf.insert(sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1));
        sqlite3_finalize(s);
    }
    BoatsOfRows out;
    // Walks the links in memory from each row that names something. Unlike boatsNamedBy it does
    // not stop at the first level with a boat: a row naming boat 1 and a voyage of boat 2 gives
    // {1,2}.
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        QSet<qint64> boats;
        QList<std::pair<QString, qint64>> level = it.value();
        // The starting row counts as visited, so a chain that leads back to it ends there.
        QSet<std::pair<QString, qint64>> seen{it.key()};
        for (int step = 0; step < 4 && !level.isEmpty(); ++step) {
            QList<std::pair<QString, qint64>> next;
            for (const auto& named : std::as_const(level)) {
                if (seen.contains(named))
                    continue;
                seen.insert(named);
                if (named.first == boatTable)
                    boats << boatOf.value(named.second);
                else
                    next << names.value(named);
            }
            level = next;
        }
        boats.remove(0);
        // Rows without a boat are left out, so in the comparison of snapshots absence means either
        // no such row or no boat named.
        if (!boats.isEmpty())
            out[it.key().first].insert(it.key().second, boats);
    }
    return out;
}

QStringList boatsMoved(const BoatsOfRows& before, const BoatsOfRows& after, const QMap<qint64, QString>& names)
{
    QStringList moved;
    for (auto table = after.constBegin(); table != after.constEnd(); ++table)
        for (auto row = table.value().constBegin(); row != table.value().constEnd(); ++row) {
            const auto was = before.value(table.key()).constFind(row.key());
            // "Added" also covers a row that was stored before but named no boat. With one boat it
            // is not reported; with two or more it is, since its links disagree.
            const bool added = was == before.value(table.key()).constEnd();
            if (added && row.value().size() > 1)
                moved << QStringLiteral("%1 row %2 added, of %3").arg(table.key()).arg(row.key()).arg(namesOf(row.value(), names));
            else if (!added && *was != row.value())
                moved << QStringLiteral("%1 row %2 of %3 is now of %4")
                             .arg(table.key())
                             .arg(row.key())
                             .arg(namesOf(*was, names), namesOf(row.value(), names));
        }
    // a row that named a boat and names none now (its links cleared) moved too
    for (auto table = before.constBegin(); table != before.constEnd(); ++table)
        for (auto row = table.value().constBegin(); row != table.value().constEnd(); ++row)
            if (!after.value(table.key()).contains(row.key()) && rowStillThere(table.key(), row.key()))
                moved << QStringLiteral("%1 row %2 of %3 names no boat now")
                             .arg(table.key())
                             .arg(row.key())
                             .arg(namesOf(row.value(), names));
    // A row that was deleted is not listed: the last loop reports a missing row only if its table
    // still holds it.
    return moved;
}

} // namespace shelltest
