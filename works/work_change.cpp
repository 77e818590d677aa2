// A work already recorded, as the works browses show, change and delete it: its
// object is shown, not chosen again; a planned work shows when it was due; the
// incident box links the work to an incident, detaches it, and says whether the
// incident is solved.
#include "plan_pictures.h"
#include "incident_links.h"
#include "work_form.h"
#include "work_rules.h"

#include "data/dictionary.h"
#include "platform/ui/image_box.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QLabel>

namespace {

const works::WorkFormTexts changeTexts{
    .title = "Trabajo realizado en el ",
    .taskPrompt = "Tarea:",
    .taskTip = "Ingrese descripción de la tarea",
    .dateTip = "Ingrese la fecha de realización, en formato ddmmaaaa",
    .hoursPrompt = "Valor del cuenta hrs.:",
    .hoursTip = nullptr,
    .distancePicture = "@n13.2b",
    .distanceTip = nullptr,
    .supplierPrompt = "Contratado a:",
    .supplierTip = "Descripción del responsable de ejecución de la tarea.\n"
                   "Dejar en blanco si la tarea es realizada por el propietario de la embarcación",
    .supplierButtonTip = "Abre ventana de proveedores",
    .costPrompt = "Costo en $:",
    .costTip = "Precio de ejecución de la tarea",
    .notesTip = "Tipear cualquier texto relacionado a la tarea",
    .labourGroup = nullptr,
    .spareGroup = nullptr,
    .labour = {"Tarea realizada", "@s50", 200, "@n11.2b", "Agregar", "Cambiar", "Borrar", false},
    .spare = {"Detalle de repuestos utilizados", "@s80", 200, "@n-11.2", "Agregar", "Cambiar", "Borrar", false},
    .linesHeading = "Detalle de tareas de mano de obra y repuestos",
};

class WorkChangeForm : public works::WorkForm {
public:
    WorkChangeForm() : WorkForm(QStringLiteral("UpdateTrabajos"), changeTexts)
    {
        addWorkFields(ObjectShown::Lines, false);

        // When a planned work should have been done, and whether it was late.
        QFormLayout* plan = rightGroup(QStringLiteral("Esta es una tarea del plan de mantenimiento programado"));
        planGroup_ = plan->parentWidget();
        plan->addRow(new QLabel(QStringLiteral("Que se tendría que haber realizado:")));
        due_ = new QLabel;
        planPicture_ = new ui::ImageBox;
        planPicture_->setFixedSize(48, 48);
        plan->addRow(due_, planPicture_);

        QFormLayout* incidentGroup =
            rightGroup(QStringLiteral("Esta tarea está relacionada al siguiente incidente / problema:"));
        addIncidentRow(QString());
        // the work's other incidents, said: what the OK does to them follows the work
        others_ = new QLabel;
        others_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        incidentGroup->addRow(others_);
        addCheck(detach_, QStringLiteral("Desafectar la tarea del incidente / problema"), QStringLiteral("X"))
            .keepsHistory = false;
        addCheck(solved_, QStringLiteral("Solucionó el incidente / problema"), QStringLiteral("X")).keepsHistory =
            false;
        addLineLists();
    }

protected:
    void aboutToShow() override
    {
        const bool planned = TRA::TIPOTAPGM == "X";
        planGroup_->setVisible(planned);
        if (planned) {
            due_->setText(works::dueText({qint32(TRA::FECTAPGM.get()), TRA::HSTAPGM.get(), TRA::KMTAPGM.get()},
                                         GLO::UNIDISTAN.get()));
            planPicture_->showFile(works::latePicturePath(TRA::MATAPGMAT == "X"));
        }
        // The incident shown is the work's first, ticked when this work solved it;
        // the others are said below it, and follow the work's date.
        const qint32 work = qint32(TRA::NROREGTRA.get());
        linked_.read(work);
        if (!linked_.all().isEmpty() && incident().read(linked_.all().first().id()))
            solved_ = works::solvedIncident(work, incident()) ? "X" : "";
        WorkForm::aboutToShow();
    }

    void onRefresh() override
    {
        WorkForm::onRefresh();
        QList<works::OtherIncident> others;
        for (const works::IncidentAsRead& other : linked_.all())
            if (other.id() != incident().id())
                others << works::OtherIncident{other.description(), other.date(),
                                               works::solvedIncident(qint32(workId().get()), other)};
        others_->setText(works::otherIncidentsText(others));
        others_->setVisible(!others.isEmpty());
    }

    bool solvesIncident() const override { return solved_ == "X" && detach_ != "X"; }
    QList<const works::IncidentAsRead*> alsoSolved() const override
    {
        return linked_.solvedBesides(qint32(TRA::NROREGTRA.get()), incident().id());
    }
    bool writeAlongside() override
    {
        const qint32 work = qint32(TRA::NROREGTRA.get());
        const qint32 date = qint32(TRA::FECHA.get());
        return works::applyIncident(incident(), work, date, solved_ == "X", detach_ == "X")
            && linked_.redateBesides(work, date, incident().id());
    }
    void afterRefusedWrite() override
    {
        WorkForm::afterRefusedWrite();
        linked_.reread();
    }

private:
    QWidget* planGroup_;
    QLabel* due_;
    ui::ImageBox* planPicture_;
    QLabel* others_;
    works::LinkedIncidents linked_;   // every incident the work is linked to, as the form opened
    db::String detach_{1};   // 'X': the work is detached from the incident
    db::String solved_{1};   // 'X': this work solved the incident
};

// The incident it solves takes its date (incident_links.h).
[[maybe_unused]] const bool workChangeDerives = db::derivesIn({"UpdateTrabajos"}, works::incidentDerivations());

} // namespace

void UpdateTrabajos() { ui::run<WorkChangeForm>(); }

KELN_PROCEDURE(UpdateTrabajos)
