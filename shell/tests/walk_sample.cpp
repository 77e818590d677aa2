#include "walk_sample.h"
#include "testsupport/version_now.h"

#include "shell/manual/sample_logbook.h"
#include "shell/menu_kelni.h"
#include "shell/panels.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "places/gps_text.h"
#include "places/place_rules.h"
#include "platform/db/calendar.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/form_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace shelltest {

namespace {

void tick(ui::Window& w, const QString& choice)
{
    for (QCheckBox* box : w.findChildren<QCheckBox*>())
        if (box->text() == choice && !box->isChecked())
            box->click();
}

} // namespace

// What the walk is told about this program.
const Rules& rules()
{
    static const Rules told = [] {
        Rules r;
        // What a user does on a window before it leads on, which the walk cannot
        // guess from the window.
        r.preparations = {
            // the leg's route read from the GPS file last loaded: its import window follows
            {QStringLiteral("TramoDerrota:Ventana"),
             [](ui::Window& w) { tick(w, QStringLiteral("Tomar derrota desde archivo de interface del gps")); }},
            // the next leg's check list shows once its destination is picked
            {QStringLiteral("VentanaNuevoTramoTravesiaActual"),
             [](ui::Window& w) {
                 QList<QPushButton*> picks;
                 for (QPushButton* b : w.findChildren<QPushButton*>())
                     if (b->text() == QLatin1String("..."))
                         picks << b;
                 if (picks.size() == 2)
                     picks[1]->click();
             }},
        };
        r.yesToGoOn = {QStringLiteral("Desea modificar datos para el rol oficial?"),
                       QStringLiteral("No ingresó el costo del gasto.|¿Lo guarda con importe 0.00?")};
        // Fields a form writes from others it shows, never from what another station
        // left in them: another station changing them alone changes nothing a user sees.
        r.derivedFields = {
            // the distance run a leg's arrival entry keeps: the counter at arrival less
            // the one at departure
            {QStringLiteral("VIAJESDET"), QStringLiteral("DISTORIG")},
        };
        // Links of a form's record that name no record where the walk reaches the
        // form, though the form asks for one, and why.
        r.unnamedSources = {
            {QStringLiteral("UpdateFotosdelMotor"), QStringLiteral("FOTOS"), QStringLiteral("CODIDENTPAR"),
             QStringLiteral("an engine's attachment names the engine alone: its form asks for the part and the drive "
                            "leg its other links name, none")},
            {QStringLiteral("UpdateFotosdelMotor"), QStringLiteral("FOTOS"), QStringLiteral("CODIDENTPAT"),
             QStringLiteral("as CODIDENTPAR")},
            {QStringLiteral("UpdateDetTrabTarea"), QStringLiteral("TRABADET"), QStringLiteral("CODIDENTTAM"),
             QStringLiteral("the walk reaches the line forms under a work it adds, whose labour line, typed by the "
                            "walk, is like no task of the catalogue")},
        };
        // What a form shows and the records then hold otherwise on purpose, and why.
        r.knownDifferences = {
            {QStringLiteral("CambioenTripu:Ficha"), QStringLiteral("VIAMOVPA:HABINAU"),
             QStringLiteral("a crew change shows, as it opens, the licence the crew pool records for the person now")},
            {QStringLiteral("CambioPasaEnTramo"), QStringLiteral("VIAMOVPA:HABINAU"),
             QStringLiteral("a crew change shows, as it opens, the licence the crew pool records for the person now")},
            {QStringLiteral("UpdateDetDerroteros"), QStringLiteral("DETDERROTEROS:NROORDEN"),
             QStringLiteral("a waypoint's number is its place in the route: the route is numbered 1, 2, 3... again as "
                            "its forms close")},
        };
        // What a form opened on a stored record changes when OK is pressed with
        // nothing typed, and why: any other change is a field written that the user
        // never touched.
        const QStringList counters{QStringLiteral("HSACTUAL"), QStringLiteral("KMACTUALES")};
        r.meantChanges = {
            {QStringLiteral("ActuRelojes"), QStringLiteral("MOTORES"), counters, {},
             QStringLiteral("an engine's counters are copies of the boat's, which OK carries to every engine and "
                            "drive leg")},
            {QStringLiteral("ActuRelojes"), QStringLiteral("PATAS"), counters, {}, QStringLiteral("as the engines'")},
            // a component without a picture of its own shows, as it opens, its first
            // attachment's file in its picture field, which OK keeps
            {QStringLiteral("UpdateBarcos"), QStringLiteral("BARCOS"), {QStringLiteral("FOTO")}, {},
             QStringLiteral("a boat without a picture takes its first attachment's as it opens")},
            {QStringLiteral("MiBarco"), QStringLiteral("BARCOS"), {QStringLiteral("FOTO")}, {},
             QStringLiteral("as UpdateBarcos")},
            {QStringLiteral("UpdateMotorSec"), QStringLiteral("MOTORSEC"), {QStringLiteral("FOTO")}, {},
             QStringLiteral("as UpdateBarcos, the engine's first attachment")},
            // the check list's OK is "Partir": the voyage departs now
            {QStringLiteral("AltaTravesiaActual"), QStringLiteral("VIAJESTRA"),
             {QStringLiteral("FECHAPARTIDA"), QStringLiteral("HORAPARTIDA"), QStringLiteral("FECREAPAR"),
              QStringLiteral("HORREAPAR"), QStringLiteral("FECREAMOT"), QStringLiteral("HORREAMOT"),
              QStringLiteral("KMINICIAL"), QStringLiteral("HRSINICIAL"), QStringLiteral("LTSCOMBINI")},
             {},
             QStringLiteral("the first leg departs at this moment with the boat's readings (a voyage taken up again "
                            "moves to it)")},
            {QStringLiteral("AltaTravesiaActual"), QStringLiteral("VIAJESCAB"),
             {QStringLiteral("FECHA"), QStringLiteral("HORA")}, {},
             QStringLiteral("a voyage taken up again departs at the moment of Partir")},
            {QStringLiteral("AltaTravesiaActual"), QStringLiteral("VIAJESROL"),
             {QStringLiteral("FECHAPARTIDA"), QStringLiteral("HORAPARTIDA")}, {},
             QStringLiteral("the crew-list row of the leg, with it")},
            // marking the arrival and adding fuel are what those windows are for: the
            // leg arrives at the moment shown, its fuel added grows by the litres
            {QStringLiteral("TramoTravesiaActualArribo"), QStringLiteral("VIAJESTRA"),
             {QStringLiteral("FECHALLEGADA"), QStringLiteral("HORALLEGADA")}, {},
             QStringLiteral("the leg under way arrives")},
            {QStringLiteral("TravesiaActualAgNafta"), QStringLiteral("VIAJESTRA"), {QStringLiteral("LTSCOMBAG")}, {},
             QStringLiteral("the litres loaded are added to the leg's fuel added")},
            // closing the voyage under way is what that window is for
            {QStringLiteral("VentanaCerrarTravesiaActual"), QStringLiteral("VIAJESCAB"), {QStringLiteral("MARACTU")},
             {}, QStringLiteral("the voyage under way is closed")},
            // stopping and resuming are what those windows are for: the leg is marked
            // stopped, and resumed with the time it stood still
            {QStringLiteral("TravesiaActualDetNaveg"), QStringLiteral("VIAJESTRA"), {QStringLiteral("MARDETE")}, {},
             QStringLiteral("the leg under way is stopped")},
            {QStringLiteral("TravesiaActualReanudarNaveg"), QStringLiteral("VIAJESTRA"),
             {QStringLiteral("MARDETE"), QStringLiteral("TIEDETE")}, {},
             QStringLiteral("the leg under way resumes, the time it stood still added")},
            // the live logbook writes a leg's entries only when its weather is taken
            {QStringLiteral("UpdateViajesTraNuevo"), QStringLiteral("VIAJESDET"), {},
             {{QStringLiteral("CODIDENTVIAJE"), QStringLiteral("CODIDENTVIAJE")},
              {QStringLiteral("FECHA"), QStringLiteral("FECHAPARTIDA")},
              {QStringLiteral("HORA"), QStringLiteral("HORAPARTIDA")}},
             QStringLiteral("a leg keeps its departure entry in the logbook: one missing is added, with blank "
                            "conditions")},
            {QStringLiteral("UpdateViajesTraNuevo"), QStringLiteral("VIAJESDET"), {},
             {{QStringLiteral("CODIDENTVIAJE"), QStringLiteral("CODIDENTVIAJE")},
              {QStringLiteral("FECHA"), QStringLiteral("FECHALLEGADA")},
              {QStringLiteral("HORA"), QStringLiteral("HORALLEGADA")}},
             QStringLiteral("and its arrival entry, the same")},
        };
        return r;
    }();
    return told;
}

