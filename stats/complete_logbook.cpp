/*
 * Prints, one voyage after another, a heading, departure notes, crew, a leg table with totals and
 * the logbook entries. The work is split in two: ChosenLogbookWriter reads the records and decides
 * which bands are due and in what order, and ChosenLogbookReport draws them. They share one
 * ChosenLogbookValues, which the writer fills before it calls its sink and the report's bands read
 * through closures as they print. A value therefore has to be set before the band that shows it is
 * named. The two procedures at the end run the same report and differ in the measurements flag.
 */
#include "complete_logbook.h"

#include "share_report.h"

#include "data/dictionary.h"
#include "voyages/weather_block.h"
#include "platform/db/clipped.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report.h"

#include <optional>

namespace stats {

using voyages::Moment;

// Looks the name up by the enumerator's position, so the table must keep the order of
// ChosenLogbookBand: DETDETA is 7 and gives names[7]. A band added to the enum needs its name at
// the same place here.
const char* bandName(ChosenLogbookBand band)
{
    static const char* const names[] = {"DETALLE1", "NOTACAB",  "CABTRIPU", "DETTRIPU", "DETALLE2", "DETTRAMO",
                                        "DETALLE3", "DETDETA",  "DETDETA1", "DETDETA2", "DETDETA3", "DETAIL"};
    return names[int(band)];
}

// Settles the entries without readings first, since they print only as notes, and then chooses
// between the two bands with readings. An entry with readings and notes at the voyage's own moment
// gives DETDETA1: its notes are dropped and its readings kept. The same entry an hour later gives
// DETDETA3 in the complete logbook and DETDETA1 in the measurements listing.
std::optional<ChosenLogbookBand> chosenEntryBand(bool readings, bool notes, bool atVoyageMoment, bool measurements)
{
    if (!readings) {
        if (measurements || !notes || atVoyageMoment)
            return std::nullopt;
        return ChosenLogbookBand::DETDETA2;
    }
    if (measurements || atVoyageMoment || !notes)
        return ChosenLogbookBand::DETDETA1;
    return ChosenLogbookBand::DETDETA3;
}

ChosenLogbookWriter::ChosenLogbookWriter(Sink sink, bool measurements)
    : sink_(std::move(sink)), measurements_(measurements)
{
}

// Emits the bands in the order the report depends on: a table's heading before its rows, the
// totals after the last leg, a place's heading before its entries. Each call to band() hands over
// v_ as it stands at that moment, so the assignments above a call belong to it.
void ChosenLogbookWriter::printVoyage(const VoyageHeader& voyage)
{
    const QList<LogbookLeg> legs = readLogbookLegs(voyage);
    // a voyage whose first leg has not arrived is not told yet
    if (legs.isEmpty() || !legs.first().measure.arrived)
        return;
    const LegRecord& first = legs.first().record;
    // Starts from empty values so that nothing of the voyage before, such as its last entry or
    // place, shows in this one.
    v_ = {};
    v_.voyage = voyage;
    v_.start = legs.first().measure.start;
    // The heading names a place of embarkation and a rol only when the first leg leaves at the
    // exact date and time of the voyage's header; otherwise the place stays empty and the rol 0.
    const bool startsAtHeader = first.key.date == voyage.date && first.key.time == voyage.time;
    v_.embarkation = startsAtHeader ? read_.place(first.key.place).name : QString();
    v_.rol = startsAtHeader ? first.rolNumber : 0;
    QList<LegRecord> records;
    for (const LogbookLeg& leg : legs)
        records.append(leg.record);
    const QList<LogbookCrewRow> crew = readLogbookCrew(voyage.voyage, voyage.date, records);
    // Both counts must be known before DETALLE1 is named, because the report works out from them
    // how much room the voyage's opening needs.
    v_.crewCount = int(crew.size());
    v_.legCount = int(legs.size());
    band(ChosenLogbookBand::DETALLE1);
    if (!voyage.note.trimmed().isEmpty())
        band(ChosenLogbookBand::NOTACAB);

    // a voyage without crew has no list of it to head
    if (!crew.isEmpty())
        band(ChosenLogbookBand::CABTRIPU);
    for (const LogbookCrewRow& row : crew) {
        v_.crew = row;
        band(ChosenLogbookBand::DETTRIPU);
    }

    band(ChosenLogbookBand::DETALLE2);
    LegSums totals;
    for (const LogbookLeg& leg : legs) {
        const LegRecord& l = leg.record;
        v_.departure = leg.measure.start;
        v_.arrival = l.arrival;
        // The field that held the heading's rol now takes each leg's own; DETALLE1 has been
        // emitted by this point, so the heading is not affected.
        v_.rol = l.rolNumber;
        // A place number of 0 means that none is recorded, and the name is left empty without a
        // lookup.
        v_.from = l.key.place ? read_.place(l.key.place).name : QString();
        v_.to = l.destination ? read_.place(l.destination).name : QString();
        v_.legArrived = leg.measure.arrived;
        v_.legWords = legNotArrivedWords(l, leg.measure);
        // Compares addresses, not contents, so two legs with equal data are still told apart. This
        // needs the loop to go by reference over the same list that last() is asked of.
        v_.lastLeg = &leg == &legs.last();
        v_.legHours = leg.measure.figures.hoursUnderWay();
        v_.distance = leg.measure.figures.distance;
        v_.fuel = leg.measure.figures.fuel;
        totals.add(leg.measure.figures);
        band(ChosenLogbookBand::DETTRAMO);
    }
    // The sums are complete only after the loop, so they are set here, just before the band that
    // shows them.
    v_.totalHours = totals.hoursUnderWay();
    v_.totalDistance = totals.distance;
    v_.totalFuel = totals.fuel;
    band(ChosenLogbookBand::DETALLE3);

    // A place's heading heads the entries that print under it: one whose entries
    // print nothing is no heading (an empty box).
    const Moment start{voyage.date, voyage.time};
    // Starting at 0, the number of no place, means that entries written at no place before the
    // first heading get no rule above them. For printing entries at places 0, 5, 5, 0 the heading
    // band is named twice: at the first 5 and at the last 0.
    qint32 headedPlace = 0;
    for (const LogbookEntry& e : readLogbookEntries(voyage.voyage)) {
        const Moment at{e.date, e.time};
        // Entries earlier than the voyage's header are passed over. For a voyage of 10:00, an
        // entry of 9:50 that day is skipped, while one of exactly 10:00 goes on and can still
        // print its readings.
        if (at.date < start.date || (at.date == start.date && at.time < start.time))
            continue;
        const auto b = chosenEntryBand(e.hasReadings(), !e.notes.trimmed().isEmpty(), at == start, measurements_);
        // This skip has to come before the place is compared: an entry that prints nothing must
        // not change headedPlace, or its place would get a heading with nothing below it.
        if (!b)
            continue;
        if (e.place != headedPlace) {
            headedPlace = e.place;
            v_.place = read_.place(e.place);
            v_.waterway = read_.waterwayName(v_.place.waterway);
            v_.typeWord = placeTypeWord(v_.place.type);
            band(ChosenLogbookBand::DETDETA);
        }
        v_.entry = e;
        band(*b);
    }
}

namespace {

using Font = ui::ReportFont;

// Connects the writer to the printed page: the writer's sink is printBand, and the bands laid out
// here read the writer's values back through v(). The sink and the bands' closures hold this
// object's address, so it must stay where it was built for as long as it prints.
class ChosenLogbookReport final : public VoyagesReport {
public:
    ChosenLogbookReport(const QString& procedure, const QString& title, bool measurements)
        : VoyagesReport(procedure, VoyagesOf::ChosenSet, title),
          writer_([this](ChosenLogbookBand b, const ChosenLogbookValues& values) { printBand(b, values); }, measurements)
    {
        // Must come before layOut(), which takes the report's width once and derives columns and
        // boxes from it.
        setLandscape(report());
        dist_ = db::clipped(GLO::UNIDISTAN.get());
        layOut();
        addProductFooter(report());
    }

private:
    // A band as the writer asks for it: a voyage's heading begins its section (with
    // its notes, crew and the leg table's head and first row, and the totals where
    // that row is the last, so that it never ends a page without its first leg); the
    // crew and the legs are tables whose headings stand over their rows on every
    // page.
    void printBand(ChosenLogbookBand b, const ChosenLogbookValues& values)
    {
        ui::Report& r = report();
        // Three special forms replace the band registered for a name: a leg not arrived, a heading
        // for no place, and a heading for a place with nothing recorded but its name. The writer
        // knows nothing of them; the choice rests on the values alone.
        ui::Band* band = b == ChosenLogbookBand::DETTRAMO && !values.legArrived ? notArrivedLeg_ : bands_[int(b)];
        if (b == ChosenLogbookBand::DETDETA && values.place.id == 0)
            band = noPlace_;
        else if (b == ChosenLogbookBand::DETDETA && values.typeWord.isEmpty()
                 && !hasPlaceDetails(values.place, values.waterway))
            band = placeNameOnly_;
        // In the measurements listing DETDETA2 and DETDETA3 are not laid out and their slots stay
        // null. chosenEntryBand does not choose them there, so this guard is a second line of
        // defence.
        if (!band)
            return;
        // the entries' title heads the first of them: a voyage none of whose entries
        // prints has none
        if (titlePending_ && b >= ChosenLogbookBand::DETDETA && b <= ChosenLogbookBand::DETDETA3) {
            // The test above relies on the enum's order, with DETDETA to DETDETA3 side by side. A
            // voyage without printed entries leaves the flag set, which does no harm: the bands of
            // the next voyage up to DETALLE3 come before that range, and DETAIL comes after it.
            titlePending_ = false;
            r.print(*entriesTitle_);
        }
        // The cases that return pass their band to table_; those that break go on to the plain
        // print at the end. A table's band that reached that print as well would be printed
        // outside its table.
        switch (b) {
        case ChosenLogbookBand::DETALLE1: {
            // the heading, the notes, the crew and the legs' table to its first row
            const auto height = [&r, this](ChosenLogbookBand of) { return r.heightOf(*bands_[int(of)]); };
            // Adds up what must stand on one page. With the heights laid out below, a voyage of
            // three crew, one leg and no notes needs 12 + 18 + 4, then 11 + 3 x 4 for the crew and
            // 6 for the totals, 63 in all. The ordinary leg band is the right one to measure,
            // since the writer skips a voyage whose first leg has not arrived.
            qreal opening = r.heightOf(*band) + height(ChosenLogbookBand::DETALLE2) + height(ChosenLogbookBand::DETTRAMO);
            if (!values.voyage.note.trimmed().isEmpty())
                opening += height(ChosenLogbookBand::NOTACAB);
            if (values.crewCount > 0)
                opening += height(ChosenLogbookBand::CABTRIPU) + values.crewCount * height(ChosenLogbookBand::DETTRIPU);
            if (values.legCount == 1)   // its one leg stands with the totals
                opening += height(ChosenLogbookBand::DETALLE3);
            beginVoyage(opening);
            break;
        }
        case ChosenLogbookBand::CABTRIPU:
            table_.emplace(r, *band);
            return;
        case ChosenLogbookBand::DETALLE2:
            // Replaces the crew's table, if there was one, with the legs'. The rows below use
            // table_ without testing it, which holds because the writer names a table's heading
            // before its first row.
            table_.emplace(r, *band);
            return;
        case ChosenLogbookBand::DETTRIPU:
            table_->row(*band);
            return;
        case ChosenLogbookBand::DETTRAMO:
            // The last row is given the totals band as what follows it, so that the two can be
            // kept on the same page.
            table_->row(*band, values.lastLeg ? QList<ui::Band*>{bands_[int(ChosenLogbookBand::DETALLE3)]}
                                              : QList<ui::Band*>{});
            return;
        case ChosenLogbookBand::DETALLE3:
            // Only arms the title; it is printed when the first entry band arrives.
            titlePending_ = true;
            break;
        default:
            break;
        }
        r.print(*band);
    }

