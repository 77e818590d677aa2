/*
 * Shows a database view one page at a time: rows_ holds only the rows on screen, and current_ is
 * the highlighted one among them. Moves beyond the page, tab changes and refreshes read rows
 * through view_ and end in display(), which formats them, hands the texts to the table model and
 * loads the highlighted row into the record buffers that forms and details read. Moves within the
 * page go through setCurrentIndex() and read no new page. A reading starts with
 * reading_.restart(), so that display() can tell whether anything failed since. Nothing is read
 * for the screen until the first show event, which sets the column widths and the page size.
 */
#include "browse_list.h"

#include "control_look.h"
#include "window.h"

#include "platform/db/file_manager.h"
#include "platform/db/read_failure.h"
#include "platform/sys/message_port.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ui {

namespace {
// How many ReadAfterOtherWindows objects are alive. While it is above zero, refresh() remembers a
// highlighted row that has vanished, and the next readSelection() refuses once. A count rather
// than a flag lets such scopes nest.
int readingsAfterOtherWindows = 0;
}

BrowseList::ReadAfterOtherWindows::ReadAfterOtherWindows()
{
    ++readingsAfterOtherWindows;
}

BrowseList::ReadAfterOtherWindows::~ReadAfterOtherWindows()
{
    --readingsAfterOtherWindows;
}

// The rows on show, as the texts of their columns.
class PageModel : public QAbstractTableModel {
public:
    // The model reads the list's own columns_ through this pointer, so the columns must outlive
    // it.
    explicit PageModel(const QList<Column>* columns) : columns_(columns) {}

    // A cell's background while its row is highlighted.
    static constexpr int HighlightedBackgroundRole = Qt::UserRole + 1;

    // Replaces the whole page. With the same number of rows only dataChanged is sent, which keeps
    // the selection and the layout; any other number resets the model, which drops the selection,
    // so display() selects the row again afterwards. An empty page also takes the reset, as it has
    // no first cell to name in dataChanged.
    void setCells(QList<QStringList> cells, QList<QList<CellColours>> colours)
    {
        if (cells.size() == cells_.size() && !cells_.isEmpty()) {
            // the same shape: new texts in place, without laying the view out again
            cells_ = std::move(cells);
            colours_ = std::move(colours);
            emit dataChanged(index(0, 0), index(int(cells_.size()) - 1, columnCount() - 1),
                             {Qt::DisplayRole, Qt::BackgroundRole, HighlightedBackgroundRole, Qt::ForegroundRole,
                              Qt::DecorationRole});
            return;
        }
        beginResetModel();
        cells_ = std::move(cells);
        colours_ = std::move(colours);
        endResetModel();
    }
    // value() gives default colours for a row or column out of range, which is what lets colours_
    // stay empty when no column has colours.
    CellColours colours(int row, int column) const { return colours_.value(row).value(column); }
    // The column list lives outside the model, so the view learns of a new column only through
    // this reset.
    void columnsChanged()
    {
        beginResetModel();
        endResetModel();
    }
    const QList<QStringList>& cells() const { return cells_; }

    // A table has no children: a valid parent must give no rows, or views would take the cells for
    // a tree.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cells_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns_->size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= cells_.size())
            return {};
        if (role == Qt::DisplayRole)
            return cells_[index.row()].value(index.column());
        if (role == Qt::TextAlignmentRole)
            return int((*columns_)[index.column()].alignment | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole || role == HighlightedBackgroundRole) {
            const CellColours c = colours(index.row(), index.column());
            const QColor& colour = role == Qt::BackgroundRole ? c.background : c.highlighted;
            // An invalid variant means the cell has no colour of its own, and the view falls back
            // to its palette.
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        if (role == Qt::ForegroundRole) {
            const QColor colour = colours(index.row(), index.column()).text;
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        if (role == Qt::DecorationRole) {
            const QIcon icon = colours(index.row(), index.column()).icon;
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_->size())
            return (*columns_)[section].header;
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section < columns_->size()) {
            const Column& c = (*columns_)[section];
            // A header alignment of zero stands for none given: the header then follows its
            // column's alignment.
            return int((c.headerAlignment ? c.headerAlignment : c.alignment) | Qt::AlignVCenter);
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    const QList<Column>* columns_;
    QList<QStringList> cells_;
    QList<QList<CellColours>> colours_;   // empty when no column is coloured
};

// Paints a highlighted cell on its own highlighted background when it has one.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant highlighted = index.data(PageModel::HighlightedBackgroundRole);
        const QVariant text = index.data(Qt::ForegroundRole);
        // Only a selected cell with a colour of its own needs the changed palette; all others are
        // painted the ordinary way.
        if (!(option.state & QStyle::State_Selected) || (!highlighted.isValid() && !text.isValid())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // a text of its own colour keeps it on the highlighted row too
        QStyleOptionViewItem o(option);
        // The style takes a selected cell's colours from the palette's highlight roles. Both
        // groups are set, so that the cell keeps its colours when the focus goes to another
        // window.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            if (highlighted.isValid())
                o.palette.setColor(group, QPalette::Highlight, highlighted.value<QColor>());
            if (text.isValid())
                o.palette.setColor(group, QPalette::HighlightedText, text.value<QColor>());
        }
        QStyledItemDelegate::paint(painter, o, index);
    }
};

// Captions over groups of columns ("Tipo de tarea" over its code and description).
class GroupHeader : public QWidget {
public:
    // first and last are column indexes, both included.
    struct Group {
        QString caption;
        int first;
        int last;
    };
    GroupHeader(QTableView* table, QWidget* parent) : QWidget(parent), table_(table)
    {
        setFixedHeight(fontMetrics().height() + 6);
        // The captions' places are worked out from the header at each painting, so a resized
        // column or a sideways scroll needs no more than a repaint.
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
        connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
    QList<Group> groups;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QHeaderView* header = table_->horizontalHeader();
        // the viewport is a sibling's child: meet in the common parent
        const int offset = table_->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
        for (const Group& g : groups) {
            const int x1 = offset + header->sectionViewportPosition(g.first);
            const int x2 = offset + header->sectionViewportPosition(g.last) + header->sectionSize(g.last);
            // drawRect's outline covers one pixel more than the rectangle's width and height. With
            // x1 = 1 and x2 = 101 the width is 99 and the frame covers pixels 1 to 100, leaving
            // 101 to the next group.
            const QRect r(x1, 0, x2 - x1 - 1, height() - 1);
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r, Qt::AlignCenter, g.caption);
        }
    }

