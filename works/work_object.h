#pragma once

#include "work_rules.h"

#include <QString>

// The object of a work as the register holds it: read from and put into the work's
// record buffer, the owners of a chosen leg or part looked up, and the texts that
// describe it. Every read keeps the buffers and positions of the register's tables.
namespace works {

WorkObject objectOfWork();               // from the TRABAJOS buffer
void putObjectOfWork(const WorkObject& object);

// The object a choice makes, its owners read from the register.
WorkObject chosenObject(ObjectKind kind, qint32 id);

// Whether the register holds the object (its own table, by its primary key).
bool objectExists(ObjectKind kind, qint32 id);

// The boat the owners of a part belong to (0: a part of no engine, leg or secondary
// engine, or one the register no longer holds).
qint32 boatOfPartId(qint32 part);

// The text beside an object's row of the entry forms ("Volvo Modelo: D2-40 Serie:
// 123"); empty for 0 or an object the register no longer holds.
QString objectDescription(ObjectKind kind, qint32 id);

// The three lines the change form and the planned work show of a work's object: the
// engine or secondary engine ("Motor: ..."), the leg ("Pata: ...") and the part or
// accessory ("Parte/Pieza: ...", "Accesorio: ..."). A work on a sector, an equipment
// item or the boat shows none.
struct ObjectLines {
    QString engine;
    QString leg;
    QString part;
};
ObjectLines objectLines(const WorkObject& object);

} // namespace works
