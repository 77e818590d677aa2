// The official crew list ("rol") of a leg: the one-page form the skipper presents
// to the naval authority as the boat sails, with the boat's particulars, the leg's
// embarkation, destination, expected return and itineraries, the people on board,
// and the boxes for the signatures and the authority's stamp.
#include "official_crew_list.h"

#include "data/dictionary.h"
#include "voyages/keln3.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_process.h"

namespace voyages {
namespace {

using Font = ui::ReportFont;

// Lays out its bands once, in the constructor, while list_ is still empty; their values are
// functions that look into list_ when a band prints. takeRecord then fills list_ and prints the
// bands. Those functions hold this object's address or a reference to its list_, so the report
// must stay where it was built until the run is over.
class OfficialCrewListReport : public ui::ReportProcess {
public:
    OfficialCrewListReport(const LegKey& leg, const CrewListPrint& how)
        : ReportProcess(how.procedure, VIAJESTRA, QStringLiteral("ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS")),
          leg_(leg), crewAt_(how.crewAt), headAt_(how.headAt)
    {
        voyage_ = leg.voyage;
        place_ = leg.place;
        date_ = leg.date;
        time_ = leg.time;
        // Four equalities, one for each part of the leg's key, narrow the run to records with this
        // voyage, place, date and time.
        db::View& v = view();
        v.setOrder(&VIA::PORVIAJE);
        v.addEquals(VIA::CODIDENTVIAJE, voyage_);
        v.addEquals(VIA::CODLUGPARTIDA, place_);
        v.addEquals(VIA::FECHAPARTIDA, date_);
        v.addEquals(VIA::HORAPARTIDA, time_);
        setProgressField(VIA::FECHAPARTIDA);
        // The layout has to be complete before the run, since takeRecord follows the band pointers
        // these calls set.
        layOutHeader();
        layOutLeg();
        layOutCrew();
        layOutFooter();
    }

protected:
    // Prints the whole form at the first record for which the list can be composed and passes over
    // later ones. When the leg is not found nothing is printed and printed_ stays false. Composing
    // reads through the same VIAJESTRA file the report is running over, which works because
    // composeOfficialCrewList keeps that file's buffer and position.
    bool takeRecord() override
    {
        // two legs may share a departure; the list is the leg's, printed once
        if (printed_ || !composeOfficialCrewList(leg_, crewAt_, list_))
            return true;
        printed_ = true;
        // Replaces just the date and time at the head, before the first band prints; the people
        // listed still depend on crewAt_. The pictures are those composeOfficialCrewList uses, so
        // both sources look alike on paper.
        if (headAt_) {
            list_.date = ui::Picture(QStringLiteral("@d06")).formatDate(headAt_->date).trimmed();
            list_.time = ui::Picture(QStringLiteral("@t01")).formatTime(headAt_->time).trimmed();
        }
        ui::Report& r = report();
        r.print(*embarkation_);
        r.print(*outward_);
        r.print(*homeward_);
        r.print(*crewHeading_);
        // The counter is a member because the columns of crewLine_ read list_.crew.at(line_) as
        // each detail prints; a local one would leave them on a stale row. With nobody aboard the
        // heading prints alone.
        for (line_ = 0; line_ < list_.crew.size(); ++line_)
            r.detail(*crewLine_);
        return true;
    }

private:
    using Text = std::function<QString()>;

    // A caption and its value after it, on one line of a band.
    void pair(ui::Band& band, qreal x, qreal y, qreal captionWidth, const QString& caption, qreal valueWidth, Text value)
    {
        // The value starts where the caption ends: x 110 with a caption 17 wide puts it at 127,
        // which is why the registration is given w - 127 to reach the right edge.
        band.text(x, y, captionWidth, caption);
        band.value(x + captionWidth, y, valueWidth, std::move(value)).bold();
    }
    // An empty measure stays empty, so the form never shows a unit without its number.
    static QString unitAfter(const QString& value)
    {
        return value.isEmpty() ? QString() : value + QLatin1Char(' ') + GLO::UNIDLONG.get();
    }

