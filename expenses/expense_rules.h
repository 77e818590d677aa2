#pragma once

#include "platform/db/dec.h"

#include <QString>
#include <QtGlobal>

#include <optional>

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

// Why an obligation cannot be saved with this total and balance, empty when it can:
// money owed is never negative, as no payment is (a sign slip would close an open
// obligation at once), the total is never less than its payments recorded, `paid`
// (nor could they be deleted again, each giving its amount back), and the balance
// is never above the total, nor above what the payments leave to pay (total less
// `paid`). `aboutTotal`: the refusal is about the total, not the balance.
struct ObligationRefusal {
    QString text;
    bool aboutTotal = false;
};
ObligationRefusal obligationRefusal(const db::Dec& balance, const db::Dec& total, const db::Dec& paid = db::Dec());

// The state that follows from what an obligation owes, whatever it was before: open
// (blank) while something is owed, closed ('X') once nothing is. Money owed again
// (a payment deleted or lowered, a balance raised by hand) opens it again, so that
// it shows among the pending ones and can be paid.
QString stateFor(const db::Dec& balance);

// A payment of an obligation that owes `balance` of `total`: made (nothing `paid`
// before it), changed from `paid` to `paysNow`, or deleted (no `paysNow`). Refused,
// with the reason, when it pays nothing or less, pays more than is owed (a changed
// one: more than the balance and what it paid, the limit said), or raises
// the balance above the total (a balance already above it may still be paid
// down): the reason then says that the balance is above what is left to pay;
// otherwise the balance and the state that follow.
struct Repayment {
    QString refusal;
    db::Dec balance;
    QString state;
};
Repayment repayment(const db::Dec& balance, const db::Dec& total, const db::Dec& paid,
                    const std::optional<db::Dec>& paysNow);

} // namespace expenses
