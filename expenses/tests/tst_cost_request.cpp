// The cost request windows: their opening values, the filter rules, the title
// lines, and "Listar" running a chain of its own each time.
#include "expenses/cost_request_window.h"
#include "testsupport/test_main.h"

#include "expense_data.h"
#include "stats/tests/cost_fleet.h"
#include "platform/db/store.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

using namespace costdata;
using expenses::CostFilterKind;
using expenses::CostRequestWindow;
using stats::CostChainKind;

namespace {

// Finds a check box by its exact caption, accents included, and gives null when there is none.
// Most callers use the result at once, so the captions in the tests must follow those of the
// window.
QCheckBox* boxOf(QWidget& w, const QString& caption)
{
    for (QCheckBox* b : w.findChildren<QCheckBox*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// The same search for push buttons. It suits captions that occur once, such as "Listar"; the "..."
// buttons share one caption and are told apart by pickOf.
QPushButton* buttonOf(QWidget& w, const QString& caption)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// The "..." button on a filter's row (the one after its id entry).
QPushButton* pickOf(QWidget& w, const QString& prompt)
{
    // Starts from the filter's entry, found through its label, because the button itself has
    // nothing in its caption to say which filter it serves.
    QLineEdit* entry = expensedata::entryOf(w, prompt);
    QWidget* holder = entry ? entry->parentWidget() : nullptr;
    if (!holder)
        return nullptr;
    // Both positions are measured from the parent, so they compare directly for buttons that sit
    // beside the entry. Two pixels of slack allow for a button and an entry aligned slightly
    // apart; if several match, the last one found is taken.
    const QList<QPushButton*> buttons = holder->findChildren<QPushButton*>();
    QPushButton* best = nullptr;
    for (QPushButton* b : buttons)
        if (b->text() == QStringLiteral("...") && b->y() >= entry->y() - 2 && b->y() <= entry->y() + 2)
            best = b;
    return best;
}

// Types the dates as eight digits without separators and lets the entries make dates of them:
// "01032026" becomes 01/03/2026. March 2026 is the month in which the fleet's costs fall.
void setMarch(CostRequestWindow& w)
{
    expensedata::typeInto(w, QStringLiteral("Realizados entre el:"), QStringLiteral("01032026"));
    expensedata::typeInto(w, QStringLiteral("y el:"), QStringLiteral("31032026"));
}

// The descriptions in the order the run holds its rows, so a comparison checks the order as well
// as the content.
QStringList descriptionsOf(const stats::CostRun& run)
{
    QStringList out;
    for (const stats::CostRow& r : run.rows())
        out << r.DESCRIPCION;
    return out;
}

// The actions a filterRules case is made of. The enum is unscoped so that its values convert to
// int and fit the QList<int> column.
enum Step { Engine, Leg, Voyage, Crew, PartStep, ClearAll };

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestCostRequest : public QObject {
    Q_OBJECT

private slots:
    void opensOnThisMonth();
    void filterRules_data();
    void filterRules();
    void legPickInertWithoutEngine();
    void unknownIdOpensItsList();
    void titleLines_data();
    void titleLines();
    void listingTwiceGivesTheSameRows();
    void aCancelledLoaderStillLists();
    void aFullDiskReadsATableNeverMadeAsEmpty();
    void tablesOverTwelveYears();
    void twoWindowsKeepTheirRuns();
};

// A new window proposes the first of the current month up to today and has the listing by date as
// its one ticked output. The expected texts are worked out from the current date, so the test
// holds on whatever day it runs.
void TestCostRequest::opensOnThisMonth()
{
    test::Fixture fixture;
    CostRequestWindow w(CostChainKind::General);
    QCOMPARE(w.windowTitle(), QStringLiteral("Listado de Gastos realizados"));
    const QDate today = QDate::currentDate();
    QCOMPARE(expensedata::entryOf(w, QStringLiteral("Realizados entre el:"))->text(),
             QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(expensedata::entryOf(w, QStringLiteral("y el:"))->text(), today.toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY(boxOf(w, QStringLiteral("Imprimir listado ordenado x fecha"))->isChecked());
    for (const char* c : {"Imprimir listado ordenado x clase de gasto", "Imprimir cuadro resúmen x período",
                          "Imprimir cuadro detallado x período"})
        QVERIFY(!boxOf(w, QString::fromUtf8(c))->isChecked());
    QVERIFY(expensedata::entryOf(w, QStringLiteral("Travesía:")));

    // The window for maintenance types has no voyage or crew filter; entryOf giving null for those
    // prompts is the proof. It also words the second listing by kind of task instead of class of
    // cost.
    CostRequestWindow byType(CostChainKind::ByMaintenanceType);
    QCOMPARE(byType.windowTitle(), QStringLiteral("Listado de gastos en tareas de mantenimiento"));
    QVERIFY(!expensedata::entryOf(byType, QStringLiteral("Travesía:")));
    QVERIFY(!expensedata::entryOf(byType, QStringLiteral("Tripulante:")));
    QVERIFY(boxOf(byType, QStringLiteral("Imprimir listado ordenado x tipo de tarea")));
    // The text shown while no type is chosen is a plain label with no prompt to find it by, so the
    // labels are searched for it.
    bool allText = false;
    for (QLabel* l : byType.findChildren<QLabel*>())
        allText = allText || l->text() == QStringLiteral("Todos los gastos de mantenimiento");
    QVERIFY(allText);
}

// Each case is a sequence of choices and the filters left standing after it. The expected columns
// do not follow the order of Step: the part comes third here, before voyage and crew.
void TestCostRequest::filterRules_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<int>>("expected");   // engine, leg, part, voyage, crew chosen (1) or not (0)

    QTest::newRow("a leg keeps its engine") << QList<int>{Engine, Leg} << QList<int>{1, 1, 0, 0, 0};
    // The same engine is typed both times, and the leg is still dropped: entering an engine clears
    // the leg even if the engine does not change.
    QTest::newRow("an engine after the leg clears the leg") << QList<int>{Engine, Leg, Engine}
                                                            << QList<int>{1, 0, 0, 0, 0};
    // The voyage and the crew member stand alone: choosing one removes what was chosen before it,
    // as this case and the next show.
    QTest::newRow("a voyage clears every object") << QList<int>{Engine, Leg, Voyage} << QList<int>{0, 0, 0, 1, 0};
    QTest::newRow("a crew member clears the voyage") << QList<int>{Voyage, Crew} << QList<int>{0, 0, 0, 0, 1};
    QTest::newRow("a part clears the engine") << QList<int>{Engine, PartStep} << QList<int>{0, 0, 1, 0, 0};
    QTest::newRow("Borrar filtros") << QList<int>{Engine, Leg, ClearAll} << QList<int>{0, 0, 0, 0, 0};
}

// Plays the steps through the entries and buttons as a user would, then reads the choice the
// window has kept.
void TestCostRequest::filterRules()
{
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, expected);
    test::Fixture fixture;
    const Fleet f = addFleet();
    CostRequestWindow w(CostChainKind::General);
    for (int step : steps) {
        switch (step) {
        case Engine: expensedata::typeInto(w, QStringLiteral("Motor:"), QString::number(f.engine)); break;
        case Leg: expensedata::typeInto(w, QStringLiteral("Pata:"), QString::number(f.leg)); break;
        case Voyage: expensedata::typeInto(w, QStringLiteral("Travesía:"), QString::number(f.voyage)); break;
        case Crew: expensedata::typeInto(w, QStringLiteral("Tripulante:"), QString::number(f.crew)); break;
        case PartStep: expensedata::typeInto(w, QStringLiteral("Pieza:"), QString::number(f.enginePart)); break;
        case ClearAll: buttonOf(w, QStringLiteral("Borrar filtros"))->click(); break;
        }
    }
    const expenses::CostFilterChoice& c = w.filters();
    // A 1 means that the filter holds the id of the fleet's own record. A 0 alone would also fit a
    // wrong id, which is why the sum of the filters is checked next: it must be 0 when nothing is
    // expected.
    const QList<int> got{c.id(CostFilterKind::Engine) == f.engine, c.id(CostFilterKind::Leg) == f.leg,
                         c.id(CostFilterKind::Part) == f.enginePart, c.id(CostFilterKind::Voyage) == f.voyage,
                         c.id(CostFilterKind::CrewMember) == f.crew};
    QCOMPARE(got, expected);
    QCOMPARE(c.filters().sum() != 0, expected.contains(1));
    // With an engine and its leg both chosen, the engine keeps its description and its entry, but
    // the line for the listing names the narrower of the two, the leg.
    if (expected == QList<int>{1, 1, 0, 0, 0}) {
        QCOMPARE(c.description(CostFilterKind::Engine), QStringLiteral("Yanmar Modelo: 3JH S/N: Y1"));
        QCOMPARE(c.filterText(), QStringLiteral("Bravo Modelo: B3 S/N: 22"));   // the leg's
        QCOMPARE(expensedata::entryOf(w, QStringLiteral("Motor:"))->text(), QString::number(f.engine));
    }
    if (expected == QList<int>{0, 0, 1, 0, 0})
        QCOMPARE(c.filterText(), QStringLiteral("Filtro Marca: Mann Modelo: M1 S/N: 11"));
    QVERIFY(fixture.port().messages().isEmpty());
}

// A leg is picked among those of an engine, so with no engine chosen the button must do nothing:
// no list, no message and no leg.
void TestCostRequest::legPickInertWithoutEngine()
{
    test::Fixture fixture;
    addFleet();
    CostRequestWindow w(CostChainKind::General);
    // pickOf goes by the position of the widgets, and a layout settles those when the window is
    // shown.
    w.show();
    QPushButton* pick = pickOf(w, QStringLiteral("Pata:"));
    QVERIFY(pick);
    pick->click();
    QVERIFY(fixture.port().messages().isEmpty());   // no list opened
    QCOMPARE(w.filters().id(CostFilterKind::Leg), 0);
}

void TestCostRequest::unknownIdOpensItsList()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    CostRequestWindow w(CostChainKind::General);
    // A voyage is chosen first because a valid crew member would clear it. If it is still there at
    // the end, the failed entry has changed nothing.
    expensedata::typeInto(w, QStringLiteral("Travesía:"), QString::number(f.voyage));
    // no such crew member: its list opens, nothing is chosen
    {
        // The list opens while typeInto is still running, so the answer to it has to be scripted
        // beforehand. The block ends the script before the next entry is typed.
        test::WindowScript script;
        script.thenCancel(QStringLiteral("BrowseTripulantes"));
        expensedata::typeInto(w, QStringLiteral("Tripulante:"), QStringLiteral("999"));
    }
    QVERIFY(fixture.port().messages().isEmpty());
    QCOMPARE(w.filters().id(CostFilterKind::CrewMember), 0);
    QCOMPARE(w.filters().id(CostFilterKind::Voyage), f.voyage);
    // Cancelling the list also empties the entry, so the window does not go on showing an id that
    // is not chosen.
    QCOMPARE(expensedata::entryOf(w, QStringLiteral("Tripulante:"))->text(), QString());
    // a code written with a point before three digits is refused with its reason:
    // the voyage chosen stays, never taken for none
    expensedata::typeInto(w, QStringLiteral("Travesía:"), QStringLiteral("1.000"));
    // The count was 0 before this entry, so the one message belongs to "1.000". The text could
    // mean 1000 or 1, and the entry asks instead of picking a reading.
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("«1.000» puede ser 1000 o 1")),
             qPrintable(fixture.port().last().text));
    QCOMPARE(w.filters().id(CostFilterKind::Voyage), f.voyage);
}

