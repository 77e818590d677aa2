#pragma once

#include "incident_links.h"
#include "work_lines.h"
#include "work_rules.h"

#include "boats/edited_boat.h"
#include "platform/ui/form_window.h"

#include <QList>
#include <optional>

class QFormLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui {
class ListPanel;
}

namespace works {

// The wording that tells the work forms apart; their shape is the same.
struct WorkFormTexts {
    const char* title;                 // followed by the name of the work's boat
    const char* taskPrompt;
    const char* taskTip;
    const char* dateTip;
    const char* hoursPrompt;
    const char* hoursTip;
    const char* distancePicture;
    const char* distanceTip;
    const char* supplierPrompt;
    const char* supplierTip;
    const char* supplierButtonTip;
    const char* costPrompt;
    const char* costTip;
    const char* notesTip;
    const char* labourGroup;           // the frame of each list (null: none)
    const char* spareGroup;
    LineList labour;
    LineList spare;
    const char* linesHeading = nullptr;   // above both lists (null: none)
    bool ratingWithNone = false;          // "s/d" offered among the ratings
};

// The wording of the work entry form, which the forms that record a new work in
// another way start from.
const WorkFormTexts& entryFormTexts();

// A form of one maintenance work of a boat (TRABAJOS): the task, what it
// was done on, when and at which counters, by whom, its cost, duration, rating and
// notes, and its labour and spare-part lines, which their own forms write under the
// work's id at once (a new work is added as the form opens, so its lines have a
// work to belong to). The form that enters works, the one that changes them, the
// one that solves an incident and the performing of a planned task are this form
// with parts of their own.
//
// A form builds itself in order: what it shows above the task, then
// addWorkFields(), then the parts of the right column (rightGroup()), then
// addLineLists(). OK checks the duration and the date, then writes the work with
// what writeAlongside() writes in one transaction; a refusal keeps the form open.
//
// The work says whose it is: its title names its boat, the pick lists it calls
// (the boat's engines, secondary engines, accessories, sectors, equipment, pending
// incidents) list that boat's, and a part of another boat is refused, whichever
// boat is current. A new work takes the boat of what it is recorded for
// (newWorkBoat).
class WorkForm : public ui::FormWindow {
    Q_OBJECT
public:
    WorkForm(const QString& procedure, const WorkFormTexts& texts);

    enum class ObjectShown { Choice, Lines };

protected:
    // The work itself, in the left column: with the seven rows that choose what it
    // was done on (entry forms) or the three lines that name it (change forms).
    void addWorkFields(ObjectShown object, bool taskPickList);
    // A framed group in the right column (an empty title: no frame); the fields
    // added next go into it.
    QFormLayout* rightGroup(const QString& title);
    QVBoxLayout* rightColumn() const { return right_; }
    void addLineLists();

    // A button with the description of what it chose beside it, on a row of the
    // current group.
    QLabel* addChoiceRow(const QString& prompt, const QString& tip, std::function<void()> choose,
                         QPushButton** button = nullptr);

    // The incident the work addressed: a row whose button picks one of the boat's
    // pending incidents into incident().
    void addIncidentRow(const QString& prompt);
    IncidentAsRead& incident() { return incident_; }
    const IncidentAsRead& incident() const { return incident_; }

    // Whether the OK says the work solved the incident read (incident()): one dated
    // before the incident is asked about first.
    virtual bool solvesIncident() const { return false; }
    // The other incidents the OK says the work solved (a stored work may have solved
    // several): each dated after the work is asked about too.
    virtual QList<const IncidentAsRead*> alsoSolved() const { return {}; }
    // The boat of a new work, as the form primes it: by default the current boat's,
    // a work entered for the boat the user works with; a work recorded for another
    // record (an incident, a plan row) takes that record's boat.
    virtual qint32 newWorkBoat() const;
    // What the form writes with the work, inside its transaction; false refuses.
    [[nodiscard]] virtual bool writeAlongside() { return true; }
    // After a refused OK (everything rolled back): what the form keeps read is read
    // again as stored now (the incident, by default).
    virtual void afterRefusedWrite();

    void primeFields() override;
    void aboutToShow() override;
    bool validateForm() override;
    [[nodiscard]] bool write() override;
    void onRefresh() override;

    // The work's object after a choice, the owners of a leg or a part with it.
    void chooseObject(ObjectKind kind);

    const db::Long& workId() const { return work_; }

private:
    struct ObjectRow {
        ObjectKind kind;
        const char* prompt;
        const char* tip;
        const char* pickList;
        db::Long* pickedId;
        QLabel* description = nullptr;
        QPushButton* button = nullptr;
    };

    void chooseIncident();
    void addObjectChoice();
    void addObjectLines();
    QFormLayout* leftGroup(const QString& title);

    WorkFormTexts texts_;
    bool taskPickList_ = false;   // the task is chosen or typed here (not the change form's)
    QFormLayout* left_;
    QVBoxLayout* right_;
    db::Long work_;   // the lines listed are this work's
    QList<ObjectRow> objectRows_;
    QList<QLabel*> objectLines_;
    QList<QPushButton*> ownButtons_;
    QList<ui::ListPanel*> lineLists_;
    IncidentAsRead incident_;
    QLabel* incidentDescription_ = nullptr;
    std::optional<boats::EditedBoat> edited_;   // the work's boat, for its pick lists
};

} // namespace works
