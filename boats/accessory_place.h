#pragma once

#include <QString>

namespace boats {

// Where a component of the boat is, as its list shows it: the description of its
// sector, or, once it was taken off the boat (an uninstall date, a day number),
// "Desintalado el " and that date. Computed for the cell only: the sector's record
// buffer is left as the row's join read it.
QString placeOnBoard(qint64 uninstalled, const QString& sector);

} // namespace boats