    // The bands' closures call this when they print, not when they are laid out, and so see the
    // voyage, leg or entry of that moment.
    const ChosenLogbookValues& v() const { return writer_.values(); }
    static QString n(const char* picture, const db::Dec& value) { return shownNumber(picture, value); }

    // Creates a band and files it under its enumerator, where printBand finds it. The special
    // forms have no enumerator of their own, so they are made with addBand and kept in separate
    // members.
    ui::Band& add(ChosenLogbookBand b, qreal height)
    {
        ui::Band& band = report().addBand(height);
        band.setFont(Font::sized(8));
        bands_[int(b)] = &band;
        return band;
    }

    // Leg table columns: rol, departure date, time, place, arrival date, time, place, hours, distance, fuel.
    static constexpr qreal kCol[] = {0, 18, 36, 48, 110, 128, 140, 202, 224, 248};

    // Runs once, from the constructor, before there is a voyage to show. Fixed captions are given
    // as text; whatever changes from band to band is given as a closure.
    void layOut()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        ui::Band& h = r.pageHeader();
        h.setFont(Font::sized(8));
        h.box(0, 0, w, 11).pen(0.3);
        h.text(2, 1, 20, QStringLiteral("Embarcación:"));
        h.value(22, 1, 90, [this] { return pageBoat().name; }).bold();
        h.text(130, 1, 16, QStringLiteral("Registro:"));
        h.value(146, 1, w - 148, [this] { return pageBoat().registration; }).bold();
        h.text(2, 6, 26, QStringLiteral("Club de Amarras:"));
        h.value(28, 6, 90, [this] { return pageBoat().club; }).bold();
        h.text(130, 6, 16, QStringLiteral("Bandera:"));
        h.value(146, 6, w - 148, [this] { return pageBoat().flag; }).bold();
        h.box(0, 12, w, 7).pen(0.3);
        h.value(2, 13, w - 4, [this] { return chosenTitle(); }).font(Font::sized(10, true)).centred();
        // The title's box ends at 12 + 7 = 19, which leaves 2 free above the first band.
        h.setHeight(21);

