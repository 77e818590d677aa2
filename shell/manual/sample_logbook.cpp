#include "sample_logbook.h"

#include "boats/boat_save.h"
#include "data/dictionary.h"
#include "places/gps_text.h"
#include "plan/performance.h"
#include "shell/frame_startup.h"
#include "voyages/default_crew.h"
#include "voyages/leg_arithmetic.h"
#include "voyages/leg_save.h"
#include "voyages/voyage_records.h"
#include "works/task_link.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/db/version_read.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/made_mark.h"
#include "platform/sys/own_files.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace manual {
namespace {

int refused = 0;

// The boat's readings through the sample: at the voyage's embarkation (also of the
// oil change before it), and at the arrival of each of its two legs, which leave
// them in the boat. Hours in h.mm: the engine ran 2.30 on each leg.
namespace readings {
const db::Dec hoursAtEmbarkation = db::Dec(407);
const db::Dec distanceAtEmbarkation = db::Dec(2210);
constexpr qint64 fuelAtEmbarkation = 300;
const db::Dec hoursAfterLeg1 = *db::Dec::parse(u"409.30");
const db::Dec distanceAfterLeg1 = db::Dec(2262);
constexpr qint64 fuelAfterLeg1 = 280;
const db::Dec hoursAfterLeg2 = db::Dec(412);
const db::Dec distanceAfterLeg2 = db::Dec(2310);
constexpr qint64 fuelAfterLeg2 = 260;
} // namespace readings

void written(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "make_sample_logbook: no se pudo grabar %s\n", what);
    ++refused;
}

void written(sys::Level level, const char* what)
{
    written(level == sys::Benign, what);
}

qint32 insertOrZero(db::FileManager& access, const db::IntegerField& id, const char* what)
{
    const bool ok = access.Insert() == sys::Benign;
    written(ok, what);
    return ok ? qint32(id.get()) : 0;
}

qint32 addPlace(const char* name, int latMinutes, int longMinutes)
{
    LUGARES.clear();
    LUG::NOMBRE = QString::fromUtf8(name);
    LUG::TIPOLUGAR = "P";
    LUG::LATGR = 34;
    LUG::LATMIN = latMinutes;
    LUG::LATLETRA = "S";
    LUG::LONGGR = 58;
    LUG::LONGMIN = longMinutes;
    LUG::LONGLETRA = "O";
    return insertOrZero(Access::LUGARES, LUG::CODINTLUG, "un lugar");
}

// The boat as its form saves it, made the default boat: the settings record names
// it and the mooring club becomes a place of the register. Its readings are those
// of the day the voyage below began; the voyage's legs carry them on.
qint32 addBoat()
{
    BARCOS.clear();
    written(Access::BARCOS.PrimeAutoInc(), "el número del barco");
    BAR::NOMBRE = "Albatros";
    BAR::MARCA = "Beneteau";
    BAR::MODELO = "Oceanis 40";
    BAR::REGISTRO = "REY";
    BAR::NROREGISTRO = "0123";
    BAR::PROPIETARIO = QStringLiteral("Juan Carlos Pereyra");
    BAR::BANDERA = "Argentina";
    BAR::CLUB = "Yacht Club Olivos";
    BAR::VHF = "X";
    BAR::GPS = "X";
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    BAR::HSACTUAL = readings::hoursAtEmbarkation;
    BAR::KMACTUALES = readings::distanceAtEmbarkation;
    BAR::LTSCOMBACT = readings::fuelAtEmbarkation;
    BAR::FECCOMPRA = db::today() - 900;
    BAR::PRECIOCPRA = db::Dec(95000);
    written(boats::saveBoat({.isNew = true, .makeDefault = true, .asRead = {}, .club = BAR::CLUB.get()}), "el barco");
    return qint32(BAR::CODIDENT.get());
}

struct Crew {
    qint32 skipper = 0, skipperPosition = 0, sailor = 0, sailorPosition = 0;
};

