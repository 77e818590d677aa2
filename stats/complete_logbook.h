#pragma once

#include "logbook_report.h"

#include <functional>
#include <optional>

// The complete logbook ("Bitácora completa") and the measurements listing
// ("Mediciones") of the voyages chosen in a query: for each voyage its heading,
// departure notes and crew, a table of its legs with totals, then its logbook
// entries under a heading each time the place changes, the readings in labelled
// fields (and, in the complete logbook, the notes). Landscape, no pictures.
namespace stats {

enum class ChosenLogbookBand {
    DETALLE1, NOTACAB, CABTRIPU, DETTRIPU, DETALLE2, DETTRAMO, DETALLE3, DETDETA, DETDETA1, DETDETA2, DETDETA3, DETAIL,
};
const char* bandName(ChosenLogbookBand band);

// The band of an entry: readings alone, notes alone or both; the notes of the
// entry at the voyage's own moment are the voyage's and never print here; the
// measurements listing prints readings only. None: the entry prints nothing.
std::optional<ChosenLogbookBand> chosenEntryBand(bool readings, bool notes, bool atVoyageMoment, bool measurements);

struct ChosenLogbookValues {
    VoyageHeader voyage;
    voyages::Moment start;   // the voyage's departure: its first leg's
    QString embarkation;
    qint32 rol = 0;
    int crewCount = 0;   // the rows of its crew list, known as its heading prints
    int legCount = 0;    // and of its table of legs
    LogbookCrewRow crew;
    // leg row (a leg not arrived has no arrival nor figures, and says so)
    voyages::Moment departure, arrival;
    QString from, to;
    bool legArrived = false;
    QString legWords;   // what a leg not arrived is: "(no navegada)", "(en navegación)"
    bool lastLeg = false;   // the voyage's last: its totals follow
    db::Dec legHours, distance, fuel;
    // totals
    db::Dec totalHours, totalDistance, totalFuel;
    // place heading and entry
    LogbookPlace place;
    QString waterway, typeWord;
    LogbookEntry entry;
};

// Walks a voyage of the set and names its bands in order. Reads and never writes.
class ChosenLogbookWriter {
public:
    using Sink = std::function<void(ChosenLogbookBand, const ChosenLogbookValues&)>;
    ChosenLogbookWriter(Sink sink, bool measurements);

    // Nothing for a voyage whose first leg has not arrived.
    void printVoyage(const VoyageHeader& voyage);
    void printClosing() { sink_(ChosenLogbookBand::DETAIL, v_); }
    const ChosenLogbookValues& values() const { return v_; }
    bool measurements() const { return measurements_; }

private:
    void band(ChosenLogbookBand b) { sink_(b, v_); }

    Sink sink_;
    bool measurements_;
    ChosenLogbookValues v_;
    PlacesRead read_;
};

} // namespace stats
