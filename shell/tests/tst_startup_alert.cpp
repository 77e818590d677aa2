/*
 * Checks the alert for overdue maintenance at two levels: the due and delay texts worked out for a
 * single plan row, and the window itself opened over stored records. The record buffers, such as
 * TAREMANT with its TAR fields, are shared state, so a test clears and fills one just before
 * inserting from it. The window tests store their data first, then register a handler with the
 * window script, and only then call the procedure. Checks on the open window sit in that handler;
 * what the window left behind is checked after the call.
 */
#include "shell_test_data.h"
#include "testsupport/test_main.h"

#include "shell/startup_alert.h"

#include "platform/db/calendar.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace shelltest;
using sys::Benign;

namespace {

// A fixed day number, so the expected delays don't depend on the day the test runs: a next date of
// 79990 is 10 days late.
const qint32 kToday = 80000;

// Columns of zero width are skipped, so the expected rows list just the columns that have a width,
// in column order.
QStringList rowTexts(const ui::BrowseList& list, int row)
{
    QStringList out;
    for (int c = 0; c < list.columns().size(); ++c)
        if (list.columns()[c].width > 0)
            out << list.cellText(row, c);
    return out;
}

QList<QStringList> rows(const ui::BrowseList& list)
{
    QList<QStringList> out;
    for (int r = 0; r < list.rowCount(); ++r)
        out << rowTexts(list, r);
    return out;
}

// Returns the new task's key, read from the buffer after the insert, or 0 when the insert fails.
// Plan rows need this key to point at their task.
qint32 addTask(const char* description)
{
    TAREMANT.clear();
    TAR::DESCRIPCION = description;
    return Access::TAREMANT.Insert() == Benign ? qint32(TAR::CODIDENTTAM.get()) : 0;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// test of the same name, which then runs once per row.
class StartupAlertTest : public QObject {
    Q_OBJECT
private slots:
    void delayColumns_data();
    void delayColumns();
    void listsWhatIsPending();
    void dontShowAgain_data();
    void dontShowAgain();
};

void StartupAlertTest::delayColumns_data()
{
    // The column types must match those in QFETCH exactly. In the rows below, designated
    // initializers have to follow the order in which PlanRow declares its fields; those left out
    // keep their defaults.
    QTest::addColumn<PlanRow>("row");
    QTest::addColumn<QString>("dueAt");
    QTest::addColumn<QString>("delay");
    // the boat's hour meter is at 250.15 and its distance counter at 3000 "mn"
    QTest::newRow("ten days late, with an hours interval")
        << PlanRow{.nextDate = kToday - 10, .everyHours = 100, .nextHours = 200} << "200 hrs." << "10 días";
    // Hours win over distance in the delay: 250.15 against 240 gives 10 whole hours, and the 100
    // mn past 2900 go unmentioned. The due text names both limits.
    QTest::newRow("hours and distance, no date")
        << PlanRow{.everyHours = 50, .nextHours = 240, .everyDistance = 500, .nextDistance = 2900}
        << "240 hrs. ó al llegar a 2900 mn" << "10 hs.";
    QTest::newRow("distance only, 150 past") << PlanRow{.everyDistance = 300, .nextDistance = 2850} << "2850 mn"
                                             << "150 mn";
    // A date alone leaves the due text empty, since that text holds only hours and distance. The
    // plural "días" is expected even for one day.
    QTest::newRow("date only, due yesterday") << PlanRow{.nextDate = kToday - 1} << "" << "1 días";
    // A past date wins over distance: 4 days are shown, not the 150 mn, while the due text still
    // gives the distance.
    QTest::newRow("distance and a date past") << PlanRow{.nextDate = kToday - 4, .everyDistance = 300, .nextDistance = 2850}
                                              << "2850 mn" << "4 días";
}

void StartupAlertTest::delayColumns()
{
    QFETCH(PlanRow, row);
    QFETCH(QString, dueAt);
    QFETCH(QString, delay);
    // taskDelay is not handed the plan row, so the row has to be put in place before the call.
    test::putPlanRow(row);
    // 25015 units with 2 decimals make 250.15.
    const shell::TaskDelay d = shell::taskDelay(kToday, db::Dec::fromUnits(25015, 2), db::Dec(3000), QStringLiteral("mn"));
    QCOMPARE(d.dueAt, dueAt);
    QCOMPARE(d.delay, delay);
}

void StartupAlertTest::listsWhatIsPending()
{
    test::Fixture fixture;
    const qint32 today = db::today();
    const qint32 boat = addBoat(QStringLiteral("Albatros"), "250.15", "3000");
    const qint32 other = addBoat(QStringLiteral("Bonanza"));
    addSettings(boat, true, QStringLiteral("mn"));
    // Makes Albatros the current boat. The task list is expected to hold its tasks alone, while
    // obligations and incidents are expected for both boats.
    GLO::NROINTERNO = boat;
    GLO::UNIDISTAN = "mn";
    const qint32 oil = addTask("Cambio de aceite");
    const qint32 filter = addTask("Filtro de gasoil");
    const qint32 antifouling = addTask("Antiincrustante");
    addPlanRow({.boat = boat, .nextDate = today - 10, .everyHours = 100, .nextHours = 200, .state = "X", .task = oil});
    addPlanRow({.boat = boat, .everyDistance = 300, .nextDistance = 2850, .state = "X", .task = filter});
    addPlanRow({.boat = boat, .nextDate = today + 20, .task = antifouling});                  // not overdue
    addPlanRow({.boat = other, .nextDate = today - 3, .state = "X", .task = antifouling});    // another boat's

    CENTINFO.clear();
    CEN::DESCRIPCION = "Amarra anual";
    QCOMPARE(Access::CENTINFO.Insert(), Benign);
    // The key ties the obligations below to their description, which is how "Amarra anual" gets
    // into the list.
    const qint64 mooring = CEN::TIPO.get();
    OBLIGACI.clear();
    OBL::TIPO = mooring;
    OBL::FECHA = db::dayNumber(2026, 3, 1);
    OBL::SALDO = db::Dec::fromUnits(150000, 2);
    OBL::CODIDENT = other;   // obligations of every boat
    OBL::OBSERVACION = "Club náutico";
    QCOMPARE(Access::OBLIGACI.Insert(), Benign);
    // This one belongs to the current boat, so its absence from the list can't be put down to the
    // boat filter.
    OBLIGACI.clear();
    OBL::TIPO = mooring;
    OBL::FECHA = db::dayNumber(2026, 1, 1);
    OBL::ESTADO = "X";   // settled
    OBL::CODIDENT = boat;
    QCOMPARE(Access::OBLIGACI.Insert(), Benign);

    DETPROBL.clear();
    DPB::FECHA = db::dayNumber(2026, 2, 14);
    DPB::DESCRIPROBL = "Pierde aceite el motor de babor";
    DPB::CODIDENT = other;
    QCOMPARE(Access::DETPROBL.Insert(), Benign);
    DETPROBL.clear();
    DPB::FECHA = db::dayNumber(2026, 2, 1);
    DPB::DESCRIPROBL = "Bomba de achique";
    DPB::FECSOLU = db::dayNumber(2026, 2, 3);   // solved
    DPB::CODIDENT = boat;
    QCOMPARE(Access::DETPROBL.Insert(), Benign);

    test::WindowScript script;
    // A failed QCOMPARE in here returns from the lambda only; the test function itself carries on
    // after it.
    script.then(QStringLiteral("WindowTareaProgAtra"), [&](ui::Window& w) {
        auto& alert = static_cast<shell::StartupAlert&>(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("ATENCION"));
        // by next date: the task without a date first
        QCOMPARE(rows(alert.tasks()),
                 (QList<QStringList>{{"Filtro de gasoil", "", "2850 mn", "150 mn"},
                                     {"Cambio de aceite", ui::Picture(QStringLiteral("@d06")).formatDate(today - 10),
                                      "200 hrs.", "10 días"}}));
        // every boat's obligations and incidents, each with its boat named
        QCOMPARE(rows(alert.obligations()),
                 (QList<QStringList>{{"01/03/2026", "Amarra anual", "Bonanza", "1500.00", "Club náutico"}}));
        QCOMPARE(rows(alert.incidents()),
                 (QList<QStringList>{{"14/02/2026", "Pierde aceite el motor de babor", "Bonanza", ""}}));
        QStringList values;
        // Takes the first group box found and its labels in child order, so adding or reordering
        // labels there changes the expected list.
        for (const QLabel* l : w.findChild<QGroupBox*>()->findChildren<QLabel*>())
            values << l->text();
        // the hour meter whole, its minutes too, though its picture shows whole hours
        QCOMPARE(values, (QStringList{"Fecha:", ui::Picture(QStringLiteral("@d06")).formatDate(today), "Cuenta hrs.", "250.15",
                                      "Cuenta", "mn", "3000"}));
    });
    ui::callProcedure(QStringLiteral("WindowTareaProgAtra"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

void StartupAlertTest::dontShowAgain_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("continued");   // "Continuar", or the window's close box
    QTest::addColumn<QString>("scan");
    // Only the tick together with "Continuar" clears the stored flag. Closing the window drops the
    // tick, and the flag stays "S".
    QTest::newRow("ticked, Continuar") << true << true << "";
    QTest::newRow("not ticked, Continuar") << false << true << "S";
    QTest::newRow("ticked, closed") << true << false << "S";
}

void StartupAlertTest::dontShowAgain()
{
    QFETCH(bool, ticked);
    QFETCH(bool, continued);
    QFETCH(QString, scan);
    test::Fixture fixture;
    addSettings(0, true, QStringLiteral("mn"));
    // the settings buffer may be in a form's hands meanwhile
    INICIAL.clear();
    // A value put in the buffer but never stored, to show whether the alert disturbs the buffer
    // while it saves its own flag.
    INI::UNIVOL = "gal";
    test::WindowScript script;
    script.then(QStringLiteral("WindowTareaProgAtra"), [&](ui::Window& w) {
        auto& alert = static_cast<shell::StartupAlert&>(w);
        QCOMPARE(alert.dontShowAgain()->text(), QStringLiteral("No volver a mostrar este mensaje "));
        QVERIFY(!alert.dontShowAgain()->isChecked());
        alert.dontShowAgain()->setChecked(ticked);
        if (continued)
            test::click(w, QStringLiteral("Continuar"));
        else
            w.close();
    });
    ui::callProcedure(QStringLiteral("WindowTareaProgAtra"));
    // Must come before readSettings, which loads the stored record over the buffer. The unit
    // checked last shows that saving the flag did not write the cleared buffer over the other
    // settings.
    QCOMPARE(INI::UNIVOL.get(), QStringLiteral("gal"));
    QVERIFY(readSettings());
    QCOMPARE(INI::VERTARPRG.get(), scan);
    QCOMPARE(INI::UNIDISTAN.get(), QStringLiteral("mn"));
}

// The moc output is included after this because a class with Q_OBJECT defined in a .cpp file needs
// its generated code in the same translation unit.
KELN_TEST_MAIN(StartupAlertTest)
#include "tst_startup_alert.moc"
