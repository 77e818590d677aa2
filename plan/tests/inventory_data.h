#pragma once

// Records the inventory's and the boat sheet's tests start from, written straight
// through the access objects, beside those of the register and the works.
#include "data/dictionary.h"
#include "testsupport/version_now.h"
#include "works/tests/works_data.h"
#include "testsupport/stored_rows.h"
#include "testsupport/written.h"

#include <QTest>

namespace inventorydata {

inline qint32 addConcept(const QString& description)
{
    CENTINFO.clear();
    CEN::DESCRIPCION = description;
    return Access::CENTINFO.Insert() == sys::Benign ? qint32(CEN::TIPO.get()) : 0;
}

struct Item {
    qint32 boat = 0;
    QString description;
    qint32 sector = 0;
    const char* quantity = "1";
    qint32 part = 0;
    qint32 klass = 0;
};

// An item without a description is one a release before the name rule stored: it
// is written with one, then left without it as that release left it.
inline qint32 addItem(const Item& i)
{
    STOCK.clear();
    STK::CODIDENT = i.boat;
    STK::DESCRIPCION = i.description.isEmpty() ? QStringLiteral("sin descripción") : i.description;
    STK::CODIDENTSECTO = i.sector;
    STK::CANTIDAD = regdata::dec(i.quantity);
    STK::CODIDENTPAR = i.part;
    STK::TIPOGASTO = i.klass;
    if (Access::STOCK.Insert() != sys::Benign)
        return 0;
    const qint32 id = qint32(STK::NROINTSTOCK.get());
    if (i.description.isEmpty()) {
        if (!test::storeAsBefore(STOCK, Access::STOCK.currentRowid(), STK::DESCRIPCION, QString()))
            return 0;
        STK::DESCRIPCION.clear();
    }
    return id;
}

inline bool readItem(qint32 id)
{
    STOCK.clear();
    STK::NROINTSTOCK = id;
    return Access::STOCK.TryFetch(STK::PORNROINTSTK) == sys::Benign;
}

// Every stored item's description, in record order.
inline QStringList storedItems()
{
    QStringList out;
    const db::KeptFile kept(Access::STOCK);
    Access::STOCK.SetRecordOrder();
    while (Access::STOCK.TryNext() == sys::Benign)
        out << STK::DESCRIPCION.get();
    return out;
}

// Albatros (current) with two sectors and four items, one of them a spare of a
// part and one without a description (stored before the name rule); Gaviota with
// one item of its own.
struct Fleet {
    qint32 boat;
    qint32 other;
    qint32 cabin;
    qint32 bow;
    qint32 part;
    qint32 spare;
    qint32 nameless;
};

inline Fleet addFleet()
{
    Fleet f{};
    f.boat = worksdata::currentBoat(QStringLiteral("Albatros"));
    f.other = regdata::addBoat(QStringLiteral("Gaviota"));
    f.cabin = worksdata::addSector(f.boat, QStringLiteral("Cabina"));
    f.bow = worksdata::addSector(f.boat, QStringLiteral("Pañol de proa"));
    const qint32 hold = worksdata::addSector(f.other, QStringLiteral("Bodega"));
    const qint32 engine = regdata::addEngine(f.boat, 1);
    f.part = worksdata::addPart(engine, 0, 0, worksdata::addPartClass(QStringLiteral("Impulsor")),
                                QStringLiteral("Volvo"));
    PAR::MODELO = QStringLiteral("Penta 3");
    PAR::NROSERIE = QStringLiteral("SN-77");
    test::written(Access::PARTES.Update(test::versionNow(Access::PARTES)));
    addItem({f.boat, QStringLiteral("Grilletes"), f.bow, "12"});
    f.spare = addItem({f.boat, QStringLiteral("Bomba de agua"), f.bow, "2", f.part});
    addItem({f.boat, QStringLiteral("Aceite"), f.cabin, "4.5"});
    f.nameless = addItem({f.boat, QString(), f.cabin, "1"});
    addItem({f.other, QStringLiteral("Bengalas"), hold, "6"});
    return f;
}

} // namespace inventorydata