private:
    QTableView* table_;
};

// One detail under the list. Exactly one of edit and lines is set and the other is null, which is
// how updateDetails() knows where the text goes. text() reads the record buffers, so it gives the
// right answer only while the highlighted row is loaded.
struct BrowseList::Detail {
    QLineEdit* edit;
    QPlainTextEdit* lines;
    std::function<QString()> text;
};

BrowseList::BrowseList(db::Table& table, QWidget* parent) : QWidget(parent), table_(&table), view_(table)
{
    // One tab without a caption exists from the start, so that mainTab() and the code reading
    // tabs_[tab_] work for a list without a tab bar.
    tabs_.append(ListTab{});
    model_ = new PageModel(&columns_);
    tableView_ = new QTableView(this);
    tableView_->setModel(model_);
    tableView_->setItemDelegate(new CellDelegate(tableView_));
    tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView_->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table holds just one page, so its own bar would measure that page and not the view.
    // scrollBar_ beside it stands for the whole view.
    tableView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableView_->verticalHeader()->hide();
    // Rows share one fixed height, which visibleRows() relies on when it divides the viewport's
    // height by it.
    tableView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableView_->verticalHeader()->setDefaultSectionSize(tableView_->fontMetrics().height() + 8);
    tableView_->horizontalHeader()->setHighlightSections(false);
    tableView_->horizontalHeader()->setStretchLastSection(true);
    tableView_->setWordWrap(false);
    tableView_->setTabKeyNavigation(false);
    // Key presses arrive at the table, but wheel and mouse events at its viewport, so both are
    // watched.
    tableView_->installEventFilter(this);
    tableView_->viewport()->installEventFilter(this);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    // The bar's value is a rough place, not a row number: updateScrollBar() sets 0 at the start of
    // the view, 100 at its end and 50 anywhere between.
    scrollBar_->setRange(0, 100);
    scrollBar_->setPageStep(10);

    connect(tableView_, &QTableView::clicked, this, [this](const QModelIndex& i) { setCurrentIndex(i.row()); });
    connect(tableView_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        setCurrentIndex(i.row());
        emit activated();
    });
    // Arrow and trough clicks become list moves. Dragging falls to the default case, and the rows
    // are read when the slider is released.
    connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: lineDown(); break;
        case QAbstractSlider::SliderSingleStepSub: lineUp(); break;
        case QAbstractSlider::SliderPageStepAdd: pageDown(); break;
        case QAbstractSlider::SliderPageStepSub: pageUp(); break;
        case QAbstractSlider::SliderToMinimum: top(); break;
        case QAbstractSlider::SliderToMaximum: bottom(); break;
        default: break;
        }
        // Qt sets the bar's value after this signal's receivers return, which would undo what the
        // move set. The queued call comes after that and puts the bar where the rows really are.
        QMetaObject::invokeMethod(this, [this] { updateScrollBar(More::Unknown, More::Unknown); }, Qt::QueuedConnection);
    });
    // The two ends go to the real first and last page; a place between is turned into a fraction
    // of the view. Released at 37 of 100, the list shows the page from fraction 0.37, with its
    // first row highlighted.
    connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] {
        reading_.restart();
        const int v = scrollBar_->value();
        if (v <= scrollBar_->minimum())
            top();
        else if (v >= scrollBar_->maximum())
            bottom();
        else
            display(view_.atFraction(double(v) / scrollBar_->maximum(), pageSize_), 0);
    });

    auto* rowLayout = new QHBoxLayout;
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addWidget(tableView_);
    rowLayout->addWidget(scrollBar_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(rowLayout, 1);
    // Under the rows, while what the list shows is not all there is.
    unreadNotice_ =
        new QLabel(QStringLiteral("No se pudieron leer todos los registros: la lista está incompleta."), this);
    unreadNotice_->setObjectName(QStringLiteral("unreadNotice"));
    QPalette red = unreadNotice_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    unreadNotice_->setPalette(red);
    unreadNotice_->hide();
    layout->addWidget(unreadNotice_);
    // whoever reads the list's view (a total beside it), a failure is the list's
    view_.setFailureHook([this] { readingFailed(); });
}

BrowseList::~BrowseList()
{
    // The details are plain structs without a Qt parent; the widgets they point to belong to the
    // list's widget tree and go with it.
    qDeleteAll(detailFields_);
    // The model was made without a parent, so it is deleted by hand.
    delete model_;
}

// Adds a column showing a field of the record loaded for each row. The field is kept by address
// and must outlive the list. The returned reference serves to set more on the column at once:
// adding another column may move the list's storage and leave it dangling.
Column& BrowseList::addColumn(db::Field& field, const QString& header, const QString& picture, int width)
{
    Column c;
    c.header = header;
    c.picture = Picture(picture);
    c.width = width;
    c.field = &field;
    c.alignment = c.picture.rightAligned() ? Qt::AlignRight : Qt::AlignLeft;
    columns_.append(c);
    model_->columnsChanged();
    return columns_.last();
}

// Adds a column whose text comes from a function, called once for each row while display() has
// that row in the record buffers. The returned reference is good until the next column is added,
// as with addColumn().
Column& BrowseList::addComputed(const QString& header, const QString& picture, int width, std::function<QString()> text)
{
    Column c;
    c.header = header;
    c.picture = Picture(picture);
    c.width = width;
    c.computed = std::move(text);
    c.alignment = c.picture.rightAligned() ? Qt::AlignRight : Qt::AlignLeft;
    columns_.append(c);
    model_->columnsChanged();
    return columns_.last();
}

