#pragma once

#include "dec.h"

#include <QString>

namespace db {

class Field;

// A field (or a window's own variable) that holds an hour meter's reading or a span
// of engine hours in hours.minutes: the whole part counts hours and the two
// decimals count minutes, 00 to 59 (412.45 is 412 hours and 45 minutes, never
// 412 and almost a half). Wherever such a value is typed it is held to that: a
// value with 75 minutes is no reading, and once kept it would be carried into the
// next leg and every sum of hours.
//
// Only addresses are kept, so declarations may run before the fields they name are
// constructed; a declaration of a window's own variable lasts as long as the object.
class HoursAndMinutes {
public:
    explicit HoursAndMinutes(const Field& field);
    ~HoursAndMinutes();
    HoursAndMinutes(const HoursAndMinutes&) = delete;
    HoursAndMinutes& operator=(const HoursAndMinutes&) = delete;

private:
    const Field* field_;
};

// Whether the field is declared to hold hours.minutes.
bool holdsHoursAndMinutes(const Field& field);

// Whether a value is hours.minutes: no more than two decimals, and those two
// (the minutes) 59 at most, on either side of zero.
bool isHoursAndMinutes(const Dec& value);

// Why a value with more than 59 minutes is no hours.minutes, as the user reads it
// ("|" breaks lines): how the value is written, the minutes it holds, and how its
// hours and minutes are written. `shown`: the value as it was typed or is shown.
QString notHoursAndMinutes(const QString& shown, const Dec& value);

} // namespace db
