// "Resúmen de travesías realizadas": a row per voyage with its crew, duration,
// distance, engine time, speed, fuel figures and cost, closed by the totals and
// averages of every voyage listed. The detailed form ("Detallado x singladuras")
// shows under each voyage's heading every leg's departure, logbook entries, arrival
// and figures.
#include "chosen_voyages.h"
#include "share_report.h"
#include "voyage_measure.h"
#include "voyage_queries_rules.h"

#include "voyages/keln3.h"
#include "voyages/leg_arithmetic.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report.h"

namespace stats {
namespace {

using Font = ui::ReportFont;
using voyages::LegKey;

// A logbook entry as the detailed form prints it.
struct EntryRow {
    qint32 date = 0;   // 0 on a day's later entries within the leg
    qint32 time = 0;
    QString place;
    QString depth;
    QString notes;
};

// A voyage's logbook entries in their order, from its first leg's departure on.
struct StoredEntry {
    voyages::Moment at;
    qint32 place = 0;
    db::Dec depth;
    QString notes;
};

// Reads the whole voyage once, and entriesOfLeg then shares the rows out among the legs. A voyage
// without legs has no departure to start from and gives an empty list.
QList<StoredEntry> entriesOfVoyage(const VoyageRecords& records)
{
    QList<StoredEntry> entries;
    if (records.legs.isEmpty())
        return entries;
    const LegKey& first = records.legs.first().key;
    const db::KeptFile kept(Access::VIAJESDET);
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = records.voyage;
    // The key starts at the first leg's departure, so entries logged before it are not read.
    VDT::FECHA = first.date;
    VDT::HORA = first.time;
    Access::VIAJESDET.SetKeyFrom(VDT::PORVIAJE);
    // The condition ends the walk at the first row of the next voyage, as the key only sets where
    // reading begins.
    while (Access::VIAJESDET.TryNext() == sys::Benign && VDT::CODIDENTVIAJE.get() == records.voyage)
        entries.append({{qint32(VDT::FECHA.get()), qint32(VDT::HORA.get())},
                        qint32(VDT::CODLUGAR.get()),
                        VDT::ALTRIO.get(),
                        VDT::NOTAS.get().trimmed()});
    return entries;
}

// Lays out its bands once, in the constructor, with callbacks that read the members while a band
// is measured or printed. Each voyage therefore has to fill voyage_, records_, m_ and
// voyageWords_, and each line entryRow_, leg_ and legWords_, before its band is used. accepts and
// printVoyage share records_, and printVoyage feeds totals_, from which printClosing prints the
// end of the report.
class SummaryReport final : public VoyagesReport {
public:
    SummaryReport(const QString& procedure, VoyagesOf source, bool detailed)
        : VoyagesReport(procedure, source, QStringLiteral("Resúmen de travesías realizadas")), detailed_(detailed)
    {
        // Only a period report has the filters; for a chosen set both ids stay 0, and accepts lets
        // every voyage through.
        if (source == VoyagesOf::Period) {
            // the waterway wins when both are set
            place_ = KELN3::MOD::CODLUG.get();
            waterway_ = KELN3::MOD::CODRIO.get();
            // The same precedence as legsTouch: with place 5 and waterway 2 set, the subtitle
            // names waterway 2 and the legs are tested against it alone.
            if (waterway_ > 0)
                subtitle_ = QStringLiteral("Travesías realizadas sobre: ") + waterwayName(waterway_);
            else if (place_ > 0)
                subtitle_ = QStringLiteral("Travesías realizadas a: ") + placeName(place_);
        } else if (source == VoyagesOf::ChosenSet) {
            subtitle_ = chosenTitle();
        }
        // thirteen columns and the voyage's account take the paper across
        setLandscape(report());
        // The order counts: the columns divide the width of the page as turned, and the header and
        // bands take their positions from x_ and width_.
        layOutColumns();
        layOutHeader();
        layOutBands();
        addProductFooter(report());
    }

private:
    // Left to right as printed. The values index x_, width_, kLeast and kWidest, so a column added
    // here needs its entry in both tables at the same position; Count stays last as their size.
    enum Column { Date, Account, Crew, Days, Hours, Minutes, Distance, Engine, Speed, Fuel, DistancePerFuel, FuelPerHour, Cost, Count };