void BrowseList::addHeaderGroup(const QString& caption, int firstColumn, int lastColumn)
{
    if (!groupHeader_) {
        groupHeader_ = new GroupHeader(tableView_, this);
        // The captions go directly above the rows, below the tab bar if there is one. A tab bar
        // made later takes place 0 and pushes them down, so the two can be added in either order.
        static_cast<QVBoxLayout*>(layout())->insertWidget(hasTabs_ ? 1 : 0, groupHeader_);
    }
    groupHeader_->groups.append({caption, firstColumn, lastColumn});
}

// The caption over a column, or an empty string when no group spans it. Where groups overlap, the
// one added first wins.
QString BrowseList::headerGroup(int column) const
{
    if (groupHeader_)
        for (const GroupHeader::Group& g : groupHeader_->groups)
            if (column >= g.first && column <= g.last)
                return g.caption;
    return {};
}

void BrowseList::addJoin(db::Table& table, db::Key& key, std::initializer_list<db::Field*> fields)
{
    view_.addJoin(table, key, fields);
}

// The first tab. What is set on it before the first addTab() is lost, because that call drops the
// tab the list began with.
ListTab& BrowseList::mainTab()
{
    return tabs_[0];
}

// Adds a tab with its own order. The first call also makes the bar and drops the initial tab, so
// that the indexes of tabs_ and of the bar agree. The returned reference is good until the next
// addTab(), which may move the tabs.
ListTab& BrowseList::addTab(const QString& caption, db::Key* key)
{
    if (!hasTabs_) {
        hasTabs_ = true;
        tabs_.clear();
        tabBar_ = new QTabBar(this);
        tabBar_->setExpanding(false);
        // Tabs that do not fit beside each other scroll with the bar's arrows, each
        // named whole: however many a list has, they never make its window wider.
        tabBar_->setUsesScrollButtons(true);
        tabBar_->setElideMode(Qt::ElideNone);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, tabBar_);
        // tab_ must be set first, as applyTab() and the reading after it work on tabs_[tab_]. The
        // highlighted record stays highlighted if the new tab holds it too; otherwise the list
        // starts from its top.
        connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
            tab_ = index;
            applyTab();
            showKeptRowOrTop();
            emit tabApplied(tab_);
        });
    }
    ListTab tab;
    tab.caption = caption;
    tab.key = key;
    tabs_.append(tab);
    // A tab bar makes its first tab current and signals it; unblocked, that would read the rows
    // while the tab has still to be given its conditions.
    const QSignalBlocker block(tabBar_);
    tabBar_->addTab(caption);
    return tabs_.last();
}

// Step locating: a character typed on the rows goes straight to the first row at or after it, by
// way of eventFilter() and stepLocate().
void BrowseList::setStepLocator(db::Field& field)
{
    mainTab().locator = ListTab::Locator::Step;
    mainTab().locatorField = &field;
}

// Entry locating: the text is typed in a field under the rows, and the list moves once that entry
// is finished.
void BrowseList::setEntryLocator(db::Field& field, const QString& prompt)
{
    mainTab().locator = ListTab::Locator::Entry;
    mainTab().locatorField = &field;
    makeLocatorEntry(prompt);
}

void BrowseList::setEntryLocator(int tab, db::Field& field, const QString& tip)
{
    ListTab& t = tabs_[tab];
    t.locator = ListTab::Locator::Entry;
    t.locatorField = &field;
    t.locatorTip = tip;
    makeLocatorEntry(QStringLiteral("Situarse en:"));
}

void BrowseList::makeLocatorEntry(const QString& prompt)
{
    // All tabs share one entry, so the first prompt given is the one that stays.
    if (locatorEntry_)
        return;
    auto* row = new QHBoxLayout;
    locatorPrompt_ = new QLabel(prompt, this);
    locatorEntry_ = new QLineEdit(this);
    locatorPrompt_->setBuddy(locatorEntry_);
    row->addWidget(locatorPrompt_);
    row->addWidget(locatorEntry_, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(locatorEntry_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the entry loses the focus, so the tab on show is asked
        // whether it locates by entry at all.
        if (tabs_.value(tab_).locator == ListTab::Locator::Entry)
            locateText(locatorEntry_->text());
    });
}

// Opens a new group of details. Groups stand in columns side by side: beside starts a new column,
// otherwise the group goes under the one before it. Details added afterwards go into this group,
// because details_ now points to its form.
void BrowseList::addDetailGroup(const QString& title, bool beside)
{
    if (!detailRow_) {
        detailRow_ = new QHBoxLayout;
        static_cast<QVBoxLayout*>(layout())->addLayout(detailRow_);
    }
    if (beside || !detailColumn_) {
        detailColumn_ = new QVBoxLayout;
        detailRow_->addLayout(detailColumn_, 1);
    }
    QWidget* group = title.isEmpty() ? new QWidget(this) : new QGroupBox(title, this);
    details_ = new QFormLayout(group);
    if (title.isEmpty())
        details_->setContentsMargins(0, 0, 0, 0);
    detailColumn_->addWidget(group);
}

QFormLayout* BrowseList::detailForm()
{
    // Details added before any group was opened get one without a title.
    if (!details_)
        addDetailGroup(QString());
    return details_;
}

QLineEdit* BrowseList::addDetail(const QString& label, db::Field& field, const QString& picture)
{
    const Picture p(picture);
    // The picture is copied into the function, but the field is held by reference and read anew
    // each time the details are updated, so it must outlive the list.
    return addDetail(label, [&field, p] { return p.format(field); });
}

QLineEdit* BrowseList::addDetail(const QString& label, std::function<QString()> text)
{
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(true);
    showReadOnly(edit, true);
    edit->setFocusPolicy(Qt::NoFocus);
    if (label.isEmpty())
        detailForm()->addRow(edit);   // the whole width of its group
    else
        detailForm()->addRow(label, edit);
    detailFields_.append(new Detail{edit, nullptr, std::move(text)});
    return edit;
}

