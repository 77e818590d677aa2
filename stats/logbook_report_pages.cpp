// The printed logbook's pages: the bands the writer names, laid out upright.
#include "logbook_report.h"

#include "share_report.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/process.h"
#include "platform/ui/report.h"

namespace stats {
namespace {

using Font = ui::ReportFont;

// Lays every band out once, while the report is being built, and afterwards only prints them in
// the order the writer names them. A voyage reaches printVoyage, the writer walks it and fills its
// values, and for each band it calls the sink passed in the constructor, which picks the layout
// for that name. The bands hold functions that read the writer's current values, so nothing is
// copied across: a band shows whatever the writer had set at the moment it named it.
class LogbookReport final : public VoyagesReport {
public:
    // The sink captures this, yet the band pointers it reads are members initialised after writer_
    // and filled only by layOut in the constructor's body. Building the writer first works because
    // it merely stores the sink; no band may be named before layOut has run. The last argument
    // tells the writer whether it serves a period or a single voyage.
    LogbookReport(const QString& procedure, VoyagesOf source)
        : VoyagesReport(procedure, source, QStringLiteral("Registros de bitácora")),
          writer_(
              [this](LogbookBand b, const LogbookValues& values) {
                  // The note is printed in addition to the picture: DETFOT1 matches none of the
                  // tests below, so it goes on to the last branch and prints its own band too. The
                  // other special bands replace the one named. The choice stays here, so the
                  // writer names the same band whichever layout comes out.
                  if (b == LogbookBand::DETFOT1)
                      report().print(*pictureNote_);
                  // a leg that never left has no readings at departure to print, a
                  // leg not arrived no arrival nor figures, and a voyage none of
                  // whose legs has, no averages: what they are, in words
                  if (b == LogbookBand::DETDETA && !hasPlaceDetails(values.place, values.waterway))
                      report().print(*placeNameHeading_);
                  else if (b == LogbookBand::CABETRAMO && !values.readings.any())
                      report().print(*unreadLegHeading_);
                  else if (b == LogbookBand::DETAARRI && !values.legArrived)
                      report().print(*notArrived_);
                  else if (b == LogbookBand::RESUFINAL && !values.voyageWords.isEmpty())
                      report().print(*notSailed_);
                  else
                      report().print(*bands_[int(b)]);
              },
              source != VoyagesOf::OneVoyage)
    {
        // The orientation is set before layOut, which reads the page width once and works its
        // columns out from it as fixed numbers.
        setPortrait(report());
        // The three units are copied once for the whole run. The bands read these members as they
        // print, so they have to be filled before printing, not before layOut.
        dist_ = db::clipped(GLO::UNIDISTAN.get());
        vol_ = db::clipped(GLO::UNIVOL.get());
        speedUnit_ = db::clipped(GLO::UNIVELOC.get());
        layOut();
        addProductFooter(report());
        if (source == VoyagesOf::OneVoyage)
            writer_.progress = [this](int steps, int files, int all) {
                // The window is asked for at each step and may be absent; the step then passes
                // without showing any text.
                if (ui::ProgressWindow* w = progressWindow())
                    w->setUserText(logbookProgressText(steps, files, all));
            };
    }

private:
    const LogbookValues& v() const { return writer_.values(); }

    // Makes the band and records it under its name. The sink uses the recorded pointer without
    // testing it, so each LogbookBand needs a call of this in layOut; a new name without one would
    // print through a null pointer. Bands made directly with addBand are the alternatives the sink
    // chooses by their own pointers, and they set their font themselves.
    ui::Band& add(LogbookBand b, qreal height)
    {
        ui::Band& band = report().addBand(height);
        band.setFont(Font::sized(8));
        bands_[int(b)] = &band;
        return band;
    }

    // Static, so that the functions in the leg heading that capture only the readings can call it
    // without the report.
    static QString n(const char* picture, const db::Dec& value) { return shownNumber(picture, value); }
    // Adds the current leg's arrived flag to the picture and value, so that a leg's figure cannot
    // be shown without it. The voyage's and period's figures go through n instead, which knows
    // nothing of legs.
    QString legFigure(const char* picture, const db::Dec& value) const
    {
        return shownLegFigure(picture, v().legArrived, value);
    }

