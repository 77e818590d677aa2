// A voyage recorded after the fact: the new voyage with everything written with
// it, a change that moves its start, and the writes that must leave nothing.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_data.h"

#include "voyages/arrival_order.h"
#include "voyages/leg_save.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <sqlite3.h>

using namespace voyagetest;
using voyages::LegKey;

namespace {

const QString form = QStringLiteral("UpdateViajesCabNuevo");

ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

QString shown(ui::Window& w, const db::Field& field) { return test::entry(asForm(w), field)->text().trimmed(); }

// The entries of when the voyage left, by their prompts.
QLineEdit* embarkation(ui::Window& w, const QString& prompt)
{
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt)
            return qobject_cast<QLineEdit*>(label->buddy());
    return nullptr;
}
QLineEdit* embarkationDate(ui::Window& w) { return embarkation(w, QStringLiteral("Fecha de embarque:")); }
QLineEdit* embarkationTime(ui::Window& w) { return embarkation(w, QStringLiteral("Hora de embarque:")); }

void typeInto(QLineEdit* e, const QString& text)
{
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    test::typeText(e, text);
}

bool execute(const char* sql)
{
    return sqlite3_exec(db::Store::instance().handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A current boat whose default crew has members at levels 1, 2 and 5.
qint32 boatWithCrew()
{
    const qint32 boat = addBoat(QStringLiteral("Gaviota"), "412.30", "5210.00", 300);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Gaviota";
    int level = 0;
    for (const char* name : {"Ana", "Berta", "Carla"}) {
        level = level == 0 ? 1 : level == 1 ? 2 : 5;
        CARGOS.clear();
        CTP::DESCARGO = QStringLiteral("Nivel %1").arg(level);
        CTP::NIVEL = level;
        test::written(Access::CARGOS.Insert());
        TRIPULANTES.clear();
        TRI::APEYNOMBRE = name;
        TRI::HABINAU = QStringLiteral("Licencia de ") + QString::fromLatin1(name);
        TRI::SEXO = "F";
        test::written(Access::TRIPULANTES.Insert());
        TRIPXDEF.clear();
        TPF::CODIDENT = boat;
        TPF::CODIDENTTRIPU = TRI::CODIDENTTRIPU;
        TPF::CARGO = CTP::CARGO;
        TPF::NIVEL = level;
        test::written(Access::TRIPXDEF.Insert());
    }
    return boat;
}

int voyagesOf(qint32 boat)
{
    return countWhere(VIAJESCAB, [&] { return VCB::CODIDENT.get() == boat; });
}

} // namespace

class VoyageFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Store::setLockWait(200); }

    void newVoyage_data();
    void newVoyage();
    void cancelLeavesNoVoyage();
    void refusedWriteLeavesNothing();
    void noVoyageForABoatThatIsGone_data();
    void noVoyageForABoatThatIsGone();
    void priceFromTheLatestLeg_data();
    void priceFromTheLatestLeg();
    void movedStartCarriesTheFirstLeg();
    void startNeverAfterTheFirstLegsArrival_data();
    void startNeverAfterTheFirstLegsArrival();
    void voyageUnderWayKeepsItsLiveFields_data();
    void voyageUnderWayKeepsItsLiveFields();
    void typedEmbarkationIsWhenItLeft_data();
    void typedEmbarkationIsWhenItLeft();
    void voyageWithoutFirstLegGetsOneWhenTyped_data();
    void voyageWithoutFirstLegGetsOneWhenTyped();
    void missingEmbarkationEntryAddedWhenTyped_data();
    void missingEmbarkationEntryAddedWhenTyped();
    void notesKeptWhole();
    void embarkationEntryNotes_data();
    void embarkationEntryNotes();
    void untouchedOkWritesNothing_data();
    void untouchedOkWritesNothing();
};

void VoyageFormTest::newVoyage_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("boatHours");
    QTest::addColumn<QString>("boatDistance");
    QTest::addColumn<int>("boatFuel");
    QTest::newRow("ticked: the boat takes the readings") << true << "415.00" << "5230.00" << 280;
    QTest::newRow("unticked: the boat keeps its own") << false << "412.30" << "5210.00" << 300;
}

