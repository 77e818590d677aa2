#include "sample_logbook.h"

#include "data/dictionary.h"
#include "places/gps_text.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace manual {
namespace {

int refused = 0;

void written(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "the sample logbook: %s was refused\n", what);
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
    return insertOrZero(Access::LUGARES, LUG::CODINTLUG, "a place");
}

qint32 addBoat(qint32 mooring)
{
    BARCOS.clear();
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
    BAR::HSACTUAL = db::Dec(412);
    BAR::KMACTUALES = db::Dec(2310);
    BAR::FECCOMPRA = db::today() - 900;
    BAR::PRECIOCPRA = db::Dec(95000);
    BAR::LUGAMARRA = mooring;
    const qint32 boat = insertOrZero(Access::BARCOS, BAR::CODIDENT, "the boat");

    INICIAL.clear();
    INI::NROINTERNO = boat;
    INI::NOMBRE = "Albatros";
    INI::VERTARPRG = "S";
    written(Access::INICIAL.Insert(), "the settings");
    return boat;
}

struct Crew {
    qint32 skipper = 0, skipperPosition = 0, sailor = 0, sailorPosition = 0;
};

qint32 addPosition(const char* name, int level)
{
    CARGOS.clear();
    CTP::DESCARGO = QString::fromUtf8(name);
    CTP::NIVEL = level;
    return insertOrZero(Access::CARGOS, CTP::CARGO, "a crew position");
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
    return insertOrZero(Access::TRIPULANTES, TRI::CODIDENTTRIPU, "a person of the crew pool");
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
    written(Access::TRIPXDEF.Insert(), "the default crew");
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
    written(Access::VIAJESPASA.Insert(), "a crew member on board");
}

void addEntry(qint32 voyage, qint32 boat, qint32 date, qint32 time, qint32 place, const char* note)
{
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::CODIDENT = boat;
    VDT::FECHA = date;
    VDT::HORA = time;
    VDT::CODLUGAR = place;
    VDT::CUADVTO = "S";
    VDT::CONDTIEMPO = "Bueno";
    VDT::NOTAS = QString::fromUtf8(note);
    written(Access::VIAJESDET.Insert(), "a logbook entry");
}

struct Place {
    qint32 id;
    const char* name;
};

// A weekend recorded after it: out to the island, then across to Colonia.
void addVoyage(qint32 boat, const Crew& crew, const Place& port, const Place& island, const Place& colonia)
{
    const qint32 hour = db::kHundredthsPerHour;
    const qint32 date = db::today() - 20;
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = date;
    VCB::HORA = 8 * hour + 1;
    VCB::DESCRIPCION = QStringLiteral("Fin de semana en Martín García");
    VCB::VHF = "X";
    VCB::GPS = "X";
    const qint32 voyage = insertOrZero(Access::VIAJESCAB, VCB::CODIDENTVIAJE, "the voyage");
    const struct {
        Place from, to;
        qint32 day, departure, arrival;
        int startKm, endKm;
    } legs[] = {{port, island, date, 8 * hour + 1, 14 * hour + 31, 2210, 2262},
                {island, colonia, date + 1, 10 * hour + 1, 13 * hour + 1, 2262, 2310}};
    for (const auto& l : legs) {
        VIAJESTRA.clear();
        VIA::CODIDENTVIAJE = voyage;
        VIA::CODLUGPARTIDA = l.from.id;
        VIA::FECHAPARTIDA = l.day;
        VIA::HORAPARTIDA = l.departure;
        VIA::CODLUGDESTINO = l.to.id;
        VIA::FECHALLEGADA = l.day;
        VIA::HORALLEGADA = l.arrival;
        VIA::KMINICIAL = l.startKm;
        VIA::KMSUSO = l.endKm;
        VIA::LTSCOMBINI = 300;
        VIA::LTSCOMBFIN = 280;
        VIA::COMBCONSUMO = 20;
        written(Access::VIAJESTRA.Insert(), "a leg");
        VIAJESROL.clear();
        VIR::CODIDENTVIAJE = voyage;
        VIR::CODLUGPARTIDA = l.from.id;
        VIR::FECHAPARTIDA = l.day;
        VIR::HORAPARTIDA = l.departure;
        VIR::CODIDENT = boat;
        VIR::LUGEMBA = QString::fromUtf8(l.from.name);
        VIR::LUGDEST = QString::fromUtf8(l.to.name);
        VIR::ITIIDA = QStringLiteral("Canal Costanero, Canal Martín García");
        written(Access::VIAJESROL.Insert(), "a crew list of a leg");
        addEntry(voyage, boat, l.day, l.departure, l.from.id, "Zarpamos con viento del este");
        addEntry(voyage, boat, l.day, l.arrival, l.to.id, "Amarrados");
    }
    addOnBoard(voyage, crew.skipper, crew.skipperPosition, 1, "Patrón", "Patrón de yate");
    addOnBoard(voyage, crew.sailor, crew.sailorPosition, 3, "Marinero", "Timonel");
}

