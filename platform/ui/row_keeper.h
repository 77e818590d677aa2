#pragma once

#include "platform/db/field.h"

#include <QList>
#include <QtCore/qnamespace.h>
#include <functional>

class QAbstractItemView;

namespace ui {

// The one rule of the highlighted row of every list the program draws, whatever
// draws it: the browse list, a tree or table of items a window fills by hand, a
// list inside a form. The row the user highlighted is kept by its key across every
// reading of the rows, wherever it now stands: under the same range (what the
// list's own selection takes: its tab, the values its conditions take, the record
// whose rows it lists) and under another that still holds it alike (a tab that
// orders the same records another way, a wider period). Under the same range a row
// gone leaves its place to the row that stands where it stood; another range that
// does not hold it is another list, shown from its first row. So whatever a window
// does before it reads its rows again (a pick list returned, answered or not, a
// form, a filter or "Copiar" pressed, a tab chosen, the window back in front), what
// the user highlighted stays while it is listed.
class RowKeeper {
public:
    // Whether the rows on show were read under `range`, one of them highlighted:
    // a row of theirs that is gone leaves its place to its neighbour.
    bool keepsUnder(const QList<db::Cell>& range) const;
    // The row to highlight among the rows read under `range`, given their keys in
    // the order shown: the highlighted row's, wherever it stands, whatever the
    // range; gone, under the same range, the one at its former place (the last,
    // when fewer are left); otherwise, or with none highlighted, the first. -1 when
    // there are none.
    int rowAmong(const QList<qint64>& keys, const QList<db::Cell>& range) const;
    // The rows on show were read under `range`, the one at `index` (`key`) highlighted
    // (-1: none).
    void shown(const QList<db::Cell>& range, int index, qint64 key);
    // The user highlighted another of the rows on show.
    void highlighted(int index, qint64 key);
    // The key of the row highlighted (meaningless while none is).
    qint64 key() const { return key_; }
    bool hasRow() const { return index_ >= 0; }

private:
    bool read_ = false;
    QList<db::Cell> range_;
    int index_ = -1;
    qint64 key_ = 0;
};

// The key of a row of a list drawn by hand, in its first column's data: the id of
// the record it shows. A row without one is known by what it shows (the texts of
// its columns).
inline constexpr int kRowKeyRole = Qt::UserRole + 0x4b;

// The rows of a list drawn by hand (a tree, table or list of items) set again by
// `fill`, read under `range`, the highlighted row kept by RowKeeper's rule; the
// keeper follows the row the user highlights in the view from then on.
void refillKeepingRow(QAbstractItemView& view, const QList<db::Cell>& range, const std::function<void()>& fill);

// The key of a row of a list drawn by hand, as the keeper knows it.
qint64 rowKeyOf(const QAbstractItemView& view, int row);

} // namespace ui
