// Every form the procedures can open, used as a user would: this file is the list
// of what is walked, on which data, and the few things the walk is told about the
// program with the reason each holds. The walk itself (testsupport/form_walk.h)
// says what it reaches and what it does not.
//
// Each form is opened over the window that calls it (a list, with another row
// highlighted there than the record the form edits), a distinct value typed in every
// control that takes one and a record picked with every button that picks one,
// another program's window brought to the front and then this one again, OK. The
// form then opened again on its record must show what the screen showed as OK was
// pressed. Opened on a stored record and confirmed untouched, a form changes nothing
// it is not meant to, and shows whole a number that holds more decimals than its
// picture. While the user changes one control, another station writes every record
// the form writes: its values survive, or message 7 says so and Ctrl+' brings back
// what was typed for the next OK. Every row a save adds or changes carries the
// mark of its change (who wrote it, when), its table noted as written then. A form
// the menus or panels open beside the other windows is walked again, in both
// editions, beside a list of its table whose highlight moves and one of whose rows
// is deleted before OK.
//
// The forms are found by the walk itself, in the procedures' registry: a form
// added tomorrow is walked (or named as one the walk cannot open) without a word
// written here, and so is every control added to a form.
#include "testsupport/test_main.h"

#include "shell/manual/sample_logbook.h"
#include "shell/menu_kelni.h"
#include "shell/panels.h"

#include "data/dictionary.h"
#include "places/gps_text.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/walk_numbers.h"
#include "testsupport/stored_rows.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

using namespace test::walk;

