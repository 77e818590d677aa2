#pragma once

#include <QString>
#include <QtGlobal>

namespace expenses {

// The obligation the list hands to the payment form: its number, set just before
// the form is called and read as it opens.
qint32& obligationToPay();

// The name of the boat the obligation in the buffer is of (the list shows every
// boat's): the forms over it name that boat, whichever is current.
QString boatOfObligation();

} // namespace expenses
