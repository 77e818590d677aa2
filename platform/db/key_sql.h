#pragma once

#include "field.h"
#include "key.h"

#include <QString>

namespace db {

class Statement;
class Table;

// The SQL that reads along a key: its order, the condition of the keys that leave
// out empty values, equality with the buffer, and where reading stands. Built from
// the declarations only, once per key; every value is a bound parameter.
class KeySql {
public:
    static const KeySql& of(const Key* key);   // null: record order
    static const KeySql& of(const Key& key) { return of(&key); }
    // The same SQL with every column named through a table alias ("t0"."NOMBRE").
    KeySql qualified(const QString& alias) const;
    // The same order with further terms after the key's components and before the
    // record order: SQL expressions read as they stand, each with whether it is a
    // text and whether it is read greatest first.
    struct Then {
        QString expression;
        bool text = false;
        bool descending = false;
    };
    KeySql then(const QList<Then>& terms) const;

    QString orderBy(bool forward) const;
    QString partial() const { return partial_; }
    QString partialAnd() const { return partial_.isEmpty() ? QString() : QLatin1String(" AND ") + partial_; }
    // The first `count` components equal parameters ?first, ?first+1, ...
    QString equalities(qsizetype count, int firstParameter) const;
    // Rows after (or, inclusive, at or after) the components in ?1..?n and, with
    // `withRow`, the row in ?n+1, in the reading direction.
    // With `terms`, only that many leading components take part.
    QString position(bool forward, bool withRow, bool inclusive, qsizetype terms = -1) const;
    // The index of a component's field among the table's record cells.
    int cellIndex(int component) const { return cellIndex_.value(component); }

    static void bindField(Statement& statement, int index, const Field& field);
    static void bindCell(Statement& statement, int index, const Field& field, const Cell& cell);
    // What a write over a stored row puts in the column of `field` from parameter
    // `parameter` ("F"=?1, a number stored as the program would not write it kept
    // when it reads as the parameter: stored_number.h); and so over every field and
    // memo ("F1"=?1, "F2"=?2, ...).
    static QString assignment(const Field& field, int parameter);
    static QString assignments(const Table& table);
    // Whether that write changes the column of `field`; and whether it changes any
    // column of the table, parameters numbered as assignments.
    static QString differs(const Field& field, int parameter);
    static QString anyDiffers(const Table& table);

private:
    explicit KeySql(const Key* key);

    struct Term {
        QString name;
        bool descending;
    };
    QList<Term> terms_;
    QList<int> cellIndex_;
    QList<bool> textTerm_;
    QString partial_;
    QString row_ = QStringLiteral("_row");
};

} // namespace db