namespace {

void tick(ui::Window& w, const QString& choice)
{
    for (QCheckBox* box : w.findChildren<QCheckBox*>())
        if (box->text() == choice && !box->isChecked())
            box->click();
}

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
        r.yesToGoOn = {QStringLiteral("Desea modificar datos para el rol oficial?")};
        // Fields a form writes from others it shows, never from what another station
        // left in them: another station changing them alone changes nothing a user sees.
        r.derivedFields = {
            // the distance run a leg's arrival entry keeps: the counter at arrival less
            // the one at departure
            {QStringLiteral("VIAJESDET"), QStringLiteral("DISTORIG")},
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
            {QStringLiteral("UpdateViajesCabNuevo"), QStringLiteral("VIAJESDET"), {},
             {{QStringLiteral("CODIDENTVIAJE"), QStringLiteral("CODIDENTVIAJE")},
              {QStringLiteral("FECHA"), QStringLiteral("FECHA")},
              {QStringLiteral("HORA"), QStringLiteral("HORA")}},
             QStringLiteral("a voyage keeps its embarkation entry in step with it: one missing is added, with blank "
                            "conditions")},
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


} // namespace

class FormWalkTest : public QObject {
    Q_OBJECT
private slots:
    void everyFormIsReached();
    void everyForm_data();
    void everyForm();
    void everyFormBesideAList_data();
    void everyFormBesideAList();
    void recordsSailedLiveConfirmedUntouched();
    void everyNumberEntry_data();
    void everyNumberEntry();
};

namespace {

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
    MOTORES.clear();
    MOT::CODIDENT = 1;
    MOT::NROMOTOR = 1;
    MOT::MARCA = "Volvo Penta";
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "I";
    MOT::FECINSTALA = installed;
    QCOMPARE(Access::MOTORES.Insert(), sys::Benign);
    ACCESORIOS.clear();
    ACC::CODIDENT = 1;
    ACC::MARCA = "Garmin";
    ACC::FECINSTALA = installed;
    QCOMPARE(Access::ACCESORIOS.Insert(), sys::Benign);
    EQUIPAMIENTO.clear();
    EQU::CODIDENT = 1;
    EQU::DESCRIPCION = "Radio VHF";
    EQU::PROVEEDOR = PRV::RAZSOC.get();
    EQU::FECINSTALA = installed;
    QCOMPARE(Access::EQUIPAMIENTO.Insert(), sys::Benign);
    // the engine's oil change in its plan; a drive leg it had, taken off, with its
    // photo; a generator, used this month, with its photo; the fuel of the voyage
    // among its consumptions
    TAREMANT.clear();
    TAR::DESCRIPCION = "Cambio de aceite del motor";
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
    QCOMPARE(writeSettings(routeHalf(), Mode::Separated, QStringLiteral("bitacora/derrota.txt")), sys::Benign);
    GLO::NROINTERNO = 1;
    GLO::NOMBRE = "Albatros";
}

// What a user has made through the program's own windows before some windows open
// at all (a voyage under way, a leg's route read): a state of the data reached from
// another (none: the sample logbook) by what the user does, and the procedures of
// the menus whose windows then show it. The forms first found in a state are walked
// in it.
struct DataState {
    const char* name;
    const char* after;
    QStringList starts;
    std::function<void(Driver&, const Survey& sample)> reach;
};

const QString liveVoyage = QStringLiteral("VentanaTraveActual");

// The window the voyage under way opens now, and a button of it pressed: the window
// that opens filled in and OK pressed, or given to `then`.
auto onLiveVoyage(const char* button, Driver::OnWindow then = {})
{
    return [button, then](Driver& d, const Survey&) {
        d.start(liveVoyage, [&](ui::Window& w) { d.press(w, QString::fromUtf8(button), then); });
    };
}

const DataState dataStates[] = {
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

// The clock the live logbook stamps with, `minutes` after a voyage began two hours
// ago: a voyage sailed in a test takes the minutes a real one does.
auto clockAt(int minutes)
{
    return [minutes](Driver&, const Survey&) {
        static const QDateTime began = [] {
            const QDateTime now = QDateTime::currentDateTime().addSecs(-2 * 3600);
            return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
        }();
        db::setNowForTests(began.addSecs(minutes * 60));
    };
}

// A new voyage sailed through the live logbook and finished: its leg left five
// minutes after the check list was opened, and lay stopped a quarter of an hour.
const DataState legSailedLive = {"a voyage sailed live and finished", nullptr, {}, [](Driver& d, const Survey& s) {
    const std::function<void(Driver&, const Survey&)> steps[] = {
        clockAt(0),
        [](Driver& d, const Survey&) {
            d.start(liveVoyage, [&d](ui::Window& choice) {
                d.press(choice, QStringLiteral("Realizar una nueva travesía"), [&d](ui::Window& checklist) {
                    d.press(checklist, QStringLiteral("Hacer ROL"));
                    clockAt(5)(d, {});
                    d.press(checklist, QStringLiteral("Partir"), [](ui::Window&) {});
                });
            });
        },
        clockAt(20), onLiveVoyage("Detener navegación"),
        clockAt(35), onLiveVoyage("Reanudar navegación"),
        clockAt(90), onLiveVoyage("Marcar arribo a destino"), onLiveVoyage("Cargar consumos"),
        onLiveVoyage("Cerrar tramo"),
    };
    const auto realClock = qScopeGuard([] { db::setNowForTests({}); });
    for (const auto& step : steps)
        step(d, s);
}};

const DataState* stateNamed(const char* name)
{
    for (const DataState& s : dataStates)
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

struct Surveys {
    QList<std::pair<const DataState*, Survey>> states;   // the sample logbook's first
    QHash<QString, int> stateOf;                          // form -> where it is walked
    QStringList forms;
    QStringList unreached;                                // forms the registry opens that no path reaches
};

// The windows as the walk found them, once for every form: from the menus and
// panels on the sample logbook, then from where each state shows.
const Surveys& found()
{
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
        for (const DataState& state : dataStates)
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

} // namespace

namespace {

// The forms the registry opens that the walk does not reach, and why (none now). A
// form neither reached nor named here fails the test, and so does one named here
// that the walk reaches.
const QList<std::pair<const char*, const char*>> notReached = {};

// The forms a change opens on a stored record that the walk never opens on one, and
// why (none now): neither the untouched OK nor the change typed would then be
// checked. A form that is neither opened on a record nor named here fails the test,
// and so does one named here that the walk opens on a record.
const QList<std::pair<const char*, const char*>> neverOnARecord = {};

// The forms whose OK writes their record and that the walk does not open again on
// it, and why: what they stored is checked only against what their entries held,
// not against all the screen showed. A form that is not opened again and not named
// here fails the test, and so does one named here that is opened again.
const QList<std::pair<const char*, const char*>> notReopenedAfterOk = {
    {"TravesiaActualDetNaveg", "a stop of the leg under way is shown by no form on a stored stop: only its two "
                               "steps, each opened at its moment by the leg's window"},
    {"TravesiaActualReanudarNaveg", "as TravesiaActualDetNaveg: the stop, once resumed, is shown by no form"},
    {"TramoTravesiaActualFotos", "the voyages window lists a voyage's files on the voyage the walk highlights there, "
                                 "the sample's first, not the voyage under way"},
};

// The forms the menus or panels open beside the other windows that no list of their
// table opens beside, and why. A form neither beside a list nor named here fails
// the test, and so does one named here that a list of its table can stand beside.
const QList<std::pair<const char*, const char*>> besideNoList = {
    {"UpdateValDefecto", "the settings are one record, which no list shows; what writes it beside the form (the boat "
                         "form's default-boat box) is another writer, as the second station is"},
};

// How an edition opens a window of the frame: the menus by the entry, the panels by
// the button of the panel that holds it (none: as the menus do).
Walk::Opening openingIn(const QString& procedure, bool panels)
{
    if (panels)
        for (const shell::Panel& p : shell::panels())
            for (const shell::PanelButton& b : p.buttons)
                if (b.action == shell::PanelAction::Open && b.procedure && procedure == QLatin1String(b.procedure))
                    return {procedure, QString::fromLatin1(p.name), QString::fromUtf8(b.caption)};
    return {procedure, {}, {}};
}

// The modeless forms, each with the state its survey found it in and the lists of
// its table the frame opens beside it.
struct Beside {
    QString form;
    int state = 0;
    QStringList lists;
};
QList<Beside> modelessForms()
{
    const Surveys& all = found();
    QHash<QString, QString> lists;   // list -> table
    for (const auto& [_, survey] : all.states)
        lists.insert(survey.framedLists);
    QList<Beside> forms;
    for (int i = 0; i < all.states.size(); ++i) {
        const Survey& survey = all.states[i].second;
        for (const QString& form : survey.modeless) {
            if (!survey.pathTo.value(form).steps.isEmpty()
                || std::any_of(forms.begin(), forms.end(), [&](const Beside& b) { return b.form == form; }))
                continue;
            Beside b{form, i, {}};
            for (auto it = lists.constBegin(); it != lists.constEnd(); ++it)
                if (it.value() == survey.tableOf.value(form))
                    b.lists << it.key();
            b.lists.sort();
            forms << b;
        }
    }
    std::sort(forms.begin(), forms.end(), [](const Beside& a, const Beside& b) { return a.form < b.form; });
    return forms;
}

bool named(const QList<std::pair<const char*, const char*>>& list, const QString& form)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& f) { return form == QLatin1String(f.first); });
}

} // namespace

