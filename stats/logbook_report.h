#pragma once

#include "chosen_voyages.h"
#include "voyage_measure.h"

#include "platform/db/dec.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// The printed logbook ("Registros de bitácora"): a voyage told leg by leg, with
// its crew, its logbook entries and attached pictures or files in the order they
// happened, each entry's readings written as sentences, the arrivals' figures and
// the voyage's summary. The rules that decide what prints are plain functions and
// a writer that names the bands in order, so that they are tested without a page.
namespace stats {

// A place as the logbook prints it (all blank for none or a place gone).
struct LogbookPlace {
    qint32 id = 0;
    QString name;
    QString type;            // letter
    qint32 longDegrees = 0, longMinutes = 0, longSeconds = 0;
    QString longLetter;
    qint32 latDegrees = 0, latMinutes = 0, latSeconds = 0;
    QString latLetter;
    qint32 waterway = 0;
    QString gpsCode;
};
LogbookPlace readLogbookPlace(qint32 place);
// A waterway's name, blank for none or one gone. The buffers are kept.
QString readWaterwayName(qint32 waterway);

// A longitude or latitude as printed: "058 22 030 O".
QString coordinateText(qint32 degrees, qint32 minutes, qint32 seconds, const QString& letter);
// Whether a position was recorded for the place: a degree not 0 (a place at 0
// degrees of both shows none, as its place text says).
bool hasPosition(const LogbookPlace& place);
// Its coordinates as an entry's heading shows them, after their labels ("Long.",
// "Lat."); empty where the place records no position, so that no heading reads
// zeros as a position nobody took.
QString positionText(const LogbookPlace& place, const QString& longitude, const QString& latitude);
// Whether an entry's heading has a line of the place's details: where it lies, its
// position or its id in the GPS (a note written under way has no place at all).
bool hasPlaceDetails(const LogbookPlace& place, const QString& waterway);
// The name, and the coordinates after two blanks when a degree is not 0:
// "Tigre  (058 22 030 O   034 35 010 S)".
QString placeText(const LogbookPlace& place);
// Places and waterways as the logbooks print them, each read once a run: ten
// seasons of legs and entries name the same few ports again and again, and a read
// of its own each would be most of a logbook's time.
class PlacesRead {
public:
    const LogbookPlace& place(qint32 id);
    QString waterwayName(qint32 id);   // blank for none

private:
    QHash<qint32, LogbookPlace> places_;
    QHash<qint32, QString> waterways_;
};
// The word of a place type letter; blank for an unknown or blank letter.
QString placeTypeWord(const QString& letter);

// A logbook entry's readings and notes.
struct LogbookEntry {
    qint32 date = 0, time = 0, place = 0;
    QString water, weather, wind, quadrant;
    db::Dec depth, temperature, humidity, pressure, windSpeed;
    QString notes;

