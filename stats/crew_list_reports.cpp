// The crew list of a voyage ("ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS"): the
// voyage's own boat with its particulars, the equipment the voyage declares, the
// embarkation and the destination with their depths, the estimated return, the
// person responsible for the boat, everyone who sailed it, then the legs with
// their figures and the voyage's totals. Each voyage starts a page of its own.
#include "chosen_voyages.h"
#include "share_report.h"
#include "voyage_measure.h"

#include "voyages/crew_fields.h"
#include "voyages/crew_on_board.h"
#include "voyages/official_crew_list.h"
#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report.h"

namespace stats {
namespace {

using Font = ui::ReportFont;
using voyages::CrewListLine;
using voyages::Moment;

// The depth of the logbook entry at a moment and place (0 for none).
db::Dec depthAt(qint32 voyage, const Moment& at, qint32 place)
{
    // A moment without a date names no entry, so the lookup is left out and the depth is 0.
    if (at.date <= 0)
        return {};
    const db::KeptFile kept(Access::VIAJESDET);
    // The record buffer doubles as the search key: clearing it drops what an earlier read left,
    // then voyage, date, time and place are set for the fetch.
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::FECHA = at.date;
    VDT::HORA = at.time;
    VDT::CODLUGAR = place;
    // A failed fetch gives 0, which depthText turns into a blank.
    return Access::VIAJESDET.TryFetch(VDT::PORVIAJE) == sys::Benign ? VDT::ALTRIO.get() : db::Dec();
}

// Filled by crewOfVoyage and shown in the embarkation band; both texts stay empty for a voyage
// without crew.
struct Responsible {
    QString name;
    QString licence;
};

// The crew in level and position order, the first of them responsible for the boat.
QList<CrewListLine> crewOfVoyage(qint32 voyage, qint32 voyageDate, Responsible& responsible)
{
    QList<CrewListLine> lines;
    // The caller passes a member that lives from voyage to voyage, so without this reset a voyage
    // with no crew would show the previous voyage's responsible person.
    responsible = {};
    const db::KeptFile keptPeople(Access::TRIPULANTES);
    for (const voyages::CrewMember& m : voyages::voyageCrew(voyage)) {
        // A person who can't be read still gets a line with the position; clearing the buffer
        // keeps the previous person's data out of it.
        if (!voyages::readPerson(m.person))
            TRIPULANTES.clear();
        // The list is empty only at the first member, so later ones never replace the responsible
        // person.
        if (lines.isEmpty())
            responsible = {db::clipped(TRI::APEYNOMBRE.get()), db::clipped(TRI::HABINAU.get())};
        // The call is handed a position and a date but no person, so it depends on the TRIPULANTES
        // record read just above still being in the buffer.
        CrewListLine line = voyages::crewListLineOfPerson(db::clipped(m.positionName).left(15), voyageDate);
        line.document = line.document.left(15);
        lines.append(line);
    }
    return lines;
}

// The constructor lays the bands out once, with value functions that read the members below;
// printVoyage then fills those members for one voyage after another and prints the bands. A value
// therefore has to be in its member before the band that shows it is printed, and a new value
// needs both a member set in printVoyage and a function reading it.
class CrewListReport final : public VoyagesReport {
public:
    CrewListReport(const QString& procedure, VoyagesOf source)
        : VoyagesReport(procedure, source, QStringLiteral("ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS")),
          // the chosen-set form prints zeros where the others leave blanks
          zeros_(source == VoyagesOf::ChosenSet)
    {
        // The layouts measure from the report's width, so the orientation has to be settled before
        // them.
        setPortrait(report());
        layOutHeader();
        layOutEmbarkation();
        layOutCrew();
        layOutLegs();
        addProductFooter(report());
    }

private:
    // A picture ending in b prints nothing for zero; the chosen-set form takes the second picture
    // and the other two forms the first.
    const char* pick(const char* blank, const char* zero) const { return zeros_ ? zero : blank; }

    // Puts the value where the caption's width ends: "Matrícula:" at 0 with 17 of caption has its
    // value at 17, and 100 of width takes it to 117, clear of the caption at 125. The function is
    // kept by the band and called at printing, so it must not capture locals by reference.
    void pair(ui::Band& band, qreal x, qreal y, qreal captionWidth, const QString& caption, qreal valueWidth,
              std::function<QString()> value)
    {
        band.text(x, y, captionWidth, caption);
        band.value(x + captionWidth, y, valueWidth, std::move(value)).bold();
    }