qint32 addPosition(const char* name, int level)
{
    CARGOS.clear();
    CTP::DESCARGO = QString::fromUtf8(name);
    CTP::NIVEL = level;
    return insertOrZero(Access::CARGOS, CTP::CARGO, "un puesto de la tripulación");
}

qint32 addPerson(const char* name, qint32 identity, qint32 born, const char* licence, const char* sex)
{
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = QString::fromUtf8(name);
    TRI::NRODNI = identity;
    TRI::FECNAC = born;
    TRI::HABINAU = QString::fromUtf8(licence);
    TRI::NACIONALIDAD = "Argentina";
    TRI::SEXO = sex;
    TRI::DOMICILIO = QStringLiteral("Av. del Libertador 3500");
    TRI::LOCALIDAD = "Olivos";
    TRI::PROVINCIA = "Buenos Aires";
    TRI::PAIS = "Argentina";
    return insertOrZero(Access::TRIPULANTES, TRI::CODIDENTTRIPU, "un tripulante");
}

// The catalogues the sample's records name: the province and country of the crew's
// homes, and the contractor of its works (a name the register lacks would open its
// list on every OK of theirs).
void addCatalogues()
{
    PAISES.clear();
    PAI::NOMBRE = "Argentina";
    const qint32 country = insertOrZero(Access::PAISES, PAI::CODIDPAIS, "un país");
    PROVINCIAS.clear();
    EST::NOMBRE = "Buenos Aires";
    EST::CODIDPAIS = country;
    written(Access::PROVINCIAS.Insert(), "una provincia");
    PROVEEDOR.clear();
    PRV::RAZSOC = QStringLiteral("Náutica del Delta");
    PRV::LOCALIDAD = "Tigre";
    PRV::PROVINCIA = "Buenos Aires";
    PRV::PAIS = "Argentina";
    PRV::ACTIVIDAD = QStringLiteral("Mecánica náutica");
    written(Access::PROVEEDOR.Insert(), "un proveedor");
}

// The skipper, who is also the boat's default crew, and a sailor.
Crew addCrew(qint32 boat)
{
    Crew c;
    c.skipperPosition = addPosition("Patrón", 1);
    c.sailorPosition = addPosition("Marinero", 3);
    c.skipper = addPerson("Pereyra Juan Carlos", 20345678, db::dayNumber(1975, 3, 12), "Patrón de yate", "M");
    c.sailor = addPerson("Gómez María Laura", 25111222, db::dayNumber(1980, 7, 4), "Timonel", "F");
    TRIPXDEF.clear();
    TPF::CODIDENT = boat;
    TPF::CODIDENTTRIPU = c.skipper;
    TPF::CARGO = c.skipperPosition;
    TPF::NIVEL = 1;
    written(Access::TRIPXDEF.Insert(), "la tripulación habitual");
    return c;
}

void addOnBoard(qint32 voyage, qint32 person, qint32 position, int level, const char* positionName, const char* licence)
{
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::CODIDENTTRIPU = person;
    PAS::CARGO = position;
    PAS::NIVEL = level;
    PAS::DESCCARGO = QString::fromUtf8(positionName);
    PAS::HABINAU = QString::fromUtf8(licence);
    written(Access::VIAJESPASA.Insert(), "un tripulante a bordo");
}

struct Place {
    qint32 id;
    const char* name;
};

// The conditions of a logbook entry of the sample: fair weather, a southerly (as
// the entries' note says).
void fairWeather(voyages::EntryConditions& c)
{
    c.weather = "Bueno";
    c.quadrant = "S";
}

// The note of a leg's departure or arrival entry, as typed in the entry's form.
void noteEntry(bool found, const db::VersionRead& entry, const char* note)
{
    if (!found) {
        written(false, "la nota de una entrada de la bitácora");
        return;
    }
    written(Access::VIAJESDET.RereadAndWrite(entry, [note] { VDT::NOTAS = QString::fromUtf8(note); }),
            "la nota de una entrada de la bitácora");
}

constexpr const char* embarkationNote = "Zarpamos con viento del sur";

struct Leg {
    Place from, to;
    qint32 day, departure, arrival;
    db::Dec distanceAtArrival, hoursAtArrival;
    qint64 fuelAtArrival;
    const char* itinerary;
};