    // Whether it holds any reading (the chosen-set listings' test).
    bool hasReadings() const;
};
// A picture or attached file of the voyage.
struct LogbookFile {
    qint32 date = 0, time = 0, place = 0;
    QString path;
    QString note;
};

struct MeasureUnits {
    QString temperature, pressure, speed, depth;
    static MeasureUnits ofSettings();
};
// The weather, wind and water sentences of an entry, the blank ones closed up:
// whatever shows comes first.
struct EntryLines {
    QString weather, wind, water;
    bool isEmpty() const { return weather.isEmpty(); }
};
EntryLines entryLines(const LogbookEntry& entry, const MeasureUnits& units);

// A picture shown on the page (by the three characters after the first '.',
// upper-cased), else a file named beside its note.
bool isPictureFile(const QString& path);

// One item of a stretch of the voyage: the entries ('D') and files ('F') of one
// moment and place.
struct StretchItem {
    qint32 date = 0, time = 0, place = 0;
    char kind = 'D';
    friend bool operator==(const StretchItem&, const StretchItem&) = default;
};
// The leg a stretch belongs to (its own, or the one after a gap): its departure
// and arrival entries print with the leg, not in the stretch.
struct StretchLeg {
    voyages::Moment departure;
    qint32 from = 0;
    voyages::Moment arrival;
    qint32 to = 0;
};
// The items from `start` (included) to `end` (excluded), by date then time,
// entries before files at the same moment, each moment and place once a kind.
// `entries` and `files` in key order (date, time, place).
QList<StretchItem> stretchItems(const QList<LogbookEntry>& entries, const QList<LogbookFile>& files,
                                const voyages::Moment& start, const voyages::Moment& end, const StretchLeg& leg);
// Where the gap before a leg starts: just after the later of the previous leg's
// arrival and departure, so that a leg without arrival does not print the voyage's
// earlier entries again.
voyages::Moment gapStart(const voyages::Moment& previousDeparture, const voyages::Moment& previousArrival);

// The single voyage's progress line: steps against the voyage's files, never past
// 100; with no files, against all the steps.
QString logbookProgressText(int steps, int files, int allSteps);

enum class LogbookBand {
    CABEVIAJE, CABENOTAS, CABETRAMO, CABTRIPU, DETTRIPU, TITUDETA, DETDETA, DETDET1, DETDET2, DETDET3,
    DETDETA2, DETFOT1, DETFOT2, DETFO1A, DETAARRI, RESUFINAL,
    PROMPERIODO,   // the period's averages, once after its last voyage
};
const char* bandName(LogbookBand band);

// A leg of a voyage as the logbooks print it, measured.
struct LogbookLeg {
    LegRecord record;
    LegMeasure measure;
};
// The voyage's legs from its own moment on, in departure order, measured.
QList<LogbookLeg> logbookLegs(const QList<LegRecord>& legs);
// The same, read. The buffers are kept.
QList<LogbookLeg> readLogbookLegs(const VoyageHeader& voyage);

// A crew member on board, aged on the voyage's date.
struct LogbookCrewRow {
    QString name, nationality, sex, position, licence;
    qint64 identity = 0;
    int age = 0;
};
// The crew by level, then position: everyone who sailed the legs read. The
// buffers are kept.
QList<LogbookCrewRow> readLogbookCrew(qint32 voyage, qint32 voyageDate, const QList<LegRecord>& legs);

// What the bands show when they print.
struct LogbookValues {
    QString description, note;
    // leg heading
    voyages::Moment departure;
    QString from, to, rol;
    DepartureReadings readings;   // those it has
    LogbookCrewRow crew;
    // entry heading and lines
    voyages::Moment entryAt;
    LogbookPlace place;
    QString waterway, typeWord;
    EntryLines lines;
    QString notes;
    // picture or file
    QString filePath, fileNote;
    // arrival (its figures blank while the leg has not arrived)
    voyages::Moment arrival;
    QString arrivalPlace;
    bool legArrived = false;
    QString legWords;      // what a leg not arrived is: "(no navegada)", "(en navegación)"
    db::Dec legHours, engineHours, distance, speed, fuel, fuelPerHour, distancePerFuel;
    // summary (its figures only once a leg of the voyage has arrived; until then,
    // what the voyage is in words)
    QString voyageWords;
    db::Dec totalHours, totalEngineHours, totalDistance, totalFuel, fuelCost, expenses, cost, costPerMember;
};

// Walks a voyage and names its bands in order, the values in `values()` as each
// prints. Reads and never writes; the record buffers are kept.
class LogbookWriter {
public:
    using Sink = std::function<void(LogbookBand, const LogbookValues&)>;
    // `period`: the voyages of a period, whose averages close the report.
    LogbookWriter(Sink sink, bool period);

    // A voyage's summary shows its own averages, as the voyage printed alone does.
    void printVoyage(const VoyageHeader& voyage);
    // The period's averages, over every leg printed (the voyages' own stay in their
    // boxes); nothing when no voyage was printed or none of their legs has arrived.
    void printPeriodAverages();
    const LogbookValues& values() const { return v_; }
    // Called as each step of a voyage starts: (steps so far, files, all steps).
    std::function<void(int, int, int)> progress;

private:
    using LegRow = LogbookLeg;
    const LogbookPlace& place(qint32 id) { return read_.place(id); }
    QString waterwayName(qint32 id) { return read_.waterwayName(id); }
    void band(LogbookBand b) { sink_(b, v_); }
    void setHeading(const voyages::Moment& at, qint32 placeId);
    void printPendingHeading();
    void printLines(const LogbookEntry& entry);
    const LogbookEntry* entryAt(const voyages::Moment& at, qint32 placeId) const;
    void printStretch(const voyages::Moment& start, const voyages::Moment& end, const StretchLeg& leg);
    void printLegHeading(const LegRow& leg);
    void printArrival(const LegRow& leg);
    void printCrew(const VoyageHeader& voyage, const QList<LegRecord>& legs);
    void step();

    Sink sink_;
    bool period_;
    MeasureUnits units_;
    LogbookValues v_;
    PlacesRead read_;
    QList<LogbookEntry> entries_;
    QList<LogbookFile> files_;
    bool titlePrinted_ = false;
    bool headingPending_ = false;
    bool afterPicture_ = false;
    LegSums run_;          // the legs printed over the run
    bool anyArrived_ = false;
    int voyages_ = 0;
    int steps_ = 0, allSteps_ = 0;
};

// The voyage's entries and files in key order (date, time, place).
QList<LogbookEntry> readLogbookEntries(qint32 voyage);
QList<LogbookFile> readLogbookFiles(qint32 voyage);

} // namespace stats