void BrowseList::addDetailText(const QString& label, db::Field& field, int lines)
{
    auto* edit = new QPlainTextEdit(this);
    edit->setReadOnly(true);
    showReadOnly(edit, true);
    edit->setFocusPolicy(Qt::NoFocus);
    // Room for whole lines plus the frame at both edges and a little padding: 3 lines of 16 pixels
    // with a frame of 1 give 48 + 2 + 8 = 58.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 2 * edit->frameWidth() + 8);
    detailForm()->addRow(label, edit);
    detailFields_.append(new Detail{nullptr, edit, [&field] { return field.text(); }});
}

int BrowseList::currentTab() const
{
    return tab_;
}

void BrowseList::setCurrentTab(int index)
{
    if (tabBar_)
        tabBar_->setCurrentIndex(index);
}

db::View& BrowseList::view()
{
    // Counted or summed before the list first shows (a total beside a list on a
    // tab not yet in sight), the view holds the rows it will show, not the table's.
    if (!filled_)
        applyTabToView();
    return view_;
}

void BrowseList::applyTabToView()
{
    const ListTab& tab = tabs_[tab_];
    // The last tab's conditions go first, since tab.conditions() adds its own to whatever the view
    // holds. It runs at each application, so conditions that depend on current values take them
    // afresh.
    view_.clearConditions();
    view_.setOrder(tab.key);
    view_.setThenBy(tab.thenBy, tab.thenByDescending);
    if (tab.conditions)
        tab.conditions(view_);
}

// Makes the view and the locator entry follow the current tab. It reads no rows: the caller must
// show some afterwards.
void BrowseList::applyTab()
{
    applyTabToView();
    const ListTab& tab = tabs_[tab_];
    if (locatorEntry_) {
        const bool entry = tab.locator == ListTab::Locator::Entry;
        locatorEntry_->setVisible(entry);
        locatorPrompt_->setVisible(entry);
        locatorEntry_->setToolTip(entry ? tab.locatorTip : QString());
        locatorEntry_->clear();
    }
}

int BrowseList::visibleRows() const
{
    const int rowHeight = qMax(1, tableView_->verticalHeader()->defaultSectionSize());
    const int height = tableView_->viewport()->height();
    // Whole rows only: 205 pixels at 24 a row make 8. At least one, so that a list squeezed to
    // nothing still has a page to read.
    return qMax(1, height / rowHeight);
}

// Dates, times and numbers are never cut: their column is at least as wide as the
// picture's digits in the list's font (the designs' widths assume a narrower one),
// with the margins the list draws a cell's text within, and no more: a text column
// beside them (a voyage's description) takes the room they leave.
int BrowseList::naturalWidth(const Column& c) const
{
    const Picture::Kind kind = c.picture.kind();
    // Zero makes no demand: the design's width and the header decide for other kinds.
    if (kind != Picture::Kind::Date && kind != Picture::Kind::Time && kind != Picture::Kind::Number)
        return 0;
    const QFontMetrics metrics(tableView_->font());
    const int margin = tableView_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tableView_) + 1;
    // For a picture of 10 characters, digits 7 pixels wide and a margin of 3, this gives 70 + 6 +
    // 4 = 80.
    return metrics.horizontalAdvance(QString(c.picture.width(), QLatin1Char('0'))) + 2 * margin + 4;
}

// The widths the columns open with: as the design gives them, and never narrower
// than their header's text (nor a group's caption over them) or a number's digits,
// so that only a window made too narrow cuts them, with "…".
QList<int> BrowseList::columnWidths() const
{
    const QHeaderView* header = tableView_->horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    QList<int> widths;
    for (const Column& c : columns_) {
        const int text = c.header.isEmpty() ? 0 : metrics.horizontalAdvance(c.header) + margins;
        // A width of zero or less marks a hidden column and stays zero here; showEvent() hides the
        // columns that come out so.
        widths << (c.width <= 0 ? 0 : std::max({dialogUnitsX(c.width, tableView_), naturalWidth(c), text}));
    }
    if (groupHeader_) {
        for (const GroupHeader::Group& g : groupHeader_->groups) {
            const int caption = groupHeader_->fontMetrics().horizontalAdvance(g.caption) + margins;
            int spanned = 0;
            for (int i = g.first; i <= g.last && i < widths.size(); ++i)
                spanned += widths[i];
            // A caption wider than its columns widens the last visible one: columns of 40 and 60
            // under a caption of 130 become 40 and 90. Hidden columns are stepped over, as a width
            // given to one would bring it into sight. A group whose columns are all hidden changes
            // nothing.
            int last = qMin(g.last, int(widths.size()) - 1);
            while (last > g.first && widths[last] == 0)
                --last;
            if (spanned < caption && last >= 0 && widths[last] > 0)
                widths[last] += caption - spanned;
        }
    }
    return widths;
}

// Wide enough for all columns at their opening widths, with the table's frame and the scroll bar.
QSize BrowseList::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    int width = 2 * tableView_->frameWidth() + scrollBar_->sizeHint().width() + 2;
    for (int w : columnWidths())
        width += w;
    hint.setWidth(qMax(hint.width(), width));
    return hint;
}

namespace {
// The rows a list keeps room for, and the characters of a column that gives way.
constexpr int kLeastRows = 2;
constexpr int kFirstWords = 12;
} // namespace