// A leg as its form saves it, arrived: it departs at the boat's readings, and
// "Guardar estos valores como actuales" leaves its readings at arrival in the boat.
void addLeg(qint32 voyage, qint32 boat, const Leg& l)
{
    BARCOS.clear();
    BAR::CODIDENT = boat;
    db::VersionRead boatRead;   // as the leg's form reads it
    written(Access::BARCOS.Fetch(BAR::PORCODINTERNO, boatRead), "el barco, al leerlo");
    VIAJESTRA.clear();
    voyages::putLegKey({voyage, l.from.id, l.day, l.departure});
    VIA::CODLUGDESTINO = l.to.id;
    VIA::FECHALLEGADA = l.day;
    VIA::HORALLEGADA = l.arrival;
    VIA::KMINICIAL = BAR::KMACTUALES.get();
    VIA::HRSINICIAL = BAR::HSACTUAL.get();
    VIA::LTSCOMBINI = BAR::LTSCOMBACT.get();
    VIA::KMSUSO = l.distanceAtArrival;
    VIA::TOTALHRS = l.hoursAtArrival;
    VIA::LTSCOMBFIN = l.fuelAtArrival;
    VIA::COMBCONSUMO = voyages::fuelUsed({VIA::LTSCOMBINI.get(), l.fuelAtArrival, {}});
    voyages::EntryConditions departure;
    fairWeather(departure);
    voyages::EntryConditions arrival;
    fairWeather(arrival);
    voyages::CrewListValues crewList;
    crewList.from = QString::fromUtf8(l.from.name);
    crewList.to = QString::fromUtf8(l.to.name);
    crewList.outbound = QString::fromUtf8(l.itinerary);
    voyages::LegSave save;
    save.isNew = true;
    save.departure = &departure;
    save.arrival = &arrival;
    save.distance = voyages::distanceRun(VIA::KMINICIAL.get(), l.distanceAtArrival);
    save.crewList = &crewList;
    save.boat = boat;
    save.carryToBoat = true;
    save.boatRead = boatRead;
    written(voyages::saveLeg(save), "un tramo");
    db::VersionRead entry;
    const bool departureFound = voyages::readDepartureEntry({voyage, l.from.id, l.day, l.departure}, &entry);
    noteEntry(departureFound, entry, embarkationNote);
    const bool arrivalFound = voyages::readArrivalEntry(voyage, l.day, l.arrival, l.to.id, &entry);
    noteEntry(arrivalFound, entry, "Amarrados");
}

// A weekend recorded after it: out to the island, then across to Colonia, with the
// boat's default crew and a sailor.
void addVoyage(qint32 boat, const Crew& crew, const Place& port, const Place& island, const Place& colonia)
{
    const qint32 hour = db::kHundredthsPerHour;
    const qint32 date = db::today() - 20;
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = date;
    VCB::HORA = 8 * hour + 1;
    VCB::DESCRIPCION = QStringLiteral("Fin de semana en Martín García");
    VCB::NOTA = QString::fromUtf8(embarkationNote);   // the voyage form's notes are its embarkation entry's
    VCB::MARACTU = voyages::kDone;
    // the boat's equipment, as a new voyage takes it
    VCB::VHF = "X";
    VCB::GPS = "X";
    const qint32 voyage = insertOrZero(Access::VIAJESCAB, VCB::CODIDENTVIAJE, "la travesía");
    addLeg(voyage, boat,
           {port, island, date, 8 * hour + 1, 14 * hour + 1, readings::distanceAfterLeg1, readings::hoursAfterLeg1,
            readings::fuelAfterLeg1, "Canal Costanero, Canal Martín García"});
    addLeg(voyage, boat,
           {island, colonia, date + 1, 10 * hour + 1, 13 * hour + 1, readings::distanceAfterLeg2,
            readings::hoursAfterLeg2, readings::fuelAfterLeg2, "Canal Martín García, Río de la Plata"});
    written(voyages::copyDefaultCrew(voyage, boat, voyages::CrewRules::AfterTheFact), "la tripulación habitual a bordo");
    addOnBoard(voyage, crew.sailor, crew.sailorPosition, 3, "Marinero", "Timonel");
}