    void layOutColumns()
    {
        // each figure's column as wide as the largest it prints: a distance and fuel
        // at the largest their fields hold, engine time and the averages of five
        // digits, a cost at the largest a voyage's cost is kept in (13 digits, 2
        // decimals)
        static constexpr qreal kLeast[Count] = {18, 0, 8, 8, 7, 7, 18, 16, 15, 16, 15, 15, 20};
        // The samples for Date and Account are empty because those two are not measured: the date
        // takes its least width and the account what is left.
        static constexpr const char* kWidest[Count] = {"",         "",         "99",         "999",      "99",
                                                       "99",       "9999999.99", "99999.59", "99999.99", "99999999.9",
                                                       "99999.99", "99999.99", "99999999999.99"};
        const Font font = Font::sized(7.5, true);
        qreal widths[Count];
        for (int c = 0; c < Count; ++c)
            widths[c] = c == Date || c == Account ? kLeast[c] : figureColumnWidth(font, kWidest[c], kLeast[c]);
        const qreal w = report().width();
        qreal fixed = 0;
        for (const qreal width : widths)
            fixed += width;
        qreal at = 0;
        // Where each column stays at its least width, the fixed ones add up to 163: on a page 260
        // wide the account gets 97, which puts Account at 18 and Crew at 115.
        for (int c = 0; c < Count; ++c) {
            x_[c] = at;
            width_[c] = c == Account ? w - fixed : widths[c];
            at += width_[c];
        }
    }

    // top is the running height, moved on by each line that is present. The plain form without a
    // subtitle puts the column box at 17 and ends at 28; the detailed form with a subtitle adds 5
    // twice, giving 27 and 38.
    void layOutHeader()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        ui::Band& h = r.pageHeader();
        h.setFont(Font::sized(8));
        h.text(0, 0, w, r.title()).font(Font::sized(13, true)).centred();
        qreal top = 7;
        if (detailed_) {
            h.text(0, top, w, QStringLiteral("Detallado x singladuras")).font(Font::sized(10, true)).centred();
            top += 5;
        }
        h.text(0, top, 20, QStringLiteral("Embarcación:"));
        // A value is a function called while printing, so the boat is looked up for the page in
        // hand; a text is fixed here, which suits the period and the units.
        h.value(20, top, 60, [this] { return pageBoat().name; }).bold();
        h.text(w - 75, top, 15, QStringLiteral("Registro:"));
        h.value(w - 60, top, 60, [this] { return pageBoat().registration; }).bold();
        top += 5;
        h.text(0, top, 27, QStringLiteral("Club de Amarras:"));
        h.value(27, top, 60, [this] { return pageBoat().club; }).bold();
        if (source() == VoyagesOf::Period) {
            h.text(w - 75, top, 13, QStringLiteral("Período:"));
            h.text(w - 62, top, 18, shownDate("@d06", from())).bold();
            h.text(w - 43, top, 5, QStringLiteral("al"));
            h.text(w - 37, top, 18, shownDate("@d06", to())).bold();
        }
        top += 5;
        if (!subtitle_.isEmpty()) {
            h.text(0, top, w, subtitle_.left(100)).bold();
            top += 5;
        }
        const QString dist = db::clipped(GLO::UNIDISTAN.get()), vol = db::clipped(GLO::UNIVOL.get());
        const qreal a = top + 1, b = top + 5;
        h.box(-1, top, w + 2, 10);
        const auto head = [&](int c, const QString& up, const QString& down) {
            h.text(x_[c], a, width_[c], up).right().font(Font::sized(6.5, true));
            h.text(x_[c], b, width_[c], down).right().font(Font::sized(6.5, true));
        };
        h.text(x_[Date] + 1, b, width_[Date], QStringLiteral("Fecha")).font(Font::sized(7, true));
        h.text(x_[Account] + 1, b, width_[Account], QStringLiteral("Travesía")).font(Font::sized(7, true));
        head(Crew, QString(), QStringLiteral("Trip."));
        // Spans three widths of Days, so Hours and Minutes must stay the next two columns.
        h.text(x_[Days], a, width_[Days] * 3, QStringLiteral("Duración")).centred().font(Font::sized(7, true));
        head(Days, QString(), QStringLiteral("Dias"));
        head(Hours, QString(), QStringLiteral("Hrs,"));
        head(Minutes, QString(), QStringLiteral("Min."));
        head(Distance, QStringLiteral("Distancia"), dist);
        head(Engine, QStringLiteral("Hrs."), QStringLiteral("Naveg."));
        head(Speed, QStringLiteral("Vel."), dist + QStringLiteral(" x hrs."));
        // The same over Fuel, DistancePerFuel and FuelPerHour, which must stay side by side.
        h.text(x_[Fuel], a, width_[Fuel] * 3, QStringLiteral("Combustible")).centred().font(Font::sized(7, true));
        head(Fuel, QString(), QStringLiteral("Total ") + vol);
        head(DistancePerFuel, QString(), dist + QStringLiteral(" x ") + vol);
        head(FuelPerHour, QString(), vol + QStringLiteral(" x Hr."));
        head(Cost, QString(), QStringLiteral("Gastos"));
        h.setHeight(top + 11);
    }

