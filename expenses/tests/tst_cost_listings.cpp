// The cost listings on the page model and their export rows: month groups closing
// on a change of month or year, zero amounts, classes in their order, the totals.
#include "expenses/cost_listings.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "stats/tests/cost_fleet.h"
#include "testsupport/fixture.h"

#include <QTest>

using namespace costdata;
using expenses::CostListing;

namespace {

// One cost as a test case writes it. The defaults let a case name just the fields it is about;
// designated initializers must follow the declaration order here, so a new field goes where the
// existing cases still compile. A klass of 0 with a type of 0 is a purchase under no concept, as
// in "Sin concepto".
struct Item {
    quint16 klass = 0;
    qint32 type = 0;
    qint32 date = 0;
    const char* text = "";
    const char* amount = "0";
    const char* remark = "";
};

using Rows = QList<QStringList>;

// Builds a run in memory, with no request window and no loader, so a listing can be tested on
// exactly these rows. Items are appended in the order given and nothing is sorted here: the first
// data row lists 2026 before 2025 on purpose and expects them printed the other way round.
stats::CostRun runOf(const QList<Item>& items, qint32 boat, stats::CostFilters filters = {},
                     const QString& filterText = {})
{
    stats::CostRunParameters p;
    // The period reaches from one December to the next, so that two months with the same number
    // fall inside it. kPeriod spells out the same two dates and has to change with them.
    p.from = day(1, 12, 2025);
    p.to = day(31, 12, 2026);
    p.boat = boat;
    p.title = QStringLiteral("Listado completo de gastos");
    p.filters = filters;
    p.filterText = filterText;
    stats::CostRun run(p);
    for (const Item& i : items) {
        stats::CostRow r;
        r.CENTROGASTO = i.klass;
        r.TIPOMANTEN = i.type;
        r.FECHA = i.date;
        r.DESCRIPCION = QString::fromUtf8(i.text);
        // The amount travels as text and is turned into a decimal by dec, which lets a case write
        // "1.5" and then check that the listing shows "1.50".
        r.PRECIO = dec(i.amount);
        r.OBSERVACION = QString::fromUtf8(i.remark);
        run.append(r);
    }
    return run;
}

// Flattens the pages into one list, page after page. A contains() on the result proves that a text
// is printed somewhere, not on which page, in what order or how many times.
QStringList texts(const ui::ReportDocument& document)
{
    QStringList out;
    for (const ui::Page& page : document.pages)
        out += page.texts();
    return out;
}

// The row each export starts with. The five columns are heading, date, description, amount and
// remark; the third is empty here because no filter text was given, and pagesOfAListing checks the
// case where it is filled.
const QStringList kPeriod{"Período desde el 01/12/2025 al 31/12/2026", "", "", "", ""};

// An expected cost row: the heading column stays empty and the date is set, which is how
// exportRows tells a cost from a total. The amount is written as exported, with two decimals.
QStringList cost(const char* date, const char* text, const char* amount, const char* remark = "")
{
    return {"", QString::fromUtf8(date), QString::fromUtf8(text), QString::fromUtf8(amount), QString::fromUtf8(remark)};
}

// An expected total: its text sits in the description column and the date is empty. The amount may
// be empty too, as for a month whose costs cancel out.
QStringList total(const char* text, const char* amount)
{
    return {"", "", QString::fromUtf8(text), QString::fromUtf8(amount), ""};
}

// An expected group heading, with text in the first column alone. Its empty description column
// makes exportRows pass over it when it looks for the texts on the pages.
QStringList heading(const char* text)
{
    return {QString::fromUtf8(text), "", "", "", ""};
}

} // namespace

// QTest::addColumn and QFETCH carry values through QVariant, so the types of the columns must be
// known to the meta-type system. The macro has to stand outside any namespace, hence its place
// after the unnamed one.
Q_DECLARE_METATYPE(CostListing)
Q_DECLARE_METATYPE(QList<Item>)

class TestCostListings : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with exportRows by the _data suffix and runs that slot once for each row
    // added; renaming one means renaming both.
    void exportRows_data();
    void exportRows();
    void pagesOfAListing();
    void anEmptyRun();
    void exportSite();
};

