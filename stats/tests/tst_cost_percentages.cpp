// The percentage and supplier reports over one run: every table's lines, shares,
// counts and time texts; the statistics' and the works list's differences; the
// export rows of a run without costs.
#include "stats/cost_percentages.h"
#include "stats/supplier_performance.h"
#include "testsupport/test_main.h"

#include "stats/tests/cost_fleet.h"
#include "testsupport/fixture.h"

#include <QTest>

using namespace costdata;
using stats::PercentageForm;
using stats::ShareLine;
using stats::SupplierForm;
using stats::SupplierLine;

namespace {

// Builds small cost runs in memory and checks what the percentage and supplier reports make of
// them. Items list a test's costs in short form, runOf turns them into dated rows of a run, and
// the report functions return tables that are compared line by line or read back from the printed
// preview. Tests that need tasks or concepts open a Fixture first, then call addCatalogue, because
// the items carry the ids it returns. Slots ending in _data supply the rows for the slot of the
// same name.
struct Item {
    // Class and task decide where a row is counted: a class makes it an expense of that concept,
    // class 0 with a task makes it maintenance, and class 0 without a task makes it a purchase.
    quint16 klass = 0;
    qint32 type = 0;
    qint32 task = 0;
    const char* text = "";
    const char* amount = "0";
    qint32 minutes = 0;
    const char* supplier = "";
    // 0 stands for unrated: such a work adds nothing to a supplier's mean and gives no word.
    int rating = 0;
};

// The period is fixed to March, so the printed period texts can be compared literally. Only the
// tests that print pass a boat.
stats::CostRun runOf(const QList<Item>& items, qint32 boat = 0)
{
    stats::CostRunParameters p;
    p.from = day(1, 3);
    p.to = day(31, 3);
    p.boat = boat;
    stats::CostRun run(p);
    // The nth item is dated the nth of March, which keeps list order and date order the same. More
    // than 31 items would run past the period.
    int d = 1;
    for (const Item& i : items) {
        stats::CostRow r;
        r.CENTROGASTO = i.klass;
        r.TIPOMANTEN = i.type;
        r.CODIDENTTAM = i.task;
        r.FECHA = day(d++, 3);
        r.DESCRIPCION = QString::fromUtf8(i.text);
        r.PRECIO = dec(i.amount);
        r.TOTMINU = i.minutes;
        // The item's bare pointer is read here, so the bytes behind it must live until runOf
        // returns.
        r.CODIDENTPROV = QString::fromUtf8(i.supplier);
        r.PUNTAJE = db::Dec(i.rating);
        run.append(r);
    }
    return run;
}

// Expected line in the field order of ShareLine: text, amount, share of the category, share of the
// grand total, count, time. Lines without works leave out the last two, which then compare as 0
// and an empty text.
ShareLine share(const char* text, const char* amount, const char* ofCategory, const char* ofTotal, int count = 0,
                const char* time = "")
{
    return {QString::fromUtf8(text), dec(amount), dec(ofCategory), dec(ofTotal), count, QString::fromUtf8(time)};
}

// The catalogues of the fixture: types Motor and Casco, their tasks, and the
// concept "Amarra" beside fuel (concept 1, which comes with the data).
struct Catalogue {
    qint32 engineCare = 0, hullCare = 0, oil = 0, cleaning = 0, mooring = 0;
};

Catalogue addCatalogue()
{
    Catalogue c;
    c.engineCare = addMaintenanceType(QStringLiteral("Motor"));
    c.hullCare = addMaintenanceType(QStringLiteral("Casco"));
    // A task takes the id of its maintenance type, so both types have to be added before the
    // tasks.
    c.oil = addTask(QStringLiteral("Cambio de aceite"), c.engineCare);
    c.cleaning = addTask(QStringLiteral("Limpieza"), c.hullCare);
    c.mooring = addConcept(QStringLiteral("Amarra"));
    return c;
}

// Two purchases, a task done three times, a task of amount 0, fuel, another
// concept and an expense of that concept carrying a maintenance type.
QList<Item> fixtureItems(const Catalogue& c)
{
    // The three oil changes take 3 × 500 = 1500 minutes and the cleaning 75, so 1575 in all. The
    // last item has a concept and a type but no task: it is an expense that also shows up in the
    // table by type. The quint16 casts are needed because braces refuse a narrowing conversion.
    return {{.text = "Compra del Alba", .amount = "1000"},
            {.type = c.engineCare, .task = c.oil, .text = "Aceite 1", .amount = "100", .minutes = 500},
            {.text = "Instalación radio", .amount = "200"},
            {.type = c.engineCare, .task = c.oil, .text = "Aceite 2", .amount = "100", .minutes = 500},
            {.type = c.hullCare, .task = c.cleaning, .text = "Limpieza", .amount = "0", .minutes = 75},
            {.klass = 1, .text = "Combustible", .amount = "50"},
            {.type = c.engineCare, .task = c.oil, .text = "Aceite 3", .amount = "100", .minutes = 500},
            {.klass = quint16(c.mooring), .text = "Amarra marzo", .amount = "150"},
            {.klass = quint16(c.mooring), .type = c.hullCare, .text = "Amarra del casco", .amount = "100"}};
}

// Comparing all the headings at once also fixes the number of tables. QCOMPARE leaves the test on
// a mismatch, so the indexes used after it stay in range.
QStringList headingsOf(const QList<stats::ShareTable>& tables)
{
    QStringList out;
    for (const stats::ShareTable& t : tables)
        out << t.heading;
    return out;
}

using Rows = QList<QStringList>;

} // namespace

