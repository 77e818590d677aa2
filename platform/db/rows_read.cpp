/*
 * Passes each read to a chain of live watches, linked from the innermost outwards through outer_,
 * where every watch fills its own lists.
 */
#include "rows_read.h"

#include "table.h"

namespace db {
namespace {

RowsRead*& currentWatch()
{
    static RowsRead* current = nullptr;
    return current;
}

} // namespace

RowsRead::RowsRead() : outer_(currentWatch())
{
    currentWatch() = this;
}

RowsRead::~RowsRead()
{
    // Relies on watches ending in the reverse order of their construction.
    currentWatch() = outer_;
}

void RowsRead::read(const Table& table, qint64 row)
{
    if (row == 0)
        return;
    for (RowsRead* w = currentWatch(); w; w = w->outer_) {
        const std::pair<QString, qint64> one{table.label(), row};
        if (w->seen_.contains(one))
            continue;
        w->seen_.insert(one);
        w->rows_ << one;
    }
}

void RowsRead::asked(const Table& table)
{
    for (RowsRead* w = currentWatch(); w; w = w->outer_)
        w->asked_.insert(table.label());
}

} // namespace db
