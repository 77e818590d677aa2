#pragma once

#include <QString>
#include <QtGlobal>

namespace expenses {

// The obligation the list hands to the payment form: its number, set just before
// the form is called and read as it opens.
qint32& obligationToPay();

} // namespace expenses