// Each test that needs the database builds its own Fixture, so ids and printed documents don't
// carry over from one slot to the next. The time texts and rating words are computed from their
// arguments alone and need none.
class TestCostPercentages : public QObject {
    Q_OBJECT

private slots:
    void timeTexts_data();
    void timeTexts();
    void tablesOfOneRun();
    void statisticsShowPlainTimes();
    void worksFormKeepsTheTablesByAmount();
    void anEmptyRunExports_data();
    void anEmptyRunExports();
    void printedExportRows();
    void ratingWords_data();
    void ratingWords();
    void supplierTables();
    void supplierTotalsCountTheirOwnTable();
    void spellingsOfOneSupplierAreOneLine_data();
    void spellingsOfOneSupplierAreOneLine();
    void statisticsRankByWholeMean();
};

// The padded form sets days in a field of five characters and hours and minutes in fields of
// three, and writes "días" even for one day. The plain form puts one blank before each number and
// uses the singular. Both drop the parts that are zero.
void TestCostPercentages::timeTexts_data()
{
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("padded");
    QTest::addColumn<QString>("plain");
    // 1500 = 1440 + 60, one day and one hour; the minutes are zero and disappear.
    QTest::newRow("a day and an hour") << qint64(1500) << "    1 días  1 hrs" << " 1 día 1 hrs";
    QTest::newRow("an hour and a quarter") << qint64(75) << "  1 hrs 15 min" << " 1 hrs 15 min";
    // No time gives an empty text rather than "0 min", so the time cell of such a line stays
    // blank.
    QTest::newRow("nothing") << qint64(0) << "" << "";
    // 2880 = 2 × 1440, the plural in both forms.
    QTest::newRow("two days") << qint64(2880) << "    2 días" << " 2 días";
    QTest::newRow("minutes alone") << qint64(5) << "  5 min" << " 5 min";
}

void TestCostPercentages::timeTexts()
{
    QFETCH(qint64, minutes);
    QFETCH(QString, padded);
    QFETCH(QString, plain);
    QCOMPARE(stats::paddedDurationText(minutes), padded);
    QCOMPARE(stats::durationText(minutes), plain);
}