QSize BrowseList::minimumSizeHint() const
{
    QSize least = QWidget::minimumSizeHint();
    const QHeaderView* header = tableView_->horizontalHeader();
    const int frames = 2 * tableView_->frameWidth();
    const int rows = header->sizeHint().height() + kLeastRows * tableView_->verticalHeader()->defaultSectionSize()
        + frames;
    const int view = tableView_->minimumSizeHint().height();
    // The table's own share of the minimum is swapped for the header and the least rows where
    // those need more: a minimum of 150 with 70 for the table and 82 for the rows becomes 162.
    least.setHeight(least.height() - view + qMax(rows, view));
    bool givesWay = false;
    int width = frames + scrollBar_->sizeHint().width() + 2;
    const QList<int> widths = columnWidths();
    const int firstWords = kFirstWords * tableView_->fontMetrics().averageCharWidth();
    for (int i = 0; i < widths.size(); ++i) {
        if (widths[i] <= 0)
            continue;
        // A stretching column can shrink, so it counts for no more than its first words; the other
        // columns count whole.
        if (header->sectionResizeMode(i) == QHeaderView::Stretch) {
            givesWay = true;
            width += qMin(widths[i], firstWords);
        } else {
            width += widths[i];
        }
    }
    // Only a list with a stretching column asks for this width. Without one the layout's own
    // minimum stands.
    if (givesWay)
        least.setWidth(qMax(least.width(), width));
    return least;
}

void BrowseList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first show does the filling, when the layout has given the table its height and the page
    // size can be measured. Later shows keep the rows as they are.
    if (!filled_) {
        const QList<int> widths = columnWidths();
        for (int i = 0; i < columns_.size(); ++i) {
            if (widths[i] <= 0)
                tableView_->setColumnHidden(i, true);
            else
                tableView_->setColumnWidth(i, widths[i]);
        }
        pageSize_ = visibleRows();
        applyTab();
        // Set before the first reading: from here on display() may put the reading off behind a
        // modal window, and view() no longer applies the tab by itself.
        filled_ = true;
        QList<db::View::Row> around;
        int at = 0;
        reading_.restart();
        // Zero means no row was asked for. A row that the current tab does not hold falls back to
        // the top as well.
        if (openOn_ != 0 && pageAround(openOn_, &around, &at))
            display(around, at);
        else
            top();
        emit tabApplied(tab_);
    }
}

void BrowseList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int rows = visibleRows();
    // Only a change in the number of whole rows calls for a reading. The page keeps its first row,
    // and display() pulls the highlight back into it: row 8 of a page cut to 6 rows becomes row 5.
    if (filled_ && rows != pageSize_) {
        pageSize_ = rows;
        reading_.restart();
        if (rows_.isEmpty())
            top();
        else
            display(view_.atOrAfter(rows_.first(), pageSize_), current_);
    }
}

// Shows rows read from the view (read backwards when `backwards`: nearest first),
// one more than a page when there was one: it tells that more lie beyond.
void BrowseList::fill(QList<db::View::Row> rows, int current, bool backwards, More before, More after)
{
    // With a page of 10 the callers ask for 11. If 11 come, more lie beyond and the last is
    // dropped; it is the farthest one in either direction, which is why this comes before the
    // reversal.
    const bool beyond = rows.size() > pageSize_;
    if (beyond)
        rows.removeLast();
    (backwards ? before : after) = beyond ? More::Yes : More::No;
    // Rows read backwards are turned into the view's order. A negative current then means the last
    // row, as bottom() asks.
    if (backwards) {
        std::reverse(rows.begin(), rows.end());
        if (current < 0)
            current = int(rows.size()) - 1;
    }
    display(rows, current, before, after);
}

// Shows the notice at each failure but signals only the first, until display() has a reading
// without failures and clears failed_. Meanwhile the row buttons stay disabled.
void BrowseList::readingFailed()
{
    unreadNotice_->show();
    if (!failed_) {
        failed_ = true;
        updateRowButtons();
        emit readFailed();
    }
}

void BrowseList::addRowButton(QAbstractButton* button)
{
    rowButtons_ << button;
    // before its first reading the list does not know whether it has rows: the
    // button stands as its window made it until then
    if (filled_)
        updateRowButtons();
}

void BrowseList::updateRowButtons()
{
    // Buttons that act on a row need a highlighted one, and a list that was read whole.
    const bool row = current_ >= 0 && !failed_;
    // The pointers turn null when a button is destroyed, so a window may delete its buttons before
    // the list.
    for (const QPointer<QAbstractButton>& b : std::as_const(rowButtons_))
        if (b)
            b->setEnabled(row);
}

// True when a modal window stands over the list: the caller must then stop, and a refresh() is
// left to run when the list is in front again. Before the first filling it is false.
bool BrowseList::waitsBehindCalledWindow()
{
    if (!filled_ || !isBehindModalWindow(this))
        return false;
    whenInFront(this, "rows", [this] { refresh(); });
    return true;
}

// Makes these rows the page and current its highlight, which may lie out of range. Callers restart
// reading_ before they read the rows, since the failure check at the end covers everything from
// there on. before and after say whether more rows lie beyond; what is unknown is looked up for
// the scroll bar.
void BrowseList::display(const QList<db::View::Row>& rows, int current, More before, More after)
{
    // Behind a form called over the list, the highlighted row would go into the
    // record the form edits: the list reads again once the form has returned.
    if (waitsBehindCalledWindow())
        return;
    rows_ = rows;
    // Each row is loaded into the record buffers to work out its texts, so their contents are put
    // aside and put back. For an empty page nothing is loaded afterwards, and the buffers keep
    // what they held.
    const QList<db::Record> buffers = view_.saveBuffers();
    const bool coloured =
        std::any_of(columns_.begin(), columns_.end(), [](const Column& c) { return bool(c.colours); });
    QList<QStringList> cells;
    QList<QList<CellColours>> colours;
    cells.reserve(rows_.size());
    for (const db::View::Row& row : rows_) {
        view_.load(row);
        QStringList texts;
        QList<CellColours> rowColours;
        for (const Column& c : columns_) {
            if (c.computed)
                texts << c.computed();
            else if (c.picture.kind() == Picture::Kind::None)
                texts << c.field->text();
            else
                texts << c.picture.format(*c.field);
            if (coloured)
                rowColours << (c.colours ? c.colours() : CellColours{});
        }
        cells << texts;
        if (coloured)
            colours << rowColours;
    }
    view_.restoreBuffers(buffers);
    model_->setCells(cells, colours);
    // -1 stands for no row; any other index is brought within the page, so 9 on a page of 4
    // becomes 3.
    current_ = rows_.isEmpty() ? -1 : qBound(0, current, int(rows_.size()) - 1);
    keeper_.shown(rangeNow(), current_, current_ >= 0 ? rows_[current_].rowid : 0);
    // The highlighted row is loaded before the details are updated and the row announced, because
    // both work from the record buffers.
    if (current_ >= 0) {
        tableView_->selectRow(current_);
        loadSelection();
    }
    updateScrollBar(before, after);
    updateDetails();
    // the rows, and what each of them looked up, since the reading began
    if (reading_.failed()) {
        readingFailed();
    } else {
        failed_ = false;
        unreadNotice_->hide();
    }
    announceRow();
}