// The procedures a user starts: the entries of the menus and the buttons of the
// panels that open a window.
QStringList startingProcedures()
{
    QStringList starts;
    for (const shell::MenuEntry& e : shell::menuEntries())
        if (e.procedure && ui::isRegistered(QString::fromLatin1(e.procedure)))
            starts << QString::fromLatin1(e.procedure);
    for (const shell::Panel& p : shell::panels())
        for (const shell::PanelButton& b : p.buttons)
            if (b.procedure && b.action == shell::PanelAction::Open && !shell::panel(QString::fromLatin1(b.procedure))
                && ui::isRegistered(QString::fromLatin1(b.procedure)))
                starts << QString::fromLatin1(b.procedure);
    starts.removeDuplicates();
    return starts;
}

QList<FrameOpening> frameOpenings()
{
    QList<FrameOpening> all;
    const QStringList started = startingProcedures();
    for (const shell::MenuEntry& e : shell::menuEntries())
        if (e.procedure && started.contains(QLatin1String(e.procedure)))
            all << FrameOpening{QString::fromLatin1(e.procedure), {}, {}};
    for (const shell::Panel& p : shell::panels())
        for (const shell::PanelButton& b : p.buttons)
            if (b.action == shell::PanelAction::Open && b.procedure && started.contains(QLatin1String(b.procedure)))
                all << FrameOpening{QString::fromLatin1(b.procedure), QString::fromLatin1(p.name),
                                    QString::fromUtf8(b.caption)};
    return all;
}

