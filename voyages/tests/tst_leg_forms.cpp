// The forms of a leg driven through their widgets: the rules applied as the user
// leaves a field, the checks of OK, what a save writes and keeps, and a new leg
// with the crew changes made on it.
#include "crew_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"
#include "voyage_data.h"

#include "voyages/leg_crew_changes.h"
#include "voyages/leg_form_parts.h"
#include "voyages/leg_save.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace voyagetest;
using voyages::LegKey;

namespace {

const QString legForm = QStringLiteral("UpdateViajesTraNuevo");
const QString newLegForm = QStringLiteral("UpdateViajesTraProxNuevo");
const QString changeForm = QStringLiteral("CambioenTripu:Ficha");
const QString pool = QStringLiteral("BrowseTripulantes");

ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

db::Field* legField(const QString& name)
{
    static const QHash<QString, db::Field*> fields{
        {"FECHAPARTIDA", &VIA::FECHAPARTIDA}, {"HORAPARTIDA", &VIA::HORAPARTIDA}, {"FECHALLEGADA", &VIA::FECHALLEGADA},
        {"HORALLEGADA", &VIA::HORALLEGADA},   {"KMSUSO", &VIA::KMSUSO},           {"TOTALHRS", &VIA::TOTALHRS},
        {"LTSCOMBFIN", &VIA::LTSCOMBFIN},     {"LTSCOMBAG", &VIA::LTSCOMBAG},     {"COMBCONSUMO", &VIA::COMBCONSUMO},
        {"LTSCOMBINI", &VIA::LTSCOMBINI},     {"KMINICIAL", &VIA::KMINICIAL},     {"HRSINICIAL", &VIA::HRSINICIAL}};
    return fields.value(name);
}

// The prompt of a field the leg form shows through a value of its own: its
// departure, the real one once recorded.
QString departurePrompt(const QString& name)
{
    static const QHash<QString, QString> prompts{{"FECHAPARTIDA", "Fecha de embarque:"}, {"HORAPARTIDA", "Hora:"}};
    return prompts.value(name);
}

// A field's entry by its field's name, or by the prompt of a value of the form's
// own (on the tab shown first: both tabs of a leg have the same conditions).
QLineEdit* entryOf(ui::FormWindow& form, const QString& name)
{
    if (db::Field* f = legField(name))
        if (QLineEdit* e = test::entry(form, *f))
            return e;
    if (const QString prompt = departurePrompt(name); !prompt.isEmpty()) {
        for (QLabel* l : form.tabWidget()->widget(0)->findChildren<QLabel*>())
            if (l->text() == prompt)
                return qobject_cast<QLineEdit*>(l->buddy());
        return nullptr;
    }
    for (QWidget* scope : {form.tabWidget()->currentWidget(), static_cast<QWidget*>(&form)})
        for (QLabel* l : scope->findChildren<QLabel*>())
            if (l->text() == name)
                return qobject_cast<QLineEdit*>(l->buddy());
    return nullptr;
}

QString shown(ui::FormWindow& form, const QString& name) { return entryOf(form, name)->text().trimmed(); }

// Types into an entry on whatever tab it is and leaves it as the user does.
void typeAndLeave(ui::FormWindow& form, const QString& name, const QString& text)
{
    QLineEdit* e = entryOf(form, name);
    QVERIFY2(e, qPrintable(name));
    for (int i = 0; i < form.tabWidget()->count(); ++i)
        if (form.tabWidget()->widget(i)->isAncestorOf(e))
            form.tabWidget()->setCurrentIndex(i);
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    test::typeText(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

QString dateText(qint32 day) { return db::dateOf(day).toString(QStringLiteral("dd/MM/yyyy")); }

// Opens a form with a request, the window active so that the focus moves as the
// user's would; answers the response.
int open(const QString& form, int request, const std::function<void(ui::FormWindow&)>& action,
         test::WindowScript* more = nullptr)
{
    test::WindowScript own;
    test::WindowScript& script = more ? *more : own;
    script.then(form, [&](ui::Window& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        action(asForm(w));
    });
    GLOBALREQUEST = request;
    ui::callProcedure(form);
    return int(GLOBALRESPONSE.get());
}

int openLeg(const LegKey& leg, const std::function<void(ui::FormWindow&)>& action, test::WindowScript* more = nullptr)
{
    if (!readLeg(leg))
        return -1;
    return open(legForm, sys::ChangeRecord, action, more);
}

bool setLeg(const LegKey& leg, const std::function<void()>& change)
{
    if (!readLeg(leg))
        return false;
    change();
    return Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)) == sys::Benign;
}

// A voyage from 08:00 whose second leg departs at 10:00 with the hour meter at
// 100.50, the counter at 1500.00 and 100 in the tanks, 50 added on the way; it
// arrives at 11:00 the same day or at 09:00 the next.
struct RulesVoyage {
    Fleet fleet;
    qint32 voyage = 0, day = 0;
    LegKey first, second;
};

RulesVoyage rulesVoyage(bool sameDay)
{
    RulesVoyage r;
    r.fleet = addFleet();
    GLO::NROINTERNO = r.fleet.boat;
    r.day = voyagetest::day(5, 5, 2026);
    r.voyage = addVoyage(r.fleet.boat, r.day, hour(8), QStringLiteral("Reglas"));
    r.first = {r.voyage, r.fleet.olivos, r.day, hour(8)};
    r.second = {r.voyage, r.fleet.colonia, r.day, hour(10)};
    addLeg({r.first, r.fleet.colonia, r.day, hour(9, 30), "1490.00", "100.00", 110});
    addLeg({r.second, r.fleet.carmelo, sameDay ? r.day : r.day + 1, sameDay ? hour(11) : hour(9), "1500.00", "100.50",
            100});
    setLeg(r.second, [] { VIA::LTSCOMBAG = 50; });
    return r;
}

// A third leg of the latest voyage, leaving Olivos on 12/04 at 09:00 with the
// counter at 1600.00 and the hour meter at 326.00, not arrived.
LegKey addLegWithoutArrival(const Fleet& f, qint32 fuel)
{
    const LegKey leg{f.latest, f.olivos, day(12, 4, 2026), hour(9)};
    addLeg({leg, 0, 0, 0, "1600.00", "326.00", fuel});
    return leg;
}

} // namespace

class LegFormsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Store::setLockWait(200); }

    void fieldRules_data();
    void fieldRules();
    void readingAtDepartureShowsWhatIsStored_data();
    void readingAtDepartureShowsWhatIsStored();
    void legWithoutArrival();
    void withdrawnArrivalKeepsNoReadings();
    void clearedArrivalRefusedAtOk();
    void storedArrivalBeforeDepartureRefusedAtOk_data();
    void storedArrivalBeforeDepartureRefusedAtOk();
    void firstLegReadOnly();
    void deleteRefusedByALaterChange();
    void arrivalMovedKeepsItsEntry();
    void deletedArrivalEntryComesBack_data();
    void deletedArrivalEntryComesBack();
    void arrivedUnderSailSaved();
    void readingsIntoTheBoat_data();
    void readingsIntoTheBoat();
    void changedDepartureCarriesEverything();
    void legUnderWayKeepsItsLiveFields();
    void legSailedLiveKeepsItsRecord_data();
    void legSailedLiveKeepsItsRecord();
    void plannedLegGivenItsArrivalIsDone_data();
    void plannedLegGivenItsArrivalIsDone();
    void boatChangedElsewhereSavesOnTheNextOk();
    void untouchedOkWritesNothing_data();
    void untouchedOkWritesNothing();
    void laterLegStartsWhereTheBoatIsOnlyBeforeItLeaves_data();
    void laterLegStartsWhereTheBoatIsOnlyBeforeItLeaves();
    void deleteRequestRefused();
    void newLegDeparture();
    void newLegDuplicateRefused();
    void newLegChangesFollowAndGo();
};

void LegFormsTest::fieldRules_data()
{
    QTest::addColumn<bool>("sameDay");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("focus");     // refused: where the user is sent
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("other");     // accepted: a field it recomputes
    QTest::addColumn<QString>("otherShows");
    const QString departureDay = dateText(voyagetest::day(5, 5, 2026));
    const QString dayBefore = dateText(voyagetest::day(4, 5, 2026));
    // an arrival before the departure, however it comes about: one message
    const QString before = QStringLiteral("La fecha de arribo es anteriora a la de embarque!");
    QTest::newRow("departure after a same-day arrival") << true << "HORAPARTIDA" << "11:30" << "HORAPARTIDA" << before
                                                        << "" << "";
    QTest::newRow("departure day after the arrival's") << false << "FECHAPARTIDA"
                                                       << dateText(voyagetest::day(7, 5, 2026)) << "FECHAPARTIDA"
                                                       << before << "" << "";
    QTest::newRow("arrival before the departure") << true << "HORALLEGADA" << "09:00" << "HORALLEGADA" << before << ""
                                                  << "";
    QTest::newRow("arrival date brings the arrival before the departure")
        << false << "FECHALLEGADA" << departureDay << "HORALLEGADA" << before << "" << "";
    QTest::newRow("arrival date before the departure") << false << "FECHALLEGADA" << dayBefore << "FECHALLEGADA"
                                                       << before << "" << "";
    QTest::newRow("arrival in the departure's minute") << true << "HORALLEGADA" << "10:00" << "" << "" << "HORALLEGADA"
                                                       << "10:00";
    // a value refused says why
    QTest::newRow("counter below the departure's") << false << "KMSUSO" << "1400" << "KMSUSO"
                                                   << voyages::counterBelowMessage() << "" << "";
    // refused by the entry, which says how hours are written
    QTest::newRow("75 minutes") << false << "TOTALHRS" << "102.75" << "TOTALHRS"
                                << "Las horas se escriben horas.minutos, con los minutos de 00 a 59: 102.75 tiene 75 "
                                   "minutos.|102 horas y 75 minutos se escriben 103.15."
                                << "" << "";
    QTest::newRow("engine time 75 minutes") << false << "Horas de uso del motor:" << "1.75"
                                            << "Horas de uso del motor:"
                                            << "Las horas se escriben horas.minutos, con los minutos de 00 a 59: 1.75 "
                                               "tiene 75 minutos.|1 hora y 75 minutos se escriben 2.15."
                                            << "" << "";
    QTest::newRow("final fuel beyond the tanks") << false << "LTSCOMBFIN" << "160" << "LTSCOMBFIN"
                                                 << voyages::fuelOverMessage() << "" << "";
    QTest::newRow("consumption beyond the tanks") << false << "COMBCONSUMO" << "160" << "COMBCONSUMO"
                                                  << voyages::usedOverMessage() << "" << "";
    QTest::newRow("reading at arrival") << false << "TOTALHRS" << "102.20" << "" << "" << "Horas de uso del motor:"
                                        << "1.30";
    QTest::newRow("engine time") << false << "Horas de uso del motor:" << "2.30" << "" << "" << "TOTALHRS"
                                 << "103.20";
    QTest::newRow("distance run") << false << "Distancia recorrida total:" << "42.50" << "" << "" << "KMSUSO"
                                  << "1542.50";
    QTest::newRow("final fuel") << false << "LTSCOMBFIN" << "30" << "" << "" << "COMBCONSUMO" << "120.0";
    QTest::newRow("consumption") << false << "COMBCONSUMO" << "140" << "" << "" << "LTSCOMBFIN" << "10";
    QTest::newRow("moved departure presets the reading") << false << "HORAPARTIDA" << "09:00" << "" << "" << "TOTALHRS"
                                                         << "124.50";
}

void LegFormsTest::fieldRules()
{
    QFETCH(bool, sameDay);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    QFETCH(QString, other);
    QFETCH(QString, otherShows);
    test::Fixture fixture;
    const RulesVoyage r = rulesVoyage(sameDay);
    openLeg(r.second, [&](ui::FormWindow& form) {
        typeAndLeave(form, field, typed);
        QCOMPARE(fixture.port().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!focus.isEmpty()) {
            QCOMPARE(form.focusWidget(), entryOf(form, focus));
        } else {
            QVERIFY(form.focusWidget() != entryOf(form, field));
            QCOMPARE(shown(form, other), otherShows);
        }
    });
}

