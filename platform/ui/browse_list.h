#pragma once

#include "picture.h"
#include "row_keeper.h"

#include "platform/db/read_failure.h"
#include "platform/db/view.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTabBar;
class QPushButton;
class QTableView;
class QFormLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace ui {

class PageModel;
class GroupHeader;

// How a cell looks, computed from its row: its background, its background while
// the row is highlighted, the colour of its text (highlighted or not) and an icon
// before its text (an overdue task's cross). An invalid colour or a null icon
// leaves the list's.
struct CellColours {
    QColor background;
    QColor highlighted;
    QColor text;
    QIcon icon;
};

// A column of a list: a field of the view's tables shown through a picture, or a
// text computed with the row in the record buffers. A column of no width carries a
// value (an id) without showing it.
struct Column {
    QString header;
    Picture picture;
    int width = 0;                        // dialog units; 0: hidden
    Qt::Alignment alignment = Qt::AlignLeft;
    Qt::Alignment headerAlignment = {};   // none: as the cells
    db::Field* field = nullptr;
    std::function<QString()> computed;
    std::function<CellColours()> colours;   // with the row in the record buffers

    Column& centred() { alignment = Qt::AlignHCenter; return *this; }
    Column& right() { alignment = Qt::AlignRight; return *this; }
    Column& left() { alignment = Qt::AlignLeft; return *this; }
    Column& headerCentred() { headerAlignment = Qt::AlignHCenter; return *this; }
    Column& colouredBy(std::function<CellColours()> f) { colours = std::move(f); return *this; }
};

// What a tab of a list reads: its own order, its own conditions (ranges and
// filters added to the view as it is read) and its own locator.
struct ListTab {
    enum class Locator { None, Step, Entry };
    QString caption;
    db::Key* key = nullptr;                           // null: record order
    std::function<void(db::View&)> conditions;
    QList<db::Field*> thenBy;                         // rows equal along the key ordered by these too
    QList<db::Field*> thenByDescending;               // those of thenBy read greatest (latest) first
    Locator locator = Locator::None;
    db::Field* locatorField = nullptr;
    QString locatorTip;                               // the entry's hint on this tab
};

// A list over a table along a key, read a page at a time: it shows as many rows
// as fit and reads more only as the user moves, so a list over a million rows
// opens as fast as one over ten. The highlighted row sits in the record buffers.
class BrowseList : public QWidget {
    Q_OBJECT
public:
    explicit BrowseList(db::Table& table, QWidget* parent = nullptr);
    ~BrowseList() override;

    db::Table& table() const { return *table_; }
    // The rows the list holds under its tab's order and conditions, also before
    // it first shows.
    db::View& view();

    // Configuration, before the list first shows.
    Column& addColumn(db::Field& field, const QString& header, const QString& picture, int width);
    Column& addComputed(const QString& header, const QString& picture, int width, std::function<QString()> text);
    void addHeaderGroup(const QString& caption, int firstColumn, int lastColumn);
    QString headerGroup(int column) const;   // the caption over a column (empty: none)
    void addJoin(db::Table& table, db::Key& key, std::initializer_list<db::Field*> fields);
    ListTab& addTab(const QString& caption, db::Key* key);
    // The list without tabs has one implicit tab: these set it up.
    ListTab& mainTab();
    void setOrder(db::Key* key) { mainTab().key = key; }
    void setConditions(std::function<void(db::View&)> conditions) { mainTab().conditions = std::move(conditions); }
    void setStepLocator(db::Field& field);
    void setEntryLocator(db::Field& field, const QString& prompt = QStringLiteral("Situarse en:"));
    // An entry locator of one tab: each tab of a list with tabs can have its own
    // field and hint; the prompt and the entry are shared by the tabs that have one.
    void setEntryLocator(int tab, db::Field& field, const QString& tip = {});
    // A read-only field below the list that shows the highlighted row; the entry
    // that shows it.
    QLineEdit* addDetail(const QString& label, db::Field& field, const QString& picture);
    QLineEdit* addDetail(const QString& label, std::function<QString()> text);
    // A read-only text of several lines (notes) below the list.
    void addDetailText(const QString& label, db::Field& field, int lines);
    // The details added after this go into a group of their own: framed under a
    // title (none: no frame), beside the previous group or below it.
    void addDetailGroup(const QString& title, bool beside = true);

