#pragma once

#include "voyage_records.h"

#include <QList>
#include <QString>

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

// The crew of a voyage: everyone who sailed any of its legs, that is the crew at
// embarkation and everyone a crew change embarked on the way (who did not sail
// from the start did sail the voyage), each newcomer once, with the position of
// the first embarkation. In hierarchy order (sortByRank). Every list, query and
// count of a voyage's crew is this one; who is aboard at a moment is crewOnBoard.
// The buffers are kept.
QList<CrewMember> voyageCrew(qint32 voyage);

// Whether a person is on board just before a moment, by the same rules. The
// stored change `leaveOut` (a row of VIAMOVPA, 0: none) does not count: the
// change being edited must not find itself among the earlier ones.
bool aboardJustBefore(qint32 voyage, qint32 person, const Moment& at, qint64 leaveOut = 0);

// The crew sorted as crew lists print it: by level, then by position code.
void sortByRank(QList<CrewMember>& crew);

} // namespace voyages
