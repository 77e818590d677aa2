#pragma once

#include "key.h"
#include "table.h"

#include <QHash>
#include <QList>
#include <functional>

namespace db {

class KeySql;
class Statement;

// A view of a table along one of its keys (or in record order), narrowed by
// ranges and filters and joined to other tables by key, read a page at a time
// from any position: opening it over a million rows reads one page, not the table.
// Rows are kept apart from the record buffers; load() puts one into them.
class View {
public:
    struct Row {
        QList<Record> records;   // the main table's, then each joined table's (empty: no match)
        qint64 rowid = 0;        // of the main table's record
        qint64 version = 0;      // and its version, as read
        Record keyValues;        // the order's key components
    };

    explicit View(Table& main);

    Table& table() const { return *main_; }
    void setOrder(Key* key);   // null: record order
    Key* order() const { return order_; }
    // Rows equal along the key are ordered by these fields of the view's tables too
    // (a joined field without a match as empty), before their record order. Each
    // row's keyValues then holds these fields' values after the key's components.
    // Those also named in `descending` are read greatest first (latest date first).
    void setThenBy(const QList<Field*>& fields, const QList<Field*>& descending = {});

    // Joins a table whose key components equal the given fields of the tables
    // already in the view (the first `fields.size()` components). A row without a
    // match keeps the joined buffer clear.
    void addJoin(Table& table, Key& key, std::initializer_list<Field*> fields);
    const QList<Table*>& tables() const { return tables_; }

    // Conditions on any field of the view's tables. The values are read from the
    // source fields (buffers or variables) each time the view is read.
    void addEquals(Field& field, const Field& source);
    // A text field that is the same name as the source's (db::sameName: letter
    // case, accents and blanks aside).
    void addSameName(Field& field, const Field& source);
    void addBetween(Field& field, const Field& low, const Field& high);
    void addAtLeast(Field& field, const Field& low);
    void addAtMost(Field& field, const Field& high);
    // A condition judged on each row with the row loaded into the buffers.
    void setFilter(std::function<bool()> predicate) { filter_ = std::move(predicate); }
    void clearConditions();

    QList<Row> first(int count);
    QList<Row> last(int count);
    QList<Row> after(const Row& row, int count);
    QList<Row> before(const Row& row, int count);   // nearest first
    QList<Row> atOrAfter(const Row& row, int count);
    // The rows at or after the given values of the order's leading components.
    QList<Row> from(const Record& leadingValues, int count);
    // Rows starting at about a fraction (0..1) of the view; counts the view.
    QList<Row> atFraction(double fraction, int count);
    qint64 count();
    // The sum of a number field of the view's tables over every row of the view,
    // exact: one aggregate over the stored scaled integers, so that a long history
    // adds up at once (a view with a row filter sums by reading its rows).
    Dec sum(const Field& field);

    // Whether the last read of the view met an error rather than the end of its rows
    // (the user has been told): what it answered is not all there is.
    bool failed() const { return failed_; }
    // Called whenever a read of the view fails (after the user was told): the list
    // that shows the view says so, whoever read it.
    void setFailureHook(std::function<void()> hook) { failureHook_ = std::move(hook); }

    // Puts a row into the buffers of the view's tables (a missing join clears its buffer).
    void load(const Row& row) const;
    // Reads the row's main record again, whole, into the main table's buffer.
    bool reload(const Row& row) const;
    // The view's row of the main record now in the buffer, if it is in the view.
    bool rowOfBuffer(Row* row);
    // The view's row of the main table's stored record `rowid`, if it is in the view
    // (its conditions and filter as they stand now).
    bool rowWithId(qint64 rowid, Row* row);
    // The values the conditions take now from their sources (the range the view
    // would read), in the order they were added.
    QList<Cell> conditionValues() const;
    // Each condition's field with the source of the value its rows begin at: an
    // equal's value, a range's low end (its high end where it has only that); the
    // equals first.
    QList<std::pair<Field*, const Field*>> rangeStarts() const;

    // Keeps and brings back the buffers of the view's tables around a read.
    QList<Record> saveBuffers() const;
    void restoreBuffers(const QList<Record>& saved) const;

private:
    struct Join {
        Table* table;
        Key* key;
        QList<Field*> fields;
    };
    struct Condition {
        Field* field;
        const Field* low;
        const Field* high;
        bool equals;
        bool sameName = false;
    };
    // The SQL of an equal's condition on its parameter.
    QString equalsSql(const Condition& c, int parameter) const;
    enum class Start { First, Last, After, Before, From, AtOrAfter };

    // Every reading tells the tables it reads, and those whose buffers its
    // conditions take their values from, that the procedure reading uses them, as
    // the access object does (Table::noteUse): a window's list or listing reads
    // them with its own records.
    void noteUses() const;
    QList<Row> read(Start start, const Record& values, qint64 rowid, int count, qint64 offset = 0);
    // One reading of read(); `failure` is the error it met (0: none).
    QList<Row> readOnce(Start start, const Record& values, qint64 rowid, int count, qint64 offset, int* failure);
    // After a read met an error: true when a damaged key of one of the view's tables
    // was built again and the read can be tried once more; otherwise the failure is told.
    bool tablesReady();
    bool retryAfter(int resultCode, int attempt);
    Row rowOf(const Statement& s) const;
    bool rowById(qint64 rowid, Row* row);
    int orderTerms() const;
    const Field& orderField(int term) const;
    KeySql orderSql() const;
    Statement& statement(Start step, bool forward, qsizetype anchorSize);
    void changed() { statements_.clear(); }
    QString alias(const Table* table) const;
    QString column(const Field* field) const;
    QString selectList() const;
    // The tables the view reads; for a count, without the joins that can neither
    // narrow nor multiply its rows.
    QString fromClause(bool counting = false) const;
    // The condition that leaves out the records added ahead of their form's OK.
    QStringList wholeRecords() const;
    // One value computed over the view's rows (count(*), sum(...)) with its
    // conditions bound; 0 when the view cannot be read.
    qint64 aggregate(const QString& expression, bool allJoins);

    Table* main_;
    Key* order_ = nullptr;
    QList<Field*> thenBy_;
    QList<Field*> thenByDescending_;
    QList<Table*> tables_;
    QList<Join> joins_;
    QList<Condition> conditions_;
    std::function<bool()> filter_;
    QHash<int, Statement*> statements_;   // of each way of reading, prepared once
    quint64 generation_ = 0;
    bool failed_ = false;
    std::function<void()> failureHook_;
};

} // namespace db
