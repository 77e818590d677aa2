#pragma once

#include <QString>
#include <QtGlobal>

namespace boats {

// What goes with a boat when it is removed: its voyages with their legs and
// logbook entries, its works, expenses, engines, equipment, sectors, planned
// tasks, attached files and usual crew.
struct BoatHistory {
    qint64 voyages = 0;
    qint64 legs = 0;
    qint64 entries = 0;
    qint64 works = 0;
    qint64 expenses = 0;
    qint64 engines = 0;
    qint64 equipment = 0;
    qint64 sectors = 0;
    qint64 planRows = 0;
    qint64 files = 0;
    qint64 crew = 0;
};

// Counted along the keys that hold them by boat; no record buffer is touched.
BoatHistory historyOf(qint32 boat);

// The question asked before it all goes, one line for each kind that has
// records; empty when nothing goes with the boat.
QString removalQuestion(const QString& boatName, const BoatHistory& history);

} // namespace boats
