// The lists of what is due: overdue by date, pending by next date, and overdue by
// the hour meter or the distance counter, driven as a user would.
#include "plan_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "platform/db/calendar.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace plandata;

namespace {

// Each name serves twice: to call the procedure and to tell the window script which window its
// step is for.
const QString overdueList = QStringLiteral("BrowseTareaManteAtrasadas");
const QString pendingList = QStringLiteral("BrowseTareaMantePorHacer");
const QString hoursList = QStringLiteral("BrowseTareaManteAtrasadasxHrs");
const QString distanceList = QStringLiteral("BrowseTareaManteAtrasadasxKms");

// The values are passed to setCurrentTab as tab positions, so their order must stay that of the
// tabs in the list windows.
enum Tab { Boat, Engine, Leg, Secondary, Accessory, Part };

// The cast is unchecked: it holds only for the window of one of the list procedures, and another
// kind of window would give undefined behaviour.
ui::ListWindow& asList(ui::Window& w)
{
    return static_cast<ui::ListWindow&>(w);
}

// Reads the first column, the task's name, from top to bottom. It leaves the list on the tab it
// was asked for, so a caller that then reads cells or selects a row must first go back to the tab
// it means.
QStringList names(ui::ListWindow& w, int tab = Boat)
{
    w.list().setCurrentTab(tab);
    QStringList out;
    for (int r = 0; r < w.list().rowCount(); ++r)
        out << w.list().cellText(r, 0);
    return out;
}

// The current boat with its counters.
qint32 boatWithCounters(const char* hourMeter, const char* distance)
{
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    regdata::readBoat(boat);
    // The counters are given as text so that decimals such as "120.30" are exact; the counter
    // lists compare whole next values with them.
    BAR::HSACTUAL = regdata::dec(hourMeter);
    BAR::KMACTUALES = regdata::dec(distance);
    test::written(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    GLO::UNIDISTAN = "mn";
    return boat;
}

// Formats a day number for the texts expected in the cells, so that they can be built from today's
// date.
QString date(qint32 day)
{
    return ui::Picture(QStringLiteral("@d06")).formatDate(day);
}

// Opens a list and runs `look` on it, then closes it.
void withList(const QString& procedure, const std::function<void(ui::ListWindow&, test::WindowScript&)>& look)
{
    test::WindowScript script;
    // The step is registered before the procedure is called, because the window it acts on opens
    // during that call. A failed check inside `look` returns only from `look`, so "Cerrar" is
    // still clicked and the list does not stay open.
    script.then(procedure, [&](ui::Window& w) {
        look(asList(w), script);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(procedure);
}

} // namespace

// Each test makes a Fixture and a current boat with known counters, adds plan rows on either side
// of a list's limit, and then checks through withList which of them the window shows. Dates are
// offsets from today, so the rows keep their place relative to the limit on whatever day the tests
// run.
class DueListsTest : public QObject {
    Q_OBJECT
private slots:
    void overdueByDate();
    void pendingByNextDate();
    void overdueByCounter_data();
    void overdueByCounter();
    void emptyListsActOnNothing_data();
    void emptyListsActOnNothing();
};

// Next dates up to today, today's too though it is not marked; a task overdue only
// by its hours is not here; its texts; performing a task takes it off the list.
void DueListsTest::overdueByDate()
{
    test::Fixture fixture;
    const qint32 boat = boatWithCounters("500", "0");
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 today = db::today();
    // Its id is kept because the row is read again after the list closes, to see that it is still
    // unmarked.
    const qint32 dueToday = addRow({.boat = boat, .nextDate = today, .task = worksdata::addTask("Impulsor"),
                                    .engine = engine});
    // Three days overdue, with figures that agree: last done at 350 hours and repeated every 100,
    // it is next due at 450. The last performance goes in through the extra function, after the
    // row's own fields are in the buffer.
    addRow({.boat = boat, .nextDate = today - 3, .everyHours = 100, .nextHours = 450,
            .task = worksdata::addTask("Antifouling"), .periods = "M"},
           [&] {
               PRO::ULTFECHA = today - 33;
               PRO::HSUSOULT = 350;
               PRO::KMUSOULT = 1000;
           });
    // The meter reads 500 and the task was due at 100, but its date is ten days ahead, so a list
    // by date must leave it out. The three rows after it each miss for another reason: no date,
    // finished, another boat.
    addRow({.boat = boat, .nextDate = today + 10, .everyHours = 50, .nextHours = 100,
            .task = worksdata::addTask("Solo por horas")});
    addRow({.boat = boat, .task = worksdata::addTask("Sin fecha")});
    addRow({.boat = boat, .nextDate = today - 1, .state = "F", .task = worksdata::addTask("Nunca más")});
    addRow({.boat = regdata::addBoat(QStringLiteral("Otra")), .nextDate = today - 1,
            .task = worksdata::addTask("De otro barco")});
    // Set after the second boat was added, so that the list opens for Alondra.
    GLO::NROINTERNO = boat;

    withList(overdueList, [&](ui::ListWindow& l, test::WindowScript& script) {
        QCOMPARE(l.windowTitle(), QStringLiteral("Tareas de mantenimiento atrasadas del Alondra"));
        // Earliest next date first: three days ago comes before today, although "Impulsor" was
        // entered first.
        QCOMPARE(names(l), (QStringList{"Antifouling", "Impulsor"}));
        QCOMPARE(l.list().cellText(0, 1), QStringLiteral("Mensual-  100hr"));
        // 31 characters shown at the column's 25
        QCOMPARE(l.list().cellText(0, 2), (date(today - 33) + QStringLiteral("-  350hr-     1")));
        QCOMPARE(l.list().cellText(0, 3), (date(today - 3) + QStringLiteral("-  450hr")));
        // An engine's task appears both among the boat's and on the engine tab; a tab with no task
        // of its kind is empty.
        QCOMPARE(names(l, Engine), QStringList{"Impulsor"});
        QCOMPARE(names(l, Leg), QStringList());

        // The last call to names() left the leg tab open, which has no rows. Row 0 of the boat tab
        // is "Antifouling", the task about to be performed.
        l.list().setCurrentTab(Boat);
        l.list().setCurrentIndex(0);
        // This step too must be in the script before the click, which opens the form for the work.
        // Saving it there moves the task's next date on, and the list has to show that without
        // being opened again.
        script.then(QStringLiteral("AltaTrabajos"), [](ui::Window& f) { test::click(f, QStringLiteral("Grabar")); });
        test::click(l, QStringLiteral("Realizar Tarea"));
        QCOMPARE(names(l), QStringList{"Impulsor"});
    });
    // listed as due, yet not marked: the mark waits for tomorrow
    QVERIFY(readRow(dueToday));
    QCOMPARE(PRO::ESTADO.get(), QString());
    QVERIFY(fixture.port().isEmpty());
}

// Every task still to do by next date, none first (a hull task too); a task marked
// overdue by its hours in red, selected or not.
void DueListsTest::pendingByNextDate()
{
    test::Fixture fixture;
    const qint32 boat = boatWithCounters("500", "0");
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 today = db::today();
    addRow({.boat = boat, .nextDate = today + 5, .task = worksdata::addTask("Con fecha")});
    // The date is still ahead, but 500 hours on the meter are past the 100 at which it was due, so
    // this is the row expected in red.
    addRow({.boat = boat, .nextDate = today + 10, .everyHours = 50, .nextHours = 100,
            .task = worksdata::addTask("Por horas")});
    addRow({.boat = boat, .task = worksdata::addTask("Motor sin fecha"), .engine = engine});
    addRow({.boat = boat, .task = worksdata::addTask("Casco sin fecha")});
    addRow({.boat = boat, .state = "F", .task = worksdata::addTask("Nunca más")});

    withList(pendingList, [&](ui::ListWindow& l, test::WindowScript&) {
        QCOMPARE(l.windowTitle(), QStringLiteral("Tareas de mantenimiento por hacer del Alondra"));
        // The two tasks without a date come before the dated ones, and between them "Casco"
        // precedes "Motor" although it was entered later.
        QCOMPARE(names(l), (QStringList{"Casco sin fecha", "Motor sin fecha", "Con fecha", "Por horas"}));
        QCOMPARE(names(l, Engine), QStringList{"Motor sin fecha"});
        l.list().setCurrentTab(Boat);
        const QColor red(255, 0, 0);
        // Row 3 is "Por horas" and row 2 "Con fecha". An invalid colour means that the cell sets
        // none of its own. The first two columns and a far one stand for the whole row.
        for (int column : {0, 1, 9}) {
            QCOMPARE(l.list().cellColours(3, column).text, red);
            QVERIFY(!l.list().cellColours(2, column).text.isValid());
        }
        // Selecting the row must not replace its red with the colour of the selection.
        l.list().setCurrentIndex(3);
        QCOMPARE(l.list().cellColours(3, 0).text, red);
    });
}

void DueListsTest::overdueByCounter_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("counter");
    QTest::newRow("hours") << hoursList << "Tareas de mantenimiento atrasadas - (Por Hrs. de uso) del Alondra"
                           << "Valor actual del cuenta horas:" << "120.30";
    QTest::newRow("distance") << distanceList
                              << "Tareas de mantenimiento atrasadas - (Por Kms. de uso) del Alondra"
                              << "Valor actual del cuenta kilómetros:" << "120.30";
}

// Next values below the counter read as the list opened (equal is not), next values
// 0 once the counter passed them, with an interval only, never a finished task.
void DueListsTest::overdueByCounter()
{
    QFETCH(QString, procedure);
    QFETCH(QString, caption);
    // Decides which pair of fields `add` fills, the hours or the distance. Both counters hold
    // 120.30, so the same five tasks and the same expected names serve both lists.
    const bool hours = procedure == hoursList;
    test::Fixture fixture;
    const qint32 boat = boatWithCounters("120.30", "120.30");
    const auto add = [&](const char* task, int every, int next, const QString& state = {}) {
        addRow(hours ? test::PlanRow{.boat = boat, .everyHours = every, .nextHours = next, .state = state,
                                     .task = worksdata::addTask(QString::fromUtf8(task))}
                     : test::PlanRow{.boat = boat, .everyDistance = every, .nextDistance = next, .state = state,
                                     .task = worksdata::addTask(QString::fromUtf8(task))});
    };
    // Against 120.30, a next value of 120 is passed and 121 is not. The last two tasks have a next
    // value of 1, long passed, so only the missing interval and the state "F" can keep them out.
    add("Pasada", 100, 120);
    add("Por llegar", 100, 121);
    add("Desde cero", 100, 0);
    add("Sin intervalo", 0, 1);
    add("Nunca más", 100, 1, QStringLiteral("F"));

    withList(procedure, [&](ui::ListWindow& l, test::WindowScript&) {
        // QTEST takes the expected title from the data row itself, which is why it is not fetched
        // above.
        QTEST(l.windowTitle(), "title");
        QLabel* shown = nullptr;
        for (QLabel* label : l.findChildren<QLabel*>())
            if (label->text() == caption)
                shown = label;
        QVERIFY(shown);
        bool counterShown = false;
        QFETCH(QString, counter);
        for (QLabel* label : l.findChildren<QLabel*>())
            counterShown = counterShown || label->text() == counter;
        QVERIFY(counterShown);
        // by next date (none), then as entered
        QCOMPARE(names(l), (QStringList{"Pasada", "Desde cero"}));
        // These lists have a single "Imprimir" in place of the summary and detailed listings;
        // test::button gives null for a caption the window lacks.
        QVERIFY(!test::button(l, QStringLiteral("Listado resumido")));
        test::click(l, QStringLiteral("Imprimir"));
        QCOMPARE(fixture.printing().previews().size(), 1);
        QCOMPARE(fixture.printing().lastPreview().title, QStringLiteral("Listado de tareas progamadas"));
    });
}

// Names, for each list, the buttons that work on its tasks and so must be disabled when there are
// none.
void DueListsTest::emptyListsActOnNothing_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("buttons");
    const QStringList due{"Ver repuestos necesarios", "Imprimir ficha", "Listado resumido", "Listado detallado",
                          "Todas las fichas", "Realizar Tarea"};
    QTest::newRow("overdue") << overdueList << due;
    QTest::newRow("pending") << pendingList << due;
    QTest::newRow("hours") << hoursList << QStringList{"Imprimir", "Realizar Tarea"};
    QTest::newRow("distance") << distanceList << QStringList{"Imprimir", "Realizar Tarea"};
}

void DueListsTest::emptyListsActOnNothing()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, buttons);
    test::Fixture fixture;
    const qint32 boat = boatWithCounters("0", "0");
    // a task ahead, by date and counters: due in none but the pending list
    if (procedure != pendingList)
        addRow({.boat = boat, .nextDate = db::today() + 5, .everyHours = 10, .nextHours = 10, .everyDistance = 10,
                .nextDistance = 10, .task = worksdata::addTask("Más adelante")});
    withList(procedure, [&](ui::ListWindow& l, test::WindowScript&) {
        QCOMPARE(l.list().rowCount(), 0);
        for (const QString& b : buttons)
            QVERIFY2(!test::button(l, b)->isEnabled(), qPrintable(b));
        // Closing must remain possible on an empty list, and no list offers to add a task.
        QVERIFY(test::button(l, QStringLiteral("Cerrar"))->isEnabled());
        QVERIFY(!test::button(l, QStringLiteral("Agregar")));
    });
    QVERIFY(fixture.port().isEmpty());
}

KELN_TEST_MAIN(DueListsTest)
#include "tst_due_lists.moc"
