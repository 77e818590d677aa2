#include "dictionary.h"

#include "platform/db/asked_when_blank.h"

namespace {

// What an expense cost, which every cost listing and total adds: a cost left blank
// in a form is asked about, never kept as 0.00 unsaid (an expense of nothing is
// kept so only when the user says so).
const db::AskedWhenBlank expenseCost(GSA::PRECIO, "el costo del gasto");

} // namespace
