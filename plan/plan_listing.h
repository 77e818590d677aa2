#pragma once

#include "platform/db/field.h"
#include "platform/ui/report_process.h"

// The printed plan of the current boat: eight listings (a summary and a detailed
// one alphabetically, of the tasks marked overdue and by next date; the tasks
// overdue by the hour meter or by the distance counter) and the task sheets that go
// on board (the chosen task, every task, the overdue ones).
namespace plan {

enum class PlanPrint {
    Summary,             // PrintProgMante
    Detailed,            // PrintProgManteDeta
    OverdueSummary,      // PrintProgManteAtrasado
    OverdueDetailed,     // PrintProgManteAtrasadoDeta
    PendingSummary,      // PrintProgManteporHacer
    PendingDetailed,     // PrintProgManteporHacerDeta
    OverdueByHours,      // PrintProgManteAtrasadoxHrs
    OverdueByDistance,   // PrintProgManteAtrasadoxKms
    Sheet,               // PrintFichaProgMante
    AllSheets,           // PrintFichasTareasProgMante
    OverdueSheets,       // PrintFichasTareasProgManteAtrasadas
};

// One of them, run to its preview. The plan is marked overdue again before it is
// read, so that nothing that became due since the marks were last set is missed.
// The header names the boat in the BARCOS buffer (the calling list read it); the
// two counter listings read the boat themselves. The buffers are left as they were.
class PlanListing : public ui::ReportProcess {
public:
    explicit PlanListing(PlanPrint what);
    ~PlanListing() override;

protected:
    bool takeRecord() override;
    void done(Outcome outcome) override;

private:
    bool isSheet() const;
    bool isCounterMember() const;
    bool isDetailed() const;
    void select();
    void layOutListing();
    void layOutSheet();
    void addFooter(bool withDate);
    // The labour steps along a key (the listings: as entered; the sheets: by number)
    // and the spares as entered, each group under its heading when it has any.
    void printSteps(db::Key& order);
    void printSpares();
    // The plan row's entries along a key whose text is set, each in its band, under
    // the heading when there is any.
    void printEntries(db::Key& order, const db::TextField& text, const QString& heading, ui::Band& band);

    PlanPrint what_;
    QList<db::Record> saved_;
    bool firstTask_ = true;

    // what is selected
    db::Long boat_;
    db::Long chosen_;
    db::String overdue_{1, QStringLiteral("X")};
    db::Dec counter_;

    // the header's boat, as read when the listing started
    db::String boatName_{30};
    db::Decimal hourMeter_{7, 2};
    db::Decimal distance_{7, 2};

    // each row's texts
    db::String component_{90};   // LOC:MOTOR
    db::String part_{120};       // LOC:PIEZA
    db::String period_{50};      // LOC:PERIODO
    db::String due_{100};        // LOC:PROXI
    db::String heading_{80};     // LOC:TITDETA

    ui::Band& detail_;
    ui::Band& overdueDetail_;   // the same, with the overdue picture
    ui::Band& partLine_;
    ui::Band& componentLine_;
    ui::Band& notes_;
    ui::Band& stepsHeading_;
    ui::Band& step_;
    ui::Band& spare_;
    ui::Band& rule_;
    ui::Band& task_;
    ui::Band& stub_;
};

// Runs one of them: the procedures of the family are this with their member.
void printPlan(PlanPrint what);

} // namespace plan