// Each case gives the listing to print, the costs in it and the complete export, row by row. The
// class and type numbers rest on the order in which exportRows adds the concepts and types.
void TestCostListings::exportRows_data()
{
    QTest::addColumn<CostListing>("listing");
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<Rows>("expected");

    // classes: 2 "Reparaciones", 3 "Amarra" (after fuel, 1); types: 1 "Motor", 2 "Casco"
    QTest::newRow("December, then December of the next year")
        << CostListing::ByDate
        << QList<Item>{{.date = day(20, 12, 2026), .text = "Dic B", .amount = "20"},
                       {.date = day(15, 12, 2025), .text = "Dic A", .amount = "10"}}
        << Rows{kPeriod,
                cost("15/12/2025", "Dic A", "10.00"),
                total("Total del 12/2025", "10.00"),
                cost("20/12/2026", "Dic B", "20.00"),
                total("Total del 12/2026", "20.00"),
                total("Total del período:", "30.00")};
    // February holds nothing but zeros, so neither its costs nor a total for 02/2026 are expected,
    // while January still closes before March begins. The period comes to 5.00 - 7.50 = -2.50.
    QTest::newRow("a zero row closes its month, a negative amount keeps its minus")
        << CostListing::ByDate
        << QList<Item>{{.date = day(10, 1, 2026), .text = "Enero", .amount = "5", .remark = "con nota"},
                       {.date = day(15, 2, 2026), .text = "Cero", .amount = "0"},
                       {.date = day(16, 2, 2026), .text = "Cero también", .amount = "0"},
                       {.date = day(10, 3, 2026), .text = "Devolución", .amount = "-7.50"}}
        << Rows{kPeriod,
                cost("10/01/2026", "Enero", "5.00", "con nota"),
                total("Total del 01/2026", "5.00"),
                cost("10/03/2026", "Devolución", "-7.50"),
                total("Total del 03/2026", "-7.50"),
                total("Total del período:", "-2.50")};
    // 5 - 5 leaves 0. The month keeps its total row, with an empty amount, but the row for the
    // period is left out, so the export ends on the month.
    QTest::newRow("amounts that add up to 0: no final total")
        << CostListing::ByDate
        << QList<Item>{{.date = day(10, 1, 2026), .text = "Pago", .amount = "5"},
                       {.date = day(11, 1, 2026), .text = "Reintegro", .amount = "-5"}}
        << Rows{kPeriod, cost("10/01/2026", "Pago", "5.00"), cost("11/01/2026", "Reintegro", "-5.00"),
                total("Total del 01/2026", "")};
    // Casco (type 2) comes before Motor (type 1), and Combustible (1) before Reparaciones (2), so
    // names decide and not ids among the types. Amarra has just a zero cost and gets no heading.
    // The period adds up to 50 + 60 + 40 + 70 + 30 + 80 = 330.
    QTest::newRow("by class: purchases, types, concepts, each alphabetically, then concepts no longer there")
        << CostListing::ByClass
        << QList<Item>{{.klass = 2, .date = day(5, 1, 2026), .text = "Repuesto", .amount = "30"},
                       {.klass = 0, .type = 1, .date = day(6, 1, 2026), .text = "Aceite", .amount = "40"},
                       {.klass = 0, .date = day(7, 1, 2026), .text = "Sin concepto", .amount = "50"},
                       {.klass = 0, .type = 2, .date = day(8, 1, 2026), .text = "Pintura", .amount = "60"},
                       {.klass = 3, .date = day(9, 1, 2026), .text = "Amarra cero", .amount = "0"},
                       {.klass = 1, .date = day(10, 1, 2026), .text = "Gasoil", .amount = "70"},
                       {.klass = 9, .date = day(11, 1, 2026), .text = "Concepto borrado", .amount = "80"}}
        << Rows{kPeriod,
                heading("Detalle de compras"),
                cost("07/01/2026", "Sin concepto", "50.00"),
                total("Total del 01/2026", "50.00"),
                total("Total de compras del período", "50.00"),
                heading("Gastos de Casco"),
                cost("08/01/2026", "Pintura", "60.00"),
                total("Total del 01/2026", "60.00"),
                total("Total Casco", "60.00"),
                heading("Gastos de Motor"),
                cost("06/01/2026", "Aceite", "40.00"),
                total("Total del 01/2026", "40.00"),
                total("Total Motor", "40.00"),
                heading("Gastos de Combustible"),
                cost("10/01/2026", "Gasoil", "70.00"),
                total("Total del 01/2026", "70.00"),
                total("Total Combustible", "70.00"),
                heading("Gastos de Reparaciones"),
                cost("05/01/2026", "Repuesto", "30.00"),
                total("Total del 01/2026", "30.00"),
                total("Total Reparaciones", "30.00"),
                // a concept no longer there: its expense is shown, said as such
                heading("Gastos de Concepto 9 (ya no existe)"),
                cost("11/01/2026", "Concepto borrado", "80.00"),
                total("Total del 01/2026", "80.00"),
                total("Total Concepto 9 (ya no existe)", "80.00"),
                total("Total del período:", "330.00")};
    // The purchase of class 0 is left out even though it has a maintenance type, and its 40 is
    // missing from the total as well: 30 + 1.50 = 31.50. Each month closes inside the concept
    // before the concept's own total.
    QTest::newRow("by concept alone")
        << CostListing::ByConcept
        << QList<Item>{{.klass = 2, .date = day(5, 1, 2026), .text = "Repuesto", .amount = "30"},
                       {.klass = 2, .date = day(5, 2, 2026), .text = "Otro repuesto", .amount = "1.5"},
                       {.klass = 0, .type = 1, .date = day(6, 1, 2026), .text = "Aceite", .amount = "40"}}
        << Rows{kPeriod,
                heading("Gastos de Reparaciones"),
                cost("05/01/2026", "Repuesto", "30.00"),
                total("Total del 01/2026", "30.00"),
                cost("05/02/2026", "Otro repuesto", "1.50"),
                total("Total del 02/2026", "1.50"),
                total("Total Reparaciones", "31.50"),
                total("Total del período:", "31.50")};
    // Here the type decides whatever the class: the repair of class 2 and the purchase of class 0
    // share the Motor group and one January total of 70. "Suelto" has type 0, so its 9 is neither
    // listed nor added.
    QTest::newRow("by maintenance type alone")
        << CostListing::ByMaintenanceType
        << QList<Item>{{.klass = 2, .type = 1, .date = day(5, 1, 2026), .text = "Repuesto", .amount = "30"},
                       {.klass = 0, .type = 1, .date = day(6, 1, 2026), .text = "Aceite", .amount = "40"},
                       {.klass = 0, .type = 0, .date = day(7, 1, 2026), .text = "Suelto", .amount = "9"}}
        << Rows{kPeriod,
                heading("Gastos de Motor"),
                cost("05/01/2026", "Repuesto", "30.00"),
                cost("06/01/2026", "Aceite", "40.00"),
                total("Total del 01/2026", "70.00"),
                total("Total Motor", "70.00"),
                total("Total del período:", "70.00")};
}