    // Ties a figure to its column, right-aligned like the captions that head places. The text is
    // called long after this returns, so it may capture only what lives as long as the report.
    ui::BandItem& at(ui::Band& band, int column, qreal y, std::function<QString()> text)
    {
        return band.value(x_[column], y, width_[column], std::move(text)).right();
    }

    void layOutBands()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        voyageHead_ = &r.addBand(5);
        voyageHead_->setKeepWithNext();
        voyageHead_->setFont(Font::sized(7.5, true));
        voyageHead_->value(x_[Date], 1, width_[Date], [this] { return shownDate("@d06", voyage_.date); });
        voyageHead_->value(x_[Account], 1, w - x_[Account], [this] { return voyage_.description.left(45); });

        entry_ = &r.addBand(4);
        entry_->setKeepTogether(false);
        entry_->setFont(Font::sized(7));
        entry_->value(4, 0, 16, [this] { return shownDate("@d06b", entryRow_.date); });
        entry_->value(21, 0, 9, [this] { return shownTime("@T01", entryRow_.time); });
        entry_->value(31, 0, 60, [this] { return entryRow_.place; });
        entry_->value(92, 0, 25, [this] { return entryRow_.depth; });
        // A band apart from the entry, so an entry without notes takes no empty line. The text
        // wraps, which makes the band's height depend on the entryRow_ of the moment.
        entryNotes_ = &r.addBand(4);
        entryNotes_->setKeepTogether(false);
        entryNotes_->setFont(Font::sized(7, false, true));
        entryNotes_->value(21, 0, w - 21, [this] { return entryRow_.notes; }).wrap();

        legFigures_ = &r.addBand(5);
        legFigures_->setKeepWithPrevious();
        legFigures_->setFont(Font::sized(7));
        // a leg not arrived shows no figure
        const auto legFigure = [this](const char* picture, db::Dec (*of)(const LegSums&)) {
            // picture and of are copied: one points to a literal, the other to a function without
            // captures, so both outlast this call. leg_ is read through this when the band prints.
            return [this, picture, of] { return shownLegFigure(picture, leg_.arrived, of(leg_.figures)); };
        };
        // a leg not arrived: where it was bound and what it is, in place of an arrival
        legFigures_->value(31, 0.5, x_[Distance] - 31, [this] { return legWords_; });
        at(*legFigures_, Distance, 0.5, legFigure("@n10.2b", [](const LegSums& f) { return f.distance; }));
        at(*legFigures_, Engine, 0.5, legFigure("@n9.2", [](const LegSums& f) { return f.engineHours(); }));
        at(*legFigures_, Speed, 0.5, legFigure("@n6.2b", [](const LegSums& f) { return f.speed(); }));
        at(*legFigures_, Fuel, 0.5, legFigure("@n9.1", [](const LegSums& f) { return f.fuel; }));
        at(*legFigures_, DistancePerFuel, 0.5, legFigure("@n5.2b", [](const LegSums& f) { return f.distancePerFuel(); }));
        at(*legFigures_, FuelPerHour, 0.5, legFigure("@n6.2", [](const LegSums& f) { return f.fuelPerHour(); }));