    // Runs once, from the constructor, when the writer's values are still empty. Whatever varies
    // must therefore be given as a function and not as text; only captions and lines that are the
    // same for each print are fixed here.
    void layOut()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        ui::Band& h = r.pageHeader();
        h.setFont(Font::sized(8));
        h.text(0, 0, w, r.title()).font(Font::sized(14, true)).centred();
        h.box(0, 7, w, 17).pen(0.3);
        h.text(2, 8, 22, QStringLiteral("Embarcación:"));
        // Widths that depend on the page stop 2 short of the box's right edge: from 118, a width
        // of w - 120 ends at w - 2, and the club's, from 28 with w - 30, ends there too.
        h.value(24, 8, 70, [this] { return pageBoat().name; }).bold();
        h.text(100, 8, 18, QStringLiteral("Registro:"));
        h.value(118, 8, w - 120, [this] { return pageBoat().registration; }).bold();
        h.text(2, 13, 22, QStringLiteral("Bandera:"));
        h.value(24, 13, 70, [this] { return pageBoat().flag; }).bold();
        // the club's place's name, up to 50 characters, on a line of its own
        h.text(2, 18, 26, QStringLiteral("Club de Amarras:"));
        h.value(28, 18, w - 30, [this] { return pageBoat().club; }).bold();
        h.box(0, 25, w, 0.6).pen(0.3);
        h.setHeight(28);

        ui::Band& voyage = add(LogbookBand::CABEVIAJE, 8);
        voyage.setKeepWithNext();
        voyage.value(0, 1, w, [this] { return v().description; }).font(Font::sized(11, true));

        ui::Band& notes = add(LogbookBand::CABENOTAS, 10);
        // The account of the voyage has no length limit here, so the band may be split between
        // pages instead of having to fit whole on one.
        notes.setKeepTogether(false);
        notes.text(0, 0, w, QStringLiteral("Reseña de la travesía:")).bold();
        notes.value(0, 4, w, [this] { return v().note; }).wrap();

        layOutLegHeading(add(LogbookBand::CABETRAMO, 16), true);
        bands_[int(LogbookBand::CABETRAMO)]->setKeepWithNext();
        // The same heading for a leg without readings. It is 12 high against 16 because the row at
        // 10 is left out, so no blank row shows where the readings would be.
        unreadLegHeading_ = &r.addBand(12);
        unreadLegHeading_->setKeepWithNext();
        unreadLegHeading_->setFont(Font::sized(8));
        layOutLegHeading(*unreadLegHeading_, false);

        ui::Band& crew = add(LogbookBand::CABTRIPU, 11);
        crew.setKeepWithNext();
        crew.text(0, 1, w, QStringLiteral("Nómina de la Tripulación")).bold();
        crew.box(0, 5.5, w, 5).pen(0.2);
        // The captions are decoded as UTF-8 because some hold accented letters. Their positions
        // come from kCrewColumns, but the member rows below write theirs out by hand, so a column
        // moved in one place must be moved in the other.
        for (const auto& [x, width, caption] : kCrewColumns)
            crew.text(x, 6, width, QString::fromUtf8(caption)).bold();

        ui::Band& member = add(LogbookBand::DETTRIPU, 4);
        // Replaces the size 8 that add sets. The texts are also cut to a number of characters, the
        // name to 30 for example, so that each member stays on a single row of height 4.
        member.setFont(Font::sized(7.5));
        member.value(1, 0, 49, [this] { return v().crew.name.left(30); });
        member.value(51, 0, 24, [this] { return v().crew.nationality.left(20); });
        member.value(76, 0, 19, [this] { return n("@n11b", db::Dec(v().crew.identity)); }).right();
        member.value(98, 0, 8, [this] { return v().crew.sex.left(1); });
        member.value(106, 0, 8, [this] { return n("@n3b", db::Dec(v().crew.age)); }).right();
        member.value(117, 0, 28, [this] { return v().crew.position.left(20); });
        member.value(146, 0, w - 146, [this] { return v().crew.licence.left(25); });

        ui::Band& title = add(LogbookBand::TITUDETA, 8);
        title.setKeepWithNext();
        title.text(0, 2, w, QStringLiteral("Notas y mediciones registradas")).font(Font::sized(10, true));

