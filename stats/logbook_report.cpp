/*
 * Turns a voyage's stored records into the run of bands that make up its logbook. The read
 * functions load places, entries, files and crew, the text functions compose what is shown, and
 * LogbookWriter::printVoyage drives the order: heading, crew, then for each leg the stretch sailed
 * and the arrival, with the gaps between legs, and the totals last. The writer fills the shared
 * values in v_ and then asks for a band, so values must be set before the band that shows them.
 * Flags for the title, a waiting heading and a preceding picture carry over from one step to the
 * next.
 */
#include "logbook_report.h"

#include "share_report.h"

#include "voyages/weather_block.h"
#include "voyages/crew_fields.h"
#include "voyages/crew_on_board.h"
#include "voyages/official_crew_list.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"

#include <algorithm>

namespace stats {

using voyages::Moment;

// Gives a default place both for id 0 and for an id not found; the id is filled in only after a
// successful fetch.
LogbookPlace readLogbookPlace(qint32 id)
{
    LogbookPlace p;
    if (id == 0)
        return p;
    const db::KeptFile kept(Access::LUGARES);
    LUGARES.clear();
    LUG::CODINTLUG = id;
    if (Access::LUGARES.TryFetch(LUG::PORCODIGO) != sys::Benign)
        return p;
    p.id = id;
    p.name = db::clipped(LUG::NOMBRE.get());
    p.type = LUG::TIPOLUGAR.get().trimmed();
    // The coordinates are stored as decimals and rounded to the nearest whole number, where a bare
    // conversion would have to drop the fraction.
    p.longDegrees = qint32(LUG::LONGGR.get().rounded());
    p.longMinutes = qint32(LUG::LONGMIN.get().rounded());
    p.longSeconds = qint32(LUG::LONGSEG.get().rounded());
    p.longLetter = LUG::LONGLETRA.get().trimmed();
    p.latDegrees = qint32(LUG::LATGR.get().rounded());
    p.latMinutes = qint32(LUG::LATMIN.get().rounded());
    p.latSeconds = qint32(LUG::LATSEG.get().rounded());
    p.latLetter = LUG::LATLETRA.get().trimmed();
    p.waterway = qint32(LUG::CODIDENTRIO.get());
    p.gpsCode = db::clipped(LUG::CODIGOGPS.get());
    return p;
}

QString readWaterwayName(qint32 id)
{
    if (id == 0)
        return {};
    const db::KeptFile kept(Access::RIOS);
    RIOS.clear();
    RIO::CODIDENTRIO = id;
    return Access::RIOS.TryFetch(RIO::PORCODIGO) == sys::Benign ? db::clipped(RIO::NOMBRE.get()) : QString();
}

// Pads with zeros so that coordinates line up: 58, 5, 7 and "W" give "058 05 007 W". Degrees and
// seconds take three digits, minutes two.
QString coordinateText(qint32 degrees, qint32 minutes, qint32 seconds, const QString& letter)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(degrees, 3, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 3, 10, QLatin1Char('0'))
        .arg(letter);
}

bool hasPosition(const LogbookPlace& p)
{
    // Only the degrees are looked at, and one of the two being other than 0 is enough: longitude
    // 58 with latitude 0 is a position.
    return p.longDegrees != 0 || p.latDegrees != 0;
}

QString positionText(const LogbookPlace& p, const QString& longitude, const QString& latitude)
{
    if (!hasPosition(p))
        return {};
    return longitude + QLatin1Char(' ') + coordinateText(p.longDegrees, p.longMinutes, p.longSeconds, p.longLetter) +
           QStringLiteral("  ") + latitude + QLatin1Char(' ') +
           coordinateText(p.latDegrees, p.latMinutes, p.latSeconds, p.latLetter);
}

bool hasPlaceDetails(const LogbookPlace& p, const QString& waterway)
{
    return !waterway.trimmed().isEmpty() || hasPosition(p) || !p.gpsCode.trimmed().isEmpty();
}