        // One band serves both forms: 4 high as a plain table row, 6 high in the detailed form,
        // where the rule at 0.5 pushes the figures down to 1.5.
        row_ = &r.addBand(detailed_ ? 6 : 4);
        // the detailed form's row closes its voyage's legs
        row_->setKeepWithPrevious(detailed_);
        row_->setFont(Font::sized(7.5, detailed_));
        const qreal y = detailed_ ? 1.5 : 0;
        // the detailed form's figures stand under the voyage's heading, and name the
        // voyage only on a page of their own; a voyage none of whose legs has
        // arrived has no figures to show, only what it is
        if (detailed_)
            row_->line(x_[Crew], 0.5, w, 0.5).pen(0.2);
        row_->value(x_[Date], y, width_[Date], [this] {
            return !detailed_ || headingAgain_ ? shownDate("@d06", voyage_.date) : QString();
        });
        row_->value(x_[Account], y, width_[Account], [this] {
            // Under its own heading a voyage leaves only its words here, or nothing; trimmed()
            // then takes off the two spaces that join the parts.
            QString account = !detailed_ || headingAgain_ ? voyage_.description.left(45) : QString();
            return (account + QStringLiteral("  ") + voyageWords_).trimmed();
        });
        const auto sailed = [this](const char* picture, db::Dec (*of)(const VoyageMeasure&)) {
            // An empty voyageWords_ is the sign that the voyage has figures. Crew, duration and
            // cost below do not ask for it and print either way.
            return [this, picture, of] { return voyageWords_.isEmpty() ? shownNumber(picture, of(m_)) : QString(); };
        };
        at(*row_, Crew, y, [this] { return shownNumber("@n2", m_.crew); });
        at(*row_, Days, y, [this] { return shownNumber("@n3b", m_.duration().days); });
        at(*row_, Hours, y, [this] { return shownNumber("@n2b", m_.duration().hours); });
        at(*row_, Minutes, y, [this] { return shownNumber("@n2b", m_.duration().minutes); });
        at(*row_, Distance, y, sailed("@n9.2", [](const VoyageMeasure& m) { return m.all.distance; }));
        at(*row_, Engine, y, sailed("@n9.2", [](const VoyageMeasure& m) { return m.all.engineHours(); }));
        at(*row_, Speed, y, sailed("@n6.2", [](const VoyageMeasure& m) { return m.all.speed(); }));
        at(*row_, Fuel, y, sailed("@n11.1", [](const VoyageMeasure& m) { return m.all.fuel; }));
        at(*row_, DistancePerFuel, y, sailed("@n5.2", [](const VoyageMeasure& m) { return m.all.distancePerFuel(); }));
        at(*row_, FuelPerHour, y, sailed("@n6.2b", [](const VoyageMeasure& m) { return m.all.fuelPerHour(); }));
        at(*row_, Cost, y, [this] { return shownNumber("@n9.2b", m_.cost()); });

        spacer_ = &r.addBand(3);

