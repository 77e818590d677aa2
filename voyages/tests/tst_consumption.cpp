// What the voyages consumed: the consumption window by tab, period and total, and
// the forms that add, change and delete a row, driven as the user drives them.
#include "consumption_data.h"
#include "consumption_windows.h"
#include "testsupport/test_main.h"

#include "voyages/consumption_rules.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/own_records.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace consumptiontest;
using voyagetest::day;
using voyagetest::hour;

namespace {

// Procedure names: callProcedure opens these windows and the script waits for them under the same
// names, so both must match the registered spelling.
const QString list = QStringLiteral("VerConsumos");
const QString newForm = QStringLiteral("NuevoConsumo");
const QString changeForm = QStringLiteral("UpdateConsumos");

// The pick lists of other windows stand in here: each answers the id the test set
// for it (0: cancelled) and leaves the record in its buffer, as a pick does.
QHash<QString, qint32> nextPick;
// The pick windows opened, in order. A cancelled pick is logged too, because standIn adds the name
// before it looks at the answer.
QStringList picksCalled;

// Plays one pick window without showing it: takes the id set for that name, puts it in the key
// field, fetches the record by the key and reports completed. The test must set an id that was
// stored, since the result of the fetch is not looked at.
void standIn(const char* name, db::Field& id, db::FileManager& access, db::Key& key)
{
    GLOBALREQUEST = 0;
    picksCalled << QString::fromLatin1(name);
    // take removes the entry, so one setting answers one pick. A second pick without a new setting
    // finds nothing, gets 0 and counts as cancelled.
    const qint32 chosen = nextPick.take(QString::fromLatin1(name));
    if (chosen == 0) {
        // Returns before the key field is touched, so after a cancelled pick the buffer still
        // holds the record it had.
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    id.setNumber(chosen);
    access.TryFetch(key);
    ui::answerCaller({&access.table()});
    GLOBALRESPONSE = sys::RequestCompleted;
}

// These three bind standIn to a window's name, table and key, because registerProcedure is given
// plain functions without arguments.
void pickVoyage() { standIn("VerViajesCab", VCB::CODIDENTVIAJE, Access::VIAJESCAB, VCB::PORVIAJE); }
void pickPerson() { standIn("BrowseTripulantes", TRI::CODIDENTTRIPU, Access::TRIPULANTES, TRI::PORCODIGO); }
void pickConcept() { standIn("BrowseCenInfo", CEN::TIPO, Access::CENTINFO, CEN::PORTIPO); }

// Column 1 of the rows the list holds at this moment. A long list holds fewer rows than match, as
// the totals test shows, so comparing the whole result suits only short lists.
QStringList descriptions(ui::Window& w)
{
    QStringList out;
    for (int r = 0; r < asList(w).list().rowCount(); ++r)
        out << asList(w).list().cellText(r, 1);
    return out;
}

// Boat "Alondra" (current) with voyages V1 and V2 in March 2024, boat "Gaviota"
// with V3; Ana and Beto paid; the concepts fuel (1), Comida and Amarras.
struct Season {
    qint32 boat = 0, otherBoat = 0, v1 = 0, v2 = 0, v3 = 0, ana = 0, beto = 0, food = 0, mooring = 0;
    // Turns a name from a data table into the id this run was given. An empty or unknown name
    // gives 0, which newRow uses as "no voyage".
    qint32 id(const QString& name) const
    {
        return QHash<QString, qint32>{{"V1", v1}, {"V2", v2}, {"V3", v3}, {"Ana", ana}, {"Beto", beto}}.value(name);
    }
};

Season addSeason()
{
    Season s;
    s.otherBoat = voyagetest::addBoat(QStringLiteral("Gaviota"), "1", "1", 0);
    s.boat = voyagetest::addBoat(QStringLiteral("Alondra"), "1", "1", 0);
    // The consumption windows work on the boat named by these globals: its number limits the rows
    // and its name ends the window titles.
    GLO::NROINTERNO = s.boat;
    GLO::NOMBRE = "Alondra";
    s.v1 = voyagetest::addVoyage(s.boat, day(1, 3, 2024), hour(9), QStringLiteral("A Colonia"));
    s.v2 = voyagetest::addVoyage(s.boat, day(20, 3, 2024), hour(8), QStringLiteral("A Carmelo"));
    s.v3 = voyagetest::addVoyage(s.otherBoat, day(10, 3, 2024), hour(8), QStringLiteral("Ajena"));
    s.ana = addPerson("Ana Ríos");
    s.beto = addPerson("Beto Gómez");
    // Comida is added before Amarras, and "Por Tipo" expects its rows in that order, which is not
    // the alphabetical one. Swapping the two lines would upset the expected lists.
    s.food = addConcept("Comida");
    s.mooring = addConcept("Amarras");
    return s;
}

// March 2024's rows, with what lies around them.
void addMarch(const Season& s)
{
    // The values are boat, voyage, person, concept, date, price and description, with 0 for none.
    // This row, comida, amarra and sin responsable make up the usual March total: 10 + 20 + 30 + 5
    // = 65.00.
    addRow({s.boat, s.v1, s.ana, 1, day(1, 3, 2024), "10.00", "gasoil"});
    addRow({s.boat, s.v1, s.beto, s.food, day(5, 3, 2024), "20.00", "comida"});
    // Dated on the last day of the period, so the total is 30.00 short if the end day stops
    // counting.
    addRow({s.boat, s.v2, s.ana, s.mooring, day(31, 3, 2024), "30.00", "amarra"});
    addRow({s.boat, 0, s.ana, s.food, day(10, 3, 2024), "40.00", "sin travesía"});
    // This row and the next lie one day outside either end of March, 29 February and 1 April, to
    // catch a limit that is off by one.
    addRow({s.boat, s.v1, s.ana, 1, day(29, 2, 2024), "1.00", "antes"});
    addRow({s.boat, s.v2, s.ana, 1, day(1, 4, 2024), "1.00", "después"});
    // Ana is on this row too, so "Por Tripulante" would show it, and 99.00 more, if the boat were
    // not part of the filter.
    addRow({s.otherBoat, s.v3, s.ana, 1, day(10, 3, 2024), "99.00", "otro barco"});
    addRow({s.boat, s.v2, s.beto, s.food, 0, "7.00", "sin fecha"});
    addRow({s.boat, s.v2, 0, 0, day(15, 3, 2024), "5.00", "sin responsable"});
}

} // namespace

class ConsumptionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Only these three windows are replaced. The crew list, BrowseViajesPasa, is not, so the
        // tests that open it have to script it.
        ui::registerProcedure("VerViajesCab", &pickVoyage);
        ui::registerProcedure("BrowseTripulantes", &pickPerson);
        ui::registerProcedure("BrowseCenInfo", &pickConcept);
    }
    void init()
    {
        db::Store::setLockWait(200);
        // An answer that a failed test left unused would otherwise be taken by a pick in the next
        // one.
        nextPick.clear();
        picksCalled.clear();
    }

    void periods_data();
    void periods();
    void tabsFilterAsATable_data();
    void tabsFilterAsATable();
    void tabsFollowTheRowAndThePicks();
    void totalCountsEveryRowOfThePeriodButtons();
    void newRow_data();
    void newRow();
    void crewLookupOffersTheChosenVoyagesCrew();
    void crewLookupOpensOnThePersonHeld();
    void cancelAsksOnlyWhenSomethingChanged();
    void changeAndDeleteFromTheList();
};