void BrowseList::announceRow()
{
    updateRowButtons();
    const qint64 row = current_ >= 0 ? rows_[current_].rowid : 0;
    // rowChanged tells of another record, rowShown of each showing: a refresh that finds the same
    // row emits only the second. The first announcement always counts as a change, even for an
    // empty list, whose row is 0.
    const bool changed = !announced_ || row != announcedRow_;
    announced_ = true;
    announcedRow_ = row;
    if (changed)
        emit rowChanged();
    emit rowShown();
}

// What identifies the set of rows on show: the tab's number and the values of the view's
// conditions. With the tab included, two tabs with equal conditions are still different ranges.
QList<db::Cell> BrowseList::rangeNow() const
{
    QList<db::Cell> range{db::Cell{tab_, {}}};
    range += view_.conditionValues();
    return range;
}

// Reads a page that holds the given row, and its index there. Near the end the page is filled from
// before the row: with a page of 10 and only 4 rows from it on, 6 earlier ones go in front and the
// index is 6. False, with the results untouched, when the view does not hold the row.
bool BrowseList::pageAround(qint64 rowid, QList<db::View::Row>* rows, int* current)
{
    db::View::Row row;
    if (!view_.rowWithId(rowid, &row))
        return false;
    *rows = view_.atOrAfter(row, pageSize_);
    *current = 0;
    if (rows->size() < pageSize_) {
        QList<db::View::Row> earlier = view_.before(row, pageSize_ - int(rows->size()));
        *current = int(earlier.size());
        std::reverse(earlier.begin(), earlier.end());
        *rows = earlier + *rows;
    }
    return true;
}

void BrowseList::updateScrollBar(More before, More after)
{
    // Blocked so that setting the value here sets off nothing connected to the bar.
    const QSignalBlocker block(scrollBar_);
    if (rows_.isEmpty()) {
        scrollBar_->setValue(0);
        return;
    }
    // A side not known from the reading costs a reading of one row. The start is tested first, so
    // a view that fits on one page leaves the bar at 0 and the other side is not read.
    if (before == More::Unknown)
        before = view_.before(rows_.first(), 1).isEmpty() ? More::No : More::Yes;
    if (before == More::No) {
        scrollBar_->setValue(0);
        return;
    }
    if (after == More::Unknown)
        after = view_.after(rows_.last(), 1).isEmpty() ? More::No : More::Yes;
    scrollBar_->setValue(after == More::No ? 100 : 50);
}

void BrowseList::updateDetails()
{
    for (Detail* d : detailFields_) {
        // Without a row the details are blank; their functions are not called, as the buffers hold
        // no row of this list.
        const QString text = current_ >= 0 ? d->text() : QString();
        if (d->edit) {
            d->edit->setText(text);
            // a detail narrower than its text shows where it begins, not its end
            d->edit->setCursorPosition(0);
        } else
            d->lines->setPlainText(text);
    }
}

// Reads the page again after the data or the conditions may have changed, keeping the highlighted
// record where it can: in the same page, else in a page around it, else giving its place to a
// neighbour.
void BrowseList::refresh()
{
    reading_.restart();
    if (!filled_ || waitsBehindCalledWindow())
        return;
    // another range is another list, shown around the row highlighted while it
    // still holds it, otherwise from its start
    const QList<db::Cell> range = rangeNow();
    if (rows_.isEmpty() || !keeper_.keepsUnder(range)) {
        showKeptRowOrTop();
        return;
    }
    // The key and the text of the highlighted row are taken now, as display() will replace the
    // keeper's row and the cells.
    const qint64 currentRow = keeper_.key();
    const QString shown = highlightedText();
    QList<db::View::Row> rows = view_.atOrAfter(rows_.first(), pageSize_);
    if (rows.size() < pageSize_) {
        // the end of the view is on show: fill the page from before it
        QList<db::View::Row> earlier = rows.isEmpty() ? view_.last(pageSize_)
                                                      : view_.before(rows.first(), pageSize_ - int(rows.size()));
        // Rows read backwards come nearest first and have to be turned round before they go in
        // front.
        std::reverse(earlier.begin(), earlier.end());
        rows = rows.isEmpty() ? earlier : earlier + rows;
    }
    QList<qint64> keys;
    for (const db::View::Row& row : rows)
        keys << row.rowid;
    const int at = keeper_.rowAmong(keys, range);
    // rowAmong() may answer with another row when the highlighted one is not among the keys, so
    // its key is compared before the record counts as found.
    if (at >= 0 && keys[at] == currentRow) {
        display(rows, at);
        return;
    }
    // The highlighted record moved out of the page (a form changed its date): the
    // page goes with it. Gone, its neighbour takes its place.
    QList<db::View::Row> around;
    int aroundAt = 0;
    if (pageAround(currentRow, &around, &aroundAt)) {
        display(around, aroundAt);
        return;
    }
    // Another record has slipped under the highlight. The text of the lost one is kept, so that
    // the next readSelection() tells the user instead of acting on a row they did not choose.
    if (readingsAfterOtherWindows > 0)
        goneRow_ = shown;
    display(rows, at);
}

void BrowseList::sayRowGone(const QString& shown)
{
    sys::notify(QStringLiteral("«%1» ya no está en la lista: otra ventana lo eliminó o lo cambió. La lista muestra "
                               "ahora lo guardado: elija de nuevo la fila.")
                    .arg(shown));
}

