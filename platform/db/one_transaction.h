#pragma once

#include <QHash>

#include <functional>
#include <initializer_list>

namespace db {

class FileManager;
class RowsWritten;

// Runs several writes as one transaction: all of them hold, or none does.
// `writes` answers false when one was refused (the data layer has said why); the
// transaction is then rolled back. A transaction that cannot start (message 21)
// or whose commit fails (message 25) is reported as about the table of
// `reporter`. Inside a caller's transaction it is a savepoint of it.
[[nodiscard]] bool inOneTransaction(FileManager& reporter, const std::function<bool()>& writes);

// The same, and when the transaction is refused every access object named reads
// as before the writes: the record last read, its version and the pre-added
// record. The window that asked stays open on what was typed, and its next save is
// not written over a record the rollback took away. (A record found changed by
// another station is the form's to read again: see FormSave.) Refusals to start or
// end are reported about the first object's table. The callers put back what their
// buffers must show.
[[nodiscard]] bool writeTogether(std::initializer_list<FileManager*> touched, const std::function<bool()>& writes);

// A form's OK in progress, for the lifetime of the object: whatever write inside
// finds a record changed by another station since it was read says so with message
// 7 ("Los cambios serán mostrados ahora..."), once, and the form learns that it met
// one: it then shows every record it writes as stored now, keeps what was typed for
// the history key, and its next OK writes over the records as they stand. Silent
// writes (the Try forms) say nothing and are learnt of all the same. Forms nest
// (a form's OK that runs another form): each learns of its own.
class FormSave {
public:
    FormSave();
    ~FormSave();
    FormSave(const FormSave&) = delete;
    FormSave& operator=(const FormSave&) = delete;

    // Whether a write inside found its record changed elsewhere (and read it again).
    bool metChangeElsewhere() const { return met_; }
    // Whether message 7 was given for it.
    bool told() const { return told_; }
    // Message 7 for a change met by a silent write, once, about `access`'s table.
    void tell(FileManager& access);

    // What the windows called from the form wrote while they were open: a record
    // found as one of them left it was changed by the user there, and the message
    // says so instead of blaming another station.
    void changedHereBy(const RowsWritten* rows) { changedHere_ = rows; }

    // Whether a form's OK is writing.
    static bool inProgress();

    // The access object `access` found its record changed by another station: in a
    // form's OK the message is 7, given once (when `report`); elsewhere it is
    // `otherwise`, as the write asked. Called by the access objects.
    static void changedElsewhere(FileManager& access, bool report, int otherwise);

private:
    void say(FileManager& access);

    FormSave* outer_;
    const RowsWritten* changedHere_ = nullptr;
    bool met_ = false;
    bool metElsewhere_ = false;   // a change not made in a window called from the form
    bool told_ = false;
};

// Says that the store failed about the table of `reporter`: data-layer message
// `message` (a transaction that cannot start, 21; a write or a commit that fails,
// 25) with the database's own reason.
void reportStoreFailure(FileManager& reporter, int message);

} // namespace db
