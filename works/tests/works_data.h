/*
 * Inserts and reads back the records that tests of the works need. The add functions clear a
 * file's global buffer, fill it and insert it, which leaves the new row in the buffer; those that
 * return a number give 0 when the insert fails. The numbers tie the records together, so a work
 * and an incident must exist before addLink can join them. The functions that only look something
 * up hold a db::KeptFile on the file meanwhile, while readWork and readIncident load the buffer
 * for the caller to use.
 */
#pragma once

// Records the tests of the works start from, written straight through the access
// objects, beside the register's own (boats/tests/register_data.h).
#include "boats/tests/register_data.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "works/work_object.h"

#include <QTest>

Q_DECLARE_METATYPE(works::WorkObject)
Q_DECLARE_METATYPE(works::DuePoint)
Q_DECLARE_METATYPE(works::DoneAt)

namespace worksdata {

inline qint32 addPartClass(const QString& description)
{
    TIPOSPAR.clear();
    TPA::DESCRIPCION = description;
    return Access::TIPOSPAR.Insert() == sys::Benign ? qint32(TPA::NROTIPPARTE.get()) : 0;
}

inline qint32 addPart(qint32 engine, qint32 leg, qint32 secondaryEngine, qint32 klass = 0, const QString& brand = {})
{
    PARTES.clear();
    PAR::CODIDENTMOT = engine;
    PAR::CODIDENTPAT = leg;
    PAR::CODIDENTSEC = secondaryEngine;
    PAR::NROTIPPARTE = klass;
    PAR::MARCA = brand;
    return Access::PARTES.Insert() == sys::Benign ? qint32(PAR::CODIDENTPAR.get()) : 0;
}

inline qint32 addSector(qint32 boat, const QString& description)
{
    SECTORES.clear();
    SEC::CODIDENT = boat;
    SEC::DESCRIPCION = description;
    return Access::SECTORES.Insert() == sys::Benign ? qint32(SEC::CODIDENTSECTO.get()) : 0;
}

inline qint32 addTask(const QString& description)
{
    TAREMANT.clear();
    TAR::DESCRIPCION = description;
    return Access::TAREMANT.Insert() == sys::Benign ? qint32(TAR::CODIDENTTAM.get()) : 0;
}

inline void addSupplier(const QString& name)
{
    PROVEEDOR.clear();
    PRV::RAZSOC = name;
    // There is no number to return, so a failed insert is reported here. QCOMPARE returns only
    // from this function: the test is marked as failed but its next line still runs.
    QCOMPARE(Access::PROVEEDOR.Insert(), sys::Benign);
}

// A date of 0 stands for 10 January 2026, and a solution date of 0 is stored as it is, which
// solvedOn later gives back as 0.
inline qint32 addIncident(qint32 boat, const QString& description, qint32 solved = 0, qint32 date = 0)
{
    DETPROBL.clear();
    DPB::CODIDENT = boat;
    DPB::DESCRIPROBL = description;
    DPB::FECSOLU = solved;
    DPB::FECHA = date ? date : db::dayNumber(2026, 1, 10);
    return Access::DETPROBL.Insert() == sys::Benign ? qint32(DPB::NROIDREPR.get()) : 0;
}

inline qint32 addWork(qint32 boat, const works::WorkObject& object = {}, const QString& description = {})
{
    TRABAJOS.clear();
    TRA::CODIDENT = boat;
    TRA::FECHA = db::dayNumber(2026, 2, 1);
    TRA::DESCRIPCION = description;
    // Comes between the clear and the insert, so that the object is stored with the row.
    works::putObjectOfWork(object);
    return Access::TRABAJOS.Insert() == sys::Benign ? qint32(TRA::NROREGTRA.get()) : 0;
}

inline bool readWork(qint32 id)
{
    TRABAJOS.clear();
    TRA::NROREGTRA = id;
    return Access::TRABAJOS.TryFetch(TRA::PORNROINTERNO) == sys::Benign;
}

// A link between a work and an incident, saying whether the work solved it.
inline void addLink(qint32 work, qint32 incident, bool solved = false)
{
    RELTRPRB.clear();
    RTP::NROREGTRA = work;
    RTP::NROIDREPR = incident;
    RTP::SOLUCIONO = solved ? "X" : "";
    QCOMPARE(Access::RELTRPRB.Insert(), sys::Benign);
}

// The stored solution date of an incident (-1: no such incident).
inline qint32 solvedOn(qint32 incident)
{
    const db::KeptFile kept(Access::DETPROBL);
    DPB::NROIDREPR = incident;
    // Tells a missing incident (-1) from one stored without a solution date (0).
    return Access::DETPROBL.TryFetch(DPB::PORNROINTERNO) == sys::Benign ? qint32(DPB::FECSOLU.get()) : -1;
}

// Reads an incident into its buffer.
inline bool readIncident(qint32 incident)
{
    DETPROBL.clear();
    DPB::NROIDREPR = incident;
    return Access::DETPROBL.TryFetch(DPB::PORNROINTERNO) == sys::Benign;
}

inline bool linked(qint32 work, qint32 incident)
{
    const db::KeptFile kept(Access::RELTRPRB);
    // Both halves of the key are set, so only a link between this very pair counts.
    RTP::NROREGTRA = work;
    RTP::NROIDREPR = incident;
    return Access::RELTRPRB.TryFetch(RTP::PORTRABYPROB) == sys::Benign;
}

// Every work of the file, completed or pre-added, by id.
inline QList<qint32> workIds()
{
    QList<qint32> ids;
    const db::KeptFile kept(Access::TRABAJOS);
    // The walk starts from the key's beginning and ends at the first result other than Benign; an
    // empty file gives an empty list.
    Access::TRABAJOS.SetKey(TRA::PORNROINTERNO);
    while (Access::TRABAJOS.TryNext() == sys::Benign)
        ids << qint32(TRA::NROREGTRA.get());
    return ids;
}

inline qint64 rows(db::Table& table)
{
    return table.access().Records();
}

// The boat current, as its list leaves it.
inline qint32 currentBoat(const QString& name)
{
    const qint32 boat = regdata::addBoat(name);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = name;
    return boat;
}

} // namespace worksdata