void addSample()
{
    QCOMPARE(manual::addSampleLogbook(), 0);
    QCOMPARE(manual::addGpsFile(), 0);
    // a chart of those an installation delivers, which a new data folder lacks
    CARTAS.clear();
    CAR::DESCRIPCION = "Río de la Plata superior";
    CAR::FOTO = "bitacora/carta.png";
    QCOMPARE(Access::CARTAS.Insert(), sys::Benign);
    // a second supplier (a business name is one supplier's only), and the boat's
    // engine, an accessory and an item of its equipment installed (what is kept of
    // each, its files among it, is kept once it is there)
    PROVEEDOR.clear();
    PRV::RAZSOC = "Varadero del Tigre";
    QCOMPARE(Access::PROVEEDOR.Insert(), sys::Benign);
    const qint32 installed = db::today() - 400;
    // the register's catalogues the components name: a boat type, a sector of the
    // boat, a class of accessories (every value a form takes from another record has
    // a stored record to take it from, which the world walk changes and renames)
    TIPBARCO.clear();
    TIP::DESCRIPCION = "Crucero a motor";
    QCOMPARE(Access::TIPBARCO.Insert(), sys::Benign);
    BARCOS.clear();
    BAR::CODIDENT = 1;
    QCOMPARE(Access::BARCOS.TryFetch(BAR::PORCODINTERNO), sys::Benign);
    BAR::TIPO = TIP::CODINTERNO.get();
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), sys::Benign);
    SECTORES.clear();
    SEC::CODIDENT = 1;
    SEC::DESCRIPCION = "Sala de máquinas";
    QCOMPARE(Access::SECTORES.Insert(), sys::Benign);
    TIPOSACC.clear();
    TIA::DESCRIPCION = "Electrónica de navegación";
    QCOMPARE(Access::TIPOSACC.Insert(), sys::Benign);
    MOTORES.clear();
    MOT::CODIDENT = 1;
    MOT::CODIDENTSECTO = SEC::CODIDENTSECTO.get();
    MOT::NROMOTOR = 1;
    MOT::MARCA = "Volvo Penta";
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "I";
    MOT::FECINSTALA = installed;
    QCOMPARE(Access::MOTORES.Insert(), sys::Benign);
    // the engine's oil filter in the register, with its class: the oil change's
    // filter line names it, its description edited after the part was picked
    TIPOSPAR.clear();
    TPA::DESCRIPCION = "Filtro";
    QCOMPARE(Access::TIPOSPAR.Insert(), sys::Benign);
    PARTES.clear();
    PAR::CODIDENTMOT = MOT::CODIDENTMOT.get();
    PAR::NROTIPPARTE = TPA::NROTIPPARTE.get();
    PAR::MARCA = "Volvo Penta";
    PAR::MODELO = "3517857";
    PAR::FECINSTALA = installed;
    QCOMPARE(Access::PARTES.Insert(), sys::Benign);
    bool filterLinked = false;
    Access::TRABADET.SetRecordOrder();
    while (!filterLinked && Access::TRABADET.TryNext() == sys::Benign) {
        if (TRD::DESCRIPAR.get().trimmed() != QLatin1String("Filtro de aceite"))
            continue;
        TRD::CODIDENTPAR = PAR::CODIDENTPAR.get();
        QCOMPARE(Access::TRABADET.Update(test::versionNow(Access::TRABADET)), sys::Benign);
        filterLinked = true;
    }
    QVERIFY(filterLinked);
    ACCESORIOS.clear();
    ACC::CODIDENT = 1;
    ACC::CODIDENTSECTO = SEC::CODIDENTSECTO.get();
    ACC::NROINTTIPACC = TIA::NROINTTIPACC.get();
    ACC::MARCA = "Garmin";
    ACC::FECINSTALA = installed;
    QCOMPARE(Access::ACCESORIOS.Insert(), sys::Benign);
    EQUIPAMIENTO.clear();
    EQU::CODIDENT = 1;
    EQU::CODIDENTSECTO = SEC::CODIDENTSECTO.get();
    EQU::NROINTTIPACC = TIA::NROINTTIPACC.get();
    EQU::DESCRIPCION = "Radio VHF";
    EQU::PROVEEDOR = PRV::RAZSOC.get();
    EQU::FECINSTALA = installed;
    QCOMPARE(Access::EQUIPAMIENTO.Insert(), sys::Benign);
    // the engine's oil filter in its plan (a task of its own: a task's name is its
    // own); a drive leg it had, taken off, with its photo; a generator, used this
    // month, with its photo; the fuel of the voyage among its consumptions
    TAREMANT.clear();
    TAR::DESCRIPCION = "Cambio del filtro de aceite";
    QCOMPARE(Access::TAREMANT.Insert(), sys::Benign);
    PROGMANT.clear();
    PRO::CODIDENT = 1;
    PRO::CODIDENTMOT = MOT::CODIDENTMOT.get();
    PRO::CODIDENTTAM = TAR::CODIDENTTAM.get();
    PRO::ULTFECHA = db::today() - 100;
    PRO::PROXFECHA = db::today() + 265;
    PRO::ANUAL = "X";
    QCOMPARE(Access::PROGMANT.Insert(), sys::Benign);
    // with the links its attachment form gives it: a leg's carries its boat, a
    // secondary engine's its own link alone
    const auto photo = [](qint32 boat, db::Long& owner, qint64 id, const char* file) {
        FOTOS.clear();
        FIB::CODIDENT = boat;
        owner = id;
        FIB::FOTO = file;
        FIB::NOTAS = "Al instalarlo";
        QCOMPARE(Access::FOTOS.Insert(), sys::Benign);
    };
    PATAS.clear();
    PAT::CODIDENTMOT = MOT::CODIDENTMOT.get();
    PAT::NROMOTOR = 1;
    PAT::MARCA = "Volvo Penta";
    PAT::FECINSTALA = installed;
    PAT::FECBAJA = db::today() - 30;
    QCOMPARE(Access::PATAS.Insert(), sys::Benign);
    photo(1, FIB::CODIDENTPAT, PAT::CODIDENTPAT.get(), "bitacora/pata.jpg");
    MOTORSEC.clear();
    MTS::CODIDENT = 1;
    MTS::CODIDENTSECTO = SEC::CODIDENTSECTO.get();
    MTS::NROINTTIPACC = TIA::NROINTTIPACC.get();
    MTS::MARCA = "Honda";
    MTS::TIPOCOMB = "N";
    MTS::FECINSTALA = installed;
    QCOMPARE(Access::MOTORSEC.Insert(), sys::Benign);
    photo(0, FIB::CODIDENTSEC, MTS::CODIDENTSEC.get(), "bitacora/generador.jpg");
    USOMOTSE.clear();
    UMS::CODIDENT = 1;
    UMS::CODIDENTSEC = MTS::CODIDENTSEC.get();
    UMS::FECHA = db::today();
    UMS::DESCRIPCION = "Carga de baterías";
    UMS::HSUSO = 2;
    QCOMPARE(Access::USOMOTSE.Insert(), sys::Benign);
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = 1;
    QCOMPARE(Access::VIAJESCAB.TryFetch(VCB::PORVIAJE), sys::Benign);
    GASTOS.clear();
    GSA::CODIDENT = 1;
    GSA::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
    GSA::FECHA = VCB::FECHA.get();
    GSA::DESCRIPCION = "Gasoil de la travesía";
    GSA::PRECIO = 45000;
    QCOMPARE(Access::GASTOS.Insert(), sys::Benign);
    // a stored route through every place, its waypoints taking their places' names
    // and positions as the waypoint form does when a place is picked
    CABDERROTEROS.clear();
    CDT::DESCRISINTETICA = "Recorrida del Delta";
    QCOMPARE(Access::CABDERROTEROS.Insert(), sys::Benign);
    QList<db::Record> everyPlace;
    Access::LUGARES.SetRecordOrder();
    while (Access::LUGARES.TryNext() == sys::Benign)
        everyPlace << LUGARES.save();
    int order = 0;
    for (const db::Record& place : std::as_const(everyPlace)) {
        LUGARES.restore(place);
        DETDERROTEROS.clear();
        DRT::NROREGISTRO = CDT::NROREGISTRO.get();
        DRT::NROORDEN = ++order;
        DRT::CODLUGA = LUG::CODINTLUG.get();
        places::putPlaceInWaypoint();
        QCOMPARE(Access::DETDERROTEROS.Insert(), sys::Benign);
    }
    // a route as a GPS program exports it, loaded before (its layout kept), and the
    // file of a chart program a leg's route is linked to
    const auto fileWith = [](const QString& name, const QByteArray& text) {
        QFile file(sys::dataPath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    };
    fileWith(QStringLiteral("bitacora/derrota.txt"), "Puerto de Olivos;S34 30 00 W058 29 00\n"
                                                     "Canal Costanero;S34 32 52 W058 25 18\n"
                                                     "Isla Martín García;S34 10 00 W058 17 00\n");
    fileWith(QStringLiteral("bitacora/derrota.kml"), "<kml/>\n");
    fileWith(QStringLiteral("bitacora/pata.jpg"), "JPEG\n");
    fileWith(QStringLiteral("bitacora/generador.jpg"), "JPEG\n");
    using namespace places::gps;
    Mode mode = Mode::Separated;
    QCOMPARE(openSettings(routeHalf(), &mode), sys::Benign);
    *routeHalf().separator = ";";
    for (int i = 0; i < routeHalf().fields.size(); ++i)
        *routeHalf().fields[i].start = i <= RuPosition ? i + 1 : 0;
    QCOMPARE(writeSettings(routeHalf(), Mode::Separated, QStringLiteral("bitacora/derrota.txt"), test::versionNow(Access::GPSWPOIN)), sys::Benign);
    GLO::NROINTERNO = 1;
    GLO::NOMBRE = "Albatros";
}