    // Reading.
    // Reads the rows again, the one way a window does (a pick list or a form
    // returned, a filter or a period set, the window back in front): the highlighted
    // record stays highlighted wherever it now stands in the list, also when the
    // list's own range changed since it was read (its tab, or a value its
    // conditions take: the period, the record whose rows it lists) and still holds
    // it; when it is gone, its neighbour takes its place, or, under a range that
    // does not hold it, the list reads from its first row (RowKeeper's rule).
    void refresh();
    // The user's moves: to the first row (Home), the last, a line, a page. Never a
    // window's way of reading its rows again, which would lose the user's row.
    void top();
    void bottom();
    void lineDown();
    void lineUp();
    void pageDown();
    void pageUp();
    // Positions on the first row at or after the given values of the order's
    // leading components (the range's own components first, as the list holds them).
    void locate(const db::Record& leadingValues);
    void locateText(const QString& text);   // through the tab's locator field
    // Positions on the record now in the main buffer (after it was added).
    bool positionOnBuffer();
    // The stored record the list highlights as it first shows, when it is in the
    // list (a pick list opens on the value its caller holds); otherwise its first row.
    void openOn(qint64 rowid) { openOn_ = rowid; }

    bool isEmpty() const;
    // The list has shown: its rows are read a page as tall as it stands. Before, it
    // reads only when asked (top()), from its first row.
    bool hasShown() const { return filled_; }
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    int pageSize() const { return pageSize_; }
    int rowCount() const;
    QString cellText(int row, int column) const;
    // The highlighted row as the list shows it: the texts of its columns in sight,
    // those not blank, one after the other (empty: no row highlighted).
    QString highlightedText() const;
    // The stored record of the highlighted row (0: none).
    qint64 highlightedRowid() const { return current_ >= 0 ? rows_[current_].rowid : 0; }
    // The highlighted row's version as the list read it: what a delete of it holds to.
    qint64 highlightedVersion() const { return current_ >= 0 ? rows_[current_].version : 0; }
    // The stored record a row shows.
    qint64 rowidAt(int row) const { return rows_[row].rowid; }
    CellColours cellColours(int row, int column) const;
    const QList<Column>& columns() const { return columns_; }
    int currentTab() const;
    void setCurrentTab(int index);
    QTableView* tableView() const { return tableView_; }
    // Wide enough for every column as it opens.
    QSize sizeHint() const override;
    // However small its window's room, a list keeps room for what it is read for:
    // its captions and its first rows, and, where a column gives way to the figures
    // beside it (a voyage's description), the first words of that column; what the
    // window then lacks scrolls (window_placement.h).
    QSize minimumSizeHint() const override;
    QLineEdit* locatorEntry() const { return locatorEntry_; }

    // A button that acts on the highlighted row (a form, a listing or a step taken
    // on it, wherever it stands in the window): enabled only while the list
    // highlights a row it could read, so that on an empty list it cannot be pressed
    // to do nothing.
    void addRowButton(QAbstractButton* button);

    // The Insert and Delete keys: by default they do nothing (rows are added and
    // removed with the buttons); acting, they are announced by insertKey() and
    // deleteKey() for the list's owner to add or delete.
    void setInsertDeleteKeysAct(bool act) { insertDeleteKeysAct_ = act; }

    // Puts the highlighted row into the buffers of the view's tables.
    void loadSelection();
    // Reads the highlighted record whole into the main buffer (and its access
    // object's position), as a form called on it needs: what every button that acts
    // on the highlighted row does first. False when there is none to act on; a
    // record gone since it was highlighted (another window deleted it, or changed it
    // out of the list) is said, naming it as the list showed it, and the list shows
    // what is stored: the button acts on nothing the user did not see.
    bool readSelection();

    // While one lives, the lists are read again because other windows of the
    // program may have written meanwhile (a window back in front): a list whose
    // highlighted record is found gone then highlights its neighbour, and the next
    // button that would act on the row says the record is gone instead, as a click
    // on a button of a window behind brings that window to the front first.
    class ReadAfterOtherWindows {
    public:
        ReadAfterOtherWindows();
        ~ReadAfterOtherWindows();
        ReadAfterOtherWindows(const ReadAfterOtherWindows&) = delete;
        ReadAfterOtherWindows& operator=(const ReadAfterOtherWindows&) = delete;
    };

