// The printed lists of the incidents the register lists, of every boat, one for
// each tab of the register: the pending ones; those of the library's period, each
// with the works that were done on it and their costs; and those of one problem
// type in the period, in the same form. Each boat's incidents begin a page headed
// with that boat, as the register names each row's boat. Nothing is written, and
// the record buffers are as they were when a listing ends.
#include "incident_links.h"
#include "incident_rules.h"
#include "keln4.h"
#include "work_report_lines.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_process.h"

namespace {

using Font = ui::ReportFont;
using namespace KELN4;

enum class IncidentListing { Pending, OfPeriod, OfType };

constexpr qreal kDescriptionX = 22;
constexpr qreal kNotesX = 102;
constexpr qreal kSolvedX = 164;
// a work's block, under its incident
constexpr qreal kWorkX = 22;
constexpr qreal kWorkDescriptionX = 42;
constexpr qreal kSupplierX = 112;
constexpr qreal kCostX = 157;
constexpr int kLinksPerRead = 50;

const char* procedureOf(IncidentListing listing)
{
    switch (listing) {
    case IncidentListing::Pending: return "PrintIncidentesPendientes";
    case IncidentListing::OfPeriod: return "PrintIncidentesenunperiodo";
    case IncidentListing::OfType: return "PrintIncidenteenunperiodo";
    }
    return "";
}

QString titleOf(IncidentListing listing)
{
    return listing == IncidentListing::Pending ? QStringLiteral("Listado de incidentes / problemas pendientes")
                                               : QStringLiteral("Listado de incidentes / problemas ocurridos");
}

class IncidentReport : public ui::ReportProcess {
public:
    explicit IncidentReport(IncidentListing listing)
        : ReportProcess(QString::fromLatin1(procedureOf(listing)), DETPROBL, titleOf(listing)), listing_(listing),
          incident_(report().addBand(0)), heading_(report().addBand(0)), othersHeading_(report().addBand(0)),
          work_(report().addBand(0)),
          timing_(report().addBand(0)), workNotes_(report().addBand(0)), workRule_(report().addBand(2)),
          closing_(report().addBand(0)), rule_(report().addBand(2)), end_(report().addBand(9)), links_(RELTRPRB)
    {
        setProgressTitle(QStringLiteral("Progress..."));
        setCancelCaption(QStringLiteral("Cancel"));
        today_ = db::today();
        links_.setOrder(&RTP::PORPROBLEMA);
        links_.addEquals(RTP::NROIDREPR, incidentId_);
        links_.addJoin(TRABAJOS, TRA::PORNROINTERNO, {&RTP::NROREGTRA});
        buffers_ = links_.saveBuffers();
        incidentBuffer_ = DETPROBL.save();
        select();
        layOut();
    }

protected:
    bool takeRecord() override
    {
        // the incidents of another boat than the last one's begin a page of their own
        if (DPB::CODIDENT.get() != boat_.get() || report().detailCount() == 0) {
            if (report().detailCount() > 0)
                report().newPage();
            boat_ = DPB::CODIDENT.get();
            boatName_ = boats::boatName(boat_.get());
            registration_ = works::boatRegistration(boat_.get());
        }
        report().detail(incident_);
        if (listing_ == IncidentListing::Pending) {
            report().print(rule_);   // under the notes, however many lines they took
            return true;
        }
        printWorks();
        report().print(closing_);
        return true;
    }

    void endOfReport() override
    {
        if (listing_ != IncidentListing::Pending)
            report().print(end_);
    }

    void done(Outcome outcome) override
    {
        links_.restoreBuffers(buffers_);
        DETPROBL.restore(incidentBuffer_);
        ReportProcess::done(outcome);
    }

private:
    // The incidents of the listing, boat by boat: each boat's pending ones in the
    // order they were recorded, those of a period by date.
    void select()
    {
        db::View& v = view();
        if (listing_ == IncidentListing::Pending) {
            v.setOrder(&DPB::PORPENDSOLU);
            v.setThenBy({&DPB::CODIDENT});
            v.addEquals(DPB::FECSOLU, noDate_);
            return;
        }
        v.setOrder(&DPB::PORBARCOYFECHA);
        v.addBetween(DPB::FECHA, MOD::DESDE, MOD::HASTA);
        // the incidents of the type the register's tab lists, by the same rule
        if (listing_ == IncidentListing::OfType)
            v.addSameName(DPB::DESCRIPROBL, MOD::DESCRIPCION);
    }