qint64 addOtherBoats()
{
    const qint32 installed = db::today() - 200;
    // a boat with the components a pick list of a boat offers
    const auto boatWith = [installed](const char* name, bool components) {
        BARCOS.clear();
        BAR::NOMBRE = name;
        BAR::ESTADOCPRA = "N";
        BAR::TIPOMOTOR = "I";
        if (Access::BARCOS.Insert() != sys::Benign)
            return qint64(0);
        const qint32 boat = qint32(BAR::CODIDENT.get());
        MOTORES.clear();
        MOT::CODIDENT = boat;
        MOT::NROMOTOR = 1;
        MOT::MARCA = QStringLiteral("Yanmar %1").arg(QString::fromLatin1(name));
        MOT::TIPOCOMB = "D";
        MOT::TIPOMOTOR = "I";
        MOT::FECINSTALA = installed;
        if (Access::MOTORES.Insert() != sys::Benign)
            return qint64(0);
        PARTES.clear();
        PAR::CODIDENTMOT = MOT::CODIDENTMOT.get();
        PAR::MARCA = QStringLiteral("Filtro %1").arg(QString::fromLatin1(name));
        PAR::FECINSTALA = installed;
        if (Access::PARTES.Insert() != sys::Benign)
            return qint64(0);
        if (!components)
            return qint64(boat);
        SECTORES.clear();
        SEC::CODIDENT = boat;
        SEC::DESCRIPCION = QStringLiteral("Pañol del %1").arg(QString::fromLatin1(name));
        TIPOSACC.clear();
        TIA::DESCRIPCION = QStringLiteral("Generador del %1").arg(QString::fromLatin1(name));
        if (Access::SECTORES.Insert() != sys::Benign || Access::TIPOSACC.Insert() != sys::Benign)
            return qint64(0);
        MOTORSEC.clear();
        MTS::CODIDENT = boat;
        MTS::NROINTTIPACC = TIA::NROINTTIPACC.get();
        MTS::MARCA = QStringLiteral("Onan %1").arg(QString::fromLatin1(name));
        MTS::TIPOCOMB = "D";
        MTS::FECINSTALA = installed;
        ACCESORIOS.clear();
        ACC::CODIDENT = boat;
        ACC::NROINTTIPACC = TIA::NROINTTIPACC.get();
        ACC::MARCA = QStringLiteral("Furuno %1").arg(QString::fromLatin1(name));
        ACC::FECINSTALA = installed;
        EQUIPAMIENTO.clear();
        EQU::CODIDENT = boat;
        EQU::NROINTTIPACC = TIA::NROINTTIPACC.get();
        EQU::DESCRIPCION = QStringLiteral("Balsa del %1").arg(QString::fromLatin1(name));
        EQU::FECINSTALA = installed;
        if (Access::MOTORSEC.Insert() != sys::Benign || Access::ACCESORIOS.Insert() != sys::Benign
            || Access::EQUIPAMIENTO.Insert() != sys::Benign)
            return qint64(0);
        return qint64(boat);
    };
    const qint64 gaviota = boatWith("Gaviota", false);
    const qint64 aguila = boatWith("Aguila", true);
    if (!gaviota || !aguila)
        return 0;
    // made current as the boat list's choice does
    const ui::InRecordsOf program(ui::RecordContext(0));
    BARCOS.clear();
    BAR::CODIDENT = aguila;
    if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
        return 0;
    boats::makeBufferBoatCurrent();
    return aguila;
}

