// The comparative table by month or year: which voyages and cost items land in
// which cell, the printed rows, the refused period, the chosen set and the export.
#include "cost_fleet.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"
#include "voyage_measure_fleet.h"

#include "stats/comparative_table.h"

#include "data/globals.h"
#include "platform/ui/export_format_window.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/print_port.h"
#include "testsupport/fixture.h"
#include "testsupport/written.h"

#include <QFile>
#include <QTest>

namespace {

using measurefleet::addLeg;
using measurefleet::addVoyage;

// Day first, as the dates read in the reports; db::dayNumber takes the year first.
qint32 d(int day, int month, int year) { return db::dayNumber(year, month, day); }
qint32 at(int h, int m) { return db::timeOf(h, m); }

// The ids of the stored records, for tests that need to name a voyage or a place. It is a
// different type from test::Fixture, which must already exist when addVoyages() runs.
struct Fixture {
    qint32 alba = 0, brisa = 0, p = 0, q = 0;
    qint32 one = 0, two = 0, three = 0, planned = 0, other = 0;
};

// Alba, the current boat, bought on 10/03/2004 for 1000:
//   one    15/03/2004 10:00 P → Q by 15:00, 0 → 30, 10.00 → 12.30, 10 of fuel at 2, crew 3
//   two    30/04/2004 20:00 P → Q by 01/05 08:00 and Q → P by 02/05 01:30, 20 + 20,
//          60 + 60 engine minutes, 5 + 5 of fuel at 2, crew 3; an expense of 50 on 03/05
//   three  20/06/2004 09:00 P → P by 11:00, 0 → 10, closing reading 0, 2 of fuel, crew 4
//   a planned voyage in July; works of 100 and -30 in May.
// Brisa: a voyage of 10/08/2004 and a work of 999 in May.
Fixture addVoyages()
{
    Fixture f;
    f.alba = measurefleet::addBoat("Alba", "1234", "Yacht Club Argentino");
    f.brisa = measurefleet::addBoat("Brisa", "999", "Club Náutico San Isidro");
    // The boat is fetched again by its code before the price and the date are set, so that Update
    // writes back a whole record with two fields changed.
    BARCOS.clear();
    BAR::CODIDENT = f.alba;
    Access::BARCOS.Fetch(BAR::PORCODINTERNO);
    BAR::PRECIOCPRA = 1000;
    BAR::FECCOMPRA = d(10, 3, 2004);
    test::written(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    const qint32 river = measurefleet::addWaterway("Río Luján");
    f.p = measurefleet::addPlace("Puerto P", river);
    f.q = measurefleet::addPlace("Puerto Q", river);
    QList<qint32> people;
    for (const char* name : {"Ana", "Beto", "Carla", "Dora"})
        people << measurefleet::addPerson(name, 0, 0, "0");

    f.one = addVoyage(f.alba, d(15, 3, 2004), at(10, 0), "Uno");
    // Each pair in a string is the reading at departure and at arrival. The hour meter counts
    // hours and minutes: 10.00 to 12.30 is 150 minutes, so 30 miles give a speed of 12.00 and 10
    // of fuel gives 4.00 an hour.
    addLeg({f.one, f.p, d(15, 3, 2004), at(10, 0), f.q, d(15, 3, 2004), at(15, 0), "0 30", "10.00 12.30", "10", "2"});
    f.two = addVoyage(f.alba, d(30, 4, 2004), at(20, 0), "Dos");
    addLeg({f.two, f.p, d(30, 4, 2004), at(20, 0), f.q, d(1, 5, 2004), at(8, 0), "30 50", "12.30 13.30", "5", "2"});
    // The two hours in port between the legs belong to the voyage's duration. From 20:00 on 30/04
    // to 01:30 on 02/05 is 29.5 hours, which prints as 1ds 5hs; the legs alone would give 27.5.
    addLeg({f.two, f.q, d(1, 5, 2004), at(10, 0), f.p, d(2, 5, 2004), at(1, 30), "50 70", "13.30 14.30", "5", "2"});
    // Tied to the voyage of April but dated in May, so the same 50 has to appear in two rows under
    // two different months.
    costdata::addExpense(f.alba, d(3, 5, 2004), QStringLiteral("Amarre"), "50", 0, {.voyage = f.two});
    f.three = addVoyage(f.alba, d(20, 6, 2004), at(9, 0), "Tres");
    // No fuel price and no engine time: the distance and the fuel count, while cost, speed and
    // fuel per hour stay blank.
    addLeg({f.three, f.p, d(20, 6, 2004), at(9, 0), f.p, d(20, 6, 2004), at(11, 0), "0 10", "0 0", "2"});
    for (int i = 0; i < 3; ++i) {
        measurefleet::addCrew(f.one, people.at(i), 3, i, "Marinero");
        measurefleet::addCrew(f.two, people.at(i), 3, i, "Marinero");
    }
    // One person more than on the other voyages. The crews add up to 3 + 3 + 4 = 10, which is not
    // a multiple of the three voyages and so shows the rounding.
    for (int i = 0; i < 4; ++i)
        measurefleet::addCrew(f.three, people.at(i), 3, i, "Marinero");
    // Falls inside the period that the tests ask for, so a planned voyage counted by mistake would
    // raise the total from 3 to 4.
    f.planned = addVoyage(f.alba, d(20, 7, 2004), at(9, 0), "Planeada", "P");
    addLeg({f.planned, f.p, d(20, 7, 2004), at(9, 0), f.q, d(20, 7, 2004), at(12, 0), "0 40", "0 0", "8"});
    f.other = addVoyage(f.brisa, d(10, 8, 2004), at(9, 0), "De Brisa");
    addLeg({f.other, f.p, d(10, 8, 2004), at(9, 0), f.q, d(10, 8, 2004), at(12, 0), "0 40", "1.00 4.00", "8"});
    costdata::addWork(f.alba, d(5, 5, 2004), QStringLiteral("Pintura"), "100", 0);
    costdata::addWork(f.alba, d(6, 5, 2004), QStringLiteral("Devolución"), "-30", 0);
    costdata::addWork(f.brisa, d(7, 5, 2004), QStringLiteral("Ajena"), "999", 0);

    INICIAL.clear();
    test::written(Access::INICIAL.Insert());
    // The current boat, whose voyages and costs the period's table is about. The units set here
    // turn up in the row labels, as in "Distancia en Mn:".
    GLO::NROINTERNO = f.alba;
    GLO::NOMBRE = "Alba";
    GLO::UNIDISTAN = "Mn";
    GLO::UNIVOL = "Lts";
    GLO::UNIVELOC = "Nudos";
    return f;
}

// Sets what ResumenComparativoAnual reads. A place of 0 means no filter by place, and the river is
// reset each time so that no earlier filter stays in force.
void setPeriod(qint32 from, qint32 to, qint32 place = 0)
{
    KELN3::MOD::DESDE = from;
    KELN3::MOD::HASTA = to;
    KELN3::MOD::CODLUG = place;
    KELN3::MOD::CODRIO = 0;
}

// The printed rows, each cell trimmed.
QList<QStringList> trimmedRows(const ui::ReportDocument& document)
{
    QList<QStringList> rows;
    // The row is copied on purpose: trimming the cells must not change the document held by the
    // preview.
    for (QStringList row : document.rows) {
        for (QString& cell : row)
            cell = cell.trimmed();
        rows << row;
    }
    return rows;
}

// One printed row's label and the cells of some columns (12: the total).
QStringList cellsOf(const QList<QStringList>& rows, int row, const QList<int>& columns)
{
    // Rows count from 1, as in the printed table, and columns from 0 after the label. Column 12 is
    // therefore cell 13, the last of the fourteen.
    const QStringList& r = rows.at(row - 1);
    QStringList out{r.at(0)};
    for (const int c : columns)
        out << r.at(c + 1);
    return out;
}

} // namespace

class ComparativeTableTest : public QObject {
    Q_OBJECT
private slots:
    void monthGrid();
    void placeFilter();
    void yearColumnsCountEveryVoyage();
    void refusedPeriod_data();
    void refusedPeriod();
    void chosenSet();
    void daysAndHours_data();
    void daysAndHours();
    void durationsAddUpInMinutes();
    void exportedAsText();
};

void ComparativeTableTest::monthGrid()
{
    test::Fixture fixture;
    addVoyages();
    // Exactly twelve months, which fill the twelve columns. The headings begin with the period's
    // first month, not with January.
    setPeriod(d(1, 3, 2004), d(28, 2, 2005));
    ui::callProcedure(QStringLiteral("ResumenComparativoAnual"));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& document = fixture.printing().lastPreview();
    const QStringList texts = measurefleet::allTexts(document);
    QVERIFY(texts.contains("Resumen comparativo mensual"));
    QVERIFY(texts.contains("Desde el 01/03/2004 al 28/02/2005"));
    const qsizetype mar = texts.indexOf("MAR");
    QCOMPARE(texts.mid(mar, 13), (QStringList{"MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SET", "OCT", "NOV", "DIC",
                                              "ENE", "FEB", "Total"}));
    const QList<QStringList> rows = trimmedRows(document);
    QCOMPARE(rows.size(), 17);
    for (const QStringList& row : rows)
        QCOMPARE(row.size(), 14);
    // MAR, ABR, MAY, JUN, Total
    const QList<int> c{0, 1, 2, 3, 12};
    // A month without voyages prints a blank cell and not a zero.
    QCOMPARE(cellsOf(rows, 1, c), (QStringList{"Travesías:", "1", "1", "", "1", "3"}));
    // 10 / 3 to the nearest whole number
    QCOMPARE(cellsOf(rows, 2, c), (QStringList{"Tripulantes x trav.:", "3", "3", "", "4", "3"}));
    // the voyage of 30/04 wholly under ABR, though it ends on 02/05
    QCOMPARE(cellsOf(rows, 3, c), (QStringList{"Días de travesías:", "5hs", "1ds  5hs", "", "2hs", "1ds 12hs"}));
    QCOMPARE(cellsOf(rows, 4, c), (QStringList{"Distancia en Mn:", "30.00", "40.00", "", "10.00", "80.00"}));
    // Hours and minutes, not decimals: 2.30 and 2.00 make 4.30, that is 4.5 hours, and the ratios
    // in the total column divide by 4.5.
    QCOMPARE(cellsOf(rows, 5, c), (QStringList{"Hrs. de navegación:", "2.30", "2.00", "", "", "4.30"}));
    QCOMPARE(cellsOf(rows, 6, c), (QStringList{"Consumo de combustible en Lts:", "10.00", "10.00", "", "2.00", "22.00"}));
    // a column with distance and no engine time: blank speed
    QCOMPARE(cellsOf(rows, 7, c), (QStringList{"Velocidad en Nudos:", "12.00", "20.00", "", "", "17.78"}));
    // The total is worked out from the sums, 80 / 22 = 3.64, and is not an average of the months.
    // The speed above follows the same rule: 80 / 4.5 = 17.78, with June's 10 miles included
    // though June has no engine time.
    QCOMPARE(cellsOf(rows, 8, c), (QStringList{"Combustible Mnx Lts:", "3.00", "4.00", "", "5.00", "3.64"}));
    // June used fuel but ran no engine time, so there is nothing to divide by and its cell is
    // blank. Its 2 of fuel still count in the total: 22 / 4.5 = 4.89.
    QCOMPARE(cellsOf(rows, 9, c), (QStringList{"Combustible Lts x hr.:", "4.00", "5.00", "", "", "4.89"}));
    // the May expense of the April voyage: its voyage's cost under ABR ...
    QCOMPARE(cellsOf(rows, 10, c), (QStringList{"Gastos de travesías:", "20.00", "70.00", "", "", "90.00"}));
    // The cost of the period over all its voyages: 90 / 3, with June's voyage counted although it
    // cost nothing.
    QCOMPARE(cellsOf(rows, 11, c), (QStringList{"Gastos x travesía:", "20.00", "70.00", "", "", "30.00"}));
    // Divided by the people aboard, one count for each voyage sailed: 20 / 3, 70 / 3, and 90 / 10
    // for the period.
    QCOMPARE(cellsOf(rows, 12, c), (QStringList{"Gastos x tripulante:", "6.67", "23.33", "", "", "9.00"}));
    // The purchase price falls in the month of the purchase, here 10/03/2004.
    QCOMPARE(cellsOf(rows, 13, c), (QStringList{"Inversiones: (A)", "1000.00", "", "", "", "1000.00"}));
    // a negative work lowers the row; another boat's work is not there
    QCOMPARE(cellsOf(rows, 14, c), (QStringList{"Mantenimiento: (B)", "", "", "70.00", "", "70.00"}));
    // ... and the expense itself under MAY
    QCOMPARE(cellsOf(rows, 15, c), (QStringList{"Gastos varios: (C)", "", "", "50.00", "", "50.00"}));
    // Adds rows 13 to 15 only. The voyages' cost in row 10 stays out, so the expense of 50, which
    // is in both rows 10 and 15, is counted once: 1000 + 70 + 50 = 1120.
    QCOMPARE(cellsOf(rows, 16, c), (QStringList{"Total (A)+(B)+(C):", "1000.00", "", "120.00", "", "1120.00"}));
    // May has costs but no voyage to divide them by, and April has a voyage but no costs: both are
    // blank. The total is 1120 / 3.
    QCOMPARE(cellsOf(rows, 17, c),
             (QStringList{"Total (A)+(B)+(C) x travesía:", "1000.00", "", "", "", "373.33"}));
}

void ComparativeTableTest::placeFilter()
{
    test::Fixture fixture;
    const Fixture f = addVoyages();
    setPeriod(d(1, 3, 2004), d(28, 2, 2005), f.q);
    ui::callProcedure(QStringLiteral("ResumenComparativoAnual"));
    const ui::ReportDocument& document = fixture.printing().lastPreview();
    QVERIFY(measurefleet::allTexts(document).contains("Travesías realizadas a: Puerto Q"));
    // Voyages one and two call at Puerto Q. The June voyage leaves from P and returns to P, so its
    // cell is blank and the total is 2.
    QCOMPARE(cellsOf(trimmedRows(document), 1, {0, 1, 3, 12}), (QStringList{"Travesías:", "1", "1", "", "2"}));
}

void ComparativeTableTest::yearColumnsCountEveryVoyage()
{
    test::Fixture fixture;
    const Fixture f = addVoyages();
    // The voyage falls on the period's last day, which is part of the period. That single day is
    // also what brings 2005 in as a second column.
    const qint32 lateDay = d(1, 1, 2005);
    const qint32 late = addVoyage(f.alba, lateDay, at(9, 0), "Año nuevo");
    addLeg({late, f.p, lateDay, at(9, 0), f.q, lateDay, at(10, 0), "0 5", "0 0", "1"});
    setPeriod(d(1, 1, 2004), lateDay);
    ui::callProcedure(QStringLiteral("ResumenComparativoAnual"));
    const ui::ReportDocument& document = fixture.printing().lastPreview();
    const QStringList texts = measurefleet::allTexts(document);
    QCOMPARE(texts.mid(texts.indexOf("2004"), 2), (QStringList{"2004", "2005"}));
    // All three voyages of Alba in 2004 share one cell, whatever their month.
    QCOMPARE(cellsOf(trimmedRows(document), 1, {0, 1, 12}), (QStringList{"Travesías:", "3", "1", "4"}));
}

void ComparativeTableTest::refusedPeriod_data()
{
    // Both procedures must refuse alike, though each takes its period from a different place.
    QTest::addColumn<QString>("procedure");
    QTest::newRow("the period's") << "ResumenComparativoAnual";
    QTest::newRow("the chosen set's") << "ListTravSeldeResumenComparativoAnual";
}

void ComparativeTableTest::refusedPeriod()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    const Fixture f = addVoyages();
    // thirteen years cannot fit in twelve columns
    setPeriod(d(1, 1, 2000), d(31, 12, 2012));
    GLO::QUETRAV.clear();
    GLO::QUETRAV.add(f.one);
    // The same thirteen years as in the period's own fields, so that either procedure finds them
    // where it looks. The set holds a voyage, so the refusal cannot come from an empty set.
    GLO::QUETRAV.setPeriod(d(1, 1, 2000), d(31, 12, 2012));
    ui::callProcedure(procedure);
    QCOMPARE(fixture.port().texts(), QStringList{"Período mayor a 12 años !!!"});
    QVERIFY(fixture.printing().previews().isEmpty());
}

