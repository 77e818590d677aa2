#pragma once

#include "read_failure.h"
#include "table.h"
#include "version_read.h"

#include "platform/sys/level.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace sys {
class ErrorManager;
}

namespace ui {
class FormWindow;
}

namespace db {

class Statement;

// The error manager every access object reports through unless given its own:
// the data library binds its own as it loads.
void setDefaultErrors(sys::ErrorManager* errors);

// Where a record lies, to read it again or to go on reading from it.
struct Position {
    qint64 rowid = 0;
    Record keyValues;   // the key components of the order it was read in
    bool isValid() const { return rowid != 0; }
};

// The access object of a table (Access::T): opens it, reads along its keys, and
// inserts, changes and deletes records through the table's record buffer. Every
// operation answers a level: Benign when done; Notify when it failed, after telling
// the user (or silently, for the Try forms and the reads that run past the end or
// find no record). A read that meets an error is told by every form, Try forms too
// (see reportReadFailure): a damaged table never reads as an empty one, and
// readFailed() (or TryFind) tells it from the end of the rows.
class FileManager {
public:
    explicit FileManager(Table& table);
    ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    Table& table() const { return *table_; }
    QString GetName() const { return table_->displayName(); }
    // How every data-layer message names the table (%File): by its records, as the
    // user knows them ("los lugares", "las travesías"), never by its file or label.
    QString nameInMessage() const;

    // The error manager the object reports through (keln1's own unless set).
    void setErrors(sys::ErrorManager* errors) { errors_ = errors; }
    sys::ErrorManager& errors() const;

    // A procedure's use of the table; the table is created when missing.
    sys::Level Open();
    sys::Level UseFile();
    void Close();
    int users() const { return users_; }

    // The record whose key components equal the buffer's. A missed Fetch clears the
    // buffer; a missed TryFetch leaves it.
    sys::Level Fetch(Key& key);
    sys::Level TryFetch(Key& key);
    // TryFetch for whoever must tell a record that is not there from one that could
    // not be read: a failed read is never "none".
    Found TryFind(Key& key);
    // The reads that keep the version of the record they read, for a write over it
    // (version_read.h): a read that finds nothing keeps none.
    sys::Level Fetch(Key& key, VersionRead& kept);
    sys::Level TryFetch(Key& key, VersionRead& kept);

    // Sequential reading along a key, or in record order.
    void SetKey(Key& key);                 // from the start of the key
    void SetKeyFrom(Key& key);             // from the first record at or after the buffer's key values
    void SetRecordOrder();
    // Clears the key's components from `first` to `last` (1-based; -1: to the end) to
    // their lowest value, or to their highest with `high`, ready for SetKeyFrom.
    void ClearKey(Key& key, int first = 1, int last = -1, bool high = false);
    sys::Level Next();
    sys::Level Previous();
    sys::Level TryNext();
    sys::Level TryPrevious();
    sys::Level Next(VersionRead& kept);
    sys::Level TryNext(VersionRead& kept);
    bool GetEOF() const { return eof_; }

    Position GetPosition() const;          // of the record last read
    sys::Level Reget(const Position& position);
    sys::Level TryReget(const Position& position);
    sys::Level TryReget(const Position& position, VersionRead& kept);
    // Goes on reading (Next/Previous) from a position, in the current order.
    void Reset(const Position& position);