const QString liveVoyage = QStringLiteral("VentanaTraveActual");

std::function<void(Driver&, const Survey&)> onLiveVoyage(const char* button, Driver::OnWindow then)
{
    return [button, then](Driver& d, const Survey&) {
        d.start(liveVoyage, [&](ui::Window& w) { d.press(w, QString::fromUtf8(button), then); });
    };
}

namespace {

const DataState states[] = {
    // a new voyage, its crew-list step done, its check list closed (to be taken up
    // again: the close box leaves it being prepared)
    {"a voyage being prepared", nullptr, {liveVoyage}, [](Driver& d, const Survey&) {
         d.start(liveVoyage, [&d](ui::Window& choice) {
             d.press(choice, QStringLiteral("Realizar una nueva travesía"),
                     [&d](ui::Window& checklist) { d.press(checklist, QStringLiteral("Hacer ROL")); });
         });
     }},
    {"a voyage under way", "a voyage being prepared", {liveVoyage}, onLiveVoyage("Partir", [](ui::Window&) {})},
    {"a voyage stopped", "a voyage under way", {liveVoyage}, onLiveVoyage("Detener navegación")},
    {"a leg arrived", "a voyage under way", {liveVoyage}, onLiveVoyage("Marcar arribo a destino")},
    {"a leg's consumption loaded", "a leg arrived", {liveVoyage}, onLiveVoyage("Cargar consumos")},
    // the leg closed, and the voyage left open for another leg
    {"a voyage between legs", "a leg's consumption loaded", {liveVoyage},
     onLiveVoyage("Cerrar tramo", [](ui::Window&) {})},
    // the first leg's route read from the GPS file, and a chart program's file of it
    {"a leg with its route", nullptr, {QStringLiteral("BrowseViajesCab")}, [](Driver& d, const Survey& sample) {
         d.reach(sample.pathTo.value(QStringLiteral("TramoDerrota:Ventana")), [&d](ui::Window& w) {
             auto& route = static_cast<ui::FormWindow&>(w);
             for (QCheckBox* box : route.findChildren<QCheckBox*>())
                 box->setChecked(box->text() != QLatin1String("Tomar derrota desde un derrotero ya cargado"));
             for (ui::FieldControl* c : route.controls())
                 if (&c->field() == &VPM::ARCHIVO)
                     static_cast<QLineEdit*>(c->widget())->setText(QStringLiteral("bitacora/derrota.kml"));
             d.press(route, QStringLiteral("OK"),
                     [&d](ui::Window& import) { d.press(import, QStringLiteral("Cargar datos"), [](ui::Window&) {}); });
         });
     }},
};

} // namespace