// A reading at departure corrected on its tab: the figure worked out from it on
// the arrival tab is the one the leg will have once saved, not the one it had.
void LegFormsTest::readingAtDepartureShowsWhatIsStored_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("shows");
    QTest::newRow("counter") << "KMINICIAL" << "1520" << "Distancia recorrida total:" << "22.50";
    QTest::newRow("hour meter") << "HRSINICIAL" << "101.00" << "Horas de uso del motor:" << "2.20";
}

void LegFormsTest::readingAtDepartureShowsWhatIsStored()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, figure);
    QFETCH(QString, shows);
    test::Fixture fixture;
    const RulesVoyage r = rulesVoyage(false);
    QVERIFY(setLeg(r.second, [] {
        VIA::KMSUSO.setText(QStringLiteral("1542.50"));
        VIA::TOTALHRS.setText(QStringLiteral("103.20"));
    }));
    QString beforeOk;
    openLeg(r.second, [&](ui::FormWindow& form) {
        QVERIFY(!entryOf(form, field)->isReadOnly());
        typeAndLeave(form, field, typed);
        form.tabWidget()->setCurrentIndex(1);
        beforeOk = shown(form, figure);
        test::click(form, QStringLiteral("OK"));
    });
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(beforeOk, shows);
    QString reopened;
    openLeg(r.second, [&](ui::FormWindow& form) {
        form.tabWidget()->setCurrentIndex(1);
        reopened = shown(form, figure);
        test::click(form, QStringLiteral("Cancelar"));
    });
    QCOMPARE(reopened, shows);
}

// No arrival yet: the readings are hidden, the arrival shows the departure's
// conditions, and OK saves it though no fuel was used.
void LegFormsTest::legWithoutArrival()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    // a full tank at departure: nothing of it is used before the leg arrives
    const LegKey third = addLegWithoutArrival(f, 280);
    QVERIFY(readLeg(third));
    QVERIFY(voyages::readDepartureEntry(third));
    VDT::CONDRIO = QStringLiteral("Calma");
    QCOMPARE(Access::VIAJESDET.Update(test::versionNow(Access::VIAJESDET)), sys::Benign);
    const int before = rowsIn(VIAJESDET);
    const int response = openLeg(third, [&](ui::FormWindow& form) {
        QGroupBox* readings = nullptr;
        for (QGroupBox* g : form.findChildren<QGroupBox*>())
            if (g->title().startsWith(QStringLiteral("Distancia")))
                readings = g;
        QVERIFY(readings);
        // the group stays hidden on its own tab, where the user would type in it
        form.tabWidget()->setCurrentIndex(1);
        QVERIFY(!readings->isVisible());
        form.tabWidget()->setCurrentIndex(0);
        typeAndLeave(form, QStringLiteral("Condición de las aguas:"), QStringLiteral("Marejada"));
        form.tabWidget()->setCurrentIndex(1);
        QCOMPARE(shown(form, QStringLiteral("Condición de las aguas:")), QStringLiteral("Marejada"));
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(rowsIn(VIAJESDET), before);   // no arrival entry
    QVERIFY(readLeg(third));
    QVERIFY(VIA::COMBCONSUMO.get().isZero());
    QVERIFY(voyages::readDepartureEntry(third));
    QCOMPARE(VDT::CONDRIO.get(), QStringLiteral("Marejada"));
}

void LegFormsTest::clearedArrivalRefusedAtOk()
{
    test::Fixture fixture;
    const RulesVoyage r = rulesVoyage(false);
    const QList<int> before = allRows();
    bool stillOpen = false;
    openLeg(r.second, [&](ui::FormWindow& form) {
        typeAndLeave(form, QStringLiteral("FECHALLEGADA"), QString());
        test::click(form, QStringLiteral("OK"));
        stillOpen = form.isVisible();
        QCOMPARE(form.focusWidget(), entryOf(form, QStringLiteral("FECHALLEGADA")));
    });
    QVERIFY(stillOpen);
    QCOMPARE(fixture.port().texts(), QStringList{voyages::arrivalKeptMessage(QStringLiteral("fecha"))});
    QCOMPARE(allRows(), before);
    QVERIFY(readLeg(r.second));
    QCOMPARE(VIA::FECHALLEGADA.get(), r.day + 1);
}

// A leg stored with its arrival before its departure (from an older program) is
// refused at OK with the message the fields give, on the day or the time.
void LegFormsTest::storedArrivalBeforeDepartureRefusedAtOk_data()
{
    QTest::addColumn<int>("days");   // of the arrival after the departure's day
    QTest::addColumn<QString>("focus");
    QTest::newRow("the day before") << -1 << "FECHALLEGADA";
    QTest::newRow("the same day, earlier") << 0 << "HORALLEGADA";
}

void LegFormsTest::storedArrivalBeforeDepartureRefusedAtOk()
{
    QFETCH(int, days);
    QFETCH(QString, focus);
    test::Fixture fixture;
    const RulesVoyage r = rulesVoyage(true);
    QVERIFY(setLeg(r.second, [&] {
        VIA::FECHALLEGADA = r.day + days;
        VIA::HORALLEGADA = hour(9);
        VIA::KMSUSO.setText(QStringLiteral("1510"));
        VIA::TOTALHRS.setText(QStringLiteral("101.00"));
    }));
    const QList<int> before = allRows();
    bool stillOpen = false;
    openLeg(r.second, [&](ui::FormWindow& form) {
        test::click(form, QStringLiteral("OK"));
        stillOpen = form.isVisible();
        QCOMPARE(form.focusWidget(), entryOf(form, focus));
        test::click(form, QStringLiteral("Cancelar"));
    });
    QVERIFY(stillOpen);
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("La fecha de arribo es anteriora a la de embarque!")});
    QCOMPARE(allRows(), before);
}

