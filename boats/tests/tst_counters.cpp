// The boat's hour meter and distance counter and their copies on its engines and
// drive legs: the dashboard window and the counter propagation.
#include "boats/counters.h"
#include "testsupport/version_now.h"
#include "platform/db/store.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "register_data.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <sqlite3.h>

using regdata::asForm;
using regdata::dec;
using sys::Benign;

namespace {

// A boat with an installed and an uninstalled engine, a leg on each, and a second
// boat with an engine and a leg of its own.
struct Fleet {
    qint32 boat = 0;
    qint32 other = 0;
    QList<qint32> engines;      // of the boat
    QList<qint32> legs;         // of the boat's engines
    qint32 otherEngine = 0;
    qint32 otherLeg = 0;

    Fleet()
    {
        boat = regdata::addBoat(QStringLiteral("Alondra"));
        BAR::HSACTUAL = dec("100.00");
        BAR::KMACTUALES = dec("900");
        QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
        other = regdata::addBoat(QStringLiteral("Gaviota"));
        engines << regdata::addEngine(boat, 1) << regdata::addEngine(boat, 2, 80000);   // uninstalled
        for (qint32 e : engines)
            legs << regdata::addLeg(e);
        otherEngine = regdata::addEngine(other, 1);
        otherLeg = regdata::addLeg(otherEngine);
        for (qint32 e : engines + QList<qint32>{otherEngine}) {
            QVERIFY(regdata::readEngine(e));
            MOT::HSACTUAL = dec("500");
            MOT::KMACTUALES = dec("5000");
            QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
        }
        for (qint32 l : legs + QList<qint32>{otherLeg}) {
            QVERIFY(regdata::readLeg(l));
            PAT::HSACTUAL = dec("500");
            PAT::KMACTUALES = dec("5000");
            QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
        }
    }
};

struct Counters {
    db::Dec hours;
    db::Dec distance;
    bool operator==(const Counters&) const = default;
};

char* toString(const Counters& c)
{
    return qstrdup(qPrintable(c.hours.toString() + QLatin1Char('/') + c.distance.toString()));
}

Counters boatCounters(qint32 id)
{
    regdata::readBoat(id);
    return {BAR::HSACTUAL.get(), BAR::KMACTUALES.get()};
}

Counters engineCounters(qint32 id)
{
    regdata::readEngine(id);
    return {MOT::HSACTUAL.get(), MOT::KMACTUALES.get()};
}

Counters legCounters(qint32 id)
{
    regdata::readLeg(id);
    return {PAT::HSACTUAL.get(), PAT::KMACTUALES.get()};
}

void expectEverywhere(const Fleet& f, const Counters& expected)
{
    QCOMPARE(boatCounters(f.boat), expected);
    for (qint32 e : f.engines)
        QCOMPARE(engineCounters(e), expected);
    for (qint32 l : f.legs)
        QCOMPARE(legCounters(l), expected);
    // the other boat's are its own
    const Counters untouched{dec("500"), dec("5000")};
    QCOMPARE(engineCounters(f.otherEngine), untouched);
    QCOMPARE(legCounters(f.otherLeg), untouched);
}

} // namespace

class CountersTest : public QObject {
    Q_OBJECT
private slots:
    void dashboardLowersEveryCopy();
    void propagationRaisesEveryCopy();
    void refusedWritesLeaveEverything_data();
    void refusedWritesLeaveEverything();
    void cancelAndNoCurrentBoat();
    void dashboardGoesOnFromTheBoatAsStoredNow();
    void dashboardCarriesOnlyWhatWasTyped_data();
    void dashboardCarriesOnlyWhatWasTyped();
    void dashboardBesideTheBoatList();
};

