// BrowseTareaManteAtrasadasxHrs and BrowseTareaManteAtrasadasxKms: the current
// boat's tasks overdue by its hour meter or by its distance counter, as read when
// the list opened. Registered for whoever opens them by name (no menu does); their
// listings are printed from here.
#include "due_selection.h"
#include "plan_browse.h"

#include "data/dictionary.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

#include <QHBoxLayout>

namespace {

enum class Counter { Hours, Distance };

// One class serves both lists. The Counter given at construction picks the procedure name, title,
// reading, row filter, frequency and next-due columns and printed listing, so a change to one of
// these choices usually needs its counterpart in the other branch.
class CounterList : public plan::PlanBrowse {
public:
    explicit CounterList(Counter counter)
        : PlanBrowse(counter == Counter::Hours ? QStringLiteral("BrowseTareaManteAtrasadasxHrs")
                                               : QStringLiteral("BrowseTareaManteAtrasadasxKms"),
                     counter == Counter::Hours
                         ? QStringLiteral("Tareas de mantenimiento atrasadas - (Por Hrs. de uso) del ")
                         : QStringLiteral("Tareas de mantenimiento atrasadas - (Por Kms. de uso) del ")),
          // the boat's counter as the list opened (the plan browse read the boat)
          counter_(counter == Counter::Hours ? BAR::HSACTUAL.get() : BAR::KMACTUALES.get())
    {
        const bool hours = counter == Counter::Hours;
        addLineAboveList(hours ? QStringLiteral("Valor actual del cuenta horas:")
                               : QStringLiteral("Valor actual del cuenta kilómetros:"),
                         ui::Picture(hours ? QStringLiteral("@n-10.2") : QStringLiteral("@n13.2"))
                             .formatNumber(counter_)
                             .trimmed());
        addTabsByNextDate();
        // Each plan row is judged from the buffers, against the reading taken at opening. With the
        // hour meter at 500, a task that has an hours interval and is next due at 450 is listed,
        // while one due at exactly 500 is not. The flag is captured by value because the local
        // variable is gone once the constructor returns.
        setRowFilter([this, hours] {
            return hours ? plan::overdueByHours(plan::nextDueOfPlanRow(), counter_)
                         : plan::overdueByDistance(plan::nextDueOfPlanRow(), counter_);
        });

        ui::BrowseList& l = list();
        l.addColumn(TAR::DESCRIPCION, QStringLiteral("Tarea"), QStringLiteral("@s50"), 170);
        // Either branch adds exactly one column, here and again for the next-due value. Both lists
        // therefore have the same column positions, which the header groups below rely on.
        if (hours)
            l.addColumn(PRO::PORHSUSO, QStringLiteral("En Hrs. de uso"), QStringLiteral("@n7b"), 50).right();
        else
            l.addColumn(PRO::PORKMUSO, QStringLiteral("En Kil./Mil. de uso"), QStringLiteral("@n7b"), 62).right();
        l.addColumn(PRO::ULTFECHA, QStringLiteral("Fecha"), QStringLiteral("@d06b"), 40);
        l.addColumn(PRO::HSUSOULT, QStringLiteral("Hrs."), QStringLiteral("@n7b"), 28).right();
        l.addColumn(PRO::KMUSOULT, QStringLiteral("Kil./Mil."), QStringLiteral("@n11b"), 40).right();
        if (hours)
            l.addColumn(PRO::PROXHSUSO, QStringLiteral("a las hrs. de uso"), QStringLiteral("@n7b"), 56).right();
        else
            l.addColumn(PRO::PROXKMUSO, QStringLiteral("al llegar a los"), QStringLiteral("@n-14"), 56).right();
        // Groups name columns by position from 0, the task: 1 is the frequency, 2 to 4 the last
        // date, hours and distance, 5 the next-due value. Inserting a column means renumbering
        // them.
        l.addHeaderGroup(QStringLiteral("Frecuencia"), 1, 1);
        l.addHeaderGroup(QStringLiteral("Ultima realización"), 2, 4);
        l.addHeaderGroup(QStringLiteral("Prog. para realizar"), 5, 5);
        addTaskDetails();

        QHBoxLayout* row = addButtonRowAbove();
        const QString listing = hours ? QStringLiteral("PrintProgManteAtrasadoxHrs")
                                      : QStringLiteral("PrintProgManteAtrasadoxKms");
        row->addStretch(1);
        // The listing name is copied into the handler, which runs long after this constructor has
        // ended.
        addRowButton(row, QStringLiteral("Imprimir"), [this, listing] { callListing(listing); });
        addPerformButton(QStringLiteral("Realizar Tarea"));
        setCloseButton(QStringLiteral("Cerrar"));
        resize(900, 580);
    }

private:
    // A copy of the boat's reading, so that the line above the list and the row filter keep using
    // one figure even if the boat's buffer changes while the window is open.
    db::Dec counter_;
};

} // namespace

void BrowseTareaManteAtrasadasxHrs() { ui::run<CounterList>(Counter::Hours); }
void BrowseTareaManteAtrasadasxKms() { ui::run<CounterList>(Counter::Distance); }

KELN_PROCEDURE(BrowseTareaManteAtrasadasxHrs)
KELN_PROCEDURE(BrowseTareaManteAtrasadasxKms)
