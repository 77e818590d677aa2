#pragma once

#include "voyage_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace voyages {

// A person on board, with the position held and the licence held for it (as the
// crew row or the crew change that put the person there recorded them).
struct CrewMember {
    qint32 person = 0;
    qint32 level = 0;
    qint32 position = 0;
    QString positionName;
    QString licence;
    friend bool operator==(const CrewMember&, const CrewMember&) = default;
};

// What a crew change's letter (VMP:CODMOV) says: 'E' the person embarked; any
// other letter reads as a departure. Every list, rule and count reads it here.
bool embarks(const QString& move);
QString moveCaption(const QString& move);   // "Embarcó" or "Desembarcó"

// Whether a crew change counts at a moment: changes up to the moment itself, or
// only those strictly before it (a change does not see one at its own moment).
enum class UpTo { Including, Before };

// The crew on board of a voyage at a moment: the crew at embarkation (VIAJESPASA)
// brought up to date by the voyage's crew changes (on any of its legs) up to that
// moment. Changes apply in the order they happened (move date and time, then
// their leg's departure), never in the order of their key, which groups them by
// the leg's departure place first and would let an earlier change override a
// later one. A change that leaves someone who is not on board changes nothing. In
// the order of the embarkation crew, newcomers after it; the buffers are kept.
QList<CrewMember> crewOnBoard(qint32 voyage, const Moment& at, UpTo upTo = UpTo::Including);

// The crew of a voyage: everyone who sailed any of its legs, that is everyone on
// board at some moment between a leg's departure and its arrival (aboard as it
// departs, or embarked on the way; a leg not arrived runs on). A change at the
// port between two legs is the next leg's, as the official crew lists replay it;
// one after the last arrival, or undone before any leg departs, sails nothing.
// The crew at embarkation first, then each newcomer once, with the position of the
// first embarkation; in hierarchy order (sortByRank). Every list, query and count
// of a voyage's crew is this one; who is aboard at a moment is crewOnBoard. The
// buffers are kept.
QList<CrewMember> voyageCrew(qint32 voyage);

// A leg's span as the crew counts it: from its departure (departureOf) to its
// arrival; an arrival of date 0: the leg has not arrived and runs on. A voyage's
// legs are those its reports print: a plan carried out without its legs still
// ahead.
struct LegSpan {
    Moment from;
    Moment to;
};
// The voyage's crew from its legs already read, in departure order (a report that
// has read them reads them once).
QList<CrewMember> voyageCrew(qint32 voyage, const QList<LegSpan>& legs);

// A crew change after which no leg of the voyage sails: dated after the last
// arrival, every leg having arrived (an embarkation at that arrival itself too: it
// sails nothing either). While the voyage is under way a next leg may follow it;
// once the voyage is closed it stands on nothing.
struct StrayChange {
    qint32 person = 0;
    QString move;   // VMP:CODMOV
    Moment at;
};
// Whether a change at a moment would be one: against the voyage's stored legs and
// `typed`, a leg a form holds and has not stored yet (none: only the stored ones).
// `lastArrival` answers the moment after which no leg sails. The buffers are kept.
bool noLegFollows(qint32 voyage, const Moment& at, const QString& move, const std::optional<LegSpan>& typed,
                  Moment* lastArrival);
// The voyage's stored changes that would be stray once it is closed, in the order
// they happened: against its legs sailed (the legs never sailed, with their
// changes, go with the closing).
QList<StrayChange> strayChanges(qint32 voyage);
// What closing a voyage says of them, naming each, or nothing when there is none.
QString strayChangesRefusal(qint32 voyage);

// Whether a person is on board just before a moment, by the same rules. The
// stored change `leaveOut` (a row of VIAMOVPA, 0: none) does not count: the
// change being edited must not find itself among the earlier ones.
bool aboardJustBefore(qint32 voyage, qint32 person, const Moment& at, qint64 leaveOut = 0);

// The crew sorted as crew lists print it: by level, then by position code.
void sortByRank(QList<CrewMember>& crew);

} // namespace voyages
