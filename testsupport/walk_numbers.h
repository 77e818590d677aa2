#pragma once

#include <QStringList>

namespace ui {
class FormWindow;
}

namespace test {
class RecordingPort;
}

namespace test::walk {

// Numbers typed as people write them ("2.000", "150.000", "1,000", "1.450",
// "45 000", "12,5", "412,75") into every entry of a number the form shows, each
// read as the entry reads what the user typed, with the desktop speaking Spanish
// (Argentina, Spain), English and German in turn. What each must make of them is
// worked out here from what the user sees, not from the program's rules: the
// decimals the picture shows and the field keeps, and whether the entry speaks of
// hours (its prompt, tip or field name). A point or comma before exactly three
// digits is never taken for a number unasked: refused with a reason, or asked
// where the entry keeps three decimals (answered Yes: thousands); blanks group
// thousands; an entry of hours refuses 75 minutes saying how hours are written;
// a text taken is the number it says, and one refused leaves the field as it was
// and says why. Entries are read through their controls, without the rules a form
// runs as the user leaves a field (which may clear or recompute what was typed).
//
// `hourEntries` collects the entries of hours met (form: prompt), as found.
QStringList typedNumbers(ui::FormWindow& form, test::RecordingPort& port, QStringList* hourEntries = nullptr);

} // namespace test::walk