void ConsumptionTest::periods_data()
{
    QTest::addColumn<qint32>("today");
    QTest::addColumn<qint32>("month");
    QTest::addColumn<qint32>("ninety");
    QTest::addColumn<qint32>("year");
    // Ninety days back from 15 June: 15 days reach 31 May, 31 more 30 April, 30 more 31 March, and
    // the last 14 reach 17 March.
    QTest::newRow("an ordinary day") << day(15, 6, 2026) << day(1, 6, 2026) << day(17, 3, 2026) << day(15, 6, 2025);
    QTest::newRow("29 February: a year back is 1 March")
        << day(29, 2, 2028) << day(1, 2, 2028) << day(1, 12, 2027) << day(1, 3, 2027);
    // On the first of a month the month's period is a single day, from and to being equal. The
    // ninety days cross into the year before.
    QTest::newRow("1 January") << day(1, 1, 2027) << day(1, 1, 2027) << day(3, 10, 2026) << day(1, 1, 2026);
}

void ConsumptionTest::periods()
{
    QFETCH(qint32, today);
    QFETCH(qint32, month);
    QFETCH(qint32, ninety);
    QFETCH(qint32, year);
    // The parentheses around the braces are needed: without them the preprocessor would split the
    // macro's arguments at the comma inside the braces.
    QCOMPARE(voyages::consumptionMonth(today), (voyages::ConsumptionPeriod{month, today}));
    QCOMPARE(voyages::lastNinetyDays(today), (voyages::ConsumptionPeriod{ninety, today}));
    QCOMPARE(voyages::lastYearOfConsumption(today), (voyages::ConsumptionPeriod{year, today}));
}