// Prints one case and compares the export rows exactly, then checks more loosely that the pages
// carry the same costs and totals, since their wording differs in places.
void TestCostListings::exportRows()
{
    QFETCH(CostListing, listing);
    QFETCH(QList<Item>, items);
    QFETCH(Rows, expected);
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = QStringLiteral("Alba");
    // The order of these calls gives the ids the cases use: Reparaciones becomes 2 and Amarra 3,
    // then Motor 1 and Casco 2 among the types. Swapping two lines would put costs under the wrong
    // headings.
    addConcept(QStringLiteral("Reparaciones"));   // after fuel, concept 1, which comes with the data
    addConcept(QStringLiteral("Amarra"));
    addMaintenanceType(QStringLiteral("Motor"));
    addMaintenanceType(QStringLiteral("Casco"));
    const stats::CostRun run = runOf(items, boat);
    expenses::printCostListing(listing, run);
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& document = fixture.printing().lastPreview();
    QCOMPARE(document.title, QStringLiteral("Listado completo de gastos"));
    QCOMPARE(document.rows, expected);
    // what is exported is what prints
    const QStringList all = texts(document);
    // mid(1) skips the period row, which the pages lay out as separate texts.
    for (const QStringList& row : expected.mid(1)) {
        // Picks the totals of groups: a description without a date. Month and period totals start
        // with "Total del" and are skipped because the pages word them differently ("Total del
        // mes: 12 / 2025", "Total Final:"). A group may also be worded in full there: mid(6) cuts
        // "Total " from "Total Motor", giving "Total de gastos de Motor".
        if (!row[2].isEmpty() && row[1].isEmpty() && !row[2].startsWith(QStringLiteral("Total del")))
            QVERIFY2(all.contains(row[2]) || all.contains(QStringLiteral("Total de gastos de ") + row[2].mid(6)),
                     qPrintable(row[2]));
        // A row with a date is a cost; its description alone is looked for on the pages.
        if (!row[1].isEmpty())
            QVERIFY2(all.contains(row[2]), qPrintable(row[2]));
    }
    // The pages show their final total exactly when the export ends with the period's. In the case
    // that adds up to 0 the last row is the month's total, so both sides are false.
    QCOMPARE(all.contains(QStringLiteral("Total Final:")), expected.last()[2] == QStringLiteral("Total del período:"));
}

