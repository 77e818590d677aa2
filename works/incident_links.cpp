#include "incident_links.h"

#include "work_rules.h"

#include "data/dictionary.h"
#include "platform/db/delete_plan.h"
#include "platform/db/derived_values.h"
#include "platform/ui/picture.h"

#include <QStringList>
#include <algorithm>

namespace works {
namespace {

// Whatever deletes a work (a list, a component, a boat, a program's leftovers)
// leaves no incident solved by nothing, and the question before it says which
// go back to pending.
[[maybe_unused]] const bool deleteRoutine = (::TRABAJOS.relate().setDeleteRoutine(&returnIncidentsToPending), true);
QStringList incidentsLeftPending(const QList<qint64>& works, const db::DeletePlan& plan);
[[maybe_unused]] const bool deleteSaysPending = (db::declareDeleteConsequences(::TRABAJOS, &incidentsLeftPending), true);

// Walks the links along a key from the first whose leading id is the given one,
// while it stays so; `visit` answers false to stop.
template <class Visit>
void walkLinks(db::Key& key, db::Long& leading, qint32 id, Visit visit)
{
    const db::KeptFile kept(Access::RELTRPRB);
    RELTRPRB.clear();
    leading = id;
    Access::RELTRPRB.SetKeyFrom(key);
    while (Access::RELTRPRB.TryNext() == sys::Benign && leading.get() == id)
        if (!visit())
            return;
}

// The works that solved an incident, and whether its links said so (none of them
// did where it was solved before they could: each of its works counts).
struct Solvers {
    QList<qint32> works;
    bool said = false;
};
Solvers solvedBy(qint32 incident, qint32 solutionDate)
{
    Solvers solvers;
    QList<qint32> linked;
    walkLinks(RTP::PORPROBLEMA, RTP::NROIDREPR, incident, [&] {
        const qint32 work = qint32(RTP::NROREGTRA.get());
        if (!linked.contains(work))
            linked << work;
        if (RTP::SOLUCIONO == "X" && !solvers.works.contains(work))
            solvers.works << work;
        return true;
    });
    solvers.said = !solvers.works.isEmpty();
    if (!solvers.said && solutionDate > 0)
        solvers.works = linked;
    return solvers;
}

// Says on the link between a work and an incident whether the work solved it.
bool saySolved(qint32 work, qint32 incident, bool solved)
{
    const db::KeptFile kept(Access::RELTRPRB);
    RTP::NROREGTRA = work;
    RTP::NROIDREPR = incident;
    db::VersionRead link;
    if (Access::RELTRPRB.TryFetch(RTP::PORTRABYPROB, link) != sys::Benign)
        return !Access::RELTRPRB.readFailed();   // no link: nothing to say
    const QString said = solved ? QStringLiteral("X") : QString();
    if (RTP::SOLUCIONO.get() == said)
        return true;
    // the link, read again in the work's transaction: it says whether it solved
    return Access::RELTRPRB.RereadAndWrite(link, [&said] { RTP::SOLUCIONO = said; }) == sys::Benign;
}

// The solution date the other works that solved an incident give it: the latest
// of their dates; the date it has, while any remains, where its links never said
// which work solved it. 0 for none. The work buffer is kept as it is: the work a
// form or a delete is writing is there.
qint32 dateOfTheOthers(const Solvers& solvers, qint32 work, qint32 solutionDate)
{
    QList<qint32> others = solvers.works;
    others.removeAll(work);
    if (others.isEmpty())
        return 0;
    if (!solvers.said)
        return solutionDate;
    const db::KeptFile kept(Access::TRABAJOS);
    qint32 latest = 0;
    for (const qint32 other : std::as_const(others)) {
        TRA::NROREGTRA = other;
        if (Access::TRABAJOS.TryFetch(TRA::PORNROINTERNO) == sys::Benign)
            latest = qMax(latest, qint32(TRA::FECHA.get()));
    }
    return latest;
}

// The incidents that the works stored at `rows` solved and no other work that
// solved them outlives: each goes back to pending with their delete (an incident
// going with it too stays as it is), said as the question names it.
QStringList incidentsLeftPending(const QList<qint64>& rows, const db::DeletePlan& plan)
{
    const db::KeptFile keptWorks(Access::TRABAJOS);
    const db::KeptFile keptIncidents(Access::DETPROBL);
    QList<qint32> going;
    for (const qint64 row : rows) {
        db::Position at;
        at.rowid = row;
        if (Access::TRABAJOS.TryReget(at) == sys::Benign)
            going << qint32(TRA::NROREGTRA.get());
    }
    QList<qint32> said;
    QStringList lines;
    const ui::Picture date(QStringLiteral("@d06"));
    for (const qint32 work : std::as_const(going))
        for (const qint32 incident : incidentsOf(work)) {
            if (said.contains(incident))
                continue;
            DPB::NROIDREPR = incident;
            if (Access::DETPROBL.TryFetch(DPB::PORNROINTERNO) != sys::Benign || DPB::FECSOLU.isEmpty()
                || plan.goes(DETPROBL, Access::DETPROBL.currentRowid()))
                continue;
            const QList<qint32> solvers = solvedBy(incident, qint32(DPB::FECSOLU.get())).works;
            const bool outlived = std::any_of(solvers.cbegin(), solvers.cend(),
                                              [&going](qint32 solver) { return !going.contains(solver); });
            if (solvers.isEmpty() || outlived)
                continue;
            said << incident;
            lines << QStringLiteral("El incidente o problema «%1» del %2 vuelve a quedar pendiente de solución.")
                         .arg(DPB::DESCRIPROBL.get().trimmed(), date.formatDate(qint32(DPB::FECHA.get())).trimmed());
        }
    return lines;
}

} // namespace

// An incident solved by a work is solved on the work's date.
const db::Derivations& incidentDerivations()
{
    static const db::Derivations all = [] {
        db::Derivations d;
        d.derives(DPB::FECSOLU, {&TRA::FECHA, &TRA::NROREGTRA}, "the incident's solution date: the work's");
        return d;
    }();
    return all;
}

bool IncidentAsRead::read(qint32 id)
{
    forget();
    if (id == 0)
        return false;
    DPB::NROIDREPR = id;
    if (Access::DETPROBL.TryFetch(DPB::PORNROINTERNO, read_) != sys::Benign)
        return false;
    id_ = id;
    record_ = DETPROBL.save();
    return true;
}

void IncidentAsRead::forget()
{
    id_ = 0;
    record_ = {};
    read_ = {};
}

QString IncidentAsRead::description() const
{
    return isRead() ? record_[DETPROBL.fields().indexOf(&DPB::DESCRIPROBL)].text : QString();
}

qint32 IncidentAsRead::date() const
{
    return isRead() ? qint32(record_[DETPROBL.fields().indexOf(&DPB::FECHA)].number) : 0;
}

qint32 IncidentAsRead::solutionDate() const
{
    return isRead() ? qint32(record_[DETPROBL.fields().indexOf(&DPB::FECSOLU)].number) : 0;
}

qint32 IncidentAsRead::boat() const
{
    return isRead() ? qint32(record_[DETPROBL.fields().indexOf(&DPB::CODIDENT)].number) : 0;
}

void IncidentAsRead::setSolutionDate(qint32 date)
{
    DPB::FECSOLU = date;
}

bool IncidentAsRead::write(const std::function<void()>& change)
{
    DETPROBL.restore(record_);
    change();
    if (Access::DETPROBL.Update(read_, read_) != sys::Benign)
        return false;
    record_ = DETPROBL.save();
    return true;
}

bool isLinked(qint32 work, qint32 incident)
{
    const db::KeptFile kept(Access::RELTRPRB);
    RTP::NROREGTRA = work;
    RTP::NROIDREPR = incident;
    return Access::RELTRPRB.TryFetch(RTP::PORTRABYPROB) == sys::Benign;
}

QList<qint32> incidentsOf(qint32 work)
{
    QList<qint32> incidents;
    walkLinks(RTP::PORTRABAJO, RTP::NROREGTRA, work, [&] {
        if (!incidents.contains(qint32(RTP::NROIDREPR.get())))
            incidents << qint32(RTP::NROIDREPR.get());
        return true;
    });
    return incidents;
}

QList<qint32> worksThatSolved(qint32 incident, qint32 solutionDate)
{
    return solvedBy(incident, solutionDate).works;
}

bool addLink(qint32 work, qint32 incident)
{
    if (isLinked(work, incident))
        return true;
    const db::KeptFile kept(Access::RELTRPRB);
    RELTRPRB.clear();
    RTP::NROREGTRA = work;
    RTP::NROIDREPR = incident;
    return Access::RELTRPRB.Insert() == sys::Benign;
}

bool removeLink(qint32 work, qint32 incident)
{
    const db::KeptFile kept(Access::RELTRPRB);
    for (;;) {
        RTP::NROREGTRA = work;
        RTP::NROIDREPR = incident;
        if (Access::RELTRPRB.TryFetch(RTP::PORTRABYPROB) != sys::Benign)
            return true;
        if (Access::RELTRPRB.DeleteRecord() != sys::Benign)
            return false;
    }
}

bool applyIncident(IncidentAsRead& incident, qint32 work, qint32 workDate, bool solved, bool detach)
{
    return applyIncident(incident, work, workDate, solved, detach, [] {});
}

bool applyIncident(IncidentAsRead& incident, qint32 work, qint32 workDate, bool solved, bool detach,
                   const std::function<void()>& change)
{
    if (!incident.isRead())
        return true;
    const qint32 id = incident.id();
    solved = solved && !detach;
    // Read before this work's say is written: the other works of an incident whose
    // links never said which solved it keep having solved it, said so now.
    const Solvers before = solvedBy(id, incident.solutionDate());
    const qint32 othersDate = dateOfTheOthers(before, work, incident.solutionDate());
    for (const qint32 other : before.works)
        if (other != work && !saySolved(other, id, true))
            return false;
    const bool linked = detach ? removeLink(work, id) : addLink(work, id) && saySolved(work, id, solved);
    if (!linked)
        return false;
    const qint32 date = solutionDate(workDate, solved, othersDate);
    return incident.write([&] {
        change();
        DPB::FECSOLU = date;
    });
}

bool solvedIncident(qint32 work, const IncidentAsRead& incident)
{
    return incident.isRead() && solvedBy(incident.id(), incident.solutionDate()).works.contains(work);
}

void LinkedIncidents::read(qint32 work)
{
    incidents_.clear();
    const db::KeptFile kept(Access::DETPROBL);
    for (const qint32 id : incidentsOf(work)) {
        IncidentAsRead incident;
        if (incident.read(id))
            incidents_ << incident;
    }
}

void LinkedIncidents::reread()
{
    const db::KeptFile kept(Access::DETPROBL);
    for (IncidentAsRead& incident : incidents_)
        incident.reread();
}

QList<const IncidentAsRead*> LinkedIncidents::solvedBesides(qint32 work, qint32 acted) const
{
    QList<const IncidentAsRead*> solved;
    for (const IncidentAsRead& incident : incidents_)
        if (incident.id() != acted && solvedIncident(work, incident))
            solved << &incident;
    return solved;
}

bool LinkedIncidents::redateBesides(qint32 work, qint32 workDate, qint32 acted)
{
    const db::KeptFile kept(Access::DETPROBL);
    for (IncidentAsRead& incident : incidents_) {
        if (!incident.isRead() || incident.id() == acted)
            continue;
        const Solvers solvers = solvedBy(incident.id(), incident.solutionDate());
        if (!solvers.works.contains(work))
            continue;   // a work that merely addressed it moves nothing of it
        const qint32 date = solutionDate(workDate, true, dateOfTheOthers(solvers, work, incident.solutionDate()));
        if (date == incident.solutionDate())
            continue;
        if (!applyIncident(incident, work, workDate, true, false))
            return false;
    }
    return true;
}

bool returnIncidentsToPending()
{
    const qint32 work = qint32(TRA::NROREGTRA.get());
    const db::KeptFile kept(Access::DETPROBL);
    for (const qint32 incident : incidentsOf(work)) {
        DPB::NROIDREPR = incident;
        db::VersionRead read;
        if (Access::DETPROBL.TryFetch(DPB::PORNROINTERNO, read) != sys::Benign || DPB::FECSOLU.isEmpty()
            || db::goesWithTheDelete(DETPROBL, read.row()))
            continue;   // an incident going with the same delete (its boat's) stays as it is
        const Solvers solvers = solvedBy(incident, qint32(DPB::FECSOLU.get()));
        if (!solvers.works.contains(work))
            continue;   // this work did not solve it: its solution stands
        const qint32 date = dateOfTheOthers(solvers, work, qint32(DPB::FECSOLU.get()));
        if (date == qint32(DPB::FECSOLU.get()))
            continue;
        // an incident the work solved, read again in the delete's transaction: it
        // takes the date the others give it
        if (Access::DETPROBL.RereadAndWrite(read, [date] { DPB::FECSOLU = date; }) != sys::Benign)
            return false;
    }
    return true;
}

} // namespace works