    // An empty value stays empty, so no unit stands alone on the page.
    QString withUnit(const QString& value) const
    {
        return value.isEmpty() ? QString() : value + QLatin1Char(' ') + db::clipped(GLO::UNIDLONG.get());
    }

    void layOutHeader()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        // The reference is to the member, which stays in place for the life of the report.
        // printVoyage assigns new contents to boat_, and the functions capturing b then read the
        // current voyage's boat.
        const voyages::OfficialCrewList& b = boat_;
        ui::Band& h = r.pageHeader();
        h.setFont(Font::sized(8));
        h.text(0, 0, w, r.title()).font(Font::sized(13, true)).centred();
        pair(h, 0, 8, 42, QStringLiteral("Nombre de la embarcación:"), 75, [&b] { return b.boatName; });
        // the voyage's departure: its first leg's, the moment planned before it sails
        pair(h, 125, 8, 11, QStringLiteral("Fecha:"), 25, [this] { return shownDate("@d06", m_.start.date); });
        pair(h, 0, 13, 17, QStringLiteral("Matrícula:"), 100, [&b] { return b.registration; });
        pair(h, 125, 13, 11, QStringLiteral("Hora:"), w - 136,
             [this] { return voyages::departureTimeShown(shownTime("@T01", m_.start.time), m_.departed); });
        pair(h, 0, 18, 15, QStringLiteral("Amarras:"), 100, [&b] { return b.moorings; });
        pair(h, 125, 18, 20, QStringLiteral("Nro. de Rol:"), 25, [this] { return shownRol(rol_); });
        pair(h, 0, 23, 20, QStringLiteral("Propietario:"), 100, [&b] { return b.owner; });
        pair(h, 0, 28, 32, QStringLiteral("Tipo de embarcación:"), 88, [&b] { return b.boatType; });
        pair(h, 0, 33, 15, QStringLiteral("Material:"), 105, [&b] { return b.material; });
        pair(h, 0, 38, 15, QStringLiteral("Bandera:"), 105, [&b] { return b.flag; });
        pair(h, 0, 43, 11, QStringLiteral("Color:"), 109, [&b] { return b.colours; });
        // A caption at 140 with 15 of width puts the value at 155, so w - 155 runs it to the right
        // edge. A wider caption has to take the same amount off the value, as "Tonelaje:" does
        // with 16 and w - 156.
        pair(h, 140, 23, 15, QStringLiteral("Calado:"), w - 155, [this, &b] { return withUnit(b.draught); });
        pair(h, 140, 28, 15, QStringLiteral("Eslora:"), w - 155, [this, &b] { return withUnit(b.length); });
        pair(h, 140, 33, 15, QStringLiteral("Manga:"), w - 155, [this, &b] { return withUnit(b.beam); });
        pair(h, 140, 38, 15, QStringLiteral("Puntal:"), w - 155, [this, &b] { return withUnit(b.depth); });
        // Tonnage is not a length, so it has its own fixed unit instead of the length unit of
        // withUnit, and the same rule of printing nothing when empty.
        pair(h, 140, 43, 16, QStringLiteral("Tonelaje:"), w - 156, [&b] {
            return b.tonnage.isEmpty() ? QString() : b.tonnage + QStringLiteral(" Tons.");
        });
        pair(h, 0, 48, 33, QStringLiteral("Equipo de radio VHF:"), 12, [&b] { return b.vhf; });
        pair(h, 55, 48, 24, QStringLiteral("Equipo de GPS:"), 12, [&b] { return b.gps; });
        pair(h, 102, 48, 27, QStringLiteral("Equipo de Radar:"), 12, [&b] { return b.radar; });
        pair(h, 0, 53, 60, QStringLiteral("Certificado de elementos para la zona:"), 65, [this] { return voyage_.safetyCertificate; });
        pair(h, 130, 53, 21, QStringLiteral("Vencimiento:"), 25,
             [this] { return shownDate(pick("@d06b", "@d06"), voyage_.certificateExpiry); });
        h.line(0, 59, w, 59).pen(0.3);
        // The height leaves 2 below the rule at 59, which keeps the first band off it.
        h.setHeight(61);
    }

    QString depthText(const db::Dec& depth) const
    {
        const QString shown = shownNumber("@n6.2b", depth);
        // A zero depth comes back empty from the picture and gets no unit; trimming removes the
        // joining space when the unit setting is blank.
        return shown.isEmpty() ? QString() : (shown + QLatin1Char(' ') + db::clipped(GLO::UNIPROFUND.get())).trimmed();
    }

