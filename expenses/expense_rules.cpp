#include "expense_rules.h"

#include "platform/db/calendar.h"

#include <QString>

namespace expenses {
namespace {

// An amount as the obligation's windows show it: two decimals.
QString money(const db::Dec& amount)
{
    return amount.rescaled(2).toString();
}

} // namespace

Period monthToToday(qint32 today)
{
    return {db::dayNumber(db::yearOf(today), db::monthOf(today), 1), today};
}

Period lastNinetyDays(qint32 today)
{
    return {today - 90, today};
}

Period lastYear(qint32 today)
{
    return {db::composeDate(db::yearOf(today) - 1, db::monthOf(today), db::dayOf(today)), today};
}

ObligationRefusal obligationRefusal(const db::Dec& balance, const db::Dec& total, const db::Dec& paid)
{
    if (total < db::Dec(0))
        return {QStringLiteral("El importe total no puede ser negativo!"), true};
    if (total < paid)
        return {QStringLiteral("Ya se pagaron %1 de esta obligación: el importe total no puede ser menor!")
                    .arg(paid.toString()),
                true};
    if (balance < db::Dec(0))
        return {QStringLiteral("El saldo actual no puede ser negativo!"), false};
    if (balance > total)
        return {QStringLiteral("El saldo actual no puede ser mayor al importe total (%1)!").arg(money(total)), false};
    // What its payments paid is owed no more: a balance above the rest would be
    // announced, and could never be paid off, nor a payment be deleted again.
    const db::Dec rest = total - paid;
    if (balance > rest)
        return {QStringLiteral("Quedan por pagar %1: del importe total %2 ya se pagaron %3, y el saldo actual no "
                               "puede ser mayor!")
                    .arg(money(rest), money(total), money(paid)),
                false};
    return {};
}

QString stateFor(const db::Dec& balance)
{
    return balance > db::Dec(0) ? QString() : QStringLiteral("X");
}

Repayment repayment(const db::Dec& balance, const db::Dec& total, const db::Dec& paid,
                    const std::optional<db::Dec>& paysNow)
{
    if (paysNow && *paysNow <= db::Dec(0))
        return {QStringLiteral("El importe cancelado debe ser mayor a cero!"), balance, stateFor(balance)};
    const db::Dec after = balance + paid - paysNow.value_or(db::Dec());
    if (after < db::Dec(0)) {
        // A payment changed may pay what is owed and what it paid already: the
        // balance alone is not its limit.
        if (paid > db::Dec(0))
            return {QStringLiteral("Este pago puede ser de hasta %1: el saldo actual %2 más los %3 que ya cancelaba.")
                        .arg(money(balance + paid), money(balance), money(paid)),
                    balance, stateFor(balance)};
        return {QStringLiteral("El importe cancelado no puede ser mayor al saldo actual (%1)!").arg(money(balance)),
                balance, stateFor(balance)};
    }
    // The amount given back is owed again: past the total, the balance was set above
    // what the payments left to pay, and that is what has to be put right first.
    if (after > total && after > balance)
        return {QStringLiteral("%1 el saldo sería %2, mayor al importe total %3: el saldo actual %4 es mayor a lo que "
                               "resta pagar. Corrija primero el saldo de la obligación.")
                    .arg(paysNow ? QStringLiteral("Con este importe,") : QStringLiteral("Sin este pago,"),
                         money(after), money(total), money(balance)),
                balance, stateFor(balance)};
    return {{}, after, stateFor(after)};
}

} // namespace expenses
