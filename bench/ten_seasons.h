#pragma once

#include <QtGlobal>

// A boat with ten seasons of voyages, for the benchmarks of the windows and
// reports that read them: 2,000 voyages of ten legs each (20,000 legs, each with
// its departure and arrival entries and its crew-list row), 50,000 logbook
// entries in all, four people on board each voyage and two consumption rows per
// voyage; and the register's costs of those seasons: the boat, an engine with
// its leg and parts bought, 5,000 works (twenty tasks of five maintenance types,
// ten suppliers, rated and timed) and 10,000 sundry expenses of five concepts.
// Written into the open data folder in one transaction; a data folder that holds
// them already is kept.
namespace bench {

struct TenSeasons {
    qint32 boat = 0;
    qint32 firstDay = 0;   // the first voyage's date
    qint32 lastDay = 0;    // the last voyage's date (yesterday)
    int voyages = 0;
    int legs = 0;
    int entries = 0;
    int works = 0;
    int expenses = 0;   // the sundry expenses besides the voyages' own
};

TenSeasons buildTenSeasons();

} // namespace bench
