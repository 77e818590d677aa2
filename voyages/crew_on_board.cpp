#include "crew_on_board.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

#include <algorithm>
#include <tuple>

namespace voyages {
namespace {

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
    while (moves.TryNext() == sys::Benign && MTV::CODIDENTVIAJE.get() == voyage) {
        Change c;
        c.row = moves.GetPosition().rowid;
        c.person = qint32(MTV::CODIDENTTRIPU.get());
        c.embarks = MTV::CODMOV.get() == QLatin1String("E");
        c.at = {qint32(MTV::FECHMOV.get()), qint32(MTV::HORAMOV.get())};
        c.leg = {voyage, qint32(MTV::CODLUGPARTIDA.get()), qint32(MTV::FECHAPARTIDA.get()),
                 qint32(MTV::HORAPARTIDA.get())};
        c.member = {c.person, qint32(MTV::NIVEL.get()), qint32(MTV::CARGO.get()), MTV::DESCCARGO.get(),
                    MTV::HABINAU.get()};
        changes.append(c);
    }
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

bool counts(const Moment& change, const Moment& at, UpTo upTo)
{
    const auto c = std::tuple(change.date, change.time), m = std::tuple(at.date, at.time);
    return upTo == UpTo::Including ? c <= m : c < m;
}

// The crew at embarkation with the changes that count applied in order.
QList<CrewMember> crewAt(qint32 voyage, const Moment& at, UpTo upTo, qint64 leaveOut)
{
    QList<CrewMember> aboard = embarkationCrew(voyage);
    for (const Change& c : changesOf(voyage)) {
        if (c.row == leaveOut || !counts(c.at, at, upTo))
            continue;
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

QList<CrewMember> crewOnBoard(qint32 voyage, const Moment& at, UpTo upTo)
{
    return crewAt(voyage, at, upTo, 0);
}

QList<CrewMember> voyageCrew(qint32 voyage)
{
    QList<CrewMember> crew = embarkationCrew(voyage);
    for (const Change& c : changesOf(voyage)) {
        const auto listed = [&c](const CrewMember& m) { return m.person == c.person; };
        if (c.embarks && std::none_of(crew.begin(), crew.end(), listed))
            crew.append(c.member);
    }
    sortByRank(crew);
    return crew;
}

bool aboardJustBefore(qint32 voyage, qint32 person, const Moment& at, qint64 leaveOut)
{
    const QList<CrewMember> aboard = crewAt(voyage, at, UpTo::Before, leaveOut);
    return std::any_of(aboard.begin(), aboard.end(), [person](const CrewMember& m) { return m.person == person; });
}

void sortByRank(QList<CrewMember>& crew)
{
    std::stable_sort(crew.begin(), crew.end(), [](const CrewMember& a, const CrewMember& b) {
        return std::tuple(a.level, a.position) < std::tuple(b.level, b.position);
    });
}

} // namespace voyages