// The code typed is looked up in the table of the window's kind: "2" is Reparaciones among the
// concepts and Casco among the maintenance types. With no type chosen, the maintenance title still
// puts "Gastos de" before its text.
void TestCostRequest::titleLines_data()
{
    QTest::addColumn<CostChainKind>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("all costs") << CostChainKind::General << "" << "Listado completo de gastos";
    QTest::newRow("all concepts") << CostChainKind::ByConcept << "" << "Todos los gastos";
    QTest::newRow("one concept") << CostChainKind::ByConcept << "2" << "Gastos de Reparaciones";
    QTest::newRow("all types") << CostChainKind::ByMaintenanceType << ""
                               << "Gastos de Todos los gastos de mantenimiento";
    QTest::newRow("one type") << CostChainKind::ByMaintenanceType << "2" << "Gastos de Casco";
}

void TestCostRequest::titleLines()
{
    QFETCH(CostChainKind, kind);
    QFETCH(QString, type);
    QFETCH(QString, title);
    test::Fixture fixture;
    addFleet();
    CostRequestWindow w(kind);
    setMarch(w);
    // Turns off the listing ticked by default. The run and its title do not depend on it, so they
    // are still there to be checked.
    boxOf(w, QStringLiteral("Imprimir listado ordenado x fecha"))->setChecked(false);
    // The general window is given no type in the data, so this prompt is used for the other two
    // kinds alone.
    if (!type.isEmpty())
        expensedata::typeInto(w, QStringLiteral("Considerar gastos de:"), type);
    w.list();
    QVERIFY(w.lastRun());
    QCOMPARE(w.lastRun()->parameters().title, title);
}

