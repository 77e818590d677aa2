/*
 * Keeps, per table storage and row id, the version the last noted write left and a count of
 * changes. Live watches form a chain, and a write made during a form's save is noted in the target
 * of each.
 */
#include "rows_written.h"

#include "file_manager.h"
#include "one_transaction.h"
#include "statement.h"
#include "store.h"
#include "table.h"

#include <sqlite3.h>

namespace db {
namespace {

WritesWatch*& innermostWatch()
{
    static WritesWatch* current = nullptr;
    return current;
}

} // namespace

bool RowsWritten::leftAsStored(FileManager& access) const
{
    const qint64 row = access.currentRowid();
    const auto it = versions_.constFind({&access.table().storage(), row});
    if (row == 0 || it == versions_.constEnd() || !access.ensureOpen())
        return false;
    Statement& s = Store::instance().cached(QStringLiteral("SELECT _ver FROM %1 WHERE _row=?").arg(access.sqlTable()));
    s.bind(1, row);
    const int rc = s.step();
    // No row found reads as kGone, so a noted deletion matches a missing record. A failed step
    // also gives kGone, which is why rc is tested again below.
    const qint64 now = rc == SQLITE_ROW ? s.int64(0) : kGone;
    s.reset();
    return (rc == SQLITE_ROW || rc == SQLITE_DONE) && now == *it;
}

int RowsWritten::changes(const Table& table, qint64 row) const
{
    return changes_.value({&table.storage(), row});
}

void RowsWritten::note(const Table& table, qint64 row, qint64 version, bool change)
{
    // The version is replaced while the count adds up: two changes leaving versions 5 and 6 keep 6
    // and a count of 2.
    versions_.insert({&table.storage(), row}, version);
    if (change)
        ++changes_[{&table.storage(), row}];
}

WritesWatch::WritesWatch(std::shared_ptr<RowsWritten> into) : outer_(innermostWatch()), into_(std::move(into))
{
    innermostWatch() = this;
}

WritesWatch::~WritesWatch()
{
    innermostWatch() = outer_;
}

void WritesWatch::written(const Table& table, qint64 row, qint64 version, bool change)
{
    // what a form's OK wrote, the user's doing; not what a window writes by itself
    if (!FormSave::inProgress())
        return;
    for (WritesWatch* w = innermostWatch(); w; w = w->outer_)
        if (w->into_)
            w->into_->note(table, row, version, change);
}

} // namespace db
