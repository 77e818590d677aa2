// The maintenance-cost comparison the works list prints: the current boat's works
// of the list's period only, executions per task and type, the general table
// alone without works, and a cancelled copy still printing.
#include "stats/tests/cost_fleet.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "works/keln4.h"

#include "platform/ui/procedures.h"
#include "platform/ui/process.h"

#include <QPushButton>
#include <QTest>

using namespace costdata;

namespace {

using Rows = QList<QStringList>;

// The procedure is called by name and gets no arguments, so the period travels in the two globals.
// They must be set before the call.
void printMarch()
{
    KELN4::MOD::DESDE = day(1, 3);
    KELN4::MOD::HASTA = day(31, 3);
    ui::callProcedure(QStringLiteral("ProcesoTrabajosManteCompleto"));
}

// The first four rows come before any table and are skipped. A heading is then a row with text in
// its first cell and nothing in the others, so totals and data rows fall out, and so does the
// blank closing row.
QStringList tableHeadings(const ui::ReportDocument& d)
{
    QStringList out;
    for (const QStringList& row : d.rows.mid(4))
        if (!row.first().isEmpty() && row.mid(1).join(QString()).isEmpty())
            out << row.first();
    return out;
}

} // namespace

class TestMaintenancePercentages : public QObject {
    Q_OBJECT

private slots:
    void worksOfTheBoatAndPeriod();
    void withoutWorksTheGeneralTableAlone();
    void aCancelledCopyStillPrints();
};

void TestMaintenancePercentages::worksOfTheBoatAndPeriod()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    const qint32 other = regdata::addBoat(QStringLiteral("Otro"));
    GLO::NROINTERNO = boat;
    const qint32 engineCare = addMaintenanceType(QStringLiteral("Motor"));
    const qint32 oil = addTask(QStringLiteral("Cambio de aceite"), engineCare);
    // Inside the period the boat spent 60 + 40 on the oil task and 25 without a task. The 1000 of
    // April and the 500 of the other boat are large enough that either one leaking in would upset
    // every figure checked below.
    addWork(boat, day(2, 3), QStringLiteral("Aceite"), "60", oil);
    addWork(boat, day(20, 3), QStringLiteral("Aceite otra vez"), "40", oil);
    addWork(boat, day(21, 3), QStringLiteral("Sin tarea"), "25", 0);
    addWork(boat, day(1, 4), QStringLiteral("En abril"), "1000", oil);
    addWork(other, day(3, 3), QStringLiteral("Del otro"), "500", oil);
    printMarch();
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(d.title, QStringLiteral("Comparativo de gastos de mantenimiento"));
    QCOMPARE(tableHeadings(d), (QStringList{"Distribución general de gastos", "Distribución de inversiones/compras",
                                            "Distribución de gastos de mantenimiento",
                                            "Distribución de gastos x tipo de mantenimiento"}));
    // 125 in all: the other boat's and April's works are out
    QVERIFY(d.rows.contains(QStringList{"Total: ", "125.00", "", "100.00", ""}));
    // Against the total of 125, 25 is 20% and 100 is 80%. The last cell counts the two works of
    // the oil task and stays empty where there is no task.
    QVERIFY(d.rows.contains(QStringList{"Sin tarea", "25.00", "100.00", "20.00", ""}));
    QVERIFY(d.rows.contains(QStringList{"Cambio de aceite", "100.00", "100.00", "80.00", "2"}));
    QVERIFY(d.rows.contains(QStringList{"Motor", "100.00", "100.00", "80.00", "2"}));
    QCOMPARE(d.rows.last(), QStringList(5));   // not a sundry-expenses table: an empty row closes it
    QStringList texts;
    for (const ui::Page& page : d.pages)
        texts += page.texts();
    // Column captions are drawn on the pages and are not part of the rows, hence the search
    // through the page texts.
    QVERIFY(texts.contains(QStringLiteral("Ejecuciones")));
    QVERIFY(!texts.contains(QStringLiteral("Tiempo")));
}

void TestMaintenancePercentages::withoutWorksTheGeneralTableAlone()
{
    test::Fixture fixture;
    GLO::NROINTERNO = regdata::addBoat(QStringLiteral("Alba"));
    printMarch();
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(tableHeadings(d), QStringList{"Distribución general de gastos"});
    // Four leading rows, two that open the table, the total at index 6 and the closing row.
    QCOMPARE(d.rows.size(), 4 + 2 + 1 + 1);
    QCOMPARE(d.rows[6], (QStringList{"Total: ", "0.00", "", "", ""}));
}

void TestMaintenancePercentages::aCancelledCopyStillPrints()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alba"));
    GLO::NROINTERNO = boat;
    addWork(boat, day(2, 3), QStringLiteral("Primero"), "10", 0);
    addWork(boat, day(3, 3), QStringLiteral("Segundo"), "20", 0);
    // The hook presses the cancel button while no record has been read yet. The name test keeps it
    // off processes of other procedures.
    ui::Process::setBatchHook([](ui::Process& p) {
        if (p.recordsRead() == 0 && p.procedureName().startsWith(QStringLiteral("ProcesoTrabajos")))
            p.progressWindow()->cancelButton()->click();
    });
    printMarch();
    // The hook is static and would outlive this test, so an empty one replaces it.
    ui::Process::setBatchHook({});
    QCOMPARE(fixture.printing().previews().size(), 1);
    QCOMPARE(fixture.printing().lastPreview().title, QStringLiteral("Comparativo de gastos de mantenimiento"));
}

KELN_TEST_MAIN(TestMaintenancePercentages)
#include "tst_maintenance_percentages.moc"