void ComparativeTableTest::chosenSet()
{
    test::Fixture fixture;
    const Fixture f = addVoyages();
    GLO::QUETRAV.clear();
    // Three of the five can be counted: one twice and Brisa's voyage. The planned voyage and the
    // unknown 9999 are passed over.
    for (const qint32 id : {f.one, f.other, f.one, f.planned, 9999})
        GLO::QUETRAV.add(id);
    GLO::QUETRAV.setTitle(QStringLiteral("Travesías realizadas a Puerto Q"));
    GLO::QUETRAV.setPeriod(d(1, 3, 2004), d(28, 2, 2005));
    ui::callProcedure(QStringLiteral("ListTravSeldeResumenComparativoAnual"));
    const ui::ReportDocument& document = fixture.printing().lastPreview();
    const QStringList texts = measurefleet::allTexts(document);
    QVERIFY(texts.contains("Resumen comparativo"));
    QVERIFY(texts.contains("Travesías realizadas a Puerto Q"));
    // The texts are joined first because contains() on a list compares whole texts and would miss
    // "Desde el" at the start of a longer one.
    QVERIFY(!texts.join(' ').contains("Desde el"));
    const QList<QStringList> rows = trimmedRows(document);
    // the repeated voyage twice, the other boat's voyage beside the current boat's costs
    QCOMPARE(cellsOf(rows, 1, {0, 5, 12}), (QStringList{"Travesías:", "2", "1", "3"}));
    // The purchase is Alba's, though the set also holds a voyage of Brisa: the cost rows follow
    // the current boat, not the chosen voyages.
    QCOMPARE(cellsOf(rows, 13, {0, 12}), (QStringList{"Inversiones: (A)", "1000.00", "1000.00"}));
}

