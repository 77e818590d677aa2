/*
 * Sorts a run's cost rows into purchases, maintenance and expenses, and turns them into share
 * tables with amounts, percentages, counts and durations. Constructing Tables walks the run once,
 * by date, and gathers entries and totals; its table methods then only read that state, so the
 * totals are complete before the first percentage is worked out. printCostPercentages builds the
 * report's look, turns the table lines into cells for print and export, and hands both to
 * printShareReport. The form chosen by the caller decides which tables appear, whether time is
 * shown and how durations are written.
 */
#include "cost_percentages.h"

#include "catalogue_texts.h"
#include "share_report.h"

#include "platform/db/clipped.h"

#include <algorithm>

namespace stats {
namespace {

// One entry of the task list: a task of maintenance (per concept where works
// carry one), a concept of expense, or all purchases.
struct TaskEntry {
    quint16 klass = 0;   // the cost row's class: 0 purchase or work, else the expense concept
    qint32 type = 0;
    qint32 task = 0;
    db::Dec amount{};
    int count = 0;
    qint64 minutes = 0;
};

// One maintenance type summed over the rows that carry it, whether works or expenses; a row
// without a type enters no such entry.
struct TypeEntry {
    qint32 type = 0;
    db::Dec amount{};
    int count = 0;
    qint64 minutes = 0;
};

// Purchases, maintenance and expenses share no row. Fuel is a part of expenses, so grand() leaves
// it out; adding it would count it twice.
struct Totals {
    db::Dec purchases;
    db::Dec maintenance;
    db::Dec expenses;   // fuel included
    db::Dec fuel;
    qint64 minutes = 0;
    db::Dec grand() const { return purchases + maintenance + expenses; }
};

// Equal sort values keep the order they were met in.
template <class T, class Key>
QList<T> sortedDescending(QList<T> list, Key key)
{
    // Sorts its own by-value copy, so the stored lists keep the order met and each table breaks
    // ties from that same order. The comparison must stay strict: with "not less" instead, equal
    // keys would break the ordering std::stable_sort requires.
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return key(b) < key(a); });
    return list;
}

const db::Dec kHundred(100);

// Gathers in the constructor, reports through tables(). It keeps pointers to the run's rows, so
// the run must outlive it.
class Tables {
public:
    Tables(const CostRun& run, PercentageForm form) : form_(form)
    {
        for (const CostRow* row : run.inOrder(CostOrder::ByDate)) {
            // Entries are keyed by concept and task together. Rows of (0,0) at 200, (0,7) at 50
            // and (0,7) at 30 give two entries: purchases with 200, and task 7 with 80 and a count
            // of 2. The maintenance type is not part of the key, so one task done under two types
            // stays one entry.
            auto t = std::find_if(tasks_.begin(), tasks_.end(), [row](const TaskEntry& e) {
                return e.klass == row->CENTROGASTO && e.task == row->CODIDENTTAM;
            });
            // The insertion may move the list's storage, so the iterator is taken anew from insert
            // before the sums below use it.
            if (t == tasks_.end())
                t = tasks_.insert(tasks_.end(), TaskEntry{.klass = row->CENTROGASTO, .type = row->TIPOMANTEN,
                                                 .task = row->CODIDENTTAM});
            t->amount += row->PRECIO;
            ++t->count;
            t->minutes += minutesOf(*row);
            // Independent of the split below: a typed row is summed here and also in one of the
            // three totals.
            if (row->TIPOMANTEN > 0) {
                auto m = std::find_if(types_.begin(), types_.end(),
                                      [row](const TypeEntry& e) { return e.type == row->TIPOMANTEN; });
                if (m == types_.end())
                    m = types_.insert(types_.end(), TypeEntry{.type = row->TIPOMANTEN});
                m->amount += row->PRECIO;
                ++m->count;
                m->minutes += minutesOf(*row);
            }
            // The task is tested before the concept, so a work with task 7 and concept 3 is
            // maintenance and not an expense. Each row lands in just one of the three branches,
            // which is what lets grand() add them up.
            if (row->CODIDENTTAM > 0) {
                totals_.maintenance += row->PRECIO;
                totals_.minutes += minutesOf(*row);
            } else if (row->CENTROGASTO == 0) {
                totals_.purchases += row->PRECIO;
            } else {
                totals_.expenses += row->PRECIO;
                // Concept 1 is the fuel; its price has already gone into the expenses and is noted
                // here a second time only to split that sum.
                if (row->CENTROGASTO == 1)
                    totals_.fuel += row->PRECIO;
            }
        }
        // The same rows as the purchases total, less those priced at zero or below: these still
        // count in the total but get no line of their own.
        purchaseRows_ = run.inOrder(CostOrder::ByDate, [](const CostRow& r) {
            return r.CENTROGASTO == 0 && r.CODIDENTTAM == 0 && r.PRECIO > db::Dec(0);
        });
        // The rows arrive by date and the sort is stable, so two purchases of the same price stay
        // in date order.
        std::stable_sort(purchaseRows_.begin(), purchaseRows_.end(),
                         [](const CostRow* a, const CostRow* b) { return b->PRECIO < a->PRECIO; });
    }