QString placeText(const LogbookPlace& p)
{
    // Without a position the name stands alone, with no empty brackets after it.
    if (!hasPosition(p))
        return p.name;
    return p.name + QStringLiteral("  (") + coordinateText(p.longDegrees, p.longMinutes, p.longSeconds, p.longLetter) +
           QStringLiteral("   ") + coordinateText(p.latDegrees, p.latMinutes, p.latSeconds, p.latLetter) +
           QLatin1Char(')');
}

// Letters are matched in upper case after trimming; one that is not in the table gives an empty
// word.
QString placeTypeWord(const QString& letter)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("C"), QStringLiteral("Club Náutico")},   {QStringLiteral("P"), QStringLiteral("Puerto")},
        {QStringLiteral("I"), QStringLiteral("Isla")},           {QStringLiteral("E"), QStringLiteral("Embarcadero")},
        {QStringLiteral("Y"), QStringLiteral("Playa")},          {QStringLiteral("Q"), QStringLiteral("Pesquero")},
        {QStringLiteral("X"), QStringLiteral("Peligro aislado")}, {QStringLiteral("B"), QStringLiteral("Banco de arena")},
        {QStringLiteral("O"), QStringLiteral("Otros")},          {QStringLiteral("R"), QStringLiteral("Punto relevado")},
    };
    return words.value(letter.trimmed());
}

bool LogbookEntry::hasReadings() const
{
    // Numbers count when they are not zero, so a temperature below zero is a reading too.
    return !water.trimmed().isEmpty() || !weather.trimmed().isEmpty() || !wind.trimmed().isEmpty() ||
           !quadrant.trimmed().isEmpty() || !depth.isZero() || !temperature.isZero() || !humidity.isZero() ||
           !pressure.isZero() || !windSpeed.isZero();
}

MeasureUnits MeasureUnits::ofSettings()
{
    return {db::clipped(GLO::UNITEMP.get()), db::clipped(GLO::UNIPRE.get()), db::clipped(GLO::UNIVELOC.get()),
            db::clipped(GLO::UNIPROFUND.get())};
}

namespace {

// The unit of temperature after a degree sign; the default label ("°C") already
// carries its own, which must not print twice.
QString degrees(const QString& unit)
{
    return unit.startsWith(QStringLiteral("°")) ? unit : QStringLiteral("°") + unit;
}

} // namespace

EntryLines entryLines(const LogbookEntry& e, const MeasureUnits& u)
{
    QString weather, wind, water;
    const db::Dec zero;
    // a temperature means nothing without the weather it was read in
    if (!e.weather.trimmed().isEmpty())
        weather = QStringLiteral("Est. del tiempo: ") + e.weather.trimmed() + QStringLiteral(" Temp.: ") +
                  shownNumber("@N5.1", e.temperature) + degrees(u.temperature);
    // the readings with every decimal they keep (85.50 %, 1013.2)
    if (e.humidity > zero)
        weather += QStringLiteral(" Humedad: ") + voyages::shownReading(voyages::WeatherPictures::humidity, e.humidity) +
                   QLatin1Char('%');
    if (e.pressure > zero)
        weather += QStringLiteral(" Presión: ") + voyages::shownReading(voyages::WeatherPictures::pressure, e.pressure) +
                   QLatin1Char(' ') + u.pressure;
    // The quadrant and the wind speed only qualify a wind that has a text; without one, neither is
    // printed.
    if (!e.wind.trimmed().isEmpty()) {
        wind = QStringLiteral("Viento: ") + e.wind.trimmed();
        if (!e.quadrant.trimmed().isEmpty())
            wind += QStringLiteral(" del cuadrante ") + e.quadrant.trimmed();
        if (e.windSpeed > zero)
            wind += QStringLiteral(" velociad: ") +
                    voyages::shownReading(voyages::WeatherPictures::windSpeed, e.windSpeed) + QLatin1Char(' ') + u.speed;
    }
    if (!e.water.trimmed().isEmpty())
        water = QStringLiteral("Condición del agua: ") + e.water.trimmed();
    // Depth does not depend on the water's condition and can make up the line by itself.
    if (e.depth > zero)
        water += QStringLiteral(" Profundidad: ") + shownNumber("@N6.2", e.depth) + QLatin1Char(' ') + u.depth;
    // a blank line gives its place to the next one
    if (weather.isEmpty()) {
        // With wind and water but no weather, the wind moves up here and the water follows in the
        // test below; with water alone, it goes straight to the first line.
        if (!wind.isEmpty())
            std::swap(weather, wind);
        else
            std::swap(weather, water);
    }
    // After this the lines are filled from the top without gaps. printLines counts on it, since it
    // prints a waiting heading only when the first line has text.
    if (wind.isEmpty() && !water.isEmpty())
        std::swap(wind, water);
    return {weather, wind, water};
}

