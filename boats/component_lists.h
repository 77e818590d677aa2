#pragma once

#include <QString>

namespace ui {
class BrowseList;
}

namespace boats {

// Where a component of the boat is, as its list shows it: the description of its
// sector, or, once it was taken off the boat (an uninstall date, a day number),
// "Desintalado el " and that date. Computed for the cell only: the sector's record
// buffer is left as the row's join read it.
QString placeOnBoard(qint64 uninstalled, const QString& sector);

// Calls a window of the highlighted component (its uses, its files) with the row
// read whole in the buffers, joins included, then reads the rows again, so that
// what the window changed shows. Nothing on an empty list.
void callForHighlighted(ui::BrowseList& list, const QString& procedure);

} // namespace boats
