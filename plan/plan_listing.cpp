/*
 * Prints the current boat's maintenance plan in eleven forms that share one class, told apart by
 * the PlanPrint value it is built with. The constructor prepares everything: it saves the buffers,
 * copies the boat's values, has the overdue marks set for today, gives the view its order and
 * filter and lays out the bands. During the run takeRecord() turns each plan row into texts held
 * in members and prints the bands that show them, reading the row's steps and spares on the way.
 * done() puts the saved buffers back. The procedures at the end each run one form through
 * printPlan().
 */
#include "plan_listing.h"

#include "due_selection.h"
#include "overdue.h"
#include "plan_texts.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/ui/procedures.h"
#include "works/plan_pictures.h"

namespace plan {
namespace {

using Font = ui::ReportFont;

// The fixed texts of one form. They point at string literals; title and orderLine hold accented
// letters and have to be converted with fromUtf8, while procedure is plain ASCII.
struct Member {
    const char* procedure;
    const char* title;
    const char* orderLine;
};

// A free function, so that the constructor can pass its texts to the base class before what_ or
// any other member is initialised. A new PlanPrint value needs a case here and one in select().
Member member(PlanPrint what)
{
    switch (what) {
    case PlanPrint::Summary:
        return {"PrintProgMante", "Listado resumido del plan de mantenimiento progamado",
                "Tareas ordenadas por orden alfabético"};
    case PlanPrint::Detailed:
        return {"PrintProgManteDeta", "Listado detallado del plan de mantenimiento progamado",
                "Tareas ordenadas por orden alfabético"};
    case PlanPrint::OverdueSummary:
        return {"PrintProgManteAtrasado", "Listado del plan de mantenimiento progamado atrasado",
                "Tareas ordenadas por fecha de última realización"};
    case PlanPrint::OverdueDetailed:
        return {"PrintProgManteAtrasadoDeta", "Listado detallado del plan de mantenimiento progamado atrasado",
                "Tareas ordenadas por fecha de última realización"};
    case PlanPrint::PendingSummary:
        return {"PrintProgManteporHacer", "Plan de mantenimiento progamado", "Tareas ordenadas por fecha de realización"};
    case PlanPrint::PendingDetailed:
        return {"PrintProgManteporHacerDeta", "Listado detallado del plan de mantenimiento progamado",
                "Tareas ordenadas por fecha de realización"};
    case PlanPrint::OverdueByHours:
        // The order line stays empty for the counter listings and the sheets: layOutListing()
        // prints it just for the other six.
        return {"PrintProgManteAtrasadoxHrs", "Listado de tareas progamadas", ""};
    case PlanPrint::OverdueByDistance:
        return {"PrintProgManteAtrasadoxKms", "Listado de tareas progamadas", ""};
    case PlanPrint::Sheet:
        return {"PrintFichaProgMante", "Ficha de tarea del plan de mantenimiento programado", ""};
    case PlanPrint::AllSheets:
        return {"PrintFichasTareasProgMante", "Ficha de tarea del plan de mantenimiento programado", ""};
    case PlanPrint::OverdueSheets:
        return {"PrintFichasTareasProgManteAtrasadas", "Ficha de tarea del plan de mantenimiento programado", ""};
    }
    // Reached only with a value outside the enumerators, since each of them returns from its own
    // case.
    return {"", "", ""};
}

// The unit of distance in its six characters, as the headings print it.
QString unit()
{
    // The last argument makes it cut as well as pad, so the result has exactly six characters:
    // "Kms" gets three spaces behind it.
    return GLO::UNIDISTAN.get().leftJustified(6, QLatin1Char(' '), true);
}

// For captions and right-aligned headings, where the padding of unit() would push the text off its
// place.
QString clippedUnit()
{
    return GLO::UNIDISTAN.get().trimmed();
}

// Where the columns of a listing's row lie, in millimetres from the left margin.
namespace col {
constexpr qreal image = 0;
constexpr qreal task = 6;
constexpr qreal done = 68;
constexpr qreal period = 86;
constexpr qreal date = 143;
constexpr qreal hours = 160;
constexpr qreal distance = 171;
// the counter listings
constexpr qreal counterDone = 86;
// The 16 mm value placed here ends at 120, and the period's text starts at 124, 2 mm past its own
// column mark. That keeps a right-aligned number clear of the words after it.
constexpr qreal counterLast = 104;
constexpr qreal counterPeriod = 122;
constexpr qreal counterNext = 170;
} // namespace col

// The listings' bands take their height from this. The sheets print in 9 points and replace it
// with their own line height in layOutSheet().
constexpr qreal kLine = 4.2;   // a line of the 8-point text

} // namespace

// The bands are references, so they have to be bound here, whichever form is printed. Those made
// with height 0 get their real height from the layout. The base class is given what rather than
// what_, which is not yet set at that point.
PlanListing::PlanListing(PlanPrint what)
    : ReportProcess(QString::fromLatin1(member(what).procedure), PROGMANT, QString::fromUtf8(member(what).title)),
      what_(what), detail_(report().addBand(kLine)), overdueDetail_(report().addBand(kLine)), partLine_(report().addBand(kLine)),
      componentLine_(report().addBand(kLine)), notes_(report().addBand(0)), stepsHeading_(report().addBand(kLine + 1)),
      step_(report().addBand(0)), spare_(report().addBand(0)), rule_(report().addBand(2)), task_(report().addBand(8)),
      stub_(report().addBand(52))
{
    // Taken before anything below can move these files. done() restores them by position, so the
    // order here and there must stay the same: PROGMANT, TAREMANT, PROGMADE.
    saved_ = {PROGMANT.save(), TAREMANT.save(), PROGMADE.save()};
    boat_ = GLO::NROINTERNO.get();
    // The key of the row the user stands on is copied now, because marking and reading the plan
    // can put another row in the buffer. select() needs it for the single sheet.
    chosen_ = PRO::CODINTMANTE.get();
    if (isCounterMember()) {
        // these read the boat themselves, into the report's own values
        const db::KeptFile kept(Access::BARCOS);
        // kept lasts to the end of this block, so the name and the counters have to be copied out
        // before it closes.
        BAR::CODIDENT = boat_.get();
        // If the boat cannot be fetched, the cleared buffer gives an empty name and empty counters
        // instead of those of whichever boat was read before.
        if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
            BARCOS.clear();
        boatName_ = BAR::NOMBRE.get();
        hourMeter_ = BAR::HSACTUAL.get();
        distance_ = BAR::KMACTUALES.get();
        // The reading that the two counter filters in select() compare each row's next due value
        // with. The other forms leave it unset and do not use it.
        counter_ = what == PlanPrint::OverdueByHours ? hourMeter_.get() : distance_.get();
        report().setZoom(ui::ReportDocument::Zoom::Default);
    } else {
        boatName_ = BAR::NOMBRE.get();
        hourMeter_ = BAR::HSACTUAL.get();
        distance_ = BAR::KMACTUALES.get();
    }
    // the marks are read as stored: set them for today first
    markOverdueTasks(qint32(boat_.get()), db::today());
    // Comes after the values above are set and the marks renewed: the conditions use boat_,
    // chosen_ and counter_, and the overdue forms pick their rows by the stored mark.
    select();
    if (isSheet())
        layOutSheet();
    else
        layOutListing();
}

PlanListing::~PlanListing() = default;

// Decides both the layout in the constructor and the path through takeRecord(), so a new kind of
// sheet must be added here or it would be printed on bands laid out for a listing.
bool PlanListing::isSheet() const
{
    return what_ == PlanPrint::Sheet || what_ == PlanPrint::AllSheets || what_ == PlanPrint::OverdueSheets;
}

// Besides the headings, this decides where the boat is read from, how the period is worded and
// that the overdue picture is not used.
bool PlanListing::isCounterMember() const
{
    return what_ == PlanPrint::OverdueByHours || what_ == PlanPrint::OverdueByDistance;
}

// The sheets are not counted here although they print steps and spares too: takeRecord() does that
// for them on a path of its own.
bool PlanListing::isDetailed() const
{
    return what_ == PlanPrint::Detailed || what_ == PlanPrint::OverdueDetailed || what_ == PlanPrint::PendingDetailed;
}

// Each form gets an order, equality conditions that narrow the rows and, where needed, a filter
// for what equality cannot express. Where setOrder() is given nullptr, no key is named and the
// order rests on setThenBy().
void PlanListing::select()
{
    db::View& v = view();
    // Brings in the task belonging to each plan row, so that its description can be sorted on and
    // printed without a read in takeRecord().
    v.addJoin(TAREMANT, TAR::PORCODINTERNO, {&PRO::CODIDENTTAM});
    // Leaves out the tasks given up, which carry state F. It captures nothing, so it can be handed
    // on or copied freely.
    const auto stillDone = [] { return PRO::ESTADO != "F"; };
    switch (what_) {
    case PlanPrint::Sheet:
        // the chosen row, whatever its boat and state
        v.setOrder(&PRO::PORMANTENIMIENTO);
        v.addEquals(PRO::CODINTMANTE, chosen_);
        return;
    case PlanPrint::Summary:
    case PlanPrint::Detailed:
    case PlanPrint::AllSheets:
        v.setOrder(nullptr);
        v.setThenBy({&TAR::DESCRIPCION});
        v.addEquals(PRO::CODIDENT, boat_);
        v.setFilter(stillDone);
        return;
    case PlanPrint::OverdueSummary:
    case PlanPrint::OverdueDetailed:
    case PlanPrint::OverdueSheets:
        // No stillDone filter is needed here: a row has one state, and asking for X already shuts
        // out F.
        v.setOrder(&PRO::PORESTADO);
        v.setThenBy({&PRO::ULTFECHA});
        v.addEquals(PRO::ESTADO, overdue_);
        v.addEquals(PRO::CODIDENT, boat_);
        return;
    case PlanPrint::PendingSummary:
    case PlanPrint::PendingDetailed:
        // along the boat's own key, which holds a hull task without a next date too
        v.setOrder(&PRO::PORBARCOPROX);
        // These ids settle the order of rows that the key itself leaves level.
        v.setThenBy({&PRO::CODIDENTMOT, &PRO::CODIDENTPAT, &PRO::CODIDENTPAR, &PRO::CODIDENTSEC, &PRO::CODIDENTACC});
        v.addEquals(PRO::CODIDENT, boat_);
        v.setFilter(stillDone);
        return;
    case PlanPrint::OverdueByHours:
        // every row of the boat by next hours, next hours 0 included
        v.setOrder(nullptr);
        v.setThenBy({&PRO::PROXHSUSO});
        v.addEquals(PRO::CODIDENT, boat_);
        // stillDone is captured by copy because it is a local of select(), which has returned by
        // the time the filter runs. counter_ is a member reached through this, so it lasts as long
        // as the listing.
        v.setFilter([this, stillDone] { return stillDone() && overdueByHours(nextDueOfPlanRow(), counter_); });
        return;
    case PlanPrint::OverdueByDistance:
        v.setOrder(nullptr);
        v.setThenBy({&PRO::PROXKMUSO});
        v.addEquals(PRO::CODIDENT, boat_);
        v.setFilter([this, stillDone] { return stillDone() && overdueByDistance(nextDueOfPlanRow(), counter_); });
        return;
    }
}

// withDate is false for the counter listings, which carry the date in their page header instead.
// The name and the page number keep their place either way.
void PlanListing::addFooter(bool withDate)
{
    ui::Report& r = report();
    const qreal width = r.width();
    ui::Band& footer = r.pageFooter();
    footer.setHeight(12);
    footer.setFont(Font::sized(8));
    if (withDate) {
        const QString printed = QStringLiteral("Fecha de impresión:");
        // Measured in the footer's own font with 2 mm to spare, so the date starts right behind
        // its caption. Another font size has to be changed in both places.
        const qreal w = Font::sized(8).width(printed) + 2;
        footer.text(0, 0, w, printed);
        footer.printDate(w, 0, 25, QStringLiteral("@d06"));
    }
    footer.text(0, 4.5, 60, QStringLiteral("Dalmora")).italic();
    footer.pageNumber(width - 40, 4.5, 40, QStringLiteral("@pHoja <<<#p")).right();
    footer.line(0, 10, width, 10).pen(0.3);
}

// Nothing is printed here. The fields refer to the file buffers and to members such as part_ and
// period_, which takeRecord() fills before it prints the bands.
void PlanListing::layOutListing()
{
    ui::Report& r = report();
    const qreal width = r.width();
    const bool counters = isCounterMember();
    const bool hours = what_ == PlanPrint::OverdueByHours;
    const Member m = member(what_);

    ui::Band& header = r.pageHeader();
    header.setFont(Font::sized(9));
    header.text(0, 0, width, r.title()).font(Font::sized(13, true)).centred();
    const QString boat = QStringLiteral("Embarcación:");
    const qreal boatWidth = Font::sized(9, true).width(boat) + 2;
    // Runs down the header, and both branches leave it where the frame of the column headings
    // starts: 8 + 13 = 21 for the counter listings, 8 + 20 = 28 for the others. The header then
    // ends 12 mm lower, at 33 or 40, which leaves 2 mm under the 10 mm frame.
    qreal y = 8;
    if (counters) {
        const QString date = QStringLiteral("Fecha:");
        header.text(width - 45, 0, 20, date).bold().right();
        header.printDate(width - 24, 0, 24, QStringLiteral("@d06"));
        header.text(0, y, boatWidth, boat).bold();
        header.field(boatWidth, y, 90, boatName_, QStringLiteral("@s30"));
        header.text(0, y + 5.5, width,
                    hours ? QStringLiteral("(Tareas programadas al llegar a determinada hrs. de uso)")
                          : QStringLiteral("(Tareas programadas al llegar a determinado") + unit() +
                              QStringLiteral("de uso)"));
        y += 13;
    } else {
        header.text(0, y, boatWidth, boat).bold();
        header.field(boatWidth, y, 70, boatName_, QStringLiteral("@s30"));
        // the counters in their frames
        const QString hoursCaption = QStringLiteral("Valor actual del cuenta horas");
        const qreal hw = Font::sized(8).width(hoursCaption) + 2;
        header.text(0, y + 6.5, hw, hoursCaption).font(Font::sized(8));
        header.box(hw, y + 5.5, 24, 6);
        header.field(hw + 1, y + 6.5, 21, hourMeter_, QStringLiteral("@n8.0b"));
        const QString distanceCaption = QStringLiteral("Valor actual del cuenta ") + clippedUnit();
        // The hours frame is 24 mm wide and starts at hw, so the second caption begins 10 mm after
        // it.
        const qreal dx = hw + 34;
        const qreal dw = Font::sized(8).width(distanceCaption) + 2;
        header.text(dx, y + 6.5, dw, distanceCaption).font(Font::sized(8));
        header.box(dx + dw, y + 5.5, 28, 6);
        header.field(dx + dw + 1, y + 6.5, 25, distance_, QStringLiteral("@n10.0b"));
        header.text(0, y + 14, width, QString::fromUtf8(m.orderLine)).italic();
        y += 20;
    }
    // the column headings in their frame
    header.box(0, y, width, 10);
    const Font heading = Font::sized(8, true);
    if (counters) {
        header.text(col::task, y + 5, col::counterDone - col::task, QStringLiteral("Tarea")).font(heading);
        header.text(col::counterDone, y + 5, 17, QStringLiteral("Realizada")).font(heading);
        header.text(col::counterLast, y + 5, 16, hours ? QStringLiteral("Hrs.") : clippedUnit()).font(heading).right();
        header.text(col::counterPeriod + 2, y + 5, 44, QStringLiteral("Realizar cada")).font(heading);
        // The two lines of this heading start at 154 and end 1 mm short of the right edge: 170 -
        // 16 + width - 170 + 15 = width - 1. The 1 mm keeps the text off the frame.
        header.text(col::counterNext - 16, y + 1, width - col::counterNext + 15, QStringLiteral("Programada al"))
            .font(heading)
            .right();
        header.text(col::counterNext - 16, y + 5, width - col::counterNext + 15,
                    hours ? QStringLiteral("llegar a las Hrs.") : QStringLiteral("llegar a los"))
            .font(heading)
            .right();
    } else {
        const bool overdue = what_ == PlanPrint::OverdueSummary || what_ == PlanPrint::OverdueDetailed;
        header.text(col::task, y + 5, 60, QStringLiteral("Tarea")).font(heading);
        header.text(col::done, y + 5, 17, QStringLiteral("Realizada")).font(heading);
        header.text(col::period, y + 5, 56, QStringLiteral("Periodicidad")).font(heading);
        if (overdue) {
            header.text(col::date, y + 0.5, width - col::date, QStringLiteral("Tendría que haberse "))
                .font(Font::sized(7, true))
                .centred();
            header.text(col::date, y + 3.3, width - col::date, QStringLiteral("realizado al llegar a"))
                .font(Font::sized(7, true))
                .centred();
        } else {
            header.text(col::date, y + 1, width - col::date, QStringLiteral("Programada para realizar"))
                .font(Font::sized(7, true))
                .centred();
        }
        header.text(col::date, y + 6, 16, QStringLiteral("Fecha")).font(Font::sized(7, true));
        header.text(col::hours, y + 6, 10, QStringLiteral("Hrs.")).font(Font::sized(7, true)).right();
        header.text(col::distance, y + 6, width - col::distance - 1, clippedUnit()).font(Font::sized(7, true)).right();
    }
    header.setHeight(y + 12);

    // overdueDetail_ is missing because it gets its font below, where it is filled; rule_ holds no
    // text, and task_ and stub_ belong to the sheets.
    for (ui::Band* b : {&detail_, &partLine_, &componentLine_, &notes_, &stepsHeading_, &step_, &spare_})
        b->setFont(Font::sized(8));
    // Just detail_ is filled for the counter listings, so takeRecord() must not choose
    // overdueDetail_ for them.
    if (counters) {
        detail_.field(col::task, 0, col::counterDone - col::task - 1, TAR::DESCRIPCION, QStringLiteral("@s50"));
        detail_.field(col::counterDone, 0, 17, PRO::ULTFECHA, QStringLiteral("@d06"));
        if (hours)
            detail_.field(col::counterLast, 0, 16, PRO::HSUSOULT, QStringLiteral("@n7b"));
        else
            detail_.field(col::counterLast, 0, 16, PRO::KMUSOULT, QStringLiteral("@n8b"));
        // The width comes to 170 - 122 - 16 = 32 mm, so the text ends at 156 and leaves 14 mm
        // before the next due value.
        detail_.field(col::counterPeriod + 2, 0, col::counterNext - col::counterPeriod - 16, period_,
                      QStringLiteral("@s38"));
        if (hours)
            detail_.field(col::counterNext, 0, width - col::counterNext, PRO::PROXHSUSO, QStringLiteral("@n-7b"));
        else
            detail_.field(col::counterNext, 0, width - col::counterNext, PRO::PROXKMUSO, QStringLiteral("@n8b"));
        addFooter(false);
    } else {
        // a band for the rows marked overdue, with the picture read once for all
        overdueDetail_.setFont(Font::sized(8));
        overdueDetail_.image(col::image, 0, 4, 4, QImage(works::planPicturePath(QStringLiteral("trffc10c.jpg"))));
        // Both bands get the same fields at the same places, so marked and unmarked rows line up
        // and differ only by the picture.
        for (ui::Band* b : {&detail_, &overdueDetail_}) {
            // The width is the distance to the next column less 1 mm: 68 - 6 - 1 = 61. Moving a
            // column in col therefore resizes its neighbour as well.
            b->field(col::task, 0, col::done - col::task - 1, TAR::DESCRIPCION, QStringLiteral("@s45"));
            b->field(col::done, 0, 17, PRO::ULTFECHA, QStringLiteral("@d06"));
            b->field(col::period, 0, col::date - col::period - 1, period_, QStringLiteral("@s38"));
            b->field(col::date, 0, 16, PRO::PROXFECHA, QStringLiteral("@d06b"));
            b->field(col::hours, 0, 10, PRO::PROXHSUSO, QStringLiteral("@n7b"));
            b->field(col::distance, 0, width - col::distance, PRO::PROXKMUSO, QStringLiteral("@n10b"));
        }
        addFooter(true);
    }
    partLine_.field(col::task, 0, width - col::task, part_, QStringLiteral("@s120"));
    componentLine_.field(col::task, 0, width - col::task, component_, QStringLiteral("@s90"));
    // A note can be of any length, so it may run on to the next page instead of having to fit on
    // one. The height set below covers the caption and a first line of text.
    notes_.setKeepTogether(false);
    notes_.text(col::task, 0, 30, QStringLiteral("Observaciones")).bold();
    notes_.field(col::task, kLine, width - col::task, PRO::OBSERVACION, QString()).wrap().italic();
    notes_.setHeight(kLine * 2);
    // The longer of the two headings printed here has 44 characters, so it fits either picture
    // uncut.
    stepsHeading_.field(col::task, 1, width - col::task, heading_,
                        QString::fromLatin1(what_ == PlanPrint::OverdueDetailed ? "@s80" : "@s50"))
        .bold();
    step_.field(col::task + 4, 0, 80, DPM::DESCRITARE, QStringLiteral("@s50"));
    // The step's text runs from 10 to 90 mm, and its remark starts at 92 and wraps within what is
    // left of the width. The spares below do the same with 110 and 112.
    step_.field(col::task + 86, 0, width - col::task - 86, DPM::OBSERVACION, QString()).wrap();
    step_.setHeight(kLine);
    spare_.field(col::task + 4, 0, 100, DPM::DESCRIPAR, QStringLiteral("@s80"));
    spare_.field(col::task + 106, 0, width - col::task - 106, DPM::OBSERPAR, QString()).wrap();
    spare_.setHeight(kLine);
    rule_.line(0, 1, width, 1).pen(0.1);
}

// Places the parts of a sheet; takeRecord() prints them in order. The single sheet differs from
// the sets in where the task's name stands.
void PlanListing::layOutSheet()
{
    ui::Report& r = report();
    const qreal width = r.width();
    const QString distanceUnit = clippedUnit();

    ui::Band& header = r.pageHeader();
    header.setFont(Font::sized(10));
    header.text(0, 0, width, r.title()).font(Font::sized(13, true)).centred();
    const QString boat = QStringLiteral("Embarcación:");
    const qreal boatWidth = Font::sized(10, true).width(boat) + 2;
    header.text(0, 9, boatWidth, boat).bold();
    header.field(boatWidth, 9, 90, boatName_, QStringLiteral("@s30"));
    const QString hoursCaption = QStringLiteral("Valor actual del cuenta horas");
    const qreal hw = Font::sized(9).width(hoursCaption) + 2;
    header.text(0, 16, hw, hoursCaption).font(Font::sized(9));
    header.box(hw, 15, 25, 6.5);
    header.field(hw + 1, 16, 22, hourMeter_, QStringLiteral("@n8.0b"));
    const QString distanceCaption = QStringLiteral("Valor actual del cuenta ") + clippedUnit();
    const qreal dx = hw + 34;
    const qreal dw = Font::sized(9).width(distanceCaption) + 2;
    header.text(dx, 16, dw, distanceCaption).font(Font::sized(9));
    header.box(dx + dw, 15, 29, 6.5);
    header.field(dx + dw + 1, 16, 26, distance_, QStringLiteral("@n10.0b"));
    // With one task in the whole run its name can stand in the page header and so appear on every
    // page. The sets of sheets print it from takeRecord() in task_, and their header is 8 mm
    // shorter.
    if (what_ == PlanPrint::Sheet) {
        header.field(0, 25, width, TAR::DESCRIPCION, QStringLiteral("@s50")).font(Font::sized(12, true));
        header.setHeight(33);
    } else {
        header.setHeight(25);
    }
    addFooter(true);

    task_.field(0, 1, width, TAR::DESCRIPCION, QStringLiteral("@s50")).font(Font::sized(12, true));
    for (ui::Band* b : {&partLine_, &componentLine_, &notes_, &detail_, &stepsHeading_, &step_, &spare_, &stub_})
        b->setFont(Font::sized(9));
    // Replaces the listings' kLine in the bands below, whose heights were set for 8 points when
    // they were created.
    const qreal line = Font::sized(9).lineHeight() + 0.8;
    partLine_.setHeight(line);
    partLine_.field(0, 0, width, part_, QStringLiteral("@s120"));
    componentLine_.setHeight(line);
    componentLine_.field(0, 0, width, component_, QStringLiteral("@s90"));
    notes_.setKeepTogether(false);
    notes_.text(0, 0, 40, QStringLiteral("Observaciones")).bold();
    notes_.field(0, line, width, PRO::OBSERVACION, QString()).wrap().italic();
    notes_.setHeight(line * 2);

    // the task block: three lines at the left, the state at the right, at a size
    // that keeps the longest line clear of the state; a band for each state, so
    // that its picture is read once for every sheet
    const auto taskBlock = [&](ui::Band& b, const QImage& state) {
        // Overrides the 9 points that the loop above gave detail_. The captions and pieces below
        // are measured at this same size, so a change here has to be made there too or the values
        // would no longer follow their captions.
        b.setFont(Font::sized(8));
        b.setHeight(line * 3 + 6);
        const qreal stateX = width - 18;
        // Writes a caption in bold and returns its width, which is where the value on that line
        // starts, as the captions begin at 0.
        const auto labelled = [&](qreal y, const QString& caption) {
            const qreal w = Font::sized(8, true).width(caption) + 2;
            b.text(0, y, w, caption).bold();
            return w;
        };
        qreal x = labelled(2, QStringLiteral("Periodicidad de realización:"));
        b.field(x, 2, stateX - x - 2, period_, QStringLiteral("@s38"));
        x = labelled(2 + line, QStringLiteral("Programada para realizar:"));
        b.field(x, 2 + line, stateX - x - 2, due_, QStringLiteral("@s80"));
        x = labelled(2 + line * 2, QStringLiteral("Realizada por última vez el:"));
        // Writes a piece of the sentence at x and moves x past it. x is shared by reference with
        // the lines below, which move it past each value by the value's width plus 1 mm: 16 and
        // 17, 12 and 13, 14 and 15. The calls must stay in reading order.
        const auto piece = [&](const QString& text) {
            const qreal w = Font::sized(8).width(text) + 1.5;
            b.text(x, 2 + line * 2, w, text);
            x += w;
        };
        b.field(x, 2 + line * 2, 16, PRO::ULTFECHA, QStringLiteral("@d06"));
        x += 17;
        piece(QStringLiteral("con el cuenta horas en:"));
        b.field(x, 2 + line * 2, 12, PRO::HSUSOULT, QStringLiteral("@n9.0b")).left();
        x += 13;
        piece(QStringLiteral("hrs. y el cuenta ") + distanceUnit + QStringLiteral(" en"));
        b.field(x, 2 + line * 2, 14, PRO::KMUSOULT, QStringLiteral("@n10b")).left();
        x += 15;
        piece(distanceUnit);
        b.text(stateX, 0, 18, QStringLiteral("Estado")).bold().centred();
        // The picture is 12 mm wide in a space of 18, so 3 mm on either side centre it under the
        // caption.
        b.image(stateX + 3, 4.5, 12, 12, state);
    };
    // takeRecord() chooses between the two: this one for a row without the overdue mark, the next
    // for a row marked X.
    taskBlock(detail_, QImage(works::planPicturePath(QStringLiteral("okay.jpg"))));
    taskBlock(overdueDetail_, QImage(works::planPicturePath(QStringLiteral("trffc10c.jpg"))));

    // the stub filled in by hand when the task is done
    const Font f = Font::sized(9);
    stub_.line(0, 2, width, 2).pen(0.4);
    stub_.text(0, 4, width, QStringLiteral("TALON PARA COMPLETAR AL MOMENTO DE REALIZAR LA TAREA")).bold().centred();
    // Draws a caption with an empty box after it and returns where the next one on the line may
    // start. A caption 10 mm wide at 0 with a box of 26 gives 0 + 12 + 26 + 4 = 42. The text sits
    // 1.5 mm lower than the top of the box.
    const auto boxed = [&](qreal x0, qreal y0, const QString& caption, qreal boxWidth, qreal boxHeight = 7) {
        const qreal w = f.width(caption) + 2;
        stub_.text(x0, y0 + 1.5, w, caption);
        stub_.box(x0 + w, y0, boxWidth, boxHeight);
        return x0 + w + boxWidth + 4;
    };
    qreal sx = boxed(0, 11, QStringLiteral("Fecha:"), 26);
    sx = boxed(sx, 11, QStringLiteral("Valor del cuenta horas:"), 22);
    boxed(sx, 11, QStringLiteral("Valor del cuenta ") + distanceUnit, 24);
    // Starts again from the left margin for the second line; what the last box of a line returns
    // is not needed.
    sx = boxed(0, 21, QStringLiteral("Responsable de la realización:"), 70);
    boxed(sx, 21, QStringLiteral("Costo total:"), 24);
    stub_.text(0, 31, 40, QStringLiteral("Observaciones:"));
    // Ends at 36 + 14 = 50, inside the 52 mm given to the band in the constructor. A taller box
    // needs a taller band.
    stub_.box(0, 36, width, 14);

    stepsHeading_.setHeight(line + 2);
    stepsHeading_.field(0, 2, width, heading_, QStringLiteral("@s50")).bold();
    step_.setHeight(line + 1);
    // An empty square to tick by hand. It ends at 4.2 mm and the text starts at 7.
    step_.box(1, 0.6, 3.2, 3.2);
    step_.field(7, 0, 85, DPM::DESCRITARE, QStringLiteral("@s50"));
    step_.field(94, 0, width - 94, DPM::OBSERVACION, QString()).wrap();
    spare_.setHeight(line + 1);
    spare_.box(1, 0.6, 3.2, 3.2);
    spare_.field(7, 0, 110, DPM::DESCRIPAR, QStringLiteral("@s80"));
    spare_.field(119, 0, width - 119, DPM::OBSERPAR, QString()).wrap();
}

// Reads the entries that belong to the plan row in the PRO buffer. The key passed in must begin
// with CODINTMANTE: the loop stops at the first entry of another plan row, so under any other
// order it would miss entries.
void PlanListing::printEntries(db::Key& order, const db::TextField& text, const QString& heading, ui::Band& band)
{
    const qint64 row = PRO::CODINTMANTE.get();
    const db::KeptFile kept(Access::PROGMADE);
    // Clearing leaves the key's remaining parts empty, so that reading starts ahead of the plan
    // row's first entry and not at a place left by an earlier call.
    PROGMADE.clear();
    DPM::CODINTMANTE = row;
    DPM::NROSECTAR = 0;   // the sheets' steps by number, from 0
    Access::PROGMADE.SetKeyFrom(order);
    bool first = true;
    while (Access::PROGMADE.TryNext() == sys::Benign && DPM::CODINTMANTE.get() == row) {
        // Labour steps and spares are kept in the same file, so an entry without this text may
        // hold one of the other group. An entry with both texts is printed in both groups.
        if (text.isEmpty())
            continue;
        if (first) {
            // stepsHeading_ serves the steps and the spares alike and shows heading_, so the text
            // has to be set before the band is printed.
            heading_ = heading;
            report().print(stepsHeading_);
            first = false;
        }
        report().print(band);
    }
}

void PlanListing::printSteps(db::Key& order)
{
    printEntries(order, DPM::DESCRITARE, QStringLiteral("Detalle de tareas de mano de obra a realizar"), step_);
}

void PlanListing::printSpares()
{
    printEntries(DPM::PORNROINTERNO, DPM::DESCRIPAR, QStringLiteral("Detalle de repuestos necesarios"), spare_);
}

// Handles one row of the view. The texts come first because the bands print whatever the members
// hold at that moment. An empty part, component or note prints no band, so it takes no space on
// the page.
bool PlanListing::takeRecord()
{
    const Schedule schedule = scheduleOfPlanRow();
    const ListingLines lines = listingLines(componentsOfPlanRow());
    component_ = lines.component;
    part_ = lines.part;
    period_ = listingPeriodText(schedule, unit(), isCounterMember() ? CounterWords::OfUse : CounterWords::Plain);
    // In a counter listing a row may well carry the mark too, but there overdueDetail_ has no
    // fields and the row would come out blank.
    const bool marked = PRO::ESTADO == "X" && !isCounterMember();
    ui::Band& detail = marked ? overdueDetail_ : detail_;
    if (!isSheet()) {
        report().detail(detail);
        if (!part_.isEmpty())
            report().print(partLine_);
        if (!component_.isEmpty())
            report().print(componentLine_);
        if (!PRO::OBSERVACION.isEmpty())
            report().print(notes_);
        if (isDetailed()) {
            printSteps(DPM::PORNROINTERNO);
            printSpares();
        }
        // Closes the row after its steps and spares, so the line separates tasks and not the lines
        // within one.
        report().print(rule_);
        return true;
    }
    // Needed by the sheets alone: it is shown in their task block and in no listing.
    due_ = sheetDueText(schedule, unit());
    if (what_ != PlanPrint::Sheet) {
        // every task on a page of its own, and no blank page after the last
        if (!firstTask_)
            report().newPage();
        report().print(task_);
    }
    // Cleared after the first sheet, so three tasks cause two page breaks, one before the second
    // and one before the third.
    firstTask_ = false;
    if (!part_.isEmpty())
        report().print(partLine_);
    if (!component_.isEmpty())
        report().print(componentLine_);
    if (!PRO::OBSERVACION.isEmpty())
        report().print(notes_);
    report().detail(detail);
    // The stub comes before the steps and spares, whose number varies, so a long list of them
    // cannot push it down the sheet.
    report().print(stub_);
    printSteps(DPM::PORSECUTARE);
    printSpares();
    return true;
}

// The buffers are restored whatever the outcome. This comes after the base class has finished, so
// nothing it does with the files can displace the rows put back.
void PlanListing::done(Outcome outcome)
{
    ReportProcess::done(outcome);
    PROGMANT.restore(saved_.at(0));
    TAREMANT.restore(saved_.at(1));
    PROGMADE.restore(saved_.at(2));
}

// The constructor has already renewed the marks and set up the view and the bands, so run() is
// left with reading and printing. Building a PlanListing without running it would still renew the
// marks.
void printPlan(PlanPrint what)
{
    PlanListing listing(what);
    listing.run();
}

} // namespace plan

