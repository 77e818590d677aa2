#pragma once

// Records the plan's tests start from, written straight through the access objects,
// beside those of the register and the works.
#include "data/dictionary.h"
#include "testsupport/records.h"
#include "works/tests/works_data.h"

#include <functional>

namespace plandata {

// A plan row (see test::PlanRow) with whatever else `more` puts into the buffer;
// answers its id (0 when refused).
inline qint32 addRow(const test::PlanRow& row, const std::function<void()>& more = {})
{
    test::putPlanRow(row);
    if (more)
        more();
    return Access::PROGMANT.Insert() == sys::Benign ? qint32(PRO::CODINTMANTE.get()) : 0;
}

inline bool readRow(qint32 id)
{
    PROGMANT.clear();
    PRO::CODINTMANTE = id;
    return Access::PROGMANT.TryFetch(PRO::PORMANTENIMIENTO) == sys::Benign;
}

// A labour step or a spare of a plan row (both texts may be given, or none).
inline void addEntry(qint32 plan, int number, const QString& step, const QString& spare, const QString& notes = {},
                     const QString& spareNotes = {}, qint32 task = 0, qint32 part = 0)
{
    PROGMADE.clear();
    DPM::CODINTMANTE = plan;
    DPM::NROSECTAR = number;
    DPM::DESCRITARE = step;
    DPM::DESCRIPAR = spare;
    DPM::OBSERVACION = notes;
    DPM::OBSERPAR = spareNotes;
    DPM::CODIDENTTAM = task;
    DPM::CODIDENTPAR = part;
    QCOMPARE(Access::PROGMADE.Insert(), sys::Benign);
}

inline qint64 entriesOf(qint32 plan)
{
    qint64 n = 0;
    const db::KeptFile kept(Access::PROGMADE);
    PROGMADE.clear();
    DPM::CODINTMANTE = plan;
    Access::PROGMADE.SetKeyFrom(DPM::PORNROINTERNO);
    while (Access::PROGMADE.TryNext() == sys::Benign && DPM::CODINTMANTE.get() == plan)
        ++n;
    return n;
}

struct Line {
    QString labour;
    QString spare;
    QString notes;
    qint32 date;
    qint32 task;
    qint32 part;
    friend bool operator==(const Line&, const Line&) = default;
};

// The lines of a work, in the order they were written.
inline QList<Line> linesOf(qint32 work)
{
    QList<Line> out;
    const db::KeptFile kept(Access::TRABADET);
    TRABADET.clear();
    TRD::NROREGTRA = work;
    Access::TRABADET.SetKeyFrom(TRD::PORNROINTERNO);
    while (Access::TRABADET.TryNext() == sys::Benign && TRD::NROREGTRA.get() == work)
        out.append({TRD::DESCRITAR.get(), TRD::DESCRIPAR.get(), TRD::OBSERVACION.get(), qint32(TRD::FECHA.get()),
                    qint32(TRD::CODIDENTTAM.get()), qint32(TRD::CODIDENTPAR.get())});
    return out;
}

} // namespace plandata