void LegFormsTest::firstLegReadOnly()
{
    test::Fixture fixture;
    const RulesVoyage r = rulesVoyage(false);
    for (const LegKey& leg : {r.first, r.second}) {
        const bool first = leg == r.first;
        openLeg(leg, [&](ui::FormWindow& form) {
            for (const char* name : {"FECHAPARTIDA", "HORAPARTIDA"})
                QCOMPARE(entryOf(form, QString::fromLatin1(name))->isReadOnly(), first);
            QCOMPARE(test::entry(form, VIA::NROROL)->isReadOnly(), first);
            QPushButton* place = nullptr;
            for (QPushButton* b : form.tabWidget()->widget(0)->findChildren<QPushButton*>())
                if (b->toolTip() == QLatin1String("Abre la ventana de lugares"))
                    place = b;
            QVERIFY(place);
            QCOMPARE(place->isEnabled(), !first);
            QCOMPARE(form.windowTitle(), QStringLiteral("Travesía: Reglas"));
        });
    }
}

// A change is not deleted while the same person has a later one in the voyage,
// on any leg; someone else's later change does not matter.
void LegFormsTest::deleteRefusedByALaterChange()
{
    test::Fixture fixture;
    const crewtest::Voyage v = crewtest::addVoyage();
    GLO::NROINTERNO = v.boat;
    crewtest::addChange(v.legs[0], v.carla, "E", v.legs[0].date, hour(11), v.sailor, 3, "Marinero");
    crewtest::addChange(v.legs[1], v.carla, "D", v.legs[1].date, hour(11), v.sailor, 3, "Marinero");
    crewtest::addChange(v.legs[1], v.beto, "D", v.legs[1].date, hour(12), v.sailor, 3, "Marinero");
    const auto deleteFirstRow = [&](ui::FormWindow& form) {
        form.tabWidget()->setCurrentIndex(2);
        test::click(form, QStringLiteral("Borrar"));
    };
    openLeg(v.legs[0], deleteFirstRow);
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("El tripulante tiene movimientos posteriores en la travesía|Borrelos y luego "
                                        "vuelva a intentar")});
    QCOMPARE(rowsIn(VIAMOVPA), 3);
    fixture.port().clear();
    fixture.port().answerYes();   // message 9
    openLeg(v.legs[1], deleteFirstRow);
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(rowsIn(VIAMOVPA), 2);
    QCOMPARE(countWhere(VIAMOVPA, [&] { return VMP::CODIDENTTRIPU.get() == v.carla; }), 1);
}

namespace {

// The second leg of the latest voyage, arriving at Olivos the 11th at 12:00, with
// readings at arrival typed so that OK passes.
void typeArrivalReadings(ui::FormWindow& form, const QString& hours = QStringLiteral("330.00"),
                         const QString& counter = QStringLiteral("1600"), const QString& fuel = QStringLiteral("100"))
{
    typeAndLeave(form, QStringLiteral("TOTALHRS"), hours);
    typeAndLeave(form, QStringLiteral("KMSUSO"), counter);
    typeAndLeave(form, QStringLiteral("LTSCOMBFIN"), fuel);
}

qint64 arrivalEntryRow(const Leg& l, qint32 date)
{
    if (!voyages::readArrivalEntry(l.key.voyage, date, l.arrivalTime, l.destination))
        return 0;
    return Access::VIAJESDET.currentRowid();
}

} // namespace