bool isPictureFile(const QString& path)
{
    const QString clipped = path.trimmed();
    const qsizetype dot = clipped.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // Three characters after the first dot are compared, in upper case: "scan.tiff" passes as TIF,
    // while "scan.jpeg" gives JPE and does not.
    const QString extension = clipped.mid(dot + 1, 3).toUpper();
    static const QStringList pictures{QStringLiteral("JPG"), QStringLiteral("WMF"), QStringLiteral("PCX"),
                                      QStringLiteral("BMP"), QStringLiteral("GIF"), QStringLiteral("TIF")};
    return pictures.contains(extension);
}

namespace {

// Whether a row of a stretch is kept: within it, and not the leg's own departure
// or arrival entry.
bool inStretch(qint32 date, qint32 time, qint32 place, const Moment& start, const Moment& end, const StretchLeg& leg)
{
    const Moment at{date, time};
    // The start belongs to the stretch and the end does not, so an entry at the moment where two
    // stretches meet is not printed in both.
    if (at < start || at >= end)
        return false;
    // The departure's entry is printed under the leg's heading by printLegHeading. Place and
    // moment must both match, so an entry made elsewhere at the same moment is kept.
    if (place == leg.from && at == leg.departure)
        return false;
    if (place == leg.to && at == leg.arrival)
        return false;
    return true;
}

} // namespace

QList<StretchItem> stretchItems(const QList<LogbookEntry>& entries, const QList<LogbookFile>& files,
                                const Moment& start, const Moment& end, const StretchLeg& leg)
{
    QList<StretchItem> items;
    // An end without a date closes no stretch, so there is nothing to list.
    if (end.date == 0)
        return items;
    // Keeps one item per moment, place and kind. printStretch prints all the files that match an
    // item, so three pictures at one moment and place must make one item, or each would be printed
    // three times.
    const auto add = [&items](const StretchItem& item) {
        if (!items.contains(item))
            items.append(item);
    };
    for (const LogbookEntry& e : entries)
        if (inStretch(e.date, e.time, e.place, start, end, leg))
            add({e.date, e.time, e.place, 'D'});
    for (const LogbookFile& f : files)
        if (inStretch(f.date, f.time, f.place, start, end, leg))
            add({f.date, f.time, f.place, 'F'});
    // Entries were added before files and the sort is stable, so at the same moment the readings
    // come before the pictures.
    std::stable_sort(items.begin(), items.end(), [](const StretchItem& a, const StretchItem& b) {
        return Moment{a.date, a.time} < Moment{b.date, b.time};
    });
    return items;
}

Moment gapStart(const Moment& previousDeparture, const Moment& previousArrival)
{
    // The gap runs from the previous leg's arrival if it has one later than its departure,
    // otherwise from the departure. A leg from 10:00 to 12:00 opens the gap at 12:00, one without
    // an arrival at 10:00.
    Moment from = previousArrival.date > 0 && previousDeparture < previousArrival ? previousArrival
                                                                                          : previousDeparture;
    from.time += 1;   // a hundredth later: the previous leg's own entry is not the gap's
    return from;
}

QString logbookProgressText(int steps, int files, int allSteps)
{
    // Progress is measured against the files when there are any, else against all steps, with at
    // least 1 to avoid dividing by zero. Steps can outnumber files, hence the cap: 3 steps over 4
    // files is 75 %, 5 over 4 would be 125 and shows 100.
    const int of = files > 0 ? files : std::max(allSteps, 1);
    return QString::number(std::min(100, int(qint64(steps) * 100 / of))) + QStringLiteral(" % Completed");
}