// Lists twice from one window with both listings ticked. If the second run added to the rows of
// the first, its documents would differ from theirs.
void TestCostRequest::listingTwiceGivesTheSameRows()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    CostRequestWindow w(CostChainKind::General);
    setMarch(w);
    expensedata::typeInto(w, QStringLiteral("Motor:"), QString::number(f.engine));
    boxOf(w, QStringLiteral("Imprimir listado ordenado x clase de gasto"))->setChecked(true);
    buttonOf(w, QStringLiteral("Listar"))->click();
    buttonOf(w, QStringLiteral("Listar"))->click();
    const QList<ui::ReportDocument>& previews = fixture.printing().previews();
    QCOMPARE(previews.size(), 8);   // by date, by class, percentages, suppliers; twice
    // Document i of the second click stands at i + 4, since each click gives four in the same
    // order.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(previews[i + 4].rows, previews[i].rows);
    QCOMPARE(previews[2].title, QStringLiteral("Comparativo de gastos"));
    QCOMPARE(previews[3].title, QStringLiteral("Comparativo de desempeño de contratistas "));
    QCOMPARE(previews[0].rows.size(), 1 + 6 + 1 + 1);   // period, six costs, March, the period's total
    // The filter on the engine also takes in the costs and works of its leg and the cost of its
    // filter part. These are the six costs counted above, all in March, so the listing has a
    // single month total.
    QCOMPARE(descriptionsOf(*w.lastRun()),
             (QStringList{"Instalación FiltroMann Modelo: M1 N/S: 11", "Gasto motor", "Gasto pata", "Gasto filtro",
                          "Trabajo motor", "Trabajo pata"}));
}