    void layOutEmbarkation()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        embarkation_ = &r.addBand(38);
        // The band ends with the headings of the crew table, which must not be left at the foot of
        // a page without a crew line below them.
        embarkation_->setKeepWithNext();
        ui::Band& e = *embarkation_;
        e.setFont(Font::sized(8));
        e.text(95, 0, 25, QStringLiteral("Profundidad")).right();
        pair(e, 0, 4, 17, QStringLiteral("Embarque:"), 75, [this] { return departurePlace_; });
        e.value(95, 4, 25, [this] { return depthText(depthOut_); }).right();
        pair(e, 0, 9, 17, QStringLiteral("Destino:"), 75, [this] { return destination_; });
        e.value(95, 9, 25, [this] { return depthText(depthIn_); }).right();
        e.text(130, 4, 25, QStringLiteral("Regreso"));
        e.text(130, 9, 25, QStringLiteral("estimado:"));
        pair(e, 150, 4, 11, QStringLiteral("Fecha:"), 25, [this] { return shownDate(pick("@d06b", "@d06"), returns_.date); });
        pair(e, 150, 9, 11, QStringLiteral("Hora:"), 25, [this] { return shownTime(pick("@T1b", "@T1"), returns_.time); });
        e.text(0, 15, w, QStringLiteral("Responsable de la embarcación")).bold();
        pair(e, 0, 20, 30, QStringLiteral("Apellido y Nombre:"), 65, [this] { return responsible_.name; });
        pair(e, 100, 20, 21, QStringLiteral("Habilitación:"), w - 121, [this] { return responsible_.licence; });
        e.text(0, 27, w, QStringLiteral("Tripulación y acompañantes")).font(Font::sized(10, true));
        for (const auto& [x, caption] : kCrewColumns)
            e.text(x, 33, 40, QString::fromUtf8(caption)).bold();
        e.text(kAgeColumn, 33, 10, QStringLiteral("Edad")).bold().right();
        e.line(0, 37.5, w, 37.5).pen(0.2);
    }

    // Left edges and captions of the crew table. The headings are placed from here, but layOutCrew
    // repeats the same positions as plain numbers, so a column has to be moved in both places.
    static constexpr std::pair<qreal, const char*> kCrewColumns[] = {
        {0, "Apellido y Nombre"}, {45, "Puesto"}, {70, "Nac."}, {92, "Documento"}, {116, "Domicilio"}};
    // The address column starts at 116 and is 64 wide, so it ends exactly where the age begins.
    static constexpr qreal kAgeColumn = 180;

    void layOutCrew()
    {
        ui::Report& r = report();
        // One band serves the whole crew: printVoyage puts a member in crewRow_ and prints the
        // band again for each.
        crewLine_ = &r.addBand(4);
        crewLine_->setFont(Font::sized(7.5));
        crewLine_->value(0, 0, 44, [this] { return crewRow_.name.left(30); });
        crewLine_->value(45, 0, 24, [this] { return crewRow_.position; });
        crewLine_->value(70, 0, 21, [this] { return crewRow_.nationality.left(15); });
        crewLine_->value(92, 0, 23, [this] { return crewRow_.document; });
        crewLine_->value(116, 0, 64, [this] {
            // The cut is by characters, before the column's width comes into play: 70 for a single
            // voyage, 65 for a period or a chosen set.
            return crewRow_.address.left(source() == VoyagesOf::OneVoyage ? 70 : 65);
        });
        crewLine_->value(kAgeColumn, 0, 10, [this] { return shownNumber("@n3b", crewRow_.age); }).right();
    }

    // The legs' figures: distance, hours, fuel, speed, distance per fuel, fuel per hour.
    // Each as wide as the largest figure it prints (a distance and fuel at the
    // largest the voyage's totals hold, hours and averages of five digits), from the
    // page's right edge.
    void layOutFigureColumns(qreal pageWidth)
    {
        // The widths are measured in the bold type of the headings and totals, although the legs
        // print in regular type, so that one set of columns serves all three.
        static constexpr const char* kWidest[] = {"9999999.99", "99999.99", "99999999.9", "99999.99", "99999.99", "99999.99"};
        qreal at = pageWidth;
        // Goes from the last column to the first, each one ending where the one to its right
        // begins. On a page 190 wide with columns of 20, fuel per hour would start at 170, speed
        // at 130 and distance at 70.
        for (int c = 5; c >= 0; --c) {
            figureWidth_[c] = figureColumnWidth(Font::sized(7.5, true), kWidest[c], 12);
            at -= figureWidth_[c];
            figureAt_[c] = at;
        }
    }
    // Indexed 0 to 5 in the order distance, hours, fuel, speed, distance per fuel, fuel per hour;
    // the headings, leg figures and totals all use these numbers.
    qreal figureAt_[6] = {};
    qreal figureWidth_[6] = {};