    // Writes. Insert and Update check the field rules first and write nothing when
    // one fails.
    [[nodiscard]] sys::Level Insert();
    [[nodiscard]] sys::Level TryInsert();
    // Adds the record with the numbers the buffer holds: an auto-numbered key's
    // number is kept, not taken (a copy going to its own place among the others);
    // one already in use is refused as a duplicate.
    [[nodiscard]] sys::Level Add();
    // The same, keeping the version the record was added with: a pass that adds a
    // row and comes back to it in its transaction writes over that one.
    [[nodiscard]] sys::Level Insert(VersionRead& written);
    [[nodiscard]] sys::Level Add(VersionRead& written);
    // A change is written over the record `read` names, at the version read there
    // (version_read.h): a record changed or gone since is refused as changed by
    // another station (message 6; 7 in a form's OK), and so is one the reader had not
    // found. There is no change without the version it holds to.
    [[nodiscard]] sys::Level Update(const VersionRead& read);
    [[nodiscard]] sys::Level TryUpdate(const VersionRead& read);
    [[nodiscard]] sys::Level UpdateFromForm(const VersionRead& read);   // message 7 instead of 6 on a conflict
    // The same, keeping in `written` the version the change left (left as it was
    // when refused), for a writer that writes over its own change next.
    [[nodiscard]] sys::Level Update(const VersionRead& read, VersionRead& written);
    // "Read this row again and write it in this transaction": the one change that
    // holds to no version a window kept. The row `row` names (the caller's own read
    // of it, or the add that made it) is read again inside the transaction under
    // way (the caller's, or one of its own), `change` puts into the buffer what it
    // changes, and the buffer is written over the version just read: nothing
    // another station writes falls between that read and the write, and whatever
    // the change leaves alone is written as it stands now. Only which row `row`
    // names counts, not the version it was read at, so a read of another row of the
    // table between the caller's read and its write never turns the write onto
    // that one. For a write that follows the program's own read of a row no window
    // showed the user (a drive leg renumbered with its engine, a counter carried, a
    // row an import or a shift of dates rewrites as it goes), never for a record a
    // window showed: that one holds to the version the window read (Update), or
    // another station's change since would be taken for the user's. A record gone
    // since is refused as changed by another station (message 6), and a `row` that
    // names none as no record read, unless the refusal is the caller's to say.
    enum class Refusal { Said, Silent };
    // LinksOnly: the change carries a parent's linking values alone, the record's
    // other fields are as stored, and its rules are not checked again.
    enum class Carried { Fields, LinksOnly };
    [[nodiscard]] sys::Level RereadAndWrite(const VersionRead& row, const std::function<void()>& change,
                                            Refusal refusal = Refusal::Said, Carried carried = Carried::Fields);
    // Whether the record `read` names is stored still, at that version.
    bool storedAsRead(const VersionRead& read);
    // Writes one field of the buffer to the record last read, leaving its other
    // fields as stored: the indexes that do not hold the field are not rewritten,
    // so marking many records (a state) costs a fraction of whole-record changes.
    // Silent; Notify when the record changed or went since it was read, or the
    // field's rule refuses the value.
    [[nodiscard]] sys::Level TryUpdateField(Field& field, const VersionRead& read);
    // The same for several fields of the record at once, in one statement: a pass
    // that rewrites a few fields of many records pays one write a record.
    [[nodiscard]] sys::Level TryUpdateFields(std::span<Field* const> fields, const VersionRead& read);
    [[nodiscard]] sys::Level DeleteRecord();
    [[nodiscard]] sys::Level TryDeleteRecord();

    // A new record: the buffer cleared and, on a table with an auto-numbered key,
    // the next number taken and the record added at once, marked pre-added.
    [[nodiscard]] sys::Level PrimeRecord();
    [[nodiscard]] sys::Level PrimeAutoInc();
    [[nodiscard]] sys::Level TryPrimeAutoInc();
    // Removes the pre-added record (without relations: the relation manager's
    // CancelAutoInc runs them).
    [[nodiscard]] sys::Level CancelAutoInc();
    bool isPreAdded() const { return preAdded_ != 0; }
    void forgetPreAdded() { preAdded_ = 0; }
    qint64 preAddedRowid() const { return preAdded_; }

    // Keep and bring back the buffer (and with SaveFile the reading position) around
    // a nested use of the same table.
    int SaveBuffer();
    void RestoreBuffer(int id, bool restore = true);
    int SaveFile();
    void RestoreFile(int id);

    // Field rules.
    sys::Level ValidateField(Field& field);
    sys::Level TryValidateField(Field& field);
    sys::Level ValidateRecord();
    // The field whose rule the last refusal told of named (none once taken): the
    // form whose write was refused gives it the focus.
    Field* takeRefusedField() { return std::exchange(refusedField_, nullptr); }

    qint64 Records();
    // A text file's line last read, whole (the two fields hold its first 510
    // characters); empty past the end.
    const QString& currentLine() const { return currentLine_; }
    // Reads the record last read again (after a refused change).
    sys::Level Reread();
    // The same, keeping its version: what the buffer held is replaced by the record
    // as stored now, the version it is kept with (a record this window has just
    // written, to write over it next).
    sys::Level Reread(VersionRead& kept);
    // Whether the last read met an error rather than its record or the end of the
    // rows (the user has been told): a failed read is no sign that a record is not there.
    bool readFailed() const { return readFailed_; }
    // Counts the rows this access object has written (added, changed or removed),
    // so that what shows a row can tell when to read it again.
    quint64 writeCount() const { return writeCount_; }
    // After an operation met `resultCode`: when it was a key of this table that is
    // damaged, the keys are built again from the rows (message 27 first, when
    // `report`) and the operation can be tried once more.
    bool repairIndexes(int resultCode, bool report);

private:
    struct SavedFile;

public:
    // Everything the table's users share besides the file itself: the buffer, the
    // record last read with its version, the pre-added record and the reading
    // position. A window that holds its own record keeps its state apart while
    // others use the table (ui/own_records.h).
    class State {
    public:
        State();
        ~State();
        State(const State&);
        State& operator=(const State&);

    private:
        friend class FileManager;
        std::unique_ptr<SavedFile> saved_;
        qint64 preAdded_ = 0;
    };
    State state() const;
    void setState(const State& state);
    // Whether the buffer and the record last read (its version, the pre-added
    // record, the end met) are still as `state` kept them.
    bool standsAs(const State& state) const;
    // The state of a user that has read nothing of the table yet: the buffer as it
    // stands, no record read, none pre-added, no reading under way. A write then
    // names no record of another user.
    void clearPosition();

    // What a transaction holding several writes must put back when it is rolled
    // back: the record last read, its version and the pre-added record, as they
    // were before the writes.
    class WriteState {
    public:
        WriteState() = default;

