// One obligation: what falls due, when, its total and the balance still owed. Its
// payments are recorded by the payment form; here the balance can be set by hand:
// an obligation is closed while its balance is 0 and open while something is owed,
// and its total is never less than what its payments have paid.
#include "expense_rules.h"
#include "obligation_balance.h"
#include "platform/db/derived_values.h"
#include "obligations.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QLineEdit>

namespace {

const boats::CurrentBoatRecord newObligation{
    "UpdateObligaciones", OBLIGACI, OBL::CODIDENT,
    "an obligation added is the current boat's, whichever boats' obligations its list shows"};

class ObligationForm : public ui::FormWindow {
public:
    ObligationForm() : FormWindow(QStringLiteral("UpdateObligaciones"), OBLIGACI)
    {
        setTitles(QStringLiteral("Vencimientos y obligaciones"), QStringLiteral("Vencimientos y obligaciones"));
        ui::Lookup obligationConcept;
        obligationConcept.value = &OBL::TIPO;
        obligationConcept.table = &CENTINFO;
        obligationConcept.key = &CEN::PORTIPO;
        obligationConcept.keyField = &CEN::TIPO;
        obligationConcept.pickList = QStringLiteral("BrowseCenInfo");
        obligationConcept.describe = [] { return CEN::DESCRIPCION.get(); };
        addLookupRow(QStringLiteral("Descripción:"), QStringLiteral("Abre ventana de conceptos de obligaciones"),
                     std::move(obligationConcept));
        addEntry(OBL::FECHA, QStringLiteral("Fecha vencimiento:"), QStringLiteral("@d06b"),
                 QStringLiteral("Ingrese la fecha de vencimiento, en formato ddmmaaaa"));
        addEntry(OBL::PRECIO, QStringLiteral("Importe total:"), QStringLiteral("@n-21.2b"),
                 QStringLiteral("Ingrese el importe total de la obligación"));
        addEntry(OBL::SALDO, QStringLiteral("Saldo actual:"), QStringLiteral("@n-21.2b"),
                 QStringLiteral("Ingrese lo que resta pagar de la obligación"));
        addText(OBL::OBSERVACION, QStringLiteral("Observaciones:"), 4);
    }

protected:
    void primeFields() override
    {
        newObligation.putInNewRecord();
        OBL::FECHA = db::today();
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        // a new one is the current boat's; another, its own boat's
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Vencimiento / Obligación del "), OBL::CODIDENT.get()));
    }

    bool validateForm() override
    {
        // what its payments recorded have paid of it, as stored now
        const std::optional<db::Dec> paid = expenses::paidOf(qint32(OBL::NROREGOBL.get()));
        if (!paid)
            return false;
        const expenses::ObligationRefusal refusal =
            expenses::obligationRefusal(OBL::SALDO.get(), OBL::PRECIO.get(), *paid);
        if (!refusal.text.isEmpty()) {
            sys::notify(refusal.text, windowTitle());
            focusControl(*control(refusal.aboutTotal ? OBL::PRECIO : OBL::SALDO));
            return false;
        }
        OBL::ESTADO = expenses::stateFor(OBL::SALDO.get());
        return true;
    }
};

// An obligation is open while something is owed (its balance typed here).
[[maybe_unused]] const bool obligationStateDerived =
    db::derives({"UpdateObligaciones"}, OBL::ESTADO, {&OBL::SALDO}, "the obligation's state, by its balance");

} // namespace

void UpdateObligaciones() { ui::run<ObligationForm>(); }

KELN_PROCEDURE(UpdateObligaciones)