void LegFormsTest::arrivalMovedKeepsItsEntry()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const Leg& l = f.latestSecond;
    const qint64 row = arrivalEntryRow(l, l.arrivalDate);
    QVERIFY(row > 0);
    VDT::NOTAS = QStringLiteral("Llegamos con viento");
    QCOMPARE(Access::VIAJESDET.Update(test::versionNow(Access::VIAJESDET)), sys::Benign);
    const int entries = rowsIn(VIAJESDET);
    const int response = openLeg(l.key, [&](ui::FormWindow& form) {
        typeAndLeave(form, QStringLiteral("FECHALLEGADA"), dateText(l.arrivalDate + 1));
        typeArrivalReadings(form);
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(rowsIn(VIAJESDET), entries);
    QCOMPARE(arrivalEntryRow(l, l.arrivalDate), 0);
    QCOMPARE(arrivalEntryRow(l, l.arrivalDate + 1), row);
    QCOMPARE(VDT::NOTAS.get(), QStringLiteral("Llegamos con viento"));
    QCOMPARE(VDT::DISTORIG.get().toString(), QStringLiteral("40.00"));   // 1560 to 1600
}

void LegFormsTest::deletedArrivalEntryComesBack_data()
{
    QTest::addColumn<bool>("anotherCurrent");
    QTest::newRow("its boat current") << false;
    // the entry, and the readings the leg leaves, are the voyage's boat's
    QTest::newRow("another boat current") << true;
}

void LegFormsTest::deletedArrivalEntryComesBack()
{
    QFETCH(bool, anotherCurrent);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = anotherCurrent ? voyagetest::addBoat(QStringLiteral("Albatros"), "12.00", "34.00", 5) : f.boat;
    const Leg& l = f.latestSecond;
    QVERIFY(arrivalEntryRow(l, l.arrivalDate) > 0);
    QCOMPARE(Access::VIAJESDET.DeleteRecord(), sys::Benign);
    const int response = openLeg(l.key, [&](ui::FormWindow& form) {
        typeArrivalReadings(form);
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(arrivalEntryRow(l, l.arrivalDate) > 0);
    QCOMPARE(VDT::NOTAS.get(), QString());
    QCOMPARE(VDT::CODIDENT.get(), f.boat);
}

// An arrival typed with its readings and then withdrawn (the date cleared, the
// readings hidden with it) leaves nothing of it in the leg, which prints no
// distance or hours it never ran.
void LegFormsTest::withdrawnArrivalKeepsNoReadings()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const LegKey third = addLegWithoutArrival(f, 280);
    const int entries = rowsIn(VIAJESDET);
    const int response = openLeg(third, [&](ui::FormWindow& form) {
        typeAndLeave(form, QStringLiteral("FECHALLEGADA"), dateText(day(14, 12, 2026)));
        typeAndLeave(form, QStringLiteral("HORALLEGADA"), QStringLiteral("18:00"));
        typeArrivalReadings(form, QStringLiteral("420.00"), QStringLiteral("5300"), QStringLiteral("200"));
        typeAndLeave(form, QStringLiteral("FECHALLEGADA"), QString());
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(rowsIn(VIAJESDET), entries);   // no arrival entry
    QVERIFY(readLeg(third));
    QCOMPARE(VIA::FECHALLEGADA.get(), 0);
    QCOMPARE(VIA::HORALLEGADA.get(), 0);
    QVERIFY(VIA::KMSUSO.get().isZero());
    QVERIFY(VIA::TOTALHRS.get().isZero());
    QCOMPARE(VIA::LTSCOMBFIN.get(), 0);
    QVERIFY(VIA::COMBCONSUMO.get().isZero());
    // what it had at departure stays
    QCOMPARE(VIA::KMINICIAL.get().toString(), QStringLiteral("1600.00"));
    QCOMPARE(VIA::HRSINICIAL.get().toString(), QStringLiteral("326.00"));
    QCOMPARE(VIA::LTSCOMBINI.get(), 280);
}

// A leg that arrived without using fuel (under sail) is saved with a consumption
// of 0.
void LegFormsTest::arrivedUnderSailSaved()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const Leg& l = f.latestSecond;
    const int response = openLeg(l.key, [&](ui::FormWindow& form) {
        typeArrivalReadings(form, QStringLiteral("326.00"), QStringLiteral("1580"), QStringLiteral("160"));
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(readLeg(l.key));
    QVERIFY(VIA::COMBCONSUMO.get().isZero());
    QCOMPARE(VIA::LTSCOMBFIN.get(), 160);
    QCOMPARE(VIA::KMSUSO.get().toString(), QStringLiteral("1580.00"));
}

void LegFormsTest::readingsIntoTheBoat_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<QString>("legHours");
    QTest::addColumn<QString>("legCounter");
    QTest::addColumn<QString>("boatHours");
    QTest::addColumn<QString>("boatCounter");
    QTest::addColumn<int>("boatFuel");
    // the boat reads 330.10, 1600.00 and 150
    QTest::newRow("ticked, higher") << true << true << "335.20" << "1650" << "335.20" << "1650.00" << 100;
    QTest::newRow("ticked, lower: the boat keeps its own") << true << true << "328.00" << "1590" << "330.10"
                                                           << "1600.00" << 100;
    QTest::newRow("ticked, not arrived: the tanks are left") << true << false << "" << "" << "330.10" << "1600.00"
                                                             << 150;
    QTest::newRow("ticked, not arrived: readings kept in the leg are not carried")
        << true << false << "335.20" << "1650" << "330.10" << "1600.00" << 150;
    QTest::newRow("unticked: nothing") << false << true << "335.20" << "1650" << "330.10" << "1600.00" << 150;
}

void LegFormsTest::readingsIntoTheBoat()
{
    QFETCH(bool, ticked);
    QFETCH(bool, arrived);
    QFETCH(QString, legHours);
    QFETCH(QString, legCounter);
    QFETCH(QString, boatHours);
    QFETCH(QString, boatCounter);
    QFETCH(int, boatFuel);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    LegKey leg = f.latestSecond.key;
    if (!arrived) {
        leg = addLegWithoutArrival(f, 120);
        if (!legHours.isEmpty())
            QVERIFY(setLeg(leg, [&] {
                VIA::TOTALHRS.setText(legHours);
                VIA::KMSUSO.setText(legCounter);
            }));
    }
    const int response = openLeg(leg, [&](ui::FormWindow& form) {
        if (arrived)
            typeArrivalReadings(form, legHours, legCounter);
        form.tabWidget()->setCurrentIndex(1);
        if (ticked) {
            QCheckBox* box = qobject_cast<QCheckBox*>(test::button(form, QStringLiteral("Guardar estos valores como actuales")));
            box->setChecked(true);
        }
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(boatReadings(f.boat), (Readings{boatHours, boatCounter, boatFuel}));
    // engines and drive legs take the boat's readings, not the leg's, and only
    // when the boat's moved: a boat that keeps its own leaves theirs alone
    const bool boatMoved = boatHours != QLatin1String("330.10");
    const QString engineHours = ticked && arrived && boatMoved ? boatHours : QStringLiteral("0.00");
    QCOMPARE(countWhere(MOTORES, [&] { return MOT::HSACTUAL.get().toString() == engineHours; }), 1);
    QCOMPARE(countWhere(PATAS, [&] { return PAT::HSACTUAL.get().toString() == engineHours; }), 1);
}

void LegFormsTest::changedDepartureCarriesEverything()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const LegKey from = f.latestSecond.key;
    LegKey to = from;
    to.time = hour(17, 30);
    const int response = openLeg(from, [&](ui::FormWindow& form) {
        typeAndLeave(form, QStringLiteral("HORAPARTIDA"), QStringLiteral("17:30"));
        typeArrivalReadings(form);
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(rowsOf(from), LegRows{});
    QCOMPARE(rowsOf(to), fullLeg());
}

void LegFormsTest::legUnderWayKeepsItsLiveFields()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const LegKey leg = f.latestSecond.key;
    QVERIFY(setLeg(leg, [] {
        VIA::MARACTU = voyages::kUnderWay;
        VIA::FECREAPAR = 12345;
        VIA::MARDETE = "X";
    }));
    const int response = openLeg(leg, [&](ui::FormWindow& form) {
        typeArrivalReadings(form);
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(readLeg(leg));
    QCOMPARE(VIA::MARACTU.get(), QString::fromLatin1(voyages::kUnderWay));
    QCOMPARE(VIA::FECREAPAR.get(), 12345);
    QCOMPARE(VIA::MARDETE.get(), QStringLiteral("X"));
    // a leg done takes its departure as its live fields
    QVERIFY(readLeg(f.latestFirst.key));
    QVERIFY(setLeg(f.latestFirst.key, [] { VIA::MARDETE = "X"; }));
    openLeg(f.latestFirst.key, [&](ui::FormWindow& form) {
        typeArrivalReadings(form, QStringLiteral("325.00"), QStringLiteral("1550"), QStringLiteral("150"));
        test::click(form, QStringLiteral("OK"));
    });
    QVERIFY(readLeg(f.latestFirst.key));
    QCOMPARE(VIA::MARDETE.get(), QString());
    QCOMPARE(VIA::FECREAPAR.get(), f.latestFirst.key.date);
}

void LegFormsTest::legSailedLiveKeepsItsRecord_data()
{
    QTest::addColumn<QString>("departure");   // typed over the one shown; empty: not touched
    QTest::addColumn<QString>("duration");    // "Horas de travesía:" then
    QTest::addColumn<QTime>("key");           // the leg's departure as stored after OK
    QTest::addColumn<QTime>("real");
    QTest::addColumn<QTime>("engine");
    // The leg was opened at 17:00 and left at 17:05:14; it arrives the next day at
    // 12:00: 18 h 54 min 46 s, 18.54.
    QTest::addRow("arrival corrected") << QString() << "18.54" << QTime(17, 0) << QTime(17, 5, 14) << QTime(17, 3);
    // 18 h 30 from 17:30
    QTest::addRow("departure moved") << "17:30" << "18.30" << QTime(17, 30) << QTime(17, 30) << QTime(17, 30);
    // the moment it was opened typed as when it left: 19 h
    QTest::addRow("the moment planned typed") << "17:00" << "19.00" << QTime(17, 0) << QTime(17, 0) << QTime(17, 3);
}

// A leg the live logbook sailed and closed: the form shows when it really left and
// its duration from there, as every printout does; a correction keeps when it
// really left, when its engines started and how long it lay stopped, which the
// durations and the crew lists count from; a departure typed by hand says anew
// when it left, and the minutes stopped still sum its stops.
void LegFormsTest::legSailedLiveKeepsItsRecord()
{
    QFETCH(QString, departure);
    QFETCH(QString, duration);
    QFETCH(QTime, key);
    QFETCH(QTime, real);
    QFETCH(QTime, engine);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const LegKey leg = f.latestSecond.key;
    QVERIFY(setLeg(leg, [&] {
        VIA::FECREAPAR = leg.date;
        VIA::HORREAPAR = db::timeOf(17, 5, 14);
        VIA::FECREAMOT = leg.date;
        VIA::HORREAMOT = hour(17, 3);
        VIA::TIEDETE = 25;
    }));
    const int response = openLeg(leg, [&](ui::FormWindow& form) {
        QCOMPARE(shown(form, QStringLiteral("FECHAPARTIDA")), dateText(leg.date));
        QCOMPARE(shown(form, QStringLiteral("HORAPARTIDA")), QStringLiteral("17:05"));
        if (!departure.isEmpty())
            typeAndLeave(form, QStringLiteral("HORAPARTIDA"), departure);
        QCOMPARE(shown(form, QStringLiteral("Horas de travesía:")), duration);
        typeArrivalReadings(form);
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    LegKey now = leg;
    now.time = db::timeOf(key);
    QVERIFY(readLeg(now));
    QCOMPARE(VIA::FECREAPAR.get(), leg.date);
    QCOMPARE(qint32(VIA::HORREAPAR.get()), db::timeOf(real));
    QCOMPARE(qint32(VIA::HORREAMOT.get()), db::timeOf(engine));
    QCOMPARE(VIA::TIEDETE.get(), 25);   // the stops it sums move with the leg
    QCOMPARE(VIA::MARACTU.get(), QString::fromLatin1(voyages::kDone));
}

void LegFormsTest::plannedLegGivenItsArrivalIsDone_data()
{
    QTest::addColumn<bool>("arrived");
    QTest::addRow("arrival typed") << true;
    QTest::addRow("still ahead") << false;
}

// A plan's leg still ahead, corrected through its form: given its arrival, it was
// sailed and becomes a leg done, departed at its departure as a leg recorded after
// the fact; without one it stays the plan's, for the voyage under way to sail.
void LegFormsTest::plannedLegGivenItsArrivalIsDone()
{
    QFETCH(bool, arrived);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const LegKey leg = arrived ? f.latestSecond.key : addLegWithoutArrival(f, 280);
    QVERIFY(setLeg(leg, [] {
        VIA::MARACTU = voyages::kPlanned;
        VIA::FECREAPAR = 0;
        VIA::HORREAPAR = 0;
        VIA::FECREAMOT = 0;
        VIA::HORREAMOT = 0;
    }));
    const int response = openLeg(leg, [&](ui::FormWindow& form) {
        if (arrived)
            typeArrivalReadings(form);
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(readLeg(leg));
    QCOMPARE(VIA::MARACTU.get(), QString::fromLatin1(arrived ? voyages::kDone : voyages::kPlanned));
    QCOMPARE(qint32(VIA::FECREAPAR.get()), arrived ? leg.date : 0);
    QCOMPARE(qint32(VIA::HORREAPAR.get()), arrived ? leg.time : 0);
}

// The boat changed by another station while its leg was being completed: OK
// writes nothing and says so (message 7), and the form reads its records again;
// with the arrival typed again, the next OK writes the leg and carries its
// readings into the boat as stored now.
// A leg confirmed with nothing typed writes no row: not the leg, its entries or its
// crew-list row (their versions and marks stay), and a figure stored otherwise than
// the form would work it out (a consumption that disagrees with the tanks, fuel added
// on a leg whose readings the form hides until it arrives) stays as stored.
void LegFormsTest::untouchedOkWritesNothing_data()
{
    QTest::addColumn<bool>("arrived");
    QTest::newRow("consumption that disagrees with the tanks") << true;
    QTest::newRow("fuel added on a leg not arrived") << false;
}

void LegFormsTest::untouchedOkWritesNothing()
{
    QFETCH(bool, arrived);
    test::Fixture fixture;
    LegKey leg;
    if (arrived) {
        const RulesVoyage r = rulesVoyage(true);
        leg = r.second;
        QVERIFY(setLeg(leg, [&leg] {
            VIA::KMSUSO = db::Dec(1510);
            VIA::TOTALHRS = *db::Dec::parse(QStringLiteral("101.30"));
            VIA::LTSCOMBFIN = 120;
            VIA::COMBCONSUMO = db::Dec(7);   // the tanks would say 30
            voyages::resetLiveFields(&leg);
        }));
    } else {
        const Fleet f = addFleet();
        GLO::NROINTERNO = f.boat;
        leg = addLegWithoutArrival(f, 200);
        // as a leg done keeps its live fields
        QVERIFY(setLeg(leg, [&leg] {
            VIA::LTSCOMBAG = *db::Dec::parse(QStringLiteral("12.5"));
            voyages::resetLiveFields(&leg);
        }));
    }
    const QStringList before = test::storedRowsWhole();
    const int response = openLeg(leg, [&](ui::FormWindow& form) {
        test::click(form, QStringLiteral("OK"));
        if (form.isVisible())
            form.cancel();
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(test::storedRowsWhole(), before);
}

// A later leg whose readings at departure are 0 (a plan's later legs once it is
// carried out) starts where the boat's counters stand now only while it has not
// left: a leg that has departed or arrived shows the 0 it keeps, never the boat's
// 2315.50 of months later, and a temperature typed there is saved without a word
// about readings nobody typed (not even readings kept out of order); the leg's
// readings stay as they were.
void LegFormsTest::laterLegStartsWhereTheBoatIsOnlyBeforeItLeaves_data()
{
    QTest::addColumn<bool>("departed");
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<QString>("stored");    // the counter at departure stored
    QTest::addColumn<QString>("counter");   // shown at departure
    QTest::addColumn<QString>("hours");
    QTest::addColumn<bool>("anotherCurrent");
    QTest::newRow("still ahead: the boat's readings") << false << false << "0" << "2315.50" << "330.10" << false;
    // the voyage's boat's, whichever boat is current
    QTest::newRow("still ahead, another boat current") << false << false << "0" << "2315.50" << "330.10" << true;
    QTest::newRow("departed: its own") << true << false << "0" << "0.00" << "0.00" << false;
    QTest::newRow("arrived: its own") << false << true << "0" << "0.00" << "0.00" << false;
    QTest::newRow("departed and arrived: its own") << true << true << "0" << "0.00" << "0.00" << false;
    // as an earlier version may have kept them: nobody typed them here
    QTest::newRow("arrived, its own out of order") << false << true << "40.00" << "40.00" << "0.00" << false;
}

void LegFormsTest::laterLegStartsWhereTheBoatIsOnlyBeforeItLeaves()
{
    QFETCH(bool, departed);
    QFETCH(bool, arrived);
    QFETCH(QString, stored);
    QFETCH(QString, counter);
    QFETCH(QString, hours);
    QFETCH(bool, anotherCurrent);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = anotherCurrent ? voyagetest::addBoat(QStringLiteral("Albatros"), "12.00", "34.00", 5) : f.boat;
    BAR::CODIDENT = f.boat;
    QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Benign);
    BAR::KMACTUALES.setText(QStringLiteral("2315.50"));
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), sys::Benign);
    const qint32 day = voyagetest::day(28, 11, 2026);
    const LegKey leg{f.latest, f.carmelo, day, hour(9)};
    const QByteArray start = stored.toLatin1();
    QVERIFY(addLeg({leg, arrived ? f.olivos : 0, arrived ? day : 0, arrived ? hour(13) : 0, start.constData(), "0", 0}));
    QVERIFY(setLeg(leg, [&] {
        if (departed) {
            VIA::FECREAPAR = day;
            VIA::HORREAPAR = hour(9, 5);
        }
        if (arrived) {
            VIA::KMSUSO.setText(QStringLiteral("32.00"));
            VIA::TOTALHRS.setText(QStringLiteral("4.00"));
        }
    }));
    QString shownCounter, shownHours;
    const int response = openLeg(leg, [&](ui::FormWindow& form) {
        shownCounter = shown(form, QStringLiteral("KMINICIAL"));
        shownHours = shown(form, QStringLiteral("HRSINICIAL"));
        typeAndLeave(form, QStringLiteral("Temperatura:"), QStringLiteral("18"));
        test::click(form, QStringLiteral("OK"));
        if (form.isVisible())
            form.cancel();
    });
    QCOMPARE(shownCounter, counter);
    QCOMPARE(shownHours, hours);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(u'|')));
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(voyages::readDepartureEntry(leg));
    QCOMPARE(VDT::TEMPERATURA.get(), db::Dec(18));
    QVERIFY(readLeg(leg));
    if (departed || arrived) {
        QCOMPARE(VIA::KMINICIAL.get(), *db::Dec::parse(stored));
        QVERIFY(VIA::HRSINICIAL.get().isZero());
    }
}

void LegFormsTest::boatChangedElsewhereSavesOnTheNextOk()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const LegKey leg = f.latestSecond.key;
    const QList<int> before = allRows();
    const int response = openLeg(leg, [&](ui::FormWindow& form) {
        const auto typeArrival = [&] {
            typeAndLeave(form, QStringLiteral("FECHALLEGADA"), dateText(f.latestSecond.arrivalDate + 1));
            typeArrivalReadings(form, QStringLiteral("340.00"), QStringLiteral("1700"));
        };
        typeArrival();
        form.tabWidget()->setCurrentIndex(1);
        qobject_cast<QCheckBox*>(test::button(form, QStringLiteral("Guardar estos valores como actuales")))
            ->setChecked(true);
        {
            BAR::CODIDENT = f.boat;
            const db::KeptFile kept(Access::BARCOS);
            QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Benign);
            BAR::OBSERV = "Casco pintado";
            QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), sys::Benign);
        }
        test::click(form, QStringLiteral("OK"));
        QVERIFY(form.isVisible());
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no Actualizado")});
        QCOMPARE(allRows(), before);
        QVERIFY(arrivalEntryRow(f.latestSecond, f.latestSecond.arrivalDate) > 0);
        QCOMPARE(boatReadings(f.boat), (Readings{QStringLiteral("330.10"), QStringLiteral("1600.00"), 150}));
        QCOMPARE(shown(form, QStringLiteral("FECHALLEGADA")), dateText(f.latestSecond.arrivalDate));
        typeArrival();
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY(readLeg(leg));
    QCOMPARE(VIA::TOTALHRS.get().toString(), QStringLiteral("340.00"));
    QCOMPARE(boatReadings(f.boat), (Readings{QStringLiteral("340.00"), QStringLiteral("1700.00"), 100}));
    BAR::CODIDENT = f.boat;
    QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Benign);
    QCOMPARE(BAR::OBSERV.get(), QStringLiteral("Casco pintado"));
    QCOMPARE(countWhere(MOTORES, [] { return MOT::HSACTUAL.get().toString() == QLatin1String("340.00"); }), 1);
}

void LegFormsTest::deleteRequestRefused()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    QVERIFY(readLeg(f.latestSecond.key));
    test::WindowScript script;
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(legForm);
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(newLegForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(), (QStringList{QStringLiteral("Esta Ficha no puede ser usada para Borrar un registro"),
                                                  QStringLiteral("Esta Ficha no puede ser usada para Borrar un registro")}));
    QCOMPARE(rowsOf(f.latestSecond.key), fullLeg());
}

// Not at the voyage's own start, which is its first leg's; a minute later is a
// new leg, with the boat's readings at departure.
void LegFormsTest::newLegDeparture()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    QVERIFY(readVoyage(f.latest));
    const int legs = rowsIn(VIAJESTRA);
    const int response = open(newLegForm, sys::InsertRecord, [&](ui::FormWindow& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Singladura en travesía: A Carmelo"));
        QCOMPARE(test::entry(form, VIA::KMINICIAL)->text().trimmed(), QStringLiteral("1600.00"));
        QCOMPARE(test::entry(form, VIA::HRSINICIAL)->text().trimmed(), QStringLiteral("330.10"));
        QCOMPARE(test::entry(form, VIA::LTSCOMBINI)->text().trimmed(), QStringLiteral("150"));
        QCOMPARE(test::entry(form, VIA::FECHAPARTIDA)->text(), dateText(f.latestFirst.key.date));
        typeAndLeave(form, QStringLiteral("HORAPARTIDA"), QStringLiteral("08:30"));
        QCOMPARE(form.focusWidget(), test::entry(form, VIA::HORAPARTIDA));
        test::click(form, QStringLiteral("OK"));
        QVERIFY(form.isVisible());
        QCOMPARE(rowsIn(VIAJESTRA), legs);
        typeAndLeave(form, QStringLiteral("HORAPARTIDA"), QStringLiteral("08:31"));
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    // the voyage's own start is refused as it is left and at OK, saying why
    const QString atStart = voyages::departureAtVoyageStartMessage({f.latestFirst.key.date, hour(8, 30)});
    QCOMPARE(fixture.port().texts(), (QStringList{atStart, atStart}));
    const LegKey added{f.latest, 0, f.latestFirst.key.date, hour(8, 31)};
    QCOMPARE(rowsOf(added), (LegRows{1, 1, 0, 1, 0, 0, 0, 0}));
    QVERIFY(readLeg(added));
    QCOMPARE(VIA::KMINICIAL.get().toString(), QStringLiteral("1600.00"));
    QCOMPARE(VIA::FECREAMOT.get(), added.date);
}

void LegFormsTest::newLegDuplicateRefused()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    const LegKey taken{f.latest, 0, f.latestFirst.key.date, hour(18)};
    addLeg({taken}, false);
    QVERIFY(readVoyage(f.latest));
    const QList<int> before = allRows();
    bool stillOpen = false;
    open(newLegForm, sys::InsertRecord, [&](ui::FormWindow& form) {
        typeAndLeave(form, QStringLiteral("HORAPARTIDA"), QStringLiteral("18:00"));
        test::click(form, QStringLiteral("OK"));
        stillOpen = form.isVisible();
    });
    QVERIFY(stillOpen);
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Ya existe una singladura con esa partida")});
    QCOMPARE(allRows(), before);
}

// A change made on a new leg follows its departure as it is typed, and goes
// with the leg when it is cancelled.
void LegFormsTest::newLegChangesFollowAndGo()
{
    test::Fixture fixture;
    const crewtest::Voyage v = crewtest::addVoyage();
    GLO::NROINTERNO = v.boat;
    QVERIFY(readVoyage(v.voyage));
    const LegKey early{v.voyage, 0, v.legs[0].date, hour(11)};
    const LegKey later{v.voyage, 0, v.legs[0].date, hour(12)};
    int underEarly = -1, underLater = -1;
    const auto carlas = [&](const LegKey& k) {
        return countWhere(VIAMOVPA, [&] {
            return VMP::CODIDENTTRIPU.get() == v.carla && VMP::HORAPARTIDA.get() == k.time &&
                   VMP::CODLUGPARTIDA.get() == 0;
        });
    };
    test::WindowScript script;
    script.then(newLegForm, [&](ui::Window& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui::FormWindow& form = asForm(w);
        typeAndLeave(form, QStringLiteral("HORAPARTIDA"), QStringLiteral("11:00"));
        form.tabWidget()->setCurrentIndex(1);
        test::click(form, QStringLiteral("Agregar"));
        underEarly = carlas(early);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        typeAndLeave(form, QStringLiteral("HORAPARTIDA"), QStringLiteral("12:00"));
        underLater = carlas(later) * 10 + carlas(early);
        test::click(form, QStringLiteral("Cancelar"));
    });
    script.then(changeForm, [&](ui::Window& w) {
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->toolTip() == QLatin1String("Abre la ventana de bolsa de navegantes"))
                b->click();
        for (QComboBox* c : w.findChildren<QComboBox*>())
            if (c->isEditable()) {
                c->setFocus();
                c->lineEdit()->selectAll();
                test::typeText(c->lineEdit(), QStringLiteral("Marinero"));
            }
        asForm(w).save();
    });
    script.then(pool, [&](ui::Window& w) {
        ui::BrowseList& l = static_cast<ui::ListWindow&>(w).list();
        for (int r = 0; r < l.rowCount(); ++r)
            if (l.cellText(r, 0) == QLatin1String("Carla Paz"))
                l.setCurrentIndex(r);
        test::click(w, test::button(w, QStringLiteral("&Seleccionar")) ? QStringLiteral("&Seleccionar")
                                                                        : QStringLiteral("Seleccionar"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(newLegForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(underEarly, 1);
    QCOMPARE(underLater, 10);
    QCOMPARE(carlas(early) + carlas(later), 0);
}

KELN_TEST_MAIN(LegFormsTest)
#include "tst_leg_forms.moc"
