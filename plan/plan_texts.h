#pragma once

#include "boats/plan_list.h"
#include "platform/db/field.h"

#include <QString>
#include <QtGlobal>

// The texts the plan lists, listings and task sheets show of a plan row: where the
// task is done (three lines), how often (the period word and the "every" text) and
// when it is next due. Plain functions, so that every window and report that shows
// a plan row says the same of it.
namespace plan {

// Whether a one-letter flag of a plan row is ticked ('X').
bool ticked(const db::String& flag);

// When a plan row's task comes round, as the row stores it.
struct Schedule {
    bool annual = false;
    bool semiannual = false;
    bool quarterly = false;
    bool monthly = false;
    bool weekly = false;
    qint64 everyHours = 0;      // 0: no hours interval
    qint64 everyDistance = 0;   // 0: no distance interval
    qint32 nextDate = 0;        // day number; 0: none
    qint64 nextHours = 0;
    qint64 nextDistance = 0;
};
Schedule scheduleOfPlanRow();   // the row in the PROGMANT buffer

// The component a plan row's task is done on (every id 0: the hull), as the
// register's plan lists name it.
using PlanComponents = boats::PlanComponent;
PlanComponents componentsOfPlanRow();   // the row in the PROGMANT buffer

// The widths the plan list gives its texts; a longer text is cut there.
inline constexpr int kPeriodWidth = 10;
inline constexpr int kIntervalWidth = 20;
inline constexpr int kDueWidth = 25;
inline constexpr int kWhereWidth = 115;

// The period word: of the ticked periods the last in the order Anual, Semestral,
// Trimestral, Mensual, Semanal; empty when none is.
QString periodText(const Schedule& s);

// Every how many hours and units of distance: "  100 hrs.", "   500 mn",
// "  100 hrs. ó    500 mn" cut at `width` (numbers right-aligned in 5 and 6).
QString intervalText(const Schedule& s, const QString& distanceUnit, int width = kIntervalWidth);

// When next due: "El 14/12/2026" when a next date is set (whatever else is);
// otherwise "A las " + hours in 9 + " hrs.", "Al llegar a " + distance in 9 + unit,
// or both joined by " ó al llegar a ", cut at `width`; empty when nothing is set.
QString dueText(const Schedule& s, const QString& distanceUnit, int width = kDueWidth);

// Where the task is done, as three lines ("A realizar en el motor ...", its engine
// for a leg, the owner of a part). A hull task has three blank lines; a component
// the register no longer holds reads as blank values between the words. Every read
// keeps the buffers and positions of the register's tables.
struct WhereLines {
    QString first;
    QString second;
    QString third;
};
WhereLines whereDone(const PlanComponents& c);

// What a plan row says of when its task was last done.
struct LastDone {
    qint32 date = 0;   // day number; 0: never
    qint64 hours = 0;
    qint64 distance = 0;
};
LastDone lastDoneOfPlanRow();   // the row in the PROGMANT buffer

// The overdue list's three texts of a row, each cut at 50: how often ("Mensual-  100hr",
// "Cada   100hr"), when last done ("01/02/2026-  350hr", "Con   350hr") and when it
// should have been done ("01/03/2026-  450hr", "A las   450 hrs."), the distance
// after the hours with the unit's label.
inline constexpr int kOverdueTextWidth = 50;
struct OverdueRowTexts {
    QString every;
    QString last;
    QString next;
};
OverdueRowTexts overdueRowTexts(const Schedule& s, const LastDone& last, const QString& distanceUnit);

// The period text of the listings and task sheets, cut at 50: the period word, then
// "Cada: 100 hrs." or " ó cada: 100 hrs." and the same with the distance and the
// unit in its whole six characters ("Cada: 100 hrs. ó cada: 500 kms.  "); plain
// numbers, a negative one too. The counter listings say "hs. de uso" and the unit
// followed by "de uso".
inline constexpr int kListingPeriodWidth = 50;
enum class CounterWords { Plain, OfUse };
QString listingPeriodText(const Schedule& s, const QString& distanceUnit, CounterWords words = CounterWords::Plain);

// The task sheet's next due point, cut at 100: "El 15/03/2011", " ó a las       250 hrs.",
// " ó al llegar a       800 kms." for each next value set (numbers in nine places).
inline constexpr int kSheetDueWidth = 100;
QString sheetDueText(const Schedule& s, const QString& distanceUnit);

// Where the listings say a task is done: the component line ("En Motor: brand
// Modelo: model Serie: serial", "En Pata: ...", "En <class> Marca: ...") cut at 90,
// and for a part task the part line ("En <part class> Marca: ...") cut at 120 with
// the part's host as the component line. A record that is gone reads as blank values.
inline constexpr int kComponentLineWidth = 90;
inline constexpr int kPartLineWidth = 120;
struct ListingLines {
    QString component;
    QString part;
};
ListingLines listingLines(const PlanComponents& c);

// A number as a right-aligned picture of `width` positions shows it (no grouping).
QString rightAligned(qint64 value, int width);

} // namespace plan