// Every form the registry opens is one a user reaches from the menus and panels,
// and so one the walk walks, or one named above with the reason it is not.
void FormWalkTest::everyFormIsReached()
{
    QStringList listed;
    for (const auto& [form, why] : notReached)
        listed << QString::fromLatin1(form);
    QStringList missed;
    for (const QString& form : found().unreached)
        if (!listed.contains(form))
            missed << form;
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("forms no walk reaches: ") + missed.join(u',')));
    QStringList reachedNow;
    for (const QString& form : listed)
        if (!found().unreached.contains(form))
            reachedNow << form;
    QVERIFY2(reachedNow.isEmpty(), qPrintable(QStringLiteral("reached now, to walk: ") + reachedNow.join(u',')));
}

void FormWalkTest::everyForm_data()
{
    QTest::addColumn<QString>("form");
    for (const QString& form : found().forms)
        QTest::newRow(qPrintable(form)) << form;
}

void FormWalkTest::everyForm()
{
    QFETCH(QString, form);
    {
        QWidget outside;
        QVERIFY2(!ui::isBehindModalWindow(&outside), "a window called modally is still open");
    }
    const Surveys& all = found();
    const auto& [state, survey] = all.states.at(all.stateOf.value(form));
    test::Fixture fixture;
    addSample();
    Driver driver(fixture, rules());
    Walk walk(driver, survey, &all.states.first().second);
    Walk filler(driver, survey);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    bringAbout(state, driver, all.states.first().second);
    walk.walkForm(form);
    const auto calls = survey.callers.values(form);
    const bool changes = std::any_of(calls.begin(), calls.end(), [](const auto& c) {
        return c.second.request == sys::ChangeRecord;
    });
    if (changes && !walk.openedOnARecord && !named(neverOnARecord, form))
        walk.problems << QStringLiteral("%1: a change opens it on a stored record, and the walk never opened it on "
                                        "one (the list that calls it stays empty)")
                             .arg(form);
    if (walk.openedOnARecord && named(neverOnARecord, form))
        walk.problems << QStringLiteral("%1: opened on a stored record now, to be walked: take it off the list")
                             .arg(form);
    if (!walk.notReopened.isEmpty() && !named(notReopenedAfterOk, form))
        walk.problems << QStringLiteral("%1: its OK wrote its record (%2) and the walk never opened it again on it, "
                                        "to see that it shows what the screen showed")
                             .arg(form, walk.notReopened.join(u','));
    if (walk.notReopened.isEmpty() && named(notReopenedAfterOk, form))
        walk.problems << QStringLiteral("%1: opened again on the record it wrote now: take it off the list").arg(form);
    QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join(QStringLiteral("\n   "))));
}

