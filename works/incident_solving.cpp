#include "incident_solving.h"

#include "data/dictionary.h"

namespace works {

bool solveIncidentWith(IncidentAsRead& incident, qint32 work, bool solved)
{
    // the work in the TRABAJOS buffer, as its form is about to write it
    const qint32 engine = qint32(TRA::CODIDENTMOT.get());
    const qint32 secondaryEngine = qint32(TRA::CODIDENTSEC.get());
    const qint32 part = qint32(TRA::CODIDENTPAR.get());
    const qint32 leg = qint32(TRA::CODIDENTPAT.get());
    return applyIncident(incident, work, qint32(TRA::FECHA.get()), solved, false, [=] {
        DPB::CODIDENTMOT = engine;
        DPB::CODIDENTSEC = secondaryEngine;
        DPB::CODIDENTPAR = part;
        DPB::CODIDENTPAT = leg;
    });
}

} // namespace works