// The day the oil change, a task of the plan, was done: before the voyage.
qint32 oilChangeDay()
{
    return db::today() - 30;
}

// The plan, yearly tasks: the oil change, due two days after it was done (so done
// in time: the plan's row is moved on as it is recorded, below), the rigging
// overdue, the antifouling to come. Answers the oil change's row.
qint32 addPlan(qint32 boat)
{
    const qint32 today = db::today();
    const struct {
        const char* task;
        qint32 next;
    } tasks[] = {{"Cambio de aceite del motor", oilChangeDay() + 2},
                 {"Revisión de la jarcia", today - 10},
                 {"Pintura del casco (antifouling)", today + 160}};
    qint32 oilChange = 0;
    for (const auto& k : tasks) {
        TAREMANT.clear();
        TAR::DESCRIPCION = QString::fromUtf8(k.task);
        const qint32 task = insertOrZero(Access::TAREMANT, TAR::CODIDENTTAM, "una tarea");
        PROGMANT.clear();
        PRO::CODIDENT = boat;
        PRO::CODIDENTTAM = task;
        PRO::ULTFECHA = k.next - 365;
        PRO::PROXFECHA = k.next;
        PRO::ANUAL = "X";
        const qint32 row = insertOrZero(Access::PROGMANT, PRO::CODINTMANTE, "una tarea del plan");
        if (!oilChange)
            oilChange = row;
    }
    return oilChange;
}

struct Line {
    const char* what;
    int pesos;
    bool spare;
};

// The boat's readings at a moment of the sample, as a work or an incident records them.
struct Readings {
    db::Dec hours, distance;
};

// A work as its form saves it: a task typed as a defined one is that task, and so
// is a labour line.
qint32 addWork(qint32 boat, qint32 date, const Readings& at, const char* what, const char* supplier,
               std::initializer_list<Line> lines)
{
    TRABAJOS.clear();
    TRA::CODIDENT = boat;
    TRA::FECHA = date;
    TRA::DESCRIPCION = QString::fromUtf8(what);
    TRA::CODIDENTTAM = works::definedTaskNamed(TRA::DESCRIPCION.get());
    TRA::PROVEEDOR = QString::fromUtf8(supplier);
    TRA::HSUSO = at.hours;
    TRA::KMUSO = at.distance;
    int total = 0;
    for (const Line& l : lines)
        total += l.pesos;
    TRA::PRECIO = db::Dec(total);
    const qint32 work = insertOrZero(Access::TRABAJOS, TRA::NROREGTRA, "un trabajo");
    for (const Line& l : lines) {
        TRABADET.clear();
        TRD::NROREGTRA = work;
        TRD::FECHA = date;
        (l.spare ? TRD::DESCRIPAR : TRD::DESCRITAR) = QString::fromUtf8(l.what);
        if (!l.spare)
            TRD::CODIDENTTAM = works::definedTaskNamed(TRD::DESCRITAR.get());
        TRD::PRECIO = db::Dec(l.pesos);
        written(Access::TRABADET.Insert(), "una línea de un trabajo");
    }
    return work;
}

qint32 addIncident(qint32 boat, qint32 date, const Readings& at, const char* what, const char* notes, qint32 solved)
{
    MAEPROBL.clear();
    MPB::DESCRIPCION = QString::fromUtf8(what);
    const qint32 kind = insertOrZero(Access::MAEPROBL, MPB::CODIDPROBL, "un tipo de problema");
    DETPROBL.clear();
    DPB::CODIDENT = boat;
    DPB::FECHA = date;
    DPB::HSUSO = at.hours;
    DPB::KMUSO = at.distance;
    DPB::CODIDPROBL = kind;
    DPB::DESCRIPROBL = QString::fromUtf8(what);
    DPB::OBSERVACION = QString::fromUtf8(notes);
    DPB::FECSOLU = solved;
    return insertOrZero(Access::DETPROBL, DPB::NROIDREPR, "un problema");
}

