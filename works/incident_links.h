#pragma once

#include "platform/db/version_read.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"

#include <QList>
#include <QString>
#include <functional>

// Works and the incidents they addressed: the links between them and the solution
// date that follows from the links. Every write runs in the caller's transaction;
// every read keeps the buffers and positions it passes through, but for what a
// function says it leaves in a buffer.
namespace works {

// An incident as a work form read it, kept with the version it was read at: the
// form's OK writes it only if no other station changed it meanwhile.
class IncidentAsRead {
public:
    // Reads the incident into the DETPROBL buffer; false (nothing kept) when missing.
    bool read(qint32 id);
    // Reads the kept incident again as stored now (after a refused OK).
    void reread() { read(id_); }
    void forget();

    bool isRead() const { return id_ != 0; }
    qint32 id() const { return id_; }
    QString description() const;
    qint32 date() const;
    qint32 solutionDate() const;
    qint32 boat() const;

    // Writes the incident as it was read, with what `change` changes in its buffer
    // (another solution date, the work's object); refused, and said so, when
    // another station changed it meanwhile.
    [[nodiscard]] bool write(const std::function<void()>& change);
    [[nodiscard]] bool write(qint32 solutionDate)
    {
        return write([solutionDate] { setSolutionDate(solutionDate); });
    }

private:
    static void setSolutionDate(qint32 date);

    qint32 id_ = 0;
    db::Record record_;
    db::VersionRead read_;
};

bool isLinked(qint32 work, qint32 incident);
// The incidents of a work, in the order their links were written.
QList<qint32> incidentsOf(qint32 work);
// The works linked to an incident that solved it: those their links say solved it.
// An incident solved while the links did not say which work did (data of an
// earlier version: none says so) was solved, for all anyone knows, by any of its
// works.
QList<qint32> worksThatSolved(qint32 incident, qint32 solutionDate);
[[nodiscard]] bool addLink(qint32 work, qint32 incident);      // unless they are linked already
[[nodiscard]] bool removeLink(qint32 work, qint32 incident);

// What a work form's OK does to the incident it names (none read: nothing): the
// work linked to it, saying whether it solved it, or detached from it; the
// incident then solved on this work's date when it solved it, else on the latest
// date of the other works that solved it, else pending (solutionDate()).
[[nodiscard]] bool applyIncident(IncidentAsRead& incident, qint32 work, qint32 workDate, bool solved, bool detach);
// The same, with what else `change` writes into the incident's buffer (the work's
// object) before it is written.
[[nodiscard]] bool applyIncident(IncidentAsRead& incident, qint32 work, qint32 workDate, bool solved, bool detach,
                                 const std::function<void()>& change);

// Whether `work` solved the incident as it stands now: its link says so (or, where
// the incident's links never said which work solved it, any work linked to it did).
bool solvedIncident(qint32 work, const IncidentAsRead& incident);

// The incidents a stored work is linked to, each read with its version as the
// work's form opened, in the order their links were written: a work may solve
// several, and each is handled as the others. The form shows and acts on one of
// them; its OK dates again every other one the work solved, with the work's date
// as saved.
class LinkedIncidents {
public:
    void read(qint32 work);
    // Each read again as stored now (after a refused OK).
    void reread();
    const QList<IncidentAsRead>& all() const { return incidents_; }
    // Those `work` solved, the one the form acts on (`acted`) left out.
    QList<const IncidentAsRead*> solvedBesides(qint32 work, qint32 acted) const;
    // Every one `work` solved, `acted` left out, takes the solution date the works
    // that solved it give it, this one dated `workDate`; one whose date stays as it
    // was read is not written.
    [[nodiscard]] bool redateBesides(qint32 work, qint32 workDate, qint32 acted);

private:
    QList<IncidentAsRead> incidents_;
};

// A work about to be deleted, in the TRABAJOS buffer, takes its links with it:
// each incident it solved is solved by the other works that solved it, or returns
// to pending. The works' relation manager runs it for every work deleted,
// cascades included.
[[nodiscard]] bool returnIncidentsToPending();

// What a work's save writes of the incidents it solves: the solution date, the
// work's. Each work form declares it.
const db::Derivations& incidentDerivations();

} // namespace works
