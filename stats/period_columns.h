#pragma once

#include <QList>
#include <QStringList>

// The twelve columns of the summary tables of a period: months when the period
// lies within twelve months from the month it begins in, else years when it lies
// within twelve years from its first year, else none (the table refuses the
// period). Every date of an accepted period falls in one of the columns.
namespace stats {

struct PeriodColumns {
    enum class Mode { None, Months, Years };

    Mode mode = Mode::None;
    QList<qint32> keys;      // the twelve columns' keys: year × 100 + month, or the year
    QStringList headings;    // "MAR", … or "2004", …

    bool accepted() const { return mode != Mode::None; }
    // The key of a date in this mode (0 when there are no columns).
    qint32 keyOf(qint32 day) const;
    // The column (0 to 11) of a date; -1 when it falls in none.
    int columnOf(qint32 day) const;
};

inline constexpr int kPeriodColumnCount = 12;

PeriodColumns periodColumns(qint32 from, qint32 to);

// The month as the tables head it: 1 "ENE" .. 12 "DIC".
QString monthHeading(int month);

} // namespace stats
