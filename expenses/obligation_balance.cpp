#include "obligation_balance.h"

#include "expense_rules.h"

#include "data/dictionary.h"

namespace expenses {
namespace {

bool readObligation(qint32 obligation)
{
    OBL::NROREGOBL = obligation;
    return obligation != 0 && Access::OBLIGACI.TryFetch(OBL::PORNROINTERNO) == sys::Benign;
}

// The payment in the GASTOS buffer goes: its amount is owed again. The obligation's
// own delete takes its payments with it, and its balance goes with it too.
bool givePaymentBack()
{
    return GSA::NROREGOBL.isEmpty() || repay(qint32(GSA::NROREGOBL.get()), GSA::PRECIO.get(), db::Dec());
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
