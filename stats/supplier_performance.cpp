/*
 * Groups the works of a cost run by contractor, ranks the groups in three tables and hands these
 * to the share report as text. Building a SupplierTablesOf reads the run once and settles each
 * contractor's mean; tables() then sorts copies of that one list, so the three tables rest on the
 * same sums. printSupplierPerformance turns each line into two sets of cells, one for the page and
 * one for export, and their order has to match the headings it sets.
 */
#include "supplier_performance.h"

#include "share_report.h"

#include "platform/db/clipped.h"
#include "platform/db/collation.h"

#include <algorithm>

namespace stats {
namespace {

// Running sums of one contractor. works, amount and minutes take in every work, while ratingSum
// and rated take in rated works alone, so rated can be smaller than works.
struct Supplier {
    QString name{};
    qint64 ratingSum = 0;
    qint64 rated = 0;
    db::Dec amount{};
    int works = 0;
    qint64 minutes = 0;
    db::Dec mean{};   // what the table by rating orders by
};

// The list comes in by value, so sorting leaves the caller's in the order met, which the next
// table's ties depend on.
template <class Key>
QList<Supplier> sortedDescending(QList<Supplier> list, Key key)
{
    // equal values keep the order the suppliers were met in
    std::stable_sort(list.begin(), list.end(), [&](const Supplier& a, const Supplier& b) { return key(b) < key(a); });
    return list;
}

QString wordOfSums(qint64 ratingSum, qint64 rated)
{
    // Whole-number division cuts the fraction: 14 over 4 rated works gives 3, "BUE". The test for
    // 0 avoids a division by zero and leaves the word empty.
    return rated == 0 ? QString() : ratingWord(db::Dec(ratingSum / rated));
}

class SupplierTablesOf {
public:
    SupplierTablesOf(const CostRun& run, SupplierForm form)
    {
        // Rows without a task are left out here, so they count in no line and no total. Going by
        // date makes "first met" mean the contractor's earliest work.
        for (const CostRow* row : run.inOrder(CostOrder::ByDate, [](const CostRow& r) { return r.CODIDENTTAM > 0; })) {
            // Works keep the supplier as it was typed then (earlier releases stored any
            // spelling), so one contractor is one line by the rule of the same name.
            const QString name = db::clipped(row->CODIDENTPROV);
            auto s = std::find_if(suppliers_.begin(), suppliers_.end(),
                                  [&](const Supplier& e) { return db::sameName(e.name, name); });
            // insert returns the new element's place, so s is valid below whether the contractor
            // was found or has just been added.
            if (s == suppliers_.end())
                s = suppliers_.insert(suppliers_.end(), Supplier{.name = db::foldedName(name)});
            const qint64 rating = row->PUNTAJE.rounded();
            s->amount += row->PRECIO;
            ++s->works;
            s->minutes += row->TOTMINU;
            // A rating that rounds to 0 or less means unrated: the work still adds its amount,
            // time and count, but does not pull the mean down.
            if (rating > 0) {
                s->ratingSum += rating;
                ++s->rated;
            }
            // Sums over all the works taken, whichever table later leaves a contractor out; the
            // first two tables use them as totals and as the base of their shares.
            amount_ += row->PRECIO;
            minutes_ += row->TOTMINU;
            ++works_;
        }
        for (Supplier& s : suppliers_) {
            s.mean = meanRating(s.ratingSum, s.rated);
            // Cutting comes before any sorting: means of 3.7 and 3.2 both become 3 and tie, so the
            // contractor met first leads. The listing keeps 3.7 ahead of 3.2.
            if (form == SupplierForm::Statistics)
                s.mean = s.mean.truncated(0);
        }
    }

    QList<SupplierTable> tables() const
    {
        QList<SupplierTable> out;
        {
            SupplierTable t{.heading = QStringLiteral("Distribución x importes")};
            qint64 ratingSum = 0, rated = 0;
            // Contractors whose amount is zero or negative get no line, yet their works stay in
            // this table's total count, time and amount.
            for (const Supplier& s : sortedDescending(suppliers_, [](const Supplier& s) { return s.amount; }))
                if (s.amount > db::Dec(0))
                    t.lines.append(line(s, percentOf(s.amount, amount_), ratingSum, rated));
            t.total = {.text = QStringLiteral("Total: "), .amount = amount_, .share = percentOf(amount_, amount_),
                       .count = int(works_), .time = durationText(minutes_), .word = wordOfSums(ratingSum, rated)};
            out.append(t);
        }
        {
            SupplierTable t{.heading = QStringLiteral("Distribución x trabajos realizados")};
            qint64 ratingSum = 0, rated = 0;
            for (const Supplier& s : sortedDescending(suppliers_, [](const Supplier& s) { return s.works; }))
                if (s.works > 0)
                    t.lines.append(line(s, percentOf(s.works, db::Dec(works_)), ratingSum, rated));
            t.total = {.text = QStringLiteral("Total: "), .amount = amount_,
                       .share = percentOf(db::Dec(works_), db::Dec(works_)), .count = int(works_),
                       .time = durationText(minutes_), .word = wordOfSums(ratingSum, rated)};
            out.append(t);
        }
        {
            SupplierTable t{.heading = QStringLiteral("Distribución x desempeño")};
            qint64 ratingSum = 0, rated = 0, minutes = 0;
            int works = 0;
            db::Dec amount;
            // This table leaves out contractors without a rated work, so its totals are added up
            // from the lines shown instead of taken from the run. A contractor with one rated work
            // out of three still brings in all three works.
            for (const Supplier& s : sortedDescending(suppliers_, [](const Supplier& s) { return s.mean; })) {
                if (s.rated <= 0)
                    continue;
                t.lines.append(line(s, db::Dec(), ratingSum, rated));
                amount += s.amount;
                works += s.works;
                minutes += s.minutes;
            }
            t.total = {.text = QStringLiteral("Total: "), .amount = amount, .count = works,
                       .time = durationText(minutes), .word = wordOfSums(ratingSum, rated)};
            out.append(t);
        }
        return out;
    }

private:
    // Each total's word comes from its own table's rated lines.
    static SupplierLine line(const Supplier& s, const db::Dec& share, qint64& ratingSum, qint64& rated)
    {
        // Adds to the caller's sums as a side effect, so call it once for each line that is really
        // appended.
        if (s.rated > 0) {
            ratingSum += s.ratingSum;
            rated += s.rated;
        }
        return {.text = s.name, .amount = s.amount, .share = share, .count = s.works, .time = durationText(s.minutes),
                .word = s.rated > 0 ? ratingWord(s.mean) : QString()};
    }

