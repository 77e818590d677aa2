// A planned voyage carried out live: opening and leaving the start window change
// nothing, "Partir" moves every row of the plan to where it belongs (a table of
// plans dated before, after and on the day), a plan without a departure leg, and
// "Partir" failing or killed leaves the plan wholly planned or wholly started.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "underway_data.h"

#include "voyages/tests/planned_data.h"

#include "underway/leg_stops.h"
#include "underway/live_plan_start.h"
#include "underway/live_state.h"

#include "platform/db/one_transaction.h"
#include "platform/db/store.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/kill_steps.h"
#include "testsupport/pdf_text.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QAbstractButton>
#include <QProcess>
#include <QTest>

using namespace underwaytest;
using namespace KELN7;

namespace {

const QString start = QStringLiteral("AltaTravesiaActualdesdePlani");
const qint32 today = day(14, 12, 2026);

int legWindows = 0;
void legWindow() { ++legWindows; }

ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

QStringList snapshot()
{
    return snapshotOf({"VIAJESCAB", "VIAJESTRA", "VIAJESDET", "VIAJESFOT", "VIAJESROL", "VIAJESST", "VIAMOVPA",
                       "VIAJESDT", "VIAJESMP", "VIAJESPASA"});
}

// One moment a row of the voyage keeps: which, and when.
struct Stamp {
    QString what;
    voyages::Moment at;
    friend bool operator<(const Stamp& a, const Stamp& b)
    {
        return std::tie(a.what, a.at.date, a.at.time) < std::tie(b.what, b.at.date, b.at.time);
    }
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

QList<Stamp> stampsOf(qint32 voyage)
{
    QList<Stamp> stamps;
    const auto collect = [&](db::Table& table, db::Field& owner,
                             QList<std::tuple<const char*, db::Field*, db::Field*>> moments) {
        countWhere(table, [&] {
            if (owner.number() == db::Dec(voyage))
                for (const auto& [name, date, time] : moments)
                    stamps << Stamp{QString::fromLatin1(name),
                                    {qint32(date->number().toInt()), qint32(time->number().toInt())}};
            return true;
        });
    };
    collect(VIAJESCAB, VCB::CODIDENTVIAJE, {{"VCB", &VCB::FECHA, &VCB::HORA}});
    collect(VIAJESTRA, VIA::CODIDENTVIAJE, {{"VIA", &VIA::FECHAPARTIDA, &VIA::HORAPARTIDA}});
    collect(VIAJESDET, VDT::CODIDENTVIAJE, {{"VDT", &VDT::FECHA, &VDT::HORA}});
    collect(VIAJESFOT, VFT::CODIDENTVIAJE, {{"VFT", &VFT::FECHA, &VFT::HORA}});
    collect(VIAJESROL, VIR::CODIDENTVIAJE, {{"VIR", &VIR::FECHAPARTIDA, &VIR::HORAPARTIDA}});
    collect(VIAJESST, VPA::CODIDENTVIAJE,
            {{"VPA", &VPA::FECHAPARTIDA, &VPA::HORAPARTIDA}, {"VPA stop", &VPA::FECSTOP, &VPA::HORSTOP}});
    collect(VIAMOVPA, VMP::CODIDENTVIAJE,
            {{"VMP", &VMP::FECHAPARTIDA, &VMP::HORAPARTIDA}, {"VMP own", &VMP::FECHMOV, &VMP::HORAMOV}});
    collect(VIAJESDT, VDD::CODIDENTVIAJE,
            {{"VDD", &VDD::FECHAPARTIDA, &VDD::HORAPARTIDA}, {"point", &VDD::FECHMOV, &VDD::HORAMOV}});
    collect(VIAJESMP, VPM::CODIDENTVIAJE, {{"VPM", &VPM::FECHA, &VPM::HORA}});
    std::sort(stamps.begin(), stamps.end());
    return stamps;
}

// Where every moment of a plan goes when it starts: what stood at the planned
// embarkation goes to the departure, the rest moves by the days; a route point's
// own moment is what the instrument recorded, and stays.
QList<Stamp> started(QList<Stamp> stamps, const voyages::Moment& planned, const voyages::Moment& departure)
{
    for (Stamp& s : stamps) {
        if (s.what == QLatin1String("point") || s.at.date <= 0)
            continue;
        s.at = s.at == planned ? departure : voyages::Moment{s.at.date + departure.date - planned.date, s.at.time};
    }
    std::sort(stamps.begin(), stamps.end());
    return stamps;
}

// A plan of three legs from Olivos at 09:00 of a day, with every kind of dated
// row; counters and fuel planned for every leg. The clock at 10:00 today.
plannedtest::Plan planOn(qint32 date, int legs = 3)
{
    plannedtest::Plan p = plannedtest::addPlan(plannedtest::boatAndPlaces(), date, legs);
    // its rol names who is in charge: "Partir" waits for that
    test::written(addPersonInCharge(p.voyage, addPerson(QStringLiteral("Ana Patrón"))));
    for (const voyages::LegKey& k : p.legs) {
        VIAJESTRA.clear();
        voyages::putLegKey(k);
        Access::VIAJESTRA.Fetch(VIA::PORVIAJE);
        VIA::KMINICIAL.setText(QStringLiteral("100.00"));
        VIA::LTSCOMBINI = 50;
        VIA::LTSCOMBFIN = 20;
        test::written(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)));
    }
    for (db::Table* t : {&VIAJESCAB, &VIAJESTRA, &VIAJESDET, &VIAJESFOT, &VIAJESROL, &VIAJESST, &VIAMOVPA,
                         &VIAJESDT, &VIAJESMP, &VIAJESPASA})
        t->access().UseFile();
    db::setNowForTests(QDateTime(db::dateOf(today), QTime(10, 0)));
    return p;
}

