#pragma once

#include <QList>
#include <QString>

#include <variant>

struct sqlite3;

namespace db {

class Statement;

// SQL put together from pieces: the program's own words and the dictionary's names
// make its text, and every value travels beside it, bound in the order of its place.
// Pieces joined keep each value with its place, however they are put together, so
// that no value is ever written into the text and no text comes from data.
class BoundSql {
public:
    BoundSql() = default;
    // The program's own words: keywords, its schemas and aliases, its temporary tables.
    BoundSql(const char* words);   // NOLINT: "SELECT " + piece reads as the SQL it makes
    // A table's or a column's name, as the declarations give it, quoted.
    static BoundSql name(const QString& identifier);
    static BoundSql value(qint64 number);
    static BoundSql value(const QString& text);
    // The pieces with `separator` between them; `ifNone` when there are none.
    static BoundSql joined(const QList<BoundSql>& pieces, const char* separator, const char* ifNone = "");

    BoundSql& operator+=(const BoundSql& other);
    friend BoundSql operator+(BoundSql a, const BoundSql& b)
    {
        a += b;
        return a;
    }

    bool isEmpty() const { return text_.isEmpty(); }
    // The text, its places numbered from `first` on (?N).
    QString text(int first = 1) const;
    int valueCount() const { return int(values_.size()); }
    // Binds the values to their places, numbered from `first` on.
    void bindTo(Statement& statement, int first = 1) const;

    // Prepared, its values bound (not kept: made for one use).
    Statement prepare(sqlite3* db) const;
    // Run to its end: whether it ran whole.
    [[nodiscard]] bool run(sqlite3* db) const;

private:
    QString text_;   // each place a kPlace
    QList<std::variant<qint64, QString>> values_;
};

} // namespace db