// The work just added, in the TRABAJOS buffer, recorded as the performance of the
// plan's row as "Realizar la tarea seleccionada" records it: the work marked as
// the task of the plan, the row moved on to its next time.
void performed(qint32 planRow)
{
    // the work as its form holds it, just added
    db::VersionRead work;
    written(Access::TRABAJOS.Reread(work), "el trabajo, al leerlo");
    plan::PlanRowAsRead row;
    written(row.read(planRow), "la tarea del plan, al leerla");
    const plan::NextPoint next = plan::nextPerformance(row.schedule(), qint32(TRA::FECHA.get()),
                                                       TRA::HSUSO.get().toInt(), TRA::KMUSO.get().toInt(), {});
    written(plan::writePerformance(row, next), "la tarea del plan, al avanzarla");
    written(Access::TRABAJOS.Update(work), "el trabajo, como tarea del plan");
}

// An oil change before the voyage, done as the plan asked; a leak after it, mended
// by a work of its own; and a noise still to look at.
void addWorksAndIncidents(qint32 boat, qint32 oilChangeRow)
{
    const qint32 today = db::today();
    const Readings beforeTheVoyage{readings::hoursAtEmbarkation, readings::distanceAtEmbarkation};
    const Readings afterIt{readings::hoursAfterLeg2, readings::distanceAfterLeg2};
    addWork(boat, oilChangeDay(), beforeTheVoyage, "Cambio de aceite del motor", "Náutica del Delta",
            {{"Mano de obra", 25000, false}, {"Aceite 15W40 (6 lts)", 23000, true}, {"Filtro de aceite", 12000, true}});
    performed(oilChangeRow);
    const qint32 leak = addIncident(boat, today - 12, afterIt, "Pérdida de agua en la bomba de sentina",
                                    "Gotea la junta del eje", today - 5);
    const qint32 mend = addWork(boat, today - 5, afterIt, "Cambio de junta de la bomba de sentina", "Náutica del Delta",
                                {{"Desarme y cambio de junta", 20000, false}, {"Junta de goma", 15000, true}});
    RELTRPRB.clear();
    RTP::NROREGTRA = mend;
    RTP::NROIDREPR = leak;
    RTP::SOLUCIONO = "X";
    written(Access::RELTRPRB.Insert(), "el trabajo que resolvió un problema");
    addIncident(boat, today - 3, afterIt, "Ruido en el alternador", "Chilla al acelerar", 0);
}

// Concepts of expenses and obligations beside the fuel, the expenses, and an
// insurance paid in three instalments, the first of them paid.
void addExpensesAndObligations(qint32 boat)
{
    const qint32 today = db::today();
    const auto addConcept = [](const char* name) {
        CENTINFO.clear();
        CEN::DESCRIPCION = QString::fromUtf8(name);
        CEN::ABREVIATURA = QString::fromUtf8(name);   // the short name is the description, as the form keeps it
        return insertOrZero(Access::CENTINFO, CEN::TIPO, "un concepto de gastos");
    };
    const qint32 fuel = 1;   // the concept the program comes with
    const qint32 mooring = addConcept("Amarra"), insurance = addConcept("Seguro");

    const auto addObligation = [boat](qint32 kind, qint32 due, int total, int balance, const char* notes) {
        OBLIGACI.clear();
        OBL::CODIDENT = boat;
        OBL::TIPO = kind;
        OBL::FECHA = due;
        OBL::PRECIO = db::Dec(total);
        OBL::SALDO = db::Dec(balance);
        OBL::OBSERVACION = QString::fromUtf8(notes);
        return insertOrZero(Access::OBLIGACI, OBL::NROREGOBL, "una obligación");
    };
    const qint32 policy = addObligation(insurance, today + 25, 300000, 200000, "Póliza anual, en tres cuotas");
    addObligation(mooring, today + 15, 120000, 120000, "Amarra del mes próximo");

    const struct {
        const char* what;
        qint32 kind;
        int pesos;
        qint32 day;
        qint32 obligation;
    } expenses[] = {{"Amarra del mes", mooring, 120000, today - 40, 0},
                    {"Gasoil para el fin de semana", fuel, 45000, today - 21, 0},
                    {"Seguro, cuota 1 de 3", insurance, 100000, today - 30, policy},
                    {"Amarra del mes", mooring, 120000, today - 10, 0}};
    for (const auto& e : expenses) {
        GASTOS.clear();
        GSA::CODIDENT = boat;
        GSA::FECHA = e.day;
        GSA::DESCRIPCION = QString::fromUtf8(e.what);
        GSA::PRECIO = db::Dec(e.pesos);
        GSA::TIPOGASTO = e.kind;
        GSA::NROREGOBL = e.obligation;
        written(Access::GASTOS.Insert(), "un gasto");
    }
}

} // namespace

