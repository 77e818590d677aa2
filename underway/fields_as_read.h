#pragma once

#include "platform/db/field.h"

#include <QHash>

#include <initializer_list>

// What the windows of a leg's crew-list data held in the fields they write, as
// they read them. Their OK writes a record only when a value it would write
// differs from the one read: a record the user changed nothing of (and nothing
// the window computes from it changed) is not written, its version and mark of
// change left as they were.
namespace underway {

class FieldsAsRead {
public:
    // What the buffers hold now in these fields is what was read.
    void note(std::initializer_list<const db::Field*> fields);
    // What was read in one field, given rather than taken from its buffer.
    void note(const db::Field& field, const db::Cell& value) { read_.insert(&field, value); }
    // Whether the buffers hold now, in any of these fields, other than was read (a
    // field never read counts as other: its record was not there).
    bool changed(std::initializer_list<const db::Field*> fields) const;

private:
    QHash<const db::Field*, db::Cell> read_;
};

} // namespace underway