// Every expected share is worked out from the same nine items. The amounts were picked so that a
// line put in the wrong table, or divided by the wrong total, changes a figure.
void TestCostPercentages::tablesOfOneRun()
{
    test::Fixture fixture;
    const Catalogue c = addCatalogue();
    const QList<stats::ShareTable> t = stats::costPercentageTables(runOf(fixtureItems(c)), PercentageForm::Listing);
    QCOMPARE(headingsOf(t), (QStringList{"Distribución general de gastos", "Distribución de inversiones/compras",
                                         "Distribución de gastos de mantenimiento",
                                         "Distribución de gastos x tipo de mantenimiento",
                                         "Tareas de mantenimiento más repetitivas",
                                         "Tareas de mantenimiento x tiempo de ejecución",
                                         "Distribución de gastos varios"}));
    // grand total 1,800: purchases 1,200, maintenance 300, expenses 300 of which fuel 50
    QCOMPARE(t[0].lines, (QList<ShareLine>{share("Inversiones/Compras: ", "1200", "0", "66.67"),
                                           share("Mantenimiento: ", "300", "0", "16.67"),
                                           share("Gastos totales: ", "300", "0", "16.67"),
                                           share("     Combustible: ", "50", "0", "2.78"),
                                           share("     Otros gastos: ", "250", "0", "13.89")}));
    // The rounded shares 66.67 + 16.67 + 16.67 add up to 100.01, yet the total must read 100: it
    // can't be a sum of the rounded lines. The two indented lines split up the 300 of the expenses
    // and aren't added again.
    QCOMPARE(t[0].total, share("Total: ", "1800", "0", "100"));
    // 1000 / 1200 = 83.33 of the category and 1000 / 1800 = 55.56 of the run.
    QCOMPARE(t[1].lines, (QList<ShareLine>{share("Compra del Alba", "1000", "83.33", "55.56"),
                                           share("Instalación radio", "200", "16.67", "11.11")}));
    QCOMPARE(t[1].total, share("Total: ", "1200", "100", "66.67"));
    // the task of amount 0 is missing here, present by count and by time
    const ShareLine oil = share("Cambio de aceite", "300", "100", "16.67", 3, "    1 días  1 hrs");
    // 1575 minutes = 1440 + 120 + 15. The total's time takes in the cleaning's 75 minutes even
    // where its line is left out for having no amount. Totals carry no count.
    const ShareLine maintenance = share("Total: ", "300", "100", "16.67", 0, "    1 días  2 hrs 15 min");
    QCOMPARE(t[2].lines, QList<ShareLine>{oil});
    QCOMPARE(t[2].total, maintenance);
    // the expense carrying the hull type counts there, while the shares and the total
    // are the maintenance's 300 and its time
    QCOMPARE(t[3].lines, (QList<ShareLine>{share("Motor", "300", "100", "16.67", 3, "    1 días  1 hrs"),
                                           share("Casco", "100", "33.33", "5.56", 2, "  1 hrs 15 min")}));
    // The Casco line above counts two rows, the cleaning and the mooring expense, but its time is
    // the cleaning's alone. Its shares are 100 / 300 = 33.33 and 100 / 1800 = 5.56. The lines add
    // up to 400 while the total stays at 300.
    QCOMPARE(t[3].total, maintenance);
    const ShareLine cleaning = share("Limpieza", "0", "0", "0", 1, "  1 hrs 15 min");
    QCOMPARE(t[4].lines, (QList<ShareLine>{oil, cleaning}));
    QCOMPARE(t[4].total, maintenance);
    // The table by time keeps amount, count and time of the line but replaces both shares by the
    // share of time: 1500 / 1575 = 95.24 and 75 / 1575 = 4.76.
    ShareLine oilByTime = oil;
    oilByTime.share = oilByTime.shareOfTotal = dec("95.24");
    ShareLine cleaningByTime = cleaning;
    cleaningByTime.share = cleaningByTime.shareOfTotal = dec("4.76");
    QCOMPARE(t[5].lines, (QList<ShareLine>{oilByTime, cleaningByTime}));
    // The share of the total is 100 here and not 16.67, because the shares are measured against
    // the run's works time, not its money.
    QCOMPARE(t[5].total, share("Total: ", "300", "100", "100", 0, "    1 días  2 hrs 15 min"));
    // Amarra joins the two mooring items, 150 + 100 = 250, so the one with a hull type is still
    // counted under its concept. 250 / 300 = 83.33 and 250 / 1800 = 13.89.
    QCOMPARE(t[6].lines, (QList<ShareLine>{share("Amarra", "250", "83.33", "13.89"),
                                           share("Combustible", "50", "16.67", "2.78")}));
    QCOMPARE(t[6].total, share("Total: ", "300", "100", "16.67"));
}

void TestCostPercentages::statisticsShowPlainTimes()
{
    test::Fixture fixture;
    const Catalogue c = addCatalogue();
    const QList<stats::ShareTable> t = stats::costPercentageTables(runOf(fixtureItems(c)), PercentageForm::Statistics);
    // The statistics have as many tables as the listing; the check also guards the index below.
    QCOMPARE(t.size(), 7);
    QCOMPARE(t[2].lines.first().time, QStringLiteral(" 1 día 1 hrs"));
    QCOMPARE(t[2].total.time, QStringLiteral(" 1 día 2 hrs 15 min"));
}