// Cancelling one loader must stop neither the loaders after it nor the printing. The listing then
// shows what the others brought.
void TestCostRequest::aCancelledLoaderStillLists()
{
    test::Fixture fixture;
    addFleet();
    CostRequestWindow w(CostChainKind::General);
    setMarch(w);
    // The hook is called for the batches of any process, so the loader is picked out by its
    // procedure name and the others run undisturbed.
    ui::Process::setBatchHook([](ui::Process& p) {
        if (p.procedureName() == QStringLiteral("ProcesoGastosCompleto"))
            p.progressWindow()->cancelButton()->click();
    });
    w.list();
    // The hook is static and would stay on for later tests. It is removed before the checks
    // because a QCOMPARE that fails leaves the function at once.
    ui::Process::setBatchHook({});
    QCOMPARE(fixture.printing().previews().size(), 3);   // by date, percentages, suppliers
    const QStringList rows = descriptionsOf(*w.lastRun());
    // "Gasto motor" is one of the costs the cancelled loader would have added; "Trabajo motor"
    // comes from the works, which are read separately and so are still listed.
    QVERIFY(!rows.contains(QStringLiteral("Gasto motor")));
    QVERIFY(rows.contains(QStringLiteral("Trabajo motor")));
}

// Tables the listing reads that a full disk keeps from being made at their first
// use are said once, in Spanish, and the program goes on: a table never made holds
// nothing, so the listings print whole without what it would hold (the works'
// tasks).
void TestCostRequest::aFullDiskReadsATableNeverMadeAsEmpty()
{
    test::Fixture fixture;
    // The records and the window are made while there is still room on the disk; what follows must
    // fail on the missing tables alone.
    addFleet();
    CostRequestWindow w(CostChainKind::General);
    setMarch(w);
    // tables made at their first use: the maintenance tasks and the links of their
    // types to concepts, which none was given yet
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), "DROP TABLE IF EXISTS TAREMANT; DROP TABLE IF EXISTS RELMANCI",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // Keeps the disk full for as long as it lives, which is the rest of the test, so it comes
    // after the last step that must be able to write.
    const test::FullDisk full;
    w.list();
    const QList<sys::Message> said = fixture.port().messages();
    // Two tables are missing, but one message is expected, the one about the tasks.
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().caption, QStringLiteral("Error en creación de Tabla"));
    // Only the start and the end of the text are compared, which leaves whatever stands between
    // them free.
    QVERIFY2(said.first().text.startsWith(QStringLiteral("Error: (El disco está lleno)")), qPrintable(said.first().text));
    QVERIFY2(said.first().text.endsWith(QStringLiteral("creando las tareas.")), qPrintable(said.first().text));
    QCOMPARE(fixture.printing().previews().size(), 3);   // by date, percentages, suppliers
}

