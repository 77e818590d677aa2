// Entering the works done on the current boat, one after another: NuevoTrabajo is
// the form of one new work, NuevoTrabajoWindow opens it again after every work
// saved until the user cancels one.
#include "work_form.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

#include <QPointer>

namespace {

const works::WorkFormTexts entryTexts{
    .title = "Trabajo realizado en el ",
    .taskPrompt = "Tarea:",
    .taskTip = "Tarea realizada",
    .dateTip = "Ingrese la fecha de realización de la tarea, en formato ddmmaaaa",
    .hoursPrompt = "Valor del cuenta Hrs.:",
    .hoursTip = "Ingrese el valor del cuenta horas del tablero al momento de realizar la tarea",
    .distancePicture = "@n-14b",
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

// The form of the series now open, so that a second start brings it forward.
QPointer<ui::Window>& openForm()
{
    static QPointer<ui::Window> form;
    return form;
}

bool seriesRunning = false;

class NewWorkForm : public works::WorkForm {
public:
    NewWorkForm() : WorkForm(QStringLiteral("NuevoTrabajo"), entryTexts)
    {
        addWorkFields(ObjectShown::Choice, true);
        rightGroup(QString());
        addIncidentRow(QStringLiteral("Relacionado al incidente/problema:"));
        addCheck(solved_, QStringLiteral("Se solucionó el incidente / problema"), QStringLiteral("X"))
            .keepsHistory = false;
        addLineLists();
        openForm() = this;
    }

protected:
    bool writeAlongside() override
    {
        return works::applyIncident(incident(), qint32(TRA::NROREGTRA.get()), qint32(TRA::FECHA.get()),
                                    solved_ == "X", false);
    }

private:
    db::String solved_{1};   // 'X': this work solved the incident
};

} // namespace

void NuevoTrabajo()
{
    GLOBALREQUEST = sys::InsertRecord;   // whatever the caller asked: a new work
    ui::run<NewWorkForm>();
}

// A series of new works runs once at a time: a second start brings its form
// forward. Its forms are modal, also when the series starts from the menu, so
// that the windows they call share their buffers with no other window.
void NuevoTrabajoWindow()
{
    const bool selecting = GLOBALREQUEST == sys::SelectRecord;
    GLOBALREQUEST = 0;
    ui::takeMdiArea();
    if (seriesRunning && !selecting) {
        if (ui::Window* form = openForm())
            form->bringForward();
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    if (!boats::readCurrentBoat()) {
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    const bool outer = !seriesRunning;
    seriesRunning = true;
    bool saved = false;
    for (;;) {
        GLOBALREQUEST = 0;
        ui::callProcedure(QStringLiteral("NuevoTrabajo"));
        if (GLOBALRESPONSE != sys::RequestCompleted)
            break;
        saved = true;
    }
    if (outer)
        seriesRunning = false;
    GLOBALRESPONSE = saved ? sys::RequestCompleted : sys::RequestCancelled;
}

KELN_PROCEDURE(NuevoTrabajo)
KELN_PROCEDURE(NuevoTrabajoWindow)
