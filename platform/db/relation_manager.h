#pragma once

#include "file_manager.h"

#include <functional>

namespace db {

class DeletePlan;

// The relation manager of a table (Relate::T): changes and deletes its records
// with the rules of the table's relations applied to the children, depth first,
// inside one transaction: all of it happens, or none.
class RelationManager {
public:
    explicit RelationManager(FileManager& access);
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    FileManager& access() const { return *access_; }
    Table& table() const { return access_->table(); }

    // Opens (closes) the table with the tables its relations name.
    sys::Level Open();
    void Close();

    // Asks before a delete the user started, as every delete from a list asks. A
    // delete that one of the relations refuses says so at once (message 30, naming
    // the table that refuses) and asks nothing; otherwise message 9, then, when the
    // record takes others along, what goes with it, counted, with No as the default.
    // True when the user said yes to all of it. `plan`: what goes, when the caller
    // deletes more than the relations take (DeletePlan::add).
    [[nodiscard]] bool ConfirmDelete();
    [[nodiscard]] bool ConfirmDelete(const DeletePlan& plan);
    // Deletes the record in the buffer. With `ask`, ConfirmDelete first: anything but
    // Yes deletes nothing. A record a list showed for its delete (RowShownForDelete)
    // goes only while it is stored as the list showed it: one another station
    // changed since is not deleted (message 7, as a form's OK says it; the list
    // then shows it as it is now), neither before the question nor after it.
    [[nodiscard]] sys::Level Delete(bool ask = true);
    // Writes the record in the buffer over the one `read` names, at that version
    // (version_read.h: as the window that shows it read it), applying the relations
    // whose linking fields changed.
    [[nodiscard]] sys::Level Update(const VersionRead& read, bool fromForm = false);
    // A form's save: writes over the pre-added record (insert) or updates over `read`.
    [[nodiscard]] sys::Level Save(const VersionRead& read, bool fromForm = true);
    // Removes the pre-added record through the relations.
    [[nodiscard]] sys::Level CancelAutoInc();

    // A rule of the table's own that goes with each of its records deleted, by this
    // manager or by a cascade from another table: it runs inside the delete's
    // transaction, before the record's children go, with the record as stored in the
    // table's buffer (the buffer is put back afterwards). False refuses the delete:
    // the routine has said why, and everything the delete did rolls back. A routine
    // that puts another record right asks goesWithTheDelete first: a record going
    // with the same delete is left as it is.
    void setDeleteRoutine(std::function<bool()> routine) { deleteRoutine_ = std::move(routine); }
    const std::function<bool()>& deleteRoutine() const { return deleteRoutine_; }

private:
    bool started(bool ok);
    // Whether the record in the buffer is stored as the list that asked for its
    // delete showed it (any other is): message 7 when not.
    bool asShownForDelete();

    FileManager* access_;
    std::function<bool()> deleteRoutine_;
};

// Removes, through their relations, the records that a program ended before their
// form completed or was cancelled left pre-added. Only while no other program
// holds the data. Answers how many were removed.
int removePreAddedLeftovers();

} // namespace db
