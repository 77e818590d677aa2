/*
 * Prints the works of the current boat in the library's period, narrowed to a supplier, a task or
 * a component or not narrowed at all, and ends with the sum of their costs. The ten entry
 * procedures differ only in the WorksListing value they hand to printWorks(), which builds a
 * WorksReport and runs it. Its constructor settles filter, key and extra lines in select(), then
 * ties fields to bands in layOut(); during the run takeRecord() refreshes those fields and prints
 * the bands of one work. The choices arrive through shared state (MOD for period and supplier, GLO
 * for the boat, a table's buffer for a task or component), so callers must set it first.
 */
#include "works_report.h"

#include "keln4.h"
#include "supplier_range.h"
#include "work_report_lines.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

namespace works {
namespace {

using Font = ui::ReportFont;
using namespace KELN4;

constexpr qreal kHeaderHeight = 40;
constexpr qreal kDescriptionX = 22;
constexpr qreal kSupplierX = 104;
constexpr qreal kCostX = 158;

// What a listing prints beside each work's first line.
enum WorkLines { ObjectLine = 1, DurationAndRating = 2 };

// A component listing: the component whose id its table's buffer holds, and how
// its title names it, read again from the register so that it is the stored one.
struct Component {
    db::Key* order;
    db::Long* link;     // the work's link to it
    // Null when the listing is not of a component; hasNothingChosen() relies on that to tell the
    // two kinds apart.
    db::Long* chosen;   // the id in its table's buffer
    db::FileManager* access;
    db::Key* primary;
    std::function<QString()> title;
};

// Supplier, Task, Done and All have no entry and get null pointers and an empty title. select()
// uses the pointers without a test in its own default branch, so a new listing needs either a case
// here or an explicit case there; with neither, a null pointer would be followed. The titles are
// functions because the buffers they read are looked up again later, in select().
Component component(WorksListing listing)
{
    switch (listing) {
    case WorksListing::Engine:
        return {&TRA::PORMOTORYFECHA, &TRA::CODIDENTMOT, &MOT::CODIDENTMOT, &Access::MOTORES, &MOT::PORCODINTERNO, [] {
                    return QStringLiteral("Realizadas en el motor ") + brandModelSerial(MOT::MARCA, MOT::MODELO, MOT::NROSERIE);
                }};
    case WorksListing::SecondaryEngine:
        return {&TRA::PORMOTSECYFECHA, &TRA::CODIDENTSEC, &MTS::CODIDENTSEC, &Access::MOTORSEC, &MTS::PORCODINTERNO, [] {
                    return QStringLiteral("Realizadas en ") + accessoryClassName(MTS::NROINTTIPACC) + QLatin1Char(' ')
                        + brandModelSerial(MTS::MARCA, MTS::MODELO, MTS::NROSERIE);
                }};
    case WorksListing::Leg:
        return {&TRA::PORPATAYFECHA, &TRA::CODIDENTPAT, &PAT::CODIDENTPAT, &Access::PATAS, &PAT::PORCODINTERNO, [] {
                    return QStringLiteral("Realizadas en la pata: ") + brandModelSerial(PAT::MARCA, PAT::MODELO, PAT::NROSERIE);
                }};
    case WorksListing::Accessory:
        return {&TRA::PORACCESORIOYFECHA, &TRA::CODIDENTACC, &ACC::CODIDENTACC, &Access::ACCESORIOS, &ACC::PORCODINTERNO,
                [] {
                    return QStringLiteral("Realizadas en ") + accessoryClassName(ACC::NROINTTIPACC) + QLatin1Char(' ')
                        + brandModelSerial(ACC::MARCA, ACC::MODELO, ACC::NROSERIE);
                }};
    case WorksListing::Sector:
        return {&TRA::PORSECTORYFECHA, &TRA::CODIDENTSECTO, &SEC::CODIDENTSECTO, &Access::SECTORES, &SEC::PORCODINTERNO,
                [] { return QStringLiteral("Realizadas en ") + SEC::DESCRIPCION.get(); }};
    case WorksListing::Equipment:
        return {&TRA::POREQUIPAMYFECHA, &TRA::CODIDENTEQUIP, &EQU::CODIDENTEQUIP, &Access::EQUIPAMIENTO,
                &EQU::PORCODINTERNO, [] { return QStringLiteral("Realizadas en ") + EQU::DESCRIPCION.get(); }};
    default:
        return {};
    }
}

// The same names are passed to callProcedure by the browses and borne by the functions at the end
// of the file, so renaming one means changing all of them together.
const char* procedureOf(WorksListing listing)
{
    switch (listing) {
    case WorksListing::Supplier: return "PrintTareasxProveedor";
    case WorksListing::Done: return "PrintTareasRealizadas";
    case WorksListing::Task: return "PrintTareasxTarea";
    case WorksListing::All: return "PrintTodasTareas";
    case WorksListing::Engine: return "PrintTareasxMotor";
    case WorksListing::SecondaryEngine: return "PrintTareasxMotorSec";
    case WorksListing::Leg: return "PrintTareasxPata";
    case WorksListing::Accessory: return "PrintTareasxAccesorios";
    case WorksListing::Sector: return "PrintTareasxSectores";
    case WorksListing::Equipment: return "PrintTareasxArmamento";
    }
    return "";
}

// A task's listing is headed by the description in the tasks' buffer at that moment. Like
// procedureOf(), this runs while the base class is being built, before the report's members exist,
// so it can depend only on its argument and the shared buffers.
QString titleOf(WorksListing listing)
{
    switch (listing) {
    case WorksListing::Supplier: return QStringLiteral("Listado de tareas realizadas x un contratista");
    case WorksListing::Task: return TAR::DESCRIPCION.get();
    default: return QStringLiteral("Listado de tareas realizadas");
    }
}

// The total is only ever added to, so one instance serves one run.
class WorksReport : public ui::ReportProcess {
public:
    // The works' buffer is saved among the initialisers, before the run reads any work over it,
    // for done() to put back. In the body, select() and the registration come before layOut(),
    // which takes the page heading from them.
    explicit WorksReport(WorksListing listing)
        : ReportProcess(QString::fromLatin1(procedureOf(listing)), TRABAJOS, titleOf(listing)), listing_(listing),
          first_(report().addBand(0)), object_(report().addBand(0)), timing_(report().addBand(0)),
          notes_(report().addBand(0)), rule_(report().addBand(2)), end_(report().addBand(8)),
          worksBuffer_(TRABAJOS.save())
    {
        setProgressTitle(QStringLiteral("Progress..."));
        setCancelCaption(QStringLiteral("Cancel"));
        registration_ = boatRegistration();
        select();
        layOut();
    }