        // An entry's heading: its moment and place, and below them what the place
        // records of where it lies; a label stands only beside what it labels, and a
        // note written under way, at no place, is headed by its moment alone.
        using Shown = QString (*)(const LogbookValues&);
        // Places a label and its value as a pair that shows or vanishes together. The width given
        // covers both: at 67 with a label of 21 and a width of 82, the label takes 67 to 88 and
        // the value 88 to 149. The functions handed to the band capture label and of by copy,
        // because they are called long after this call has returned.
        const auto labelled = [this](ui::Band& b, qreal x, qreal y, qreal labelWidth, qreal width, const QString& label,
                                     Shown of) {
            // The label is a value and not a fixed text, since it has to turn blank for an entry
            // whose own value is empty.
            b.value(x, y, labelWidth, [this, label, of] { return of(v()).isEmpty() ? QString() : label; });
            b.value(x + labelWidth, y, width - labelWidth, [this, of] { return of(v()); });
        };
        const Shown typeWord = [](const LogbookValues& x) { return x.typeWord; };
        const Shown waterway = [](const LogbookValues& x) { return x.waterway; };
        const Shown position = [](const LogbookValues& x) {
            return positionText(x.place, QStringLiteral("Long."), QStringLiteral("Lat."));
        };
        // Trimmed so that a code made only of blanks counts as empty and takes its label away with
        // it.
        const Shown gpsCode = [](const LogbookValues& x) { return x.place.gpsCode.trimmed(); };
        // The first row, shared by both entry headings so that they cannot drift apart. It
        // captures the locals by reference, which holds only because it is called within layOut;
        // the functions it leaves in the band capture just this.
        const auto headingLine = [&](ui::Band& heading) {
            heading.line(0, 0.5, w, 0.5).pen(0.1);
            heading.value(0, 1.5, 20, [this] { return shownDate("@d06b", v().entryAt.date); }).bold();
            heading.value(21, 1.5, 11, [this] { return shownTime("@T01b", v().entryAt.time); }).bold();
            heading.value(34, 1.5, 76, [this] { return v().place.name; }).bold();
            labelled(heading, 112, 1.5, 22, w - 112, QStringLiteral("Tipo de lugar:"), typeWord);
        };
        ui::Band& heading = add(LogbookBand::DETDETA, 10);
        heading.setKeepWithNext();
        headingLine(heading);
        labelled(heading, 0, 5.5, 18, 66, QStringLiteral("Ubicado en"), waterway);
        labelled(heading, 67, 5.5, 21, 82, QStringLiteral("Coordenadas:"), position);
        labelled(heading, 150, 5.5, 18, w - 150, QStringLiteral("Id. en GPS:"), gpsCode);
        // Only the first row, hence 6 high and not 10. The sink prints it when hasPlaceDetails
        // finds nothing for the second row, which would otherwise come out as an empty strip under
        // the place's name.
        placeNameHeading_ = &r.addBand(6);
        placeNameHeading_->setKeepWithNext();
        placeNameHeading_->setFont(Font::sized(8));
        headingLine(*placeNameHeading_);

        // One layout for the three sentences, told apart by a pointer to the member of EntryLines
        // each shows. The pointer is copied into the band's function, as the parameter is gone by
        // the time it prints.
        const auto line = [&](LogbookBand b, QString EntryLines::*which) {
            ui::Band& band = add(b, 4);
            band.value(4, 0, w - 4, [this, which] { return (v().lines.*which).trimmed(); });
        };
        line(LogbookBand::DETDET1, &EntryLines::weather);
        line(LogbookBand::DETDET2, &EntryLines::wind);
        line(LogbookBand::DETDET3, &EntryLines::water);

        ui::Band& entryNotes = add(LogbookBand::DETDETA2, 5);
        entryNotes.setKeepTogether(false);
        entryNotes.value(4, 0.5, w - 4, [this] { return v().notes; }).wrap();

        // the note goes first, as long as it is, and the picture whole below it
        pictureNote_ = &r.addBand(3);
        // A band apart from the picture's, so that a long note can run over to the next page while
        // the picture is not split. Keeping it with the next band holds its end beside the picture
        // it describes. It is printed before each picture, even when the note is blank.
        pictureNote_->setFont(Font::sized(8));
        pictureNote_->setKeepTogether(false);
        pictureNote_->setKeepWithNext();
        pictureNote_->value(0, 0.5, w, [this] { return v().fileNote; }).wrap();
        ui::Band& picture = add(LogbookBand::DETFOT1, 121);
        // Centred by sharing the spare width between both sides: were the page 190 wide, the
        // picture would start at 10 and end at 180. It reaches down to 120, within the band's 121.
        picture.image((w - 170) / 2, 3, 170, 117, [this] { return v().filePath; });