        ui::Band& head = add(ChosenLogbookBand::DETALLE1, 12);
        head.setKeepWithNext();
        head.box(0, 1, w, 10).pen(0.3);
        head.text(2, 2, 12, QStringLiteral("Fecha:"));
        head.value(14, 2, 20, [this] { return shownDate("@d06", v().start.date); }).bold();
        head.text(38, 2, 10, QStringLiteral("Hora:"));
        head.value(48, 2, 12, [this] { return shownTime("@T01", v().start.time); }).bold();
        head.text(64, 2, 20, QStringLiteral("Nro. de Rol:"));
        head.value(84, 2, 18, [this] { return shownRol(v().rol); }).bold();
        head.text(108, 2, 32, QStringLiteral("Lugar de embarque:"));
        head.value(140, 2, w - 142, [this] { return v().embarkation; }).bold();
        head.text(2, 6, 16, QStringLiteral("Travesía:"));
        head.value(18, 6, w - 20, [this] { return v().voyage.description; }).bold();

        ui::Band& notes = add(ChosenLogbookBand::NOTACAB, 10);
        // Notes wrap to whatever length they have, so this band may be split between pages.
        notes.setKeepTogether(false);
        notes.text(0, 1, w, QStringLiteral("Notas registradas al momento del embarque")).bold();
        notes.value(0, 5, w, [this] { return v().voyage.note; }).wrap();

