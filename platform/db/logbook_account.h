#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {

class Field;
class Table;

// What the data of this PC hold that a copy about to replace them (a backup, or
// another PC's) lacks, found from the data themselves: the two databases compared
// row by row, table by table, by what each row holds, whoever wrote the rows (an
// earlier version of the program, this PC, another PC made from the same image).
//
// - A row here that the copy lacks, or holds otherwise, is this PC's change unless
//   the copy has seen it: the row carries the mark of a writer (change_marks.h)
//   whose work the copy holds up to a later moment, so the copy's row is later
//   work elsewhere. A row with no mark (written before the marks) is counted.
// - A row the copy holds that is no longer here is this PC's delete when this PC
//   noted it as it went (the notes of deletes, kept as they are made, with their
//   moment, and not among the copy's), or when this PC held that very row once
//   (its writer's work up to that moment is here).
// - What the program writes by itself is no change: a field declared with
//   writtenByItself compares as blank where it holds one of those values, and the
//   rows a table is delivered with (kDeliveredMoment) count only once changed.
// - The marks, versions and other bookkeeping columns are never compared.

// A field the program writes by itself (the overdue mark of a plan row, written at
// every start): its values `sameAsBlank` compare as a blank. Declared beside the
// field's rules; answers true so that it can be a static initialiser.
bool writtenByItself(const Field& field, const QStringList& sameAsBlank);

struct TableAccount {
    qint64 changed = 0;        // rows here the copy lacks or holds otherwise, changed here
    qint64 deleted = 0;        // rows the copy holds that went here
    qint64 latest = 0;         // the latest moment of the changed rows (0: none marked)
    qint64 here = 0;           // the table's records here
    qint64 there = 0;          // and in the copy
    // What names the latest changed rows and the first deleted ones, at most two of
    // each: the texts of the table's naming columns (namingFields).
    QList<QStringList> latestChanged;
    QList<QStringList> someDeleted;
};

struct Account {
    QList<TableAccount> tables;   // in the order asked
    qint64 latestThere = 0;       // the copy's latest moment of any writer (0: it keeps no marks)
};

// The fields whose texts name a record of the table in the account: its name
// field (delete_plan.h), else its first date.
QList<const Field*> namingFields(const Table& table);

// The account of each table given (stored tables of the dictionary) of the database
// at `here` against the one at `copy`; the copy is read, never written. Nothing
// (with `error`) when either cannot be read.
std::optional<Account> accountAgainst(const QString& here, const QString& copy, const QList<const Table*>& tables,
                                      QString* error = nullptr);

// The note of a delete: the table of notes, and the trigger a stored table carries
// so that every delete of one of its records (not of a row a form was still adding)
// is noted with its key and moment, whoever deletes it.
inline constexpr const char* kDeletesTable = "_keln_deleted";
QString deletesTableSql();
QString deleteNoteTriggerSql(const Table& table);

} // namespace db