void BrowseList::showKeptRowOrTop()
{
    reading_.restart();
    QList<db::View::Row> around;
    int at = 0;
    if (keeper_.hasRow() && pageAround(keeper_.key(), &around, &at))
        display(around, at);
    else
        top();
}

void BrowseList::top()
{
    // The user's own move chooses a row anew, so a remembered lost row no longer matters. The
    // other moves clear it for the same reason.
    goneRow_.clear();
    reading_.restart();
    // One row more than a page is read, for fill() to tell whether there are more.
    fill(view_.first(pageSize_ + 1), 0, false, More::No, More::Unknown);
}

void BrowseList::bottom()
{
    goneRow_.clear();
    reading_.restart();
    // The last rows come nearest the end first; -1 has fill() highlight the last of them.
    fill(view_.last(pageSize_ + 1), -1, true, More::Unknown, More::No);
}

void BrowseList::lineDown()
{
    goneRow_.clear();
    reading_.restart();
    if (current_ < 0)
        return;
    if (current_ + 1 < rows_.size()) {
        setCurrentIndex(current_ + 1);
        return;
    }
    // Two rows are read though one is added: the second only tells whether the end has been
    // reached.
    const QList<db::View::Row> more = view_.after(rows_.last(), 2);
    if (more.isEmpty())
        return;
    QList<db::View::Row> rows = rows_;
    // A full page slides by one row; a short one simply grows.
    if (rows.size() >= pageSize_)
        rows.removeFirst();
    rows.append(more.first());
    display(rows, int(rows.size()) - 1, More::Yes, more.size() > 1 ? More::Yes : More::No);
}

void BrowseList::lineUp()
{
    goneRow_.clear();
    reading_.restart();
    if (current_ < 0)
        return;
    if (current_ > 0) {
        setCurrentIndex(current_ - 1);
        return;
    }
    // As in lineDown(), the second row only tells whether there are more, here towards the start.
    const QList<db::View::Row> more = view_.before(rows_.first(), 2);
    if (more.isEmpty())
        return;
    QList<db::View::Row> rows = rows_;
    if (rows.size() >= pageSize_)
        rows.removeLast();
    rows.prepend(more.first());
    display(rows, 0, more.size() > 1 ? More::Yes : More::No, More::Yes);
}

void BrowseList::pageDown()
{
    goneRow_.clear();
    reading_.restart();
    if (rows_.isEmpty())
        return;
    const QList<db::View::Row> next = view_.after(rows_.last(), pageSize_ + 1);
    if (next.isEmpty()) {
        setCurrentIndex(int(rows_.size()) - 1);
        return;
    }
    // Less than a page is left, so the last full page is shown instead of a short one. With a page
    // of 10 and 4 rows left, bottom() shows the last 10, six of them already seen.
    if (next.size() < pageSize_) {
        bottom();
        return;
    }
    // The highlight stays at the same height on the new page.
    fill(next, current_, false, More::Yes, More::Unknown);
}

void BrowseList::pageUp()
{
    goneRow_.clear();
    reading_.restart();
    if (rows_.isEmpty())
        return;
    const QList<db::View::Row> previous = view_.before(rows_.first(), pageSize_ + 1);
    if (previous.isEmpty()) {
        setCurrentIndex(0);
        return;
    }
    // Too few rows remain for a page, so the list shows its first page, with its first row
    // highlighted.
    if (previous.size() < pageSize_) {
        top();
        return;
    }
    fill(previous, current_, true, More::Unknown, More::Yes);
}

// Goes to the first row at or after the given values, which stand for the leading terms of the
// order. Past the last row it goes to the end. A short page is filled from before: with a page of
// 10 and 3 rows found, 7 go in front and row 7 is highlighted.
void BrowseList::locate(const db::Record& leadingValues)
{
    goneRow_.clear();
    reading_.restart();
    QList<db::View::Row> rows = view_.from(leadingValues, pageSize_);
    if (rows.isEmpty()) {
        bottom();
        return;
    }
    if (rows.size() < pageSize_) {
        QList<db::View::Row> earlier = view_.before(rows.first(), pageSize_ - int(rows.size()));
        const int shift = int(earlier.size());
        std::reverse(earlier.begin(), earlier.end());
        display(earlier + rows, shift);
        return;
    }
    display(rows, 0);
}

// Turns the typed text into the leading values for locate(), up to and including the locator's
// field. With an order of A then B and the locator on B, these are A of the highlighted row and
// the typed B, so the search stays within the same A.
void BrowseList::locateText(const QString& text)
{
    const ListTab& tab = tabs_[tab_];
    if (!tab.key || !tab.locatorField)
        return;
    // The locator's field is a component of the key or one of the fields the rows
    // are ordered by after it (a joined description).
    QList<db::Field*> terms;
    for (const db::KeyComponent& c : tab.key->components())
        terms.append(c.field);
    terms += tab.thenBy;
    db::Record values;
    for (db::Field* f : terms) {
        if (f == tab.locatorField) {
            // The cell must hold the value as the field stores it: text as typed, a decimal in
            // units at the field's own places, other numbers as an integer. Text that is no number
            // counts as a default db::Dec.
            db::Cell cell;
            if (f->isText())
                cell.text = text;
            else if (f->type() == db::FieldType::Decimal)
                cell.number = db::Dec::parse(text)
                                  .value_or(db::Dec())
                                  .rescaled(static_cast<db::Decimal*>(f)->places())
                                  .units();
            else
                cell.number = db::Dec::parse(text).value_or(db::Dec()).toInt();
            values.append(cell);
            break;
        }
        // the terms before the locator's stay as the list holds them (its range)
        const int i = int(values.size());
        // Key values are matched by position: the number of values gathered so far is the index of
        // the next term. Without a highlighted row an empty cell stands in.
        values.append(current_ >= 0 ? rows_[current_].keyValues.value(i) : db::Cell());
    }
    locate(values);
}