    QList<ShareTable> tables() const
    {
        // The order of appending is the order of the report. A category whose total is not above
        // zero gets no table, while the general one is there even for an empty run.
        QList<ShareTable> out;
        out.append(general());
        if (totals_.purchases > db::Dec(0))
            out.append(purchases());
        if (totals_.maintenance > db::Dec(0)) {
            out.append(tasksByAmount());
            out.append(byType());
            // For Works the gathered minutes are all 0, so a table by time would have nothing to
            // share out; the one by count is left out with it.
            if (form_ != PercentageForm::Works) {
                out.append(tasksByCount());
                out.append(tasksByTime());
            }
        }
        if (totals_.expenses > db::Dec(0))
            out.append(expenses());
        return out;
    }

private:
    // The one place where the form affects the gathering: for Works the minutes of entries and
    // totals stay 0.
    qint64 minutesOf(const CostRow& row) const { return form_ == PercentageForm::Works ? 0 : row.TOTMINU; }

    // Listing pads the numbers to fixed widths, Statistics does not, and Works gets an empty text.
    QString time(qint64 minutes) const
    {
        switch (form_) {
        case PercentageForm::Listing: return paddedDurationText(minutes);
        case PercentageForm::Statistics: return durationText(minutes);
        case PercentageForm::Works: break;
        }
        return {};
    }

    ShareTable general() const
    {
        ShareTable t{.heading = QStringLiteral("Distribución general de gastos")};
        const db::Dec grand = totals_.grand();
        // Amounts of zero or below give no line. With purchases 500, maintenance 300 and expenses
        // 200, of which fuel 150, the shares are 50.00, 30.00 and 20.00, then 15.00 for fuel and
        // 5.00 for the rest. The last two split the expenses line, so the lines add up to more
        // than the total.
        const auto line = [&](const char* text, const db::Dec& amount) {
            if (amount > db::Dec(0))
                t.lines.append({.text = QString::fromUtf8(text), .amount = amount,
                                .shareOfTotal = percentOf(amount, grand)});
        };
        line("Inversiones/Compras: ", totals_.purchases);
        line("Mantenimiento: ", totals_.maintenance);
        line("Gastos totales: ", totals_.expenses);
        line("     Combustible: ", totals_.fuel);
        line("     Otros gastos: ", totals_.expenses - totals_.fuel);
        t.total = {.text = QStringLiteral("Total: "), .amount = grand, .shareOfTotal = percentOf(grand, grand)};
        return t;
    }

    ShareTable purchases() const
    {
        ShareTable t{.heading = QStringLiteral("Distribución de inversiones/compras")};
        for (const CostRow* row : purchaseRows_)
            t.lines.append({.text = row->DESCRIPCION, .amount = row->PRECIO,
                            .share = percentOf(row->PRECIO, totals_.purchases),
                            .shareOfTotal = percentOf(row->PRECIO, totals_.grand())});
        t.total = {.text = QStringLiteral("Total: "), .amount = totals_.purchases, .share = kHundred,
                   .shareOfTotal = percentOf(totals_.purchases, totals_.grand())};
        return t;
    }

    // Shared by the three tables by task. The first share is of maintenance, the second of the
    // grand total; a task with no text in the catalogue keeps its line, with an empty description.
    ShareLine taskLine(const TaskEntry& e) const
    {
        return {.text = taskText(e.task).value_or(QString()), .amount = e.amount,
                .share = percentOf(e.amount, totals_.maintenance),
                .shareOfTotal = percentOf(e.amount, totals_.grand()), .count = e.count, .time = time(e.minutes)};
    }

    // Closes the four maintenance tables. It sets no count, and its amount covers every work,
    // including tasks whose lines were dropped.
    ShareLine maintenanceTotal() const
    {
        return {.text = QStringLiteral("Total: "), .amount = totals_.maintenance, .share = kHundred,
                .shareOfTotal = percentOf(totals_.maintenance, totals_.grand()), .time = time(totals_.minutes)};
    }

    ShareTable tasksByAmount() const
    {
        ShareTable t{.heading = QStringLiteral("Distribución de gastos de mantenimiento")};
        // The list also holds purchases and expenses, which the test on the task leaves out. A
        // task that occurs under two concepts has two entries, and so two lines with the same
        // text.
        for (const TaskEntry& e : sortedDescending(tasks_, [](const TaskEntry& e) { return e.amount; }))
            if (e.task > 0 && e.amount > db::Dec(0))
                t.lines.append(taskLine(e));
        t.total = maintenanceTotal();
        return t;
    }