// The works form leaves out the table by repetitions and the one by time, so the sundry expenses
// move up from index 6 to 4.
void TestCostPercentages::worksFormKeepsTheTablesByAmount()
{
    test::Fixture fixture;
    const Catalogue c = addCatalogue();
    const QList<stats::ShareTable> t = stats::costPercentageTables(runOf(fixtureItems(c)), PercentageForm::Works);
    QCOMPARE(headingsOf(t), (QStringList{"Distribución general de gastos", "Distribución de inversiones/compras",
                                         "Distribución de gastos de mantenimiento",
                                         "Distribución de gastos x tipo de mantenimiento",
                                         "Distribución de gastos varios"}));
    // The counts stay in this form, but the time texts are empty: share() is called without its
    // last argument.
    QCOMPARE(t[2].lines, QList<ShareLine>{share("Cambio de aceite", "300", "100", "16.67", 3)});
    QCOMPARE(t[3].lines.first(), share("Motor", "300", "100", "16.67", 3));
    QCOMPARE(t[3].total, share("Total: ", "300", "100", "16.67"));
}

// The expected opening rows of each form: period, blank row, column headings, blank row. The works
// form has five columns instead of six, without the time, and leaves the third cell of the first
// row empty. The form travels as an int and is cast back in the test.
void TestCostPercentages::anEmptyRunExports_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<Rows>("leading");
    const QString period = QStringLiteral("Período desde el 01/03/2026 al 31/03/2026");
    QTest::newRow("listing") << int(PercentageForm::Listing) << "ListadoGastosPorcentuales"
                             << Rows{{period, "", "Todos los gastos", "", "", ""},
                                     {"", "", "", "", "", ""},
                                     {"Descripción", "Importe", "% de la categoría", "% del total", "Veces", "Tiempo"},
                                     {"", "", "", "", "", ""}};
    QTest::newRow("works") << int(PercentageForm::Works) << "ListadoTrabajosPorcentuales"
                           << Rows{{period, "", "", "", ""},
                                   {"", "", "", "", ""},
                                   {"Descripción", "Importe", "% de la categoría", "% del total", "Ejecuciones"},
                                   {"", "", "", "", ""}};
}

void TestCostPercentages::anEmptyRunExports()
{
    QFETCH(int, form);
    QFETCH(QString, procedure);
    QFETCH(Rows, leading);
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    stats::printCostPercentages(runOf({}, boat), PercentageForm(form));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    // The width comes from the expected rows, so the same code builds six cells for the listing
    // and five for the works.
    const qsizetype n = leading.first().size();
    QStringList heading(n), total(n);
    heading[0] = QStringLiteral("Distribución general de gastos");
    total[0] = QStringLiteral("Total: ");
    // An amount of zero is written out as 0.00, while the percentage cells of the same row stay
    // empty.
    total[1] = QStringLiteral("0.00");
    // With no costs, only the general distribution is exported, with its heading, an empty row,
    // the total and a closing empty row. The tables that would have no lines don't appear at all.
    QCOMPARE(d.rows, Rows(leading) << heading << QStringList(n) << total << QStringList(n));
    QCOMPARE(stats::procedureOfPercentages(PercentageForm(form)), procedure);
}

