#pragma once

#include "cost_rows.h"

#include <QList>
#include <QString>

// How a period's costs divide: between purchases, maintenance and expenses, and
// inside each (purchases item by item, maintenance by task and by maintenance
// type, the tasks by how often and how long, the expenses by concept), each line
// with its share of its category and of the grand total. Three reports print
// it: the cost listings' "Comparativo de gastos", the statistics' twin of it, and
// the maintenance-cost comparison of the works list, which keeps only the tables
// by amount and counts executions instead of showing time.
namespace stats {

enum class PercentageForm {
    Listing,      // ListadoGastosPorcentuales
    Statistics,   // EstadisticaGastosPorcentuales
    Works,        // ListadoTrabajosPorcentuales
};

struct ShareLine {
    QString text{};
    db::Dec amount{};
    db::Dec share{};          // of its category, percent
    db::Dec shareOfTotal{};   // of the grand total, percent
    int count = 0;
    QString time{};

    friend bool operator==(const ShareLine&, const ShareLine&) = default;
};

struct ShareTable {
    QString heading{};
    QList<ShareLine> lines{};
    ShareLine total{};
};

// part ÷ whole × 100 to two decimals, halves away from zero; 0 over a zero whole.
// A share wider than the printed picture is kept as it is.
db::Dec percentOf(const db::Dec& part, const db::Dec& whole);

// "    1 días  1 hrs": the day count right-aligned in five characters, hours and
// minutes in two, each part only when above 0 (the cost listings' percentages).
QString paddedDurationText(qint64 minutes);
// " 1 día 1 hrs", " 2 días", " 1 hrs 15 min": plain digits (the supplier
// listings and the statistics).
QString durationText(qint64 minutes);

// The tables of a run in their order, as the form prints them. Catalogue texts
// (tasks, maintenance types, concepts) are read by id; one not found is blank.
QList<ShareTable> costPercentageTables(const CostRun& run, PercentageForm form);

QString procedureOfPercentages(PercentageForm form);

// Runs the report to its preview over the run's boat and period; returns when the
// preview is closed.
void printCostPercentages(const CostRun& run, PercentageForm form);

} // namespace stats