std::span<const DataState> dataStates()
{
    return states;
}

const DataState* stateNamed(const char* name)
{
    for (const DataState& s : dataStates())
        if (name && qstrcmp(s.name, name) == 0)
            return &s;
    return nullptr;
}

// The state brought about from the sample logbook, each state it follows first.
void bringAbout(const DataState* state, Driver& d, const Survey& sample)
{
    if (!state)
        return;
    bringAbout(stateNamed(state->after), d, sample);
    state->reach(d, sample);
}

bool inThisShare(qsizetype index)
{
    const QStringList share = qEnvironmentVariable("DALMORA_WALK_SHARE").split(u'/');
    bool kOk = false, nOk = false;
    const int k = share.size() == 2 ? share[0].toInt(&kOk) : 0;
    const int n = share.size() == 2 ? share[1].toInt(&nOk) : 0;
    if (!kOk || !nOk || n < 1 || k < 1 || k > n)
        return true;
    return index % n == k - 1;
}

QStringList formsOfThisShare()
{
    const QStringList all = found().forms;
    QStringList mine;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (inThisShare(i))
            mine << all[i];
    return mine;
}

const Surveys& found()
{
    using namespace test::walk;
    static const Surveys registry = [] {
        Surveys all;
        QSet<QString> registry;
        const auto survey = [&all, &registry](const DataState* state, const QStringList& starts) {
            test::Fixture fixture;
            addSample();
            Driver driver(fixture, rules());
            const Survey none;
            Walk filler(driver, none);
            driver.fill = [&filler](ui::FormWindow& f) {
                filler.typeAll(f, 9, f.procedureName());
                filler.ok(f, f.procedureName());
            };
            if (state)
                bringAbout(state, driver, all.states.first().second);
            QList<const Survey*> earlier;
            for (const auto& [_, before] : all.states)
                earlier << &before;
            all.states << std::pair{state, discover(driver, starts, earlier)};
            registry.unite(formsOfTheRegistry());
            for (const QString& form : all.states.last().second.forms)
                if (!all.stateOf.contains(form)) {
                    all.stateOf.insert(form, int(all.states.size()) - 1);
                    all.forms << form;
                }
        };
        survey(nullptr, startingProcedures());
        for (const DataState& state : dataStates())
            survey(&state, state.starts);
        all.forms.sort();
        for (const QString& form : registry)
            if (!all.forms.contains(form))
                all.unreached << form;
        all.unreached.sort();
        return all;
    }();
    return registry;
}

void widenPeriods(ui::Window& w, const QString& lastDay)
{
    static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{2,4}$"));
    QHash<const QWidget*, int> inRow;
    for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
        // a date, or a period's date left blank (no first day: "Completa")
        const auto* variable = qobject_cast<ui::VariableEntry*>(e);
        const bool blankDate = variable && e->text().trimmed().isEmpty()
                               && variable->variable().type() == db::FieldType::Date;
        if (!e->isVisibleTo(&w) || !e->isEnabled() || e->isReadOnly()
            || (!blankDate && !date.match(e->text().trimmed()).hasMatch()))
            continue;
        const bool from = inRow[e->parentWidget()]++ == 0;
        e->setFocus();
        e->selectAll();
        test::typeText(e, from ? QStringLiteral("01011970") : lastDay);
        QTest::keyClick(e, Qt::Key_Return);
    }
}

} // namespace shelltest