        ui::Band& file = add(LogbookBand::DETFOT2, 10);
        file.value(0, 1, w, [this] { return v().fileNote; }).wrap();
        file.text(0, 5.5, 28, QStringLiteral("Archivo asociado:")).bold();
        file.value(28, 5.5, w - 28, [this] { return v().filePath; });

        // Holds nothing: printing it only moves what follows down by 4.
        add(LogbookBand::DETFO1A, 4);

        // Speed, fuel per hour and distance per fuel are single fields that this band, the summary
        // and the period's averages all read. They must hold the leg's figures when this band is
        // named and be set anew before either of the others.
        ui::Band& arrival = add(LogbookBand::DETAARRI, 15);
        arrival.text(0, 1, 15, QStringLiteral("Arribo:")).bold();
        arrival.value(15, 1, 18, [this] { return shownDate("@d06", v().arrival.date); });
        arrival.value(33, 1, 12, [this] { return shownTime("@T01", v().arrival.time); });
        arrival.value(47, 1, w - 47, [this] { return v().arrivalPlace; });
        arrival.value(0, 5, 15, [this] { return legFigure("@n8.2b", v().legHours); }).right();
        arrival.text(16, 5, 28, QStringLiteral("Hrs. de travesía"));
        arrival.value(44, 5, 15, [this] { return legFigure("@n8.2b", v().engineHours); }).right();
        arrival.text(60, 5, 40, QStringLiteral("Hrs. de netas navegación"));
        arrival.value(100, 5, 16, [this] { return legFigure("@n9.2", v().distance); }).right();
        arrival.value(117, 5, 10, [this] { return dist_; });
        arrival.text(130, 5, 24, QStringLiteral("Vel. promedio:"));
        arrival.value(154, 5, 12, [this] { return legFigure("@n6.2", v().speed); }).right();
        arrival.value(167, 5, w - 167, [this] { return speedUnit_; });
        arrival.text(0, 9, 38, QStringLiteral("Consumo de combustible:"));
        arrival.value(37, 9, 17, [this] { return legFigure("@n8.1", v().fuel); }).right();
        arrival.value(55, 9, 8, [this] { return vol_; });
        arrival.value(64, 9, 14, [this] { return legFigure("@n7.2b", v().fuelPerHour); }).right();
        arrival.value(79, 9, 20, [this] { return vol_ + QStringLiteral(" x hora"); });
        arrival.value(100, 9, 16, [this] { return legFigure("@n7.2b", v().distancePerFuel); }).right();
        arrival.value(117, 9, 30, [this] { return dist_ + QStringLiteral(" x ") + vol_; });
        arrival.line(0, 14, w, 14).pen(0.1);

        notArrived_ = &r.addBand(7);
        notArrived_->setFont(Font::sized(8));
        notArrived_->text(0, 1, 20, QStringLiteral("Sin arribo:")).bold();
        // Place and words are joined by a blank, as in "Tigre (en navegación)". With no place
        // recorded the trim removes the leading blank, leaving "(en navegación)" alone.
        notArrived_->value(20, 1, w - 20, [this] { return (v().arrivalPlace + QLatin1Char(' ') + v().legWords).trimmed(); });
        notArrived_->line(0, 6, w, 6).pen(0.1);

