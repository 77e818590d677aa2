#pragma once

#include "period_bar.h"
#include "work_lines.h"

#include "platform/db/field.h"
#include "platform/ui/list_window.h"

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace ui {
class ListPanel;
}

namespace works {

// What the works browses name differently.
struct WorksBrowseTexts {
    const char* procedure;
    const char* title;           // followed by the current boat's name
    const char* periodCaption;
    const char* linesGroup;      // the frame around both line lists (none: no frame)
    LineList labour;
    LineList spare;
};

// The column of who did a work ("Realizada por"), as wide as a supplier's name of
// 30 characters as the works lists show it: a name is read whole, never ended
// with "…".
ui::Column& addSupplierColumn(ui::BrowseList& list, const QString& header = QStringLiteral("Realizada por"));

// A window over the works of the current boat in the library's period: the period
// bar, the works list with "Cambiar" and "Eliminar" (the work change form), the sum
// of the costs of every work the list holds, the notes of the highlighted work and
// its labour and spare-part lines with their buttons. Whenever the list is read
// again from its view, its total is summed again over the whole view, exactly. The
// Insert and Delete keys do nothing in its lists: rows change only through buttons.
class WorksBrowse : public ui::ListWindow {
    Q_OBJECT
public:
    explicit WorksBrowse(const WorksBrowseTexts& texts);

    PeriodBar& periodBar() const { return *period_; }
    ui::ListPanel& labourLines() const { return *labour_; }
    ui::ListPanel& spareLines() const { return *spare_; }
    QLineEdit* totalEntry() const { return totalEntry_; }
    const db::Decimal& total() const { return total_; }

    // The list read again from its first work, and its total.
    void reread();
    void callForm(int request) override;

protected:
    // Just before the list is read again from its view (the first-work rule of the
    // browse by object). True when it changed what the view holds.
    virtual bool beforeReading() { return false; }
    // Another work was highlighted (the buffers hold it).
    virtual void workSelected() {}
    // After the period changed through the bar.
    virtual void periodChanged() { reread(); }

    // Places: above the period bar, between the list and the buttons, in the row of
    // the buttons (before the total).
    QVBoxLayout* aboveArea() const { return above_; }
    QVBoxLayout* belowListArea() const { return belowList_; }
    QPushButton* addActionButton(const QString& caption, std::function<void()> action);
    // A listing of the browse, once the period on screen is in the library's variables.
    void print(const QString& listing, bool whenEmptyToo = false);

    void aboutToShow() override;
    // Another window may have changed the works or the library's period meanwhile.
    void backInFront() override;

private:
    void updateTotal();
    void showWork();

    PeriodBar* period_;
    QVBoxLayout* above_;
    QVBoxLayout* belowList_;
    QHBoxLayout* actions_;
    QLineEdit* totalEntry_;
    QPlainTextEdit* notes_;
    ui::ListPanel* labour_;
    ui::ListPanel* spare_;
    db::Long work_;                // the highlighted work, whose lines are listed
    qint64 selectedWork_ = -1;     // the last one announced as selected
    db::Decimal total_{7, 2};      // LOC:TOTAL
};

} // namespace works