    void layOutLegs()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        const QString dist = db::clipped(GLO::UNIDISTAN.get()), vol = db::clipped(GLO::UNIVOL.get());
        // Has to run before any heading or figure is placed, since until then the positions and
        // widths are all 0.
        layOutFigureColumns(w);
        legsHead_ = &r.addBand(19);
        legsHead_->setKeepWithNext();
        ui::Band& l = *legsHead_;
        l.setFont(Font::sized(7.5, true));
        l.text(0, 3, 60, QStringLiteral("Singladuras")).font(Font::sized(10, true));
        l.text(0, 13, 16, QStringLiteral("Fecha"));
        l.text(30, 13, 10, QStringLiteral("Hora"));
        l.text(42, 13, 30, QStringLiteral("Lugar"));
        const QStringList heads[] = {{QStringLiteral("Distancia"), QStringLiteral("recorrida")},
                                     {QStringLiteral("Hrs. de"), QStringLiteral("naveg.")},
                                     {vol + QStringLiteral(" de"), QStringLiteral("Comb.")},
                                     {db::clipped(GLO::UNIVELOC.get())},
                                     {dist, QStringLiteral("x"), vol},
                                     {vol, QStringLiteral("x"), QStringLiteral("Hr.")}};
        // The lines of a heading go down from 5 in steps of 4, at 5, 9 and 13, so a heading of
        // three lines ends level with "Fecha", "Hora" and "Lugar".
        for (int c = 0; c < 6; ++c)
            for (int line = 0; line < heads[c].size(); ++line)
                l.text(figureAt_[c], 5 + line * 4, figureWidth_[c], heads[c].at(line)).right();
        l.line(0, 18, w, 18).pen(0.2);

        // This helper captures by reference and is used only inside this method. The text
        // functions it hands on outlive the method, so they capture the report and copies of their
        // arguments.
        const auto figure = [&](ui::Band& band, qreal y, int c, std::function<QString()> text) {
            band.value(figureAt_[c], y, figureWidth_[c], std::move(text)).right();
        };
        // a leg's departure, then its arrival and figures; a leg not arrived has
        // neither: where it was bound, and what it is where its arrival would be (its
        // row keeps a leg's columns, those it has not blank)
        const auto layOutLeg = [&](ui::Band& g, bool arrived) {
            g.setFont(Font::sized(7.5));
            g.text(0, 0, 13, QStringLiteral("Partida:"));
            g.value(13, 0, 17, [this] { return shownDate("@d06", legStart_.date); });
            g.value(30, 0, 10, [this] { return shownTime("@T01", legStart_.time); });
            g.value(42, 0, 52, [this] { return legFrom_; });
            g.value(0, 4, 13, [this] { return legMeasure_.arrived ? QStringLiteral("Arribo:") : QStringLiteral("Destino:"); });
            if (arrived) {
                g.value(13, 4, 17, [this] { return shownDate(pick("@d06b", "@d06"), legArrival_.date); });
                g.value(30, 4, 10, [this] { return shownTime(pick("@T01b", "@T01"), legArrival_.time); });
            } else {
                // A width of 29 from 13 reaches 42, so the words take the room of the date and the
                // hour and stop where the place begins.
                g.value(13, 4, 29, [this] { return legWords_; });
                g.value(42, 4, 0, [] { return QString(); });
            }
            g.value(42, 4, 52, [this] { return legTo_; });
            // The figure is picked by a plain function pointer, so the lambdas passed in can't
            // capture anything. The picture is kept as a pointer too, and has to be a literal or
            // something else that outlives the band.
            const auto legFigure = [this](const char* picture, db::Dec (*of)(const LegSums&)) {
                return [this, picture, of] { return shownLegFigure(picture, legMeasure_.arrived, of(legMeasure_.figures)); };
            };
            figure(g, 4, 0, legFigure("@n10.2b", [](const LegSums& f) { return f.distance; }));
            // Here pick runs during layout, not at printing, so it relies on zeros_ being set in
            // the constructor's initialiser list, before the layout calls.
            figure(g, 4, 1, legFigure(pick("@n9.2b", "@n9.2"), [](const LegSums& f) { return f.hoursUnderWay(); }));
            figure(g, 4, 2, legFigure(pick("@n8.1b", "@n8.1"), [](const LegSums& f) { return f.fuel; }));
            figure(g, 4, 3, legFigure("@n6.2b", [](const LegSums& f) { return f.speed(); }));
            figure(g, 4, 4, legFigure("@n5.2b", [](const LegSums& f) { return f.distancePerFuel(); }));
            figure(g, 4, 5, legFigure(pick("@n6.2b", "@n6.2"), [](const LegSums& f) { return f.fuelPerHour(); }));
        };
        leg_ = &r.addBand(9);
        layOutLeg(*leg_, true);
        notArrivedLeg_ = &r.addBand(9);
        layOutLeg(*notArrivedLeg_, false);

