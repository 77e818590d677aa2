// The cost tables by month or year on the page model and their export rows:
// amounts rounded row by row, lines by class key, the subtotals adding up column
// by column, the task lines, an empty run, a period beyond the columns.
#include "expenses/cost_tables.h"
#include "testsupport/test_main.h"

#include "stats/tests/cost_fleet.h"
#include "testsupport/fixture.h"

#include <QTest>

using namespace costdata;
using expenses::CostTable;

namespace {

// One cost row in short form. The cases name the fields they need, and C++ wants those names in
// the order declared here: klass, type, task, date, amount. A field left out stays 0, so an item
// with a date and an amount alone has no class, type or task and is expected under "Compras".
struct Item {
    quint16 klass = 0;
    qint32 type = 0;
    qint32 task = 0;
    qint32 date = 0;
    const char* amount = "0";
};

using Rows = QList<QStringList>;

// Builds the run in memory, appending the rows in the order given, so a case may list its dates
// unsorted and leave the ordering to the table. The default period covers twelve months, March
// 2026 to February 2027, which puts March in column 0 and February in column 11.
stats::CostRun runOf(const QList<Item>& items, qint32 boat, qint32 from = day(1, 3), qint32 to = day(28, 2, 2027))
{
    stats::CostRunParameters p;
    p.from = from;
    p.to = to;
    p.boat = boat;
    stats::CostRun run(p);
    for (const Item& i : items) {
        stats::CostRow r;
        r.CENTROGASTO = i.klass;
        r.TIPOMANTEN = i.type;
        r.CODIDENTTAM = i.task;
        r.FECHA = i.date;
        r.DESCRIPCION = QStringLiteral("costo");
        r.PRECIO = dec(i.amount);
        run.append(r);
    }
    return run;
}

// A line's export row: its label, the twelve columns (those given, the others
// blank) and its total.
QStringList line(const char* label, const QMap<int, const char*>& columns, const char* total)
{
    // The row has 14 cells whatever the map holds: label, twelve columns, total. A column missing
    // from the map becomes an empty text, since a blank cell and a "0" are different results here.
    QStringList row{QString::fromUtf8(label)};
    for (int i = 0; i < 12; ++i)
        row << QString::fromUtf8(columns.value(i, ""));
    row << QString::fromUtf8(total);
    return row;
}

// The first export row of the cases on the default period. Its 13 other cells are null strings,
// which Qt compares as equal to empty ones.
const QStringList kPeriod = [] {
    QStringList row(14);
    row[0] = QStringLiteral("Período desde el 01/03/2026 al 28/02/2027");
    return row;
}();

// Flattens the pages into one list, so a test can look for a text without knowing on which page it
// falls.
QStringList texts(const ui::ReportDocument& document)
{
    QStringList out;
    for (const ui::Page& page : document.pages)
        out += page.texts();
    return out;
}

} // namespace

// QTest carries column values as QVariant, so the table kind and the item list have to be known to
// the meta type system.
Q_DECLARE_METATYPE(CostTable)
Q_DECLARE_METATYPE(QList<Item>)

class TestCostTables : public QObject {
    Q_OBJECT

private slots:
    void exportRows_data();
    void exportRows();
    void pagesOfATable();
    void yearsBeyondTheColumnsAreRefused();
};