    // A component listing with no component chosen has nothing of its own to list.
    bool hasNothingChosen() const { return component_.chosen && chosenId_.isEmpty(); }

protected:
    // The texts are assigned before any band is printed, because the bands were laid out once and
    // show what these members hold at that moment. In a Done listing, a work with a duration but
    // no rating and no notes prints first_, object_, timing_ and rule_.
    bool takeRecord() override
    {
        if (lines_ & ObjectLine)
            object = workObjectLine();
        if (lines_ & DurationAndRating) {
            duration = durationLine(int(TRA::DURDIAS.get()), int(TRA::DURHRS.get()), int(TRA::DURMIN.get()));
            rating = ratingLine(int(TRA::PUNTAJE.get()));
        }
        total_ += TRA::PRECIO.get();
        report().detail(first_);
        if (lines_ & ObjectLine)
            report().print(object_);
        // One of the two texts is enough to print the line; it is left out only when both are
        // empty.
        if ((lines_ & DurationAndRating) && (!duration.isEmpty() || !rating.isEmpty()))
            report().print(timing_);
        if (!TRA::OBSERVACION.isEmpty())
            report().print(notes_);
        report().print(rule_);
        return true;
    }

    void endOfReport() override { report().print(end_); }

    // The outcome is not looked at before restoring: a cancelled run has also moved the TRABAJOS
    // buffer, and the calling browse expects its highlighted work there.
    void done(Outcome outcome) override
    {
        TRABAJOS.restore(worksBuffer_);
        ReportProcess::done(outcome);
    }

private:
    // What is read: the works of the period and of the current boat, along the
    // listing's key, narrowed to its supplier, task or component.
    void select()
    {
        db::View& v = view();
        component_ = component(listing_);
        v.addEquals(TRA::CODIDENT, GLO::NROINTERNO);
        v.addBetween(TRA::FECHA, MOD::DESDE, MOD::HASTA);
        switch (listing_) {
        case WorksListing::Supplier: {
            // MOD::PROVE may be just the beginning of a name, so the range can take in several
            // suppliers. Along the date key their works come mixed by date, whereas the supplier
            // browse lists them supplier by supplier.
            const db::TextRange range = supplierRange(MOD::PROVE);
            supplierLow_ = range.low;
            supplierHigh_ = range.high;
            v.setOrder(&TRA::PORFECHA);
            v.addBetween(TRA::PROVEEDOR, supplierLow_, supplierHigh_);
            lines_ = ObjectLine | DurationAndRating;
            break;
        }
        case WorksListing::Done:
            v.setOrder(&TRA::PORFECHA);
            lines_ = ObjectLine | DurationAndRating;
            break;
        case WorksListing::Task:
            // Id 0 is a valid choice here and selects the works without a task. As
            // component_.chosen is null for this listing, hasNothingChosen() does not stop it.
            chosenId_ = TAR::CODIDENTTAM.get();
            // by date, as the browse lists them: the task key leaves out the works without one
            v.setOrder(&TRA::PORFECHA);
            v.addEquals(TRA::CODIDENTTAM, chosenId_);
            lines_ = ObjectLine | DurationAndRating;
            break;
        case WorksListing::All:
            v.setOrder(&TRA::PORFECHA);
            lines_ = DurationAndRating;
            break;
        default: {
            // With engine 7 in the MOT buffer, 7 is copied here, the order becomes
            // TRA::PORMOTORYFECHA and only works whose TRA::CODIDENTMOT is 7 are read. The filter
            // is given this copy, not the shared buffer's field.
            chosenId_ = component_.chosen->get();
            v.setOrder(component_.order);
            v.addEquals(*component_.link, chosenId_);
            // ObjectLine has to stay out of these listings: takeRecord() would then write each
            // work's object over the component's title, which the page header shows from the same
            // member.
            lines_ = listing_ == WorksListing::Equipment ? 0 : DurationAndRating;
            if (!chosenId_.isEmpty()) {
                // The lookup must precede title(), which reads the brand, model, serial or
                // description from the buffer of the component's table.
                const LookedUp chosen(*component_.access, *component_.chosen, chosenId_, *component_.primary);
                object = component_.title();
            }
        }
        }
    }

