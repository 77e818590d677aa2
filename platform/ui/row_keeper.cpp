/*
 * Keeps a list's highlighted row across refills by remembering its key, its index and the range it
 * was read under. For item views, a keeper object parented to the view holds that state between
 * calls and updates it from the selection model's signal. A refill mutes that signal, runs the
 * caller's fill, collects the new rows' keys, asks the rule for a row, highlights it and records
 * the result for the next refill.
 */
#include "row_keeper.h"

#include <QAbstractItemView>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>

namespace ui {

bool RowKeeper::keepsUnder(const QList<db::Cell>& range) const
{
    return read_ && index_ >= 0 && range == range_;
}

int RowKeeper::rowAmong(const QList<qint64>& keys, const QList<db::Cell>& range) const
{
    if (keys.isEmpty())
        return -1;
    if (!read_ || index_ < 0)
        return 0;
    // Where keys repeat, the first match wins.
    const qsizetype at = keys.indexOf(key_);
    if (at >= 0)
        return int(at);
    // With index_ 4 and three keys left, the bound gives row 2; with index_ 1 it gives row 1.
    return keepsUnder(range) ? qBound(0, index_, int(keys.size()) - 1) : 0;
}

void RowKeeper::shown(const QList<db::Cell>& range, int index, qint64 key)
{
    read_ = true;
    range_ = range;
    highlighted(index, key);
}

void RowKeeper::highlighted(int index, qint64 key)
{
    index_ = index;
    key_ = index >= 0 ? key : 0;
}

namespace {

// The keeper of a view drawn by hand, living with it: it follows the row the user
// highlights, except while the rows are being set again.
class ItemRowKeeper : public QObject {
public:
    static constexpr const char* kName = "ui::ItemRowKeeper";

    explicit ItemRowKeeper(QAbstractItemView& view) : QObject(&view), view_(&view) { setObjectName(kName); }

    RowKeeper keeper;
    bool filling = false;

    // The view's selection model, followed (a view given another model has another).
    void follow()
    {
        QItemSelectionModel* selection = view_->selectionModel();
        if (!selection || selection == followed_)
            return;
        // Without this, a former model still alive would go on reporting its rows to the keeper.
        if (followed_)
            disconnect(followed_, nullptr, this, nullptr);
        followed_ = selection;
        connect(selection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
            // Changes of current row during a refill are not the user's; recording them would lose
            // the key that rowAmong is about to look for.
            if (filling)
                return;
            keeper.highlighted(current.isValid() ? current.row() : -1,
                               current.isValid() ? rowKeyOf(*view_, current.row()) : 0);
        });
    }

private:
    QAbstractItemView* view_;
    // Turns null if the selection model is destroyed, so follow() never disconnects from a dead
    // one.
    QPointer<QItemSelectionModel> followed_;
};

ItemRowKeeper& keeperOf(QAbstractItemView& view)
{
    // found by its name: a class without a meta-object of its own is no type to find by
    auto* keeper = dynamic_cast<ItemRowKeeper*>(
        view.findChild<QObject*>(QLatin1String(ItemRowKeeper::kName), Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new ItemRowKeeper(view);
    keeper->follow();
    return *keeper;
}

} // namespace

qint64 rowKeyOf(const QAbstractItemView& view, int row)
{
    const QAbstractItemModel* model = view.model();
    if (!model || row < 0 || row >= model->rowCount())
        return 0;
    const QVariant key = model->index(row, 0).data(kRowKeyRole);
    if (key.isValid())
        return key.toLongLong();
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->index(row, c).data(Qt::DisplayRole).toString();
    // The separator keeps "ab", "c" apart from "a", "bc"; rows showing the same texts share a key.
    return qint64(qHash(texts.join(QChar(0x1f))));
}

void refillKeepingRow(QAbstractItemView& view, const QList<db::Cell>& range, const std::function<void()>& fill)
{
    ItemRowKeeper& item = keeperOf(view);
    item.filling = true;
    fill();
    // The fill may have given the view another model, and with it another selection model.
    item.follow();
    QList<qint64> keys;
    const QAbstractItemModel* model = view.model();
    for (int r = 0; model && r < model->rowCount(); ++r)
        keys << rowKeyOf(view, r);
    const int at = item.keeper.rowAmong(keys, range);
    if (at >= 0 && view.selectionModel()) {
        const QModelIndex index = model->index(at, 0);
        view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view.scrollTo(index);
    } else if (view.selectionModel()) {
        view.selectionModel()->clearCurrentIndex();
    }
    item.filling = false;
    // An empty list records -1, so the next refill that has rows starts at the first.
    item.keeper.shown(range, at, at >= 0 ? keys[at] : 0);
}

} // namespace ui
