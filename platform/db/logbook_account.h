#pragma once

#include "bound_sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

struct sqlite3;

namespace db {

class Field;
class Table;

// What the data of this PC hold that a copy about to replace them (a backup, or
// another PC's) lacks, found from the data themselves: the two databases compared
// row by row, table by table, by what each row holds, whoever wrote the rows (an
// earlier version of the program, this PC, another PC made from the same image).
// Each table is read as it stands on either side: a column one side lacks (a table
// made by an earlier version and not completed since) reads there as the value a
// row takes where it has none, and a mark it lacks as no mark.
//
// - A row here that the copy lacks, or holds otherwise, is this PC's change, or the
//   copy's, or both's, as the marks (change_marks.h) of the row and of the copy's row
//   for it (of the same number, else of the same key) say, one rule for the marks of
//   every release: a mark of a writer whose work the other side has not seen up to
//   that row's moment proves that side never held that row as it stands, whatever
//   release wrote it. A row here so marked is this PC's change, and one changed on
//   both when the copy's row is so marked too. Only a writer of a data version that
//   decides (kMarksDecideFrom: an identity drawn at random) proves the other side has
//   seen a row: the copy holds that writer's work up to that row's moment or later,
//   so the copy's row is later work elsewhere; an earlier release's writer may be two
//   PCs made from one image. Otherwise the copy's row, when its mark proves it changed
//   there, is the copy's change over this PC's row; for a row here with no mark at all
//   (written before the marks), the copy's row tells whether it changed the very
//   content this PC holds (kBaseColumn: the copy's change, not this PC's), another one
//   (changed on both), or cannot tell (a change of a release that kept no base:
//   undecided, and said so). A row that nothing decides is this PC's change.
// - A row the copy holds that is no longer here is this PC's delete when this PC
//   noted it as it went (the notes of deletes, kept as they are made, with their
//   moment, and not among the copy's), or when this PC held that very row once
//   (its writer, one that decides, has its work up to that moment here, and, in a
//   table without a key, no row here has its number). A table with a key notes a delete by its key; one
//   without, by the row's number and content.
// - Rows are alike when every column of the record holds the same; a row kept
//   under the same number on both sides is taken as the same row first, and only
//   the rest are looked for among each other, so that the cost stays that of a
//   sort of the rows whatever their numbers.
// - What the program writes by itself is no change: a field declared with
//   writtenByItself compares as blank where it holds one of those values, and the
//   rows a table is delivered with (kDeliveredMoment) count only once changed.
// - The marks, versions and other bookkeeping columns are never compared.

// A field the program writes by itself (the overdue mark of a plan row, written at
// every start): its values `sameAsBlank` compare as a blank. Declared beside the
// field's rules; answers true so that it can be a static initialiser.
bool writtenByItself(const Field& field, const QStringList& sameAsBlank);
// Whether it is such a field: a write of such fields alone keeps the row's mark of
// change (change_marks.h), as nobody changed the record.
bool isWrittenByItself(const Field& field);

// How the account names a record of a table without a name field (delete_plan.h):
// a field of its own, or one of the record a field links to (the relation's parent
// field in place of the link: a crew member aboard by the person's name). A text
// names the record, a date says of when ("del 02/03/2027"), a time at what hour.
struct NamingPart {
    const Field* field = nullptr;
    const Field* shown = nullptr;   // of the linked record, shown in the link's place
    // The linked record's field the link holds, where no relation of the two tables
    // says it (a crew move names its voyage through its leg).
    const Field* by = nullptr;
};
// `context`: the record it stands in, named after it ("de la travesía Costa Brava").
// Declared beside the tables' record names; only addresses are kept.
void declareAccountNames(Table& table, std::initializer_list<NamingPart> parts, NamingPart context = {});
struct AccountNames {
    QList<NamingPart> parts;
    NamingPart context;
    // The dates and times name the record only where its texts say nothing (a
    // voyage without a description by its departure).
    bool datesWhenUnnamed = false;
};
// The table's name field when it has one (then its first date and time where the
// name is blank); else what is declared; else its first date and time.
AccountNames accountNamesOf(const Table& table);

struct TableAccount {
    qint64 changed = 0;        // rows here the copy lacks or holds otherwise, changed here (on both, undecided too)
    qint64 onBoth = 0;         // of those, rows the copy changed too
    qint64 undecided = 0;      // of those, rows the copy changed that this PC may have changed before the marks
    qint64 deleted = 0;        // rows the copy holds that went here
    qint64 latest = 0;         // the latest moment of the rows changed here alone (0: none marked)
    qint64 here = 0;           // the table's records here
    qint64 there = 0;          // and in the copy
    // What names the latest changed rows and the first deleted ones, at most two of
    // each: the texts of the table's naming parts (accountNamesOf), then of its
    // context.
    QList<QStringList> latestChanged;   // changed here alone
    QList<QStringList> someOnBoth;
    QList<QStringList> someUndecided;
    QList<QStringList> someDeleted;
    // Of a table of one record on each side (the settings) changed here: the
    // columns that differ, with what this PC holds in each.
    QList<QPair<QString, QString>> differingColumns;
};

struct Account {
    QList<TableAccount> tables;   // in the order asked
    qint64 latestThere = 0;       // the copy's latest moment of any writer (0: it keeps no marks)
};

// The account of each table given (stored tables of the dictionary) of the database
// at `here` against the one at `copy`; the copy is read, never written. Nothing
// (with `error`) when either cannot be read, or when `goOn`, asked now and then as
// the account goes, answers false (`cancelled` then says so).
std::optional<Account> accountAgainst(const QString& here, const QString& copy, const QList<const Table*>& tables,
                                      QString* error = nullptr, const std::function<bool()>& goOn = {},
                                      bool* cancelled = nullptr);

// The assignment an UPDATE of a row of `table` adds to its SET list, beside the
// row's new mark: the digest of the record the row held when it carried no mark yet
// (kBaseColumn), kept by every later change. Empty for a table of no user's records.
BoundSql baseKeptOnChange(const Table& table);

// A table of at least `rows` rows here is read in shares of its rows side by side,
// each on a connection of its own (20,000 unless said): the tests say 1, so that
// every table they compare is read so.
void setRowsReadInShares(qint64 rows);

// The note of a delete: the table of notes, and what a record is noted by as it
// goes, with its moment (every delete of a stored record passes through its access
// object, which notes it in the same write; a row a form was still adding is none):
// by its key, or, for a table without one, by the row's number and content. Read
// from the table `from` (its SQL name) the row numbered ?1; no row when it is one a
// form was still adding.
inline constexpr const char* kDeletesTable = "_keln_deleted";
// Gives a connection the digest of a row's values the notes of a table without a
// key are written with.
[[nodiscard]] bool registerRowDigest(sqlite3* db);
QString deletesTableSql();
QString deleteNoteSql(const Table& table, const QString& from);
// The names of the triggers that noted deletes in data this version wrote before it
// noted them itself: taken away, so that a delete is noted once.
QStringList formerDeleteNoteTriggers(const Table& table);

} // namespace db