// The limit goes by the years between the two dates. From 2015 to 2026 is 11 apart, which touches
// twelve calendar years and is allowed; from 2014 it is 12 apart and the tables are refused.
void TestCostRequest::tablesOverTwelveYears()
{
    test::Fixture fixture;
    addFleet();
    CostRequestWindow w(CostChainKind::General);
    QCheckBox* summary = boxOf(w, QStringLiteral("Imprimir cuadro resúmen x período"));
    QCheckBox* detailed = boxOf(w, QStringLiteral("Imprimir cuadro detallado x período"));
    expensedata::typeInto(w, QStringLiteral("Realizados entre el:"), QStringLiteral("01012015"));
    expensedata::typeInto(w, QStringLiteral("y el:"), QStringLiteral("31122026"));   // eleven years on
    summary->setChecked(true);
    w.list();
    QVERIFY(fixture.port().messages().isEmpty());
    QVERIFY(summary->isChecked());
    expensedata::typeInto(w, QStringLiteral("Realizados entre el:"), QStringLiteral("01012014"));   // twelve
    detailed->setChecked(true);
    w.list();
    // Both tables are ticked by now, yet the refusal is said once. It unticks both and lets the
    // other listings go ahead.
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(fixture.port().messages().first().text,
             QStringLiteral("Período mayor a 12 años|El cuadro analítico no se puede imprimir"));
    QVERIFY(!summary->isChecked());
    QVERIFY(!detailed->isChecked());
    // the listing by date, the table, the percentages and suppliers; then without the table
    const QList<ui::ReportDocument>& previews = fixture.printing().previews();
    QCOMPARE(previews.size(), 4 + 3);
    // The table is the second document of the first run, after the listing by date. Its first row
    // has 14 cells for a period that touches twelve calendar years.
    QCOMPARE(previews[1].rows.first().size(), 14);
    // Documents 0 to 3 belong to the first run, so 4 opens the second one. The percentages follow
    // it directly at 5, which shows that no table was printed between them.
    QCOMPARE(previews[4].title, QStringLiteral("Listado completo de gastos"));
    QCOMPARE(previews[5].title, QStringLiteral("Comparativo de gastos"));
}

// Starts the second window's listing from inside the first one's loader, the point at which runs
// kept in shared state would mix.
void TestCostRequest::twoWindowsKeepTheirRuns()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    CostRequestWindow first(CostChainKind::General);
    setMarch(first);
    CostRequestWindow second(CostChainKind::ByConcept);
    // January 2030 lies outside the fleet's costs, so this run must stay empty; a single row in it
    // would have come from the other window.
    expensedata::typeInto(second, QStringLiteral("Realizados entre el:"), QStringLiteral("01012030"));
    expensedata::typeInto(second, QStringLiteral("y el:"), QStringLiteral("31012030"));
    expensedata::typeInto(second, QStringLiteral("Tripulante:"), QString::number(f.crew));
    bool secondRan = false;
    ui::Process::setBatchHook([&](ui::Process& p) {
        if (!secondRan && p.procedureName() == QStringLiteral("ProcesoGastosCompleto")) {
            // Set before listing, because the second window's own loader has the same procedure
            // name and calls this hook again. Set afterwards, the hook would start the second
            // listing over and over.
            secondRan = true;
            second.list();
        }
    });
    first.list();
    // The hook holds references to second and secondRan, so it must be gone before they go out of
    // scope.
    ui::Process::setBatchHook({});
    QVERIFY(secondRan);
    // The first run keeps its own dates although the second was set up and finished while it was
    // loading.
    QCOMPARE(first.lastRun()->parameters().from, day(1, 3));
    QCOMPARE(first.lastRun()->parameters().to, day(31, 3));
    QCOMPARE(first.lastRun()->size(), 22);   // every cost of the fleet's March
    QCOMPARE(second.lastRun()->size(), 0);
    // the second's listing previewed first (inside the first's loader), then the first's
    const QList<ui::ReportDocument>& previews = fixture.printing().previews();
    QCOMPARE(previews.size(), 6);   // each: by date, percentages, suppliers
    // Documents 0 to 2 are the second window's and 3 to 5 the first's, so 3 is the first's listing
    // by date.
    QCOMPARE(previews[3].rows.first()[0], QStringLiteral("Período desde el 01/03/2026 al 31/03/2026"));
    // The run holds 22 costs but the listing drops the one whose amount is 0, which leaves 21 and
    // makes 24 rows in all.
    QCOMPARE(previews[3].rows.size(), 1 + 21 + 1 + 1);   // period, costs but the one of 0, March, total
}

KELN_TEST_MAIN(TestCostRequest)
#include "tst_cost_request.moc"