void ComparativeTableTest::daysAndHours_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("text");
    // 77.5 hours are 3 days of 24 and 5.5 hours; the half hour is dropped, not rounded up.
    QTest::newRow("days and hours") << "77.5" << "  3ds  5hs";
    // Padded to the ten characters of a text with days, so that the hours line up in the column.
    QTest::newRow("hours alone") << "5" << "       5hs";
    QTest::newRow("whole days") << "48" << "  2ds";
    QTest::newRow("nothing") << "0" << "     ";
}

void ComparativeTableTest::daysAndHours()
{
    QFETCH(QString, hours);
    QFETCH(QString, text);
    QCOMPARE(stats::daysAndHoursText(*db::Dec::parse(hours)), text);
}

void ComparativeTableTest::durationsAddUpInMinutes()
{
    // The grid is filled by hand, without stored voyages, so that only the adding up is tested.
    stats::ComparativeGrid grid(stats::periodColumns(d(1, 3, 2004), d(28, 2, 2005)));
    stats::VoyageMeasure outing;
    outing.durationMinutes = 20;
    for (int i = 0; i < 3; ++i)
        grid.addVoyage(d(15, 3, 2004), outing);
    // three times a third of an hour is an hour, not 0.99 of one
    const QList<stats::ComparativeLine> lines = stats::comparativeLines(grid, {});
    QCOMPARE(lines.at(2).cells.at(0), QStringLiteral("       1hs"));
    // These cells come without the label in front, so index 12 is the total itself.
    QCOMPARE(lines.at(2).cells.at(12), QStringLiteral("       1hs"));
}