// The plan as the start window opens on it, without going through the choice.
void callStart(qint32 plan)
{
    underway::clearModuleLeg();
    MOD::VIAJEPLANI = plan;
    ui::callProcedure(start);
}

} // namespace

class LivePlanStartTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::registerProcedure("VentanaTramoTravesiaActual", &legWindow); }
    void init()
    {
        legWindows = 0;
        db::Store::setLockWait(200);
    }
    void cleanup() { db::setNowForTests({}); }

    void leavingChangesNothing_data();
    void leavingChangesNothing();
    void partirMovesThePlan_data();
    void partirMovesThePlan();
    void rolSavedEquipmentStays();
    void crewListHeadedWhenTheWindowOpened();
    void planWithoutDepartureLeg();
    void failedPartirLeavesThePlan();
    void killedPartirLeavesAllOrNothing();
};

void LivePlanStartTest::leavingChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancelar answered Yes") << "yes";
    QTest::newRow("Cancelar answered No, then the close box") << "no";
    QTest::newRow("the close box") << "box";
}

void LivePlanStartTest::leavingChangesNothing()
{
    QFETCH(QString, how);
    test::Fixture fixture;
    const plannedtest::Plan p = planOn(today - 3);
    const QStringList before = snapshot();
    test::WindowScript script;
    script.then(start, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Nueva travesía planificada del Gaviota"));
        QCOMPARE(stepMarks(w), QStringList(4, QStringLiteral("Pendiente")));
        QCOMPARE(snapshot(), before);
        test::type(asForm(w), VCB::DESCRIPCION, QStringLiteral("Otra cosa"));
        if (how == QLatin1String("box")) {
            w.close();
            return;
        }
        fixture.port().answer({how == QLatin1String("yes")});
        test::click(w, QStringLiteral("Cancelar"));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Cancelar travesía actual"));
        QCOMPARE(w.isVisible(), how == QLatin1String("no"));
        if (w.isVisible())
            w.close();
    });
    callStart(p.voyage);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(snapshot(), before);
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::None);
}

void LivePlanStartTest::partirMovesThePlan_data()
{
    QTest::addColumn<qint32>("days");   // from the planned date to today
    QTest::newRow("planned three days ago") << 3;
    QTest::newRow("planned two days ahead") << -2;
    QTest::newRow("planned for today") << 0;
}