const char* bandName(LogbookBand band)
{
    // Indexed by the enum's value, so the names have to stay in the enum's order and a new band
    // needs its name at the same position.
    static const char* const names[] = {"CABEVIAJE", "CABENOTAS", "CABETRAMO", "CABTRIPU", "DETTRIPU", "TITUDETA",
                                        "DETDETA",   "DETDET1",   "DETDET2",   "DETDET3",  "DETDETA2", "DETFOT1",
                                        "DETFOT2",   "DETFO1A",   "DETAARRI",  "RESUFINAL", "PROMPERIODO"};
    return names[int(band)];
}

QList<LogbookEntry> readLogbookEntries(qint32 voyage)
{
    QList<LogbookEntry> out;
    const db::KeptFile kept(Access::VIAJESDET);
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    // Only the voyage is set in the cleared buffer, so reading starts at the voyage's first entry.
    // The list keeps the key's order, which the binary search in printStretch depends on.
    Access::VIAJESDET.SetKeyFrom(VDT::PORVIAJE);
    // Reading on would run into the next voyage's entries, so a change of voyage ends the loop as
    // well as a failed read.
    while (Access::VIAJESDET.TryNext() == sys::Benign && VDT::CODIDENTVIAJE.get() == voyage) {
        LogbookEntry e;
        e.date = qint32(VDT::FECHA.get());
        e.time = qint32(VDT::HORA.get());
        e.place = qint32(VDT::CODLUGAR.get());
        e.water = VDT::CONDRIO.get();
        e.weather = VDT::CONDTIEMPO.get();
        e.wind = VDT::CONDVIENTO.get();
        e.quadrant = VDT::CUADVTO.get();
        e.depth = VDT::ALTRIO.get();
        e.temperature = VDT::TEMPERATURA.get();
        e.humidity = VDT::HUMEDAD.get();
        e.pressure = VDT::PRESION.get();
        e.windSpeed = VDT::VELVIENTO.get();
        e.notes = VDT::NOTAS.get();
        out.append(e);
    }
    return out;
}

QList<LogbookFile> readLogbookFiles(qint32 voyage)
{
    QList<LogbookFile> out;
    const db::KeptFile kept(Access::VIAJESFOT);
    VIAJESFOT.clear();
    VFT::CODIDENTVIAJE = voyage;
    Access::VIAJESFOT.SetKeyFrom(VFT::PORVIAJEYLUGAR);
    // The same walk as for the entries; files sharing a moment and place are later printed in the
    // order read here.
    while (Access::VIAJESFOT.TryNext() == sys::Benign && VFT::CODIDENTVIAJE.get() == voyage)
        out.append({qint32(VFT::FECHA.get()), qint32(VFT::HORA.get()), qint32(VFT::CODLUGAR.get()),
                    db::clipped(VFT::FOTO.get()), VFT::NOTA.get()});
    return out;
}

// The unit labels are read once, here, so a change of settings during the run does not reach a
// writer already at work.
LogbookWriter::LogbookWriter(Sink sink, bool period)
    : sink_(std::move(sink)), period_(period), units_(MeasureUnits::ofSettings())
{
}

// Reads each place from the file once and keeps it, a place not found included. The reference
// leads into the cache, where a later insertion may move things, so copy what you need before
// asking for another place.
const LogbookPlace& PlacesRead::place(qint32 id)
{
    auto found = places_.constFind(id);
    if (found == places_.constEnd())
        found = places_.insert(id, readLogbookPlace(id));
    return *found;
}

QString PlacesRead::waterwayName(qint32 id)
{
    if (id == 0)
        return {};
    auto found = waterways_.constFind(id);
    // A waterway that isn't found is kept as an empty name and not looked for again.
    if (found == waterways_.constEnd())
        found = waterways_.insert(id, readWaterwayName(id));
    return *found;
}

// Pairs each record with its measure and keeps the order, which printVoyage needs to find the
// previous leg at i - 1.
QList<LogbookLeg> logbookLegs(const QList<LegRecord>& records)
{
    QList<LogbookLeg> legs;
    for (const LegRecord& l : records)
        legs.append({l, measureLeg(l)});
    return legs;
}