        ui::Band& crew = add(ChosenLogbookBand::CABTRIPU, 11);
        crew.setKeepWithNext();
        crew.text(0, 1, w, QStringLiteral("Nómina de la Tripulación")).bold();
        crew.line(0, 10.5, w, 10.5).pen(0.2);
        for (const auto& [x, width, caption] : kCrewColumns)
            crew.text(x, 6, width, QString::fromUtf8(caption)).bold();
        ui::Band& member = add(ChosenLogbookBand::DETTRIPU, 4);
        member.value(0, 0, 55, [this] { return v().crew.name.left(30); });
        member.value(56, 0, 34, [this] { return v().crew.nationality.left(20); });
        member.value(91, 0, 22, [this] { return n("@n11b", db::Dec(v().crew.identity)); }).right();
        member.value(116, 0, 9, [this] { return v().crew.sex.left(1); });
        member.value(126, 0, 9, [this] { return n("@n3b", db::Dec(v().crew.age)); }).right();
        member.value(138, 0, 40, [this] { return v().crew.position.left(20); });
        member.value(180, 0, w - 180, [this] { return v().crew.licence.left(50); });

        ui::Band& legs = add(ChosenLogbookBand::DETALLE2, 18);
        legs.setKeepWithNext();
        legs.line(0, 1, w, 1).pen(0.3);
        legs.text(0, 2, 40, QStringLiteral("Singladuras")).font(Font::sized(10, true));
        // The two boxes meet at kCol[4]: departure from 18 to 110 and arrival from 110 to 202,
        // each 92 wide.
        legs.box(kCol[1], 8, kCol[4] - kCol[1], 9).pen(0.2);
        legs.box(kCol[4], 8, kCol[7] - kCol[4], 9).pen(0.2);
        legs.text(kCol[0], 12.5, 18, QStringLiteral("Nro. Rol")).bold();
        legs.text(kCol[1] + 1, 8.5, 60, QStringLiteral("Datos del embarque")).bold();
        legs.text(kCol[4] + 1, 8.5, 60, QStringLiteral("Datos del arribo")).bold();
        // The columns of date, time and place come in two runs of three: 1, 2, 3 for the departure
        // and 4, 5, 6 for the arrival.
        for (int c : {1, 4}) {
            legs.text(kCol[c] + 1, 12.5, 17, QStringLiteral("Fecha")).bold();
            legs.text(kCol[c + 1], 12.5, 12, QStringLiteral("Hora")).bold();
            legs.text(kCol[c + 2], 12.5, 40, QStringLiteral("Lugar")).bold();
        }
        legs.text(kCol[7], 8.5, 20, QStringLiteral("Hrs. de")).bold().right();
        legs.text(kCol[7], 12.5, 20, QStringLiteral("Travesía")).bold().right();
        legs.value(kCol[8], 8.5, 22, [this] { return dist_; }).bold().right();
        legs.text(kCol[8], 12.5, 22, QStringLiteral("Recorridos")).bold().right();
        legs.text(kCol[9], 8.5, w - kCol[9], QStringLiteral("Consumo")).bold().right();
        legs.text(kCol[9], 12.5, w - kCol[9], QStringLiteral("Combustible")).bold().right();