void FormWalkTest::everyFormBesideAList_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("panels");
    QStringList alone;
    for (const Beside& b : modelessForms()) {
        if (b.lists.isEmpty()) {
            alone << b.form;
            continue;
        }
        // the panels offer some of the forms the menus do
        for (const bool panels : {false, true})
            if (!panels || !openingIn(b.form, true).panel.isEmpty())
                QTest::newRow(qPrintable(QStringLiteral("%1 beside %2 (%3)")
                                         .arg(b.form, b.lists.first(), panels ? QStringLiteral("panels")
                                                                              : QStringLiteral("menus"))))
                << b.form << b.lists.first() << panels;
    }
    QStringList unnamed, namedWithAList;
    for (const QString& form : alone)
        if (!named(besideNoList, form))
            unnamed << form;
    for (const auto& [form, why] : besideNoList)
        if (!alone.contains(QString::fromLatin1(form)))
            namedWithAList << QString::fromLatin1(form);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("modeless forms no list of their table stands beside: ")
                                           + unnamed.join(u',')));
    QVERIFY2(namedWithAList.isEmpty(),
             qPrintable(QStringLiteral("a list of their table stands beside them now: ") + namedWithAList.join(u',')));
}

// A form the menus or panels open beside the other windows, with a list of its
// table open beside it: the list's highlight moved and one of its rows deleted
// while the form holds what was typed. The form writes its own record, under its
// own number, with what it showed.
void FormWalkTest::everyFormBesideAList()
{
    QFETCH(QString, form);
    QFETCH(QString, list);
    QFETCH(bool, panels);
    const Surveys& all = found();
    int state = 0;
    for (const Beside& b : modelessForms())
        if (b.form == form)
            state = b.state;
    const auto& [reached, survey] = all.states.at(state);
    test::Fixture fixture;
    addSample();
    Driver driver(fixture, rules());
    Walk filler(driver, survey);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    bringAbout(reached, driver, all.states.first().second);
    Walk walk(driver, survey);
    walk.besideAList(openingIn(form, panels), openingIn(list, panels));
    QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join(QStringLiteral("\n   "))));
}