// "Exportacion" of the monthly table offers plain text too, proposes the table's
// title as the file's name, and writes the title, the months and the rows as printed.
void ComparativeTableTest::exportedAsText()
{
    test::Fixture fixture;
    addVoyages();
    setPeriod(d(1, 3, 2004), d(28, 2, 2005));
    ui::callProcedure(QStringLiteral("ResumenComparativoAnual"));
    const QList<ui::PreviewCommand> commands = fixture.printing().lastCommands();
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands.first().text, QStringLiteral("Exportacion"));
    // Both variables are filled from inside the choosers, which refer to them directly and so must
    // not outlive them.
    QList<ui::ExportFormat> offered;
    ui::FileRequest asked;
    const QString path = fixture.path(QStringLiteral("tabla.txt"));
    // Stands in for the window that would ask the user, and keeps the list of formats offered for
    // the check below.
    ui::setExportFormatChooser([&](const QList<ui::ExportFormat>& formats) {
        offered = formats;
        return ui::ExportFormat::Text;
    });
    ui::setFileChooser([&](const ui::FileRequest& request) {
        asked = request;
        return path;
    });
    commands.first().run(fixture.printing().lastPreview());
    // The choosers are removed before the function ends, since they refer to its local variables
    // and would otherwise be left for a later export to call.
    ui::setExportFormatChooser({});
    ui::setFileChooser({});
    QCOMPARE(offered, (QList<ui::ExportFormat>{ui::ExportFormat::Excel, ui::ExportFormat::Word, ui::ExportFormat::Text}));
    // The title's dates are written with underscores here, because a slash would be read as a
    // folder in a path.
    QCOMPARE(asked.suggestedName,
             QStringLiteral("Resumen comparativo de travesías desde el 1_3_2004 al 28_2_2005.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Runs of spaces shrink to one, so the padding does not matter. Blank cells vanish with them:
    // a line shows the values in order, not the month each stands under.
    for (QString& line : lines)
        line = line.simplified();
    QCOMPARE(lines.size(), 20);   // the title, the headings, the seventeen rows and the end of the last line
    QCOMPARE(lines.at(0), QStringLiteral("Resumen comparativo de travesías desde el 1/3/2004 al 28/2/2005"));
    QCOMPARE(lines.at(1), QStringLiteral("Detalle MAR ABR MAY JUN JUL AGO SET OCT NOV DIC ENE FEB Total"));
    QCOMPARE(lines.at(2), QStringLiteral("Travesías: 1 1 1 3"));
    // Two lines come before the rows, so printed row 4 is at index 5 and row 17 at index 18.
    QCOMPARE(lines.at(5), QStringLiteral("Distancia en Mn: 30.00 40.00 10.00 80.00"));
    QCOMPARE(lines.at(18), QStringLiteral("Total (A)+(B)+(C) x travesía: 1000.00 373.33"));
}

KELN_TEST_MAIN(ComparativeTableTest)
#include "tst_comparative_table.moc"