// Entry points without arguments, one for each PlanPrint value. What they print depends on the
// buffers at the time of the call: the boat's number in GLO::NROINTERNO and, for the single sheet,
// the plan row in PRO.
void PrintProgMante() { plan::printPlan(plan::PlanPrint::Summary); }
void PrintProgManteDeta() { plan::printPlan(plan::PlanPrint::Detailed); }
void PrintProgManteAtrasado() { plan::printPlan(plan::PlanPrint::OverdueSummary); }
void PrintProgManteAtrasadoDeta() { plan::printPlan(plan::PlanPrint::OverdueDetailed); }
void PrintProgManteporHacer() { plan::printPlan(plan::PlanPrint::PendingSummary); }
void PrintProgManteporHacerDeta() { plan::printPlan(plan::PlanPrint::PendingDetailed); }
void PrintProgManteAtrasadoxHrs() { plan::printPlan(plan::PlanPrint::OverdueByHours); }
void PrintProgManteAtrasadoxKms() { plan::printPlan(plan::PlanPrint::OverdueByDistance); }
void PrintFichaProgMante() { plan::printPlan(plan::PlanPrint::Sheet); }
void PrintFichasTareasProgMante() { plan::printPlan(plan::PlanPrint::AllSheets); }
void PrintFichasTareasProgManteAtrasadas() { plan::printPlan(plan::PlanPrint::OverdueSheets); }

// Each name here has to agree with the text callers use, as the plan's list does for its three
// print buttons.
KELN_PROCEDURE(PrintProgMante)
KELN_PROCEDURE(PrintProgManteDeta)
KELN_PROCEDURE(PrintProgManteAtrasado)
KELN_PROCEDURE(PrintProgManteAtrasadoDeta)
KELN_PROCEDURE(PrintProgManteporHacer)
KELN_PROCEDURE(PrintProgManteporHacerDeta)
KELN_PROCEDURE(PrintProgManteAtrasadoxHrs)
KELN_PROCEDURE(PrintProgManteAtrasadoxKms)
KELN_PROCEDURE(PrintFichaProgMante)
KELN_PROCEDURE(PrintFichasTareasProgMante)
KELN_PROCEDURE(PrintFichasTareasProgManteAtrasadas)