        layOutLeg(add(ChosenLogbookBand::DETTRAMO, 4), true);
        // As high as the ordinary leg row, and drawn in its place when the leg has not arrived.
        notArrivedLeg_ = &r.addBand(4);
        notArrivedLeg_->setFont(Font::sized(8));
        layOutLeg(*notArrivedLeg_, false);

        // the legs' totals close the table; the entries' title, printed with them in
        // the band of the Part, goes over the first entry instead
        ui::Band& totals = add(ChosenLogbookBand::DETALLE3, 6);
        totals.setKeepWithPrevious();
        totals.line(kCol[7], 0.5, w, 0.5).pen(0.2);
        totals.text(kCol[6], 1, 60, QStringLiteral("Totales:")).bold().right();
        totals.value(kCol[7], 1, 20, [this] { return n("@n8.2b", v().totalHours); }).bold().right();
        totals.value(kCol[8], 1, 22, [this] { return n("@n10.2b", v().totalDistance); }).bold().right();
        totals.value(kCol[9], 1, w - kCol[9], [this] { return n("@n9.2b", v().totalFuel); }).bold().right();
        entriesTitle_ = &r.addBand(6);
        entriesTitle_->setKeepWithNext();
        entriesTitle_->value(0, 0.5, w, [this] {
            return writer_.measurements() ? QStringLiteral("Mediciones registradas")
                                          : QStringLiteral("Notas y mediciones registradas");
        }).font(Font::sized(10, true));

