#pragma once

#include "table.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

namespace db {

// How the questions name a table's records: one, many, whether the word is feminine
// (la embarcación, el sector), and the field that names a record, when one does.
struct RecordNames {
    QString one;
    QString many;
    bool feminine = false;
    const Field* name = nullptr;
};

// Only addresses are kept, so declarations may run before the tables they name are
// constructed. An alias is named as its base table.
void declareRecordNames(Table& table, const char* one, const char* many, bool feminine = false,
                        const Field* name = nullptr);
// Undeclared: "registro", "registros".
RecordNames recordNamesOf(const Table& table);
bool hasRecordNames(const Table& table);
// The table's records, as a sentence names them all: "los lugares", "las travesías".
QString theRecords(const Table& table);
// The table's records as a message names a table after "tabla": "Países".
QString recordsAsTable(const Table& table);
// So many records, as the questions name them: "1 tramo", "3 tramos".
QString countedText(qint64 n, const RecordNames& names);
// A list as a sentence says it: "a", "a y b", "a, b y c".
QString enumerated(const QStringList& items);

struct Relation;
// How a refused delete names what holds it, as the questions name records: so many
// of the relation's children, and the record they name ("2 registros de bitácora del
// lugar Puerto Dos", "1 pieza de este motor" when it is the record being deleted).
// `parent` holds at least the parent's name field.
QString holdingRecords(const Relation& relation, const Record& parent, qint64 children, bool itself);
// The record they name, as holdingRecords says it ("del lugar Puerto Dos", "de este
// motor").
QString heldRecord(const Relation& relation, const Record& parent, bool itself);

// Follows a long count of what a delete takes (a boat with years of logbook): told
// now and then how many records the count has reached, it answers false once the
// user stopped it. The windows' layer makes one for each count, and shows its
// progress window once the count has taken a second; without a maker a count just
// runs.
class CountProgress {
public:
    virtual ~CountProgress() = default;
    virtual bool reached(qint64 records) = 0;
};
void setCountProgress(std::function<std::unique_ptr<CountProgress>()> maker);

// What deleting a record takes along, read from the declared relations without
// writing anything: every record its cascades reach, depth first in the order the
// delete goes, and the restrict that would refuse it. The delete itself still holds
// to the rules: this is what the user is told before saying yes, and what the rules
// of the tables' own ask while the delete runs.
class DeletePlan {
public:
    // The stored record last read by `access` (its buffer may hold edits). The
    // count is followed (setCountProgress) unless `followed` is false.
    explicit DeletePlan(FileManager& access);
    DeletePlan(Table& table, qint64 rowid, bool followed = true);

    // A table could not be read (the user has been told), or the user stopped the
    // count: nothing is to go.
    bool failed() const { return failed_; }
    // The table whose records refuse the delete (by a restrict; the first met), or
    // none, and every record that holds it, named with the one it holds
    // (holdingRecords: "1 embarcación, 1 pieza y 2 trabajos del proveedor Náutica").
    Table* refusedBy() const { return refusedBy_; }
    const QString& refusal() const { return refusal_; }
    // Whether a record goes with it (the record itself included).
    bool goes(const Table& table, qint64 rowid) const;
    // Whether anything goes with the record.
    bool takesAlong() const { return !groups_.isEmpty(); }
    // Every record that goes, the record itself among them, as (its table's
    // storage, its row).
    const QSet<QPair<const Table*, qint64>>& going() const { return going_; }
    qint64 count(const Table& table) const;

    // Records the caller deletes with it beyond the relations (each through its own
    // relations), counted with the rest.
    void add(Table& table, const QList<qint64>& rows);

    // What the delete changes besides what goes, as the tables' own rules put it
    // right (declareDeleteConsequences), a line each.
    QStringList consequences() const;
    // What goes, a line for each relation of the record that takes any: so many of
    // its children, with what they take in turn ("2 travesías, con 3 tramos y 4
    // registros de bitácora").
    QStringList lines() const;
    // The question before the last yes: what goes, and whether to go on.
    QString question(const Table& table) const;
    QString caption(const Table& table) const;
    // The same for a new record whose form is cancelled after records were saved
    // for it (a new boat's engine, saved by the engine's own form): what goes with
    // it, and whether it all goes.
    QString newRecordQuestion(const Table& table) const;
    QString newRecordCaption(const Table& table) const;

private:
    // Records of a table that hold one record of the delete (a restrict).
    struct Holding {
        const Table* table;
        QString record;   // heldRecord
        QSet<qint64> rows;
    };
    struct Group {
        const Table* table;
        qint64 count = 0;
        QList<QPair<const Table*, qint64>> within;   // in the order first reached
    };
    void walk(const Table& table, const Record& cells, int group);
    int groupOf(const Table& table);   // the group of a relation of the record itself
    bool holdsRows(Table& table);
    void counted(int group, const Table& table);
    void ended();

    QSet<QPair<const Table*, qint64>> going_;
    QList<Group> groups_;
    QHash<const Table*, qint64> counts_;
    QHash<const Table*, bool> holdsRows_;
    bool followed_ = false;
    std::unique_ptr<CountProgress> progress_;   // while the count runs
    qint64 reached_ = 0;
    Table* refusedBy_ = nullptr;
    QList<Holding> holding_;
    QString refusal_;
    bool failed_ = false;
};

// What a delete changes besides the records that go, where a table's own delete
// rule puts another record right (a work that solved an incident: the incident back
// to pending), said in the question before the delete: given the rows of the table
// that go and the whole plan, a line for each record changed.
void declareDeleteConsequences(Table& table,
                               std::function<QStringList(const QList<qint64>& rows, const DeletePlan& plan)> say);

// Whether the record stored at `rowid` of `table` goes with a delete under way
// (a relation manager's, with what its relations take along). A table's own delete
// rule asks it, so as not to put right a record that is going too.
bool goesWithTheDelete(const Table& table, qint64 rowid);

// Marks a relation manager's delete of the record at `rowid` as under way, for as
// long as it lives.
class DeleteUnderWay {
public:
    DeleteUnderWay(Table& table, qint64 rowid);
    ~DeleteUnderWay();
    DeleteUnderWay(const DeleteUnderWay&) = delete;
    DeleteUnderWay& operator=(const DeleteUnderWay&) = delete;

    bool goes(const Table& table, qint64 rowid);

private:
    Table* table_;
    qint64 rowid_;
    std::unique_ptr<DeletePlan> plan_;   // read the first time it is asked
};

} // namespace db