        closing_ = &r.addBand(22);
        closing_->setKeepWithPrevious();
        ui::Band& c = *closing_;
        c.setFont(Font::sized(7.5, true));
        c.line(0, 1, w, 1).pen(0.3);
        c.text(0, 2.5, 30, QStringLiteral("Total de travesías:"));
        c.value(30, 2.5, 14, [this] { return shownNumber("@n7", totals_.voyages); }).right();
        // legs none of which has arrived have no figure to add up
        const auto sailedSum = [this](const char* picture, db::Dec (*of)(const LegSums&)) {
            // totals_.sailed plays the part for the sums that voyageWords_ plays for one voyage;
            // the count, duration and cost are shown regardless.
            return [this, picture, of] { return totals_.sailed ? shownNumber(picture, of(totals_.all)) : QString(); };
        };
        // Points at the member, not at its present value: printClosing fills closingDuration_ just
        // before the band prints.
        const DaysHoursMinutes* d = &closingDuration_;
        at(c, Days, 2.5, [d] { return shownNumber("@n3b", d->days); });
        at(c, Hours, 2.5, [d] { return shownNumber("@n2b", d->hours); });
        at(c, Minutes, 2.5, [d] { return shownNumber("@n2b", d->minutes); });
        at(c, Distance, 2.5, sailedSum("@n10.2", [](const LegSums& f) { return f.distance; }));
        at(c, Engine, 2.5, sailedSum("@n10.2", [](const LegSums& f) { return f.engineHours(); }));
        at(c, Speed, 2.5, sailedSum("@n6.2", [](const LegSums& f) { return f.speed(); }));
        at(c, Fuel, 2.5, sailedSum("@n12.1", [](const LegSums& f) { return f.fuel; }));
        at(c, DistancePerFuel, 2.5, sailedSum("@n5.2", [](const LegSums& f) { return f.distancePerFuel(); }));
        at(c, FuelPerHour, 2.5, sailedSum("@n6.2", [](const LegSums& f) { return f.fuelPerHour(); }));
        at(c, Cost, 2.5, [this] { return shownNumber("@n11.2", totals_.cost); });
        c.text(0, 8, 50, QStringLiteral("Tripulación promedio:"));
        c.value(50, 8, 15, [this] { return shownNumber("@n3", totals_.averageCrew()); }).right();
        c.text(0, 12.5, 50, QStringLiteral("Promedio de gastos x travesía:"));
        c.value(50, 12.5, 25, [this] { return shownNumber("@n11.2b", totals_.costPerVoyage()); }).right();
        c.text(0, 17, 50, QStringLiteral("Promedio de gastos x hora:"));
        c.value(50, 17, 25, [this] { return shownNumber("@n11.2b", totals_.costPerEngineHour()); }).right();
    }

    // The place or waterway filter of the period: a voyage passes when one of its
    // legs leaves from or arrives at the place, or at a place on the waterway.
    bool accepts(const VoyageHeader& voyage) override
    {
        // Without a filter nothing is read here, and printVoyage reads the records itself.
        if (place_ <= 0 && waterway_ <= 0)
            return true;
        records_ = readVoyageRecords(voyage.voyage, {voyage.date, voyage.time});
        return legsTouch(records_.legs, place_, waterway_);
    }