    QList<Supplier> suppliers_;   // in the order met
    db::Dec amount_;
    qint64 minutes_ = 0;
    qint64 works_ = 0;
};

PrintedLine printed(const SupplierLine& line, bool total)
{
    // The two lists differ in order: the page has share, count, time, word, and the export has
    // count, share, word, time. Moving a cell means moving its heading in printSupplierPerformance
    // too.
    PrintedLine p;
    p.cells = {line.text.left(50), pictured(total ? "@n-21.2" : "@n17.2b", line.amount), pictured("@n6.2b", line.share),
               pictured("@n5b", line.count), line.time, line.word};
    p.exported = {line.text.left(50), pictured("@N15.2", line.amount), pictured("@N6b", line.count),
                  pictured("@N7.2b", line.share), line.word, line.time};
    return p;
}

} // namespace

db::Dec meanRating(qint64 ratingSum, qint64 rated)
{
    // One decimal is kept: 11 over 3 works gives 3.7.
    return db::Dec::divide(db::Dec(ratingSum), db::Dec(rated), 1);
}

QString ratingWord(const db::Dec& mean)
{
    static const char* const words[] = {"MALO", "REGU", "BUE", "MBUE", "EXCE"};
    // The clamp keeps the index inside the five words, but it also turns the 0 of an unrated
    // contractor into "MALO"; callers therefore check for rated works first.
    const qint64 whole = std::clamp<qint64>(mean.toInt(), 1, 5);
    return QString::fromLatin1(words[whole - 1]);
}

QList<SupplierTable> supplierTables(const CostRun& run, SupplierForm form)
{
    return SupplierTablesOf(run, form).tables();
}

QString procedureOfSuppliers(SupplierForm form)
{
    return form == SupplierForm::Statistics ? QStringLiteral("EstadisticaRdtoProveedores")
                                            : QStringLiteral("ListadoRdtoProveedores");
}

void printSupplierPerformance(const CostRun& run, SupplierForm form)
{
    const CostRunParameters& p = run.parameters();
    ShareReportLook look;
    look.procedure = procedureOfSuppliers(form);
    look.title = QStringLiteral("Comparativo de desempeño de contratistas ");
    look.boat = p.boat;
    look.from = p.from;
    look.to = p.to;
    // Only the listing names its filter; the cut to 100 characters counts the leading words as
    // well.
    look.titleLine = form == SupplierForm::Listing && p.filters.any()
                         ? (QStringLiteral("Solo trabajos relacionados con ") + db::clipped(p.filterText)).left(100)
                         : QStringLiteral("Todos los trabajos");
    look.columns = {{QStringLiteral("Nombre o Razón Social "), 0, false}, {QStringLiteral("Importe"), 28},
                    {QStringLiteral("% del total"), 20}, {QStringLiteral("Trabajos realizados"), 20},
                    {QStringLiteral("Tiempo"), 32, false}, {QStringLiteral("Calidad del trabajo"), 18, false}};
    look.exportHeadings = {QStringLiteral("Nombre o Razón Social"), QStringLiteral("Importe"),
                           QStringLiteral("Trabajos realizados"), QStringLiteral("% del total"),
                           QStringLiteral("Calidad del trabajo"), QStringLiteral("Tiempo")};
    look.site.language = form == SupplierForm::Statistics ? QStringLiteral("Spanish") : QStringLiteral("English");
    // Six columns in all, one of 80, four of 20 and one of 30, to go with the six exported cells.
    look.site.columns = {{QString(), QStringLiteral("@s80")}};
    for (int i = 0; i < 4; ++i)
        look.site.columns.append({QString(), QStringLiteral("@s20")});
    look.site.columns.append({QString(), QStringLiteral("@s30")});
    QList<PrintedTable> tables;
    for (const SupplierTable& t : supplierTables(run, form)) {
        PrintedTable pt{.heading = t.heading};
        for (const SupplierLine& line : t.lines)
            pt.lines.append(printed(line, false));
        pt.total = printed(t.total, true);
        tables.append(pt);
    }
    printShareReport(look, tables);
}

} // namespace stats
