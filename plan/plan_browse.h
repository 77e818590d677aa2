#pragma once

#include "platform/db/field.h"
#include "platform/ui/list_window.h"

#include <functional>

class QHBoxLayout;

// What the lists of the current boat's maintenance plan share (the plan list and
// the overdue and pending lists): the boat read as they open, its plan marked
// overdue again before every reading (the stored mark lags behind the calendar and
// the counters), the tabs by component, the three lines and the notes of the
// highlighted task under the list, and the buttons that act on the highlighted
// task: perform it, see its steps and spares, print.
namespace plan {

class PlanBrowse : public ui::ListWindow {
    Q_OBJECT
public:
    // `titlePrefix` is followed by the boat's name.
    PlanBrowse(const QString& procedure, const QString& titlePrefix);

    qint32 boat() const { return qint32(boat_.get()); }

    // Marks the boat's plan overdue again and reads the rows again.
    void reload();

    // "Realizar la tarea seleccionada": the highlighted task handed to AltaTrabajos
    // through keln6's variables, then the rows read again; nothing on an empty list.
    void performSelected();
    // Calls a procedure with the highlighted task's records whole in their buffers
    // (the plan row and its catalogue task); nothing on an empty list.
    void callOnSelected(const QString& procedure);
    // Calls a listing of the boat's plan; nothing on an empty list.
    void callListing(const QString& procedure);

protected:
    // The tab of every task of the boat, along `key` (null: by `thenBy` only), and
    // the five tabs of the tasks of each kind of component, along `componentKey`
    // with a step locator on `locator`. Tasks never to be done again are left out,
    // and so is every row `keep` refuses (the row in the buffers).
    void addBoatTab(db::Key* key, QList<db::Field*> thenBy = {});
    void addComponentTabs(db::Key* componentKey, db::Field* locator, const QList<db::Field*>& thenBy = {});
    // The six tabs by next date, then the component ids (no date first), along the
    // boat's own key: every task of the boat is there, a hull task without a next
    // date too, which the keys by next date alone leave out.
    void addTabsByNextDate();
    void setRowFilter(std::function<bool()> keep) { keep_ = std::move(keep); }
    // Ranges every tab adds to its view (the overdue list's next dates up to today).
    void setMoreConditions(std::function<void(db::View&)> more) { more_ = std::move(more); }

    // The overdue cross, as the first column.
    void addOverdueIconColumn();
    // The three lines and "Notas / Aclaraciones:" under the list.
    void addTaskDetails();
    // A caption and a value on a line of their own above the list.
    void addLineAboveList(const QString& caption, const QString& value);
    // A row of buttons of the window's own, above the list's own buttons.
    QHBoxLayout* addButtonRowAbove();
    // A button that acts only on a list with rows (disabled while it is empty).
    QPushButton* addRowButton(QHBoxLayout* row, const QString& caption, std::function<void()> action);
    // "De la tarea seleccionada": its steps and spares, and its sheet.
    void addSelectedTaskButtons(QHBoxLayout* row);
    // The button that performs the highlighted task, first in the list's own row.
    QPushButton* addPerformButton(const QString& caption);

    void callForm(int request) override;
    void backInFront() override;

    // The tasks still to be done (not 'F'), by the filter as well.
    bool kept() const;

    db::Long boat_;
    db::Long one_{1};

private:
    void updateRowButtons();

    void addConditions(db::View& v, db::Long* component);

    std::function<bool()> keep_;
    std::function<void(db::View&)> more_;
    QList<QPushButton*> rowButtons_;
};

} // namespace plan
