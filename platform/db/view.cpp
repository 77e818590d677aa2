/*
 * Turns a view's order, joins and conditions into SQLite statements and reads the rows a page at a
 * time. The page reads go through read(), which runs readOnce() and lets retryAfter() decide on a
 * second try; counts and unfiltered sums go through aggregate(). A page continues from a row's
 * order values and row number. Setters of the order, joins and conditions drop the prepared
 * statements, whose text depends on them. Condition values are bound from their source fields at
 * each read, so the SQL builders and the binding loops must walk the conditions alike.
 */
#include "view.h"

#include "collation.h"
#include "file_manager.h"
#include "key_sql.h"
#include "read_failure.h"
#include "store.h"

#include <sqlite3.h>

namespace db {
namespace {

// Binds a value for comparison with a field of perhaps another type: numbers as
// numbers at the field's scale, texts as texts.
void bindAs(Statement& s, int index, const Field& target, const Field& source)
{
    if (target.isText()) {
        s.bind(index, source.text());
    } else if (target.type() == FieldType::Decimal) {
        // A Decimal column holds units at its own scale, so the value is brought to that scale
        // first: 12.5 against a field of two places binds 1250.
        s.bind(index, source.number().rescaled(static_cast<const Decimal&>(target).places()).units());
    } else if (source.type() == FieldType::Decimal || source.isText()) {
        s.bind(index, source.number().toInt());
    } else {
        // The cast relies on every type other than text and Decimal being an IntegerField.
        s.bind(index, static_cast<const IntegerField&>(source).get());
    }
}

// Rows per page when sum() has to judge a filter row by row.
constexpr int kSumPage = 256;

int cellsOf(const Table& t)
{
    // The cells a table fills in a result row, its _row column not counted.
    return int(t.fields().size() + t.memos().size());
}

} // namespace

View::View(Table& main) : main_(&main)
{
    // The main table stands at index 0, which makes its alias t0 and lets rowOf() take the rowid
    // and the key values from the first record.
    tables_.append(&main);
}

void View::setOrder(Key* key)
{
    // The order is written into the statements' text but is no part of their cache id, so a kept
    // statement would go on reading in the old order.
    changed();
    order_ = key;
}

void View::setThenBy(const QList<Field*>& fields, const QList<Field*>& descending)
{
    changed();
    thenBy_ = fields;
    // A field named here but not in thenBy_ has no effect, since orderSql() looks up the fields of
    // thenBy_ alone.
    thenByDescending_ = descending;
}

int View::orderTerms() const
{
    // This number fixes the parameter layout: the order values take ?1 to ?n, the row number ?n+1.
    return (order_ ? int(order_->components().size()) : 0) + int(thenBy_.size());
}

const Field& View::orderField(int term) const
{
    const int n = order_ ? int(order_->components().size()) : 0;
    // Key components come first: after a key of two components, term 2 is thenBy_[0]. rowOf()
    // fills keyValues in the same order, and readOnce() binds the one by the other.
    return term < n ? *order_->components()[term].field : *thenBy_[term - n];
}

KeySql View::orderSql() const
{
    const KeySql k = KeySql::of(order_).qualified(alias(main_));
    if (thenBy_.isEmpty())
        return k;
    QList<KeySql::Then> terms;
    for (Field* f : thenBy_) {
        QString expression = column(f);
        // Without the COALESCE a missing match would be NULL, and as comparing NULL with a
        // position value does not yield true in SQL, such rows would drop out of the following
        // pages.
        if (f->table() != main_)   // a row without its joined record sorts as empty
            expression = QStringLiteral("COALESCE(%1, %2)").arg(expression, f->isText() ? QStringLiteral("''") : QStringLiteral("0"));
        // In SQLite the result of a function carries no collation of its own, so the COALESCE form
        // would compare by bytes unless one is named.
        if (f->isText())
            expression += QLatin1String(" COLLATE ") + QLatin1String(kCollation);
        terms.append({expression, f->isText(), thenByDescending_.contains(f)});
    }
    return k.then(terms);
}

void View::addJoin(Table& table, Key& key, std::initializer_list<Field*> fields)
{
    changed();
    // The join at index i has its table at index i + 1 of tables_, after the main table; the
    // records of a Row follow tables_.
    joins_.append({&table, &key, QList<Field*>(fields)});
    tables_.append(&table);
}

void View::addEquals(Field& field, const Field& source)
{
    changed();
    // The pointer to the source is kept, not its value, so the source must live as long as the
    // condition. It fills both ends, but the equals flag makes it take one parameter instead of
    // two.
    conditions_.append({&field, &source, &source, true});
}

void View::addSameName(Field& field, const Field& source)
{
    changed();
    conditions_.append({&field, &source, &source, true, true});
}

QString View::equalsSql(const Condition& c, int parameter) const
{
    QString sql = QStringLiteral("%1=?%2").arg(column(c.field)).arg(parameter);
    // An explicit COLLATE after the parameter governs the whole comparison in SQLite, in place of
    // the column's own collation.
    if (c.sameName)
        sql += QLatin1String(" COLLATE ") + QLatin1String(kNameCollation);
    return sql;
}

void View::addBetween(Field& field, const Field& low, const Field& high)
{
    changed();
    // Both ends are included and take two parameters, low before high. A low end above the high
    // one matches no row.
    conditions_.append({&field, &low, &high, false});
}

void View::addAtLeast(Field& field, const Field& low)
{
    changed();
    // A null end adds no SQL and takes no parameter number, so the builders and the binding loops
    // both test for it.
    conditions_.append({&field, &low, nullptr, false});
}

void View::addAtMost(Field& field, const Field& high)
{
    changed();
    conditions_.append({&field, nullptr, &high, false});
}

void View::clearConditions()
{
    changed();
    conditions_.clear();
    // The filter goes with the conditions; the order and the joins stay.
    filter_ = nullptr;
}

QString View::alias(const Table* table) const
{
    // The alias is the table's place in tables_, so the table must belong to the view: for another
    // one indexOf gives -1, and no FROM clause declares that alias.
    return QStringLiteral("t%1").arg(tables_.indexOf(const_cast<Table*>(table)));
}

QString View::column(const Field* field) const
{
    return quoted(alias(field->table())) + QLatin1Char('.') + quoted(field->name());
}

QString View::selectList() const
{
    // rowOf() reads these columns by position, so a change of layout has to be made in both. With
    // three fields and one memo, the main table fills columns 0 to 3, its _row is column 4 and the
    // next table starts at 5.
    QStringList columns;
    for (const Table* t : tables_) {
        const QString a = quoted(alias(t)) + QLatin1Char('.');
        for (const Field* f : t->fields())
            columns << a + quoted(f->name());
        for (const Field* f : t->memos())
            columns << a + quoted(f->name());
        columns << a + QStringLiteral("_row");
    }
    // the main table's version, after every table's columns
    columns << quoted(alias(main_)) + QStringLiteral("._ver");
    return columns.join(QLatin1String(", "));
}

QString View::fromClause(bool counting) const
{
    // A join on the whole of a unique key adds one record or none to each row: unless
    // a condition or a later join reads its table, the count is the same without it.
    // (A unique key that leaves out empty values holds any number of them, unless it
    // is numbered, when no record is without its number.)
    const auto needed = [&](qsizetype index) {
        const Join& j = joins_[index];
        const bool unique = j.key->isUnique() && (j.key->keepsEmpty() || j.key->isAutoNumbered())
            && j.fields.size() >= j.key->components().size();
        if (!unique)
            return true;
        // A condition on a joined column narrows the rows: without a match the column is NULL and
        // the comparison fails.
        for (const Condition& c : conditions_)
            if (c.field->table() == j.table)
                return true;
        // A later join counts as a reader even when it is itself left out; at worst this keeps a
        // join that was not needed, and the count stays the same.
        for (qsizetype later = index + 1; later < joins_.size(); ++later)
            for (const Field* f : joins_[later].fields)
                if (f->table() == j.table)
                    return true;
        return false;
    };
    QString out = main_->access().sqlTable() + QLatin1String(" AS ") + quoted(alias(main_));
    for (qsizetype index = 0; index < joins_.size(); ++index) {
        if (counting && !needed(index))
            continue;
        const Join& j = joins_[index];
        QStringList on;
        // With fewer fields than components the join matches on the leading ones and may give
        // several records for one row, which is why needed() keeps such a join.
        for (qsizetype i = 0; i < j.fields.size() && i < j.key->components().size(); ++i)
            on << quoted(alias(j.table)) + QLatin1Char('.') + quoted(j.key->components()[i].field->name()) + QLatin1Char('=')
                    + column(j.fields[i]);
        // A record that a key leaves out (its components empty) is not found along
        // it, as a fetch does not find it; and said so, the join reads the key's
        // index rather than one SQLite would build for every page.
        const QString partial = KeySql::of(j.key).qualified(alias(j.table)).partial();
        if (!partial.isEmpty())
            on << partial;
        out += QLatin1String(" LEFT JOIN ") + j.table->access().sqlTable() + QLatin1String(" AS ") + quoted(alias(j.table))
            + QLatin1String(" ON ") + on.join(QLatin1String(" AND "));
    }
    return out;
}

// A record its form added as it opened is half made until its OK: no list shows
// it and no count takes it, also while the form is open beside them.
QStringList View::wholeRecords() const
{
    return {quoted(alias(main_)) + QLatin1String("._pre=0")};
}

QList<Record> View::saveBuffers() const
{
    QList<Record> saved;
    for (const Table* t : tables_)
        saved.append(t->save());
    return saved;
}

void View::restoreBuffers(const QList<Record>& saved) const
{
    // Records go back by position, so a table joined after the save keeps its buffer as it is.
    for (qsizetype i = 0; i < tables_.size() && i < saved.size(); ++i)
        tables_[i]->restore(saved[i]);
}

void View::load(const Row& row) const
{
    for (qsizetype i = 0; i < tables_.size(); ++i) {
        if (i < row.records.size() && !row.records[i].isEmpty())
            tables_[i]->restore(row.records[i]);
        else
            tables_[i]->clear();
    }
}

bool View::reload(const Row& row) const
{
    Position p;
    // Nothing but the row number is taken from the row, so an old Row still brings the values
    // stored now.
    p.rowid = row.rowid;
    return main_->access().TryReget(p) == sys::Benign;
}

bool View::rowOfBuffer(Row* row)
{
    const qint64 rowid = main_->access().currentRowid();
    if (rowid == 0)
        return false;
    if (!thenBy_.isEmpty())
        return rowWithId(rowid, row);   // the joined buffers need not hold this row's
    Record values;
    if (order_)
        for (const KeyComponent& c : order_->components()) {
            Cell cell;
            c.field->save(cell);
            values.append(cell);
        }
    // One row is read at or after the record's own place. When the conditions or the filter leave
    // the record out, the next row comes instead and its rowid differs. The key values come from
    // the buffer, so they must be the stored ones for the record to be met there.
    const QList<Row> rows = read(Start::AtOrAfter, values, rowid, 1);
    if (rows.isEmpty() || rows.first().rowid != rowid)
        return false;
    *row = rows.first();
    return true;
}

bool View::rowWithId(qint64 rowid, Row* row)
{
    // its order values are read from the stored record, then the row is looked for
    // where they put it, under the view's conditions
    if (rowid == 0)
        return false;
    Record values;
    if (!thenBy_.isEmpty()) {
        Row stored;
        // rowById() does not apply the conditions; it supplies the order values, joined ones
        // included. Whether the record belongs to the view is decided by the read below.
        if (!rowById(rowid, &stored))
            return false;
        values = stored.keyValues;
    } else if (order_) {
        // Without then-by fields the order values all lie in the main table, so its record alone
        // is read. In record order neither branch runs, and the row number alone gives the place.
        const KeptFile kept(main_->access());
        Position at;
        at.rowid = rowid;
        if (main_->access().TryReget(at) != sys::Benign)
            return false;
        for (const KeyComponent& c : order_->components()) {
            Cell cell;
            c.field->save(cell);
            values.append(cell);
        }
    }
    const QList<Row> rows = read(Start::AtOrAfter, values, rowid, 1);
    if (rows.isEmpty() || rows.first().rowid != rowid)
        return false;
    *row = rows.first();
    return true;
}

QList<Cell> View::conditionValues() const
{
    QList<Cell> values;
    // Each condition gives two cells whatever its kind, so that two such lists can be compared
    // cell by cell: an equal and then an at-most give value, empty, empty, high.
    for (const Condition& c : conditions_)
        for (const Field* source : {c.low, c.equals ? nullptr : c.high}) {
            Cell cell;
            if (source)
                source->save(cell);
            values.append(cell);
        }
    return values;
}

QList<std::pair<Field*, const Field*>> View::rangeStarts() const
{
    QList<std::pair<Field*, const Field*>> starts;
    // Two passes put the equals first and keep the order of adding within each group.
    for (const bool equals : {true, false})
        for (const Condition& c : conditions_)
            if (c.equals == equals)
                starts.append({c.field, c.low ? c.low : c.high});
    return starts;
}

QList<View::Row> View::first(int count)
{
    return read(Start::First, {}, 0, count);
}

QList<View::Row> View::last(int count)
{
    // This reads against the order, so the view's last row comes first in the answer.
    return read(Start::Last, {}, 0, count);
}

QList<View::Row> View::after(const Row& row, int count)
{
    // The place is given by the order values and the row number, so the row itself need not be
    // stored any more.
    return read(Start::After, row.keyValues, row.rowid, count);
}

QList<View::Row> View::before(const Row& row, int count)
{
    return read(Start::Before, row.keyValues, row.rowid, count);
}

QList<View::Row> View::atOrAfter(const Row& row, int count)
{
    return read(Start::AtOrAfter, row.keyValues, row.rowid, count);
}

QList<View::Row> View::from(const Record& leadingValues, int count)
{
    return read(Start::From, leadingValues, 0, count);
}

qint64 View::count()
{
    return aggregate(QStringLiteral("count(*)"), false);
}

Dec View::sum(const Field& field)
{
    const qsizetype t = tables_.indexOf(field.table());
    if (t < 0 || field.isText())
        return Dec();
    const int places = field.type() == FieldType::Decimal ? static_cast<const Decimal&>(field).places() : 0;
    // The sum runs over stored units and the places are put back afterwards: 1250 and 300 at two
    // places give 1550, which is 15.50. A field of a joined table asks for the joins; for one of
    // the main table, those that cannot change the rows are left out.
    if (!filter_)
        return Dec::fromUnits(aggregate(QStringLiteral("sum(%1)").arg(column(&field)), t != 0), places);
    // The filter is judged on each row: the rows are read a page at a time.
    const qsizetype cell = field.table()->fields().indexOf(const_cast<Field*>(&field));
    Dec total = Dec::fromUnits(0, places);
    QList<Row> rows = first(kSumPage);
    // With 600 rows passing the filter the pages hold 256, 256 and 88, and the short one ends the
    // loop; with exactly 512 a third, empty page does. A read error also gives a short page, so
    // the total is then partial and failed() is true.
    while (!rows.isEmpty()) {
        // A row without a match in the field's table has an empty record there and adds nothing.
        for (const Row& row : rows)
            if (!row.records[t].isEmpty())
                total += Dec::fromUnits(row.records[t][cell].number, places);
        if (rows.size() < kSumPage)
            break;
        rows = after(rows.last(), kSumPage);
    }
    return total;
}

bool View::retryAfter(int resultCode, int attempt)
{
    // The tables are asked in turn until one reports a repair. A second error goes straight to the
    // report, so a read runs twice at most.
    if (attempt == 0)
        for (Table* t : tables_)
            if (t->access().repairIndexes(resultCode, true))
                return true;
    // Set before the hook runs, so that the hook already finds failed() true.
    failed_ = true;
    reportReadFailure(main_->access().errors(), *main_, resultCode);
    if (failureHook_)
        failureHook_();
    return false;
}

// Every table of the view opened and made: one that cannot be read now (a table a
// full disk kept from being made has said why) fails the reading, which is never
// taken for one without rows.
bool View::tablesReady()
{
    for (Table* t : tables_)
        if (!t->access().ensureOpen()) {
            failed_ = true;
            if (failureHook_)
                failureHook_();
            return false;
        }
    return true;
}

void View::noteUses() const
{
    for (Table* t : tables_)
        t->noteUse();
    // A source may be a variable that belongs to no table; the view's own tables are noted above.
    for (const Condition& c : conditions_)
        for (const Field* source : {c.low, c.high})
            if (source && source->table() && !tables_.contains(source->table()))
                source->table()->noteUse();
}

qint64 View::aggregate(const QString& expression, bool allJoins)
{
    noteUses();
    failed_ = false;
    if (!tablesReady())
        return 0;
    const KeySql k = KeySql::of(order_).qualified(alias(main_));
    QStringList where = wholeRecords();
    if (!k.partial().isEmpty())
        where << k.partial();
    // No position is bound here, so the condition values start at ?1. The binding loop below has
    // to take them in the same order.
    int parameter = 1;
    for (const Condition& c : conditions_) {
        if (c.equals)
            where << equalsSql(c, parameter++);
        else {
            if (c.low)
                where << QStringLiteral("%1>=?%2").arg(column(c.field)).arg(parameter++);
            if (c.high)
                where << QStringLiteral("%1<=?%2").arg(column(c.field)).arg(parameter++);
        }
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3").arg(
        expression, fromClause(!allJoins),
        where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where.join(QLatin1String(" AND ")));
    for (int attempt = 0;; ++attempt) {
        Statement& s = Store::instance().cached(sql);
        parameter = 1;
        for (const Condition& c : conditions_) {
            if (c.equals || c.low)
                bindAs(s, parameter++, *c.field, *c.low);
            if (!c.equals && c.high)
                bindAs(s, parameter++, *c.field, *c.high);
        }
        const int rc = s.step();
        // The value is taken before the reset, after which SQLite no longer offers the row's
        // columns.
        const qint64 n = rc == SQLITE_ROW ? s.int64(0) : 0;
        s.reset();
        if (!isReadError(rc) || !retryAfter(rc, attempt))
            return n;
    }
}

QList<View::Row> View::atFraction(double fraction, int count)
{
    const qint64 total = this->count();
    // The offset is held back so that a full page remains: of 1000 rows with a page of 20,
    // fraction 0.5 starts at row 500 and fraction 1 at 980. A view shorter than the page starts at
    // 0.
    const qint64 offset = qBound<qint64>(0, qint64(fraction * double(total)), qMax<qint64>(0, total - count));
    return read(Start::First, {}, 0, count, offset);
}

// The statement of one way of reading: position parameters ?1..?n+1 (the key's
// components and the row), then the conditions' values, then the limit and offset.
Statement& View::statement(Start step, bool forward, qsizetype anchorSize)
{
    Store& store = Store::instance();
    // The map holds plain pointers to statements kept by the store, so they are dropped before the
    // lookup once the store's generation has changed.
    if (generation_ != store.generation()) {
        statements_.clear();
        generation_ = store.generation();
    }
    // Step and direction stay below 16 (at most 5 * 2 + 1 = 11), so the anchor size above them
    // cannot collide: From with two leading values is 4 * 2 + 1 + 32 = 41.
    const int id = int(step) * 2 + (forward ? 1 : 0) + int(anchorSize) * 16;
    const auto it = statements_.constFind(id);
    if (it != statements_.constEnd())
        return **it;
    const KeySql k = orderSql();
    const int n = orderTerms();
    QStringList where = wholeRecords();
    if (!k.partial().isEmpty())
        where << k.partial();
    switch (step) {
    case Start::First:
    case Start::Last:
        break;
    case Start::After:
    case Start::Before:
        where << k.position(forward, true, false);
        break;
    case Start::From:
        // From without values adds no position and so reads from the start of the view.
        if (anchorSize > 0)
            where << k.position(true, false, true, anchorSize);
        break;
    case Start::AtOrAfter:
        where << k.position(true, true, true);
        break;
    }
    // The numbers before this are kept for the position even where the statement has none, so that
    // readOnce() binds alike for every start. With three order terms the row is ?4 and the first
    // condition value ?5; SQLite allows gaps in the numbering.
    int parameter = n + 2;
    for (const Condition& c : conditions_) {
        if (c.equals) {
            where << equalsSql(c, parameter++);
        } else {
            if (c.low)
                where << QStringLiteral("%1>=?%2").arg(column(c.field)).arg(parameter++);
            if (c.high)
                where << QStringLiteral("%1<=?%2").arg(column(c.field)).arg(parameter++);
        }
    }
    Statement& s = store.cached(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT ?%5 OFFSET ?%6")
                                    .arg(selectList(), fromClause(),
                                         where.isEmpty() ? QString()
                                                         : QLatin1String(" WHERE ") + where.join(QLatin1String(" AND ")),
                                         k.orderBy(forward))
                                    .arg(parameter)
                                    .arg(parameter + 1));
    statements_.insert(id, &s);
    return s;
}

// The row a statement of the view stands on: every table's record, the main
// record's row and the values of the order.
View::Row View::rowOf(const Statement& s) const
{
    Row row;
    row.records.reserve(tables_.size());
    int at = 0;
    for (qsizetype t = 0; t < tables_.size(); ++t) {
        const Table* table = tables_[t];
        const int cells = cellsOf(*table);
        // NULL in the _row column tells that the LEFT JOIN found no match; the record then stays
        // empty, which load() and sum() test for.
        const bool present = !s.isNull(at + cells);
        Record record;
        if (present) {
            record.resize(cells);
            const qsizetype fieldCount = table->fields().size();
            for (int i = 0; i < cells; ++i) {
                const Field* f = i < fieldCount ? table->fields()[i] : table->memos()[i - fieldCount];
                if (f->isText())
                    record[i].text = s.text(at + i);
                else
                    record[i].number = s.number(at + i);
            }
        }
        if (t == 0)
            row.rowid = s.int64(at + cells);
        row.records.append(std::move(record));
        at += cells + 1;
    }
    // Past the last table's _row, the position stands on the main table's _ver.
    row.version = s.int64(at);
    const KeySql& plain = KeySql::of(order_);
    const int n = order_ ? int(order_->components().size()) : 0;
    row.keyValues.reserve(n + thenBy_.size());
    for (int i = 0; i < n; ++i)
        row.keyValues.append(row.records[0][plain.cellIndex(i)]);
    // A missing match gives an empty cell, the counterpart of the COALESCE in orderSql().
    for (const Field* f : thenBy_) {
        const qsizetype t = tables_.indexOf(f->table());
        const qsizetype i = f->table()->fields().indexOf(const_cast<Field*>(f));
        const Record& record = row.records[t];
        row.keyValues.append(record.isEmpty() || i < 0 ? Cell() : record[i]);
    }
    return row;
}

bool View::rowById(qint64 rowid, Row* row)
{
    noteUses();
    failed_ = false;
    for (int attempt = 0;; ++attempt) {
        // The row is looked up by its number alone, without conditions, filter or the test for
        // half-made records. Where a join matches several records, the first one met is taken.
        Statement& s = Store::instance().cached(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3._row=?1").arg(selectList(), fromClause(), quoted(alias(main_))));
        s.bind(1, rowid);
        const int rc = s.step();
        if (rc == SQLITE_ROW)
            *row = rowOf(s);
        s.reset();
        if (!isReadError(rc) || !retryAfter(rc, attempt))
            return rc == SQLITE_ROW;
    }
}

// Reads up to `count` rows of the view from a starting point, in the direction the
// start implies, skipping the rows the filter refuses. A read that meets an error
// answers the rows before it.
QList<View::Row> View::read(Start start, const Record& values, qint64 rowid, int count, qint64 offset)
{
    noteUses();
    failed_ = false;
    for (int attempt = 0;; ++attempt) {
        int failure = 0;
        QList<Row> rows = readOnce(start, values, rowid, count, offset, &failure);
        // When a table could not be opened, failure stays 0 and failed_ is already set, so the
        // hook is not called a second time. A repaired read starts over and the rows of the first
        // try are discarded.
        if (failure == 0 || !retryAfter(failure, attempt))
            return rows;
    }
}

QList<View::Row> View::readOnce(Start start, const Record& values, qint64 rowid, int count, qint64 offset,
                                int* failure)
{
    QList<Row> out;
    if (!tablesReady())
        return out;
    const bool forward = start != Start::Last && start != Start::Before;
    const int n = orderTerms();
    // The filter judges values in the buffers, which load() overwrites for each row, so their
    // contents are set aside first.
    const QList<Record> buffers = filter_ ? saveBuffers() : QList<Record>();

    Start step = start;
    Record anchor = values;
    qint64 anchorRow = rowid;
    // A filter may refuse rows, so more are read than asked for: 10 wanted reads 32 at a time, 40
    // wanted reads 80. Without a filter one batch is enough and the loop runs once.
    const int batch = filter_ ? qMax(count * 2, 32) : count;
    while (out.size() < count) {
        Statement& s = statement(step, forward, step == Start::From ? anchor.size() : 0);
        if (step != Start::First && step != Start::Last) {
            // From may bring fewer values than the order has terms, hence the second bound.
            for (int i = 0; i < n && i < anchor.size(); ++i)
                KeySql::bindCell(s, i + 1, orderField(i), anchor[i]);
            s.bind(n + 1, anchorRow);
        }
        int parameter = n + 2;
        for (const Condition& c : conditions_) {
            if (c.equals || c.low)
                bindAs(s, parameter++, *c.field, *c.low);
            if (!c.equals && c.high)
                bindAs(s, parameter++, *c.field, *c.high);
        }
        s.bind(parameter, batch);
        s.bind(parameter + 1, offset);
        // The offset counts for the first batch alone; later ones continue by position and would
        // otherwise skip rows again.
        offset = 0;
        int fetched = 0;
        Record lastKey;
        qint64 lastRow = 0;
        out.reserve(count);
        int rc;
        while ((rc = s.step()) == SQLITE_ROW) {
            ++fetched;
            Row row = rowOf(s);
            if (filter_) {
                // The place is noted before the filter judges, so that the next batch starts after
                // refused rows too instead of reading them again.
                lastKey = row.keyValues;
                lastRow = row.rowid;
                load(row);
                if (!filter_())
                    continue;
            }
            out.append(std::move(row));
            if (out.size() == count)
                break;
        }
        s.reset();
        if (isReadError(rc)) {
            *failure = rc;
            break;
        }
        // Fewer rows than the batch means the view has ended. With 10 wanted, 32 read and 4 kept,
        // neither test holds, and the next batch goes on after the 32nd row.
        if (fetched < batch || out.size() == count)
            break;
        // The filter refused some: go on after the last row read.
        step = forward ? Start::After : Start::Before;
        anchor = lastKey;
        anchorRow = lastRow;
    }
    // A read error leaves the loop by a break, so the buffers are brought back in that case too.
    if (filter_)
        restoreBuffers(buffers);
    return out;
}

} // namespace db