QList<LogbookLeg> readLogbookLegs(const VoyageHeader& voyage)
{
    return logbookLegs(readVoyageLegs(voyage.voyage, {voyage.date, voyage.time}));
}

// Only fills the values, printing nothing; the place comes first because the waterway and the type
// word are taken from it.
void LogbookWriter::setHeading(const Moment& at, qint32 placeId)
{
    v_.entryAt = at;
    v_.place = place(placeId);
    v_.waterway = waterwayName(v_.place.waterway);
    v_.typeWord = placeTypeWord(v_.place.type);
}

void LogbookWriter::printPendingHeading()
{
    if (!headingPending_)
        return;
    // Lowered before printing, so one raised flag gives one heading, whichever of the lines, notes
    // or pictures asks first.
    headingPending_ = false;
    band(LogbookBand::DETDETA);
}

void LogbookWriter::printLines(const LogbookEntry& entry)
{
    v_.lines = entryLines(entry, units_);
    // Testing the first line is enough to decide on the heading, because entryLines leaves it
    // empty only when all three are.
    if (!v_.lines.weather.isEmpty()) {
        printPendingHeading();
        band(LogbookBand::DETDET1);
    }
    if (!v_.lines.wind.isEmpty())
        band(LogbookBand::DETDET2);
    if (!v_.lines.water.isEmpty())
        band(LogbookBand::DETDET3);
    afterPicture_ = false;
}

// Returns the first entry at that moment and place, or null. The pointer leads into entries_ and
// is good until the next voyage is loaded.
const LogbookEntry* LogbookWriter::entryAt(const Moment& at, qint32 placeId) const
{
    for (const LogbookEntry& e : entries_)
        if (e.date == at.date && e.time == at.time && e.place == placeId)
            return &e;
    return nullptr;
}

void LogbookWriter::step()
{
    ++steps_;
    // The callback is optional; it gets the three counts that logbookProgressText takes.
    if (progress)
        progress(steps_, int(files_.size()), allSteps_);
}

void LogbookWriter::printStretch(const Moment& start, const Moment& end, const StretchLeg& leg)
{
    if (end.date == 0)
        return;
    // reading the stretch's first entry leaves no heading pending from before it
    for (const LogbookEntry& e : entries_)
        if (Moment{e.date, e.time} >= start && e.date <= end.date) {
            headingPending_ = false;
            break;
        }
    const QList<StretchItem> items = stretchItems(entries_, files_, start, end, leg);
    for (const StretchItem& item : items) {
        step();
        const Moment at{item.date, item.time};
        if (item.kind == 'D') {
            afterPicture_ = false;
            // Finds the first entry of the item by halving, which works only while entries_
            // ascends by date, time and place. The loop then takes every entry with the same three
            // values, as the item stands for all of them.
            const auto first = std::lower_bound(entries_.cbegin(), entries_.cend(), item, [](const LogbookEntry& e, const StretchItem& i) {
                return std::tuple(e.date, e.time, e.place) < std::tuple(i.date, i.time, i.place);
            });
            for (auto e = first; e != entries_.cend() && e->date == item.date && e->time == item.time &&
                                 e->place == item.place;
                 ++e) {
                setHeading(at, item.place);
                if (!titlePrinted_) {
                    band(LogbookBand::TITUDETA);
                    titlePrinted_ = true;
                }
                // The heading waits until there is something to put under it: the first line of
                // readings, the notes or a picture that follows. An entry with none of these
                // prints no heading of its own.
                headingPending_ = true;
                printLines(*e);
                if (!e->notes.trimmed().isEmpty()) {
                    printPendingHeading();
                    v_.notes = e->notes;
                    band(LogbookBand::DETDETA2);
                }
            }
            continue;
        }
        for (const LogbookFile& f : files_) {
            if (f.date != item.date || f.time != item.time || f.place != item.place)
                continue;
            setHeading(at, item.place);
            titlePrinted_ = true;   // a picture first: the voyage goes without the title
            printPendingHeading();
            v_.filePath = f.path;
            v_.fileNote = f.note;
            // Remembers whether the last thing printed was a picture, because a DETFO1A band then
            // has to come before the next arrival or leg heading.
            afterPicture_ = isPictureFile(f.path);
            band(afterPicture_ ? LogbookBand::DETFOT1 : LogbookBand::DETFOT2);
        }
    }
}