        totals_ = &r.addBand(7);
        // Keeps the totals from starting a page by themselves, cut off from the last leg.
        totals_->setKeepWithPrevious();
        ui::Band& t = *totals_;
        t.setFont(Font::sized(7.5, true));
        t.line(0, 0.5, w, 0.5).pen(0.2);
        // a voyage none of whose legs has arrived has no totals: what it is, in words
        t.value(42, 1.5, 50, [this] { return voyageWords_.isEmpty() ? QStringLiteral("Totales de la travesía:") : voyageWords_; });
        // The picture is chosen at printing; while voyageWords_ holds text, every total is blank
        // and only the words are shown.
        const auto total = [this](const char* blank, const char* zeros, db::Dec (*of)(const LegSums&)) {
            return [this, blank, zeros, of] { return voyageWords_.isEmpty() ? shownNumber(pick(blank, zeros), of(m_.all)) : QString(); };
        };
        figure(t, 1.5, 0, total("@n12.2b", "@n12.2", [](const LegSums& f) { return f.distance; }));
        figure(t, 1.5, 1, total("@n9.2b", "@n9.2", [](const LegSums& f) { return f.hoursUnderWay(); }));
        figure(t, 1.5, 2, total("@n9.1b", "@n9.1", [](const LegSums& f) { return f.fuel; }));
        figure(t, 1.5, 3, total("@n6.2b", "@n6.2", [](const LegSums& f) { return f.speed(); }));
        figure(t, 1.5, 4, total("@n5.2b", "@n5.2", [](const LegSums& f) { return f.distancePerFuel(); }));
        figure(t, 1.5, 5, total("@n6.2b", "@n6.2", [](const LegSums& f) { return f.fuelPerHour(); }));

