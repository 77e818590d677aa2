#pragma once

#include "platform/db/dec.h"

#include <QtGlobal>

// The rules of the expense and obligation windows, as plain functions over values,
// so that the lists, the forms and the tests never disagree.
namespace expenses {

// A period of days, both ends included.
struct Period {
    qint32 from = 0;
    qint32 to = 0;
    friend bool operator==(const Period&, const Period&) = default;
};

// The expense list opens on the current month up to today.
Period monthToToday(qint32 today);
Period lastNinetyDays(qint32 today);
// The same day a year back, as the period windows of the system count it (from 29
// February it is 1 March of the year before).
Period lastYear(qint32 today);

// An obligation is saved with its balance no greater than its total.
bool balanceAboveTotal(const db::Dec& balance, const db::Dec& total);

// The state an obligation keeps after a save or a payment: closed ('X') once its
// balance is 0; a closed obligation never opens again, whatever its balance.
QString stateAfter(const QString& state, const db::Dec& balance);

// A payment of an obligation: refused when more than the balance; otherwise the
// balance left.
struct Payment {
    bool refused = false;
    db::Dec balance;   // after the payment
};
Payment pay(const db::Dec& balance, const db::Dec& amount);

} // namespace expenses