void TestCostTables::exportRows_data()
{
    QTest::addColumn<CostTable>("table");
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<Rows>("expected");

    // types: 1 "Motor", 2 "Casco"; tasks: 1 "Aceite" (Motor), 2 "Pintura" (Casco),
    // 3 "Suelta" (no type); concepts: 1 fuel, 2 "Amarra"
    const QList<Item> year{{.date = day(5, 3), .amount = "1000.40"},
                           {.date = day(6, 3), .amount = "0.40"},
                           {.date = day(7, 3), .amount = "0.40"},
                           {.type = 1, .task = 1, .date = day(10, 4), .amount = "100.50"},
                           {.type = 1, .task = 1, .date = day(10, 3), .amount = "50"},
                           {.type = 2, .task = 2, .date = day(1, 2, 2027), .amount = "20"},
                           {.type = 99, .task = 77, .date = day(3, 3), .amount = "5"},
                           {.klass = 2, .date = day(3, 5), .amount = "70"},
                           {.klass = 1, .date = day(3, 5), .amount = "30"}};
    // Rounding comes before adding: 1000.40, 0.40 and 0.40 give 1000 + 0 + 0 = 1000, where their
    // sum 1001.20 would give 1001. 100.50 goes up to 101. The unknown type 99 falls under "N/A"
    // and still counts as maintenance: 50 + 5 = 55 in March. The grand total is 1000 + 176 + 100 =
    // 1276, both across and down.
    QTest::newRow("by class") << CostTable::ByClass << year
                              << Rows{kPeriod,
                                      line("Compras", {{0, "1000"}}, "1000"),
                                      line("Motor", {{0, "50"}, {1, "101"}}, "151"),
                                      line("Casco", {{11, "20"}}, "20"),
                                      line("N/A", {{0, "5"}}, "5"),
                                      line("Total Mantenimiento:", {{0, "55"}, {1, "101"}, {11, "20"}}, "176"),
                                      line("Combustible", {{2, "30"}}, "30"),
                                      line("Amarra", {{2, "70"}}, "70"),
                                      line("Total Gastos:", {{2, "100"}}, "100"),
                                      line("Totales finales:", {{0, "1055"}, {1, "101"}, {2, "100"}, {11, "20"}},
                                           "1276")};
    // The two "Aceite" rows tell the rounding apart: 10 and -2.5 give 10 - 3 = 7, half going away
    // from zero, while rounding their sum 7.5 would give 8. "Suelta" has type 0, so it comes first
    // and stays out of the maintenance subtotal: 7 + 4 = 11, then 18 with it.
    QTest::newRow("by task") << CostTable::ByTask
                             << QList<Item>{{.type = 1, .task = 1, .date = day(10, 3), .amount = "10"},
                                            {.type = 0, .task = 3, .date = day(11, 3), .amount = "7"},
                                            {.type = 2, .task = 2, .date = day(12, 3), .amount = "4"},
                                            {.type = 1, .task = 1, .date = day(13, 3), .amount = "-2.5"}}
                             << Rows{kPeriod,
                                     line("Suelta", {{0, "7"}}, "7"),
                                     line("Aceite", {{0, "7"}}, "7"),
                                     line("Pintura", {{0, "4"}}, "4"),
                                     line("Total Mantenimiento:", {{0, "11"}}, "11"),
                                     line("Totales finales:", {{0, "18"}}, "18")};
    // A line whose rows round to 0 is still listed, with blank cells instead of zeros, and the
    // grand total is blank too.
    QTest::newRow("rows of 0.40 each add up to nothing")
        << CostTable::ByClass
        << QList<Item>{{.date = day(5, 3), .amount = "0.40"}, {.date = day(6, 3), .amount = "0.40"}}
        << Rows{kPeriod, line("Compras", {}, ""), line("Totales finales:", {}, "")};
    // With no rows there are no class lines and no subtotals, but the period and the grand total
    // line remain.
    QTest::newRow("an empty run") << CostTable::ByTask << QList<Item>{}
                                  << Rows{kPeriod, line("Totales finales:", {}, "")};
}

void TestCostTables::exportRows()
{
    QFETCH(CostTable, table);
    QFETCH(QList<Item>, items);
    QFETCH(Rows, expected);
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    GLO::NROINTERNO = boat;
    // The order of these calls matters: the cases refer to types 1 and 2, tasks 1 to 3 and concept
    // 2 by number, so each record must receive the number its case expects.
    const qint32 engine = addMaintenanceType(QStringLiteral("Motor"));
    const qint32 hull = addMaintenanceType(QStringLiteral("Casco"));
    addTask(QStringLiteral("Aceite"), engine);
    addTask(QStringLiteral("Pintura"), hull);
    addTask(QStringLiteral("Suelta"), 0);
    addConcept(QStringLiteral("Amarra"));
    expenses::printCostTable(table, runOf(items, boat));
    // Checked before lastPreview() is used, so that the document read below is the one this call
    // printed.
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(d.title, QStringLiteral("Listado completo de gastos"));
    QCOMPARE(d.rows, expected);
    // The labels must reach the pages as well as the export. The period row is skipped because the
    // pages word it differently, as "Desde el ... al ...".
    const QStringList all = texts(d);
    for (const QStringList& row : expected.mid(1))
        QVERIFY2(all.contains(row[0]), qPrintable(row[0]));
}

// The period covers six months, June to November 2004, yet the headings run through all twelve
// months from the starting one, JUN to MAY. An empty run is enough, as headings and the grand
// total line do not depend on rows.
void TestCostTables::pagesOfATable()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    expenses::printCostTable(CostTable::ByTask, runOf({}, boat, day(1, 6, 2004), day(30, 11, 2004)));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(d.layout.orientation(), QPageLayout::Landscape);
    const QStringList all = texts(d);
    for (const char* t : {"Embarcación:", "Alba", "Registro:", "Cuadro resumen de compras, mantenimiento y gastos varioss",
                          "(Detallado x tareas de mantenimiento)", "Desde el 01/06/2004 al 30/11/2004", "Detalle",
                          "JUN", "DIC", "MAY", "Total", "Totales finales:", "Página    1"})
        QVERIFY2(all.contains(QString::fromUtf8(t)), t);
}

void TestCostTables::yearsBeyondTheColumnsAreRefused()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    // From 1/1/2000 to 1/1/2012 the period touches 13 calendar years, one more than the twelve
    // columns hold. The cost of 2010 would fit a column by itself, but the period as a whole is
    // refused, so it must not be listed.
    expenses::printCostTable(CostTable::ByClass,
                             runOf({{.date = day(1, 6, 2010), .amount = "10"}}, boat, day(1, 1, 2000), day(1, 1, 2012)));
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(fixture.port().messages().first().text, QStringLiteral("Período mayor a 12 años !!!"));
    // The refusal still leaves a preview, so lastPreview() has a document to return.
    QCOMPARE(fixture.printing().lastPreview().rows.size(), 1);   // the period alone
}

KELN_TEST_MAIN(TestCostTables)
#include "tst_cost_tables.moc"