    void layOutHeader()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        ui::Band& h = r.pageHeader();
        h.setFont(Font::sized(8));
        h.value(w - 40, 0, 40, [this] { return list_.date; }).right();
        h.text(0, 4, w, r.title()).font(Font::sized(13, true)).centred();
        // The functions below capture this reference to the member, not a copy. It stays good when
        // the list is composed, because that assigns into the same object.
        const OfficialCrewList& l = list_;
        pair(h, 0, 12, 20, QStringLiteral("Nro. de Rol:"), 30, [&l] { return l.rolNumber; });
        pair(h, 0, 17, 42, QStringLiteral("Nombre de la embarcación:"), 66, [&l] { return l.boatName; });
        pair(h, 110, 17, 17, QStringLiteral("Matrícula:"), w - 127, [&l] { return l.registration; });
        pair(h, 0, 22, 11, QStringLiteral("Fecha:"), 22, [&l] { return l.date; });
        // The flag goes along with the hour because, until the leg has departed, the time is just
        // the one planned.
        pair(h, 35, 22, 10, QStringLiteral("Hora:"), 30, [&l] { return departureTimeShown(l.time, l.departed); });
        pair(h, 78, 22, 15, QStringLiteral("Amarras:"), w - 93, [&l] { return l.moorings; });
        pair(h, 0, 27, 20, QStringLiteral("Propietario:"), 88, [&l] { return l.owner; });
        pair(h, 110, 27, 32, QStringLiteral("Tipo de embarcación:"), w - 142, [&l] { return l.boatType; });
        pair(h, 0, 32, 15, QStringLiteral("Material:"), 45, [&l] { return l.material; });
        pair(h, 62, 32, 11, QStringLiteral("Color:"), 48, [&l] { return l.colours; });
        pair(h, 125, 32, 15, QStringLiteral("Bandera:"), w - 140, [&l] { return l.flag; });
        pair(h, 0, 37, 13, QStringLiteral("Eslora:"), 33, [&l] { return unitAfter(l.length); });
        pair(h, 47, 37, 12, QStringLiteral("Manga:"), 33, [&l] { return unitAfter(l.beam); });
        pair(h, 94, 37, 13, QStringLiteral("Puntal:"), 33, [&l] { return unitAfter(l.depth); });
        pair(h, 141, 37, 13, QStringLiteral("Calado:"), w - 154, [&l] { return unitAfter(l.draught); });
        // Tonnage carries its own fixed unit and does not pass through unitAfter, which appends
        // the unit of length.
        pair(h, 0, 42, 16, QStringLiteral("Tonelaje:"), 36, [&l] {
            return l.tonnage.isEmpty() ? QString() : l.tonnage + QStringLiteral(" Tons.");
        });
        pair(h, 55, 42, 33, QStringLiteral("Equipo de radio VHF:"), 12, [&l] { return l.vhf; });
        pair(h, 102, 42, 24, QStringLiteral("Equipo de GPS:"), 12, [&l] { return l.gps; });
        pair(h, 140, 42, 27, QStringLiteral("Equipo de Radar:"), w - 167, [&l] { return l.radar; });
        pair(h, 0, 47, 60, QStringLiteral("Certificado de elementos para la zona:"), 70, [&l] { return l.safetyCertificate; });
        pair(h, 135, 47, 21, QStringLiteral("Vencimiento:"), w - 156, [&l] { return l.certificateExpiry; });
        // The rule lies below the last row, which starts at 47, and the height of 56 leaves a gap
        // of 3 before the next band. A row added to the header means moving both.
        h.line(0, 53, w, 53).pen(0.3);
        h.setHeight(56);
    }

