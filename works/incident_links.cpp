#include "incident_links.h"

#include "work_rules.h"

#include "data/dictionary.h"
#include "platform/db/delete_plan.h"
#include "platform/db/derived_values.h"

namespace works {
namespace {

// An incident solved by a work is solved on the work's date.
[[maybe_unused]] const bool solvedOnTheWorksDate =
    db::derives(DPB::FECSOLU, {&TRA::FECHA, &TRA::NROREGTRA}, "the incident's solution date: the work's");

// Whatever deletes a work (a list, a component, a boat, a program's leftovers)
// leaves no incident solved by nothing.
[[maybe_unused]] const bool deleteRoutine = (::TRABAJOS.relate().setDeleteRoutine(&returnIncidentsToPending), true);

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

} // namespace

bool IncidentAsRead::read(qint32 id)
{
    forget();
    if (id == 0)
        return false;
    DPB::NROIDREPR = id;
    if (Access::DETPROBL.TryFetch(DPB::PORNROINTERNO) != sys::Benign)
        return false;
    id_ = id;
    record_ = DETPROBL.save();
    read_ = db::versionRead(Access::DETPROBL, true);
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

qint32 IncidentAsRead::solutionDate() const
{
    return isRead() ? qint32(record_[DETPROBL.fields().indexOf(&DPB::FECSOLU)].number) : 0;
}

void IncidentAsRead::setSolutionDate(qint32 date)
{
    DPB::FECSOLU = date;
}

bool IncidentAsRead::write(const std::function<void()>& change)
{
    DETPROBL.restore(record_);
    change();
    if (Access::DETPROBL.Update(read_) != sys::Benign)
        return false;
    record_ = DETPROBL.save();
    read_ = db::versionRead(Access::DETPROBL, true);
    return true;
}

bool isLinked(qint32 work, qint32 incident)
{
    const db::KeptFile kept(Access::RELTRPRB);
    RTP::NROREGTRA = work;
    RTP::NROIDREPR = incident;
    return Access::RELTRPRB.TryFetch(RTP::PORTRABYPROB) == sys::Benign;
}

bool otherWorkLinked(qint32 incident, qint32 work)
{
    bool found = false;
    walkLinks(RTP::PORPROBLEMA, RTP::NROIDREPR, incident, [&] {
        found = RTP::NROREGTRA.get() != work;
        return !found;
    });
    return found;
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
    if (!incident.isRead())
        return true;
    const bool linked = detach ? removeLink(work, incident.id()) : addLink(work, incident.id());
    return linked
        && incident.write(solutionDate(incident.solutionDate(), workDate, solved && !detach,
                                       otherWorkLinked(incident.id(), work)));
}

bool returnIncidentsToPending()
{
    const qint32 work = qint32(TRA::NROREGTRA.get());
    const db::KeptFile kept(Access::DETPROBL);
    for (const qint32 incident : incidentsOf(work)) {
        if (otherWorkLinked(incident, work))
            continue;
        DPB::NROIDREPR = incident;
        if (Access::DETPROBL.TryFetch(DPB::PORNROINTERNO) != sys::Benign || DPB::FECSOLU.isEmpty()
            || db::goesWithTheDelete(DETPROBL, Access::DETPROBL.currentRowid()))
            continue;   // an incident going with the same delete (its boat's) stays as it is
        DPB::FECSOLU = 0;
        if (Access::DETPROBL.Update(Access::DETPROBL.versionJustRead()) != sys::Benign)
            return false;
    }
    return true;
}

} // namespace works
