/*
 * Shows the lines of a text file in a two-column table by keeping the whole content in one model
 * and cutting each cell out of it on request. Opening a file replaces that content inside a model
 * reset, and the line and cell accessors read from the same model, so their answers follow the
 * latest open. Callers and the row captions count lines from 1, the model's rows from 0.
 */
#include "text_file_viewer.h"

#include <QAbstractTableModel>
#include <QFontDatabase>
#include <QHeaderView>

namespace ui {

class TextLinesModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setLines(db::TextFileContent lines)
    {
        // The view drops what it knows of the old rows on a reset, so the content changes only
        // between these two calls.
        beginResetModel();
        lines_ = std::move(lines);
        endResetModel();
    }
    const db::TextFileContent& lines() const { return lines_; }
    void setHeaders(const QString& first, const QString& second) { headers_ = {first, second}; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(lines_.lineCount()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // Column 0 takes characters 0 to 254 and column 1 takes 255 to 509; a line that ends
        // sooner leaves the cell empty.
        return lines_.line(index.row()).mid(index.column() * TextFileViewer::kColumnWidth, TextFileViewer::kColumnWidth);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section + 1;
        // Gives an empty caption while no headers are set, where plain indexing would run out of
        // range.
        return headers_.value(section);
    }

private:
    db::TextFileContent lines_;
    QStringList headers_;
};

TextFileViewer::TextFileViewer(QWidget* parent) : QTableView(parent), model_(new TextLinesModel(this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    // Fixed row heights and column widths: nothing is measured over the whole file.
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    rows->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QHeaderView* columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(true);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A GPS line is read by its columns: a fixed-pitch font keeps them under each other.
    const QFont captions = font();
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The captions get back the font saved before the view turned to fixed pitch.
    columns->setFont(captions);
}

void TextFileViewer::setHeaders(const QString& first, const QString& second)
{
    model_->setHeaders(first, second);
    // Whichever is wider, 80 average characters or the caption with 16 pixels to spare; the last
    // column stretches by itself.
    setColumnWidth(0, qMax(fontMetrics().averageCharWidth() * 80, horizontalHeader()->fontMetrics().horizontalAdvance(first) + 16));
}

bool TextFileViewer::open(const QString& path)
{
    db::TextFileContent content = db::readTextFile(path);
    const bool opened = content.opened();
    // Done after a failed read too, so the previous file's lines do not stay.
    model_->setLines(std::move(content));
    return opened;
}

int TextFileViewer::lineCount() const
{
    return int(model_->lines().lineCount());
}

QString TextFileViewer::line(int number) const
{
    return model_->lines().line(number - 1);
}

QString TextFileViewer::cell(int row, int column) const
{
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

} // namespace ui