// Chosen in the choice window, started at 10:00, "Partir" at 10:07.
void LivePlanStartTest::partirMovesThePlan()
{
    QFETCH(qint32, days);
    test::Fixture fixture;
    const plannedtest::Plan p = planOn(today - days);
    const QList<Stamp> before = stampsOf(p.voyage);
    const QStringList rowsBefore = snapshot();
    fixture.port().answer({true});   // carried out
    test::WindowScript script;
    script.then(QStringLiteral("VentanaSelecNuevaTravesia"),
                [](ui::Window& w) { test::click(w, QStringLiteral("Realizar la travesía planificada")); });
    script.then(start, [&](ui::Window& w) {
        QCOMPARE(snapshot(), rowsBefore);
        test::type(asForm(w), VCB::DESCRIPCION, QStringLiteral("Al Carmelo, por fin"));
        db::setNowForTests(QDateTime(db::dateOf(today), QTime(10, 7)));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join('|')));
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(legWindows, 1);   // the entry went on to the leg under way

    const voyages::Moment departure{today, hour(10, 7)};
    QCOMPARE(stampsOf(p.voyage), started(before, {p.date, p.time}, departure));
    const underway::LiveVoyage live = underway::readLiveVoyage();
    QCOMPARE(live.state, underway::LiveState::Sailing);
    QCOMPARE(live.leg, (voyages::LegKey{p.voyage, p.olivos, today, hour(10, 7)}));

    QVERIFY(readVoyage(p.voyage));
    QCOMPARE(VCB::MARACTU.get(), QStringLiteral("A"));
    QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("Al Carmelo, por fin"));
    QCOMPARE(VCB::VHF.get(), QStringLiteral("X"));   // the boat's presets
    QCOMPARE(VCB::ELEMSEGU.get().trimmed(), QStringLiteral("Costera"));
    QCOMPARE(VCB::FECREGEST.get(), 0);   // no estimated return: blank until typed
    QCOMPARE(VCB::HORREGEST.get(), 0);
    QVERIFY(underway::fetchLeg(live.leg));
    QCOMPARE(VIA::FECREAPAR.get(), qint64(today));
    QCOMPARE(VIA::HORREAPAR.get(), qint64(hour(10, 7)));
    QCOMPARE(VIA::HORREAMOT.get(), qint64(hour(10, 7)));
    QCOMPARE(VIA::LTSCOMBINI.get(), 300);
    QCOMPARE(VIA::LTSCOMBFIN.get(), 300);
    QCOMPARE(VIA::KMINICIAL.get().toString(), QStringLiteral("5210.00"));
    QCOMPARE(VIA::HRSINICIAL.get().toString(), QStringLiteral("412.30"));
    // the later legs get their counters and fuel when they depart
    for (int i = 1; i < p.legs.size(); ++i) {
        const voyages::LegKey& k = p.legs[i];
        QVERIFY(underway::fetchLeg({k.voyage, k.place, k.date + days, k.time}));
        QCOMPARE(VIA::KMINICIAL.get().toString(), QStringLiteral("0.00"));
        QCOMPARE(VIA::LTSCOMBINI.get(), 0);
        QCOMPARE(VIA::LTSCOMBFIN.get(), 0);
        QCOMPARE(VIA::FECREAPAR.get(), 0);
        QCOMPARE(VIA::MARACTU.get(), QStringLiteral("P"));
    }
    // each leg's rows went with it
    QCOMPARE(rowsOf(live.leg), fullLeg());
}

// "Rol listo" pressed in the start window: the equipment and the estimated return
// as saved there, not moved with the plan nor taken from the boat.
void LivePlanStartTest::rolSavedEquipmentStays()
{
    test::Fixture fixture;
    const plannedtest::Plan p = planOn(today - 3);
    const qint32 skipper = addPerson(QStringLiteral("Ana Patrón"));
    addDefaultMember(p.boat, skipper, addPosition(QStringLiteral("Patrón"), 1), 1);
    fixture.port().answer({false});   // no crew list printed
    test::WindowScript script;
    script.then(start, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Hacer ROL"));
        QCOMPARE(stepMarks(w), (QStringList{"Pendiente", "Hecho", "Pendiente", "Pendiente"}));
        db::setNowForTests(QDateTime(db::dateOf(today), QTime(10, 7)));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join('|')));
    });
    script.then(QStringLiteral("TravesiaActualPaso2"), [&](ui::Window& w) {
        // the plan declared nothing: the voyage made now shows what its boat has
        QVERIFY(qobject_cast<QAbstractButton*>(asForm(w).control(VCB::VHF)->widget())->isChecked());
        test::type(asForm(w), VCB::FECREGEST, QStringLiteral("20/12/2026"));
        test::type(asForm(w), VCB::HORREGEST, QStringLiteral("20:00"));
        qobject_cast<QAbstractButton*>(asForm(w).control(VCB::VHF)->widget())->setChecked(false);
        test::click(w, QStringLiteral("Rol listo"));
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join('|')));
    });
    callStart(p.voyage);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readVoyage(p.voyage));
    QCOMPARE(VCB::MARACTU.get(), QStringLiteral("A"));
    QCOMPARE(VCB::FECREGEST.get(), qint64(day(20, 12, 2026)));
    QCOMPARE(VCB::HORREGEST.get(), qint64(hour(20)));
    QCOMPARE(VCB::VHF.get(), QString());
    QCOMPARE(underway::readLiveVoyage().leg, (voyages::LegKey{p.voyage, p.olivos, today, hour(10, 7)}));
}