    void printVoyage(const VoyageHeader& voyage) override
    {
        voyage_ = voyage;
        // With a filter, the records accepts read for this voyage are used again. Without one they
        // are read each time, whatever records_ still holds.
        if (records_.voyage != voyage.voyage || (place_ <= 0 && waterway_ <= 0))
            records_ = readVoyageRecords(voyage.voyage, {voyage.date, voyage.time});
        m_ = measureVoyage(records_);
        totals_.add(m_);
        ui::Report& r = report();
        voyageWords_ = voyageNotSailedWords(records_, m_);
        if (detailed_) {
            // the lines under the heading, each with what it shows
            struct Line {
                // Which band to print, the entry it shows, blank for the figures, and the index of
                // the leg, which serves both records_.legs and m_.legs.
                ui::Band* band;
                EntryRow entry;
                qsizetype leg;
            };
            QList<Line> lines;
            const QList<StoredEntry> entries = entriesOfVoyage(records_);
            for (qsizetype i = 0; i < records_.legs.size(); ++i) {
                for (const EntryRow& row : entriesOfLeg(records_.legs.at(i), m_.legs.at(i), entries)) {
                    lines.append({entry_, row, i});
                    if (!row.notes.isEmpty())
                        lines.append({entryNotes_, row, i});
                }
                // An arrived leg with two entries on the way, one of them with notes, and no notes
                // at its ends gives four entry lines, one notes line and this closing line, six in
                // all.
                lines.append({legFigures_, {}, i});
            }
            // Fills the members that the bands' callbacks read. It has to run before heightOf as
            // well as before print, or wrapped notes would be measured with the text of another
            // line.
            const auto show = [&](const Line& line) {
                entryRow_ = line.entry;
                leg_ = m_.legs.at(line.leg);
                legWords_ = legNotArrivedText(records_.legs.at(line.leg), leg_);
            };
            // The voyage's heading on the page of its figures: the whole section goes
            // to a new page when it fits on one but not in what is left of this one.
            qreal height = r.heightOf(*voyageHead_) + r.heightOf(*row_);
            for (const Line& line : std::as_const(lines)) {
                show(line);
                height += r.heightOf(*line.band);
            }
            beginVoyage(height);
            r.print(*voyageHead_);
            // Taken after the heading is printed, since beginVoyage or the print itself may have
            // gone to a new page.
            const int headingPage = r.pageNumber();
            for (const Line& line : std::as_const(lines)) {
                show(line);
                if (line.band == entry_)
                    r.detail(*entry_);
                else
                    r.print(*line.band);
            }
            // a voyage longer than a page: its figures name it again on their page
            headingAgain_ = r.pageNumber() != headingPage || r.heightOf(*row_) > r.roomLeft();
        } else {
            beginVoyage(r.heightOf(*row_));
        }
        r.detail(*row_);
        // The detailed period report sets the voyages apart; for a chosen set the gap comes once,
        // ahead of the totals, in printClosing.
        if (detailed_ && source() != VoyagesOf::ChosenSet)
            r.print(*spacer_);
    }

    void printClosing() override
    {
        // With no voyage printed there is nothing to total or average, and the report closes
        // without this band.
        if (totals_.voyages == 0)
            return;
        if (detailed_ && source() == VoyagesOf::ChosenSet)
            report().print(*spacer_);
        // Before the print, because the duration figures read this member.
        closingDuration_ = totals_.duration();
        report().print(*closing_);
    }

    // The lines of a leg: its own departure (the real one when recorded) and, once
    // it has arrived, the logbook entries on the way and its own arrival; a leg
    // without entries prints its two ends all the same. The leg's departure and
    // arrival entries lend those lines their depth and notes. A day's date shows on
    // its first line within the leg.
    QList<EntryRow> entriesOfLeg(const LegRecord& leg, const LegMeasure& measure, const QList<StoredEntry>& entries)
    {
        // The departure as the leg's key has it, which is what the logbook entry is matched
        // against; the printed departure time is measure.start and may differ.
        const voyages::Moment keyed{leg.key.date, leg.key.time};
        const bool arrived = voyages::hasArrived(leg.arrival.date, leg.arrival.time);
        // Moment and place must both agree: in an arrived leg, an entry at the departure time but
        // another place counts as one on the way.
        const auto isDeparture = [&](const StoredEntry& e) { return e.at == keyed && e.place == leg.key.place; };
        const auto isArrival = [&](const StoredEntry& e) { return e.at == leg.arrival && e.place == leg.destination; };
        // These pointers stay good because entries is the caller's list and is not changed here.
        const StoredEntry* departure = nullptr;
        const StoredEntry* arrival = nullptr;
        QList<const StoredEntry*> between;
        for (const StoredEntry& e : entries) {
            // For a leg from 10:00 to 14:00 this drops entries at 09:30 and 15:00 and keeps 12:00
            // and both ends. Before an arrival there is no upper limit, but then only the
            // departure entry is used below.
            if (e.at < keyed || (arrived && leg.arrival < e.at))
                continue;
            if (isDeparture(e))
                departure = &e;
            else if (arrived && isArrival(e))
                arrival = &e;
            else if (arrived)
                between.append(&e);
        }
        QList<EntryRow> rows;
        // Starts at 0 for each leg, so its first line carries a date. Left on the 3rd at 22:00,
        // logged at 23:30 and arrived on the 4th at 05:00: the lines get the 3rd, 0 and the 4th.
        qint32 lastDate = 0;
        const auto add = [&](const voyages::Moment& at, qint64 place, const StoredEntry* entry) {
            EntryRow row;
            row.date = at.date == lastDate ? 0 : at.date;
            lastDate = at.date;
            row.time = at.time;
            row.place = placeName(place);
            // A depth of 0 or less is left blank, unit included; trimmed() drops the space when no
            // unit is set.
            if (entry && entry->depth > db::Dec(0))
                row.depth = (shownNumber("@n6.2", entry->depth) + QLatin1Char(' ')
                             + db::clipped(GLO::UNIPROFUND.get()))
                                .trimmed();
            if (entry)
                row.notes = entry->notes;
            rows.append(row);
        };
        // A null departure is fine: the line then has its time and place but no depth or notes.
        add(measure.start, leg.key.place, departure);
        for (const StoredEntry* e : std::as_const(between))
            add(e->at, e->place, e);
        if (arrived)
            add(leg.arrival, leg.destination, arrival);
        return rows;
    }