// Prints two fuel costs under a filter and looks for each part of the page: the boat's data,
// period, filter line, column titles, group, totals and foot.
void TestCostListings::pagesOfAListing()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    // Sets the registration on the record in the shared BARCOS buffer and stores it. The listing
    // must later read it from the file, since the buffer is overwritten before printing.
    BAR::REGISTRO = QStringLiteral("REY");
    BAR::NROREGISTRO = QStringLiteral("1234");
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), sys::Benign);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = QStringLiteral("Alba");
    CENTINFO.access().Open();   // fuel, concept 1, comes with the data
    // Puts a value in the shared buffer as a form in the middle of an edit would. Printing needs
    // the boat's record for "REY - 1234", yet has to leave this value as it found it, which is
    // checked right after the listing.
    BARCOS.clear();
    BAR::NOMBRE = QStringLiteral("en un formulario");
    const stats::CostRun run =
        runOf({{.klass = 1, .date = day(15, 12, 2025), .text = "Combustible", .amount = "10", .remark = "En travesía: -- Colonia"},
               {.klass = 1, .date = day(16, 12, 2025), .text = "Más", .amount = "-2.5"}},
              boat, {.engine = 3}, QStringLiteral("Yanmar Modelo: 3JH S/N: Y1"));
    expenses::printCostListing(CostListing::ByClass, run);
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("en un formulario"));
    const QStringList all = texts(fixture.printing().lastPreview());
    // The month's 7.50 is 10.00 - 2.50. The filter text is printed after "Solo gastos relacionados
    // con", on the page and in the export alike.
    for (const char* t : {"Embarcación:", "Alba", "Registro:", "REY - 1234", "Listado completo de gastos", "Período:",
                          "01/12/2025 al 31/12/2026", "Solo gastos relacionados con Yanmar Modelo: 3JH S/N: Y1",
                          "Fecha", "Descripción", "Costo", "Gastos de Combustible", "15/12/2025", "10.00",
                          "En travesía: -- Colonia", "-2.50", "Total del mes: 12 / 2025", "7.50",
                          "Total Combustible", "Total Final:", "Dalmora", "Hoja 1"})
        QVERIFY2(all.contains(QString::fromUtf8(t)), t);
    // In the export the filter line has no row of its own: it fills the third column of the period
    // row, which is empty in kPeriod.
    QCOMPARE(fixture.printing().lastPreview().rows.first()[2],
             QStringLiteral("Solo gastos relacionados con Yanmar Modelo: 3JH S/N: Y1"));
}

// With no costs the listing still makes one page with its column titles, and the export is reduced
// to the period row. There is no month to close and no final total.
void TestCostListings::anEmptyRun()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    GLO::NROINTERNO = boat;
    const stats::CostRun run = runOf({}, boat);
    expenses::printCostListing(CostListing::ByDate, run);
    const ui::ReportDocument& document = fixture.printing().lastPreview();
    QCOMPARE(document.rows, Rows{kPeriod});
    QCOMPARE(document.pageCount(), 1);
    const QStringList all = texts(document);
    QVERIFY(all.contains(QStringLiteral("Costo")));
    QVERIFY(!all.contains(QStringLiteral("Total Final:")));
}

// The preview offers a single command, the export, and does so even when the run has no rows.
void TestCostListings::exportSite()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    GLO::NROINTERNO = boat;
    const stats::CostRun run = runOf({}, boat);
    expenses::printCostListing(CostListing::ByDate, run);
    const QList<ui::PreviewCommand>& commands = fixture.printing().lastCommands();
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands.first().text, QStringLiteral("Exportacion"));
}

KELN_TEST_MAIN(TestCostListings)
#include "tst_cost_listings.moc"
