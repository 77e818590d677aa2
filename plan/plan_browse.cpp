/*
 * Builds a window listing one boat's maintenance plan, for derived lists to fill with tabs,
 * columns and buttons. The constructor fixes the boat, fetches its record and refreshes the stored
 * overdue marks. The tabs then narrow the rows by boat, component and filter. Actions on a task
 * first load the highlighted row into the record buffers, since the called procedures take their
 * input from there or from shared variables. After an action the plan is marked and read again,
 * because the call may have changed rows or due points.
 */
#include "plan_browse.h"

#include "keln6.h"
#include "overdue.h"
#include "plan_look.h"
#include "plan_texts.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plan {

PlanBrowse::PlanBrowse(const QString& procedure, const QString& titlePrefix) : ListWindow(procedure, PROGMANT)
{
    // The boat stays in its buffer while the list is open: the listings read it.
    boat_ = GLO::NROINTERNO.get();
    boats::showsCurrentBoat(*this);
    BARCOS.clear();
    BAR::CODIDENT = boat_.get();
    Access::BARCOS.TryFetch(BAR::PORCODINTERNO);
    setWindowTitle(boats::titleNamingBoat(titlePrefix, boat_.get()));
    // The marks are a stored field of the rows, so they are brought up to date before the list
    // shows them. The marking puts the boat's buffer back as the fetch above left it.
    markOverdueTasks(boat(), db::today());

    list().addJoin(TAREMANT, TAR::PORCODINTERNO, {&PRO::CODIDENTTAM});
    connect(&list(), &ui::BrowseList::rowShown, this, [this] { updateRowButtons(); });
}

// Runs on the row in the buffer. With no filter set, every row whose state is not 'F' passes; a
// filter can only narrow that further, never bring an 'F' row back.
bool PlanBrowse::kept() const
{
    return PRO::ESTADO != "F" && (!keep_ || keep_());
}

void PlanBrowse::addBoatTab(db::Key* key, QList<db::Field*> thenBy)
{
    ui::ListTab& tab = list().addTab(QStringLiteral("De la embarcación"), key);
    tab.thenBy = std::move(thenBy);
    tab.conditions = [this](db::View& v) { addConditions(v, nullptr); };
}

// A null `component` gives the whole boat. Otherwise its id must be at least 1: a row with engine
// 3 and part 0 shows under "Del motor" but not under "De partes", and a row with both ids set
// shows under both.
void PlanBrowse::addConditions(db::View& v, db::Long* component)
{
    v.addEquals(PRO::CODIDENT, boat_);
    if (component)
        v.addAtLeast(*component, one_);
    // Looked up when the tab's conditions run, not when the tab is added, so the ranges may be set
    // after the tabs.
    if (more_)
        more_(v);
    v.setFilter([this] { return kept(); });
}

void PlanBrowse::addTabsByNextDate()
{
    const QList<db::Field*> components{&PRO::CODIDENTMOT, &PRO::CODIDENTPAT, &PRO::CODIDENTPAR, &PRO::CODIDENTSEC,
                                       &PRO::CODIDENTACC};
    addBoatTab(&PRO::PORBARCOPROX, components);
    addComponentTabs(&PRO::PORBARCOPROX, &PRO::PROXFECHA, components);
}

void PlanBrowse::addComponentTabs(db::Key* componentKey, db::Field* locator, const QList<db::Field*>& thenBy)
{
    const QList<std::pair<const char*, db::Long*>> tabs{{"Del motor", &PRO::CODIDENTMOT},
                                                        {"De la pata", &PRO::CODIDENTPAT},
                                                        {"De motores secundarios", &PRO::CODIDENTSEC},
                                                        {"De accesorios", &PRO::CODIDENTACC},
                                                        {"De partes", &PRO::CODIDENTPAR}};
    for (const auto& [caption, component] : tabs) {
        ui::ListTab& tab = list().addTab(QString::fromUtf8(caption), componentKey);
        tab.thenBy = thenBy;
        // A plain copy of the pointer for the lambda, which is kept by the tab after `tabs` and
        // its bindings are gone.
        db::Long* id = component;
        tab.conditions = [this, id](db::View& v) { addConditions(v, id); };
        if (locator) {
            tab.locator = ui::ListTab::Locator::Step;
            tab.locatorField = locator;
        }
    }
}

void PlanBrowse::addOverdueIconColumn()
{
    list().addComputed(QString(), QStringLiteral("@s1"), 10, [] { return QString(); }).colouredBy(&overdueIconCell);
}