        // A place's heading: its name, and below it what the place records (its
        // type, where it lies, its position, its id in the GPS), each label only
        // beside what it labels; a place that records none of it gets a box of one
        // line, and the entries written at no place (notes under way) a rule that
        // ends the box above them.
        using Shown = QString (*)(const ChosenLogbookValues&);
        // The width covers label and value together: the type starts at 2 with 56, so its value
        // gets 56 - 22 = 34 and the next pair starts at 58. The value is asked through a plain
        // function pointer, so the lambdas passed in cannot capture and receive the values as
        // their argument.
        const auto labelled = [this](ui::Band& b, qreal x, qreal labelWidth, qreal width, const QString& label, Shown of) {
            // The label and the function are captured by copy because the closure runs long after
            // layOut() has returned.
            b.value(x, 5.5, labelWidth, [this, label, of] { return of(v()).isEmpty() ? QString() : label; });
            b.value(x + labelWidth, 5.5, width - labelWidth, [this, of] { return of(v()); });
        };
        const auto placeName = [this](ui::Band& b, qreal boxHeight) {
            b.box(0, 1, report().width(), boxHeight).pen(0.2);
            b.text(2, 1.5, 12, QStringLiteral("Lugar:"));
            b.value(14, 1.5, 120, [this] { return v().place.name; }).bold();
        };
        ui::Band& place = add(ChosenLogbookBand::DETDETA, 11);
        place.setKeepWithNext();
        placeName(place, 9);
        labelled(place, 2, 22, 56, QStringLiteral("Tipo de lugar:"), [](const ChosenLogbookValues& x) { return x.typeWord; });
        labelled(place, 58, 17, 74, QStringLiteral("Ubicado en"), [](const ChosenLogbookValues& x) { return x.waterway; });
        labelled(place, 132, 21, 104, QStringLiteral("Coordenadas:"), [](const ChosenLogbookValues& x) {
            return positionText(x.place, QStringLiteral("Longitud:"), QStringLiteral("Latitud:"));
        });
        labelled(place, 236, 18, w - 236, QStringLiteral("Id. en GPS:"),
                 [](const ChosenLogbookValues& x) { return x.place.gpsCode.trimmed(); });
        placeNameOnly_ = &r.addBand(7);
        placeNameOnly_->setKeepWithNext();
        placeNameOnly_->setFont(Font::sized(8));
        placeName(*placeNameOnly_, 5);
        noPlace_ = &r.addBand(2);
        noPlace_->setKeepWithNext();
        noPlace_->line(0, 1, w, 1).pen(0.2);

