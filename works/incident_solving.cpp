#include "incident_solving.h"

#include "data/dictionary.h"

namespace works {

bool solveIncidentWith(IncidentAsRead& incident, qint32 work, bool solved)
{
    if (!addLink(work, incident.id()))
        return false;
    // the work in the TRABAJOS buffer, as its form is about to write it
    const qint32 engine = qint32(TRA::CODIDENTMOT.get());
    const qint32 secondaryEngine = qint32(TRA::CODIDENTSEC.get());
    const qint32 part = qint32(TRA::CODIDENTPAR.get());
    const qint32 leg = qint32(TRA::CODIDENTPAT.get());
    const qint32 date = solved ? qint32(TRA::FECHA.get()) : 0;
    return incident.write([=] {
        DPB::CODIDENTMOT = engine;
        DPB::CODIDENTSEC = secondaryEngine;
        DPB::CODIDENTPAR = part;
        DPB::CODIDENTPAT = leg;
        DPB::FECSOLU = date;
    });
}

} // namespace works
