// BrowseTareaMante: the current boat's maintenance plan, every task with how
// often it comes round, when it was last done and when it is next due, by the
// component it is done on; from here tasks are defined, changed, deleted,
// performed, their steps and spares kept and the plan printed.
#include "plan_browse.h"
#include "plan_texts.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

// The constructor builds whatever does not depend on how the window was opened: tabs, columns,
// details and buttons. What does depend on the request is left to aboutToShow().
class PlanList : public plan::PlanBrowse {
public:
    PlanList()
        : PlanBrowse(QStringLiteral("BrowseTareaMante"), QStringLiteral("Tareas de mantenimiento programadas del "))
    {
        addBoatTab(nullptr, {&TAR::DESCRIPCION});
        addComponentTabs(&PRO::PORFECHAHECHO, &PRO::ULTFECHA);
        ui::ListTab& never = list().addTab(QStringLiteral("Tareas que no se realizan más"), &PRO::PORESTADO);
        // The lambda reaches never_ and boat_ through this when the tab applies its conditions.
        // Both are needed: the state picks out the tasks given up, and the boat keeps those of
        // other boats out of the tab.
        never.conditions = [this](db::View& v) {
            v.addEquals(PRO::ESTADO, never_);
            v.addEquals(PRO::CODIDENT, boat_);
        };
        never.locator = ui::ListTab::Locator::Step;
        never.locatorField = &PRO::ESTADO;
        addColumns();
        addTaskDetails();

        QHBoxLayout* row = addButtonRowAbove();
        addSelectedTaskButtons(row);
        row->addStretch(1);
        // The listings are named by text, so the compiler does not check these names against the
        // procedures defined in plan_listing.cpp.
        addRowButton(row, QStringLiteral("Listado resumido"), [this] { callListing(QStringLiteral("PrintProgMante")); });
        addRowButton(row, QStringLiteral("Listado detallado"),
                     [this] { callOnSelected(QStringLiteral("PrintProgManteDeta")); });
        addRowButton(row, QStringLiteral("Todas las fichas"),
                     [this] { callOnSelected(QStringLiteral("PrintFichasTareasProgMante")); });

        addPerformButton(QStringLiteral("Realizar la tarea seleccionada"));
        setFormButtons(QStringLiteral("UpdateProgMantBar"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));
        resize(1000, 620);
    }

protected:
    void aboutToShow() override
    {
        // The base runs first, so the hiding below has the last word on the three buttons.
        PlanBrowse::aboutToShow();
        // seen only: nothing is added, changed or deleted
        if (request() == sys::ViewRecord)
            for (QPushButton* b : {insertButton(), changeButton(), deleteButton()})
                b->setVisible(false);
    }

private:
    void addColumns()
    {
        ui::BrowseList& l = list();
        addOverdueIconColumn();
        l.addColumn(TAR::DESCRIPCION, QStringLiteral("Descripcion"), QStringLiteral("@s50"), 170);
        // The computed columns take no argument: they work from the plan row that is in the file
        // buffers when the cell is asked for.
        l.addComputed(QStringLiteral("Período"), QStringLiteral("@s10"), 40,
                      [] { return plan::periodText(plan::scheduleOfPlanRow()); });
        l.addComputed(QStringLiteral("o cada"), QStringLiteral("@s20"), 92, [] {
            return plan::intervalText(plan::scheduleOfPlanRow(), GLO::UNIDISTAN.get());
        });
        l.addColumn(PRO::ULTFECHA, QStringLiteral("Fecha"), QStringLiteral("@d06b"), 40);
        l.addColumn(PRO::HSUSOULT, QStringLiteral("Hrs."), QStringLiteral("@n6b"), 26).right();
        l.addColumn(PRO::KMUSOULT, QStringLiteral("Kms/Mill"), QStringLiteral("@n8b"), 34).right();
        l.addComputed(QStringLiteral("realizar"), QStringLiteral("@s25"), 100, [] {
            return plan::dueText(plan::scheduleOfPlanRow(), GLO::UNIDISTAN.get());
        });
        // Positions count from 0, with the icon column as 0 and Descripcion as 1. So 2 to 3 are
        // the two frequency columns, 4 to 6 the date, hours and distance last done, and 7 is
        // realizar. Adding or moving a column means renumbering these groups.
        l.addHeaderGroup(QStringLiteral("Frecuencia"), 2, 3);
        l.addHeaderGroup(QStringLiteral("Ultima realización"), 4, 6);
        l.addHeaderGroup(QStringLiteral("Programada para"), 7, 7);
    }

    // State F marks a task that is no longer done. The stillDone filter in plan_listing.cpp leaves
    // out the same value.
    db::String never_{1, QStringLiteral("F")};
};

} // namespace

void BrowseTareaMante() { ui::run<PlanList>(); }

KELN_PROCEDURE(BrowseTareaMante)