    // "Sin arribo: Colonia (no navegada)"; nothing once the leg has arrived.
    QString legNotArrivedText(const LegRecord& leg, const LegMeasure& measure)
    {
        if (measure.arrived)
            return {};
        // simplified() closes the double space that a blank place name would leave.
        return (QStringLiteral("Sin arribo: ") + placeName(leg.destination) + QLatin1Char(' ') +
                legNotArrivedWords(leg, measure))
            .simplified();
    }

    bool detailed_;
    qint64 place_ = 0;
    qint64 waterway_ = 0;
    QString subtitle_;
    qreal x_[Count] = {};
    qreal width_[Count] = {};
    VoyageHeader voyage_;
    VoyageRecords records_;
    VoyageMeasure m_;
    LegMeasure leg_;
    QString legWords_;
    QString voyageWords_;
    bool headingAgain_ = false;
    EntryRow entryRow_;
    MeasureTotals totals_;
    DaysHoursMinutes closingDuration_;

    ui::Band* voyageHead_ = nullptr;
    ui::Band* entry_ = nullptr;
    ui::Band* entryNotes_ = nullptr;
    ui::Band* legFigures_ = nullptr;
    ui::Band* row_ = nullptr;
    ui::Band* spacer_ = nullptr;
    ui::Band* closing_ = nullptr;
};

// The constructor prepares the layout and print() runs the report; its result becomes the response
// the caller finds in GLOBALRESPONSE.
void printSummary(const char* procedure, VoyagesOf source, bool detailed)
{
    SummaryReport report(QString::fromLatin1(procedure), source, detailed);
    GLOBALRESPONSE = report.print();
}

} // namespace
} // namespace stats

// Four ways in, one for each pairing of source and form; the string passed is the procedure's own
// name.
void ImprimirResumenTravesias() { stats::printSummary("ImprimirResumenTravesias", stats::VoyagesOf::Period, false); }
void ImprimirResumenTravesiasDeta()
{
    stats::printSummary("ImprimirResumenTravesiasDeta", stats::VoyagesOf::Period, true);
}
void ListTravSeldeResumenTravesias()
{
    stats::printSummary("ListTravSeldeResumenTravesias", stats::VoyagesOf::ChosenSet, false);
}
void ListTravSeldeResumenTravesiasDeta()
{
    stats::printSummary("ListTravSeldeResumenTravesiasDeta", stats::VoyagesOf::ChosenSet, true);
}

KELN_PROCEDURE(ImprimirResumenTravesias)
KELN_PROCEDURE(ImprimirResumenTravesiasDeta)
KELN_PROCEDURE(ListTravSeldeResumenTravesias)
KELN_PROCEDURE(ListTravSeldeResumenTravesiasDeta)