// Every form of a record the live logbook made, opened on it and confirmed
// untouched, changes nothing it is not meant to: the leg among them, sailed live and
// closed, which keeps when it really left and how long it lay stopped.
void FormWalkTest::recordsSailedLiveConfirmedUntouched()
{
    const Surveys& all = found();
    test::Fixture fixture;
    addSample();
    const QStringList sample = test::storedData();
    Driver driver(fixture, rules());
    Walk filler(driver, all.states.first().second);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    bringAbout(&legSailedLive, driver, all.states.first().second);
    QMultiHash<QString, qint64> made;   // table -> rows the voyage under way added
    const QHash<QString, QStringList> was = rowsByKey(sample);
    for (const QString& key : rowsByKey(test::storedData()).keys())
        if (!was.contains(key))
            made.insert(key.section(u' ', 0, 0), key.section(u'=', 1).toLongLong());
    // the leg as the live logbook closed it
    const QList<qint64> legs = made.values(QStringLiteral("VIAJESTRA"));
    QCOMPARE(legs.size(), 1);
    db::Position at;
    at.rowid = legs.first();
    QCOMPARE(Access::VIAJESTRA.TryReget(at), sys::Benign);
    QVERIFY(VIA::FECREAPAR.get() != VIA::FECHAPARTIDA.get() || VIA::HORREAPAR != VIA::HORAPARTIDA);
    QVERIFY(VIA::TIEDETE.get() > 0);
    QCOMPARE(VIA::MARACTU.get(), QString());

    QStringList problems, openedOnTheLeg;
    for (const QString& form : all.forms) {
        const QString table = all.states.at(all.stateOf.value(form)).second.tableOf.value(form);
        for (const qint64 row : made.values(table)) {
            Walk walk(driver, all.states.at(all.stateOf.value(form)).second);
            if (walk.okUntouched(form, row) && table == QLatin1String("VIAJESTRA") && row == legs.first())
                openedOnTheLeg << form;
            problems << walk.problems;
        }
    }
    qInfo().noquote() << "opened on the leg sailed live:" << openedOnTheLeg.join(u',');
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n   "))));
    QVERIFY2(!openedOnTheLeg.isEmpty(), "no form of legs opened on the leg sailed live");
}

void FormWalkTest::everyNumberEntry_data()
{
    QTest::addColumn<int>("state");
    const Surveys& all = found();
    for (int i = 0; i < all.states.size(); ++i)
        QTest::newRow(all.states[i].first ? all.states[i].first->name : "the sample logbook") << i;
}

// Numbers typed as people write them into every entry of a number of every form,
// each form where the walk finds it: "2.000" is never taken for 2 (nor for 2000)
// unasked, "45 000" is 45000, an entry of hours refuses 75 minutes
// (testsupport/walk_numbers.h).
void FormWalkTest::everyNumberEntry()
{
    QFETCH(int, state);
    const Surveys& all = found();
    const auto& [reached, survey] = all.states.at(state);
    test::Fixture fixture;
    addSample();
    Driver driver(fixture, rules());
    Walk filler(driver, survey);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    bringAbout(reached, driver, all.states.first().second);
    QStringList problems, hours;
    for (const QString& form : all.forms) {
        if (all.stateOf.value(form) != state)
            continue;
        bool typed = false;
        driver.reach(survey.pathTo.value(form), [&](ui::Window& w) {
            if (auto* f = qobject_cast<ui::FormWindow*>(&w); f && f->procedureName() == form) {
                problems << typedNumbers(*f, fixture.port(), &hours);
                typed = true;
            }
        });
        if (!typed)
            problems << form + QStringLiteral(": not reached");
    }
    if (!hours.isEmpty())
        qInfo().noquote() << "entries of hours:" << hours.join(QStringLiteral(", "));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n   "))));
}

KELN_TEST_MAIN(FormWalkTest)
#include "tst_form_walk.moc"
