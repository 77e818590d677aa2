#pragma once

class QHBoxLayout;
class QLineEdit;

namespace ui {
class BrowseList;
}

// "Total:" beside a list of consumption rows: the amount of every row the list's
// tab selects (its ranges and filters, not only the rows on show), read again
// whenever the list is read from the table.
namespace voyages {

// Adds "Total:" and its read-only entry (named "total") at the end of a row.
QLineEdit* addTotalEntry(QHBoxLayout* row);
// Sums GSA:PRECIO over the list's view into the entry, under the wait cursor.
void showConsumptionTotal(ui::BrowseList& list, QLineEdit* total);

} // namespace voyages