// March 2024: both end days count; a row without voyage only under "Por
// Tripulante"; another boat's never; an undated row only with a blank start.
void ConsumptionTest::tabsFilterAsATable_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("chosen");   // the voyage or person picked with the tab's button
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    // Concept order is none (0), fuel (1), Comida, Amarras. The 40.00 of "sin travesía" is in
    // neither the list nor the total.
    QTest::newRow("Por Tipo: by concept, no concept first")
        << "Por Tipo" << "01032024" << "" << QStringList{"sin responsable", "gasoil", "comida", "amarra"} << "65.00";
    QTest::newRow("Todos: by date") << "Todos" << "01032024" << ""
                                    << QStringList{"gasoil", "comida", "sin responsable", "amarra"} << "65.00";
    // The blank start lets in 7.00 without a date and 1.00 from February, so 65.00 becomes 73.00.
    // The end date still holds, which keeps the April row out.
    QTest::newRow("Todos with a blank start: undated rows too")
        << "Todos" << "" << "" << QStringList{"sin fecha", "antes", "gasoil", "comida", "sin responsable", "amarra"}
        << "73.00";
    // V2 has four rows, but the undated one and the April one fall outside the period, which
    // leaves 5 + 30 = 35.00.
    QTest::newRow("Por Travesía V2") << "Por Travesía" << "01032024" << "V2"
                                     << QStringList{"sin responsable", "amarra"} << "35.00";
    QTest::newRow("Por Travesía of another boat") << "Por Travesía" << "01032024" << "V3" << QStringList{} << "0.00";
    // Ana's rows inside March are 10 + 40 + 30 = 80.00, the 40.00 being the row without voyage
    // that the other tabs leave out.
    QTest::newRow("Por Tripulante Ana: with or without voyage")
        << "Por Tripulante" << "01032024" << "Ana" << QStringList{"gasoil", "sin travesía", "amarra"} << "80.00";
    // the first row of "Por Tipo", highlighted as the window opened, has nobody
    QTest::newRow("Por Tripulante nobody") << "Por Tripulante" << "01032024" << "" << QStringList{} << "0.00";
}

