#pragma once

#include "platform/db/dec.h"

#include <QtGlobal>

// A payment of an obligation is off the obligation's balance for as long as it is
// recorded: whatever deletes a payment (the expense list, the boat it was made
// for) gives its amount back to the balance, and a payment changed gives back the
// amount it had and takes the one it has. The state follows the balance as after a
// payment: closed once nothing is owed, and a closed obligation stays closed.
// Every write runs in the caller's transaction; the OBLIGACI buffer and reading
// position are kept.
namespace expenses {

// Whether a payment of `paid` changed to `paysNow` would pay more than its
// obligation owes with `paid` given back (a payment is never more than what is owed).
bool paysTooMuch(qint32 obligation, const db::Dec& paid, const db::Dec& paysNow);

// Writes the obligation's balance with `paid` given back and `paysNow` taken. False
// when the write was refused (the data layer has said why); an obligation that is
// gone has nothing to put right.
bool repay(qint32 obligation, const db::Dec& paid, const db::Dec& paysNow);

} // namespace expenses
