// Entering the works done on the current boat, one after another: NuevoTrabajo is
// the form of one new work, NuevoTrabajoWindow opens it again after every work
// saved until the user cancels one.
#include "work_form.h"
#include "incident_links.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_series.h"
#include "platform/ui/procedures.h"

namespace works {

const WorkFormTexts& entryFormTexts()
{
    static const WorkFormTexts texts{
        .title = "Trabajo realizado en el ",
        .taskPrompt = "Tarea:",
        .taskTip = "Tarea realizada",
        .dateTip = "Ingrese la fecha de realización de la tarea, en formato ddmmaaaa",
        .hoursPrompt = "Valor del cuenta Hrs.:",
        .hoursTip = "Ingrese el valor del cuenta horas del tablero al momento de realizar la tarea",
        .distancePicture = "@n-13.2b",
        .distanceTip = "Ingrese el valor del cuenta Kms./millas del tablero al momento de realizar la tarea",
        .supplierPrompt = "Realizada por:",
        .supplierTip = nullptr,
        .supplierButtonTip = "Abre ventana de selección de proveedores",
        .costPrompt = "Costo de la tarea en $:",
        .costTip = "Ingrese el costo de la tarea",
        .notesTip = "Tipee cualquier texto relacionado con la tarea",
        .labourGroup = "Detalle de mano de obra",
        .spareGroup = "Detalle de repuestos",
        .labour = {"Mano de obra utilizada", "@s50", 200, "@n-11.2b", "Agregar", "Cambiar", "Eliminar"},
        .spare = {"Repuestos utilizados", "@s80", 200, "@n-11.2b", "Agregar", "Cambiar", "Elminar"},
    };
    return texts;
}

} // namespace works

namespace {

ui::FormSeries& series()
{
    static ui::FormSeries s(QStringLiteral("NuevoTrabajo"));
    return s;
}

class NewWorkForm : public works::WorkForm {
public:
    NewWorkForm() : WorkForm(QStringLiteral("NuevoTrabajo"), works::entryFormTexts())
    {
        addWorkFields(ObjectShown::Choice, true);
        rightGroup(QString());
        addIncidentRow(QStringLiteral("Relacionado al incidente/problema:"));
        addCheck(solved_, QStringLiteral("Se solucionó el incidente / problema"), QStringLiteral("X"))
            .keepsHistory = false;
        addLineLists();
        series().formOpened(this);
    }

protected:
    bool solvesIncident() const override { return solved_ == "X"; }
    bool writeAlongside() override
    {
        return works::applyIncident(incident(), qint32(TRA::NROREGTRA.get()), qint32(TRA::FECHA.get()),
                                    solved_ == "X", false);
    }

private:
    db::String solved_{1};   // 'X': this work solved the incident
};

// The incident it solves takes its date (incident_links.h).
[[maybe_unused]] const bool newWorkDerives = db::derivesIn({"NuevoTrabajo"}, works::incidentDerivations());

} // namespace

void NuevoTrabajo()
{
    GLOBALREQUEST = sys::InsertRecord;   // whatever the caller asked: a new work
    ui::run<NewWorkForm>();
}

// New works one after another, until one is cancelled.
void NuevoTrabajoWindow()
{
    series().run(&boats::readCurrentBoat);
}

KELN_PROCEDURE(NuevoTrabajo)
KELN_PROCEDURE(NuevoTrabajoWindow)