// Each character locates on its own; characters typed one after another do not add up to a word.
void BrowseList::stepLocate(const QString& character)
{
    locateText(character);
}

// Highlights the record that the table's buffer holds, in a page around it. False, with the page
// left as it was, when the view does not hold that record.
bool BrowseList::positionOnBuffer()
{
    reading_.restart();
    db::View::Row row;
    if (!view_.rowOfBuffer(&row))
        return false;
    QList<db::View::Row> rows;
    int current = 0;
    if (!pageAround(row.rowid, &rows, &current))
        return false;
    display(rows, current);
    return true;
}

bool BrowseList::isEmpty() const
{
    return rows_.isEmpty();
}

int BrowseList::rowCount() const
{
    return int(rows_.size());
}

// A row or column out of range gives an empty string.
QString BrowseList::cellText(int row, int column) const
{
    return model_->cells().value(row).value(column);
}

// Names the highlighted row for messages: the texts of its visible columns, without the empty
// ones, so cells "12", "" and "Norte" give "12 - Norte". Empty without a row.
QString BrowseList::highlightedText() const
{
    QStringList shown;
    for (int c = 0; current_ >= 0 && c < columns_.size(); ++c)
        if (columns_[c].width > 0)
            if (const QString text = cellText(current_, c).trimmed(); !text.isEmpty())
                shown << text;
    return shown.join(QStringLiteral(" - "));
}

CellColours BrowseList::cellColours(int row, int column) const
{
    return model_->colours(row, column);
}

// Moves the highlight within the page. An index outside it, or a window called over the list,
// leaves everything as it was.
void BrowseList::setCurrentIndex(int index)
{
    if (index < 0 || index >= rows_.size() || waitsBehindCalledWindow())
        return;
    goneRow_.clear();
    current_ = index;
    keeper_.highlighted(current_, rows_[current_].rowid);
    tableView_->selectRow(index);
    loadSelection();
    // The page is not read again here, so the lookups of the details get a watch of their own. A
    // failure is reported, but a success does not take back an earlier failure of the page.
    const db::ReadWatch lookups;
    updateDetails();
    if (lookups.failed())
        readingFailed();
    announceRow();
}

// Puts the highlighted row into the record buffers. Behind a modal window it does nothing, as the
// form there may be editing the same buffers.
void BrowseList::loadSelection()
{
    if (waitsBehindCalledWindow())
        return;
    if (current_ >= 0 && current_ < rows_.size())
        view_.load(rows_[current_]);
}

// To be called before acting on the highlighted row: true means its record is still there and has
// been read again. On false the caller must not go on; where the record was gone, the user has
// been told.
bool BrowseList::readSelection()
{
    if (current_ < 0 || current_ >= rows_.size())
        return false;
    // The highlight passed to a neighbour since the user chose. The exchange empties the note, so
    // this refuses once and the next call acts on the row now shown.
    if (!goneRow_.isEmpty()) {
        sayRowGone(std::exchange(goneRow_, QString()));
        return false;
    }
    view_.load(rows_[current_]);
    if (view_.reload(rows_[current_]))
        return true;
    // gone since the list read it, and not read again since
    const QString shown = highlightedText();
    refresh();
    // refresh() may have noted the same lost row; cleared, so that the user is not told twice.
    goneRow_.clear();
    sayRowGone(shown);
    return false;
}

QPushButton* BrowseList::defaultButton() const
{
    const QWidget* window = this;
    // Climbs to the nearest enclosing Window, the list itself included; outside one there is no
    // default button.
    while (window && !qobject_cast<const Window*>(window))
        window = window->parentWidget();
    if (!window)
        return nullptr;
    // isVisibleTo() leaves out buttons that are hidden within the window, such as those on a page
    // not on show.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->isEnabled() && b->isVisibleTo(window))
            return b;
    return nullptr;
}

bool BrowseList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tableView_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // One wheel notch is 120 units and moves three lines: a delta of 240 calls lineUp() six
        // times. The event ends here, so the table does not scroll its page as well.
        const int steps = wheel->angleDelta().y() / 120;
        for (int i = 0; i < qAbs(steps) * 3; ++i)
            steps > 0 ? lineUp() : lineDown();
        return true;
    }
    if (watched == tableView_->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // The view would clear its selection on a click beside the rows while the
        // buttons still act on the row the list holds: the highlight shown is
        // always that row.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!tableView_->indexAt(mouse->position().toPoint()).isValid())
            return true;
    }
    if (watched != tableView_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The table's own handling of these keys would stay within the page; the list's moves read on
    // beyond it.
    switch (key->key()) {
    case Qt::Key_Down: lineDown(); return true;
    case Qt::Key_Up: lineUp(); return true;
    case Qt::Key_PageDown: pageDown(); return true;
    case Qt::Key_PageUp: pageUp(); return true;
    case Qt::Key_Home: top(); return true;
    case Qt::Key_End: bottom(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the window's default button where it has one (the boat
        // list's "Seleccionar para trabajar"), as a dialog's Enter does; otherwise,
        // and with Ctrl, it acts on the row as a double click does.
        if (!(key->modifiers() & Qt::ControlModifier))
            if (QPushButton* button = defaultButton()) {
                // A held Enter presses the button once; its repeats are swallowed.
                if (!key->isAutoRepeat())
                    button->click();
                return true;
            }
        if (current_ >= 0)
            emit activated();
        return true;
    // Insert and Delete end here even when they are switched off, and Delete needs a highlighted
    // row.
    case Qt::Key_Insert:
        if (insertDeleteKeysAct_)
            emit insertKey();
        return true;
    case Qt::Key_Delete:
        if (insertDeleteKeysAct_ && current_ >= 0)
            emit deleteKey();
        return true;
    default:
        break;
    }
    const QString text = key->text();
    // Only a single printable character without Ctrl or Alt locates, so that shortcuts still reach
    // the window.
    if (tabs_[tab_].locator == ListTab::Locator::Step && text.size() == 1 && text[0].isPrint()
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        stepLocate(text);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