        ui::Band& summary = add(LogbookBand::RESUFINAL, 24);
        // Held to the band before it, so that the figures do not open a page with nothing of their
        // voyage above them.
        summary.setKeepWithPrevious();
        summary.text(0, 1, w, QStringLiteral("Resumen de la travesía")).font(Font::sized(10, true));
        summary.box(0, 6, w, 16).pen(0.3);
        summary.value(1, 8, 16, [this] { return n("@n10.2b", v().totalHours); }).right();
        summary.text(18, 8, 22, QStringLiteral("Hrs. totales"));
        summary.value(40, 8, 16, [this] { return n("@n10.2b", v().totalEngineHours); }).right();
        summary.text(57, 8, 40, QStringLiteral("Hrs. netas de navegación"));
        summary.value(97, 8, 18, [this] { return n("@n10.2b", v().totalDistance); }).right();
        summary.value(116, 8, 10, [this] { return dist_; });
        summary.text(130, 8, 24, QStringLiteral("Vel. promedio:"));
        // The same field the arrivals print from, here holding the whole voyage's average; the
        // totals beside it have fields of their own.
        summary.value(154, 8, 12, [this] { return n("@n6.2", v().speed); }).right();
        summary.value(167, 8, w - 168, [this] { return speedUnit_; });
        summary.text(1, 12, 38, QStringLiteral("Consumo de combustible:"));
        summary.value(39, 12, 16, [this] { return n("@n11.1b", v().totalFuel); }).right();
        summary.value(56, 12, 8, [this] { return vol_; });
        summary.value(64, 12, 14, [this] { return n("@n7.2b", v().fuelPerHour); }).right();
        summary.value(79, 12, 18, [this] { return vol_ + QStringLiteral(" x hora"); });
        summary.value(97, 12, 14, [this] { return n("@n7.2b", v().distancePerFuel); }).right();
        summary.value(112, 12, 18, [this] { return dist_ + QStringLiteral(" x ") + vol_; });
        summary.text(130, 12, 12, QStringLiteral("Total :"));
        summary.value(142, 12, w - 143, [this] { return n("@n$13.2", v().fuelCost); }).right();
        // the money figures wide enough for their largest (tst_printed_figures)
        summary.text(1, 16, 24, QStringLiteral("Total de gastos:"));
        summary.value(25, 16, 28, [this] { return n("@n$15.2", v().expenses); }).right();
        summary.text(55, 16, 44, QStringLiteral("Total de gastos + combustible:"));
        summary.value(99, 16, 30, [this] { return n("@n$15.2b", v().cost); }).right();
        summary.text(131, 16, 26, QStringLiteral("Total x tripulante:"));
        summary.value(157, 16, w - 158, [this] { return n("@n$13.2", v().costPerMember); }).right();

        notSailed_ = &r.addBand(18);
        // Stands in for RESUFINAL when voyageWords is not blank, and so needs the same tie to the
        // band before it. Of the figures it keeps only the expenses and each member's share;
        // hours, distance, fuel and averages are left out, not shown as zeros.
        notSailed_->setKeepWithPrevious();
        ui::Band& words = *notSailed_;
        words.setFont(Font::sized(8));
        words.text(0, 1, w, QStringLiteral("Resumen de la travesía")).font(Font::sized(10, true));
        words.box(0, 6, w, 11).pen(0.3);
        words.value(1, 8, w - 2, [this] { return v().voyageWords; }).bold();
        words.text(1, 12, 24, QStringLiteral("Total de gastos:"));
        words.value(25, 12, 28, [this] { return n("@n$15.2", v().expenses); }).right();
        words.text(131, 12, 26, QStringLiteral("Total x tripulante:"));
        words.value(157, 12, w - 158, [this] { return n("@n$13.2", v().costPerMember); }).right();

        // after the period's last voyage, its averages over every leg printed
        ui::Band& period = add(LogbookBand::PROMPERIODO, 14);
        // Reads the same three average fields as the arrivals and the summary, so the writer has
        // to put the period's figures in them before naming this band.
        period.setKeepWithPrevious();
        period.text(0, 1, w, QStringLiteral("Promedios del período")).font(Font::sized(10, true));
        period.box(0, 6, w, 7).pen(0.3);
        period.text(1, 8, 24, QStringLiteral("Vel. promedio:"));
        period.value(25, 8, 12, [this] { return n("@n6.2", v().speed); }).right();
        period.value(38, 8, 12, [this] { return speedUnit_; });
        period.value(52, 8, 14, [this] { return n("@n7.2b", v().fuelPerHour); }).right();
        period.value(67, 8, 18, [this] { return vol_ + QStringLiteral(" x hora"); });
        period.value(87, 8, 14, [this] { return n("@n7.2b", v().distancePerFuel); }).right();
        period.value(102, 8, 30, [this] { return dist_ + QStringLiteral(" x ") + vol_; });
    }