    // Expense rows carrying a maintenance type count here too, while the shares and
    // the total are the maintenance's, as in the table by task: a type is read as a
    // part of what maintenance cost, its lines need not add up to the total.
    ShareTable byType() const
    {
        ShareTable t{.heading = QStringLiteral("Distribución de gastos x tipo de mantenimiento")};
        // Unlike the table by task amount, this one drops no type for an amount of zero.
        for (const TypeEntry& e : sortedDescending(types_, [](const TypeEntry& e) { return e.amount; }))
            t.lines.append({.text = maintenanceTypeText(e.type).value_or(QString()), .amount = e.amount,
                            .share = percentOf(e.amount, totals_.maintenance),
                            .shareOfTotal = percentOf(e.amount, totals_.grand()), .count = e.count,
                            .time = time(e.minutes)});
        t.total = maintenanceTotal();
        return t;
    }

    ShareTable tasksByCount() const
    {
        ShareTable t{.heading = QStringLiteral("Tareas de mantenimiento más repetitivas")};
        // No test on the amount here: a task that cost nothing still shows how often it was done.
        for (const TaskEntry& e : sortedDescending(tasks_, [](const TaskEntry& e) { return e.count; }))
            if (e.task > 0)
                t.lines.append(taskLine(e));
        t.total = maintenanceTotal();
        return t;
    }

    ShareTable tasksByTime() const
    {
        ShareTable t{.heading = QStringLiteral("Tareas de mantenimiento x tiempo de ejecución")};
        const db::Dec minutes(totals_.minutes);
        for (const TaskEntry& e : sortedDescending(tasks_, [](const TaskEntry& e) { return e.minutes; })) {
            if (e.task <= 0)
                continue;
            ShareLine line = taskLine(e);
            // Both percentages are of time here, replacing the cost shares from taskLine: 90 of
            // 360 minutes gives 25.00 in each column. The amount beside them is still the cost.
            line.share = line.shareOfTotal = percentOf(db::Dec(e.minutes), minutes);
            t.lines.append(line);
        }
        t.total = maintenanceTotal();
        // maintenanceTotal gives the maintenance's share of the grand total, which would not fit a
        // column that holds shares of time.
        t.total.shareOfTotal = kHundred;
        return t;
    }

    ShareTable expenses() const
    {
        // printCostPercentages recognises this table by its heading text, so the literal there
        // must change together with this one. Its lines carry neither count nor time.
        ShareTable t{.heading = QStringLiteral("Distribución de gastos varios")};
        for (const TaskEntry& e : sortedDescending(tasks_, [](const TaskEntry& e) { return e.amount; }))
            if (e.klass > 0 && e.amount > db::Dec(0))
                t.lines.append({.text = conceptLabel(e.klass), .amount = e.amount,
                                .share = percentOf(e.amount, totals_.expenses),
                                .shareOfTotal = percentOf(e.amount, totals_.grand())});
        t.total = {.text = QStringLiteral("Total: "), .amount = totals_.expenses, .share = kHundred,
                   .shareOfTotal = percentOf(totals_.expenses, totals_.grand())};
        return t;
    }

    PercentageForm form_;
    QList<TaskEntry> tasks_;   // in the order met
    QList<TypeEntry> types_;
    Totals totals_;
    QList<const CostRow*> purchaseRows_;
};

// Makes one line's cells twice, for the printed page and for the export, each with its own
// pictures. Both lists must match, in order and number, the columns and export headings set in
// printCostPercentages: five, and a sixth for time except for Works.
PrintedLine printed(const ShareLine& line, PercentageForm form, bool total)
{
    const bool works = form == PercentageForm::Works;
    const char* amount = total ? "@n-21.2" : works ? "@n17.2" : "@n17.2b";
    PrintedLine p;
    p.cells = {line.text.left(50), pictured(amount, line.amount), pictured("@n6.2b", line.share),
               pictured("@n6.2b", line.shareOfTotal), pictured("@n5b", line.count)};
    p.exported = {line.text.left(50), pictured("@N15.2", line.amount), pictured("@N7.2b", line.share),
                  pictured("@N7.2b", line.shareOfTotal), pictured("@N6b", line.count)};
    if (!works) {
        p.cells.append(line.time);
        p.exported.append(line.time);
    }
    return p;
}

} // namespace

db::Dec percentOf(const db::Dec& part, const db::Dec& whole)
{
    // Multiplies before dividing, so the cut to two decimals happens once, at the end: 1 of 3 is
    // 100 / 3, or 33.33. Lines are worked out one by one, so three such thirds show 99.99 beside a
    // total of 100.
    return db::Dec::divide(part * kHundred, whole, 2);
}

