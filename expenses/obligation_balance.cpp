#include "obligation_balance.h"

#include "expense_rules.h"

#include "data/dictionary.h"
#include "platform/db/delete_plan.h"

namespace expenses {
namespace {

bool readObligation(qint32 obligation)
{
    OBL::NROREGOBL = obligation;
    return obligation != 0 && Access::OBLIGACI.TryFetch(OBL::PORNROINTERNO) == sys::Benign;
}

// The payment in the GASTOS buffer goes: its amount is owed again, unless the
// obligation goes with the same delete (its own, or its boat's).
bool givePaymentBack()
{
    if (GSA::NROREGOBL.isEmpty())
        return true;
    {
        const db::KeptFile kept(Access::OBLIGACI);
        if (readObligation(qint32(GSA::NROREGOBL.get()))
            && db::goesWithTheDelete(OBLIGACI, Access::OBLIGACI.currentRowid()))
            return true;
    }
    return repay(qint32(GSA::NROREGOBL.get()), GSA::PRECIO.get(), db::Dec());
}

[[maybe_unused]] const bool deleteRoutine = (::GASTOS.relate().setDeleteRoutine(&givePaymentBack), true);

} // namespace

bool paysTooMuch(qint32 obligation, const db::Dec& paid, const db::Dec& paysNow)
{
    const db::KeptFile kept(Access::OBLIGACI);
    return readObligation(obligation) && pay(OBL::SALDO.get() + paid, paysNow).refused;
}

bool repay(qint32 obligation, const db::Dec& paid, const db::Dec& paysNow)
{
    const db::KeptFile kept(Access::OBLIGACI);
    if (!readObligation(obligation))
        return true;
    OBL::SALDO = OBL::SALDO.get() + paid - paysNow;
    OBL::ESTADO = stateAfter(OBL::ESTADO.get(), OBL::SALDO.get());
    return Access::OBLIGACI.Update() == sys::Benign;
}

} // namespace expenses
