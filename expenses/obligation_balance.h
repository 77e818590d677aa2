#pragma once

#include "platform/db/dec.h"
#include "platform/db/derived_values.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// A payment of an obligation is off the obligation's balance for as long as it is
// recorded: a payment deleted (from the expense list) gives its amount back to the
// balance, unless its obligation goes with the same delete (its own, or its
// boat's), and a payment changed gives back the amount it had and takes the one it
// has. Every path that writes a payment or a
// balance goes by the rule of expenses::repayment: a payment is more than nothing
// and never more than is owed, a balance never rises above its total, and the
// state follows the balance (open while something is owed). Every write runs in
// the caller's transaction; the OBLIGACI buffer and reading position are kept
// unless said otherwise.
namespace expenses {

// The obligation in the OBLIGACI buffer takes a payment made, changed from `paid`
// to `paysNow` or deleted (no `paysNow`): its balance and state change in the
// buffer, nothing is written. False, the buffer untouched and `refusal` saying why,
// when the rule refuses it.
bool applyRepayment(const db::Dec& paid, const std::optional<db::Dec>& paysNow, QString* refusal);

// Whether a payment of `obligation` changed from `paid` to `paysNow` is allowed
// against the obligation as stored now. False when the rule refuses it (`refusal`
// says why) or when the obligation cannot be read (the read has said so; `refusal`
// empty): a failed read is no sign that there is nothing owed. An obligation that
// is gone refuses nothing.
bool mayRepay(qint32 obligation, const db::Dec& paid, const db::Dec& paysNow, QString* refusal);

// What has been paid of an obligation: the sum of its payments as stored. None
// when they could not be read (the read has said so).
std::optional<db::Dec> paidOf(qint32 obligation);

// Writes the obligation's balance and state with the payment changed from `paid`
// to `paysNow`, or deleted. False, nothing written, when the rule refuses it (said
// with `caption`), when the obligation cannot be read (said by the read) or its
// write is refused (said by the data layer); an obligation that is gone has
// nothing to put right.
[[nodiscard]] bool repay(qint32 obligation, const db::Dec& paid, const std::optional<db::Dec>& paysNow,
                         const QString& caption = {});

// What a payment moves that nobody types there: its obligation's balance and
// state. Each form that writes payments declares it.
const db::Derivations& balanceDerivations();

} // namespace expenses