void VoyageFormTest::newVoyage()
{
    QFETCH(bool, ticked);
    QFETCH(QString, boatHours);
    QFETCH(QString, boatDistance);
    QFETCH(int, boatFuel);
    test::Fixture fixture;
    const qint32 boat = boatWithCrew();
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Travesía del Gaviota"));
        QCOMPARE(shown(w, VIA::HRSINICIAL), QStringLiteral("412.30"));
        QCOMPARE(shown(w, VIA::KMINICIAL), QStringLiteral("5210.00"));
        QCOMPARE(shown(w, VIA::LTSCOMBINI), QStringLiteral("300"));
        QVERIFY(qobject_cast<QRadioButton*>(test::button(w, QStringLiteral("Sur")))->isChecked());
        QVERIFY(qobject_cast<QCheckBox*>(test::button(w, QStringLiteral("VHF")))->isChecked());   // the boat's
        test::type(asForm(w), VCB::DESCRIPCION, QStringLiteral("Al Tigre"));
        typeInto(embarkationDate(w), QStringLiteral("05/02/2026"));
        typeInto(embarkationTime(w), QStringLiteral("09:30"));
        test::type(asForm(w), VIA::HRSINICIAL, QStringLiteral("415.00"));
        test::type(asForm(w), VIA::KMINICIAL, QStringLiteral("5230"));
        test::type(asForm(w), VIA::LTSCOMBINI, QStringLiteral("280"));
        if (ticked)
            test::click(w, QStringLiteral("Guardar estos valores como actuales"));
        test::click(w, QStringLiteral("OK"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(int(GLOBALRESPONSE.get()), 1);
    QCOMPARE(boatReadings(boat), (Readings{boatHours, boatDistance, boatFuel}));

    QCOMPARE(voyagesOf(boat), 1);
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    QVERIFY(readVoyage(voyage));
    QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("Al Tigre"));
    const LegKey first{voyage, 0, day(5, 2, 2026), hour(9, 30)};
    // no place picked: the first leg and the embarkation entry at place 0
    QCOMPARE(rowsOf(first), (LegRows{1, 1, 0, 1, 0, 0, 0, 0}));
    QVERIFY(readLeg(first));
    QCOMPARE(VIA::KMINICIAL.get().toString(), QStringLiteral("5230.00"));
    QCOMPARE(VIA::HRSINICIAL.get().toString(), QStringLiteral("415.00"));
    QCOMPARE(VIA::LTSCOMBINI.get(), 280);
    QCOMPARE(VIA::FECREAPAR.get(), first.date);
    QCOMPARE(VIA::HORREAMOT.get(), first.time);
    QCOMPARE(VIA::MARACTU.get(), QString());
    QVERIFY(voyages::readDepartureEntry(first));
    QCOMPARE(VDT::CUADVTO.get(), QStringLiteral("S"));

    // the default crew at levels 1, 2, 5: all rated 5, no licence at level 5
    QStringList licences;
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    Access::VIAJESPASA.SetKeyFrom(PAS::PORVIAJEYCARGO);
    while (Access::VIAJESPASA.TryNext() == sys::Benign && PAS::CODIDENTVIAJE.get() == voyage) {
        licences << PAS::HABINAU.get();
        QCOMPARE(PAS::PUNTAJE.get(), 5);
    }
    QCOMPARE(licences, (QStringList{"Licencia de Ana", "Licencia de Berta", ""}));
}

void VoyageFormTest::cancelLeavesNoVoyage()
{
    test::Fixture fixture;
    const qint32 boat = boatWithCrew();
    test::WindowScript script;
    qint32 added = 0;
    script.then(form, [&](ui::Window& w) {
        added = qint32(VCB::CODIDENTVIAJE.get());   // added as the form opened
        test::click(w, QStringLiteral("Cancelar"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(form);
    QCOMPARE(int(GLOBALRESPONSE.get()), 2);
    QVERIFY(added > 0);
    QVERIFY(!readVoyage(added));
    QCOMPARE(voyagesOf(boat), 0);
    QCOMPARE(allRows(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The boat refuses its write after the entry, leg and crew-list row were
// written: none of them stays, and the form stays open.
void VoyageFormTest::refusedWriteLeavesNothing()
{
    test::Fixture fixture;
    const qint32 boat = boatWithCrew();
    QVERIFY(execute("UPDATE BARCOS SET ESTADOCPRA='Z'"));
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Guardar estos valores como actuales"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().messages().size(), 1);
        QCOMPARE(allRows(), (QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));   // the header added as it opened
        // unticked, OK writes it all
        test::click(w, QStringLiteral("Guardar estos valores como actuales"));
        test::click(w, QStringLiteral("OK"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(form);
    QCOMPARE(int(GLOBALRESPONSE.get()), 1);
    QCOMPARE(voyagesOf(boat), 1);
    QCOMPARE(allRows(), (QList<int>{1, 1, 1, 0, 1, 0, 0, 0, 0, 3}));
}

void VoyageFormTest::noVoyageForABoatThatIsGone_data()
{
    QTest::addColumn<bool>("noBoat");
    QTest::newRow("the current boat removed") << false;
    QTest::newRow("no boat at all") << true;
}

// A voyage, its first leg and its entry are never written for a boat removed
// while the form could still be reached, nor for no boat: OK says why and writes
// nothing, and the form can still be cancelled.
void VoyageFormTest::noVoyageForABoatThatIsGone()
{
    QFETCH(bool, noBoat);
    test::Fixture fixture;
    BAR::CODIDENT = boatWithCrew();
    QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Benign);
    QCOMPARE(Relate::BARCOS.Delete(false), sys::Benign);
    if (noBoat)
        GLO::NROINTERNO = 0;
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        test::type(asForm(w), VCB::DESCRIPCION, QStringLiteral("Al Tigre"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().texts(), QStringList{"El valor de Embarcación debe existir en tabla Embarcaciones."});
        QCOMPARE(allRows(), (QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));   // the header added as it opened
        test::click(w, QStringLiteral("Cancelar"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(int(GLOBALRESPONSE.get()), 2);
    QCOMPARE(allRows(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

void VoyageFormTest::priceFromTheLatestLeg_data()
{
    QTest::addColumn<bool>("change");
    QTest::newRow("a new voyage takes the latest leg's price") << false;
    // as the consumption window under way may keep it
    QTest::newRow("a change keeps the third decimal its picture lacks") << true;
}

// The price's picture has two decimals; one kept with three is shown whole and saved
// as it is unless the user types it again.
void VoyageFormTest::priceFromTheLatestLeg()
{
    QFETCH(bool, change);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const LegKey leg = change ? f.latestFirst.key : f.latestSecond.key;
    QVERIFY(readLeg(leg));
    VIA::PRECOMB.setText(u"1.875");
    QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    VIA::PRECOMB = 0;   // whatever the buffer holds is not the price
    if (change)
        QVERIFY(readVoyage(f.latest));
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        QCOMPARE(shown(w, VIA::PRECOMB), QStringLiteral("1.875"));
        if (change)
            test::click(w, QStringLiteral("OK"));
    });
    GLOBALREQUEST = change ? sys::ChangeRecord : sys::InsertRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    if (change) {
        QCOMPARE(int(GLOBALRESPONSE.get()), 1);
        QVERIFY(readLeg(leg));
        QCOMPARE(VIA::PRECOMB.text(), QStringLiteral("1.875"));
    }
}

void VoyageFormTest::movedStartCarriesTheFirstLeg()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const LegKey from = f.latestFirst.key;
    const QList<int> before = allRows();
    QVERIFY(readVoyage(f.latest));
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        QCOMPARE(shown(w, VIA::KMINICIAL), QStringLiteral("1500.00"));
        typeInto(embarkationTime(w), QStringLiteral("07:45"));
        test::click(w, QStringLiteral("OK"));
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(int(GLOBALRESPONSE.get()), 1);
    const LegKey to{from.voyage, from.place, from.date, hour(7, 45)};
    QCOMPARE(rowsOf(from), LegRows{});
    QCOMPARE(rowsOf(to), fullLeg());
    QCOMPARE(allRows(), before);
    QVERIFY(readLeg(to));
    QCOMPARE(VIA::FECREAPAR.get(), to.date);
    QCOMPARE(VIA::HORREAPAR.get(), to.time);
    QCOMPARE(rowsOf(f.latestSecond.key), fullLeg());
}

void VoyageFormTest::startNeverAfterTheFirstLegsArrival_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // the first leg arrives at Carmelo on 10/04 at 16:00; the second leaves at 17:00
    QTest::newRow("later the same day") << "HORA" << "16:30";
    QTest::newRow("the next day") << "FECHA" << "11/04/2026";
}

// The first leg leaves as the voyage starts: a start moved past the leg's arrival
// would have it arrive before it left, and another leg come first.
void VoyageFormTest::startNeverAfterTheFirstLegsArrival()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const QList<int> before = allRows();
    QVERIFY(readVoyage(f.latest));
    bool stayedOpen = false;
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        QLineEdit* moved = field == QLatin1String("HORA") ? embarkationTime(w) : embarkationDate(w);
        typeInto(moved, typed);
        test::click(w, QStringLiteral("OK"));
        stayedOpen = w.isVisible();
        QCOMPARE(w.focusWidget(), moved);
        test::click(w, QStringLiteral("Cancelar"));
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(stayedOpen);
    QCOMPARE(fixture.port().texts(), QStringList{voyages::arrivalBeforeDepartureMessage()});
    QCOMPARE(allRows(), before);
    QCOMPARE(rowsOf(f.latestFirst.key), fullLeg());
    QVERIFY(readVoyage(f.latest));
    QCOMPARE(VCB::HORA.get(), f.latestFirst.key.time);
}

void VoyageFormTest::voyageUnderWayKeepsItsLiveFields_data()
{
    QTest::addColumn<QString>("state");   // of the voyage and its first leg
    QTest::addRow("under way") << QStringLiteral("A");
    QTest::addRow("sailed live and closed") << QString();
}

// The voyage's description corrected: its first leg keeps what the live logbook
// recorded of it, under way or sailed and closed.
void VoyageFormTest::voyageUnderWayKeepsItsLiveFields()
{
    QFETCH(QString, state);
    const QString stopped = state.isEmpty() ? QString() : QStringLiteral("X");
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    QVERIFY(readVoyage(f.latest));
    VCB::MARACTU = state;
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    QVERIFY(readLeg(f.latestFirst.key));
    VIA::MARACTU = state;
    VIA::FECREAPAR = f.latestFirst.key.date;
    VIA::HORREAPAR = hour(8, 50);   // the real departure, twenty minutes late
    VIA::FECREAMOT = f.latestFirst.key.date;
    VIA::HORREAMOT = hour(8, 45);
    VIA::MARDETE = stopped;
    VIA::TIEDETE = 3000;
    QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    QVERIFY(readVoyage(f.latest));
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        // when it left: the real departure, not the moment its check list opened
        QCOMPARE(embarkationTime(w)->text(), QStringLiteral("08:50"));
        test::type(asForm(w), VCB::DESCRIPCION, QStringLiteral("A Carmelo y vuelta"));
        test::click(w, QStringLiteral("OK"));
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(readVoyage(f.latest));
    QCOMPARE(VCB::HORA.get(), f.latestFirst.key.time);
    QVERIFY(readLeg(f.latestFirst.key));
    QCOMPARE(VIA::MARACTU.get(), state);
    QCOMPARE(VIA::HORREAPAR.get(), hour(8, 50));
    QCOMPARE(VIA::HORREAMOT.get(), hour(8, 45));
    QCOMPARE(VIA::MARDETE.get(), stopped);
    QCOMPARE(VIA::TIEDETE.get(), 3000);
    QCOMPARE(VCB::MARACTU.get(), state);
    QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("A Carmelo y vuelta"));
}

void VoyageFormTest::typedEmbarkationIsWhenItLeft_data()
{
    QTest::addColumn<QString>("state");   // of the voyage and its first leg
    QTest::addColumn<QString>("typed");
    QTest::addRow("under way, another time") << QStringLiteral("A") << QStringLiteral("09:05");
    QTest::addRow("sailed live, the moment its check list opened") << QString() << QStringLiteral("08:30");
}

// A voyage sailed live, its embarkation corrected: the header and its first leg
// move there, and its real departure is that moment.
void VoyageFormTest::typedEmbarkationIsWhenItLeft()
{
    QFETCH(QString, state);
    QFETCH(QString, typed);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    QVERIFY(readVoyage(f.latest));
    VCB::MARACTU = state;
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    QVERIFY(readLeg(f.latestFirst.key));
    VIA::MARACTU = state;
    VIA::FECREAPAR = f.latestFirst.key.date;
    VIA::HORREAPAR = hour(8, 50);
    QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    QVERIFY(readVoyage(f.latest));
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        typeInto(embarkationTime(w), typed);
        test::click(w, QStringLiteral("OK"));
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    const QStringList hm = typed.split(QLatin1Char(':'));
    const qint32 at = hour(hm[0].toInt(), hm[1].toInt());
    QVERIFY(readVoyage(f.latest));
    QCOMPARE(VCB::HORA.get(), at);
    QVERIFY(readLeg({f.latestFirst.key.voyage, f.latestFirst.key.place, f.latestFirst.key.date, at}));
    QCOMPARE(VIA::HORREAPAR.get(), at);
    QCOMPARE(VIA::MARACTU.get(), state);
}

// A voyage whose rows were lost shows them empty: an untouched OK adds none of
// them, and one that typed a reading of its first leg adds the leg with its
// departure entry and crew-list row. The other voyage's rows are never taken.
void VoyageFormTest::voyageWithoutFirstLegGetsOneWhenTyped_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("untouched: nothing added") << false;
    QTest::newRow("its counter typed: the leg added") << true;
}

void VoyageFormTest::voyageWithoutFirstLegGetsOneWhenTyped()
{
    QFETCH(bool, typed);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const QList<int> before = allRows();
    const qint32 bare = addVoyage(f.boat, f.latestFirst.key.date, hour(6), QStringLiteral("Sin filas"));
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        QCOMPARE(shown(w, VIA::KMINICIAL), QString());
        if (typed)
            test::type(asForm(w), VIA::KMINICIAL, QStringLiteral("1580"));
        test::click(w, QStringLiteral("OK"));
    });
    QVERIFY(readVoyage(bare));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QList<int> expected = before;
    expected[0] += 1;   // the voyage itself
    if (typed) {
        QCOMPARE(rowsOf({bare, 0, f.latestFirst.key.date, hour(6)}), (LegRows{1, 1, 0, 1, 0, 0, 0, 0}));
        expected[1] += 1;
        expected[2] += 1;
        expected[4] += 1;
    }
    QCOMPARE(allRows(), expected);
    QCOMPARE(rowsOf(f.latestFirst.key), fullLeg());
}

// A voyage without its embarkation entry (sailed live without the weather step, or
// with its rows lost): an untouched OK adds no entry (none is listed in "Notas de
// bitácora" at the check list's opening moment); one that typed a condition of the
// embarkation adds the entry with what was typed and no reading nobody took.
void VoyageFormTest::missingEmbarkationEntryAddedWhenTyped_data()
{
    QTest::addColumn<bool>("hasLeg");
    QTest::addColumn<bool>("underWay");
    QTest::addColumn<bool>("typed");
    QTest::addRow("its first leg there, untouched") << true << false << false;
    QTest::addRow("under way, its weather step skipped, untouched") << true << true << false;
    QTest::addRow("no first leg either, untouched") << false << false << false;
    QTest::addRow("its first leg there, a temperature typed") << true << false << true;
    QTest::addRow("under way, its weather step skipped, a temperature typed") << true << true << true;
}

void VoyageFormTest::missingEmbarkationEntryAddedWhenTyped()
{
    QFETCH(bool, hasLeg);
    QFETCH(bool, underWay);
    QFETCH(bool, typed);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    LegKey first = f.latestFirst.key;
    qint32 voyage = f.latest;
    if (hasLeg) {
        QVERIFY(voyages::readDepartureEntry(first));
        QCOMPARE(Access::VIAJESDET.DeleteRecord(), sys::Benign);
        if (underWay) {
            // left four minutes after its check list opened
            QVERIFY(readVoyage(voyage));
            VCB::MARACTU = voyages::kUnderWay;
            QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
            QVERIFY(readLeg(first));
            VIA::MARACTU = voyages::kUnderWay;
            VIA::FECREAPAR = first.date;
            VIA::HORREAPAR = hour(8, 34);
            VIA::FECHALLEGADA = 0;
            VIA::HORALLEGADA = 0;
            QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
        }
    } else {
        voyage = addVoyage(f.boat, first.date, hour(6), QStringLiteral("Sin filas"));
        first = {voyage, 0, first.date, hour(6)};
    }
    const QList<int> before = allRows();
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        QVERIFY(!qobject_cast<QRadioButton*>(test::button(w, QStringLiteral("Sur")))->isChecked());
        if (typed)
            test::type(asForm(w), VDT::TEMPERATURA, QStringLiteral("21.5"));
        test::click(w, QStringLiteral("OK"));
    });
    QVERIFY(readVoyage(voyage));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    if (!typed) {
        QCOMPARE(allRows(), before);
        QVERIFY(!voyages::readDepartureEntry(first));
        return;
    }
    QVERIFY(voyages::readDepartureEntry(first));
    voyages::EntryConditions stored;
    stored.readFromEntry();
    voyages::EntryConditions none;
    QCOMPARE(stored.temperature.get(), *db::Dec::parse(QStringLiteral("21.5")));
    for (const auto& [is, blank] : {std::pair{&stored.quadrant, &none.quadrant}, {&stored.water, &none.water},
                                    {&stored.weather, &none.weather}, {&stored.wind, &none.wind}})
        QCOMPARE(is->get(), blank->get());
    for (const auto& [is, zero] : {std::pair{&stored.depth, &none.depth}, {&stored.humidity, &none.humidity},
                                   {&stored.pressure, &none.pressure}, {&stored.windSpeed, &none.windSpeed}})
        QCOMPARE(is->get(), zero->get());
}

// Notes of 2,099 characters typed on "Notas" of a new voyage: the editor takes the
// 1,000 the voyage keeps, and the voyage and its embarkation entry store what it
// shows; pasted whole they are refused with a message and nothing of them goes in.
void VoyageFormTest::notesKeptWhole()
{
    test::Fixture fixture;
    const qint32 boat = boatWithCrew();
    QString typed;
    for (int i = 0; typed.size() < 2099; ++i)
        typed += QStringLiteral("Nudo %1. ").arg(i);
    typed.truncate(2099);
    QString shownNotes;
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        QTabWidget* tabs = asForm(w).tabWidget();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Notas"))
                tabs->setCurrentIndex(i);
        auto* notes = static_cast<QPlainTextEdit*>(asForm(w).control(VCB::NOTA)->widget());
        notes->setFocus();
        QGuiApplication::clipboard()->setText(typed);
        notes->paste();
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Texto demasiado largo")});
        QCOMPARE(notes->toPlainText(), QString());
        QTest::keyClicks(notes, typed);
        shownNotes = notes->toPlainText();
        QCOMPARE(shownNotes, typed.left(1000));
        test::click(w, QStringLiteral("OK"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(form);
    QCOMPARE(int(GLOBALRESPONSE.get()), 1);
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(voyagesOf(boat), 1);
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    QVERIFY(readVoyage(voyage));
    QCOMPARE(VCB::NOTA.get(), shownNotes);
    QVERIFY(voyages::readDepartureEntry({voyage, 0, qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())}));
    QCOMPARE(VDT::NOTAS.get(), shownNotes);
}

void VoyageFormTest::embarkationEntryNotes_data()
{
    QTest::addColumn<bool>("sailedLive");
    QTest::addColumn<QString>("typed");   // in the header's notes; none: untouched
    QTest::addColumn<QString>("entryNotes");
    const QString own = QStringLiteral("NotaPaso3Sola");
    const QString typed = QStringLiteral("Reseña nueva");
    QTest::addRow("sailed live, untouched") << true << QString() << own;
    QTest::addRow("sailed live, header notes typed") << true << typed << own;
    QTest::addRow("after the fact, untouched") << false << QString() << own;
    QTest::addRow("after the fact, header notes typed") << false << typed << typed;
}

// The embarkation entry's notes follow the header's only when these are changed
// on a voyage recorded after the fact: a voyage sailed live keeps the note its
// weather step took, and an untouched OK never puts the header's over it.
void VoyageFormTest::embarkationEntryNotes()
{
    QFETCH(bool, sailedLive);
    QFETCH(QString, typed);
    QFETCH(QString, entryNotes);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    QVERIFY(voyages::readDepartureEntry(f.latestFirst.key));
    VDT::NOTAS = "NotaPaso3Sola";
    QCOMPARE(Access::VIAJESDET.Update(test::versionNow(Access::VIAJESDET)), sys::Benign);
    if (sailedLive) {
        QVERIFY(readLeg(f.latestFirst.key));
        VIA::FECREAPAR = f.latestFirst.key.date;
        VIA::HORREAPAR = hour(8, 50);
        VIA::FECREAMOT = f.latestFirst.key.date;
        VIA::HORREAMOT = hour(8, 45);
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    }
    QVERIFY(readVoyage(f.latest));
    VCB::NOTA = "";
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        if (!typed.isEmpty()) {
            QTabWidget* tabs = asForm(w).tabWidget();
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == QLatin1String("Notas"))
                    tabs->setCurrentIndex(i);
            auto* notes = static_cast<QPlainTextEdit*>(asForm(w).control(VCB::NOTA)->widget());
            notes->setFocus();
            test::typeText(notes, typed);
        }
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readVoyage(f.latest));
    QCOMPARE(VCB::NOTA.get(), typed);
    QVERIFY(voyages::readDepartureEntry(f.latestFirst.key));
    QCOMPARE(VDT::NOTAS.get(), entryNotes);
}

// A voyage confirmed with nothing typed writes no row: not its header, its first
// leg, its embarkation entry or its crew-list row (their versions and marks stay),
// whether it was entered after the fact or sailed live.
void VoyageFormTest::untouchedOkWritesNothing_data()
{
    QTest::addColumn<bool>("sailedLive");
    QTest::addRow("entered after the fact") << false;
    QTest::addRow("sailed live") << true;
}

void VoyageFormTest::untouchedOkWritesNothing()
{
    QFETCH(bool, sailedLive);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    // the boat's logbook entries name it, as the forms write them
    QVERIFY(execute(QByteArray("UPDATE VIAJESDET SET CODIDENT=" + QByteArray::number(f.boat)).constData()));
    // the first leg as a leg done keeps its live fields
    QVERIFY(readLeg(f.latestFirst.key));
    voyages::resetLiveFields(&f.latestFirst.key);
    QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    if (sailedLive) {
        QVERIFY(readLeg(f.latestFirst.key));
        VIA::FECREAPAR = f.latestFirst.key.date;
        VIA::HORREAPAR = hour(8, 50);
        VIA::FECREAMOT = f.latestFirst.key.date;
        VIA::HORREAMOT = hour(8, 45);
        VIA::TIEDETE = 3000;
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    }
    const QStringList before = test::storedRowsWhole();
    QVERIFY(readVoyage(f.latest));
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) { test::click(w, QStringLiteral("OK")); });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(int(GLOBALRESPONSE.get()), 1);
    QCOMPARE(test::storedRowsWhole(), before);
}

KELN_TEST_MAIN(VoyageFormTest)
#include "tst_voyage_form.moc"