    // The works linked to the incident, in the order their links were written: those
    // that solved it under the heading that says so, then those done on it that did
    // not; a link whose work is gone prints nothing.
    void printWorks()
    {
        incidentTotal_ = 0;
        incidentId_ = DPB::NROIDREPR.get();
        QList<db::View::Row> links;
        for (QList<db::View::Row> rows = links_.first(kLinksPerRead); !rows.isEmpty();
             rows = links_.after(rows.last(), kLinksPerRead)) {
            links << rows;
            if (rows.size() < kLinksPerRead)
                break;
        }
        const QList<qint32> solvers = works::worksThatSolved(qint32(incidentId_.get()), qint32(DPB::FECSOLU.get()));
        for (ui::Band* heading : {&heading_, &othersHeading_}) {
            bool headed = false;
            for (const db::View::Row& row : std::as_const(links)) {
                links_.load(row);
                if (TRA::NROREGTRA.isEmpty()
                    || solvers.contains(qint32(TRA::NROREGTRA.get())) != (heading == &heading_))
                    continue;
                if (!headed) {
                    report().print(*heading);
                    headed = true;
                }
                printWork();
            }
        }
    }

    void printWork()
    {
        duration_ = works::durationLine(int(TRA::DURDIAS.get()), int(TRA::DURHRS.get()), int(TRA::DURMIN.get()));
        rating_ = works::ratingLine(int(TRA::PUNTAJE.get()));
        report().print(work_);
        if (!duration_.isEmpty() || !rating_.isEmpty())
            report().print(timing_);
        if (!TRA::OBSERVACION.isEmpty())
            report().print(workNotes_);
        report().print(workRule_);
        incidentTotal_ += TRA::PRECIO.get();
        total_ += TRA::PRECIO.get();
    }