void ConsumptionTest::tabsFilterAsATable()
{
    QFETCH(QString, tab);
    QFETCH(QString, from);
    QFETCH(QString, chosen);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    test::Fixture fixture;
    const Season s = addSeason();
    addMarch(s);
    test::WindowScript script;
    // The handler is only queued here and runs while callProcedure below has the window open. A
    // failed QCOMPARE returns from the handler, not from the test function, so the steps after it
    // are skipped and the check after the call is needed.
    script.then(list, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Consumos realizados en el Alondra"));
        // The window opens on the current month, so the rows of March 2024 come into view only
        // after both dates are typed. They are typed as bare digits, day, month and year.
        typeInto(byPrompt<QLineEdit>(w, QStringLiteral("Realizados entre el:")), from);
        typeInto(byPrompt<QLineEdit>(w, QStringLiteral("y el:")), QStringLiteral("31032024"));
        showTab(w, tab);
        // The first letter decides which button is pressed: V for a voyage, anything else for a
        // person. A person whose name begins with V would be taken for a voyage. An empty value
        // presses neither, so the tab keeps what the highlighted row gave it.
        if (chosen.startsWith(QLatin1Char('V'))) {
            nextPick[QStringLiteral("VerViajesCab")] = s.id(chosen);
            test::click(w, QStringLiteral("Elegir travesía"));
        } else if (!chosen.isEmpty()) {
            nextPick[QStringLiteral("BrowseTripulantes")] = s.id(chosen);
            test::click(w, QStringLiteral("Elegir tripulante"));
        }
        QCOMPARE(descriptions(w), rows);
        QCOMPARE(shown(w, "total"), total);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

// Highlighting a row shows its concept, voyage and person below the list, and
// the voyage and person tabs take them; the tab buttons choose others.
void ConsumptionTest::tabsFollowTheRowAndThePicks()
{
    test::Fixture fixture;
    const Season s = addSeason();
    addMarch(s);
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        typeInto(byPrompt<QLineEdit>(w, QStringLiteral("Realizados entre el:")), QStringLiteral("01032024"));
        typeInto(byPrompt<QLineEdit>(w, QStringLiteral("y el:")), QStringLiteral("31032024"));
        showTab(w, QStringLiteral("Todos"));
        asList(w).list().setCurrentIndex(int(descriptions(w).indexOf(QStringLiteral("amarra"))));
        // The date shown is the voyage's, 20/03/2024, not the row's own, which is 31/03/2024.
        QCOMPARE((QStringList{shown(w, "concept"), shown(w, "voyageDate"), shown(w, "voyage"), shown(w, "person")}),
                 (QStringList{"Amarras", "20/03/2024", "A Carmelo", "Ana Ríos"}));
        showTab(w, QStringLiteral("Por Travesía"));
        QCOMPARE(descriptions(w), (QStringList{"sin responsable", "amarra"}));
        // the same row, listed under its voyage too, stays highlighted
        QCOMPARE(asList(w).list().cellText(asList(w).list().currentIndex(), 1), QStringLiteral("amarra"));
        QVERIFY(test::button(w, QStringLiteral("Elegir travesía"))->isVisible());
        QVERIFY(!test::button(w, QStringLiteral("Elegir tripulante"))->isVisible());
        // the row without responsible highlighted last: nobody's rows
        asList(w).list().setCurrentIndex(int(descriptions(w).indexOf(QStringLiteral("sin responsable"))));
        showTab(w, QStringLiteral("Por Tripulante"));
        // Person 0 means nobody chosen and lists nothing. It does not list the rows that have no
        // person, or "sin responsable" would be here.
        QCOMPARE(descriptions(w), QStringList{});
        QCOMPARE(shown(w, "person"), QString());
        nextPick[QStringLiteral("BrowseTripulantes")] = s.beto;
        test::click(w, QStringLiteral("Elegir tripulante"));
        // Beto's other row has no date, and with a start date typed it stays out.
        QCOMPARE(descriptions(w), QStringList{"comida"});
        QCOMPARE(shown(w, "total"), QStringLiteral("20.00"));
        showTab(w, QStringLiteral("Por Travesía"));
        QCOMPARE(descriptions(w), (QStringList{"gasoil", "comida"}));   // Beto's row was on V1
        // One answer for two clicks: the first takes it and moves the tab to V2, the second finds
        // none left and is cancelled.
        nextPick[QStringLiteral("VerViajesCab")] = s.v2;
        test::click(w, QStringLiteral("Elegir travesía"));
        QCOMPARE(descriptions(w), (QStringList{"sin responsable", "amarra"}));
        // a cancelled pick keeps the tab's voyage
        test::click(w, QStringLiteral("Elegir travesía"));
        QCOMPARE(descriptions(w), (QStringList{"sin responsable", "amarra"}));
        // the chosen concept shows below; the list is not limited to it
        showTab(w, QStringLiteral("Por Tipo"));
        nextPick[QStringLiteral("BrowseCenInfo")] = s.mooring;
        test::click(w, QStringLiteral("Elegir Tipo"));
        QCOMPARE(shown(w, "concept"), QStringLiteral("Amarras"));
        // The same four rows as "Por Tipo" has without a pick. A list limited to Amarras would
        // have one.
        QCOMPARE(descriptions(w).size(), 4);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    // VerViajesCab appears twice, the second time for the cancelled pick.
    QCOMPARE(picksCalled, (QStringList{"BrowseTripulantes", "VerViajesCab", "VerViajesCab", "BrowseCenInfo"}));
}

// The total adds every row of the tab, those scrolled out of view too; the
// period buttons count from today.
void ConsumptionTest::totalCountsEveryRowOfThePeriodButtons()
{
    test::Fixture fixture;
    const Season s = addSeason();
    const qint32 today = db::today();
    for (int i = 0; i < 40; ++i)
        addRow({s.boat, s.v1, s.ana, 1, today - i, "1.25", "día"});
    // Each further row has a price of another size, so the total tells which rows were counted.
    // Forty rows of 1.25 make 50.00, and this one, on the first day of the ninety, brings it to
    // 150.00.
    addRow({s.boat, s.v1, s.ana, 1, today - 90, "100.00", "hace 90 días"});
    addRow({s.boat, s.v1, s.ana, 1, today - 91, "1000.00", "hace 91 días"});
    addRow({s.boat, s.v1, s.ana, 1, voyages::lastYearOfConsumption(today).from, "10000.00", "hace un año"});
    // One day before the year's period begins. If it were let in, the total would jump by
    // 99999.00.
    addRow({s.boat, s.v1, s.ana, 1, voyages::lastYearOfConsumption(today).from - 1, "99999.00", "más de un año"});
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        const ui::Picture date(QStringLiteral("@d06"));
        QCOMPARE(byPrompt<QLineEdit>(w, QStringLiteral("Realizados entre el:"))->text(),
                 date.formatDate(voyages::consumptionMonth(today).from));
        QCOMPARE(byPrompt<QLineEdit>(w, QStringLiteral("y el:"))->text(), date.formatDate(today));
        test::click(w, QStringLiteral("En los últimos 90 días"));
        // 41 rows match, the forty and the one 90 days old, but the list holds fewer. A total
        // added up from the rows in the list would fall short of 150.00.
        QVERIFY(asList(w).list().rowCount() < 41);
        QCOMPARE(shown(w, "total"), QStringLiteral("150.00"));
        QCOMPARE(byPrompt<QLineEdit>(w, QStringLiteral("Realizados entre el:"))->text(), date.formatDate(today - 90));
        test::click(w, QStringLiteral("En el último año"));
        // 50 + 100 + 1000 + 10000 = 11150.00: the year's first day counts and the day before it
        // does not.
        QCOMPARE(shown(w, "total"), QStringLiteral("11150.00"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
}

// What the new-row form saves, as sequences of what the user does.
void ConsumptionTest::newRow_data()
{
    QTest::addColumn<QStringList>("steps");   // "date=...", "voyage=V1", "concept", "person"
    QTest::addColumn<QString>("voyage");
    QTest::addColumn<qint32>("date");
    QTest::addColumn<bool>("withConcept");
    QTest::addColumn<QStringList>("messages");
    // The expected date is V2's own day, 20/03/2024, which replaces the typed 05/03/2024.
    QTest::newRow("a voyage pick overwrites a typed date")
        << QStringList{"date=05032024", "voyage=V2"} << "V2" << day(20, 3, 2024) << false << QStringList{};
    QTest::newRow("a date typed after the voyage stays")
        << QStringList{"voyage=V2", "date=25032024"} << "V2" << day(25, 3, 2024) << false << QStringList{};
    QTest::newRow("nothing but a description: a sundry row")
        << QStringList{} << "" << 0 << false << QStringList{};
    QTest::newRow("the crew lookup without voyage says so")
        << QStringList{"person", "concept"} << "" << 0 << true << QStringList{"No hay travesía seleccionada"};
}

void ConsumptionTest::newRow()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, voyage);
    QFETCH(qint32, date);
    QFETCH(bool, withConcept);
    QFETCH(QStringList, messages);
    test::Fixture fixture;
    const Season s = addSeason();
    test::WindowScript script;
    script.then(newForm, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Consumo realizado en el Alondra"));
        test::type(asForm(w), GSA::DESCRIPCION, QStringLiteral("Hielo"));
        test::type(asForm(w), GSA::PRECIO, QStringLiteral("12.50"));
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("date="))) {
                test::type(asForm(w), GSA::FECHA, step.mid(5));
                // Leaving the field with Tab makes the form take the typed date before the next
                // step, so that a voyage pick afterwards really has a date to overwrite.
                QTest::keyClick(test::entry(asForm(w), GSA::FECHA), Qt::Key_Tab);
            } else if (step.startsWith(QLatin1String("voyage="))) {
                nextPick[QStringLiteral("VerViajesCab")] = s.id(step.mid(7));
                pressLookup(w, QStringLiteral("Travesía:"));
                // The text is V2's, the only voyage the data picks. A step with another voyage
                // needs its own description here.
                QCOMPARE(rowText(w, QStringLiteral("Travesía:")), QStringLiteral("A Carmelo"));
            } else if (step == QLatin1String("person")) {
                // No answer is set and no window is scripted, because without a voyage the lookup
                // only gives its message. After a voyage step it would open the crew list, and the
                // script would have to expect it.
                pressLookup(w, QStringLiteral("Tripulante:"));
            } else if (step == QLatin1String("concept")) {
                nextPick[QStringLiteral("BrowseCenInfo")] = s.food;
                pressLookup(w, QStringLiteral("Tipo de consumo:"));
                QCOMPARE(rowText(w, QStringLiteral("Tipo de consumo:")), QStringLiteral("Comida"));
            }
        }
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(newForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(), messages);
    // 1 is the response after a saved form; cancelAsksOnlyWhenSomethingChanged expects 2 after
    // "Cancelar".
    QCOMPARE(GLOBALRESPONSE.get(), 1);
    const QHash<QString, Stored> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    // The person is 0 in every case, since the only lookup of a person is the one refused for lack
    // of a voyage. An empty voyage name gives 0 through Season::id.
    QCOMPARE(rows.value(QStringLiteral("Hielo")),
             (Stored{s.boat, s.id(voyage), 0, withConcept ? s.food : 0, date, QStringLiteral("12.50")}));
}

