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

bool balanceAboveTotal(const db::Dec& balance, const db::Dec& total)
{
    return balance > total;
}

QString stateAfter(const QString& state, const db::Dec& balance)
{
    return balance.isZero() ? QStringLiteral("X") : state;
}

Payment pay(const db::Dec& balance, const db::Dec& amount)
{
    if (amount > balance)
        return {true, balance};
    return {false, balance - amount};
}

} // namespace expenses