void LogbookWriter::printLegHeading(const LegRow& leg)
{
    const LegRecord& l = leg.record;
    v_.departure = leg.measure.start;
    v_.from = placeText(place(l.key.place));
    v_.to = placeText(place(l.destination));
    // A leg without a number leaves the whole text empty, label included.
    v_.rol = l.rolNumber > 0 ? QStringLiteral("Rol: ") + shownRol(l.rolNumber) : QString();
    v_.readings = departureReadings(l);
    band(LogbookBand::CABETRAMO);
    // the departure's readings; its notes are the voyage's own story
    if (const LogbookEntry* e = entryAt({l.key.date, l.key.time}, l.key.place)) {
        setHeading({e->date, e->time}, e->place);
        printLines(*e);
    }
}

void LogbookWriter::printArrival(const LegRow& leg)
{
    const LegRecord& l = leg.record;
    const LegSums& f = leg.measure.figures;
    v_.arrival = l.arrival;
    v_.arrivalPlace = placeText(place(l.destination));
    v_.legArrived = leg.measure.arrived;
    // Set on each arrival, like the figures around it, so nothing of the previous leg stays in v_
    // when the band is printed.
    v_.legWords = legNotArrivedWords(l, leg.measure);
    v_.legHours = f.hoursUnderWay();
    v_.engineHours = f.engineHours();
    v_.distance = f.distance;
    v_.speed = f.speed();
    v_.fuel = f.fuel;
    v_.fuelPerHour = f.fuelPerHour();
    v_.distancePerFuel = f.distancePerFuel();
    if (afterPicture_) {
        afterPicture_ = false;
        band(LogbookBand::DETFO1A);
    }
    band(LogbookBand::DETAARRI);
    // A leg that has not arrived may still carry an arrival moment, so finding an entry there is
    // not enough to print its readings.
    if (const LogbookEntry* e = entryAt(l.arrival, l.destination); e && leg.measure.arrived) {
        setHeading(l.arrival, l.destination);
        printLines(*e);
        if (!e->notes.trimmed().isEmpty()) {
            v_.notes = e->notes;
            band(LogbookBand::DETDETA2);
        }
    }
    // Whatever closed this leg, the next one starts without a picture before it.
    afterPicture_ = false;
}

QList<LogbookCrewRow> readLogbookCrew(qint32 voyage, qint32 voyageDate, const QList<LegRecord>& legs)
{
    QList<LogbookCrewRow> rows;
    const db::KeptFile keptPeople(Access::TRIPULANTES);
    for (const voyages::CrewMember& m : voyages::voyageCrew(voyage, crewSpans(legs))) {
        // The member keeps a row even when the person can't be read, and the cleared buffer leaves
        // the personal fields blank instead of repeating the previous person's.
        if (!voyages::readPerson(m.person))
            TRIPULANTES.clear();
        // The values go in by position, so their order has to match the members of LogbookCrewRow;
        // two texts exchanged would still compile. The age is the one on the voyage's date, not
        // today's.
        rows.append({db::clipped(TRI::APEYNOMBRE.get()), db::clipped(TRI::NACIONALIDAD.get()),
                     db::clipped(TRI::SEXO.get()), db::clipped(m.positionName), db::clipped(m.licence),
                     qint64(TRI::NRODNI.get()), voyages::ageOn(qint32(TRI::FECNAC.get()), voyageDate)});
    }
    return rows;
}

void LogbookWriter::printCrew(const VoyageHeader& voyage, const QList<LegRecord>& legs)
{
    // a voyage without crew has no list of it to head
    const QList<LogbookCrewRow> rows = readLogbookCrew(voyage.voyage, voyage.date, legs);
    // Returns before the crew heading is printed, since that band makes sense only with rows under
    // it.
    if (rows.isEmpty())
        return;
    band(LogbookBand::CABTRIPU);
    for (const LogbookCrewRow& r : rows) {
        v_.crew = r;
        band(LogbookBand::DETTRIPU);
    }
}

