#pragma once

#include "platform/ui/procedures.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>

namespace db {
class Long;
class Table;
}

namespace ui {
class Window;
}

namespace boats {

// Reads the current boat (GLO:NROINTERNO) into the boat's buffer for a window of
// the current boat. With no boat current, or the current boat gone, it says so
// and answers false: the window is not opened. A boat that could not be read
// answers false too, after the read's own message alone.
bool readCurrentBoat();

// A procedure about to open a window over the current boat's records: the boat read
// into its buffer (readCurrentBoat). When it cannot be, the procedure ends there,
// as cancelled: its request taken, and the frame's area it was started in let go,
// so that nothing it calls afterwards opens there. The one home of "a window of the
// current boat does not open without it".
[[nodiscard]] bool openOnCurrentBoat();

// Runs the window `W` over the current boat's records, when openOnCurrentBoat lets it.
template <class W, class... Arguments>
void runOnCurrentBoat(Arguments&&... arguments)
{
    if (openOnCurrentBoat())
        ui::run<W>(std::forward<Arguments>(arguments)...);
}

// The window, as it opens, shows the current boat's own records: it closes, writing
// nothing, when that boat is removed (whichever boat is current by then), and when
// another boat is made current (every window over a boat's records keeps to the
// boat it opened on, whatever its title names: the lists it shows and the pick
// lists it offers never turn to another boat's). Answers that boat, read once now:
// what the window lists, prints or filters later is that boat's.
qint64 showsCurrentBoat(ui::Window& window);

// The name of the boat `boat` as stored, without its trailing blanks: read in
// passing (the BARCOS buffer and its reading position kept), empty when there is
// none (0) or it could not be read (the read has said why).
QString boatName(qint64 boat);

// The title of a window that names the boat of the records it shows: `text`
// followed by the name of that boat, `boat`, which need not be the current one.
// The one home of a title that names a boat: a window reached with another boat's
// records (a voyage's provisions reached from the voyages of every boat or from a
// query, the voyage under way of another boat, an obligation, an engine's drive
// legs) names that boat, never the current one; a window of the current boat's own
// records names it so too (showsCurrentBoat answers it). A window that lists
// several boats' records names no boat, and shows each row's boat instead.
QString titleNamingBoat(const QString& text, qint64 boat);

// The one way a record takes the current boat (GLO:NROINTERNO) as its boat: a new
// record, made for the current boat by one window or step of the program, which
// declares it once, with why the record is the current boat's:
//
//     const boats::CurrentBoatRecord newItem{"UpdateInventario", STOCK, STK::CODIDENT,
//                                            "an item is added to the current boat's inventory"};
//     newItem.putInNewRecord();                         // as the new record is primed
//
// A stored record keeps the boat it names, whichever boat is current, and a record
// made from another (a leg of a voyage, a part of an engine, a row of a part) takes
// that record's boat. The tests take every declaration from all() and make each
// record with another boat's records about.
class CurrentBoatRecord {
public:
    CurrentBoatRecord(const char* maker, db::Table& table, db::Long& boat, const char* why);
    CurrentBoatRecord(const CurrentBoatRecord&) = delete;
    CurrentBoatRecord& operator=(const CurrentBoatRecord&) = delete;

    // The current boat into the boat of the new record in the table's buffer.
    void putInNewRecord() const;
    // The current boat, for a new record the step writes itself.
    qint32 boat() const;

    const QString maker;   // the procedure whose window or step makes the record
    db::Table& table;
    db::Long& boatField;
    const QString why;

    // Every declaration of the program's libraries loaded so far.
    static const QList<const CurrentBoatRecord*>& all();
    // For the tests that make each record: told at every use of a declaration.
    static void setWatch(std::function<void(const CurrentBoatRecord&)> watch);
};

// Makes the boat in the BARCOS buffer the current one: its id, name, owner and
// picture ("dalmoralogo.jpg" for a boat without picture) into the globals. The
// windows of the boat current until then close, and the user is told which.
void makeBufferBoatCurrent();

} // namespace boats