// The plan: one task overdue, two to come.
void addPlan(qint32 boat)
{
    const qint32 today = db::today();
    const struct {
        const char* task;
        qint32 next;
    } tasks[] = {{"Cambio de aceite del motor", today - 10},
                 {"Revisión de la jarcia", today + 45},
                 {"Pintura del casco (antifouling)", today + 160}};
    for (const auto& k : tasks) {
        TAREMANT.clear();
        TAR::DESCRIPCION = QString::fromUtf8(k.task);
        const qint32 task = insertOrZero(Access::TAREMANT, TAR::CODIDENTTAM, "a task");
        PROGMANT.clear();
        PRO::CODIDENT = boat;
        PRO::CODIDENTTAM = task;
        PRO::ULTFECHA = k.next - 365;
        PRO::PROXFECHA = k.next;
        PRO::ANUAL = "X";
        written(Access::PROGMANT.Insert(), "a planned task");
    }
}

struct Line {
    const char* what;
    int pesos;
    bool spare;
};

qint32 addWork(qint32 boat, qint32 date, const char* what, const char* supplier, std::initializer_list<Line> lines)
{
    TRABAJOS.clear();
    TRA::CODIDENT = boat;
    TRA::FECHA = date;
    TRA::DESCRIPCION = QString::fromUtf8(what);
    TRA::PROVEEDOR = QString::fromUtf8(supplier);
    TRA::KMUSO = 2210;
    int total = 0;
    for (const Line& l : lines)
        total += l.pesos;
    TRA::PRECIO = db::Dec(total);
    const qint32 work = insertOrZero(Access::TRABAJOS, TRA::NROREGTRA, "a work");
    for (const Line& l : lines) {
        TRABADET.clear();
        TRD::NROREGTRA = work;
        TRD::FECHA = date;
        (l.spare ? TRD::DESCRIPAR : TRD::DESCRITAR) = QString::fromUtf8(l.what);
        TRD::PRECIO = db::Dec(l.pesos);
        written(Access::TRABADET.Insert(), "a line of a work");
    }
    return work;
}

qint32 addIncident(qint32 boat, qint32 date, const char* what, const char* notes, qint32 solved)
{
    MAEPROBL.clear();
    MPB::DESCRIPCION = QString::fromUtf8(what);
    const qint32 kind = insertOrZero(Access::MAEPROBL, MPB::CODIDPROBL, "an incident's kind");
    DETPROBL.clear();
    DPB::CODIDENT = boat;
    DPB::FECHA = date;
    DPB::KMUSO = 2262;
    DPB::CODIDPROBL = kind;
    DPB::DESCRIPROBL = QString::fromUtf8(what);
    DPB::OBSERVACION = QString::fromUtf8(notes);
    DPB::FECSOLU = solved;
    return insertOrZero(Access::DETPROBL, DPB::NROIDREPR, "an incident");
}

