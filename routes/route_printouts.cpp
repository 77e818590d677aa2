// The printed waypoints of a stored route: as stored, and sailed back from the
// last waypoint to the first, each with the distance run from the start.
#include "route_printing.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/zero_reading.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_process.h"
#include "places/route_print_columns.h"
#include "stats/chosen_voyages.h"

namespace {

using Font = ui::ReportFont;

// What both printouts share: the heading with the boat and the route, the column
// headings, the line of a waypoint and the product's line at the foot. The
// route's values are taken as the report starts; the line's course and distance
// are the report's own, never the waypoint buffer's.
class RoutePrintout : public ui::ReportProcess {
public:
    RoutePrintout(const QString& procedure, const QString& title, db::Key& order, const QString& orderPicture,
                  int descriptionLength)
        : ReportProcess(procedure, DETDERROTEROS, title), line_(report().addBand(0)), length_(descriptionLength)
    {
        route_ = CDT::NROREGISTRO.get();
        routeName_ = CDT::DESCRISINTETICA;
        gpsName_ = CDT::NOMGPS;
        notes_ = CDT::NOTAS.get();
        boat_ = GLO::NOMBRE;
        registration_ = routes::registrationLine();
        view().setOrder(&order);
        view().addEquals(DRT::NROREGISTRO, route_);

        ui::Report& r = report();
        const qreal width = r.width();
        ui::Band& header = r.pageHeader();
        header.text(0, 0, width, title).font(Font::sized(12, true)).centred();
        header.text(0, 7, 22, QStringLiteral("Embarcación:")).font(Font::sized(8, true));
        header.field(22, 7, 80, boat_, QString()).font(Font::sized(8));
        header.field(0, 11, width, routeName_, QString()).font(Font::sized(10, true));
        header.text(0, 16, 22, QStringLiteral("Registro:")).font(Font::sized(8, true));
        header.value(22, 16, 70, [this] { return registration_; }).font(Font::sized(8));
        header.text(100, 16, 25, QStringLiteral("Id. en el GPS:")).font(Font::sized(8, true));
        header.field(125, 16, 40, gpsName_, QString()).font(Font::sized(8));
        const qreal below = places::addRouteHeadings(
            header, 21, width, {QStringLiteral("Descripción "), QStringLiteral("Id. en GPS"), QStringLiteral("Parcial")});
        header.setHeight(below + 1);

        stats::addProductFooter(r);

        const Font font = Font::sized(8);
        line_.setFont(font);
        line_.setHeight(font.lineHeight() + 0.5);
        places::addRoutePointLine(line_, {.order = &DRT::NROORDEN,
                                          .orderPicture = orderPicture,
                                          .description = [this] { return DRT::DESCRISINTETICA.get().left(length_); },
                                          .gps = &DRT::CODIGOGPS,
                                          .longitude = {&DRT::LONGGR, &DRT::LONGMIN, &DRT::LONGSEG, &DRT::LONGLETRA},
                                          .latitude = {&DRT::LATGR, &DRT::LATMIN, &DRT::LATSEG, &DRT::LATLETRA},
                                          .course = &course_,
                                          .coursePicture = QStringLiteral("@n-7.2b"),
                                          .distance = &distance_,
                                          .run = &partial_});
        // The route's notes may take many lines: they open the listing, under the
        // first page's heading, rather than push every page's heading down.
        routeNotes_ = &r.addBand(font.lineHeight() + 2);
        routeNotes_->setKeepTogether(false);
        routeNotes_->text(0, 0.5, 40, QStringLiteral("Descripción del derrotero:")).font(Font::sized(8, true));
        routeNotes_->value(44, 0.5, width - 44, [this] { return notes_; }).font(font).wrap();
        notesLine_ = &r.addBand(font.lineHeight());
        notesLine_->setFont(Font::sized(7, false, true));
        notesLine_->setKeepTogether(false);
        notesLine_->field(places::RouteColumns::description, 0, width - places::RouteColumns::description, DRT::NOTAS,
                          QString())
            .wrap();
        rule_ = &r.addBand(1.5);
        rule_->line(0, 0.7, width, 0.7).pen(0.1);
    }

protected:
    // The course and distance the line prints for the waypoint in the buffer.
    virtual void legOfLine() = 0;