        spacer_ = &r.addBand(4);
    }

    // Loads all that the bands read into members, then prints the bands in page order. The members
    // still hold the previous voyage at the start, so each one has to be assigned or reset before
    // the first band that shows it.
    void printVoyage(const VoyageHeader& voyage) override
    {
        ui::Report& r = report();
        // The count already includes this voyage: the first one finds 1 and stays on the opening
        // page, the second finds 2 and breaks.
        if (voyagesPrinted() > 1)
            r.newPage();
        voyage_ = voyage;
        // Emptied first, so that whatever the read below does not fill prints blank instead of as
        // the previous voyage's boat.
        boat_ = {};
        voyages::readBoatParticulars(voyage.boat, boat_);
        // These three marks come from what the voyage declares, not from the boat's record, and
        // are set after the boat is read so that they stand.
        boat_.vhf = voyages::equipmentMark(voyage.vhf);
        boat_.gps = voyages::equipmentMark(voyage.gps);
        boat_.radar = voyages::equipmentMark(voyage.radar);
        const VoyageRecords records = readVoyageRecords(voyage.voyage, {voyage.date, voyage.time});
        m_ = measureVoyage(records);
        voyageWords_ = voyageNotSailedWords(records, m_);
        // A voyage without legs skips the block below, so these resets are what it prints.
        rol_ = 0;
        departurePlace_.clear();
        destination_.clear();
        depthOut_ = depthIn_ = {};
        returns_ = {};
        if (!records.legs.isEmpty()) {
            // Embarkation and destination are the first leg's, the return is the last leg's
            // arrival. For legs A to B and B to A the report shows A, B and the moment of arriving
            // back at A.
            const LegRecord& first = records.legs.first();
            rol_ = first.rolNumber;
            departurePlace_ = placeName(first.key.place);
            destination_ = placeName(first.destination);
            depthOut_ = depthAt(voyage.voyage, {first.key.date, first.key.time}, first.key.place);
            depthIn_ = depthAt(voyage.voyage, first.arrival, first.destination);
            returns_ = records.legs.last().arrival;
        }
        // Takes the return declared on the voyage together with the last leg's arrival; without
        // legs the second is an empty moment.
        returns_ = voyages::expectedReturn({voyage.returnDate, voyage.returnTime}, returns_);
        // Also fills responsible_, which the embarkation band shows, so the crew has to be read
        // before that band is printed.
        const QList<CrewListLine> crew = crewOfVoyage(voyage.voyage, voyage.date, responsible_);
        r.print(*embarkation_);
        for (const CrewListLine& line : crew) {
            crewRow_ = line;
            r.detail(*crewLine_);
        }
        TableRows legRows(r, *legsHead_);
        // With legs, the heading is left to legRows, which was given it; without legs no row is
        // ever sent, so it is printed directly.
        if (records.legs.isEmpty())
            r.print(*legsHead_);
        for (qsizetype i = 0; i < records.legs.size(); ++i) {
            const LegRecord& leg = records.legs.at(i);
            // The measures are read by the same index as the records, so measureVoyage must keep
            // one per leg in the same order.
            legMeasure_ = m_.legs.at(i);
            legStart_ = legMeasure_.start;
            legArrival_ = leg.arrival;
            legFrom_ = placeName(leg.key.place);
            legTo_ = placeName(leg.destination);
            legWords_ = legNotArrivedWords(leg, legMeasure_);
            ui::Band& row = legMeasure_.arrived ? *leg_ : *notArrivedLeg_;
            // The last leg is sent along with the totals band, so that room can be kept for both:
            // of three legs, only the one at index 2 carries it.
            legRows.row(row, i + 1 == records.legs.size() ? QList<ui::Band*>{totals_} : QList<ui::Band*>{});
        }
        r.print(*totals_);
        // A chosen set gets no spacer after each voyage, only the single one printClosing adds at
        // the end.
        if (source() != VoyagesOf::ChosenSet)
            r.print(*spacer_);
    }

    void printClosing() override
    {
        // Without a voyage printed there is nothing to space off, and the other two forms have
        // already printed theirs.
        if (source() == VoyagesOf::ChosenSet && voyagesPrinted() > 0)
            report().print(*spacer_);
    }

    bool zeros_;
    VoyageHeader voyage_;
    voyages::OfficialCrewList boat_;
    VoyageMeasure m_;
    // Empty when the voyage has totals to show; any text here replaces the totals' caption and
    // blanks their figures.
    QString voyageWords_;
    LegMeasure legMeasure_;
    qint32 rol_ = 0;
    QString departurePlace_, destination_, legFrom_, legTo_, legWords_;
    db::Dec depthOut_, depthIn_;
    Moment returns_, legStart_, legArrival_;
    Responsible responsible_;
    CrewListLine crewRow_;

    // Set by the layout methods the constructor calls, so they are not null once it has finished;
    // the bands themselves belong to the report.
    ui::Band* embarkation_ = nullptr;
    ui::Band* crewLine_ = nullptr;
    ui::Band* legsHead_ = nullptr;
    ui::Band* leg_ = nullptr;
    ui::Band* notArrivedLeg_ = nullptr;
    ui::Band* totals_ = nullptr;
    ui::Band* spacer_ = nullptr;
};

void printCrewList(const char* procedure, VoyagesOf source)
{
    CrewListReport report(QString::fromLatin1(procedure), source);
    // The outcome of the print goes to the caller through this global.
    GLOBALRESPONSE = report.print();
}

} // namespace
} // namespace stats

// The three entry points run the same report over different sets of voyages. The source passed
// here also decides the blanks or zeros, the address cut and where the spacer goes.
void ImprimirPlanilladeRolTravesia()
{
    stats::printCrewList("ImprimirPlanilladeRolTravesia", stats::VoyagesOf::OneVoyage);
}
void ImprimirPlanilladeRolTravesiaC()
{
    stats::printCrewList("ImprimirPlanilladeRolTravesiaC", stats::VoyagesOf::Period);
}
void ListTravSeldePlanilladeRolTravesiaC()
{
    stats::printCrewList("ListTravSeldePlanilladeRolTravesiaC", stats::VoyagesOf::ChosenSet);
}

KELN_PROCEDURE(ImprimirPlanilladeRolTravesia)
KELN_PROCEDURE(ImprimirPlanilladeRolTravesiaC)
KELN_PROCEDURE(ListTravSeldePlanilladeRolTravesiaC)
