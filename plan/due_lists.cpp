// BrowseTareaManteAtrasadas and BrowseTareaMantePorHacer: the current boat's tasks
// due by date (today's included) and every task still to do, both by next date;
// from here a task is performed, its steps and spares seen, and the plan printed.
#include "due_selection.h"
#include "plan_browse.h"
#include "plan_look.h"
#include "plan_texts.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/ui/procedures.h"

#include <QHBoxLayout>

namespace {

// Shared base of the two date-ordered lists. It sets up the tabs, and each derived constructor
// then adds its own columns and task details before calling addButtons with the names of its
// listings.
class DueList : public plan::PlanBrowse {
public:
    DueList(const QString& procedure, const QString& title) : PlanBrowse(procedure, title) { addTabsByNextDate(); }

protected:
    // The buttons of both lists: the selected task's steps and sheet, the listings
    // of the list's own selection, every sheet, and performing the task.
    void addButtons(const QString& summary, const QString& detailed, const QString& sheets)
    {
        // The stretch added between the two sets of buttons keeps those for the selected task at
        // one end of the row and those for the listings at the other.
        QHBoxLayout* row = addButtonRowAbove();
        addSelectedTaskButtons(row);
        row->addStretch(1);
        // The names are captured by value: the parameters are references that end with this call,
        // while the handlers run at a later click.
        addRowButton(row, QStringLiteral("Listado resumido"), [this, summary] { callListing(summary); });
        addRowButton(row, QStringLiteral("Listado detallado"), [this, detailed] { callListing(detailed); });
        addRowButton(row, QStringLiteral("Todas las fichas"), [this, sheets] { callListing(sheets); });
        addPerformButton(QStringLiteral("Realizar Tarea"));
        setCloseButton(QStringLiteral("Cerrar"));
    }
};

// Selects in two stages: the view is limited to a range of next dates ending today, then the row
// filter asks the due rule about each row read. The row texts come from the plan row currently in
// the buffers.
class OverdueList : public DueList {
public:
    OverdueList()
        : DueList(QStringLiteral("BrowseTareaManteAtrasadas"), QStringLiteral("Tareas de mantenimiento atrasadas del "))
    {
        // along the next dates up to today, each judged by the rule
        setMoreConditions([this](db::View& v) {
            // The day is stored in the member before it bounds the range, and the row filter reads
            // the same member. Asking for the date separately in each place could give two
            // different days around midnight.
            today_ = db::today();
            v.addBetween(PRO::PROXFECHA, one_, today_);
        });
        setRowFilter([this] { return plan::dueByDate(plan::nextDueOfPlanRow(), qint32(today_.get())); });

        ui::BrowseList& l = list();
        l.addColumn(TAR::DESCRIPCION, QStringLiteral("Tarea"), QStringLiteral("@s40"), 140);
        // the texts are shown at their columns' width
        l.addComputed(QStringLiteral("de realización"), QStringLiteral("@s25"), 90,
                      [] { return texts().every.left(25); });
        l.addComputed(QStringLiteral("Ultima realización"), QStringLiteral("@s25"), 90,
                      [] { return texts().last.left(25); });
        l.addComputed(QStringLiteral("tendria que haber realizado"), QStringLiteral("@s30"), 105,
                      [] { return texts().next.left(30); });
        // Positions count from 0, the task, so these headings sit above the frequency and above
        // the column telling when the task should have been done.
        l.addHeaderGroup(QStringLiteral("Frecuencia"), 1, 1);
        l.addHeaderGroup(QStringLiteral("Fecha o momento en que se"), 3, 3);
        addTaskDetails();
        // The order is summary, detailed, sheets. All three are plain strings, so a swap would
        // compile and merely put the wrong listing behind a button.
        addButtons(QStringLiteral("PrintProgManteAtrasado"), QStringLiteral("PrintProgManteAtrasadoDeta"),
                   QStringLiteral("PrintFichasTareasProgManteAtrasadas"));
        resize(900, 600);
    }

private:
    // Called by each of the three computed columns, so the texts are built again for every cell.
    // It needs no window state: the schedule and last completion come from the plan row, the
    // distance unit from the global settings.
    static plan::OverdueRowTexts texts()
    {
        return plan::overdueRowTexts(plan::scheduleOfPlanRow(), plan::lastDoneOfPlanRow(), GLO::UNIDISTAN.get());
    }

    // The last day included in the list, set when the view's conditions are applied.
    db::Date today_;
};

// Adds no condition or filter of its own to what the base browse selects, so tasks not yet due
// appear too. Overdue ones are told apart by colour instead.
class PendingList : public DueList {
public:
    PendingList()
        : DueList(QStringLiteral("BrowseTareaMantePorHacer"), QStringLiteral("Tareas de mantenimiento por hacer del "))
    {
        ui::BrowseList& l = list();
        // Colouring is attached column by column, so every column below passes through this
        // helper. One added without it would not follow the overdue colouring of the rest of its
        // row.
        const auto red = [](ui::Column& c) { c.colouredBy(&plan::overdueTextCell); };
        red(l.addColumn(TAR::DESCRIPCION, QStringLiteral("Tarea"), QStringLiteral("@s50"), 160));
        red(l.addComputed(QStringLiteral("Frecuencia"), QStringLiteral("@s10"), 40,
                          [] { return plan::periodText(plan::scheduleOfPlanRow()); }));
        red(l.addColumn(PRO::PORHSUSO, QStringLiteral("Hrs."), QStringLiteral("@n5b"), 24).right());
        red(l.addColumn(PRO::PORKMUSO, QStringLiteral("Kil/Mil"), QStringLiteral("@n7b"), 30).right());
        red(l.addColumn(PRO::ULTFECHA, QStringLiteral("Fecha"), QStringLiteral("@d06b"), 40));
        red(l.addColumn(PRO::HSUSOULT, QStringLiteral("Hrs."), QStringLiteral("@n5b"), 24).right());
        red(l.addColumn(PRO::KMUSOULT, QStringLiteral("Kil/Mil"), QStringLiteral("@n7b"), 30).right());
        red(l.addColumn(PRO::PROXFECHA, QStringLiteral("Fecha"), QStringLiteral("@d06b"), 40));
        red(l.addColumn(PRO::PROXHSUSO, QStringLiteral("Hrs."), QStringLiteral("@n7b"), 28).right());
        red(l.addColumn(PRO::PROXKMUSO, QStringLiteral("Kil/Mil"), QStringLiteral("@n7b"), 30).right());
        // Hrs., Kil/Mil and Fecha repeat as column titles, and only these groups tell them apart:
        // positions 2 and 3 are the interval, 4 to 6 the last completion, 7 to 9 the next due
        // point.
        l.addHeaderGroup(QStringLiteral("O al llegar a"), 2, 3);
        l.addHeaderGroup(QStringLiteral("Ultima realización"), 4, 6);
        l.addHeaderGroup(QStringLiteral("Programada para"), 7, 9);
        addTaskDetails();
        addButtons(QStringLiteral("PrintProgManteporHacer"), QStringLiteral("PrintProgManteporHacerDeta"),
                   QStringLiteral("PrintFichasTareasProgMante"));
        resize(1000, 600);
    }
};

} // namespace

void BrowseTareaManteAtrasadas() { ui::run<OverdueList>(); }
void BrowseTareaMantePorHacer() { ui::run<PendingList>(); }

KELN_PROCEDURE(BrowseTareaManteAtrasadas)
KELN_PROCEDURE(BrowseTareaMantePorHacer)
