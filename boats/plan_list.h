#pragma once

#include "platform/ui/list_panel.h"

#include <functional>

// The maintenance plan of one component, as a list on a tab of the component's form
// (engine, drive leg, secondary engine, accessory, part): the component's plan rows
// still performed, with their period, last and next time done, an overdue task on
// red, and the buttons that call UpdateProgMant.
namespace boats {

enum class PlanHost { Engine, Leg, SecondaryEngine, Accessory, Part };

// The component a plan list belongs to, and the components it hangs on, as its plan
// rows carry them: a leg's row also names the leg's engine, a part's row the part's
// own engine, leg or secondary engine. 0: none.
struct PlanComponent {
    qint32 engine = 0;
    qint32 leg = 0;
    qint32 secondaryEngine = 0;
    qint32 accessory = 0;
    qint32 part = 0;
};

// The name of a row's calendar period ("Loc:Mante"): of the ticked periods, the last
// in the order Anual, Semestral, Trimestral, Mensual, Semanal; empty when none is.
QString planPeriod(bool annual, bool semiannual, bool quarterly, bool monthly, bool weekly);

// When a row is next due by use ("Loc:Llegar"): "las N hs.", "los D unit" or
// "las N hs. ó a los D unit", numbers in plain digits, the unit label with its 6
// characters, the whole cut to 25 characters; empty when neither is set (> 0).
QString planReach(qint64 nextHours, qint64 nextDistance, const QString& unit);

// The plan list. Place it on the form's tab, then, once the form knows its record
// (aboutToShow), name the component:
//
//     plan_ = new boats::PlanList(boats::PlanHost::Leg, tab);     // in the constructor
//     plan_->setComponent([] { return boats::PlanComponent{
//         .engine = qint32(PAT::CODIDENTMOT.get()), .leg = qint32(PAT::CODIDENTPAT.get())}; });
//     plan_->setReadOnly(isView());                                   // in aboutToShow
//
// The list shows the rows of the component's own id (the engine's: only those of no
// leg), read once by setComponent. A new row takes every id of the component,
// evaluated as "Agregar" is pressed (so a part card's owners are as typed then).
// UpdateProgMant keeps a changed row's ids and files the row under its component's
// boat. The Insert and Delete keys follow the host's form (inert on the engine,
// accessory and part card forms; standard on the leg and secondary-engine forms):
// setStandardKeys() changes it (the part form turns them on).
class PlanList : public ui::ListPanel {
    Q_OBJECT
public:
    explicit PlanList(PlanHost host, QWidget* parent = nullptr);

    void setComponent(std::function<PlanComponent()> component);

    PlanHost host() const { return host_; }

private:
    PlanHost host_;
    db::Long own_;     // the component's own id, the range of the list
    db::Long zero_;    // the engine's list: rows of no leg
    db::Long one_{1};  // a row of no component (id 0) is never listed
    std::function<PlanComponent()> component_;
};

} // namespace boats
