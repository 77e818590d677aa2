#include "obligation_balance.h"

#include "expense_rules.h"

#include "data/dictionary.h"
#include "platform/db/delete_plan.h"
#include "platform/db/derived_values.h"
#include "platform/sys/message_port.h"
#include "platform/ui/picture.h"

namespace expenses {
namespace {

// The obligation of a payment into the OBLIGACI buffer. When it is not read,
// `answer` is what the caller answers at once: an obligation that is gone has
// nothing to put right (true); one that could not be read refuses (false: the
// read has said why), for a failed read is no sign that nothing is owed.
bool readObligation(qint32 obligation, bool* answer, db::VersionRead* kept = nullptr)
{
    *answer = true;
    if (obligation == 0)
        return false;
    OBL::NROREGOBL = obligation;
    db::VersionRead read;
    const bool found = Access::OBLIGACI.TryFetch(OBL::PORNROINTERNO, read) == sys::Benign;
    if (kept)
        *kept = read;
    if (found)
        return true;
    *answer = !Access::OBLIGACI.readFailed();
    return false;
}

// The payment in the GASTOS buffer goes: its amount is owed again, unless the
// obligation goes with the same delete (its own, or its boat's). A refusal names
// the obligation, as its list shows it, and says why.
bool givePaymentBack()
{
    if (GSA::NROREGOBL.isEmpty())
        return true;
    const qint32 obligation = qint32(GSA::NROREGOBL.get());
    QString obligationText;
    {
        const db::KeptFile kept(Access::OBLIGACI);
        bool answer = true;
        if (!readObligation(obligation, &answer))
            return answer;
        if (db::goesWithTheDelete(OBLIGACI, Access::OBLIGACI.currentRowid()))
            return true;
        QString refusal;
        if (applyRepayment(GSA::PRECIO.get(), std::nullopt, &refusal))
            return repay(obligation, GSA::PRECIO.get(), std::nullopt);
        const db::KeptFile keptConcept(Access::CENTINFO);
        CEN::TIPO = OBL::TIPO.get();
        const QString conceptName =
            Access::CENTINFO.TryFetch(CEN::PORTIPO) == sys::Benign ? CEN::DESCRIPCION.get().trimmed() : QString();
        obligationText = QStringLiteral("Este gasto es un pago de la obligación «%1» con vencimiento el %2, "
                                        "de importe total %3 y saldo actual %4: no puede eliminarse.|%5")
                             .arg(conceptName, ui::Picture(QStringLiteral("@d06")).formatDate(qint32(OBL::FECHA.get())),
                                  OBL::PRECIO.get().toString(), OBL::SALDO.get().toString(), refusal);
    }
    sys::notify(obligationText, QStringLiteral("Eliminar gasto"));
    return false;
}

[[maybe_unused]] const bool deleteRoutine = (::GASTOS.relate().setDeleteRoutine(&givePaymentBack), true);

} // namespace

// A payment moves its obligation's balance and state (applyRepayment).
const db::Derivations& balanceDerivations()
{
    static const db::Derivations all = [] {
        db::Derivations d;
        d.derives(OBL::SALDO, {&GSA::PRECIO, &GSA::NROREGOBL}, "the obligation's balance, less what was paid")
            .derives(OBL::ESTADO, {&GSA::PRECIO, &GSA::NROREGOBL}, "the obligation's state, by its balance");
        return d;
    }();
    return all;
}

bool applyRepayment(const db::Dec& paid, const std::optional<db::Dec>& paysNow, QString* refusal)
{
    const Repayment r = repayment(OBL::SALDO.get(), OBL::PRECIO.get(), paid, paysNow);
    *refusal = r.refusal;
    if (!r.refusal.isEmpty())
        return false;
    OBL::SALDO = r.balance;
    OBL::ESTADO = r.state;
    return true;
}

bool mayRepay(qint32 obligation, const db::Dec& paid, const db::Dec& paysNow, QString* refusal)
{
    const db::KeptFile kept(Access::OBLIGACI);
    refusal->clear();
    bool answer = true;
    if (!readObligation(obligation, &answer))
        return answer;
    return applyRepayment(paid, paysNow, refusal);
}

std::optional<db::Dec> paidOf(qint32 obligation)
{
    const db::KeptFile kept(Access::GASTOS);
    db::Dec paid;
    GASTOS.clear();
    GSA::NROREGOBL = obligation;
    Access::GASTOS.SetKeyFrom(GSA::POROBLIGACIONES);
    while (Access::GASTOS.TryNext() == sys::Benign && GSA::NROREGOBL.get() == obligation)
        paid = paid + GSA::PRECIO.get();
    if (Access::GASTOS.readFailed())
        return std::nullopt;
    return paid;
}

bool repay(qint32 obligation, const db::Dec& paid, const std::optional<db::Dec>& paysNow, const QString& caption)
{
    const db::KeptFile kept(Access::OBLIGACI);
    bool answer = true;
    db::VersionRead read;
    if (!readObligation(obligation, &answer, &read))
        return answer;
    QString refusal;
    if (!applyRepayment(paid, paysNow, &refusal)) {
        sys::notify(refusal, caption);
        return false;
    }
    // the obligation a payment changed elsewhere repays, which no window showed
    // here: read again in the payment's transaction, its balance follows its
    // payments as they stand then
    return Access::OBLIGACI.RereadAndWrite(read, [&] { (void)applyRepayment(paid, paysNow, &refusal); }) == sys::Benign;
}

} // namespace expenses
