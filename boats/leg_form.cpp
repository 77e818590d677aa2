// The form of one drive leg (the leg of an inboard engine with leg), with its
// maintenance plan, its parts and spares and its files on tabs.
#include "attachment_panel.h"
#include "component_boat.h"
#include "component_part_lists.h"
#include "new_record_cancel.h"
#include "plan_due.h"
#include "plan_list.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <optional>

namespace {

// A prompt made of the system's words around a unit label, which may be blank.
QString aroundUnit(const QString& before, const QString& unit, const QString& after)
{
    const QString u = unit.trimmed();
    return u.isEmpty() ? before + QLatin1Char(' ') + after : before + QLatin1Char(' ') + u + QLatin1Char(' ') + after;
}

class LegForm : public ui::FormWindow {
public:
    LegForm();

protected:
    void primeFields() override;
    void aboutToShow() override;
    bool write() override;
    bool canClose() override;

private:
    void readEngineNumber();

    db::Long leg_;
    db::Long engine_;
    std::optional<db::Dec> engineNumber_;   // as the engine's own form holds it
    boats::PlanList* plan_;
    ui::ListPanel* parts_;
    boats::AttachmentPanel* files_;
};

LegForm::LegForm() : FormWindow(QStringLiteral("UpdatePatas"), PATAS)
{
    setTitles(QStringLiteral("Ingresar datos de pata"), QStringLiteral("Cambiar datos de pata"));
    addEntry(PAT::FABRICANTE, QStringLiteral("Fabricante:"), QStringLiteral("@s30"));
    addEntry(PAT::MARCA, QStringLiteral("Marca:"), QStringLiteral("@s20"));
    putNextBeside();
    addEntry(PAT::MODELO, QStringLiteral("Modelo:"), QStringLiteral("@s20"));
    addEntry(PAT::FECFABRIC, QStringLiteral("Año:"), QStringLiteral("@n04b"));
    putNextBeside();
    addEntry(PAT::NROSERIE, QStringLiteral("Nro. de Serie:"), QStringLiteral("@s30"));
    addEntry(PAT::FECINSTALA, QStringLiteral("Fecha de instalación:"), QStringLiteral("@d06b"));
    putNextBeside();
    addEntry(PAT::PRECIO, QStringLiteral("Precio:"), QStringLiteral("@n-15.2b"));
    addEntry(PAT::ACEITE, QStringLiteral("Aceite utilizado:"), QStringLiteral("@s20"));
    putNextBeside();
    addEntry(PAT::HELICE, QStringLiteral("Hélice:"), QStringLiteral("@s30"));
    addEntry(PAT::HORASINICIO, QStringLiteral("Horas de uso iniciales:"), QStringLiteral("@n-10.2b"));
    addEntry(PAT::KMINICIO, aroundUnit(QStringLiteral("Valor del cuenta"), GLO::UNIDISTAN.get(), QStringLiteral("inicial:")),
             QStringLiteral("@n-11.2b"));
    ui::FieldControl& notes = addText(PAT::OBSERV, QStringLiteral("Observaciones:"), 3);
    notes.widget()->setMaximumHeight(notes.widget()->minimumHeight());
    addEntry(PAT::FECBAJA, QStringLiteral("Desinstalada el:"), QStringLiteral("@d06b"));

    QWidget* tab = addTab(QStringLiteral("Prog. de Mantenimiento"));
    plan_ = new boats::PlanList(boats::PlanHost::Leg, tab);
    currentPage()->addRow(plan_);
    ui::keepFormRecordAroundCalls(*plan_, *this);

    tab = addTab(QStringLiteral("Partes y repuestos"));
    parts_ = new ui::ListPanel(PARTES, tab);
    parts_->setMinimumHeight(160);
    boats::setUpLegPartList(*parts_, leg_, engine_);
    parts_->setStandardKeys(true);
    currentPage()->addRow(parts_);
    ui::keepFormRecordAroundCalls(*parts_, *this);

    tab = addTab(QStringLiteral("Fotos, imágenes y manuales"));
    files_ = new boats::AttachmentPanel(boats::AttachmentHost::LegForm, tab);
    currentPage()->addRow(files_);
    ui::keepFormRecordAroundCalls(files_->list(), *this);
}

// A new leg starts from its engine: installed when the engine was, at the engine's
// initial counters. Its current counters are its boat's, as every counter
// propagation leaves them on the boat's legs.
void LegForm::primeFields()
{
    const qint32 engine = qint32(PAT::CODIDENTMOT.get());
    std::optional<db::KeptFile> kept;
    if (MOT::CODIDENTMOT.get() != engine) {   // not called by its engine's form
        kept.emplace(Access::MOTORES);
        MOT::CODIDENTMOT = engine;
        if (Access::MOTORES.TryFetch(MOT::PORCODINTERNO) != sys::Benign)
            MOTORES.clear();
    }
    PAT::FECINSTALA = MOT::FECINSTALA.get();
    PAT::HORASINICIO = MOT::HORASINICIO;
    PAT::KMINICIO = MOT::KMINICIO;
    // counters that could not be read leave the form unopened (the read said why)
    const plan::BoatCounters counters =
        plan::countersOfBoat(boats::boatOfEngine(engine)).value_or(plan::BoatCounters{});
    PAT::HSACTUAL = counters.hourMeter;
    PAT::KMACTUALES = counters.distance;
}

void LegForm::aboutToShow()
{
    leg_ = PAT::CODIDENTPAT.get();
    engine_ = PAT::CODIDENTMOT.get();
    // Called by its engine's form, the leg takes the engine's number as that form
    // holds it (perhaps not saved yet); otherwise as the engine is stored.
    if (MOT::CODIDENTMOT.get() == engine_.get() && engine_.get() != 0)
        engineNumber_ = MOT::NROMOTOR.get();
    FormWindow::aboutToShow();
    plan_->setComponent([] {
        return boats::PlanComponent{.engine = qint32(PAT::CODIDENTMOT.get()), .leg = qint32(PAT::CODIDENTPAT.get())};
    });
    files_->setOwner(qint32(leg_.get()));
    parts_->list().refresh();
    for (ui::ListPanel* list : {static_cast<ui::ListPanel*>(plan_), parts_, &files_->list()})
        list->setReadOnly(isView());
    resize(qMax(width(), 820), height());
}

void LegForm::readEngineNumber()
{
    if (engineNumber_)
        return;
    const db::KeptFile kept(Access::MOTORES);
    MOT::CODIDENTMOT = PAT::CODIDENTMOT.get();
    if (Access::MOTORES.TryFetch(MOT::PORCODINTERNO) == sys::Benign)
        engineNumber_ = MOT::NROMOTOR.get();
}

// A new leg carries the number of its own engine on the boat, whichever engine the
// shared engine buffer holds by now. A stored leg keeps the number it holds: its
// engine's form carries a number changed there to its legs.
bool LegForm::write()
{
    if (isInsert()) {
        readEngineNumber();
        if (engineNumber_)
            PAT::NROMOTOR = *engineNumber_;
    }
    return FormWindow::write();
}

bool LegForm::canClose()
{
    return boats::mayCancelNewRecord(*this, boats::NewComponent::Leg, qint32(leg_.get()),
                                     QStringLiteral("Se cargaron repuestos para esta pata.|"
                                                    "¿Desea eliminarlos junto con la pata?"),
                                     QStringLiteral("Cancelar ingreso de pata"))
        && FormWindow::canClose();
}

} // namespace

void UpdatePatas() { ui::run<LegForm>(); }

KELN_PROCEDURE(UpdatePatas)
