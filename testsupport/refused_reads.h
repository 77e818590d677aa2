#pragma once

#include <QString>

namespace test {

// Refuses, while it lives, every read of a table's rows on the store's connection,
// as the database refuses a read it cannot do: from the next step of any
// statement on, each that reads the table fails. Where damaging the table's pages
// would not reach the read (a key's own pages answer it, the database's list of
// its tables is read, or the reads before must go well), this does. As it goes,
// the store is closed: every statement is made anew on its next use.
class RefusedReads {
public:
    // With a column, only the reads that look at that column are refused.
    explicit RefusedReads(const QString& table, const QString& column = {});
    ~RefusedReads();
    RefusedReads(const RefusedReads&) = delete;
    RefusedReads& operator=(const RefusedReads&) = delete;

    struct Refused {
        QByteArray table;
        QByteArray column;
    };

private:
    Refused refused_;
};

} // namespace test
