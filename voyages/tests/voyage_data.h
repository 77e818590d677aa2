/*
 * Fills the global record buffers and inserts them through Access, then counts or reads the rows
 * back for a test to compare. The add functions for boats, engines, drive legs, places and voyages
 * return the new row's number, or 0 if the insert failed, and that number is the key the dependent
 * rows need: boat before engine before drive leg, places and voyage before their legs. addFleet
 * runs that whole chain. Adding a row overwrites what its table's buffer held, so a test calls
 * readVoyage or readLeg afterwards to put the row it wants under the code it tries.
 */
#pragma once

// Boats, places, crew and voyages for the tests of the voyage routines and
// windows: each leg comes with every row that is kept against it.
#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"

#include <QString>

namespace voyagetest {

// Hours and distance come as text so that their decimals are stored as written, while fuel is a
// whole number. The boat's number is not set here: it is read from the buffer after the insert.
inline qint32 addBoat(const QString& name, const char* hours, const char* distance, qint32 fuel)
{
    BARCOS.clear();
    BAR::NOMBRE = name;
    BAR::HSACTUAL.setText(QString::fromLatin1(hours));
    BAR::KMACTUALES.setText(QString::fromLatin1(distance));
    BAR::LTSCOMBACT = fuel;
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "I";
    BAR::VHF = "X";
    BAR::ELEMSEGU = "Costera";
    return Access::BARCOS.Insert() == sys::Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

inline qint32 addEngine(qint32 boat)
{
    MOTORES.clear();
    MOT::CODIDENT = boat;
    MOT::NROMOTOR = 1;
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "P";
    return Access::MOTORES.Insert() == sys::Benign ? qint32(MOT::CODIDENTMOT.get()) : 0;
}

inline qint32 addDriveLeg(qint32 engine)
{
    PATAS.clear();
    PAT::CODIDENTMOT = engine;
    return Access::PATAS.Insert() == sys::Benign ? qint32(PAT::CODIDENTPAT.get()) : 0;
}

inline qint32 addPlace(const QString& name)
{
    LUGARES.clear();
    LUG::NOMBRE = name;
    LUG::TIPOLUGAR = "P";
    LUG::LONGLETRA = "O";
    LUG::LATLETRA = "S";
    return Access::LUGARES.Insert() == sys::Benign ? qint32(LUG::CODINTLUG.get()) : 0;
}

// The state goes to MARACTU, the field that the voyage delete compares with kPlanned to leave the
// boat's readings alone.
inline qint32 addVoyage(qint32 boat, qint32 date, qint32 time, const QString& account, const char* state = "")
{
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = date;
    VCB::HORA = time;
    VCB::DESCRIPCION = account;
    VCB::MARACTU = state;
    return Access::VIAJESCAB.Insert() == sys::Benign ? qint32(VCB::CODIDENTVIAJE.get()) : 0;
}

// An entry has no number of its own: voyage, date, time and place identify it, and so the result
// is only whether it was inserted.
inline bool addEntry(qint32 voyage, qint32 date, qint32 time, qint32 place, const QString& note = {})
{
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::FECHA = date;
    VDT::HORA = time;
    VDT::CODLUGAR = place;
    VDT::NOTAS = note;
    VDT::CUADVTO = "S";
    return Access::VIAJESDET.Insert() == sys::Benign;
}

inline bool addFile(qint32 voyage, qint32 date, qint32 time, qint32 place, const QString& file)
{
    VIAJESFOT.clear();
    VFT::CODIDENTVIAJE = voyage;
    VFT::FECHA = date;
    VFT::HORA = time;
    VFT::CODLUGAR = place;
    VFT::FOTO = file;
    return Access::VIAJESFOT.Insert() == sys::Benign;
}

// A leg to be written: the key is its departure, and distance, hours and fuel are the readings at
// that moment. An arrival date of 0 means it has not arrived. The two texts are plain pointers
// that must outlive the leg, as string literals do.
struct Leg {
    voyages::LegKey key;
    qint32 destination = 0;
    qint32 arrivalDate = 0;
    qint32 arrivalTime = 0;
    const char* distance = "0";
    const char* hours = "0";
    qint32 fuel = 0;
};

// The leg with its departure and arrival entries (a file on each), its crew-list
// row, a stop, a crew change, two route points and a map file.
inline bool addLeg(const Leg& l, bool withRows = true)
{
    const voyages::LegKey& k = l.key;
    VIAJESTRA.clear();
    // The key goes in after the clear, which would otherwise wipe it.
    voyages::putLegKey(k);
    VIA::CODLUGDESTINO = l.destination;
    VIA::FECHALLEGADA = l.arrivalDate;
    VIA::HORALLEGADA = l.arrivalTime;
    VIA::KMINICIAL.setText(QString::fromLatin1(l.distance));
    VIA::HRSINICIAL.setText(QString::fromLatin1(l.hours));
    VIA::LTSCOMBINI = l.fuel;
    if (Access::VIAJESTRA.Insert() != sys::Benign)
        return false;
    // Without its rows the leg stands alone, with no entries, files or anything else kept against
    // it.
    if (!withRows)
        return true;
    // From here a failed insert makes ok false, and the && in front of each later insert skips it.
    bool ok = addEntry(k.voyage, k.date, k.time, k.place) && addFile(k.voyage, k.date, k.time, k.place, "salida.jpg");
    if (l.arrivalDate > 0)
        ok = ok && addEntry(k.voyage, l.arrivalDate, l.arrivalTime, l.destination) &&
             addFile(k.voyage, l.arrivalDate, l.arrivalTime, l.destination, "llegada.jpg");
    VIAJESROL.clear();
    VIR::CODIDENTVIAJE = k.voyage;
    VIR::CODLUGPARTIDA = k.place;
    VIR::FECHAPARTIDA = k.date;
    VIR::HORAPARTIDA = k.time;
    ok = ok && Access::VIAJESROL.Insert() == sys::Benign;
    VIAJESST.clear();
    VPA::CODIDENTVIAJE = k.voyage;
    VPA::CODLUGPARTIDA = k.place;
    VPA::FECHAPARTIDA = k.date;
    VPA::HORAPARTIDA = k.time;
    // The stop and the crew change carry the departure key of the leg and, besides it, a moment of
    // their own later than the departure.
    VPA::FECSTOP = k.date;
    VPA::HORSTOP = k.time + 100000;
    ok = ok && Access::VIAJESST.Insert() == sys::Benign;
    VIAMOVPA.clear();
    VMP::CODIDENTVIAJE = k.voyage;
    VMP::CODLUGPARTIDA = k.place;
    VMP::FECHAPARTIDA = k.date;
    VMP::HORAPARTIDA = k.time;
    VMP::CODMOV = "E";
    VMP::FECHMOV = k.date;
    VMP::HORAMOV = k.time + 200000;
    ok = ok && Access::VIAMOVPA.Insert() == sys::Benign;
    // Two points, numbered 1 and 2, which is why fullLeg expects 2 points and 1 of everything
    // else.
    for (int order = 1; ok && order <= 2; ++order) {
        VIAJESDT.clear();
        VDD::CODIDENTVIAJE = k.voyage;
        VDD::CODLUGPARTIDA = k.place;
        VDD::FECHAPARTIDA = k.date;
        VDD::HORAPARTIDA = k.time;
        VDD::NROORDEN = order;
        VDD::LONGLETRA = "O";
        VDD::LATLETRA = "S";
        ok = Access::VIAJESDT.Insert() == sys::Benign;
    }
    // A map file is kept by voyage, date and time, without the place, so two legs of a voyage
    // departing at the same moment would share it.
    VIAJESMP.clear();
    VPM::CODIDENTVIAJE = k.voyage;
    VPM::FECHA = k.date;
    VPM::HORA = k.time;
    VPM::ARCHIVO = "track.gpx";
    return ok && Access::VIAJESMP.Insert() == sys::Benign;
}

// What is kept against a leg's key, table by table.
struct LegRows {
    // fullLeg fills these by position, so a new count or a change of order must be made there too.
    int legs = 0, entries = 0, files = 0, crewList = 0, stops = 0, changes = 0, points = 0, maps = 0;
    friend bool operator==(const LegRows&, const LegRows&) = default;
};

// Walks the whole table in record order and asks `matches` about each row. The test reads the
// table's global buffer, so it must look at fields of the same table that is passed. The scan ends
// at the first result other than Benign.
inline int countWhere(db::Table& table, const std::function<bool()>& matches)
{
    db::FileManager& access = table.access();
    // Held for the whole scan, so that counting does not cost the caller the row it had read.
    const db::KeptFile kept(access);
    access.SetRecordOrder();
    int n = 0;
    while (access.TryNext() == sys::Benign)
        n += matches() ? 1 : 0;
    return n;
}

inline LegRows rowsOf(const voyages::LegKey& k)
{
    LegRows r;
    r.legs = countWhere(VIAJESTRA, [&] { return voyages::keyOfLeg() == k; });
    // Only the departure entry has the leg's own date, time and place. The arrival entry that
    // addLeg writes has those of the arrival, so a full leg counts 1 entry and 1 file here, not 2.
    r.entries = countWhere(VIAJESDET, [&] {
        return VDT::CODIDENTVIAJE.get() == k.voyage && VDT::FECHA.get() == k.date && VDT::HORA.get() == k.time &&
               VDT::CODLUGAR.get() == k.place;
    });
    r.files = countWhere(VIAJESFOT, [&] {
        return VFT::CODIDENTVIAJE.get() == k.voyage && VFT::FECHA.get() == k.date && VFT::HORA.get() == k.time &&
               VFT::CODLUGAR.get() == k.place;
    });
    r.crewList = countWhere(VIAJESROL, [&] {
        return VIR::CODIDENTVIAJE.get() == k.voyage && VIR::FECHAPARTIDA.get() == k.date &&
               VIR::HORAPARTIDA.get() == k.time && VIR::CODLUGPARTIDA.get() == k.place;
    });
    r.stops = countWhere(VIAJESST, [&] {
        return VPA::CODIDENTVIAJE.get() == k.voyage && VPA::FECHAPARTIDA.get() == k.date &&
               VPA::HORAPARTIDA.get() == k.time && VPA::CODLUGPARTIDA.get() == k.place;
    });
    r.changes = countWhere(VIAMOVPA, [&] {
        return VMP::CODIDENTVIAJE.get() == k.voyage && VMP::FECHAPARTIDA.get() == k.date &&
               VMP::HORAPARTIDA.get() == k.time && VMP::CODLUGPARTIDA.get() == k.place;
    });
    r.points = countWhere(VIAJESDT, [&] {
        return VDD::CODIDENTVIAJE.get() == k.voyage && VDD::FECHAPARTIDA.get() == k.date &&
               VDD::HORAPARTIDA.get() == k.time && VDD::CODLUGPARTIDA.get() == k.place;
    });
    r.maps = countWhere(VIAJESMP, [&] {
        return VPM::CODIDENTVIAJE.get() == k.voyage && VPM::FECHA.get() == k.date && VPM::HORA.get() == k.time;
    });
    return r;
}

// A leg with everything kept against it, as addLeg writes it.
inline LegRows fullLeg() { return {1, 1, 1, 1, 1, 1, 2, 1}; }

inline int rowsIn(db::Table& table)
{
    return countWhere(table, [] { return true; });
}

// The rows of every voyage table, to see that nothing else changed.
inline QList<int> allRows()
{
    // Two of these lists compare table by table because the order is fixed. Starting from empty
    // tables, addFleet gives 2, 4, 8, 8, 4, 4, 4, 8, 4, 0: two voyages, four legs, and two
    // entries, files and points for each leg. The last is 0 because no function here adds to
    // VIAJESPASA.
    return {rowsIn(VIAJESCAB), rowsIn(VIAJESTRA), rowsIn(VIAJESDET), rowsIn(VIAJESFOT), rowsIn(VIAJESROL),
            rowsIn(VIAJESST), rowsIn(VIAMOVPA), rowsIn(VIAJESDT), rowsIn(VIAJESMP), rowsIn(VIAJESPASA)};
}

// Three places, a boat with an engine and a drive leg, and two voyages of two
// legs: each second leg departs an hour after the first arrived there.
struct Fleet {
    qint32 boat = 0, engine = 0, driveLeg = 0;
    qint32 olivos = 0, colonia = 0, carmelo = 0;
    qint32 older = 0, latest = 0;
    Leg olderFirst, olderSecond, latestFirst, latestSecond;
};

// Takes the day first, as dates are written in these tests, and turns the order round for
// dayNumber.
inline qint32 day(int d, int m, int y) { return db::dayNumber(y, m, d); }
inline qint32 hour(int h, int m = 0) { return db::timeOf(h, m); }

inline Fleet addFleet()
{
    Fleet f;
    // Hours come before distance here, but a Leg lists distance before hours. The boat's readings
    // differ from those at the start of each leg, so a test can tell whether they were put back.
    f.boat = addBoat(QStringLiteral("Gaviota"), "330.10", "1600.00", 150);
    f.engine = addEngine(f.boat);
    f.driveLeg = addDriveLeg(f.engine);
    f.olivos = addPlace(QStringLiteral("Olivos"));
    f.colonia = addPlace(QStringLiteral("Colonia"));
    f.carmelo = addPlace(QStringLiteral("Carmelo"));
    const qint32 d1 = day(2, 3, 2026), d2 = day(3, 3, 2026);
    f.older = addVoyage(f.boat, d1, hour(9), QStringLiteral("A Colonia"));
    // The inner braces are the key: voyage, place, date, time. Then come destination, arrival date
    // and time, distance, hours and fuel. The first leg departs at the voyage's own date and time.
    f.olderFirst = {{f.older, f.olivos, d1, hour(9)}, f.colonia, d1, hour(14), "1400.00", "310.00", 220};
    f.olderSecond = {{f.older, f.colonia, d1, hour(15)}, f.olivos, d2, hour(11), "1440.00", "315.00", 190};
    const qint32 d3 = day(10, 4, 2026), d4 = day(11, 4, 2026);
    f.latest = addVoyage(f.boat, d3, hour(8, 30), QStringLiteral("A Carmelo"));
    f.latestFirst = {{f.latest, f.olivos, d3, hour(8, 30)}, f.carmelo, d3, hour(16), "1500.00", "320.30", 200};
    // The first leg reaches Carmelo at 16:00 and this one leaves it at 17:00, so the arrival and
    // the departure are two separate entries at one place.
    f.latestSecond = {{f.latest, f.carmelo, d3, hour(17)}, f.olivos, d4, hour(12), "1560.00", "326.00", 160};
    for (const Leg* l : {&f.olderFirst, &f.olderSecond, &f.latestFirst, &f.latestSecond})
        addLeg(*l);
    return f;
}

// Reads a leg whole into the VIAJESTRA buffer, and its voyage into VIAJESCAB.
inline bool readLeg(const voyages::LegKey& k)
{
    // The voyage is fetched first; if it is not found the leg's buffer is left as it was.
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = k.voyage;
    if (Access::VIAJESCAB.Fetch(VCB::PORVIAJE) != sys::Benign)
        return false;
    VIAJESTRA.clear();
    voyages::putLegKey(k);
    return Access::VIAJESTRA.Fetch(VIA::PORVIAJE) == sys::Benign;
}

inline bool readVoyage(qint32 voyage)
{
    // Leaves the leg's buffer alone, so a test that needs a leg too calls readLeg.
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    return Access::VIAJESCAB.Fetch(VCB::PORVIAJE) == sys::Benign;
}

// Hours and distance are compared as text, so 330.10 and 330.1 count as different.
struct Readings {
    QString hours, distance;
    qint64 fuel = 0;
    friend bool operator==(const Readings&, const Readings&) = default;
};

inline Readings boatReadings(qint32 boat)
{
    // The boat buffer is kept across the fetch, so a test can look at the readings between two
    // steps. The result is built before `kept` goes out of scope.
    const db::KeptFile kept(Access::BARCOS);
    BAR::CODIDENT = boat;
    // A boat not found gives empty texts and a fuel of 0.
    if (Access::BARCOS.Fetch(BAR::PORCODINTERNO) != sys::Benign)
        return {};
    return {BAR::HSACTUAL.get().toString(), BAR::KMACTUALES.get().toString(), BAR::LTSCOMBACT.get()};
}

} // namespace voyagetest