        // Lays out the two lines of readings shared by DETDETA1 and DETDETA3, which differ in
        // their pictures. The outer lambda may capture by reference because it runs only inside
        // layOut(); the closures it leaves in the band copy the units and the picture pointers,
        // which point to string literals.
        const auto readings = [&](ui::Band& b, const char* date, const char* time, const char* depth) {
            const QString depthUnit = db::clipped(GLO::UNIPROFUND.get()), temp = db::clipped(GLO::UNITEMP.get()),
                          pressure = db::clipped(GLO::UNIPRE.get()), speed = db::clipped(GLO::UNIVELOC.get());
            b.text(0, 0.5, 10, QStringLiteral("Fecha:"));
            b.value(10, 0.5, 17, [this, date] { return shownDate(date, v().entry.date); });
            b.text(28, 0.5, 22, QStringLiteral("Est. del agua:"));
            b.value(50, 0.5, 60, [this] { return v().entry.water.trimmed(); });
            b.text(112, 0.5, 20, QStringLiteral("Profundidad:"));
            b.value(132, 0.5, 20, [this, depth, depthUnit] {
                const QString d = n(depth, v().entry.depth);
                // The unit follows only a number that shows; a depth that prints as nothing stays
                // wholly blank. Temperature, pressure and wind speed do the same.
                return d.isEmpty() ? d : d + QLatin1Char(' ') + depthUnit;
            });
            b.text(154, 0.5, 20, QStringLiteral("Temperatura:"));
            b.value(174, 0.5, 15, [this, temp] {
                const QString t = n("@n-5.1b", v().entry.temperature);
                return t.isEmpty() ? t : t + QLatin1Char(' ') + temp;
            });
            // the readings with every decimal they keep (85.50 %, 1013.2)
            b.text(190, 0.5, 21, QStringLiteral("Humedad (%):"));
            b.value(211, 0.5, 11, [this] { return n(voyages::WeatherPictures::humidity, v().entry.humidity); });
            b.text(222, 0.5, 14, QStringLiteral("Presión:"));
            b.value(236, 0.5, w - 236, [this, pressure] {
                const QString p = n(voyages::WeatherPictures::pressure, v().entry.pressure);
                return p.isEmpty() ? p : p + QLatin1Char(' ') + pressure;
            });
            b.text(0, 4.5, 10, QStringLiteral("Hora:"));
            b.value(10, 4.5, 17, [this, time] { return shownTime(time, v().entry.time); });
            b.text(28, 4.5, 25, QStringLiteral("Est. del tiempo:"));
            b.value(53, 4.5, 57, [this] { return v().entry.weather.trimmed(); });
            b.text(112, 4.5, 14, QStringLiteral("Vientos:"));
            b.value(126, 4.5, 60, [this] { return v().entry.wind.trimmed(); });
            b.text(188, 4.5, 17, QStringLiteral("Cuadrante:"));
            b.value(205, 4.5, 8, [this] { return v().entry.quadrant.trimmed(); });
            b.text(215, 4.5, 17, QStringLiteral("Velocidad:"));
            b.value(232, 4.5, w - 232, [this, speed] {
                const QString s = n(voyages::WeatherPictures::windSpeed, v().entry.windSpeed);
                return s.isEmpty() ? s : s + QLatin1Char(' ') + speed;
            });
        };
        ui::Band& read = add(ChosenLogbookBand::DETDETA1, 10);
        readings(read, "@d06b", "@T01b", "@N7.2B");
        read.line(0, 9, w, 9).pen(0.1);

        // Asks the writer for the flag, which is set by now because members are initialised before
        // the constructor's body runs.
        if (!writer_.measurements()) {
            ui::Band& notesOnly = add(ChosenLogbookBand::DETDETA2, 10);
            notesOnly.setKeepTogether(false);
            notesOnly.text(0, 0.5, 10, QStringLiteral("Fecha:"));
            notesOnly.value(10, 0.5, 17, [this] { return shownDate("@d06", v().entry.date); });
            notesOnly.text(0, 4.5, 10, QStringLiteral("Hora:"));
            notesOnly.value(10, 4.5, 17, [this] { return shownTime("@T01", v().entry.time); });
            notesOnly.value(30, 0.5, w - 30, [this] { return v().entry.notes; }).wrap();

            ui::Band& both = add(ChosenLogbookBand::DETDETA3, 15);
            both.setKeepTogether(false);
            readings(both, "@d06", "@T01", "@n7.2b");
            // Starts at 9, below the two lines of readings at 0.5 and 4.5, and grows downward as
            // the notes wrap.
            both.value(10, 9, w - 10, [this] { return v().entry.notes; }).wrap();
        }
        // An empty band that printClosing() names once the voyages are done.
        add(ChosenLogbookBand::DETAIL, 2);
    }

