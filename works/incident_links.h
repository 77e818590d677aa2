#pragma once

#include "platform/db/version_read.h"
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
    qint32 solutionDate() const;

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
// Whether a work other than this one is linked to the incident.
bool otherWorkLinked(qint32 incident, qint32 work);
// The incidents of a work, in the order their links were written.
QList<qint32> incidentsOf(qint32 work);
[[nodiscard]] bool addLink(qint32 work, qint32 incident);      // unless they are linked already
[[nodiscard]] bool removeLink(qint32 work, qint32 incident);

// What a work form's OK does to the incident it names (none read: nothing): the
// work linked to it, or detached from it, and the incident's solution date as
// solutionDate() gives it.
[[nodiscard]] bool applyIncident(IncidentAsRead& incident, qint32 work, qint32 workDate, bool solved, bool detach);

// A work about to be deleted, in the TRABAJOS buffer, takes its links with it:
// each incident that no other work is linked to returns to pending. The works'
// relation manager runs it for every work deleted, cascades included.
[[nodiscard]] bool returnIncidentsToPending();

} // namespace works