int addSampleLogbook()
{
    refused = 0;
    BARCOS.access().Open();   // the database open, so that one transaction holds every row
    // the settings as the first start makes them, the program's version noted
    written(shell::loadSettings().ok, "la configuración");
    db::Transaction t;
    const Place port{addPlace("Puerto de Olivos", 30, 29), "Puerto de Olivos"};
    const Place island{addPlace("Isla Martín García", 10, 17), "Isla Martín García"};
    const Place colonia{addPlace("Colonia del Sacramento", 28, 51), "Colonia del Sacramento"};
    const qint32 boat = addBoat();
    addCatalogues();
    const Crew crew = addCrew(boat);
    addVoyage(boat, crew, port, island, colonia);
    addWorksAndIncidents(boat, addPlan(boat));
    addExpensesAndObligations(boat);
    written(t.commit(), "los datos de muestra");
    return refused;
}

int addGpsFile()
{
    refused = 0;
    const QString path = QStringLiteral("bitacora/waypoints.txt");   // in the data folder
    const QByteArray text = "Nombre;Posición;Comentario;Profundidad\n"
                            "Boya 12;S34 35.500 W058 22.456;Boya roja;5.2\n"
                            "Faro Punta Indio;S35 16.200 W057 14.050;Faro;\n"
                            "Canal Costanero;S34 32.875 W058 25.300;;12\n";
    // Made afresh where nothing stands, as every file the program writes: never
    // through a link at its name or at the folder's, never into a pipe.
    const QString folder = QDir(sys::dataFolder()).filePath(QStringLiteral("bitacora"));
    QString reason;
    if (!sys::foundAt(folder).any && !QDir().mkdir(folder))
        reason = QStringLiteral("no se pudo crear la carpeta %1").arg(QDir::toNativeSeparators(folder));
    else if (!sys::foundAt(folder).folder)
        reason = QStringLiteral("%1 no es una carpeta (es %2)").arg(QDir::toNativeSeparators(folder), sys::whatStandsAt(folder));
    if (reason.isEmpty()) {
        const QString file = QDir(sys::dataFolder()).filePath(path);
        if (const int fd = sys::openToWrite(file, sys::Standing::Refuse, &reason); fd >= 0) {
            const bool whole = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
            if (!whole)
                reason = sys::fileSystemReason(errno);
            ::close(fd);
        } else if (sys::foundAt(file).any) {
            reason = QStringLiteral("ya hay %1 en %2").arg(sys::whatStandsAt(file), QDir::toNativeSeparators(file));
        }
    }
    written(reason.isEmpty(), qPrintable(QStringLiteral("el archivo del GPS (%1)").arg(reason)));
    if (!reason.isEmpty())
        return refused;
    using namespace places::gps;
    const Half& half = waypointHalf();
    Mode mode = Mode::Separated;
    db::VersionRead settings;   // as its window reads it
    written(openSettings(half, &mode, &settings), "la configuración de la lectura del GPS");
    *half.separator = ";";
    for (int i = 0; i < half.fields.size(); ++i)
        *half.fields[i].start = i + 1;
    written(writeSettings(half, Mode::Separated, path, settings),
            "la configuración de la lectura del GPS, al grabarla");
    GLO::ASCI2 = path;
    return refused;
}

} // namespace manual