    // A leg's row: its departure, then its arrival and figures; a leg not arrived
    // has neither, and says what it is where its arrival would be, before the place
    // it was bound for.
    void layOutLeg(ui::Band& leg, bool arrived)
    {
        const qreal w = report().width();
        leg.value(kCol[0], 0, 16, [this] { return shownRol(v().rol); });
        leg.value(kCol[1] + 1, 0, 17, [this] { return shownDate("@d06b", v().departure.date); });
        leg.value(kCol[2], 0, 12, [this] { return shownTime("@T01b", v().departure.time); });
        leg.value(kCol[3], 0, 61, [this] { return v().from; });
        if (!arrived) {
            // The words take the room of the arrival's date and time, 140 - 110 - 1 = 29, so the
            // destination keeps the column it has in the other rows.
            leg.value(kCol[4] + 1, 0, kCol[6] - kCol[4] - 1, [this] { return v().legWords; });
            leg.value(kCol[6], 0, 61, [this] { return v().to; });
            return;
        }
        leg.value(kCol[4] + 1, 0, 17, [this] { return shownDate("@d06b", v().arrival.date); });
        leg.value(kCol[5], 0, 12, [this] { return shownTime("@T01b", v().arrival.time); });
        leg.value(kCol[6], 0, 61, [this] { return v().to; });
        leg.value(kCol[7], 0, 20, [this] { return n("@n7.2b", v().legHours); }).right();
        leg.value(kCol[8], 0, 22, [this] { return n("@n9.2", v().distance); }).right();
        leg.value(kCol[9], 0, w - kCol[9], [this] { return n("@n8.2", v().fuel); }).right();
    }

    // Positions of the crew captions only. The values of DETTRIPU repeat the same x figures by
    // hand, so a column that is moved must be changed in both places.
    static constexpr struct {
        qreal x, width;
        const char* caption;
    } kCrewColumns[] = {{0, 55, "Apellido y Nombre"}, {56, 34, "Nacionalidad"}, {91, 22, "Documento"},
                        {116, 9, "Sexo"},              {126, 9, "Edad"},         {138, 40, "Cargo"},
                        {180, 60, "Habilitación náutica"}};

    void printVoyage(const VoyageHeader& voyage) override { writer_.printVoyage(voyage); }
    void printClosing() override { writer_.printClosing(); }

    // Its sink uses members declared further down, which is sound because the writer's constructor
    // only stores the sink and does not call it.
    ChosenLogbookWriter writer_;
    std::optional<TableRows> table_;   // the crew's or the legs', as they print
    // One slot for each enumerator, 12 in all; the size holds as long as DETAIL stays the last of
    // the enum.
    ui::Band* bands_[int(ChosenLogbookBand::DETAIL) + 1] = {};
    ui::Band* notArrivedLeg_ = nullptr;
    ui::Band* entriesTitle_ = nullptr;
    bool titlePending_ = false;           // a voyage's entries not yet titled
    ui::Band* placeNameOnly_ = nullptr;   // a place's heading without a line of what it records
    ui::Band* noPlace_ = nullptr;         // above entries written at no place
    QString dist_;
};

void printChosenLogbook(const char* procedure, const QString& title, bool measurements)
{
    ChosenLogbookReport report(QString::fromLatin1(procedure), title, measurements);
    // The procedures return nothing, so the outcome of the printing is left in this global.
    GLOBALRESPONSE = report.print();
}

} // namespace
} // namespace stats

void ListTravSeldeBitacoraCompleta()
{
    stats::printChosenLogbook("ListTravSeldeBitacoraCompleta", QStringLiteral("Bitácora completa"), false);
}
void ListTravSeldeBitacoraMediPer()
{
    // With the flag true, entries that hold only notes disappear, the bands with notes are not
    // laid out and the entries' title changes; the heading, the departure notes, the crew and the
    // legs print as in the complete logbook.
    stats::printChosenLogbook("ListTravSeldeBitacoraMediPer", QStringLiteral("Mediciones"), true);
}

KELN_PROCEDURE(ListTravSeldeBitacoraCompleta)
KELN_PROCEDURE(ListTravSeldeBitacoraMediPer)
