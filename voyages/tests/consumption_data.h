/*
 * Fills the tables the windows under test read, and takes a snapshot of the consumption rows to
 * compare afterwards. The numbers returned for a concept and a person go into a Row as its type
 * and person, so those are added first. A refused insert shows as 0, or false for crew, and it is
 * up to the test to check it.
 */
#pragma once

// Consumption rows of voyages, their concepts and the people who paid, for the
// tests of the consumption and provisions windows.
#include "voyage_data.h"

#include "platform/db/file_manager.h"

namespace consumptiontest {

inline qint32 addConcept(const char* description)
{
    CENTINFO.clear();
    CEN::DESCRIPCION = QString::fromUtf8(description);
    CEN::ABREVIATURA = QString::fromUtf8(description);
    return Access::CENTINFO.Insert() == sys::Benign ? qint32(CEN::TIPO.get()) : 0;
}

inline qint32 addPerson(const char* name)
{
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = QString::fromUtf8(name);
    TRI::SEXO = "F";
    return Access::TRIPULANTES.Insert() == sys::Benign ? qint32(TRI::CODIDENTTRIPU.get()) : 0;
}

inline bool addCrew(qint32 voyage, qint32 person, int level = 1)
{
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::CODIDENTTRIPU = person;
    PAS::NIVEL = level;
    return Access::VIAJESPASA.Insert() == sys::Benign;
}

struct Row {
    qint32 boat = 0;
    qint32 voyage = 0;
    qint32 person = 0;
    qint32 type = 0;
    qint32 date = 0;
    const char* amount = "0";
    const char* description = "";
};

inline qint32 addRow(const Row& r)
{
    // Clearing first keeps values of the previous row from leaking into fields not set here.
    GASTOS.clear();
    GSA::CODIDENT = r.boat;
    GSA::CODIDENTVIAJE = r.voyage;
    GSA::CODIDENTTRIPU = r.person;
    GSA::TIPOGASTO = r.type;
    GSA::FECHA = r.date;
    GSA::PRECIO.setText(QString::fromLatin1(r.amount));
    GSA::DESCRIPCION = QString::fromUtf8(r.description);
    return Access::GASTOS.Insert() == sys::Benign ? qint32(GSA::NROINTGASTO.get()) : 0;
}

// Every stored row, by its description.
struct Stored {
    qint32 boat = 0, voyage = 0, person = 0, type = 0, date = 0;
    QString amount;
    // Amounts compare as text, so "10" and "10.00" count as different.
    friend bool operator==(const Stored&, const Stored&) = default;
};

inline QHash<QString, Stored> storedRows()
{
    QHash<QString, Stored> rows;
    voyagetest::countWhere(GASTOS, [&] {
        // The description is the key, so of two rows sharing one only the later read remains;
        // tests need distinct descriptions.
        rows.insert(GSA::DESCRIPCION.get().trimmed(),
                    {qint32(GSA::CODIDENT.get()), qint32(GSA::CODIDENTVIAJE.get()), qint32(GSA::CODIDENTTRIPU.get()),
                     qint32(GSA::TIPOGASTO.get()), qint32(GSA::FECHA.get()), GSA::PRECIO.get().toString()});
        return true;
    });
    return rows;
}

} // namespace consumptiontest
