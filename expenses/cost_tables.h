#pragma once

#include "stats/cost_rows.h"
#include "stats/period_columns.h"

#include <array>

// The cost tables of a run: its costs spread over the twelve month or year
// columns of its period plus a total, one line per class (the purchases, each
// maintenance type or task, each expense concept), with the maintenance and
// expense subtotals and the final totals. Amounts are rounded to whole units row
// by row before they are summed, so a line shows the sum of what its rows show.
namespace expenses {

enum class CostTable {
    ByClass,   // ListadoGastosCompletoAnalitico
    ByTask,    // ListadoGastosCompletoAnaliticoxTarea: maintenance split by task
};

struct CostTableLine {
    QString text{};
    std::array<db::Dec, stats::kPeriodColumnCount + 1> amounts{};   // the twelve columns, then the total
    bool subtotal = false;
};

// The lines as the table prints them, totals included; none when the period has
// no columns. Catalogue rows not found label their line "N/A".
QList<CostTableLine> costTableLines(const stats::CostRun& run, CostTable table, const stats::PeriodColumns& columns);

QString procedureOfTable(CostTable table);

// Runs the table to its preview (landscape). A period beyond the twelve year
// columns is refused with a message and lists no line.
void printCostTable(CostTable table, const stats::CostRun& run);

} // namespace expenses
