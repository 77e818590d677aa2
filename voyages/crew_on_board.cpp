/*
 * Answers who is aboard a voyage at a moment, who sailed on it at all, and which crew changes come
 * after its sailing is over. The embarkation crew and the changes are read from their tables into
 * plain lists, and who is aboard comes from replaying the sorted changes over a copy of that crew.
 * The voyage's crew asks for that replay at each leg's departure and adds those who embark on the
 * way. Stray changes need no replay: they are set against the last arrival, which exists only once
 * every leg has arrived.
 */
#include "crew_on_board.h"

#include "crew_fields.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/ui/picture.h"

#include <algorithm>
#include <tuple>

namespace voyages {
namespace {

// One crew change lifted out of the record buffer. The row lets a caller leave this change out,
// the leg ties it to the leg it is stored under, and the member is what joins the crew when the
// change is an embarkation.
struct Change {
    qint64 row = 0;
    qint32 person = 0;
    bool embarks = false;
    Moment at;
    LegKey leg;
    CrewMember member;
};

// The voyage's crew changes in the order they happened. Changes of one moment keep
// the order of their legs' departures, then the order they were stored in.
QList<Change> changesOf(qint32 voyage)
{
    db::FileManager& moves = Access::MOVTRIPU;
    const db::KeptFile kept(moves);
    MOVTRIPU.clear();
    MTV::CODIDENTVIAJE = voyage;
    moves.ClearKey(MTV::PORVIAJEYTRAMO, 2);
    moves.SetKeyFrom(MTV::PORVIAJEYTRAMO);
    QList<Change> changes;
    // Rows of one voyage lie together in the key, so the first row of another voyage ends the
    // read.
    while (moves.TryNext() == sys::Benign && MTV::CODIDENTVIAJE.get() == voyage) {
        Change c;
        c.row = moves.GetPosition().rowid;
        c.person = qint32(MTV::CODIDENTTRIPU.get());
        c.embarks = embarks(MTV::CODMOV.get());
        c.at = {qint32(MTV::FECHMOV.get()), qint32(MTV::HORAMOV.get())};
        c.leg = {voyage, qint32(MTV::CODLUGPARTIDA.get()), qint32(MTV::FECHAPARTIDA.get()),
                 qint32(MTV::HORAPARTIDA.get())};
        c.member = {c.person, qint32(MTV::NIVEL.get()), qint32(MTV::CARGO.get()), MTV::DESCCARGO.get(),
                    MTV::HABINAU.get()};
        changes.append(c);
    }
    // The replay depends on this sort, since the key does not give time order: a change at 09:00
    // must come before one at 15:00 of the same day, whatever legs they belong to.
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        return std::tuple(a.at.date, a.at.time, a.leg.date, a.leg.time, a.leg.place) <
               std::tuple(b.at.date, b.at.time, b.leg.date, b.leg.time, b.leg.place);
    });
    return changes;
}

QList<CrewMember> embarkationCrew(qint32 voyage)
{
    db::FileManager& crew = Access::VIAJESPASA;
    const db::KeptFile kept(crew);
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    crew.ClearKey(PAS::PORVIAJEYCARGO, 2);
    crew.SetKeyFrom(PAS::PORVIAJEYCARGO);
    QList<CrewMember> members;
    while (crew.TryNext() == sys::Benign && PAS::CODIDENTVIAJE.get() == voyage)
        members.append({qint32(PAS::CODIDENTTRIPU.get()), qint32(PAS::NIVEL.get()), qint32(PAS::CARGO.get()),
                        PAS::DESCCARGO.get(), PAS::HABINAU.get()});
    return members;
}

// The voyage's legs as the crew counts them, in departure order: without a
// carried-out plan's legs still ahead; `sailedOnly`: without any leg never sailed
// either, as a closing takes them away.
QList<LegSpan> spansOf(qint32 voyage, bool sailedOnly = false)
{
    // Legs still ahead are set apart and returned only when there are no others: two legs no
    // longer just planned and one ahead give two spans, while three ahead give three.
    QList<LegSpan> spans, ahead;
    forEachLeg(voyage, [&] {
        if (sailedOnly && legNeverSailed())
            return;
        const LegSpan span{legDeparture(), legHasArrived() ? Moment{qint32(VIA::FECHALLEGADA.get()),
                                                                    qint32(VIA::HORALLEGADA.get())}
                                                           : Moment{}};
        (legStillPlanned() ? ahead : spans).append(span);
    });
    // a plan's legs are its voyage's while none is sailed
    return spans.isEmpty() ? ahead : spans;
}

