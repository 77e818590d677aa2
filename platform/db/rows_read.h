#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <utility>

namespace db {

class Table;

// Every stored row read into a record buffer while it lives, in the order first
// read: what a window read while it was open (its record, what it shows of other
// records, what it takes from them), for a check that changes each of them under
// the window before its OK (the form walk). Watches nest; each sees every read of
// its lifetime.
class RowsRead {
public:
    RowsRead();
    ~RowsRead();
    RowsRead(const RowsRead&) = delete;
    RowsRead& operator=(const RowsRead&) = delete;

    // (table label, row)
    const QList<std::pair<QString, qint64>>& rows() const { return rows_; }
    // The labels of the tables whose access objects were asked for anything, a row
    // found or not: a window that asks for a record the data lack shows up here
    // and not in rows().
    const QSet<QString>& tablesAsked() const { return asked_; }

    // The row `row` of `table` was read into its buffer. Called by the access objects.
    static void read(const Table& table, qint64 row);
    // The access object of `table` was asked for something. Called by the access objects.
    static void asked(const Table& table);

private:
    RowsRead* outer_;
    QList<std::pair<QString, qint64>> rows_;
    QSet<std::pair<QString, qint64>> seen_;
    QSet<QString> asked_;
};

} // namespace db