namespace {

// Days, hours and minutes, each part only when above 0, each after a blank; the
// two forms differ in how the numbers are written and the day word.
QString minutesText(qint64 minutes, bool padded)
{
    // 1500 minutes are 1 day, 1 hour and 0 minutes: " 1 día 1 hrs" plain, "    1 días  1 hrs"
    // padded. Zero or a negative value leaves no part above 0, so the text is empty.
    const qint64 d = minutes / 1440;
    const qint64 h = (minutes - d * 1440) / 60;
    const qint64 n = minutes - d * 1440 - h * 60;
    // The width counts only when padding, and a longer number is not cut to it.
    const auto digits = [padded](qint64 value, int width) {
        return padded ? QString::number(value).rightJustified(width) : QString::number(value);
    };
    QString text;
    if (d > 0)
        text = padded ? digits(d, 5) + QStringLiteral(" días")
                      : QLatin1Char(' ') + digits(d, 0) + (d == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
    if (h > 0)
        text = db::clipped(text) + QLatin1Char(' ') + digits(h, 2) + QStringLiteral(" hrs");
    if (n > 0)
        text = db::clipped(text) + QLatin1Char(' ') + digits(n, 2) + QStringLiteral(" min");
    return text;
}

} // namespace

QString paddedDurationText(qint64 minutes)
{
    return minutesText(minutes, true);
}

QString durationText(qint64 minutes)
{
    return minutesText(minutes, false);
}

QList<ShareTable> costPercentageTables(const CostRun& run, PercentageForm form)
{
    // The row pointers live only as long as this temporary, within the call.
    return Tables(run, form).tables();
}

QString procedureOfPercentages(PercentageForm form)
{
    switch (form) {
    case PercentageForm::Statistics: return QStringLiteral("EstadisticaGastosPorcentuales");
    case PercentageForm::Works: return QStringLiteral("ListadoTrabajosPorcentuales");
    case PercentageForm::Listing: break;
    }
    return QStringLiteral("ListadoGastosPorcentuales");
}

void printCostPercentages(const CostRun& run, PercentageForm form)
{
    const CostRunParameters& p = run.parameters();
    const bool works = form == PercentageForm::Works;
    ShareReportLook look;
    look.procedure = procedureOfPercentages(form);
    look.title = works ? QStringLiteral("Comparativo de gastos de mantenimiento") : QStringLiteral("Comparativo de gastos");
    look.boat = p.boat;
    look.from = p.from;
    look.to = p.to;
    // Only a filtered Listing names its filters, the whole line being cut to 100 characters; Works
    // leaves the title line unset.
    if (form == PercentageForm::Listing && p.filters.any())
        look.titleLine = (QStringLiteral("Solo gastos relacionados con ") + db::clipped(p.filterText)).left(100);
    else if (!works)
        look.titleLine = QStringLiteral("Todos los gastos");
    const QString count = works ? QStringLiteral("Ejecuciones") : QStringLiteral("Veces");
    // Columns, export headings and site columns are three parallel lists in the cell order of
    // printed(). A column added to one has to be added to the others and to both cell lists there.
    look.columns = {{QStringLiteral("Descripción"), 0, false}, {QStringLiteral("Importe"), 28},
                    {QStringLiteral("% de la categoría"), 20}, {QStringLiteral("% del total"), 20},
                    {count, works ? 22.0 : 14.0}};
    look.exportHeadings = {QStringLiteral("Descripción"), QStringLiteral("Importe"),
                           QStringLiteral("% de la categoría"), QStringLiteral("% del total"), count};
    if (!works) {
        look.columns.append({QStringLiteral("Tiempo"), 32, false});
        look.exportHeadings.append(QStringLiteral("Tiempo"));
    }
    look.site.language = form == PercentageForm::Statistics ? QStringLiteral("Spanish") : QStringLiteral("English");
    look.site.columns = {{QString(), QStringLiteral("@s80")}};
    for (int i = 0; i < 4; ++i)
        look.site.columns.append({QString(), QStringLiteral("@s20")});
    if (!works)
        look.site.columns.append({QString(), form == PercentageForm::Statistics ? QStringLiteral("@s25")
                                                                               : QStringLiteral("@s30")});
    QList<PrintedTable> tables;
    for (const ShareTable& t : costPercentageTables(run, form)) {
        PrintedTable pt{.heading = t.heading};
        for (const ShareLine& line : t.lines)
            pt.lines.append(printed(line, form, false));
        pt.total = printed(t.total, form, true);
        // the expenses' table is the last one and closes the export without an empty row
        pt.emptyRowAfter = t.heading != QStringLiteral("Distribución de gastos varios");
        tables.append(pt);
    }
    printShareReport(look, tables);
}

} // namespace stats
