#pragma once

#include "period_columns.h"
#include "voyage_measure.h"

#include "platform/db/dec.h"

#include <QStringList>
#include <array>

// The comparative table: a period's voyages, crews, durations, distances, engine
// hours, fuel and costs, and the boat's investments, works and sundry expenses,
// over the twelve month or year columns of the period plus a total. A voyage goes
// wholly into the column of its own date, even when it ends in the next month; a
// cost item into the column of its date.
namespace stats {

class ComparativeGrid {
public:
    static constexpr int kRows = 17;
    static constexpr int kCells = kPeriodColumnCount + 1;   // the twelve columns, then the total

    // The rows' sums; the durations in minutes, the engine times too.
    enum Row {
        Voyages = 1,
        Crew,
        DurationMinutes,
        Distance,
        EngineMinutes,
        Fuel,
        VoyageCosts = 10,
        Investments = 13,
        Works,
        Expenses,
    };

    explicit ComparativeGrid(PeriodColumns columns) : columns_(std::move(columns)) {}

    const PeriodColumns& columns() const { return columns_; }
    // Whether a voyage was taken or a cost item of the period met: only then are
    // the rows printed.
    bool hasData() const { return hasData_; }
    // Row 1 to 17, cell 0 to 12.
    const db::Dec& cell(int row, int column) const { return cells_[row - 1][column]; }

    // A voyage dated `date`; in no cell, the total included, when the date has no column.
    void addVoyage(qint32 date, const VoyageMeasure& voyage);
    // A cost item of row 13, 14 or 15 at its date.
    void addCost(Row row, qint32 date, const db::Dec& amount);

private:
    void add(int row, int column, const db::Dec& amount);

    PeriodColumns columns_;
    std::array<std::array<db::Dec, kCells>, kRows> cells_{};
    bool hasData_ = false;
};

// The cost items of the boat in the period: each purchase once (the boat, its
// engines with their legs and parts, secondary engines, accessories, equipment)
// in row 13, each work of non-zero amount in row 14, each expense of non-zero
// amount in row 15 (those of voyages too). The buffers are kept.
void addCostItems(ComparativeGrid& grid, qint32 from, qint32 to, qint32 boat);

// The printed rows: label and the thirteen cells as shown.
struct ComparativeLine {
    QString label;
    QStringList cells;
};
struct ComparativeUnits {
    QString distance;
    QString volume;
    QString speed;
};
QList<ComparativeLine> comparativeLines(const ComparativeGrid& grid, const ComparativeUnits& units);

// Hours as days and hours, ten characters: "  3ds  5hs" for 77.5 hours; minutes
// are not shown, nothing for less than an hour.
QString daysAndHoursText(const db::Dec& hours);

} // namespace stats
