#pragma once

#include "platform/db/field.h"
#include "platform/ui/window.h"

class QLineEdit;
class QPushButton;

// "Impresión de informes estadísticos": a period of the current boat and three
// prints of it — the voyage summaries, the comparative table of voyages followed
// by the cost statistics, and the cost statistics alone. Every print takes the
// period (and no place or waterway filter) through keln3's period variables, set
// just before it starts; the window stays open for another print.
namespace stats {

class StatisticsWindow : public ui::Window {
public:
    StatisticsWindow();

    QLineEdit* fromEntry() const { return fromEntry_; }
    QLineEdit* toEntry() const { return toEntry_; }
    QPushButton* summariesButton() const { return summaries_; }
    QPushButton* analyticButton() const { return analytic_; }
    QPushButton* percentagesButton() const { return percentages_; }

    void printSummaries();
    void printAnalytic();
    void printPercentages();

protected:
    void aboutToShow() override;

private:
    QLineEdit* dateEntry(db::Date& date);
    void showDates();
    // The period is there and in order; otherwise the focus goes to the date to
    // mend, without a message.
    bool periodReady();
    void setPeriodVariables();

    // the boat current as the window opened, which it prints: it closes when
    // another is made current
    qint32 boat_ = 0;
    db::Date from_;
    db::Date to_;
    QLineEdit* fromEntry_ = nullptr;
    QLineEdit* toEntry_ = nullptr;
    QPushButton* summaries_ = nullptr;
    QPushButton* analytic_ = nullptr;
    QPushButton* percentages_ = nullptr;
};

} // namespace stats