// The crew list printed from the start window carries the moment the window
// opened, not the plan's planned departure.
void LivePlanStartTest::crewListHeadedWhenTheWindowOpened()
{
    if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0)
        QSKIP("pdftotext is missing: run scripts/setup");
    test::Fixture fixture;
    const plannedtest::Plan p = planOn(today - 3);
    db::setNowForTests(QDateTime(db::dateOf(today), QTime(9, 41)));
    fixture.port().answer({true});   // the crew list printed
    test::WindowScript script;
    script.then(start, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Hacer ROL"));
        w.close();
    });
    script.then(QStringLiteral("TravesiaActualPaso2"),
                [&](ui::Window& w) { test::click(w, QStringLiteral("Rol listo")); });
    callStart(p.voyage);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.printing().previews().size(), 1);
    const QString pdf = fixture.path(QStringLiteral("rol.pdf"));
    QVERIFY(ui::writePdf(fixture.printing().lastPreview(), pdf));
    const QString text = test::pdfText(pdf).simplified();
    QVERIFY2(text.contains(QStringLiteral("Fecha: 14/12/2026 Hora: 09:41")), qPrintable(text));
}

void LivePlanStartTest::planWithoutDepartureLeg()
{
    test::Fixture fixture;
    const plannedtest::Plan p = planOn(today - 1);
    QVERIFY(readVoyage(p.voyage));
    VCB::HORA = hour(8);
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    const QStringList before = snapshot();
    test::WindowScript script;
    script.then(start, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().last().text, QStringLiteral("El paso 2 es obligatorio de completar!"));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("Debe completar el paso 2 antes de hacer este paso!"));
        test::click(w, QStringLiteral("Derrotero a seguir"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("Debe completar el paso 2 antes de hacer este paso!"));
        w.close();
    });
    callStart(p.voyage);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(snapshot(), before);
}

// "Partir" refused at its last write, the header made current: every row as planned.
void LivePlanStartTest::failedPartirLeavesThePlan()
{
    test::Fixture fixture;
    const plannedtest::Plan p = planOn(today - 3);
    const QStringList before = snapshot();
    QVERIFY(execute("CREATE TRIGGER fail_started BEFORE UPDATE ON VIAJESCAB WHEN NEW.MARACTU = 'A' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    test::WindowScript script;
    script.then(start, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(w.isVisible());
        QVERIFY(!fixture.port().isEmpty());
        QCOMPARE(snapshot(), before);
        w.close();
    });
    callStart(p.voyage);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(execute("DROP TRIGGER fail_started"));
    QCOMPARE(snapshot(), before);
}

// A program killed at any write of "Partir" on a plan of ten legs and a thousand
// dated rows leaves, once started again, the plan wholly as planned or wholly
// started.
void LivePlanStartTest::killedPartirLeavesAllOrNothing()
{
    const qint32 planned = today - 4;
    int none = 0, all = 0;
    plannedtest::Plan p;
    QList<Stamp> before;
    const auto prepare = [&](test::Fixture& fixture) {
        p = plannedtest::boatAndPlaces();
        test::written(db::inOneTransaction(Access::VIAJESCAB, [&] {
            p = plannedtest::addPlan(p, planned, 10);
            test::written(addPersonInCharge(p.voyage, addPerson(QStringLiteral("Ana Patrón"))));
            for (int i = 0; i < 900; ++i)
                addEntry(p.voyage, planned + i % 10, hour(12) + i * 100, p.carmelo);
            return true;
        }));
        before = stampsOf(p.voyage);
        return QStringList{fixture.folder(), QString::number(p.voyage), QString::number(today)};
    };
    const auto check = [&](test::Fixture&, bool) {
        QVERIFY(before.size() >= 1000);
        const QList<Stamp> after = stampsOf(p.voyage);
        if (plannedtest::stateOf(p.voyage) == QLatin1String("A")) {
            ++all;
            QCOMPARE(after, started(before, {p.date, p.time}, {today, hour(10, 7)}));
            QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::Sailing);
        } else {
            ++none;
            QCOMPARE(plannedtest::stateOf(p.voyage), QStringLiteral("P"));
            QCOMPARE(after, before);
        }
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("live_plan_start_kill_worker"), prepare, check, 1000000, 3));
    QCOMPARE(all, 1);
    QVERIFY(none >= 4);
}

KELN_TEST_MAIN(LivePlanStartTest)
#include "tst_live_plan_start.moc"