    void layOut()
    {
        ui::Report& r = report();
        const qreal width = r.width();
        // Also true for All, which has no component: its header field is tied to `object`, which
        // stays empty in that listing.
        const bool componentHeader = !(listing_ == WorksListing::Supplier || listing_ == WorksListing::Done
                                       || listing_ == WorksListing::Task);
        ui::Band& header = r.pageHeader();
        header.setHeight(kHeaderHeight);
        addListingHead(r, componentHeader ? QStringLiteral("Período:") : QStringLiteral("Período de realización:"),
                       listedPeriod, registration_);
        if (listing_ == WorksListing::Supplier) {
            header.text(0, 24, 24, QStringLiteral("Contratista:")).font(Font::sized(9, true));
            // Shows the text the works were selected by, which can be a beginning shared by
            // several suppliers and not one full name.
            header.field(24, 24, width - 24, MOD::PROVE, QStringLiteral("@s50")).font(Font::sized(9));
        } else if (componentHeader) {
            header.field(0, 24, width, object, QStringLiteral("@s100")).font(Font::sized(9, true));
        }
        const bool byTask = componentHeader;
        header.text(0, 32, 20, QStringLiteral("Fecha")).font(Font::sized(8, true));
        header.text(kDescriptionX, 32, 80, byTask ? QStringLiteral("Tarea") : QStringLiteral("Descripción del trabajo"))
            .font(Font::sized(8, true));
        header.text(kSupplierX, 32, 50, byTask ? QStringLiteral("Realizada por") : QStringLiteral("Realizado por"))
            .font(Font::sized(8, true));
        header.text(kCostX, 32, width - kCostX, QStringLiteral("Costo")).font(Font::sized(8, true)).right();
        header.line(0, 37, width, 37).pen(0.3);

        const qreal line = Font::sized(8).lineHeight() + 0.5;
        // The rule and closing bands are not in this loop; they keep the heights given when they
        // were added.
        for (ui::Band* b : {&first_, &object_, &timing_, &notes_}) {
            b->setFont(Font::sized(8));
            b->setHeight(line);
        }
        first_.field(0, 0, 20, TRA::FECHA, QStringLiteral("@d06"));
        // The width stops 2 short of the next column: 104 - 22 - 2 = 80 for the description and,
        // below, 158 - 104 - 2 = 52 for the supplier. The cost takes what is left of the page, so
        // moving a column constant shifts headings and fields together.
        first_.field(kDescriptionX, 0, kSupplierX - kDescriptionX - 2, TRA::DESCRIPCION, QStringLiteral("@s50"));
        first_.field(kSupplierX, 0, kCostX - kSupplierX - 2, TRA::PROVEEDOR, QStringLiteral("@s30"));
        first_.field(kCostX, 0, width - kCostX, TRA::PRECIO, QStringLiteral("@n-15.2b"));
        object_.field(kDescriptionX, 0, width - kDescriptionX, object, QStringLiteral("@s100"));
        timing_.field(kDescriptionX, 0, kSupplierX - kDescriptionX - 2, duration, QStringLiteral("@s40"));
        timing_.field(kSupplierX, 0, width - kSupplierX, rating, QStringLiteral("@s50"));
        // Notes have no fixed length: their field wraps, and theirs is the one band not kept
        // together.
        notes_.setKeepTogether(false);
        notes_.field(kDescriptionX, 0, width - kDescriptionX, TRA::OBSERVACION, QString()).wrap().italic();
        rule_.line(0, 1, width, 1).pen(0.1);
        end_.line(kCostX, 1, width, 1).pen(0.3);
        end_.text(kSupplierX, 2.5, kCostX - kSupplierX, QStringLiteral("Total Final:")).font(Font::sized(9, true)).right();
        // Tied to the running total, which is complete only when endOfReport() prints this band.
        end_.field(kCostX, 2.5, width - kCostX, total_, QStringLiteral("@n-15.2")).font(Font::sized(9, true));
        addListingFooter(r);
    }