void PlanBrowse::addTaskDetails()
{
    ui::BrowseList& l = list();
    // where the task is done, read for the highlighted row only
    l.addDetail(QString(), [] { return whereDone(componentsOfPlanRow()).first; });
    l.addDetail(QString(), [] { return whereDone(componentsOfPlanRow()).second; });
    l.addDetail(QString(), [] { return whereDone(componentsOfPlanRow()).third; });
    l.addDetailText(QStringLiteral("Notas / Aclaraciones:"), PRO::OBSERVACION, 3);
}

void PlanBrowse::addLineAboveList(const QString& caption, const QString& value)
{
    // Inserted at index 0, so of two lines added in turn the second stands above the first.
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption));
    auto* shown = new QLabel(value);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(shown);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, row);
}

QHBoxLayout* PlanBrowse::addButtonRowAbove()
{
    auto* row = new QHBoxLayout;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Goes just before the layout's last item, which must be the list's own buttons; a second row
    // added this way lands below the first.
    layout->insertLayout(layout->count() - 1, row);
    return row;
}

QPushButton* PlanBrowse::addRowButton(QHBoxLayout* row, const QString& caption, std::function<void()> action)
{
    QPushButton* button = ui::addRowButton(row, this, caption, std::move(action));
    // Only buttons recorded here are switched with the list; the update that follows gives a new
    // one its right state at once.
    rowButtons_ << button;
    updateRowButtons();
    return button;
}

void PlanBrowse::addSelectedTaskButtons(QHBoxLayout* row)
{
    auto* selected = new QGroupBox(QStringLiteral("De la tarea seleccionada"));
    auto* selectedRow = new QHBoxLayout(selected);
    addRowButton(selectedRow, QStringLiteral("Ver repuestos necesarios"),
                 [this] { callOnSelected(QStringLiteral("VerDetaProgMante")); });
    addRowButton(selectedRow, QStringLiteral("Imprimir ficha"),
                 [this] { callOnSelected(QStringLiteral("PrintFichaProgMante")); });
    row->addWidget(selected);
}

QPushButton* PlanBrowse::addPerformButton(const QString& caption)
{
    QPushButton* button = addButton(caption, [this] { performSelected(); });
    rowButtons_ << button;
    updateRowButtons();
    return button;
}

void PlanBrowse::updateRowButtons()
{
    for (QPushButton* b : rowButtons_)
        b->setEnabled(!list().isEmpty());
}

void PlanBrowse::reload()
{
    // Marking comes before the refresh, or the rows would be read with old marks; the buttons come
    // last, as they depend on whether any row is left.
    markOverdueTasks(boat(), db::today());
    list().refresh();
    updateRowButtons();
}

void PlanBrowse::callForm(int request)
{
    // A window opened only for viewing opens no form from here, whichever request was made.
    if (this->request() == sys::ViewRecord)
        return;
    ListWindow::callForm(request);
    reload();
}

void PlanBrowse::backInFront()
{
    reload();
}

void PlanBrowse::performSelected()
{
    if (list().isEmpty() || !list().readSelection())
        return;
    namespace MOD = KELN6::MOD;
    // AltaTrabajos copies these variables as its form opens, so all are set before the call. Ids
    // of 0 are handed over too, replacing those of a task performed earlier. No request is set
    // here: AltaTrabajos sets its own.
    MOD::CODIDENTMOT = qint32(PRO::CODIDENTMOT.get());
    MOD::CODIDENTPAT = qint32(PRO::CODIDENTPAT.get());
    MOD::CODIDENTSEC = qint32(PRO::CODIDENTSEC.get());
    MOD::CODIDENTACC = qint32(PRO::CODIDENTACC.get());
    MOD::CODIDENTPAR = qint32(PRO::CODIDENTPAR.get());
    MOD::CODIDENTTAM = qint32(PRO::CODIDENTTAM.get());
    MOD::CODINTMANTE = qint32(PRO::CODINTMANTE.get());
    MOD::CODIDENT = qint32(PRO::CODIDENT.get());
    ui::callProcedure(QStringLiteral("AltaTrabajos"));
    reload();
}

void PlanBrowse::callOnSelected(const QString& procedure)
{
    if (list().isEmpty() || !list().readSelection())
        return;
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    reload();
}

void PlanBrowse::callListing(const QString& procedure)
{
    // No selection is read, unlike for the task buttons: a listing covers the boat's plan, not one
    // row.
    if (list().isEmpty())
        return;
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    // the listing marked the plan again before it read
    reload();
}

} // namespace plan