bool counts(const Moment& change, const Moment& at, UpTo upTo)
{
    // A change at 10:00, asked about at 10:00, counts with Including and not with Before; asked
    // about at 10:01 it counts with both.
    return upTo == UpTo::Including ? change <= at : change < at;
}

// The crew at embarkation with the changes that count applied in order.
QList<CrewMember> crewAt(const QList<CrewMember>& embarked, const QList<Change>& changes, const Moment& at,
                         UpTo upTo, qint64 leaveOut)
{
    // A copy, because voyageCrew replays the same embarkation list once for each leg.
    QList<CrewMember> aboard = embarked;
    for (const Change& c : changes) {
        if (c.row == leaveOut || !counts(c.at, at, upTo))
            continue;
        // Searched again for each change, because appending and erasing invalidate earlier
        // iterators. Finding the person first also keeps an embarkation from adding a second entry
        // for someone already aboard.
        const auto found = std::find_if(aboard.begin(), aboard.end(),
                                        [&](const CrewMember& m) { return m.person == c.person; });
        if (c.embarks && found == aboard.end())
            aboard.append(c.member);
        else if (c.embarks)
            *found = c.member;   // embarked again: the position of the embarkation holds
        else if (found != aboard.end())
            aboard.erase(found);
    }
    return aboard;
}

} // namespace

bool embarks(const QString& move) { return move == QLatin1String("E"); }

QString moveCaption(const QString& move)
{
    return embarks(move) ? QStringLiteral("Embarcó") : QStringLiteral("Desembarcó");
}

QList<CrewMember> crewOnBoard(qint32 voyage, const Moment& at, UpTo upTo)
{
    return crewAt(embarkationCrew(voyage), changesOf(voyage), at, upTo, 0);
}

QList<CrewMember> voyageCrew(qint32 voyage) { return voyageCrew(voyage, spansOf(voyage)); }

QList<CrewMember> voyageCrew(qint32 voyage, const QList<LegSpan>& spans)
{
    const QList<CrewMember> embarked = embarkationCrew(voyage);
    const QList<Change> changes = changesOf(voyage);
    QList<qint32> sailed;
    // Take a leg from 08:00 to 12:00. An embarkation at 08:00 is already in the crew at departure;
    // one at 10:00 is added by the inner loop, even if the person leaves at 11:00; one at 12:00 is
    // not this leg's and waits for the next departure. A person may be noted several times, which
    // does no harm as the list is only searched.
    for (const LegSpan& leg : spans) {
        for (const CrewMember& m : crewAt(embarked, changes, leg.from, UpTo::Including, 0))
            sailed << m.person;
        const bool runsOn = leg.to.date == 0;
        for (const Change& c : changes)
            if (c.embarks && leg.from < c.at && (runsOn || c.at < leg.to))
                sailed << c.person;
    }
    QList<CrewMember> crew;
    const auto listed = [&crew](qint32 person) {
        return std::any_of(crew.begin(), crew.end(), [person](const CrewMember& m) { return m.person == person; });
    };
    // With no legs there is nothing to measure against, so the whole embarkation crew is taken,
    // and below every newcomer too.
    for (const CrewMember& m : embarked)
        if (spans.isEmpty() || sailed.contains(m.person))
            crew.append(m);
    // Changes come in time order, so the first embarkation wins: someone who embarks in position 5
    // and later in position 3 is listed with 5. A person of the embarkation crew keeps the entry
    // made there.
    for (const Change& c : changes)
        if (c.embarks && (spans.isEmpty() || sailed.contains(c.person)) && !listed(c.person))
            crew.append(c.member);
    sortByRank(crew);
    return crew;
}

