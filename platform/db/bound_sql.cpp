/*
 * Builds SQL as text holding one marker character per value, with the values in a parallel list.
 * Joining pieces appends both in step, so the nth marker always belongs to the nth value.
 * Numbering waits until text() is called, when the whole statement is known; prepare() and run()
 * then bind and execute it.
 */
#include "bound_sql.h"

#include "statement.h"

#include <sqlite3.h>

namespace db {
namespace {
// Where a value goes in the text until it is numbered: no name of the dictionary and
// no word of the program holds it.
constexpr QChar kPlace(0x1);
} // namespace

BoundSql::BoundSql(const char* words) : text_(QString::fromLatin1(words)) {}

BoundSql BoundSql::name(const QString& identifier)
{
    BoundSql sql;
    sql.text_ = quoted(identifier);
    return sql;
}

BoundSql BoundSql::value(qint64 number)
{
    BoundSql sql;
    sql.text_ = kPlace;
    sql.values_ << number;
    return sql;
}

BoundSql BoundSql::value(const QString& text)
{
    BoundSql sql;
    sql.text_ = kPlace;
    sql.values_ << text;
    return sql;
}

BoundSql BoundSql::joined(const QList<BoundSql>& pieces, const char* separator, const char* ifNone)
{
    if (pieces.isEmpty())
        return BoundSql(ifNone);
    BoundSql sql = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i)
        sql += BoundSql(separator) + pieces[i];
    return sql;
}

BoundSql& BoundSql::operator+=(const BoundSql& other)
{
    text_ += other.text_;
    values_ += other.values_;
    return *this;
}

QString BoundSql::text(int first) const
{
    QString out;
    out.reserve(text_.size() + values_.size() * 3);
    // With first 3, two markers become ?3 and ?4, so bindTo() must be given the same first.
    int next = first;
    for (const QChar c : text_) {
        if (c == kPlace)
            out += QLatin1Char('?') + QString::number(next++);
        else
            out += c;
    }
    return out;
}

void BoundSql::bindTo(Statement& statement, int first) const
{
    int place = first;
    for (const auto& value : values_) {
        if (const qint64* number = std::get_if<qint64>(&value))
            statement.bind(place++, *number);
        else
            statement.bind(place++, std::get<QString>(value));
    }
}

Statement BoundSql::prepare(sqlite3* db) const
{
    // Both text() and bindTo() start from their default of 1 here, which keeps places and values
    // matched.
    Statement statement(db, text(), false);
    bindTo(statement);
    return statement;
}

bool BoundSql::run(sqlite3* db) const
{
    Statement statement = prepare(db);
    // Anything but SQLITE_DONE, a failed preparation included, gives false.
    return statement.isValid() && statement.run() == SQLITE_DONE;
}

} // namespace db
