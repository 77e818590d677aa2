// "Impresión de informes estadísticos": its opening period, the periods it
// refuses without a word, the twelve-year limit of the comparative table, the
// order of the prints and the period they are handed; the statistics' rows.
#include "stats/statistics_chain.h"
#include "stats/statistics_window.h"
#include "testsupport/test_main.h"

#include "stats/tests/cost_fleet.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "voyages/keln3.h"

#include "platform/ui/procedures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace costdata;
using stats::StatisticsWindow;

namespace {

// What the voyage reports of other issues were handed, as they ran, and how many
// previews had been shown before each.
QStringList calls;
// Null unless a test points it at its own fixture, which lives on that test's stack. The test
// therefore sets it back to null before it ends.
test::Fixture* running = nullptr;

// Adds one line per call: the name, the previews shown so far (-1 without a fixture), then two
// values written without a space: 1 if DESDE is 1 January 2000, else 0, and the place code in
// CODLUG. "ResumenComparativoAnual 2 10" thus reads: two previews before it, opening date as
// typed, place 0.
void recordCall(const char* name)
{
    calls << QString::fromLatin1(name) + QLatin1Char(' ')
                 + QString::number(running ? running->printing().previews().size() : -1) + QLatin1Char(' ')
                 + QString::number(KELN3::MOD::DESDE.get() == day(1, 1, 2000)) + QString::number(KELN3::MOD::CODLUG.get());
    GLOBALRESPONSE = sys::RequestCompleted;
}

void summaries() { recordCall("ImprimirResumenTravesias"); }
void summaryDetails() { recordCall("ImprimirResumenTravesiasDeta"); }
void comparative() { recordCall("ResumenComparativoAnual"); }

// Enters the period as a user would. The opening date is finished first, so whatever answers its
// signal runs while the closing date is still the old one.
void typeDates(StatisticsWindow& w, const QString& from, const QString& to)
{
    for (auto [entry, text] : {std::pair{w.fromEntry(), from}, std::pair{w.toEntry(), to}}) {
        entry->setText(text);
        // QLineEdit::setText clears the modified flag and emits no editingFinished, so both are
        // supplied by hand, and the flag has to come after the text.
        entry->setModified(true);
        emit entry->editingFinished();
    }
}

// Titles in the order the previews were shown, so one comparison checks both which reports came
// out and their sequence. They are compared whole, trailing space included.
QStringList titlesOf(test::Fixture& fixture)
{
    QStringList out;
    for (const ui::ReportDocument& d : fixture.printing().previews())
        out << d.title;
    return out;
}

} // namespace

class TestStatisticsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void opensOnThisMonth();
    void refusedPeriodsPrintNothing_data();
    void refusedPeriodsPrintNothing();
    void twelveYearsRefuseTheComparativeTable();
    void printsInOrder();
    void statisticsRows();
    void costsThatCannotBeReadPrintNoStatistics();
};

void TestStatisticsWindow::initTestCase()
{
    // Registered once for the whole run under the names of the real procedures: the window's
    // buttons then reach these recorders, and no test depends on what those reports print.
    ui::registerProcedure("ImprimirResumenTravesias", &summaries);
    ui::registerProcedure("ImprimirResumenTravesiasDeta", &summaryDetails);
    ui::registerProcedure("ResumenComparativoAnual", &comparative);
}

void TestStatisticsWindow::init()
{
    // The list is shared by the whole file and init runs before each test and each data row, so no
    // call carries over from the one before.
    calls.clear();
}

void TestStatisticsWindow::opensOnThisMonth()
{
    test::Fixture fixture;
    StatisticsWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Impresión de informes estadísticos"));
    const QDate today = db::dateOf(db::today());
    QCOMPARE(w.fromEntry()->text(), QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(w.toEntry()->text(), today.toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(w.fromEntry()->toolTip(), QStringLiteral("Ingresar la fecha en formato ddmmaaaa"));
}

void TestStatisticsWindow::refusedPeriodsPrintNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("focusOnFrom");
    // The digits are ddmmyyyy: 2 March 2026 to 1 March 2026, a period reversed by a single day.
    QTest::newRow("from after to") << "02032026" << "01032026" << true;
    QTest::newRow("from empty") << "" << "01032026" << true;
    QTest::newRow("to empty") << "01032026" << "" << false;
}

// A refusal shows only in where the focus lands: on the opening date when it is empty or later
// than the closing one, on the closing date when that is the empty one. No preview, message or
// procedure call may come of it.
void TestStatisticsWindow::refusedPeriodsPrintNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, focusOnFrom);
    test::Fixture fixture;
    GLO::NROINTERNO = regdata::addBoat(QStringLiteral("Alba"));
    StatisticsWindow w;
    w.show();
    w.activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus checks below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    typeDates(w, from, to);
    for (QPushButton* b : {w.summariesButton(), w.analyticButton(), w.percentagesButton()}) {
        // Takes the focus off the date fields before each click. Otherwise the focus left by the
        // previous button would satisfy the check below.
        w.percentagesButton()->setFocus();
        b->click();
        QCOMPARE(QApplication::focusWidget(), focusOnFrom ? w.fromEntry() : w.toEntry());
    }
    QVERIFY(fixture.printing().previews().isEmpty());
    QVERIFY(fixture.port().messages().isEmpty());
    QVERIFY(calls.isEmpty());
}