void CountersTest::dashboardLowersEveryCopy()
{
    test::Fixture fixture;
    const Fleet f;
    GLO::NROINTERNO = f.boat;
    GLO::NOMBRE = "Alondra";
    GLO::UNIDISTAN = "mn";
    test::WindowScript script;
    script.then(QStringLiteral("ActuRelojes"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Actualizar tablero del Alondra"));
        QCOMPARE(form.control(BAR::KMACTUALES)->prompt()->text(), QStringLiteral("Valor del cuenta mn"));
        QCOMPARE(test::entry(form, BAR::HSACTUAL)->text(), QStringLiteral("100.00"));
        test::type(form, BAR::KMACTUALES, QStringLiteral("850.5"));
        test::type(form, BAR::HSACTUAL, QStringLiteral("80.30"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("ActuRelojes"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    expectEverywhere(f, {dec("80.30"), dec("850.5")});
}

void CountersTest::propagationRaisesEveryCopy()
{
    test::Fixture fixture;
    const Fleet f;
    // an engine form elsewhere holds an engine: its buffer stays as it was
    QVERIFY(regdata::readEngine(f.otherEngine));
    MOT::MARCA = "en edición";
    QVERIFY(regdata::readBoat(f.boat));
    BAR::HSACTUAL = dec("700.15");
    BAR::KMACTUALES = dec("6000");
    QCOMPARE(boats::saveBoatAndPropagateCounters(test::versionNow(Access::BARCOS)), Benign);
    QCOMPARE(MOT::MARCA.get(), QStringLiteral("en edición"));
    QCOMPARE(qint32(MOT::CODIDENTMOT.get()), f.otherEngine);
    expectEverywhere(f, {dec("700.15"), dec("6000")});
    // the boat can be written again: its version followed
    BAR::HSACTUAL = dec("701");
    QCOMPARE(boats::saveBoatAndPropagateCounters(test::versionNow(Access::BARCOS)), Benign);
    QCOMPARE(engineCounters(f.engines.first()).hours, dec("701"));

    // a boat without engines: only the boat
    QVERIFY(regdata::readBoat(f.other));
    MOTORES.clear();
    QVERIFY(regdata::readEngine(f.otherEngine));
    QCOMPARE(Access::MOTORES.DeleteRecord(), Benign);
    QVERIFY(regdata::readBoat(f.other));
    BAR::HSACTUAL = dec("3");
    QCOMPARE(boats::saveBoatAndPropagateCounters(test::versionNow(Access::BARCOS)), Benign);
    QCOMPARE(boatCounters(f.other).hours, dec("3"));
}

void CountersTest::refusedWritesLeaveEverything_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("caption");
    QTest::newRow("the boat's write") << "boat" << "Registro no Actualizado";
    QTest::newRow("an engine's write") << "engine" << "Error en Valor";
}

// All or nothing: a refused write, the boat's own or a copy's, leaves every
// counter as it was.
void CountersTest::refusedWritesLeaveEverything()
{
    QFETCH(QString, refused);
    QFETCH(QString, caption);
    test::Fixture fixture;
    const Fleet f;
    // the boat changed by another station since it was read, or an engine stored
    // with a value its rules refuse
    QVERIFY(regdata::readBoat(f.boat));
    const db::VersionRead read = test::versionNow(Access::BARCOS);   // as the window read it
    if (refused == "boat") {
        QVERIFY(test::changeElsewhere(BARCOS, Access::BARCOS.currentRowid()));
    } else {
        const QByteArray sql = "UPDATE " + MOTORES.access().sqlTable().toUtf8()
            + " SET TIPOCOMB='' WHERE CODIDENTMOT=" + QByteArray::number(f.engines.last());
        QCOMPARE(sqlite3_exec(db::Store::instance().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    BAR::HSACTUAL = dec("50");
    BAR::KMACTUALES = dec("60");
    QCOMPARE(boats::saveBoatAndPropagateCounters(read), sys::Notify);
    QCOMPARE(fixture.port().last().caption, caption);
    const Counters before{dec("500"), dec("5000")};
    QCOMPARE(boatCounters(f.boat), (Counters{dec("100"), dec("900")}));
    for (qint32 e : f.engines)
        QCOMPARE(engineCounters(e), before);
    for (qint32 l : f.legs)
        QCOMPARE(legCounters(l), before);
}

void CountersTest::cancelAndNoCurrentBoat()
{
    test::Fixture fixture;
    test::WindowScript script;
    ui::callProcedure(QStringLiteral("ActuRelojes"));   // no boat current: said, no window
    QCOMPARE(script.opened(), QStringList());
    QCOMPARE(fixture.port().texts().size(), 1);

    const Fleet f;
    GLO::NROINTERNO = f.boat;
    script.then(QStringLiteral("ActuRelojes"), [&](ui::Window& w) {
        test::type(asForm(w), BAR::HSACTUAL, QStringLiteral("1"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("ActuRelojes"));
    QCOMPARE(boatCounters(f.boat), (Counters{dec("100"), dec("900")}));
    QCOMPARE(engineCounters(f.engines.first()), (Counters{dec("500"), dec("5000")}));
}

// The boat changed by another station while its dashboard was open: OK says so
// (message 7) and shows the boat as stored now; Ctrl+' brings back the hours typed,
// and the next OK writes them with the other station's counter, everywhere.
void CountersTest::dashboardGoesOnFromTheBoatAsStoredNow()
{
    test::Fixture fixture;
    const Fleet f;
    GLO::NROINTERNO = f.boat;
    test::WindowScript script;
    script.then(QStringLiteral("ActuRelojes"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        test::type(form, BAR::HSACTUAL, QStringLiteral("80.30"));
        {
            const db::KeptFile kept(Access::BARCOS);
            QVERIFY(regdata::readBoat(f.boat));
            BAR::KMACTUALES = dec("950");
            QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
        }
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no Actualizado")});
        QCOMPARE(test::entry(form, BAR::KMACTUALES)->text(), QStringLiteral("950.00"));
        QLineEdit* hours = test::entry(form, BAR::HSACTUAL);
        QCOMPARE(hours->text(), QStringLiteral("100.00"));
        hours->setFocus();
        QTest::keyClick(hours, Qt::Key_Apostrophe, Qt::ControlModifier);
        QCOMPARE(hours->text(), QStringLiteral("80.30"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(QStringLiteral("ActuRelojes"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().messages().size(), 1);
    // the hours typed go everywhere; the distance the other station wrote into the
    // boat is no reading typed here, and each copy keeps its own
    QCOMPARE(boatCounters(f.boat), (Counters{dec("80.30"), dec("950")}));
    for (qint32 e : f.engines)
        QCOMPARE(engineCounters(e).hours, dec("80.30"));
    for (qint32 l : f.legs)
        QCOMPARE(legCounters(l).hours, dec("80.30"));
    for (qint32 e : f.engines)
        QVERIFY(engineCounters(e).distance != dec("950"));
}

// The dashboard carries to the engines and legs only a reading typed in it, each
// copy over the version read as the window opened: confirmed untouched it leaves
// every copy as it is (their own hour meters, 500 against the boat's 100), and a
// copy another station changed while the window was open is refused (message 7)
// rather than written over; the next OK carries the reading, keeping what the
// other station wrote.
void CountersTest::dashboardCarriesOnlyWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("engineChangedElsewhere");
    QTest::newRow("untouched") << QString() << false;
    QTest::newRow("untouched, an engine changed elsewhere") << QString() << true;
    QTest::newRow("hours typed, an engine changed elsewhere") << QStringLiteral("120.15") << true;
}

void CountersTest::dashboardCarriesOnlyWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, engineChangedElsewhere);
    test::Fixture fixture;
    const Fleet f;
    GLO::NROINTERNO = f.boat;
    const QStringList before = test::storedData();
    test::WindowScript script;
    script.then(QStringLiteral("ActuRelojes"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        if (!typed.isEmpty())
            test::type(form, BAR::HSACTUAL, typed);
        if (engineChangedElsewhere) {
            const db::KeptFile kept(Access::MOTORES);
            QVERIFY(regdata::readEngine(f.engines.first()));
            MOT::MARCA = "Otra estación";
            QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
        }
        test::click(w, QStringLiteral("OK"));
        if (!typed.isEmpty() && engineChangedElsewhere) {
            QVERIFY(w.isVisible());
            QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no Actualizado")});
            QLineEdit* hours = test::entry(form, BAR::HSACTUAL);
            hours->setFocus();
            QTest::keyClick(hours, Qt::Key_Apostrophe, Qt::ControlModifier);
            test::click(w, QStringLiteral("OK"));
        }
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(QStringLiteral("ActuRelojes"));
    KELN_VERIFY_WINDOWS(script);
    if (typed.isEmpty()) {
        if (!engineChangedElsewhere)
            QCOMPARE(test::storedData(), before);
        QCOMPARE(boatCounters(f.boat), (Counters{dec("100.00"), dec("900")}));
        for (qint32 e : f.engines)
            QCOMPARE(engineCounters(e), (Counters{dec("500"), dec("5000")}));
        for (qint32 l : f.legs)
            QCOMPARE(legCounters(l), (Counters{dec("500"), dec("5000")}));
        return;
    }
    QCOMPARE(boatCounters(f.boat), (Counters{dec(qPrintable(typed)), dec("900")}));
    for (qint32 e : f.engines)
        QCOMPARE(engineCounters(e), (Counters{dec(qPrintable(typed)), dec("5000")}));
    for (qint32 l : f.legs)
        QCOMPARE(legCounters(l), (Counters{dec(qPrintable(typed)), dec("5000")}));
    QVERIFY(regdata::readEngine(f.engines.first()));
    QCOMPARE(MOT::MARCA.get().trimmed(), QStringLiteral("Otra estación"));
}

// "Actualizar valores del tablero" open beside "Embarcaciones", the way the panels
// open both: the distance typed, the other boat highlighted in the list, the hours
// typed, OK. The current boat takes both readings and carries them to its engines
// and legs; the other boat, its engine and its leg keep theirs.
void CountersTest::dashboardBesideTheBoatList()
{
    test::Fixture fixture;
    const Fleet f;
    GLO::NROINTERNO = f.boat;
    GLO::NOMBRE = "Alondra";
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("BrowseBarcos"), &area);
    ui::startProcedure(QStringLiteral("ActuRelojes"), &area);
    QCOMPARE(area.subWindowList().size(), 2);
    auto& list = static_cast<ui::ListWindow&>(*area.subWindowList().first()->widget());
    ui::FormWindow& dashboard = asForm(*static_cast<ui::Window*>(area.subWindowList().last()->widget()));
    const auto typeIn = [&](const db::Field& field, const QString& text) {
        QLineEdit* e = test::entry(dashboard, field);
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        test::typeText(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    typeIn(BAR::KMACTUALES, QStringLiteral("2400"));
    for (int row = 0; row < list.list().rowCount(); ++row)
        if (list.list().cellText(row, 0).trimmed() == QLatin1String("Gaviota"))
            test::clickRow(list.list(), row);
    typeIn(BAR::HSACTUAL, QStringLiteral("415"));
    test::click(dashboard, QStringLiteral("OK"));
    QVERIFY2(!dashboard.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    expectEverywhere(f, {dec("415"), dec("2400")});
    QCOMPARE(boatCounters(f.other), (Counters{db::Dec(), db::Dec()}));
    QVERIFY(regdata::readBoat(f.boat));
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("Alondra"));
    area.closeAllSubWindows();
}

KELN_TEST_MAIN(CountersTest)
#include "tst_counters.moc"
