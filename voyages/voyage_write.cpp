/*
 * Gathers the records that share leading key values, then relinks or deletes them from that
 * gathered list. Positions are collected before any write, because rewriting a key during a walk
 * in that key's order could skip or repeat rows. Relinking and deleting stop at the first failure
 * and do not undo the rows already done.
 */
#include "voyage_write.h"

#include "platform/db/file_manager.h"

namespace voyages {
namespace {

void put(const Leading& values)
{
    for (const auto& [field, value] : values)
        field->setNumber(db::Dec(value));
}

bool holds(const Leading& values)
{
    for (const auto& [field, value] : values)
        if (field->number() != db::Dec(value))
            return false;
    return true;
}

} // namespace

QList<db::Position> rowsWith(db::FileManager& access, db::Key& key, const Leading& values)
{
    const db::KeptFile kept(access);
    // Without the clear, values left in the later key components could start the walk past the
    // first matching record.
    access.table().clear();
    put(values);
    access.SetKeyFrom(key);
    QList<db::Position> rows;
    // Matching records are adjacent in key order, so the first one with another leading value ends
    // the walk and is not collected.
    while (access.TryNext() == sys::Benign && holds(values))
        rows << access.GetPosition();
    return rows;
}

bool relink(db::FileManager& access, const QList<db::Position>& rows, const Leading& values)
{
    for (const db::Position& p : rows) {
        db::VersionRead row;
        if (access.TryReget(p, row) != sys::Benign)
            return false;
        // a row kept against a record that moved, read again in the move's
        // transaction: it takes the record's new key alone
        if (access.RereadAndWrite(row, [&] { put(values); }, db::FileManager::Refusal::Said,
                                                  db::FileManager::Carried::LinksOnly) != sys::Benign)
            return false;
    }
    return true;
}

bool deleteRows(db::FileManager& access, const QList<db::Position>& rows)
{
    for (const db::Position& p : rows)
        if (access.TryReget(p) != sys::Benign || access.DeleteRecord() != sys::Benign)
            return false;
    return true;
}

} // namespace voyages