    bool takeRecord() override
    {
        if (!notes_.trimmed().isEmpty() && report().detailCount() == 0)
            report().print(*routeNotes_);
        legOfLine();
        partial_ = running_.next(distance_);
        report().detail(line_);
        if (!DRT::NOTAS.isEmpty())
            report().print(*notesLine_);
        report().print(*rule_);
        return true;
    }

    db::Decimal course_{3, 2};
    db::Decimal distance_{4, 2};
    // a course of 0° is due north wherever a leg follows: blank only without one
    db::ZeroIsAReading courseIsRead_{course_, &distance_};

private:
    ui::Band& line_;
    ui::Band* routeNotes_ = nullptr;
    ui::Band* notesLine_ = nullptr;
    ui::Band* rule_ = nullptr;
    int length_;
    db::Long route_;
    db::String routeName_{50};
    db::String gpsName_{20};
    QString notes_;
    db::String boat_{30};
    QString registration_;            // LOC:REGISTRO: " - " prints as it is
    db::Decimal partial_{6, 2};       // LOC:TOTDIS
    routes::RunningDistance running_;
};

// "Listado de waypoints de derroteros": the route as stored.
class ForwardPrintout : public RoutePrintout {
public:
    ForwardPrintout()
        : RoutePrintout(QStringLiteral("PrintDerrotero"), QStringLiteral("Listado de waypoints de derroteros"),
                        DRT::PORORDENDESDE, QStringLiteral("@n4.0"), 47)
    {
    }

protected:
    void legOfLine() override
    {
        course_ = DRT::RUMBOASEGUIR;
        distance_ = DRT::DISTPXPTO;
    }
};

// "Listado de waypoints de derroteros (Trayecto inverso)": from the last waypoint
// to the first, each with the leg back to the waypoint before it.
class ReversePrintout : public RoutePrintout {
public:
    ReversePrintout()
        : RoutePrintout(QStringLiteral("PrintDerroteroInverso"),
                        QStringLiteral("Listado de waypoints de derroteros (Trayecto inverso)"), DRT::PORORDENHASTA,
                        QStringLiteral("@n3.0"), 50)
    {
        legs_ = routes::reverseLegs(storedLegs(qint32(CDT::NROREGISTRO.get())));
    }

protected:
    void legOfLine() override
    {
        course_ = 0;
        distance_ = 0;
        if (const routes::ReverseLeg* leg = routes::legOf(legs_, DRT::NROORDEN)) {
            course_ = leg->course;
            distance_ = leg->distance;
        }
    }

private:
    // The route's waypoints in ascending order, read through the second buffer.
    static QList<routes::StoredLeg> storedLegs(qint32 route)
    {
        db::FileManager& access = Access::ALDETDER;
        const db::KeptFile kept(access);
        QList<routes::StoredLeg> out;
        ALDETDER.clear();
        ALD::NROREGISTRO = route;
        access.ClearKey(ALD::PORORDENDESDE, 2);
        access.SetKeyFrom(ALD::PORORDENDESDE);
        while (access.TryNext() == sys::Benign && ALD::NROREGISTRO.get() == route)
            out.append({ALD::NROORDEN.get(), ALD::RUMBOASEGUIR.get(), ALD::DISTPXPTO.get()});
        return out;
    }

    routes::ReverseLegs legs_;
};

} // namespace

// The waypoints pass through their buffer as they are read: the caller finds it
// as it left it.
void PrintDerrotero()
{
    const db::KeptFile kept(Access::DETDERROTEROS);
    ForwardPrintout report;
    report.run();
}

void PrintDerroteroInverso()
{
    const db::KeptFile kept(Access::DETDERROTEROS);
    ReversePrintout report;
    report.run();
}

KELN_PROCEDURE(PrintDerrotero)
KELN_PROCEDURE(PrintDerroteroInverso)
