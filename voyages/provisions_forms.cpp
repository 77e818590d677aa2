// The forms of one provision of the voyage in the VIAJESCAB buffer: the insert
// form, and the same window to change or delete one. A provision carries the
// voyage's date; its responsible is the crew member the form shows, and nobody
// while it shows none.
#include "consumption_form.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

namespace {

class ProvisionForm : public voyages::ConsumptionForm {
public:
    explicit ProvisionForm(bool insert)
        : ConsumptionForm(insert ? QStringLiteral("NuevoConsumoxTrav") : QStringLiteral("UpdateConsumosxTrav"))
    {
        setServes(insert, !insert, !insert);
        addNote(QStringLiteral("Ingreso de provisiones en la travesía del:"), [] {
            voyages::readVoyageIntoBuffer(qint32(GSA::CODIDENTVIAJE.get()));
            return ui::Picture(QStringLiteral("@d06")).format(GSA::FECHA) + QStringLiteral("  ") +
                   VCB::DESCRIPCION.get().trimmed();
        });
        addEntry(GSA::DESCRIPCION, QStringLiteral("Descripción:"), QStringLiteral("@s50"));
        addEntry(GSA::PRECIO, QStringLiteral("Costo en $:"), QStringLiteral("@n-15.2b"));
        addCrewRow(QStringLiteral("Responsable:"), insert ? QStringLiteral("Abre ventana de tripulantes de la travesía")
                                                          : QStringLiteral("Abre ventana de tripulantes"));
        addConceptRow(QStringLiteral("Tipo de provisión:"), QStringLiteral("Abre ventana de clases de gastos"));
    }

protected:
    // The voyage of the buffer; the responsible the provisions window put in the
    // person's buffer (none: nobody). The row belongs to the voyage's own boat, so
    // that a voyage reached from the list of every boat keeps its provisions.
    void primeFields() override
    {
        GSA::CODIDENT = VCB::CODIDENT.get();
        GSA::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
        GSA::FECHA = VCB::FECHA.get();
        GSA::CODIDENTTRIPU = TRI::CODIDENTTRIPU.get();
    }

    void aboutToShow() override
    {
        ConsumptionForm::aboutToShow();
        setTitleFor(QStringLiteral("Consumo realizado en el "));
    }
};

} // namespace

void NuevoConsumoxTrav()
{
    GLOBALREQUEST = sys::InsertRecord;   // whatever the caller asked: a new provision
    ui::run<ProvisionForm>(true);
}

void UpdateConsumosxTrav() { ui::run<ProvisionForm>(false); }

KELN_PROCEDURE(NuevoConsumoxTrav)
KELN_PROCEDURE(UpdateConsumosxTrav)