void LogbookWriter::printVoyage(const VoyageHeader& voyage)
{
    const VoyageRecords records = readVoyageRecords(voyage.voyage, {voyage.date, voyage.time});
    const QList<LegRow> legs = logbookLegs(records.legs);
    entries_ = readLogbookEntries(voyage.voyage);
    files_ = readLogbookFiles(voyage.voyage);
    steps_ = 0;
    // One step for the voyage itself plus one for each entry and file: 10 entries and 4 files make
    // 15.
    allSteps_ = 1 + int(entries_.size() + files_.size());
    if (period_)
        afterPicture_ = false;
    step();

    v_.description = voyage.description;
    v_.note = voyage.note;
    band(LogbookBand::CABEVIAJE);
    if (!voyage.note.trimmed().isEmpty())
        band(LogbookBand::CABENOTAS);

    LegSums sums;   // the voyage's
    // The first leg's heading goes above the crew list, so it is printed here and the loop below
    // prints headings only from the second leg on.
    if (!legs.isEmpty())
        printLegHeading(legs.first());
    printCrew(voyage, records.legs);
    // The title is printed at most once per voyage, by the first entry of any stretch, so it is
    // reset here and not inside the loop.
    titlePrinted_ = false;
    for (qsizetype i = 0; i < legs.size(); ++i) {
        const LegRow& leg = legs.at(i);
        const LegRecord& l = leg.record;
        // Uses the moments and places of the record itself, the ones the entries are stored under,
        // so that the leg's own departure and arrival can be recognised and left out.
        const StretchLeg own{{l.key.date, l.key.time}, l.key.place, l.arrival, l.destination};
        if (i > 0) {
            const LegRecord& previous = legs.at(i - 1).record;
            // What was logged between two legs comes before the second one's heading. If the first
            // arrives at 12:00 and the second leaves at 15:00, this covers just after 12:00 up to,
            // but not including, 15:00.
            printStretch(gapStart({previous.key.date, previous.key.time}, previous.arrival),
                         {l.key.date, l.key.time}, own);
            if (afterPicture_) {
                afterPicture_ = false;
                band(LogbookBand::DETFO1A);
            }
            printLegHeading(leg);
        }
        printStretch({l.key.date, l.key.time}, l.arrival, own);
        printArrival(leg);
        sums.add(leg.measure.figures);
        // sums starts again with each voyage, while run_ goes on adding across voyages for the
        // period's averages.
        run_.add(leg.measure.figures);
        anyArrived_ = anyArrived_ || leg.measure.arrived;
    }

    v_.voyageWords = voyageNotSailedWords(records, measureVoyage(records));
    v_.totalHours = sums.hoursUnderWay();
    v_.totalEngineHours = sums.engineHours();
    v_.totalDistance = sums.distance;
    v_.totalFuel = sums.fuel;
    // The averages share their fields with the arrivals, so they are overwritten only now, after
    // the last arrival has been printed.
    v_.speed = sums.speed();
    v_.fuelPerHour = sums.fuelPerHour();
    v_.distancePerFuel = sums.distancePerFuel();
    v_.fuelCost = sums.fuelCost;
    v_.expenses = records.expenses;
    // Fuel and expenses make the cost, divided among the crew to two decimals: 300 of fuel and 150
    // of expenses for 3 people give 450 and 150.00 each.
    v_.cost = sums.fuelCost + records.expenses;
    v_.costPerMember = db::Dec::divide(v_.cost, db::Dec(records.crew), 2);
    band(LogbookBand::RESUFINAL);
    ++voyages_;
}

// Meant to be called after the last voyage, when run_ holds the legs of them all; a single
// voyage's logbook prints nothing here.
void LogbookWriter::printPeriodAverages()
{
    // legs none of which has arrived have no average to show
    if (!period_ || voyages_ == 0 || !anyArrived_)
        return;
    // Taken from the legs summed over the whole run, not by averaging the averages of the voyages.
    v_.speed = run_.speed();
    v_.fuelPerHour = run_.fuelPerHour();
    v_.distancePerFuel = run_.distancePerFuel();
    band(LogbookBand::PROMPERIODO);
}

} // namespace stats
