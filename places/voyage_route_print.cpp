// The printed route of a voyage: under the voyage's heading, each leg in the
// order it was sailed with its route points below it. The heading names the
// voyage's own boat, whichever boat is current: a voyage of any boat can be
// printed from the list of all voyages.
#include "leg_points_rules.h"
#include "route_print_columns.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_process.h"
#include "stats/chosen_voyages.h"
#include "stats/voyage_measure.h"
#include "voyages/voyage_panel.h"
#include "voyages/voyage_records.h"

#include <QPageLayout>
#include <QPageSize>

namespace {

using Font = ui::ReportFont;

// Where the voyage's own columns start on a landscape page, in millimetres from the
// margin, after those every printed route shares.
struct Columns {
    qreal depth = places::RouteColumns::end + 2, temperature = depth + 14, legMinutes = temperature + 14,
          totalMinutes = legMinutes + 15;
};
constexpr Columns kX;

// The name and registration of a boat, as the heading prints them.
struct BoatHeading {
    QString name;
    QString registration;
};

BoatHeading boatHeading(qint64 boat)
{
    const db::KeptFile kept(Access::BARCOS);
    BARCOS.clear();
    BAR::CODIDENT = boat;
    if (boat == 0 || Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
        return {QString(), QStringLiteral(" - ")};
    return {BAR::NOMBRE.get().trimmed(),
            BAR::REGISTRO.get().trimmed() + QStringLiteral(" - ") + BAR::NROREGISTRO.get().trimmed()};
}

class VoyageRoute : public ui::ReportProcess {
public:
    VoyageRoute()
        : ReportProcess(QStringLiteral("ImprimirDerroteroViaje"), VIAJESTRA,
                        QStringLiteral("Derrotero realizado en la travesía")),
          legBand_(report().addBand(6)), pointBand_(report().addBand(0)), notesBand_(report().addBand(0)),
          ruleBand_(report().addBand(1.5))
    {
        voyage_ = VCB::CODIDENTVIAJE.get();
        description_ = VCB::DESCRIPCION.get().trimmed();
        date_ = VCB::FECHA.get();
        boat_ = boatHeading(VCB::CODIDENT.get());
        // the route done: a voyage carried out leaves out the legs of its plan it never sailed
        planned_ = VCB::MARACTU == voyages::kPlanned;
        view().setOrder(&VIA::PORVIAJE);
        view().addEquals(VIA::CODIDENTVIAJE, voyage_);

        ui::Report& r = report();
        r.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        layOutHeader();
        layOutFooter();

        legBand_.text(0, 1, 22, QStringLiteral("Singladura:")).font(Font::sized(9, true));
        legBand_.value(22, 1, r.width() - 22, [this] { return legName_; }).font(Font::sized(9, true));

        const Font font = Font::sized(8);
        pointBand_.setFont(font);
        pointBand_.setHeight(font.lineHeight() + 0.5);
        places::addRoutePointLine(
            pointBand_, {.order = &VDD::NROORDEN,
                         .orderPicture = QStringLiteral("@n4.0"),
                         .description = [this] { return pointName_.left(47); },
                         .gps = &VDD::CODIGOGPS,
                         .longitude = {&VDD::LONGGR, &VDD::LONGMIN, &VDD::LONGSEG, &VDD::LONGLETRA},
                         .latitude = {&VDD::LATGR, &VDD::LATMIN, &VDD::LATSEG, &VDD::LATLETRA},
                         .course = &VDD::RUMBOASEGUIR,
                         .coursePicture = QStringLiteral("@n6.2b"),
                         .distance = &VDD::DISTPXPTO,
                         .run = &covered_});
        pointBand_.field(kX.depth, 0, 13, VDD::ALTRIO, QStringLiteral("@n7.2b"));
        pointBand_.field(kX.temperature, 0, 13, VDD::TEMPERATURA, QStringLiteral("@n-6.1b"));
        pointBand_.field(kX.legMinutes, 0, 14, VDD::TIMETRA, QStringLiteral("@n8b"));
        pointBand_.field(kX.totalMinutes, 0, r.width() - kX.totalMinutes, VDD::TIMETOT, QStringLiteral("@n8b"));

        notesBand_.setFont(Font::sized(7, false, true));
        notesBand_.setHeight(notesBand_.font().lineHeight());
        notesBand_.setKeepTogether(false);
        notesBand_.field(places::RouteColumns::description, 0, r.width() - places::RouteColumns::description,
                         VDD::NOTAS, QString())
            .wrap();
        ruleBand_.line(0, 0.7, r.width(), 0.7).pen(0.1);
    }

protected:
    // One leg: its band, then its points; a leg without points prints its band alone.
    bool takeRecord() override
    {
        if (!planned_ && voyages::legStillPlanned())
            return true;
        // a leg not arrived says what it is beside where it was bound
        const stats::LegRecord leg = stats::legRecordOfBuffer();
        legName_ = (places::legName() + QLatin1Char(' ') + stats::legNotArrivedWords(leg, stats::measureLeg(leg))).trimmed();
        report().print(legBand_);
        places::LegDistance distance;
        places::forEachPoint(voyages::keyOfLeg(), [&] {
            covered_ = distance.next(VDD::DISTPXPTO.get());
            pointName_ = places::pointDescription(voyages::placeName(VDD::CODINTLUG.get()), VDD::CODIGOGPS.get(),
                                                  VDD::ITFGPSNOM.get());
            report().detail(pointBand_);
            if (!VDD::NOTAS.isEmpty())
                report().print(notesBand_);
            report().print(ruleBand_);
        });
        return true;
    }

private:
    void layOutHeader()
    {
        ui::Report& r = report();
        const qreal width = r.width();
        ui::Band& header = r.pageHeader();
        const QString title = QStringLiteral("Derrotero realizado en la travesía:");
        const Font titleFont = Font::sized(11, true);
        const qreal after = titleFont.width(title) + 2;
        header.text(0, 0, after, title).font(titleFont);
        header.value(after, 0, width - after, [this] { return description_; }).font(titleFont);
        const Font label = Font::sized(8, true);
        const Font value = Font::sized(8);
        header.text(0, 7, 22, QStringLiteral("Embarcación:")).font(label);
        header.value(22, 7, 80, [this] { return boat_.name; }).font(value);
        header.text(110, 7, 12, QStringLiteral("Fecha:")).font(label);
        header.field(122, 7, 25, date_, QStringLiteral("@d06")).font(value).left();
        header.text(0, 11, 22, QStringLiteral("Registro:")).font(label);
        header.value(22, 11, 80, [this] { return boat_.registration; }).font(value);

        const Font heading = Font::sized(7, true);
        const qreal y = 17;
        const qreal below = places::addRouteHeadings(
            header, y, width,
            {QStringLiteral("Descripción del lugar"), QStringLiteral("Id. GPS"), QStringLiteral("Distancia recorrida")});
        header.text(kX.legMinutes, y, width - kX.legMinutes, QStringLiteral("Minutos")).font(heading).centred();
        const qreal y2 = y + 3.5;
        header.text(kX.depth, y2, 13, QStringLiteral("Prof.")).font(heading).right();
        header.text(kX.temperature, y2, 13, QStringLiteral("Temp.°")).font(heading).right();
        header.text(kX.legMinutes, y2, 14, QStringLiteral("del tramo")).font(heading).right();
        header.text(kX.totalMinutes, y2, width - kX.totalMinutes, QStringLiteral("Total")).font(heading).right();
        header.setHeight(below + 1);
    }

    // the voyage reports' foot: a rule, the product's line and the page number
    void layOutFooter() { stats::addProductFooter(report()); }

    ui::Band& legBand_;
    ui::Band& pointBand_;
    ui::Band& notesBand_;
    ui::Band& ruleBand_;
    db::Long voyage_;
    QString description_;
    db::Date date_;
    BoatHeading boat_;
    bool planned_ = false;
    QString legName_;               // LOC:NOMSINGLA
    QString pointName_;             // LOC:NOMPUNTO
    db::Decimal covered_{6, 2};     // LOC:TOTDIS
};

} // namespace

// The legs and points pass through their buffers as they are read: the caller
// finds them as it left them.
void ImprimirDerroteroViaje()
{
    const db::KeptFile legs(Access::VIAJESTRA);
    const db::KeptFile points(Access::VIAJESDT);
    VoyageRoute report;
    report.run();
}

KELN_PROCEDURE(ImprimirDerroteroViaje)
