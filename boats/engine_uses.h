#pragma once

#include "platform/db/dec.h"
#include "platform/db/derived_values.h"

#include <QList>
#include <functional>

// The uses of secondary engines and generators (USOMOTSE) and the hour counter of
// each engine (MTS:HSACTUAL), which is the sum of what its uses added: a use is
// written, changed or deleted together with the counters it moves, in one
// transaction, so that no refusal or crash leaves a counter out of step with its
// uses. Every window that writes uses (the register's use form and list, a
// voyage's use windows) goes through here.
//
// The counter adds and subtracts the uses' hours as plain two-decimal numbers
// (1.45 + 0.30 is 1.75): unlike the boat's hour meter it is not kept in
// hours.minutes.
//
// Usage, in a use form:
//
//     opened_ = boats::UseAsOpened::fromBuffer();                  // as the form opens (a new use: {})
//     return boats::saveEngineUse(opened_, [this] { return FormWindow::write(); });   // write()
//
// and for a delete asked from a list, with the use in the USOMOTSE buffer:
//
//     boats::deleteEngineUse();                                     // message 9 first
namespace boats {

// The use as its form opened it: the engine it was on and its hours. A new use
// was on no engine.
struct UseAsOpened {
    qint32 engine = 0;
    db::Dec hours;

    // The use in the USOMOTSE buffer.
    static UseAsOpened fromBuffer();
};

// How far one engine's counter moves.
struct CounterMove {
    qint32 engine = 0;
    db::Dec hours;
    bool operator==(const CounterMove&) const = default;
};

// What saving a use moves, from how it was opened to its engine and hours now:
// on the same engine, the difference; moved to another engine, the old one loses
// the opened hours and the new one gains the new hours. No move for engine 0 nor
// of zero hours.
QList<CounterMove> counterMoves(const UseAsOpened& opened, qint32 engine, const db::Dec& hours);

// Writes the use in the USOMOTSE buffer with `writeUse` (a form's insert over its
// pre-added record, or its change) and moves the counters of counterMoves(), all
// in one transaction. An engine that no longer exists moves no counter. False when
// something was refused (said by the data layer): nothing of it is written, and
// the use's access object is as it was before, so that the form can stay open and
// save again. The MOTORSEC buffer and reading position are kept: a window that
// shows the engine reads it again.
[[nodiscard]] bool saveEngineUse(const UseAsOpened& opened, const std::function<bool()>& writeUse);

// Deletes the use in the USOMOTSE buffer (as last read) and takes its hours off its
// engine's counter, in one transaction. With `ask`, message 9 first: anything but
// Yes changes nothing. False when nothing was deleted.
[[nodiscard]] bool deleteEngineUse(bool ask = true);

// What a use's save writes that nobody types there: the engine's hour meter,
// moved by the hours of the use. Each form that saves uses declares it.
const db::Derivations& engineUseDerivations();

} // namespace boats
