#include "performance.h"
#include "plan_texts.h"

#include "data/dictionary.h"
#include "platform/db/derived_values.h"
#include "platform/db/one_transaction.h"
#include "works/work_rules.h"

namespace plan {
namespace {

// The labour-step lines of a work carry at most 255 characters of notes.
QString notesOfLine(const QString& notes)
{
    return notes.left(255);
}

bool dateWorkLines(qint32 work, qint32 date)
{
    const db::KeptFile kept(Access::TRABADET);
    TRABADET.clear();
    TRD::NROREGTRA = work;
    Access::TRABADET.SetKeyFrom(TRD::PORNROINTERNO);
    db::VersionRead line;
    while (Access::TRABADET.TryNext(line) == sys::Benign && TRD::NROREGTRA.get() == work) {
        if (TRD::FECHA.get() == date)
            continue;
        // a line of the work, read again in the work's transaction: it takes its date
        if (Access::TRABADET.RereadAndWrite(line, [date] { TRD::FECHA = date; }) != sys::Benign)
            return false;
    }
    return true;
}

} // namespace

// A work that performs a task of the plan moves the task on (writePerformance):
// done then, at the work's readings, due next as proposed.
const db::Derivations& performanceDerivations()
{
    static const db::Derivations all = [] {
        const std::vector<const db::Field*> work{&TRA::FECHA, &TRA::HSUSO, &TRA::KMUSO, &TRA::CODIDENTTAM};
        db::Derivations d;
        for (const db::Field* f : std::initializer_list<const db::Field*>{
                 &PRO::ULTFECHA, &PRO::HSUSOULT, &PRO::KMUSOULT, &PRO::ESTADO, &PRO::PROXFECHA, &PRO::PROXHSUSO,
                 &PRO::PROXKMUSO, &TMG::ULTFECHA, &TMG::HSUSOULT, &TMG::KMUSOULT, &TMG::ESTADO, &TMG::PROXFECHA,
                 &TMG::PROXHSUSO, &TMG::PROXKMUSO})
            d.derives(*f, work, "a task of the plan performed by the work: done then, due next");
        return d;
    }();
    return all;
}

bool PlanRowAsRead::read(qint32 id)
{
    id_ = 0;
    record_ = {};
    read_ = {};
    if (id <= 0)
        return false;
    TAMANPGM.clear();
    TMG::CODINTMANTE = id;
    if (Access::TAMANPGM.TryFetch(TMG::PORMANTENIMIENTO, read_) != sys::Benign)
        return false;
    id_ = id;
    record_ = TAMANPGM.save();
    return true;
}

bool PlanRowAsRead::stillStored() const
{
    const db::KeptFile kept(Access::TAMANPGM);
    TMG::CODINTMANTE = id_;
    return isRead() && Access::TAMANPGM.TryFetch(TMG::PORMANTENIMIENTO) == sys::Benign;
}

Schedule PlanRowAsRead::schedule() const
{
    const db::Record kept = TAMANPGM.save();
    TAMANPGM.restore(record_);
    const Schedule s{.annual = ticked(TMG::ANUAL),
                     .semiannual = ticked(TMG::SEMESTRAL),
                     .quarterly = ticked(TMG::TRIMESTRAL),
                     .monthly = ticked(TMG::MENSUAL),
                     .weekly = ticked(TMG::SEMANAL),
                     .everyHours = TMG::PORHSUSO.get(),
                     .everyDistance = TMG::PORKMUSO.get(),
                     .nextDate = qint32(TMG::PROXFECHA.get()),
                     .nextHours = TMG::PROXHSUSO.get(),
                     .nextDistance = TMG::PROXKMUSO.get()};
    TAMANPGM.restore(kept);
    return s;
}

NextPoint PlanRowAsRead::due() const
{
    const Schedule s = schedule();
    return {s.nextDate, s.nextHours, s.nextDistance};
}

bool PlanRowAsRead::write(const std::function<void()>& change)
{
    TAMANPGM.restore(record_);
    change();
    if (Access::TAMANPGM.Update(read_, read_) != sys::Benign)
        return false;
    record_ = TAMANPGM.save();
    return true;
}

bool copyPlanLines(qint32 planRow, qint32 work, qint32 date)
{
    const db::KeptFile keptEntries(Access::PROGMADE);
    const db::KeptFile keptLines(Access::TRABADET);
    return db::inOneTransaction(Access::TRABADET, [&] {
        PROGMADE.clear();
        DPM::CODINTMANTE = planRow;
        Access::PROGMADE.SetKeyFrom(DPM::PORNROINTERNO);
        while (Access::PROGMADE.TryNext() == sys::Benign && DPM::CODINTMANTE.get() == planRow) {
            const bool step = !DPM::DESCRITARE.isEmpty();
            const bool spare = !DPM::DESCRIPAR.isEmpty();
            if (!step && !spare)
                continue;   // an entry with no text is shown nowhere, and done by nobody
            TRABADET.clear();
            TRD::NROREGTRA = work;
            TRD::CODIDENTTAM = DPM::CODIDENTTAM.get();
            TRD::CODIDENTPAR = DPM::CODIDENTPAR.get();
            TRD::FECHA = date;
            TRD::DESCRITAR = DPM::DESCRITARE.get();
            TRD::DESCRIPAR = DPM::DESCRIPAR.get();
            if (step)
                TRD::OBSERVACION = DPM::OBSERVACION.get();
            if (spare)
                TRD::OBSERVACION = notesOfLine(DPM::OBSERPAR.get());
            if (Access::TRABADET.Insert() != sys::Benign)
                return false;
        }
        return true;
    });
}

bool writePerformance(PlanRowAsRead& row, const NextPoint& proposal)
{
    const qint32 work = qint32(TRA::NROREGTRA.get());
    const qint32 date = qint32(TRA::FECHA.get());
    // The plan counts whole hours and whole units (its due points are whole): the
    // work's readings, kept as the boat held them, count by the whole passed.
    const qint64 hours = TRA::HSUSO.get().toInt();
    const qint64 distance = TRA::KMUSO.get().toInt();
    TRA::TIPOTAPGM = "";
    TRA::FECTAPGM = 0;
    TRA::HSTAPGM = 0;
    TRA::KMTAPGM = 0;
    TRA::MATAPGMAT = "";
    if (row.isRead() && row.stillStored()) {
        // against what the task was due at when it was performed, as stored
        const NextPoint due = row.due();
        TRA::TIPOTAPGM = "X";
        TRA::FECTAPGM = due.date;
        TRA::HSTAPGM = due.hours;
        TRA::KMTAPGM = due.distance;
        const bool late = works::isLate({due.date, due.hours, due.distance}, {date, hours, distance});
        TRA::MATAPGMAT = late ? "X" : "";
        const bool moved = row.write([&] {
            TMG::PROXFECHA = proposal.date;
            TMG::ULTFECHA = date;
            TMG::HSUSOULT = hours;
            TMG::KMUSOULT = distance;
            if (TMG::PORHSUSO.get() > 0)
                TMG::PROXHSUSO = proposal.hours;
            if (TMG::PORKMUSO.get() > 0)
                TMG::PROXKMUSO = proposal.distance;
            TMG::ESTADO = "";   // also a task that was never to be done again
        });
        if (!moved)
            return false;
    }
    return dateWorkLines(work, date);
}

} // namespace plan