    void layOutLeg()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        const OfficialCrewList& l = list_;
        embarkation_ = &r.addBand(14);
        embarkation_->setFont(Font::sized(8));
        pair(*embarkation_, 0, 0, 17, QStringLiteral("Embarque:"), 75, [&l] { return l.embarkation; });
        pair(*embarkation_, 95, 0, 15, QStringLiteral("Destino:"), w - 110, [&l] { return l.destination; });
        embarkation_->text(0, 6, 14, QStringLiteral("Regreso"));
        embarkation_->text(14, 6, 16, QStringLiteral("estimado:"));
        pair(*embarkation_, 32, 6, 11, QStringLiteral("Fecha:"), 25, [&l] { return l.returnDate; });
        pair(*embarkation_, 70, 6, 10, QStringLiteral("Hora:"), 20, [&l] { return l.returnTime; });
        // Takes the band pointer by reference, so the new band is stored in outward_ or homeward_
        // for takeRecord to print. An itinerary is free text of any length: it wraps, and the band
        // may be split between pages.
        const auto itinerary = [&](ui::Band*& band, const QString& caption, Text text) {
            band = &r.addBand(6);
            band->setFont(Font::sized(8));
            band->setKeepTogether(false);
            band->text(0, 0, 27, caption);
            band->value(27, 0, w - 27, std::move(text)).wrap();
        };
        itinerary(outward_, QStringLiteral("Itinerario ida:"), [&l] { return l.outward; });
        itinerary(homeward_, QStringLiteral("Itinerario vuelta:"), [&l] { return l.homeward; });
    }

    struct Heading {
        const char* text;
        qreal x;
        qreal width;
    };
    // Headings and crew values share these positions, so a column moves as a whole. Each of the
    // first five starts 1 after the previous one ends (0 + 43, then 44), save the last, which
    // begins right at 175. layOutCrew picks columns by index, so the order here matters too.
    static constexpr Heading kColumns[] = {{"Apellido y Nombre", 0, 43}, {"Puesto", 44, 23},    {"Nacionalidad", 68, 22},
                                           {"Documento", 91, 23},         {"Domicilio", 115, 60}, {"Edad", 175, 10}};

    void layOutCrew()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        crewHeading_ = &r.addBand(13);
        crewHeading_->text(0, 2, w, QStringLiteral("Tripulación y acompañantes")).font(Font::sized(10, true));
        for (const Heading& c : kColumns) {
            ui::BandItem& item = crewHeading_->text(c.x, 7.5, c.width, QString::fromUtf8(c.text)).font(Font::sized(8, true));
            // Singles out the age column by its position, to align its heading with the figures
            // under it; if its x in kColumns changes, this number must change with it.
            if (c.x == 175)
                item.right();
        }
        crewHeading_->line(0, 12, w, 12).pen(0.2);
        crewLine_ = &r.addBand(Font::sized(7.5).lineHeight() + 1);
        crewLine_->setFont(Font::sized(7.5));
        // Adds one value to the crew line and returns it for further styling. The stored function
        // copies text, since it is called long after this method has returned, and looks up the
        // person at line_ at that time.
        const auto column = [this](int c, std::function<QString(const CrewListLine&)> text) {
            const Heading& h = kColumns[c];
            return &crewLine_->value(h.x, 0, h.width, [this, text] { return text(list_.crew.at(line_)); });
        };
        // a long name or address takes a second line rather than running into the next column
        column(0, [](const CrewListLine& p) { return p.name; })->wrap();
        column(1, [](const CrewListLine& p) { return p.position; });
        column(2, [](const CrewListLine& p) { return p.nationality; });
        column(3, [](const CrewListLine& p) { return p.document; });
        column(4, [](const CrewListLine& p) { return p.address; })->wrap();
        // An age of 0 means no birth date and prints as blank; a negative one, from a birth after
        // the voyage's date, is blank as well.
        column(5, [](const CrewListLine& p) { return p.age > 0 ? QString::number(p.age) : QString(); })->right();
    }

    void layOutFooter()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        // Two boxes with a gap of 6 fill the width: with w at 186, half is 90, the second box
        // starts at 96 and ends at 186.
        const qreal half = (w - 6) / 2;
        ui::Band& f = r.pageFooter();
        f.setFont(Font::sized(8));
        f.text(0, 0, w, QStringLiteral("Firma del patrón/timonel: ________________________________________"));
        f.text(0, 6, w, QStringLiteral("Aclaración: _____________________________________________________"));
        f.text(0, 12, w, QStringLiteral("Título habilitante: _______________________________________________"));
        // Both boxes get the same inner layout from their left edge x, except that the hour is
        // placed back from the right edge by way of half.
        for (const auto& [x, caption] : {std::pair{0.0, "Zarpado fecha"}, std::pair{half + 6, "Despachado fecha"}}) {
            f.box(x, 19, half, 12);
            f.text(x + 2, 22, 30, QString::fromUtf8(caption));
            f.text(x + 34, 22, 22, QStringLiteral("..............."));
            f.text(x + half - 28, 22, 10, QStringLiteral("Hora"));
            f.text(x + half - 17, 22, 15, QStringLiteral("..........."));
        }
        f.text(half + 6, 40, half, QStringLiteral("Firma y sello de la autoridad naval")).centred();
        // The signature line sits just above its caption at 40 and is drawn in by 10 at either end
        // of the right half.
        f.line(half + 16, 39, w - 10, 39).pen(0.2);
        f.text(0, 46, w, QStringLiteral("Planilla impresa con Dalmora - Bitácora electrónica"))
            .font(Font::sized(6.5, false, true));
        f.setHeight(50);
    }

    LegKey leg_;
    std::optional<Moment> crewAt_;
    std::optional<Moment> headAt_;
    // The parts of leg_ again, as the database types the view's equalities are given.
    db::Long voyage_;
    db::Long place_;
    db::Date date_;
    db::Time time_;
    OfficialCrewList list_;
    qsizetype line_ = 0;
    // Set once the list has been composed, and keeps a second matching record from printing the
    // form again.
    bool printed_ = false;
    // The bands are made by the report's addBand and merely pointed to here, so nothing in this
    // class deletes them.
    ui::Band* embarkation_ = nullptr;
    ui::Band* outward_ = nullptr;
    ui::Band* homeward_ = nullptr;
    ui::Band* crewHeading_ = nullptr;
    ui::Band* crewLine_ = nullptr;
};

} // namespace