namespace {

// The moment after which no leg sails: the last arrival, every leg having
// arrived; none while a leg runs on, nor for a voyage without legs.
std::optional<Moment> endOfSailing(const QList<LegSpan>& spans)
{
    if (spans.isEmpty())
        return std::nullopt;
    Moment last;
    for (const LegSpan& leg : spans) {
        if (leg.to.date == 0)
            return std::nullopt;
        // The latest arrival is sought rather than the final span's, because noLegFollows appends
        // the typed leg at the end whatever its dates.
        last = std::max(last, leg.to);
    }
    return last;
}

// An embarkation at the last arrival itself sails nothing; leaving then is leaving
// the boat as it arrives.
bool afterTheEnd(const Moment& at, bool embarking, const Moment& end)
{
    // With the last arrival at 18:00, an embarkation at 18:00 is after the end and a departure at
    // 18:00 is not; at 18:01 both are.
    return at > end || (at == end && embarking);
}

} // namespace

bool noLegFollows(qint32 voyage, const Moment& at, const QString& move, const std::optional<LegSpan>& typed,
                  Moment* lastArrival)
{
    QList<LegSpan> spans = spansOf(voyage);
    if (typed)
        spans.append(*typed);
    // A single span without arrival, stored or typed, leaves no end: the answer is then false and
    // lastArrival stays untouched. When there is an end, lastArrival is filled whichever way the
    // answer goes.
    const std::optional<Moment> end = endOfSailing(spans);
    if (!end)
        return false;
    *lastArrival = *end;
    return afterTheEnd(at, embarks(move), *end);
}

QList<StrayChange> strayChanges(qint32 voyage)
{
    QList<StrayChange> stray;
    // Legs never sailed are left out here, since one without an arrival would leave no end and no
    // change would be reported.
    const std::optional<Moment> end = endOfSailing(spansOf(voyage, true));
    if (!end)
        return stray;
    // the changes of a leg never sailed go with it
    const QList<LegKey> going = legsNeverSailed(voyage);
    for (const Change& c : changesOf(voyage))
        if (!going.contains(c.leg) && afterTheEnd(c.at, c.embarks, *end))
            stray.append({c.person, c.embarks ? QStringLiteral("E") : QStringLiteral("D"), c.at});
    return stray;
}

QString strayChangesRefusal(qint32 voyage)
{
    const QList<StrayChange> stray = strayChanges(voyage);
    if (stray.isEmpty())
        return {};
    const ui::Picture date(QStringLiteral("@d06")), time(QStringLiteral("@t1"));
    // There is an end to dereference here: strayChanges returns entries only when these same spans
    // have one.
    const std::optional<Moment> end = endOfSailing(spansOf(voyage, true));
    QStringList lines{QStringLiteral("Hay cambios de tripulación posteriores al último arribo de la travesía (%1 %2): "
                                     "ningún tramo los sigue.")
                          .arg(date.formatDate(end->date).trimmed(), time.formatTime(end->time).trimmed())};
    // readPerson overwrites the TRIPULANTES buffer at each turn of the loop.
    const db::KeptFile people(Access::TRIPULANTES);
    for (const StrayChange& c : stray) {
        // A person not found in the pool is still reported, with an empty name.
        const QString name = readPerson(c.person) ? TRI::APEYNOMBRE.get().trimmed() : QString();
        lines << QStringLiteral("%1 %2 el %3 %4")
                     .arg(moveCaption(c.move), name, date.formatDate(c.at.date).trimmed(),
                          time.formatTime(c.at.time).trimmed());
    }
    lines << QStringLiteral("Bórrelos o corríjalos antes de finalizar la travesía, o continúe con otro tramo.");
    return lines.join(QLatin1Char('|'));
}

bool aboardJustBefore(qint32 voyage, qint32 person, const Moment& at, qint64 leaveOut)
{
    const QList<CrewMember> aboard = crewAt(embarkationCrew(voyage), changesOf(voyage), at, UpTo::Before, leaveOut);
    return std::any_of(aboard.begin(), aboard.end(), [person](const CrewMember& m) { return m.person == person; });
}

void sortByRank(QList<CrewMember>& crew)
{
    // Being stable, the sort leaves people of equal level and position in the order they came,
    // which from voyageCrew is the embarkation crew before the newcomers.
    std::stable_sort(crew.begin(), crew.end(), [](const CrewMember& a, const CrewMember& b) {
        return std::tuple(a.level, a.position) < std::tuple(b.level, b.position);
    });
}

} // namespace voyages
