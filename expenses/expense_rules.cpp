#include "expense_rules.h"

#include "platform/db/calendar.h"

#include <QString>

namespace expenses {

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
        return {QStringLiteral("El saldo actual no puede ser mayor al importe total!"), false};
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
    if (after < db::Dec(0))
        return {QStringLiteral("El importe cancelado no puede ser mayor al saldo actual!"), balance, stateFor(balance)};
    if (after > total && after > balance)
        return {QStringLiteral("El saldo actual no puede ser mayor al importe total!"), balance, stateFor(balance)};
    return {{}, after, stateFor(after)};
}

} // namespace expenses