int printOfficialCrewList(const LegKey& leg, const CrewListPrint& how)
{
    // The report reads the leg through the legs' buffer: the caller's leg is there
    // again when it returns.
    const db::KeptFile kept(Access::VIAJESTRA);
    OfficialCrewListReport report(leg, how);
    // Every outcome other than Completed is answered as cancelled.
    return report.run() == ui::Process::Outcome::Completed ? sys::RequestCompleted : sys::RequestCancelled;
}

// Leaves procedure and headAt at their defaults, so the head shows the leg's own departure even
// when crewAt names another moment for the crew.
int printOfficialCrewList(const LegKey& leg, std::optional<Moment> crewAt)
{
    CrewListPrint how;
    how.crewAt = crewAt;
    return printOfficialCrewList(leg, how);
}

void callOfficialCrewListOfLeg()
{
    // Place, date and time travel in these variables, but the voyage does not: the procedure takes
    // it from the VIAJESTRA buffer, which must therefore hold the leg when this is called.
    KELN3::MOD::LUGPARROL = VIA::CODLUGPARTIDA;
    KELN3::MOD::FECPARROL = VIA::FECHAPARTIDA;
    KELN3::MOD::HORPARROL = VIA::HORAPARTIDA;
    ui::callProcedure(QStringLiteral("ImprimirPlanilladeRolOficial"));
    // the print may have read other legs: the buffer names the leg again
    VIA::CODLUGPARTIDA = KELN3::MOD::LUGPARROL;
    VIA::FECHAPARTIDA = KELN3::MOD::FECPARROL;
    VIA::HORAPARTIDA = KELN3::MOD::HORPARROL;
}

} // namespace voyages

// The leg named by the library's variables, of the voyage of the leg in the buffer.
void ImprimirPlanilladeRolOficial()
{
    const voyages::LegKey leg{qint32(VIA::CODIDENTVIAJE.get()), qint32(KELN3::MOD::LUGPARROL.get()),
                              qint32(KELN3::MOD::FECPARROL.get()), qint32(KELN3::MOD::HORPARROL.get())};
    // The procedure returns nothing, so the report's answer is left in this global for the caller.
    GLOBALRESPONSE = voyages::printOfficialCrewList(leg);
}

KELN_PROCEDURE(ImprimirPlanilladeRolOficial)