void TestCostPercentages::printedExportRows()
{
    test::Fixture fixture;
    const Catalogue c = addCatalogue();
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    stats::printCostPercentages(runOf(fixtureItems(c), boat), PercentageForm::Statistics);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(d.title, QStringLiteral("Comparativo de gastos"));
    // The statistics form is printed, so the time has the singular "día".
    QVERIFY(d.rows.contains(QStringList{"Cambio de aceite", "300.00", "100.00", "16.67", "3", " 1 día 1 hrs"}));
    // This is the cleaning's row in the table by repetitions; the tables by amount leave it out,
    // and the one by time gives it 4.76. Shares of zero become empty cells, the amount remains.
    QVERIFY(d.rows.contains(QStringList{"Limpieza", "0.00", "", "", "1", " 1 hrs 15 min"}));
    // the sundry expenses' table closes the export: no empty row after its total
    QCOMPARE(d.rows.last(), (QStringList{"Total: ", "300.00", "100.00", "16.67", "", ""}));
    QCOMPARE(d.rows.first()[2], QStringLiteral("Todos los gastos"));
    // The texts of all pages are joined so that the checks don't depend on where a page breaks.
    QStringList texts;
    for (const ui::Page& page : d.pages)
        texts += page.texts();
    // contains() on a string list matches whole entries, so each of these must be printed as one
    // piece. The text is also the failure message, to tell which one is missing.
    for (const char* t : {"Comparativo de gastos", "Embarcación:", "Alba", "Desde el", "01/03/2026", "31/03/2026",
                          "% del total", "Distribución de gastos varios", "Cambio de aceite"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    QVERIFY(texts.contains(QStringLiteral("Página    1")));
}

// The word never rounds the mean up: 4.5 is still MBUE and only a full 5 gives EXCE. The mean
// keeps one decimal, so 13 / 3 = 4.33 reads 4.3. A rating above the scale takes the top word.
void TestCostPercentages::ratingWords_data()
{
    QTest::addColumn<QList<int>>("ratings");
    QTest::addColumn<QString>("mean");
    QTest::addColumn<QString>("word");
    QTest::newRow("4") << QList<int>{4} << "4.0" << "MBUE";
    QTest::newRow("4 and 5") << QList<int>{4, 5} << "4.5" << "MBUE";
    QTest::newRow("5 and 5") << QList<int>{5, 5} << "5.0" << "EXCE";
    QTest::newRow("a third rounds down") << QList<int>{4, 4, 5} << "4.3" << "MBUE";
    QTest::newRow("1 and 2") << QList<int>{1, 2} << "1.5" << "MALO";
    QTest::newRow("stored outside the scale") << QList<int>{7} << "7.0" << "EXCE";
}

void TestCostPercentages::ratingWords()
{
    QFETCH(QList<int>, ratings);
    QFETCH(QString, mean);
    QFETCH(QString, word);
    qint64 sum = 0;
    for (int r : ratings)
        sum += r;
    const db::Dec m = stats::meanRating(sum, ratings.size());
    QCOMPARE(m.toString(), mean);
    QCOMPARE(stats::ratingWord(m), word);
}

// Five works and one expense. The expense of class 1 must not count, or Astillero would have 450
// and a mean of 10 / 3.
void TestCostPercentages::supplierTables()
{
    test::Fixture fixture;
    const Catalogue c = addCatalogue();
    const QList<stats::SupplierTable> t = stats::supplierTables(
        runOf({{.task = c.oil, .amount = "300", .minutes = 1500, .supplier = "Astillero", .rating = 4},
               {.klass = 1, .amount = "50", .supplier = "Astillero", .rating = 1},   // not a work
               {.task = c.oil, .amount = "0", .minutes = 2880, .supplier = "Gratis"},
               {.task = c.cleaning, .amount = "100", .supplier = "", .rating = 5},
               {.task = c.cleaning, .amount = "100", .minutes = 60, .supplier = "Astillero   ", .rating = 5},
               {.task = c.cleaning, .amount = "50", .supplier = "", .rating = 4}}),
        SupplierForm::Listing);
    QCOMPARE(t.size(), 3);
    QCOMPARE(t[0].heading, QStringLiteral("Distribución x importes"));
    // the supplier of amount 0 is missing; a blank name is one supplier; names are
    // compared without their trailing blanks; both means are 4.5
    QCOMPARE(t[0].lines, (QList<SupplierLine>{{"Astillero", dec("400"), dec("72.73"), 2, " 1 día 2 hrs", "MBUE"},
                                              {"", dec("150"), dec("27.27"), 2, "", "MBUE"}}));
    // The total counts all five works and 1500 + 2880 + 60 = 4440 minutes, or 3 × 1440 + 120,
    // including the supplier whose line is missing for its amount of 0.
    QCOMPARE(t[0].total, (SupplierLine{"Total: ", dec("550"), dec("100"), 5, " 3 días 2 hrs", "MBUE"}));
    QCOMPARE(t[1].heading, QStringLiteral("Distribución x trabajos realizados"));
    QCOMPARE(t[1].lines.size(), 3);
    // In the table by works the share is one of counts, 1 of 5 = 20, so a supplier without amounts
    // gets a line. Without ratings its word is empty.
    QCOMPARE(t[1].lines[2], (SupplierLine{"Gratis", dec("0"), dec("20"), 1, " 2 días", ""}));
    QCOMPARE(t[2].heading, QStringLiteral("Distribución x desempeño"));
    QCOMPARE(t[2].lines.size(), 2);   // the unrated supplier is out
    // Leaving out the unrated supplier takes its work and its 2880 minutes out of the total: 4
    // works and 1560 minutes, 1440 + 120. The amount stays 550 because that work cost nothing.
    QCOMPARE(t[2].total, (SupplierLine{"Total: ", dec("550"), dec("0"), 4, " 1 día 2 hrs", "MBUE"}));
}

void TestCostPercentages::supplierTotalsCountTheirOwnTable()
{
    test::Fixture fixture;
    const Catalogue c = addCatalogue();
    // A: one work rated 5 with an amount; B: two works rated 1 of amount 0
    const QList<stats::SupplierTable> t = stats::supplierTables(
        runOf({{.task = c.oil, .amount = "100", .supplier = "A", .rating = 5},
               {.task = c.oil, .amount = "0", .supplier = "B", .rating = 1},
               {.task = c.oil, .amount = "0", .supplier = "B", .rating = 1}}),
        SupplierForm::Listing);
    // B has no amount and so no line here, which leaves A's 5 alone in the mean. The word goes by
    // the table's own lines, whereas the count and the time of this total take in every work.
    QCOMPARE(t[0].total.word, QStringLiteral("EXCE"));
    QCOMPARE(t[1].total.word, QStringLiteral("REGU"));   // 7 / 3, not 12 / 4
    QCOMPARE(t[2].total.word, QStringLiteral("REGU"));
    // Ranked by works, B's two come before A's one although B has no amount.
    QCOMPARE(t[1].lines.first().text, QStringLiteral("B"));
}

// Each row differs from "Náutica del Sur" in one way only, so a failure names the rule that broke.
void TestCostPercentages::spellingsOfOneSupplierAreOneLine_data()
{
    QTest::addColumn<QString>("other");
    QTest::newRow("case") << QStringLiteral("NÁUTICA DEL SUR");
    QTest::newRow("accent") << QStringLiteral("Nautica del Sur");
    QTest::newRow("doubled blank") << QStringLiteral("Náutica  del Sur");
    QTest::newRow("leading blank") << QStringLiteral(" Náutica del Sur");
    QTest::newRow("tab") << QStringLiteral("Náutica\tdel Sur");
}

// Works keep the supplier as typed when they were saved, earlier releases' too:
// one contractor written two ways is still one line of the comparison.
void TestCostPercentages::spellingsOfOneSupplierAreOneLine()
{
    QFETCH(QString, other);
    test::Fixture fixture;
    const Catalogue c = addCatalogue();
    // Item holds only a pointer, so the UTF-8 bytes need an owner that outlives the call to runOf.
    const QByteArray otherSpelling = other.toUtf8();
    const QList<stats::SupplierTable> t = stats::supplierTables(
        runOf({{.task = c.oil, .amount = "100", .minutes = 60, .supplier = "Náutica del Sur", .rating = 5},
               {.task = c.oil, .amount = "300", .minutes = 60, .supplier = otherSpelling.constData(), .rating = 3}}),
        SupplierForm::Listing);
    for (const stats::SupplierTable& table : t) {
        QCOMPARE(table.lines.size(), 1);
        // The spelling shown is that of the first row, not that of the row with the larger amount.
        QCOMPARE(table.lines.first().text, QStringLiteral("Náutica del Sur"));
        QCOMPARE(table.lines.first().count, 2);
    }
}

void TestCostPercentages::statisticsRankByWholeMean()
{
    test::Fixture fixture;
    const Catalogue c = addCatalogue();
    // Primero's ratings add up to 21 and Segundo's to 24, over five works each. Both have a whole
    // mean of 4 but different decimals, so only the decimals can tell them apart.
    QList<Item> items;
    for (int r : {4, 4, 4, 4, 5})
        items.append({.task = c.oil, .amount = "10", .supplier = "Primero", .rating = r});   // 4.2
    for (int r : {5, 5, 5, 5, 4})
        items.append({.task = c.oil, .amount = "20", .supplier = "Segundo", .rating = r});   // 4.8
    const stats::CostRun run = runOf(items);
    // Index 2 is the table by performance. The word is added to the name to show that both
    // suppliers read MBUE whatever their order.
    const auto namesOfRanking = [&](SupplierForm form) {
        QStringList names;
        const QList<stats::SupplierTable> tables = stats::supplierTables(run, form);
        for (const SupplierLine& l : tables[2].lines)
            names << l.text + QLatin1Char(' ') + l.word;
        return names;
    };
    QCOMPARE(namesOfRanking(SupplierForm::Listing), (QStringList{"Segundo MBUE", "Primero MBUE"}));
    // Cut to whole numbers both means are 4, a tie, and Primero comes first in spite of its
    // smaller amount, 50 against 100. The listing above compares 4.8 with 4.2.
    QCOMPARE(namesOfRanking(SupplierForm::Statistics), (QStringList{"Primero MBUE", "Segundo MBUE"}));
}

KELN_TEST_MAIN(TestCostPercentages)
#include "tst_cost_percentages.moc"