    WorksListing listing_;
    Component component_;
    int lines_ = 0;
    ui::Band& first_;
    ui::Band& object_;
    ui::Band& timing_;
    ui::Band& notes_;
    ui::Band& rule_;
    ui::Band& end_;
    db::Record worksBuffer_;
    // The task or component the works are narrowed to; it stays unset for Supplier, Done and All.
    db::Long chosenId_;
    db::String supplierLow_{52};
    db::String supplierHigh_{52};
    db::String registration_{30};   // LOC:REGISTRO
    // Holds one of two things: the component's title, set once by select() for the page header, or
    // the current work's object, set anew by takeRecord() when ObjectLine is on.
    db::String object{100};         // LOC:TITULO
    db::String duration{40};        // LOC:DETTIM
    db::String rating{50};          // LOC:DESE
    db::Decimal total_{7, 2};       // the costs printed, exact
};

} // namespace

void printWorks(WorksListing listing)
{
    // Built before the check because the constructor is what reads the chosen id.
    WorksReport report(listing);
    if (report.hasNothingChosen()) {
        // read along its key, id 0 would list every work on no such component
        Access::TRABAJOS.errors().raise(22);
        // Nothing has been printed, so the caller gets the answer of a cancelled request.
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    report.run();
}

} // namespace works

void PrintTareasxProveedor() { works::printWorks(works::WorksListing::Supplier); }
void PrintTareasRealizadas() { works::printWorks(works::WorksListing::Done); }
void PrintTareasxTarea() { works::printWorks(works::WorksListing::Task); }
void PrintTodasTareas() { works::printWorks(works::WorksListing::All); }
void PrintTareasxMotor() { works::printWorks(works::WorksListing::Engine); }
void PrintTareasxMotorSec() { works::printWorks(works::WorksListing::SecondaryEngine); }
void PrintTareasxPata() { works::printWorks(works::WorksListing::Leg); }
void PrintTareasxAccesorios() { works::printWorks(works::WorksListing::Accessory); }
void PrintTareasxSectores() { works::printWorks(works::WorksListing::Sector); }
void PrintTareasxArmamento() { works::printWorks(works::WorksListing::Equipment); }

KELN_PROCEDURE(PrintTareasxProveedor)
KELN_PROCEDURE(PrintTareasRealizadas)
KELN_PROCEDURE(PrintTareasxTarea)
KELN_PROCEDURE(PrintTodasTareas)
KELN_PROCEDURE(PrintTareasxMotor)
KELN_PROCEDURE(PrintTareasxMotorSec)
KELN_PROCEDURE(PrintTareasxPata)
KELN_PROCEDURE(PrintTareasxAccesorios)
KELN_PROCEDURE(PrintTareasxSectores)
KELN_PROCEDURE(PrintTareasxArmamento)