void TestStatisticsWindow::twelveYearsRefuseTheComparativeTable()
{
    test::Fixture fixture;
    running = &fixture;
    GLO::NROINTERNO = regdata::addBoat(QStringLiteral("Alba"));
    StatisticsWindow w;
    // 2000 to 2012 touches thirteen calendar years, one more than the table has columns; 2000 to
    // 2011, typed further down, touches exactly twelve.
    typeDates(w, QStringLiteral("01012000"), QStringLiteral("31122012"));
    w.analyticButton()->click();
    QCOMPARE(fixture.port().texts(), QStringList{"Período mayor a 12 años !!!"});
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Impresión de informes estadísticos"));
    QVERIFY(fixture.printing().previews().isEmpty());
    QVERIFY(calls.isEmpty());
    // The limit belongs to the comparative table alone: the period just refused still prints both
    // statistics.
    w.percentagesButton()->click();
    QCOMPARE(titlesOf(fixture), (QStringList{"Comparativo de gastos", "Comparativo de desempeño de contratistas "}));
    // eleven years on is within the table's twelve columns
    typeDates(w, QStringLiteral("01012000"), QStringLiteral("31122011"));
    w.analyticButton()->click();
    // The 2 counts the previews left by the percentages button above; the refused click added
    // none.
    QCOMPARE(calls, QStringList{"ResumenComparativoAnual 2 10"});
    running = nullptr;
}

void TestStatisticsWindow::printsInOrder()
{
    test::Fixture fixture;
    running = &fixture;
    GLO::NROINTERNO = regdata::addBoat(QStringLiteral("Alba"));
    KELN3::MOD::CODLUG = 7;   // left by a voyage list: the statistics take every place
    StatisticsWindow w;
    typeDates(w, QStringLiteral("01012000"), QStringLiteral("31122000"));
    w.summariesButton()->click();
    QCOMPARE(calls, (QStringList{"ImprimirResumenTravesias 0 10", "ImprimirResumenTravesiasDeta 0 10"}));
    calls.clear();
    // The first button left the place at 0, so it is set again to show that this button resets it
    // too.
    KELN3::MOD::CODLUG = 7;
    w.analyticButton()->click();
    // The 0 previews prove the order: the comparative table ran before the two statistics, whose
    // titles are checked next.
    QCOMPARE(calls, QStringList{"ResumenComparativoAnual 0 10"});
    QCOMPARE(titlesOf(fixture), (QStringList{"Comparativo de gastos", "Comparativo de desempeño de contratistas "}));
    const ui::ReportDocument& suppliers = fixture.printing().lastPreview();
    QCOMPARE(suppliers.rows.first().first(), QStringLiteral("Período desde el 01/01/2000 al 31/12/2000"));
    QCOMPARE(suppliers.rows.first()[2], QStringLiteral("Todos los trabajos"));
    running = nullptr;
}

void TestStatisticsWindow::statisticsRows()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // The final 0 leaves the work without a task, which is the case the first branch of the loop
    // looks for.
    addWork(f.boat, day(12, 3), QStringLiteral("Sin tarea"), "9", 0);
    const stats::CostRun run = stats::runCostStatistics(day(1, 3), day(31, 3), f.boat);
    // purchases first, fuel last; a work without a task adds no time
    QVERIFY(run.rows().first().DESCRIPCION.startsWith(QStringLiteral("Compra del")));
    QCOMPARE(run.rows().last().CENTROGASTO, quint16(1));
    QVERIFY(run.rows().last().CODIDENTVIAJE > 0);
    int worksSeen = 0;
    for (const stats::CostRow& r : run.rows()) {
        if (r.DESCRIPCION == QStringLiteral("Sin tarea")) {
            QCOMPARE(r.TOTMINU, 0);
            ++worksSeen;
        } else if (r.CODIDENTTAM > 0) {
            // One day, two hours and thirty minutes, in minutes: 1590.
            QCOMPARE(r.TOTMINU, 1440 + 120 + 30);
            ++worksSeen;
        }
    }
    // The checks inside the loop pass silently when no row matches, so at least two works must
    // have been seen.
    QVERIFY(worksSeen > 1);
    QCOMPARE(titlesOf(fixture), (QStringList{"Comparativo de gastos", "Comparativo de desempeño de contratistas "}));
}

// The expenses of the period cannot be read: the statistics would share out the
// costs that could be read as if they were all; the read says so and neither
// report is printed.
void TestStatisticsWindow::costsThatCannotBeReadPrintNoStatistics()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // Comes after addFleet, so the records are stored first and it is the statistics' own read
    // that fails.
    test::damageTable(GASTOS);
    stats::runCostStatistics(day(1, 3), day(31, 3), f.boat);
    QVERIFY(fixture.printing().previews().isEmpty());
    // Exactly one message is expected, the one from the failed read, with no second one from the
    // statistics.
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
}

KELN_TEST_MAIN(TestStatisticsWindow)
#include "tst_statistics_window.moc"