// An oil change, a leak mended by a work of its own, and a noise still to look at.
void addWorksAndIncidents(qint32 boat)
{
    const qint32 today = db::today();
    addWork(boat, today - 30, "Cambio de aceite del motor", "Náutica del Delta",
            {{"Mano de obra", 25000, false}, {"Aceite 15W40 (6 lts)", 23000, true}, {"Filtro de aceite", 12000, true}});
    const qint32 leak = addIncident(boat, today - 12, "Pérdida de agua en la bomba de sentina",
                                    "Gotea la junta del eje", today - 5);
    const qint32 mend = addWork(boat, today - 5, "Cambio de junta de la bomba de sentina", "Náutica del Delta",
                                {{"Desarme y cambio de junta", 20000, false}, {"Junta de goma", 15000, true}});
    RELTRPRB.clear();
    RTP::NROREGTRA = mend;
    RTP::NROIDREPR = leak;
    written(Access::RELTRPRB.Insert(), "the work that solved an incident");
    addIncident(boat, today - 3, "Ruido en el alternador", "Chilla al acelerar", 0);
}

// Concepts of expenses and obligations beside the fuel, the expenses, and an
// insurance paid in three instalments, the first of them paid.
void addExpensesAndObligations(qint32 boat)
{
    const qint32 today = db::today();
    const auto addConcept = [](const char* name) {
        CENTINFO.clear();
        CEN::DESCRIPCION = QString::fromUtf8(name);
        CEN::ABREVIATURA = QString::fromUtf8(name).toUpper();
        return insertOrZero(Access::CENTINFO, CEN::TIPO, "a concept of expenses");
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
        return insertOrZero(Access::OBLIGACI, OBL::NROREGOBL, "an obligation");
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
        written(Access::GASTOS.Insert(), "an expense");
    }
}

} // namespace

int addSampleLogbook()
{
    refused = 0;
    BARCOS.access().Open();   // the database open, so that one transaction holds every row
    db::Transaction t;
    const Place port{addPlace("Puerto de Olivos", 30, 29), "Puerto de Olivos"};
    const Place island{addPlace("Isla Martín García", 10, 17), "Isla Martín García"};
    const Place colonia{addPlace("Colonia del Sacramento", 28, 51), "Colonia del Sacramento"};
    const qint32 boat = addBoat(port.id);
    const Crew crew = addCrew(boat);
    addVoyage(boat, crew, port, island, colonia);
    addPlan(boat);
    addWorksAndIncidents(boat);
    addExpensesAndObligations(boat);
    written(t.commit(), "the sample data");
    return refused;
}

int addGpsFile()
{
    refused = 0;
    QDir(sys::dataFolder()).mkpath(QStringLiteral("bitacora"));
    const QString path = QStringLiteral("bitacora/waypoints.txt");   // in the data folder
    QFile file(sys::dataPath(path));
    written(file.open(QIODevice::WriteOnly) &&
                file.write("Nombre;Posición;Comentario;Profundidad\n"
                           "Boya 12;S34 35.500 W058 22.456;Boya roja;5.2\n"
                           "Faro Punta Indio;S35 16.200 W057 14.050;Faro;\n"
                           "Canal Costanero;S34 32.875 W058 25.300;;12\n") > 0,
            "the GPS file");
    file.close();
    using namespace places::gps;
    const Half& half = waypointHalf();
    Mode mode = Mode::Separated;
    written(openSettings(half, &mode), "the GPS import settings record");
    *half.separator = ";";
    for (int i = 0; i < half.fields.size(); ++i)
        *half.fields[i].start = i + 1;
    written(writeSettings(half, Mode::Separated, path), "the GPS import settings");
    GLO::ASCI2 = path;
    return refused;
}

} // namespace manual
