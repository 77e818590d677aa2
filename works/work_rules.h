#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The rules every form that records or changes a maintenance work keeps: the work
// entry and change forms, the form that solves an incident with a work and the
// performing of a planned task. Plain functions, so that the forms, the browses and
// the listings never disagree.
namespace works {

// What a work was done on: the boat itself (every id 0) or one object. A work on a
// leg also names the leg's engine, and a work on a part the part's own engine, leg
// and secondary engine, so that the works of an engine include those on its legs
// and parts.
struct WorkObject {
    qint32 engine = 0;
    qint32 secondaryEngine = 0;
    qint32 leg = 0;
    qint32 part = 0;
    qint32 accessory = 0;
    qint32 sector = 0;
    qint32 equipment = 0;

    bool isBoat() const { return *this == WorkObject{}; }
    friend bool operator==(const WorkObject&, const WorkObject&) = default;
};

enum class ObjectKind { Engine, SecondaryEngine, Leg, Part, Accessory, Sector, Equipment };

// Choosing one object clears every other.
WorkObject engineChosen(qint32 engine);
WorkObject secondaryEngineChosen(qint32 secondaryEngine);
WorkObject legChosen(qint32 leg, qint32 legsEngine);
// A part carries its own engine, leg and secondary engine (any may be 0); a part on
// a leg carries that leg's engine, whatever engine the part names.
WorkObject partChosen(qint32 part, qint32 partsEngine, qint32 partsLeg, qint32 partsSecondaryEngine,
                      qint32 legsEngine);
WorkObject accessoryChosen(qint32 accessory);
WorkObject sectorChosen(qint32 sector);
WorkObject equipmentChosen(qint32 equipment);

// The id a work holds for one kind of object.
qint32 idOf(const WorkObject& object, ObjectKind kind);

// A planned work is late when it was done after any of the due points the task had:
// its due date, due hours or due distance (a due point of 0 is none). Done exactly
// at a due point is on time.
struct DuePoint {
    qint32 date = 0;
    qint64 hours = 0;
    qint64 distance = 0;
};
struct DoneAt {
    qint32 date = 0;
    qint64 hours = 0;
    qint64 distance = 0;
};
bool isLate(const DuePoint& due, const DoneAt& done);

// When a planned work should have been done, as its change form shows it ("El
// 01/03/2026 ó a las 250 hrs.", "Al llegar a 1500 mn"), at most 60 characters.
QString dueText(const DuePoint& due, const QString& distanceUnit);

// The duration of a work: hours 0 to 24 and minutes 0 to 60 (a whole day or hour
// may be typed either way); days only as many as their field holds.
enum class DurationFault { None, Hours, Minutes };
DurationFault durationFault(qint64 hours, qint64 minutes);
QString durationMessage(DurationFault fault);

// The solution date an incident keeps once a work has said whether it solved it:
// the latest date of the works that solved it, this one among them when it did,
// whatever order they were saved in (0 for none: pending). A work that merely
// addressed it, still linked, keeps nothing solved.
qint32 solutionDate(qint32 workDate, bool solvedByThisWork, qint32 latestOtherSolver);

// A work that says it solved an incident of a later date is asked about before it
// is saved (a date mistyped would date the solution before the problem): the
// question, or nothing when the work is not dated before the incident. A work that
// solved several is asked about each, the question naming it (`description`).
QString solvedBeforeIncidentQuestion(qint32 workDate, qint32 incidentDate, const QString& description = {});

// What a work's form says of the incidents the work is linked to besides the one it
// shows: a line each, whether the work solved it or only addressed it, with its
// description and date. Empty for none.
struct OtherIncident {
    QString description;
    qint32 date = 0;
    bool solved = false;
};
QString otherIncidentsText(const QList<OtherIncident>& others);
// The same from the incident's side: an incident whose date is moved past its
// solution date (the latest of its solving works) is asked about before it is
// saved; the question, or nothing when it is pending or not dated after it.
QString incidentAfterItsSolutionQuestion(qint32 incidentDate, qint32 solutionDate);

} // namespace works
