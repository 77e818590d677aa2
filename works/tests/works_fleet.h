#pragma once

// A boat with a work on each kind of object, and another boat's works beside them:
// what the works browses and listings are tried on.
#include "works_data.h"
#include "testsupport/version_now.h"

#include "platform/db/dec.h"
#include "testsupport/written.h"

#include <QTest>

#include <functional>

namespace worksfleet {

inline qint32 day(int d, int m = 2, int y = 2026) { return db::dayNumber(y, m, d); }

// A work of a boat on a date, with whatever else `set` puts into it.
inline qint32 putWork(qint32 boat, const QString& description, qint32 date,
                      const std::function<void()>& set = {})
{
    TRABAJOS.clear();
    TRA::CODIDENT = boat;
    TRA::FECHA = date;
    TRA::DESCRIPCION = description;
    if (set)
        set();
    return Access::TRABAJOS.Insert() == sys::Benign ? qint32(TRA::NROREGTRA.get()) : 0;
}

inline std::function<void()> on(const works::WorkObject& object)
{
    return [object] { works::putObjectOfWork(object); };
}

struct Fleet {
    qint32 boat = 0;
    qint32 other = 0;
    qint32 firstEngine = 0;   // the boat's engine number 0: no works
    qint32 engine = 0;
    qint32 leg = 0;
    qint32 part = 0;
    qint32 secondaryEngine = 0;
    qint32 accessory = 0;
    qint32 sector = 0;
    qint32 equipment = 0;
};

// "Alondra" (current) with one work on the boat and one on each object, by date:
// Casco (boat), Aceite (engine), Fuelle (leg), Hélice (part of the leg), Achique
// (sector), Revisión (equipment), Generador (secondary engine), Bomba (accessory);
// "Gaviota" with a work of its own and one that names Alondra's engine.
inline Fleet addFleet()
{
    using works::WorkObject;
    Fleet f;
    f.boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    f.other = regdata::addBoat(QStringLiteral("Gaviota"));
    f.firstEngine = regdata::addEngine(f.boat, 0);
    f.engine = regdata::addEngine(f.boat, 2);
    f.leg = regdata::addLeg(f.engine);
    PATAS.clear();
    PAT::CODIDENTPAT = f.leg;
    Access::PATAS.Fetch(PAT::PORCODINTERNO);
    PAT::MARCA = "Bravo";
    PAT::MODELO = "III";
    PAT::NROSERIE = "B-77";
    test::written(Access::PATAS.Update(test::versionNow(Access::PATAS)));
    f.part = worksdata::addPart(0, f.leg, 0, worksdata::addPartClass(QStringLiteral("Hélice")), QStringLiteral("Solas"));
    f.secondaryEngine = regdata::addSecondaryEngine(f.boat, regdata::addClass(QStringLiteral("Generador")));
    f.accessory = regdata::addAccessory(f.boat, regdata::addClass(QStringLiteral("Bomba")), QStringLiteral("Jabsco"));
    f.sector = worksdata::addSector(f.boat, QStringLiteral("Sentina"));
    f.equipment = regdata::addEquipment(f.boat, QStringLiteral("Chalecos"));
    putWork(f.boat, QStringLiteral("Casco"), day(1));
    putWork(f.boat, QStringLiteral("Aceite"), day(2), on(works::engineChosen(f.engine)));
    putWork(f.boat, QStringLiteral("Fuelle"), day(3), on(works::legChosen(f.leg, f.engine)));
    putWork(f.boat, QStringLiteral("Hélice"), day(4), on(works::partChosen(f.part, 0, f.leg, 0, f.engine)));
    putWork(f.boat, QStringLiteral("Achique"), day(5), on(works::sectorChosen(f.sector)));
    putWork(f.boat, QStringLiteral("Revisión"), day(6), on(works::equipmentChosen(f.equipment)));
    putWork(f.boat, QStringLiteral("Generador"), day(7), on(works::secondaryEngineChosen(f.secondaryEngine)));
    putWork(f.boat, QStringLiteral("Bomba"), day(8), on(works::accessoryChosen(f.accessory)));
    putWork(f.other, QStringLiteral("Ajena"), day(3));
    putWork(f.other, QStringLiteral("Ajena en motor"), day(3), on(works::engineChosen(f.engine)));
    return f;
}

} // namespace worksfleet