// The crew lookup lists the crew of the voyage chosen in the form, whatever voyage
// the buffer held as the form opened.
void ConsumptionTest::crewLookupOffersTheChosenVoyagesCrew()
{
    test::Fixture fixture;
    const Season s = addSeason();
    QVERIFY(addCrew(s.v1, s.ana));
    QVERIFY(addCrew(s.v2, s.beto));
    // Leaves V1 in the voyage buffer before the form opens. A lookup that went by that old record
    // would offer Ana instead of Beto.
    QVERIFY(voyagetest::readVoyage(s.v1));
    QStringList offered;
    test::WindowScript script;
    script.then(newForm, [&](ui::Window& w) {
        test::type(asForm(w), GSA::DESCRIPCION, QStringLiteral("Pan"));
        test::type(asForm(w), GSA::PRECIO, QStringLiteral("3.50"));
        nextPick[QStringLiteral("VerViajesCab")] = s.v2;
        pressLookup(w, QStringLiteral("Travesía:"));
        // Queued from inside the form's handler, just before the lookup that opens the crew list,
        // so the script expects the windows in the order they appear.
        script.then(QStringLiteral("BrowseViajesPasa"), [&](ui::Window& crew) {
            ui::BrowseList& l = asList(crew).list();
            for (int r = 0; r < l.rowCount(); ++r)
                offered << l.cellText(r, 0);
            test::click(crew, QStringLiteral("&Seleccionar"));
        });
        pressLookup(w, QStringLiteral("Tripulante:"));
        QCOMPARE(rowText(w, QStringLiteral("Tripulante:")), QStringLiteral("Beto Gómez"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(newForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(offered, QStringList{"Beto Gómez"});
    QCOMPARE(storedRows().value(QStringLiteral("Pan")).person, s.beto);
    QVERIFY(fixture.port().isEmpty());
}

// The crew list opens on the person the row holds: none yet, on its first row
// (whatever person the caller's buffer held); once one is chosen, on that one.
void ConsumptionTest::crewLookupOpensOnThePersonHeld()
{
    test::Fixture fixture;
    const Season s = addSeason();
    const qint32 carla = addPerson("Carla Paz");
    for (const qint32 person : {s.ana, s.beto, carla})
        QVERIFY(addCrew(s.v1, person));
    QVERIFY(voyagetest::readVoyage(s.v1));
    QStringList openedOn;
    QStringList expected;
    test::WindowScript script;
    script.then(newForm, [&](ui::Window& w) {
        nextPick[QStringLiteral("VerViajesCab")] = s.v1;
        pressLookup(w, QStringLiteral("Travesía:"));
        // Two visits to the crew list: the first chooses the second row, the next only notes where
        // the list opened and closes it.
        for (const bool choose : {true, false}) {
            // choose is copied, so each handler keeps the value of its own round, while the string
            // lists are shared by reference and gather both visits.
            script.then(QStringLiteral("BrowseViajesPasa"), [&, choose](ui::Window& crew) {
                ui::BrowseList& l = asList(crew).list();
                openedOn << l.cellText(l.currentIndex(), 0);
                if (!choose)
                    return test::click(crew, QStringLiteral("Cerrar"));
                // The expected names are read from the list itself: row 0, where it should open
                // with nobody chosen, then row 1, the person chosen for the next visit. The test
                // so needs no fixed order of the three names.
                expected << l.cellText(0, 0);
                l.setCurrentIndex(1);
                expected << l.cellText(1, 0);
                test::click(crew, QStringLiteral("&Seleccionar"));
            });
            pressLookup(w, QStringLiteral("Tripulante:"));
        }
        QCOMPARE(rowText(w, QStringLiteral("Tripulante:")), expected.value(1));
        // The answer must be waiting before the click, because "Cancelar" asks once a voyage and a
        // person have been chosen.
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Cancelar"));
    });
    TRIPULANTES.clear();
    // Set last, after the crew was stored, so that Carla is the person in the buffer when the form
    // opens. A list that opened on her would show that it followed the buffer.
    TRI::CODIDENTTRIPU = carla;   // the person the caller last read
    ui::callProcedure(newForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(openedOn, expected);
}

// "Cancelar" asks before it throws away what was typed, and only then; No keeps
// the form open with what was typed; Yes leaves nothing behind.
void ConsumptionTest::cancelAsksOnlyWhenSomethingChanged()
{
    test::Fixture fixture;
    const Season s = addSeason();
    Q_UNUSED(s);
    test::WindowScript script;
    // Nothing is typed and no answer is prepared: the form has to close without a question.
    script.then(newForm, [&](ui::Window& w) { test::click(w, QStringLiteral("Cancelar")); });
    ui::callProcedure(newForm);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(GLOBALRESPONSE.get(), 2);

    script.then(newForm, [&](ui::Window& w) {
        test::type(asForm(w), GSA::DESCRIPCION, QStringLiteral("Hielo"));
        // Each answer serves one question, so No is prepared for the first click and Yes for the
        // second.
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(w.isVisible());
        QCOMPARE(test::entry(asForm(w), GSA::DESCRIPCION)->text(), QStringLiteral("Hielo"));
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(newForm);
    KELN_VERIFY_WINDOWS(script);
    // Two questions in all, both from the second form; the untouched one added none.
    QCOMPARE(fixture.port().texts(), (QStringList{"¿Está seguro que desea cancelar?", "¿Está seguro que desea cancelar?"}));
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(GLOBALRESPONSE.get(), 2);
    QVERIFY(storedRows().isEmpty());
}

// "Agregar" shows the new row at once; "Cambiar" shows the row's voyage and
// person and changes what it may; "Eliminar" asks first.
void ConsumptionTest::changeAndDeleteFromTheList()
{
    test::Fixture fixture;
    const Season s = addSeason();
    const qint32 today = db::today();
    // Dated today because the list opens on the current month, so this test need not type a
    // period.
    addRow({s.boat, s.v1, s.ana, s.food, today, "3.00", "agua"});
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        showTab(w, QStringLiteral("Todos"));
        script.then(newForm, [&](ui::Window& f) {
            test::type(asForm(f), GSA::DESCRIPCION, QStringLiteral("hielo"));
            test::type(asForm(f), GSA::PRECIO, QStringLiteral("2"));
            nextPick[QStringLiteral("VerViajesCab")] = s.v2;
            pressLookup(f, QStringLiteral("Travesía:"));
            // Typed after the voyage pick, which sets the date to V2's 20/03/2024. Left like that,
            // the new row would fall outside the month listed. The slashes go because the field is
            // typed as digits.
            test::type(asForm(f), GSA::FECHA, ui::Picture(QStringLiteral("@d06")).formatDate(today).remove('/'));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Agregar"));
        // by date, then concept: the new row has none
        QCOMPARE(descriptions(w), (QStringList{"hielo", "agua"}));
        QCOMPARE(shown(w, "total"), QStringLiteral("5.00"));

        // Row 1 is "agua", since the new row sorts before it. The change and both deletions below
        // act on whichever row is highlighted.
        asList(w).list().setCurrentIndex(1);
        script.then(changeForm, [&](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Consumos realizados en el Alondra"));
            const QStringList labels = [&] {
                QStringList out;
                for (QLabel* l : f.findChildren<QLabel*>())
                    out << l->text();
                return out;
            }();
            QVERIFY(labels.contains(QStringLiteral("01/03/2024  A Colonia")));
            QVERIFY(labels.contains(QStringLiteral("Ana Ríos")));
            test::type(asForm(f), GSA::PRECIO, QStringLiteral("4.50"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Cambiar"));
        // 2.00 + 4.50 = 6.50, so the list has read the changed price again.
        QCOMPARE(shown(w, "total"), QStringLiteral("6.50"));

        asList(w).list().setCurrentIndex(1);
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(descriptions(w).size(), 2);
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(descriptions(w), QStringList{"hielo"});
        QCOMPARE(shown(w, "total"), QStringLiteral("2.00"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    // asked twice, each time naming the row highlighted
    const QStringList asked = fixture.port().texts();
    QCOMPARE(asked.size(), 2);
    for (const QString& question : asked) {
        QVERIFY2(question.startsWith(QStringLiteral("¿ Está seguro que desea eliminar el registro seleccionado?|")),
                 qPrintable(question));
        // The price in the question is the changed 4.50, not the 3.00 first stored.
        QVERIFY2(question.endsWith(QStringLiteral(" - agua - 4.50")), qPrintable(question));
    }
    // A description that is not found gives a default Stored. The rows of this test all have a
    // boat, so boat 0 can only mean that the row is gone.
    const Stored agua = storedRows().value(QStringLiteral("agua"));
    QVERIFY(agua.boat == 0);   // deleted
    QCOMPARE(storedRows().value(QStringLiteral("hielo")).voyage, s.v2);
}

KELN_TEST_MAIN(ConsumptionTest)
#include "tst_consumption.moc"
