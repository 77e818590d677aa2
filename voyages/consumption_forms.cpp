// The forms of one consumption row of the current boat's voyages: NuevoConsumo
// records a new one, UpdateConsumos changes or deletes one. A row may stay
// without voyage, crew member, concept or date: without a voyage it is one of
// the boat's sundry expenses.
#include "consumption_form.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

namespace {

const boats::CurrentBoatRecord newConsumption{
    "NuevoConsumo", GASTOS, GSA::CODIDENT,
    "a consumption is entered for the current boat, whose voyages the window offers"};

class NewConsumptionForm : public voyages::ConsumptionForm {
public:
    NewConsumptionForm() : ConsumptionForm(QStringLiteral("NuevoConsumo"))
    {
        setServes(true, false, false);
        addEntry(GSA::DESCRIPCION, QStringLiteral("Descripción del consumo:"), QStringLiteral("@s50"));
        addEntry(GSA::PRECIO, QStringLiteral("Costo en $:"), QStringLiteral("@n-15.2b"));

        ui::Lookup voyage;
        voyage.value = &GSA::CODIDENTVIAJE;
        voyage.table = &VIAJESCAB;
        voyage.key = &VCB::PORVIAJE;
        voyage.keyField = &VCB::CODIDENTVIAJE;
        voyage.pickList = QStringLiteral("VerViajesCab");
        voyage.describe = [] { return VCB::DESCRIPCION.get(); };
        // the consumption takes the voyage's start date, which the user may then change
        voyage.afterPick = [] { GSA::FECHA = VCB::FECHA.get(); };
        addLookupRow(QStringLiteral("Travesía:"), QStringLiteral("Abre ventana de travesías "), voyage);
        addCrewRow(QStringLiteral("Tripulante:"), QStringLiteral("Abre ventana de tripulantes de la travesía"));
        addEntry(GSA::FECHA, QStringLiteral("Fecha:"), QStringLiteral("@d06b"));
        addConceptRow(QStringLiteral("Tipo de consumo:"),
                      QStringLiteral("Abre ventana de clases de consumos definidos"));
        boats::showsCurrentBoat(*this);
    }

protected:
    void primeFields() override { newConsumption.putInNewRecord(); }

    void aboutToShow() override
    {
        ConsumptionForm::aboutToShow();
        setTitleFor(QStringLiteral("Consumo realizado en el "));
    }
};

// The voyage and the crew member of a row as the change form shows them, read
// without disturbing the buffers the calling list shows.
QString voyageLine(qint32 voyage)
{
    const db::KeptFile kept(Access::VIAJESCAB);
    if (!voyages::readVoyageIntoBuffer(voyage))
        return {};
    return ui::Picture(QStringLiteral("@d06")).format(VCB::FECHA) + QStringLiteral("  ") +
           VCB::DESCRIPCION.get().trimmed();
}

QString personName(qint32 person)
{
    const db::KeptFile kept(Access::TRIPULANTES);
    TRIPULANTES.clear();
    TRI::CODIDENTTRIPU = person;
    if (person <= 0 || Access::TRIPULANTES.TryFetch(TRI::PORCODIGO) != sys::Benign)
        return {};
    return TRI::APEYNOMBRE.get().trimmed();
}

class ConsumptionChangeForm : public voyages::ConsumptionForm {
public:
    ConsumptionChangeForm() : ConsumptionForm(QStringLiteral("UpdateConsumos"))
    {
        setServes(false, true, true);
        // the voyage and the person of a row are not changed here
        addNote(QStringLiteral("Realizado en la travesía del día:"),
                [] { return voyageLine(qint32(GSA::CODIDENTVIAJE.get())); });
        addNote(QStringLiteral("Realizado por: "), [] { return personName(qint32(GSA::CODIDENTTRIPU.get())); });
        addConceptRow(QStringLiteral("Tipo de gasto:"), QStringLiteral("Abre ventana de clases de gastos"));
        addEntry(GSA::FECHA, QStringLiteral("Fecha:"), QStringLiteral("@d06"));
        addEntry(GSA::DESCRIPCION, QStringLiteral("Descripción del consumo:"), QStringLiteral("@s50"));
        addEntry(GSA::PRECIO, QStringLiteral("Precio:"), QStringLiteral("@n-15.2"));
    }

protected:
    void aboutToShow() override
    {
        ConsumptionForm::aboutToShow();
        setTitleFor(QStringLiteral("Consumos realizados en el "));
    }
};

} // namespace

void NuevoConsumo()
{
    GLOBALREQUEST = sys::InsertRecord;   // whatever the caller asked: a new row
    boats::runOnCurrentBoat<NewConsumptionForm>();
}

void UpdateConsumos() { ui::run<ConsumptionChangeForm>(); }

KELN_PROCEDURE(NuevoConsumo)
KELN_PROCEDURE(UpdateConsumos)