    // A leg's heading: when and where from, its rol, where bound, and the readings
    // at departure it has, each with its label (a leg that never left has only those
    // typed for it; one with none prints no line of them).
    void layOutLegHeading(ui::Band& leg, bool readings)
    {
        const qreal w = report().width();
        leg.line(0, 0.5, w, 0.5).pen(0.3);
        leg.text(0, 2, 15, QStringLiteral("Partida:")).bold();
        leg.value(15, 2, 18, [this] { return shownDate("@d06", v().departure.date); });
        leg.value(33, 2, 12, [this] { return shownTime("@T01", v().departure.time); });
        leg.text(47, 2, 12, QStringLiteral("Desde:")).bold();
        leg.value(59, 2, w - 59, [this] { return v().from; });
        leg.value(0, 6, 40, [this] { return v().rol; });
        leg.text(47, 6, 14, QStringLiteral("Destino:")).bold();
        leg.value(61, 6, w - 61, [this] { return v().to; });
        // The sink picks between the two headings by readings.any(), so the one laid out without
        // this row is printed just for legs that have none of them.
        if (!readings)
            return;
        // Points into the writer's own values, not at a copy, so the functions below see each
        // leg's readings as they change. That holds because the writer is a member that lives as
        // long as the bands and fills the same object throughout; a report moved elsewhere would
        // leave this pointer, and each captured this, behind.
        const DepartureReadings* read = &v().readings;
        // Tests whether the reading is there, not its size, so a meter recorded as 0 still prints
        // its label.
        const auto shown = [](const auto& reading, const QString& text) { return reading ? text : QString(); };
        leg.value(0, 10, 38, [read, shown] { return shown(read->hourMeter, QStringLiteral("Valor del cuenta horas:")); });
        leg.value(38, 10, 20, [read] {
            return read->hourMeter ? n("@n-10.2", *read->hourMeter) : QString();
        }).right();
        leg.value(62, 10, 38, [this, read, shown] { return shown(read->counter, QStringLiteral("Valor del cuenta ") + dist_); });
        leg.value(96, 10, 22, [read] { return read->counter ? n("@n-11.2", *read->counter) : QString(); }).right();
        leg.value(124, 10, 22, [read, shown] { return shown(read->fuel, QStringLiteral("Combustible:")); });
        leg.value(146, 10, 16, [read] { return read->fuel ? n("@n10", db::Dec(*read->fuel)) : QString(); }).right();
        leg.value(163, 10, 10, [this, read, shown] { return shown(read->fuel, vol_); });
    }

    // Start and width of each crew caption, in the same units as the bands. Sexo starts at 97
    // while its value starts at 98; the other columns start together.
    static constexpr struct {
        qreal x, width;
        const char* caption;
    } kCrewColumns[] = {{1, 49, "Apellido y Nombre"}, {51, 24, "Nacionalidad"}, {76, 20, "Documento"},
                        {97, 9, "Sexo"},              {106, 9, "Edad"},         {117, 28, "Cargo"},
                        {146, 40, "Habilitación náutica"}};

    void printVoyage(const VoyageHeader& voyage) override { writer_.printVoyage(voyage); }
    // Called for a single voyage too; it is the writer that decides whether any averages come out.
    void printClosing() override { writer_.printPeriodAverages(); }

    LogbookWriter writer_;
    // Indexed by the number of the LogbookBand. The size comes from PROMPERIODO, at present 16,
    // giving 17 places, so that name must remain the last of the enum: one added after it would
    // index past the end.
    ui::Band* bands_[int(LogbookBand::PROMPERIODO) + 1] = {};
    ui::Band* placeNameHeading_ = nullptr;   // an entry's heading without a line of the place's details
    ui::Band* pictureNote_ = nullptr;
    ui::Band* unreadLegHeading_ = nullptr;
    ui::Band* notArrived_ = nullptr;
    ui::Band* notSailed_ = nullptr;
    QString dist_, vol_, speedUnit_;
};

void printLogbook(const char* procedure, VoyagesOf source)
{
    // The report lives only for this call, and its functions point back to it, so it is built,
    // printed and dropped here without being copied or moved. The outcome of print reaches the
    // caller through GLOBALRESPONSE, as the procedures themselves return nothing.
    LogbookReport report(QString::fromLatin1(procedure), source);
    GLOBALRESPONSE = report.print();
}

} // namespace
} // namespace stats

void ImprimirBitacoraNueva()
{
    stats::printLogbook("ImprimirBitacoraNueva", stats::VoyagesOf::OneVoyage);
}
// Differs from the single voyage only in its source, which makes the writer work for a period and
// leaves the progress text unset.
void ImprimirBitacoraNuevaC()
{
    stats::printLogbook("ImprimirBitacoraNuevaC", stats::VoyagesOf::PeriodAll);
}

KELN_PROCEDURE(ImprimirBitacoraNueva)
KELN_PROCEDURE(ImprimirBitacoraNuevaC)