    private:
        friend class FileManager;
        WriteState(qint64 rowid, qint64 version, qint64 preAdded)
            : rowid_(rowid), version_(version), preAdded_(preAdded)
        {
        }
        qint64 rowid_ = 0;
        qint64 version_ = 0;
        qint64 preAdded_ = 0;
    };
    WriteState writeState() const { return {rowid_, version_, preAdded_}; }
    void restoreWriteState(const WriteState& state)
    {
        rowid_ = state.rowid_;
        version_ = state.version_;
        preAdded_ = state.preAdded_;
    }
    // The record last read becomes `rowid` again, to be read again (Reread): a form
    // going back to its own record after writes of others of its table.
    void returnTo(qint64 rowid) { rowid_ = rowid; }

    // Internals shared with the relation manager and the views.
    qint64 currentRowid() const { return rowid_; }
    bool ensureOpen();
    QString sqlTable() const;

private:
    struct Cursor;
    struct Row;

    // The buffer and reading position, to keep aside and to put back.
    SavedFile savedFile() const;
    void putBack(const SavedFile& saved);
    sys::Level fetch(Key& key, bool clearOnMiss);
    sys::Level step(bool forward, bool report);
    sys::Level stepText(bool forward);
    int fillBatch(bool forward);
    [[nodiscard]] sys::Level insert(bool report, bool numbered = true);
    [[nodiscard]] sys::Level update(bool report, int conflictMessage, bool checkRules = true);
    [[nodiscard]] sys::Level deleteRecord(bool report);
    [[nodiscard]] sys::Level primeAutoInc(bool ask);
    // `wholeChange`: the rules a change of the whole record holds to.
    sys::Level validate(Field* only, bool report, bool wholeChange = false);
    // Whether the buffer's record, stored at `ownRow` (0: a new one), keeps the
    // rule of names that are links: its own name neither blank nor another's, the
    // names it holds of others those of records that are there (names_held.h);
    // said when not (`report`). `adding`: written for the first time.
    [[nodiscard]] bool nameIsItsOwn(qint64 ownRow, bool adding, bool report);
    friend class RelationManager;
    void setCurrent(qint64 rowid, qint64 version) { rowid_ = rowid; version_ = version; }
    qint64 currentVersion() const { return version_; }
    // The version of the record just read, when `read` found it.
    sys::Level keep(sys::Level read, VersionRead& kept) const;
    // A form is given its record read by its caller (a list reads the highlighted
    // row before it calls the form): it keeps the version of that read as it opens,
    // and of its own write when it stays open. No other window takes a version
    // but from its own read.
    friend class ui::FormWindow;
    VersionRead lastRead() const { return rowid_ != 0 ? VersionRead(rowid_, version_) : VersionRead(); }
    // The next write goes to the record read, at the version read.
    void holdTo(const VersionRead& read);
    sys::Level fail(int message, const QString& errorText, bool report);
    sys::Level fail(int message, bool report);
    sys::Level readFailure(int resultCode);
    void bindBuffer(Statement& statement);
    void loadBuffer(const Statement& statement);
    Record keyValues(const Key* key) const;
    std::optional<Key*> duplicatedKey(qint64 exceptRowid);
    bool nextNumber(Key& key);
    int writeRow(bool preAdded, qint64* newRowid);
    // Runs a statement that writes the row with the mark of its change (change_marks.h)
    // bound at `markAt` and the parameter after it. Answers the SQLite result and, in
    // `written`, the rows written.
    int stepMarked(Statement& statement, int markAt, int* written);
    Cursor& cursor();
    QString columnList() const;
    // The statement for one purpose (and key), prepared on first use and kept until
    // the store closes.
    Statement& statement(int purpose, const void* variant, const std::function<QString()>& sql);
    void forgetStatements();
    void noteWrite();

    Table* table_;
    sys::ErrorManager* errors_ = nullptr;
    Field* refusedField_ = nullptr;
    int users_ = 0;
    qint64 rowid_ = 0;
    qint64 version_ = 0;
    qint64 preAdded_ = 0;
    bool eof_ = false;
    bool readFailed_ = false;
    bool standIn_ = false;   // the table was never made: read from an empty one in memory
    quint64 generation_ = ~quint64(0);
    quint64 schemaSerial_ = 0;
    quint64 writeCount_ = 0;
    QString sqlName_;
    QHash<std::pair<int, const void*>, Statement*> statements_;
    QHash<QList<const Field*>, Statement*> fieldUpdates_;
    QString openedFile_;
    QString currentLine_;
    std::unique_ptr<Cursor> cursor_;
    QHash<int, Record> savedBuffers_;
    QHash<int, std::shared_ptr<SavedFile>> savedFiles_;
    int nextSaveId_ = 1;
};

// Keeps a table's buffer and reading position for the lifetime of the object:
// a read in passing (a description, a check) leaves them as a form may need them.
class KeptFile {
public:
    explicit KeptFile(FileManager& access) : access_(access), id_(access.SaveFile()) {}
    ~KeptFile() { access_.RestoreFile(id_); }
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

private:
    FileManager& access_;
    int id_;
};

} // namespace db
