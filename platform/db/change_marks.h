#pragma once

#include <QSet>
#include <QString>
#include <optional>

struct sqlite3;

namespace db {

// When and where each record was last written, so that data about to be replaced
// by a copy from elsewhere can say what of theirs the copy lacks.
//
// A writer is one opening of the data by one program, known by an identity drawn at
// random and kept only in the data it wrote. Every row carries the writer that
// wrote it last (a number of the database's own table of writers, which names each
// by its identity) and the moment, in milliseconds since 1970 by that writer's
// clock, never earlier than the writer's moment before it in the same database.
// The database also keeps, per table and writer, the latest moment written, which
// a delete never lowers: a copy of the data has seen every change of a writer up to
// its own latest moment of that writer, and whatever a writer wrote later the copy
// has not seen.
//
// Rows written before the marks existed (an earlier version of the program) carry
// none. The marks only tell which side of a copy changed a row: what a copy lacks is
// found by comparing the data themselves (logbook_account.h).
//
// The writers of data versions before kMarksDecideFrom took the machine, its host
// name and the data folder for their identity, so that two PCs made from one image
// wrote as one writer: their marks decide nothing, and their rows count as rows
// without a mark. Each writer keeps the data version it wrote (0 for those of an
// earlier version, which kept none).

inline constexpr const char* kWriterColumn = "_by";
inline constexpr const char* kMomentColumn = "_at";
// The record as the program that kept no marks left it: a row written before the
// marks keeps, from the first change that marks it on, the digest of what that change
// found there (0 for none: a row written since, or never changed since). The other PC
// then tells the account whether it changed the very content this PC holds, or one
// this PC never had (logbook_account.h).
inline constexpr const char* kBaseColumn = "_base";
// When the record was made, by its maker's clock (0: before the marks): two rows of
// one number made apart on two PCs are two records, not one changed on both.
inline constexpr const char* kMadeColumn = "_made";
// The database's tables of writers (number, identity) and of the latest moment of
// each writer in each table.
inline constexpr const char* kWritersTable = "_keln_writers";
inline constexpr const char* kChangesTable = "_keln_changes";
// The writers' column of the data version each wrote.
inline constexpr const char* kWriterVersionColumn = "version";
inline constexpr int kMarksDecideFrom = 3;

// A new writer's identity, for an opening of the data: random, so that neither a
// copy of the folder nor a second computer made from the same image writes as this
// one.
QString writerIdentity();

// Makes the two tables in a database opened for writing, when missing, and gives
// the writers of an earlier version their data version (none: 0).
[[nodiscard]] bool makeChangeTables(sqlite3* db);

// What a row written now carries. Both 0 for rows that are no record of the user's
// data (the scratch tables), and in data that cannot be written anyway.
struct ChangeMark {
    qint64 writer = 0;
    qint64 moment = 0;
};

// The mark of a row the program delivers with a table, written as the table is
// made (the fuel concept): no writer's, and this moment, so that it is nobody's
// change. A PC that made the table later than the copy it takes is no PC with
// work of its own there.
inline constexpr qint64 kDeliveredMoment = -1;

// The marks of one opening of the data: its writer (one identity for the whole
// opening, whatever is rolled back meanwhile; its number added to the database the
// first time it writes), one moment per transaction, and each table noted once per
// transaction, before its first row is written. The writer of a row is told apart
// from the note: a write that turns out to change nothing takes back both
// (ready() says when a write needs neither).
class ChangeMarks {
public:
    // What was read of the database is forgotten: a rollback may have undone the
    // writer's number or a table's note. The writer stays the same.
    void forget();
    // The data were closed: the next opening is a writer of its own.
    void newOpening();
    // Whether a row of `table` written inside the transaction numbered
    // `transaction` would write no note: the writer is known and the table noted.
    bool ready(const void* table, quint64 transaction) const;
    // The mark of a row of `table` (its label `label`) written inside the
    // transaction numbered `transaction`; nothing when the notes could not be
    // written (SQLite's error is the connection's). Every row written calls it:
    // once the writer is known and the table noted, it reads and writes nothing.
    std::optional<ChangeMark> mark(sqlite3* db, const void* table, const QString& label, quint64 transaction);

private:
    QString identity_;           // of this opening; drawn at its first write
    qint64 writer_ = 0;
    qint64 latest_ = 0;          // the writer's latest moment in the database
    quint64 transaction_ = 0;
    qint64 moment_ = 0;
    QSet<const void*> noted_;    // tables noted in this transaction
};

} // namespace db