    // The last reading of the list met a read error (told to the user): what it
    // shows is not all there is, and it says so under its rows until a reading
    // goes well again.
    bool hasFailed() const { return failed_; }

signals:
    // Another row is highlighted (or none, or the first since the list was shown):
    // the buffers hold it. A reading that finds the same row highlighted again does
    // not say so.
    void rowChanged();
    // The highlighted row is in the buffers after any reading or move, whether it
    // changed or not: what shows it (details beside the list, the rows of a panel
    // that follows it) shows it as stored now.
    void rowShown();
    void activated();    // double click, or Enter on a row (Ctrl+Enter where Enter presses a button)
    void insertKey();    // Insert pressed, when the keys act
    void deleteKey();    // Delete pressed on a row, when the keys act
    // The rows were read from the start under a tab's order and conditions: as the
    // list first shows, and whenever the tab changes.
    void tabApplied(int tab);
    // A reading of the list (its rows, or what a row looks up) met a read error,
    // after none or after one that went well.
    void readFailed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The button of the list's window that Enter presses (none: Enter acts on the row).
    QPushButton* defaultButton() const;
    void applyTabToView();
    void applyTab();
    // Whether rows lie before and after the page, when the reading that filled it
    // found out (one row read beyond the page); unknown is asked of the view.
    enum class More { Unknown, No, Yes };
    void display(const QList<db::View::Row>& rows, int current, More before = More::Unknown,
                 More after = More::Unknown);
    void fill(QList<db::View::Row> rows, int current, bool backwards, More before, More after);
    void readingFailed();
    // The list's range as it stands now: its tab and the values its conditions take.
    QList<db::Cell> rangeNow() const;
    // The rows the page around the stored record `rowid` shows, with its index
    // among them; false when the record is not in the list.
    bool pageAround(qint64 rowid, QList<db::View::Row>* rows, int* current);
    // The rows around the record highlighted when the list, read under its range
    // as it stands now, holds it; otherwise from its first row.
    void showKeptRowOrTop();
    // The record highlighted was found gone: said as a row button is pressed.
    void sayRowGone(const QString& shown);
    // The row buttons follow whether there is a row to act on.
    void updateRowButtons();
    // Says what the highlighting of the row `current_` is: a change, or the same row.
    void announceRow();
    // Behind a window called over this one: the reading waits for it to return
    // (asked again then), and nothing goes into the record buffers meanwhile.
    bool waitsBehindCalledWindow();
    int visibleRows() const;
    int naturalWidth(const Column& column) const;
    QList<int> columnWidths() const;
    void updateScrollBar(More before, More after);
    void updateDetails();
    void stepLocate(const QString& character);
    void makeLocatorEntry(const QString& prompt);
    QFormLayout* detailForm();

    db::Table* table_;
    db::View view_;
    QList<Column> columns_;
    QList<ListTab> tabs_;
    bool hasTabs_ = false;
    bool insertDeleteKeysAct_ = false;
    int tab_ = 0;
    QList<db::View::Row> rows_;
    int current_ = -1;
    qint64 openOn_ = 0;
    bool announced_ = false;   // a highlighted row (or none) was announced since the list showed
    qint64 announcedRow_ = 0;  // the stored record announced (0: none)
    // The row highlighted before a reading after other windows found its record
    // gone, as it was shown, until the user acts on the list (empty: none).
    QString goneRow_;
    RowKeeper keeper_;   // the range the rows on show were read under, the row highlighted
    int pageSize_ = 10;
    bool filled_ = false;
    bool failed_ = false;
    db::ReadWatch reading_;   // since the reading on show began
    QLabel* unreadNotice_ = nullptr;
    PageModel* model_;
    QTableView* tableView_;
    QScrollBar* scrollBar_;
    QTabBar* tabBar_ = nullptr;
    QLineEdit* locatorEntry_ = nullptr;
    QLabel* locatorPrompt_ = nullptr;
    GroupHeader* groupHeader_ = nullptr;
    QFormLayout* details_ = nullptr;       // the group the next detail goes into
    QHBoxLayout* detailRow_ = nullptr;
    QVBoxLayout* detailColumn_ = nullptr;
    struct Detail;
    QList<Detail*> detailFields_;
    QList<QPointer<QAbstractButton>> rowButtons_;
};

} // namespace ui
