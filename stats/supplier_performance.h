#pragma once

#include "cost_percentages.h"

// How the suppliers who did a period's works compare: one line per supplier name
// (a blank name is one supplier too) with the amount, the number of works, the
// time they took and the word of their mean rating, in three tables: by amount,
// by number of works, by rating. The cost listings and the statistics print it;
// the statistics rank suppliers by the whole part of their mean.
namespace stats {

enum class SupplierForm { Listing, Statistics };

// The mean of a supplier's rated works to 0.1, halves up; 0 without a rated work.
db::Dec meanRating(qint64 ratingSum, qint64 rated);
// "MALO", "REGU", "BUE", "MBUE", "EXCE" for the whole part of a mean; a mean
// outside 1..5 (a rating stored outside the scale) takes the nearest word.
QString ratingWord(const db::Dec& mean);

struct SupplierLine {
    QString text{};
    db::Dec amount{};
    db::Dec share{};
    int count = 0;
    QString time{};
    QString word{};

    friend bool operator==(const SupplierLine&, const SupplierLine&) = default;
};

struct SupplierTable {
    QString heading{};
    QList<SupplierLine> lines{};
    SupplierLine total{};
};

QList<SupplierTable> supplierTables(const CostRun& run, SupplierForm form);

QString procedureOfSuppliers(SupplierForm form);

// Runs the report to its preview over the run's boat and period.
void printSupplierPerformance(const CostRun& run, SupplierForm form);

} // namespace stats
