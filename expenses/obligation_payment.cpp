// Paying an obligation, in whole or in part: the payment becomes an expense of the
// obligation's boat under its concept, and the obligation's balance goes down by
// it, closing the obligation when nothing is left. Both are written together or
// neither is.
#include "expense_rules.h"
#include "obligation_balance.h"
#include "obligations.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/db/one_transaction.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

namespace expenses {

qint32& obligationToPay()
{
    static qint32 number = 0;
    return number;
}

} // namespace expenses

namespace {

class PaymentForm : public ui::FormWindow {
public:
    PaymentForm() : FormWindow(QStringLiteral("CancelarObligacion"), GASTOS)
    {
        setServes(true, false, false);
        addEntry(GSA::DESCRIPCION, QStringLiteral("Descripción:"), QStringLiteral("@s50"),
                 QStringLiteral("Descripción del pago"));
        // the obligation's notes, kept with it when the payment is written
        addText(OBL::OBSERVACION, QString(), 3).keepsHistory = false;
        addEntry(GSA::FECHA, QStringLiteral("Fecha de cancelación:"), QStringLiteral("@d06b"),
                 QStringLiteral("Ingrese la fecha del pago, en formato ddmmaaaa"));
        addEntry(GSA::PRECIO, QStringLiteral("Total cancelado:"), QStringLiteral("@n-15.2b"),
                 QStringLiteral("Ingrese el importe pagado"));
    }

protected:
    // The payment of the whole balance, today, under the obligation's concept; it
    // is charged to no object of the boat.
    void primeFields() override
    {
        OBLIGACI.clear();
        readObligation(expenses::obligationToPay());
        {
            const db::KeptFile kept(Access::CENTINFO);
            CEN::TIPO = OBL::TIPO.get();
            GSA::DESCRIPCION = Access::CENTINFO.TryFetch(CEN::PORTIPO) == sys::Benign ? CEN::DESCRIPCION.get()
                                                                                       : QString();
        }
        GSA::FECHA = db::today();
        GSA::CODIDENT = OBL::CODIDENT.get();
        GSA::TIPOGASTO = OBL::TIPO.get();
        GSA::PRECIO = OBL::SALDO.get();
        GSA::NROREGOBL = OBL::NROREGOBL.get();
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        // the obligation's own boat, whichever is current
        setWindowTitle(
            boats::titleNamingBoat(QStringLiteral("Cancelar obligación/vencimiento del "), OBL::CODIDENT.get()));
    }

    bool validateForm() override
    {
        const QString refusal =
            expenses::repayment(OBL::SALDO.get(), OBL::PRECIO.get(), db::Dec(), GSA::PRECIO.get()).refusal;
        if (!refusal.isEmpty()) {
            sys::notify(refusal, windowTitle());
            focusControl(*control(GSA::PRECIO));
            return false;
        }
        return true;
    }

    // The lowered balance and the payment in one transaction: a payment that cannot
    // be written leaves the obligation as it was. The obligation is written as read
    // when the form opened: another payment made meanwhile is not paid over.
    bool write() override
    {
        const db::Record obligation = OBLIGACI.save();
        if (db::writeTogether({&Access::GASTOS, &Access::OBLIGACI}, [this] {
                QString refusal;
                if (!expenses::applyRepayment(db::Dec(), GSA::PRECIO.get(), &refusal)) {
                    sys::notify(refusal, windowTitle());
                    return false;
                }
                return Access::OBLIGACI.Update(obligationRead_) == sys::Benign && Access::GASTOS.Insert() == sys::Benign;
            }))
            return true;
        OBLIGACI.restore(obligation);
        return false;
    }

    // Another station changed the obligation meanwhile (a payment of its own): the
    // form shows it as stored now, and the next OK pays against what is owed then.
    void readRecordsAgain() override { readObligation(qint32(GSA::NROREGOBL.get())); }

private:
    // The obligation paid, read into its buffer at the version the OK pays against.
    void readObligation(qint32 obligation)
    {
        OBL::NROREGOBL = obligation;
        (void)Access::OBLIGACI.TryFetch(OBL::PORNROINTERNO, obligationRead_);
    }

    db::VersionRead obligationRead_;   // the obligation as the form read it
};

// The obligation a payment repays moves with it (obligation_balance.h).
[[maybe_unused]] const bool paymentDerives = db::derivesIn({"CancelarObligacion"}, expenses::balanceDerivations());

} // namespace

void CancelarObligacion()
{
    GLOBALREQUEST = sys::InsertRecord;   // whatever the caller asked: a new payment
    ui::run<PaymentForm>();
}

KELN_PROCEDURE(CancelarObligacion)