    void layOut()
    {
        ui::Report& r = report();
        const qreal width = r.width();
        const bool pending = listing_ == IncidentListing::Pending;
        const bool ofType = listing_ == IncidentListing::OfType;
        const qreal headings = ofType ? 28 : 22;
        ui::Band& header = r.pageHeader();
        header.setHeight(headings + 12);
        if (pending)
            works::addListingHead(
                r, QStringLiteral("Al"),
                [this] { return ui::Picture(QStringLiteral("@d06")).formatDate(qint32(today_.get())); }, boatName_,
                registration_);
        else
            works::addListingHead(r, QStringLiteral("En el período "), works::listedPeriod, boatName_, registration_);
        if (ofType) {
            header.text(0, 23, 18, QStringLiteral("Incidente:")).font(Font::sized(9, true));
            header.field(18, 23, width - 18, MOD::DESCRIPCION, QStringLiteral("@s50")).font(Font::sized(9));
        }
        header.box(0, headings, width, 9).pen(0.3);
        const qreal row = headings + 2.5;
        header.text(2, row, 20, QStringLiteral("Fecha")).font(Font::sized(8, true));
        header.text(kDescriptionX, row, kNotesX - kDescriptionX - 2,
                    pending ? QStringLiteral("Descripción") : QStringLiteral("Descripción del incidente / problema"))
            .font(Font::sized(8, true));
        header.text(kNotesX, row, kSolvedX - kNotesX - 2, QStringLiteral("Observaciones")).font(Font::sized(8, true));
        if (!pending) {
            header.text(kSolvedX, headings + 0.8, width - kSolvedX, QStringLiteral("Solucionado")).font(Font::sized(8, true));
            header.text(kSolvedX, headings + 4.3, width - kSolvedX, QStringLiteral("Fecha")).font(Font::sized(8, true));
        }

        const qreal line = Font::sized(8).lineHeight() + 0.5;
        for (ui::Band* b : {&incident_, &heading_, &othersHeading_, &work_, &timing_, &workNotes_, &closing_}) {
            b->setFont(Font::sized(8));
            b->setHeight(line);
        }
        incident_.setHeight(line + 1);
        incident_.setKeepTogether(false);
        incident_.field(0, 1, 20, DPB::FECHA, QStringLiteral("@d06")).bold();
        incident_.field(kDescriptionX, 1, kNotesX - kDescriptionX - 2, DPB::DESCRIPROBL, QStringLiteral("@s50")).bold();
        incident_.field(kNotesX, 1, (pending ? width : kSolvedX - 2) - kNotesX, DPB::OBSERVACION, QString()).wrap();
        if (!pending)
            incident_.field(kSolvedX, 1, width - kSolvedX, DPB::FECSOLU, QStringLiteral("@d06b"));
        rule_.line(0, 1, width, 1).pen(0.1);
        heading_.text(10, 0, width - 10, QStringLiteral("Solucionado por los siguientes trabajos realizados:"))
            .font(Font::sized(8, false, true));
        othersHeading_.text(10, 0, width - 10, QStringLiteral("Trabajos realizados que no lo solucionaron:"))
            .font(Font::sized(8, false, true));
        work_.field(kWorkX, 0, 19, TRA::FECHA, QStringLiteral("@d06"));
        work_.field(kWorkDescriptionX, 0, kSupplierX - kWorkDescriptionX - 2, TRA::DESCRIPCION, QStringLiteral("@s50"));
        work_.field(kSupplierX, 0, kCostX - kSupplierX - 2, TRA::PROVEEDOR, QStringLiteral("@s30"));
        work_.field(kCostX, 0, width - kCostX, TRA::PRECIO, QStringLiteral("@n-15.2b"));
        timing_.field(kWorkDescriptionX, 0, kSupplierX - kWorkDescriptionX - 2, duration_, QStringLiteral("@s40"));
        timing_.field(kSupplierX, 0, width - kSupplierX, rating_, QStringLiteral("@s50"));
        workNotes_.setKeepTogether(false);
        workNotes_.field(kWorkDescriptionX, 0, width - kWorkDescriptionX, TRA::OBSERVACION, QString()).wrap().italic();
        workRule_.line(kWorkX, 1, width, 1).pen(0.1);
        closing_.setHeight(line + 2);
        closing_.text(kWorkX, 0.5, kCostX - kWorkX - 2, QStringLiteral("Costo total del incidente / problema:"))
            .bold()
            .right();
        closing_.field(kCostX, 0.5, width - kCostX, incidentTotal_, QStringLiteral("@n-21.2b")).bold();
        closing_.line(0, line + 1.5, width, line + 1.5).pen(0.3);
        end_.text(kWorkX, 2.5, kCostX - kWorkX - 2,
                  ofType ? QStringLiteral("Total del período:") : QStringLiteral("Total incidentes del período:"))
            .font(Font::sized(9, true))
            .right();
        end_.field(kCostX, 2.5, width - kCostX, total_, QStringLiteral("@n-21.2")).font(Font::sized(9, true));
        works::addListingFooter(r);
    }

    IncidentListing listing_;
    ui::Band& incident_;
    ui::Band& heading_;
    ui::Band& othersHeading_;
    ui::Band& work_;
    ui::Band& timing_;
    ui::Band& workNotes_;
    ui::Band& workRule_;
    ui::Band& closing_;
    ui::Band& rule_;
    ui::Band& end_;
    db::View links_;                 // of the incident being printed, with their works
    QList<db::Record> buffers_;      // the links' and works' as the listing found them
    db::Record incidentBuffer_;
    db::Long noDate_;                // the pending incidents have none
    db::Long incidentId_;
    db::Date today_;                 // LOC:FECHA
    db::Long boat_;                  // of the incidents on the page, named in its head
    db::String boatName_{30};
    db::String registration_{30};    // LOC:REGISTRO, of that boat
    db::String duration_{40};        // LOC:DETTIM
    db::String rating_{50};          // LOC:DESE
    db::Decimal incidentTotal_{7, 2};   // LOC:TOTAL
    db::Decimal total_{7, 2};           // LOC:TOTFIN
};

void print(IncidentListing listing)
{
    IncidentReport report(listing);
    report.run();
}

} // namespace

void PrintIncidentesPendientes() { print(IncidentListing::Pending); }
void PrintIncidentesenunperiodo() { print(IncidentListing::OfPeriod); }
void PrintIncidenteenunperiodo() { print(IncidentListing::OfType); }

KELN_PROCEDURE(PrintIncidentesPendientes)
KELN_PROCEDURE(PrintIncidentesenunperiodo)
KELN_PROCEDURE(PrintIncidenteenunperiodo)
