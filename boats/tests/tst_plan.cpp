// A component's maintenance plan: the plan-row form (UpdateProgMant), the state it
// stores on OK, who a row belongs to, and the plan list of the five component forms.
#include "boats/plan_list.h"
#include "testsupport/version_now.h"
#include "plan/overdue.h"
#include "platform/db/calendar.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "register_data.h"
#include "testsupport/fixture.h"
#include "testsupport/records.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using boats::PlanComponent;
using boats::PlanHost;
using regdata::asForm;
using sys::Benign;

// Lets PlanHost be a column type in the _data tables and be read back with QFETCH. The macro
// specialises a Qt template, so it has to stay at global scope, outside the anonymous namespace
// below.
Q_DECLARE_METATYPE(boats::PlanHost)

namespace {

const QString planForm = QStringLiteral("UpdateProgMant");
// The trailing space is part of the caption that box() passes on to find the check box.
const QString never = QStringLiteral("No realizar nunca más esta tarea programada ");
// This order decides the order of the list that tickedPeriods() returns, so expected lists with
// more than one caption have to follow it.
const QStringList periodCaptions{"Anual", "Semestral", "Trimestral", "Mensual", "Semanal"};

// Two boats, the second not the current one, with one of each component on it.
struct Register {
    qint32 current = 0;   // boat 1, the current boat
    qint32 boat = 0;      // boat 2: hour meter 500.30, distance counter 1200
    qint32 engine = 0;
    qint32 otherEngine = 0;
    qint32 leg = 0;
    qint32 secondary = 0;
    qint32 accessory = 0;
    qint32 partOfLeg = 0;      // carries the leg and its engine
    qint32 partOfNothing = 0;
    qint32 task = 0;
    qint32 otherTask = 0;

    // Built in order of dependence: the boats, then what hangs on boat 2, then the parts that name
    // those ids. A failed check returns from the constructor and leaves the ids after it at 0.
    Register()
    {
        current = regdata::addBoat(QStringLiteral("Alondra"));
        boat = regdata::addBoat(QStringLiteral("Gaviota"));
        // Boat 2 has to be in the BAR buffer before its meter readings are set, as Update stores
        // what the buffer holds.
        QVERIFY(regdata::readBoat(boat));
        BAR::HSACTUAL = regdata::dec("500.30");
        BAR::KMACTUALES = regdata::dec("1200");
        QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
        engine = regdata::addEngine(boat, 1);
        otherEngine = regdata::addEngine(boat, 2);
        leg = regdata::addLeg(engine);
        // One class serves both the secondary engine and the accessory.
        const qint32 generators = regdata::addClass(QStringLiteral("Generador"));
        secondary = regdata::addSecondaryEngine(boat, generators);
        accessory = regdata::addAccessory(boat, generators);
        // Needs the engine and leg ids assigned above; the second part is stored with both owners
        // at 0.
        partOfLeg = addPart(engine, leg);
        partOfNothing = addPart(0, 0);
        task = addTask(QStringLiteral("Cambio de aceite"));
        otherTask = addTask(QStringLiteral("Cambio de filtros"));
        // Boat 1 becomes the current boat although the components hang on boat 2. A row filed
        // under the current boat by mistake therefore shows up in ownersOf() as a wrong first id.
        GLO::NROINTERNO = current;
        GLO::NOMBRE = "Alondra";
        GLO::UNIDISTAN = "mn";
    }

    // Stores a part with the given owners, 0 meaning none, and answers the id found in the record
    // buffer after the insert. A failed insert answers 0, the same value that stands for "no part"
    // in a plan row.
    static qint32 addPart(qint32 engine, qint32 leg)
    {
        // Clearing first keeps fields of the previously handled part out of the new one.
        PARTES.clear();
        PAR::CODIDENTMOT = engine;
        PAR::CODIDENTPAT = leg;
        return Access::PARTES.Insert() == Benign ? qint32(PAR::CODIDENTPAR.get()) : 0;
    }

    // Works like addPart(): clear the buffer, fill it, insert, then take the new id from the
    // buffer, or 0 if the insert failed.
    static qint32 addTask(const QString& description)
    {
        TAREMANT.clear();
        TAR::DESCRIPCION = description;
        return Access::TAREMANT.Insert() == Benign ? qint32(TAR::CODIDENTTAM.get()) : 0;
    }
};

// A plan row of a component, as stored; answers its id.
qint32 addRow(const PlanComponent& of, test::PlanRow row)
{
    // The component ids overwrite whatever the caller put in the row, so callers give just the
    // other fields, such as boat, task and dates.
    row.engine = of.engine;
    row.leg = of.leg;
    row.secondaryEngine = of.secondaryEngine;
    row.accessory = of.accessory;
    row.part = of.part;
    // The id comes from the PRO buffer, which holds the new row after the insert. The new row also
    // stays current in PROGMANT, which lets a test take its version straight after this call.
    return test::addPlanRow(row) ? qint32(PRO::CODINTMANTE.get()) : 0;
}

// Fetches by id and leaves the row in the PRO buffer, where callers then read the fields. It
// answers false once the row is gone, which is how a test proves that a delete reached it.
bool readRow(qint32 id)
{
    PROGMANT.clear();
    PRO::CODINTMANTE = id;
    return Access::PROGMANT.TryFetch(PRO::PORMANTENIMIENTO) == Benign;
}

// The stored row's boat and the ids of its component, in the order of PlanComponent.
QList<qint32> ownersOf(qint32 id)
{
    // A missing row gives an empty list, which can never equal the six ids a caller expects.
    if (!readRow(id))
        return {};
    return {qint32(PRO::CODIDENT.get()),     qint32(PRO::CODIDENTMOT.get()), qint32(PRO::CODIDENTPAT.get()),
            qint32(PRO::CODIDENTSEC.get()),  qint32(PRO::CODIDENTACC.get()), qint32(PRO::CODIDENTPAR.get())};
}

// The cast gives null for a button that is not a check box. windowOfTheForm tests for that; other
// callers use the pointer directly.
QCheckBox* box(QWidget& w, const QString& caption)
{
    return qobject_cast<QCheckBox*>(test::button(w, caption));
}

// Lists the ticked captions in the order of periodCaptions, whatever the order in which they were
// clicked.
QStringList tickedPeriods(QWidget& w)
{
    QStringList out;
    for (const QString& caption : periodCaptions)
        if (box(w, caption)->isChecked())
            out << caption;
    return out;
}

// Picks a task in SelectTareaMant, at the given row of its list.
void pickTask(test::WindowScript& script, int row)
{
    // The step has to be queued before the click that opens the list, because that click returns
    // when the list has closed again. The row counts from 0 in the order shown: 0 is "Cambio de
    // aceite", 1 is "Cambio de filtros".
    script.then(QStringLiteral("SelectTareaMant"), [row](ui::Window& pick) {
        static_cast<ui::ListWindow&>(pick).list().setCurrentIndex(row);
        test::click(pick, QStringLiteral("&Seleccionar"));
    });
}

// Closes SelectTareaMant without a choice.
void closeTaskList(test::WindowScript& script)
{
    script.then(QStringLiteral("SelectTareaMant"),
                [](ui::Window& pick) { test::click(pick, QStringLiteral("Cerrar")); });
}

// Calls the form on a stored row with a request; the action drives it.
void callOnRow(qint32 id, int request, test::WindowScript& script, test::WindowScript::Action action)
{
    // The form works on the row in the PRO buffer, so the row is read first, whatever the request.
    // For an insert this means that the buffer still holds the stored row as the form is called.
    QVERIFY(readRow(id));
    script.then(planForm, std::move(action));
    // The request travels in a global and must be set before the call. When the call returns the
    // form has closed, and GLOBALRESPONSE tells how it ended.
    GLOBALREQUEST = request;
    ui::callProcedure(planForm);
}

// A window holding the plan list of a component, as a component form's tab does.
struct Host {
    // Owns the plan list through Qt's parent link, so the pointer below is valid as long as this
    // window and needs no delete.
    QWidget window;
    boats::PlanList* plan;

    Host(PlanHost host, const PlanComponent& component)
    {
        plan = new boats::PlanList(host, &window);
        // The component is captured by value: the list asks for it after the constructor has
        // returned, when the reference passed in may point to nothing.
        plan->setComponent([component] { return component; });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(plan);
        // The window is sized and shown so that the tests can click its buttons and give its table
        // the keyboard focus.
        window.resize(900, 300);
        window.show();
    }
    ui::BrowseList& list() { return plan->list(); }
};

// Turns a day number into the text of the date picture. The tests use it both to type a date into
// the form and to compare a date cell of the list.
QString dateText(qint32 day)
{
    return ui::Picture(QStringLiteral("@d06")).formatDate(day);
}

// The component of each form's list in the register.
PlanComponent componentOf(const Register& r, PlanHost host)
{
    // A leg is given together with its engine, and a part with its leg and engine, just as the
    // plan rows of these components store them. The other ids stay 0.
    switch (host) {
    case PlanHost::Engine: return {.engine = r.engine};
    case PlanHost::Leg: return {.engine = r.engine, .leg = r.leg};
    case PlanHost::SecondaryEngine: return {.secondaryEngine = r.secondary};
    case PlanHost::Accessory: return {.accessory = r.accessory};
    case PlanHost::Part: return {.engine = r.engine, .leg = r.leg, .part = r.partOfLeg};
    }
    // Reached for a value outside the enumeration; the empty component then names no owner.
    return {};
}

qint32 idOfHighlighted(Host& host)
{
    // Reading the selection brings the highlighted row into the PRO buffer, replacing what was
    // there, and the id is taken from it.
    host.list().readSelection();
    return qint32(PRO::CODINTMANTE.get());
}

} // namespace

// One data folder and register for every test: each starts with an empty plan.
test::Fixture* shared = nullptr;
Register* plans = nullptr;

// Reaches the form by two routes. The tests up to cancelledInsertLeavesNoRow call it directly,
// with the request in GLOBALREQUEST, while the later ones go through the buttons and keys of a
// plan list in a Host. planPeriod and planReach need neither: they check plain functions.
class PlanTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The fixture comes first because the register stores its rows in the fixture's data
        // folder.
        shared = new test::Fixture;
        plans = new Register;
    }
    void cleanupTestCase()
    {
        // Taken down in the reverse order of initTestCase().
        delete plans;
        delete shared;
    }
    // QTest runs this before each test function and again before each row of its data table, so no
    // case sees the plan rows of the one before.
    void init()
    {
        // Walks the whole table in record order and deletes row by row. The register's own tables
        // are left alone, so a boat or part added inside a test stays for the later ones; exact
        // counts are therefore taken on the plan, not on the register.
        Access::PROGMANT.SetRecordOrder();
        while (Access::PROGMANT.TryNext() == Benign)
            QCOMPARE(Relate::PROGMANT.Delete(false), Benign);
        // Drops the messages of the previous case. Tests that compare the number of questions, or
        // expect none, count from here.
        shared->port().clear();
        // Puts boat 1 back as the current boat and clears any request left over from the last
        // call.
        GLO::NROINTERNO = plans->current;
        GLOBALREQUEST = 0;
    }

    void planPeriod_data();
    void planPeriod();
    void planReach_data();
    void planReach();

    void windowOfTheForm();
    void stateOnOk_data();
    void stateOnOk();
    void periodBoxes();
    void neverBoxAsTheFormOpens_data();
    void neverBoxAsTheFormOpens();
    void taskPickedWithItsButton();
    void deletedTaskStopsTheSave();
    void viewWritesNothing();
    void deleteAsksFirstAndTakesTheSteps();
    void cancelledInsertLeavesNoRow();

    void newRowsBelongToTheirComponent_data();
    void newRowsBelongToTheirComponent();
    void rowOfAnotherBoatsEngine();
    void changedRowKeepsItsPartAndBoat_data();
    void changedRowKeepsItsPartAndBoat();
    void deleteFromTheListAsksFirst();
    void listOfEachHost_data();
    void listOfEachHost();
    void insertAndDeleteKeys_data();
    void insertAndDeleteKeys();
};

void PlanTest::planPeriod_data()
{
    // One letter for each ticked period: A, S, T, M and W stand for the captions from "Anual" to
    // "Semanal". The test looks for each letter with contains(), so their order in the string is
    // of no account.
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << "" << "";
    QTest::newRow("annual") << "A" << "Anual";
    QTest::newRow("weekly") << "W" << "Semanal";
    // a row stored with more than one period shows the last of them
    QTest::newRow("annual and monthly") << "AM" << "Mensual";
    // With all five set the weekly one wins, being last in the order.
    QTest::newRow("all") << "ASTMW" << "Semanal";
    QTest::newRow("semiannual and quarterly") << "ST" << "Trimestral";
}

void PlanTest::planPeriod()
{
    QFETCH(QString, ticked);
    QFETCH(QString, name);
    QCOMPARE(boats::planPeriod(ticked.contains('A'), ticked.contains('S'), ticked.contains('T'), ticked.contains('M'),
                               ticked.contains('W')),
             name);
}

void PlanTest::planReach_data()
{
    // The expected texts include their trailing spaces, as the comparison is exact.
    QTest::addColumn<qint64>("hours");
    QTest::addColumn<qint64>("distance");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("reach");
    QTest::newRow("hours only") << qint64(250) << qint64(0) << "mn" << "las 250 hs.";
    // The unit fills six places: "mn" is followed by four spaces, while "millas" in the next row
    // fits exactly. Both texts come to 15 characters.
    QTest::newRow("distance only") << qint64(0) << qint64(1500) << "mn" << "los 1500 mn    ";
    QTest::newRow("distance only, a long unit") << qint64(0) << qint64(1200) << "millas" << "los 1200 millas";
    // the unit is cut off: exactly 25 characters
    QTest::newRow("both") << qint64(150) << qint64(1200) << "mn" << "las 150 hs. ó a los 1200 ";
    // "las 5 hs." has 9 characters, " ó a los " 9 more, "12 " brings it to 21. The padded unit
    // would end at 27, so two of its four spaces are cut off.
    QTest::newRow("both, short numbers") << qint64(5) << qint64(12) << "km" << "las 5 hs. ó a los 12 km  ";
    // The cut can fall inside a number: 22 characters are used before the distance, which leaves
    // room for 123 out of 123456.
    QTest::newRow("both, long numbers") << qint64(99999) << qint64(123456) << "mn" << "las 99999 hs. ó a los 123";
    QTest::newRow("neither") << qint64(0) << qint64(0) << "mn" << "";
    // Zero and negative values are treated alike: neither part of the text is written.
    QTest::newRow("negative values are not set") << qint64(-5) << qint64(-10) << "mn" << "";
}

void PlanTest::planReach()
{
    QFETCH(qint64, hours);
    QFETCH(qint64, distance);
    QFETCH(QString, unit);
    QFETCH(QString, reach);
    QCOMPARE(boats::planReach(hours, distance, unit), reach);
    // The limit of 25 characters is checked for every data row, apart from the exact text.
    QVERIFY(boats::planReach(hours, distance, unit).size() <= 25);
}

void PlanTest::windowOfTheForm()
{
    const Register& r = *plans;
    // The row has a task but no period, which is why the period boxes are all expected empty
    // further down.
    const qint32 id = addRow({.engine = r.engine}, {.boat = r.boat, .task = r.task});
    test::WindowScript script;
    callOnRow(id, sys::ChangeRecord, script, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambiar mantenimiento programado"));
        QCOMPARE(form.tabWidget()->tabText(0), QStringLiteral("Descripción de la tarea"));
        QCOMPARE(form.tabWidget()->tabText(1), QStringLiteral("Observaciones"));
        // The task appears through its description, looked up from the code stored in the row.
        QCOMPARE(form.lookups().first()->description->text(), QStringLiteral("Cambio de aceite"));
        QCOMPARE(form.lookups().first()->button->toolTip(), QStringLiteral("Abre ventana de tareas definidas"));
        QVERIFY(!form.control(PRO::CODIDENTTAM));   // the code is not on the window
        QStringList texts;
        for (QLabel* l : w.findChildren<QLabel*>())
            texts << l->text();
        // "mn de uso" contains the distance unit that Register put in GLO::UNIDISTAN; with another
        // unit there this label would read differently.
        for (const char* text : {"Tarea:", "Frecuencia del mantenimiento:", "Cada:", "Hrs. de uso", "mn de uso",
                                 "Fecha de la próxima realización:", "Al llegar a las:", "Al llegar a los:"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        QStringList groups;
        for (QGroupBox* g : w.findChildren<QGroupBox*>())
            groups << g->title();
        QVERIFY(groups.contains(QStringLiteral("Frecuencia del mantenimiento")));
        QVERIFY(box(w, never));
        QCOMPARE(tickedPeriods(w), QStringList());
        // Cancel closes the form and gives the RequestCancelled checked after the call.
        test::click(w, QStringLiteral("Cancelar"));
    });
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);

    // The same form is called again with an insert request, which changes its title. The action
    // clicks nothing this time; it just looks at the title.
    GLOBALREQUEST = sys::InsertRecord;
    script.then(planForm, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Agregar tarea de mantenimiento programado"));
    });
    ui::callProcedure(planForm);
    QVERIFY(ui::isRegistered(planForm));
}

void PlanTest::stateOnOk_data()
{
    // The columns from "stored" to "nextDistance" describe the row before the form opens.
    // neverAgain is how the box has to stand when OK is clicked, and state is what must be stored
    // then.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("nextDay");   // from today; 0: no date
    QTest::addColumn<int>("everyHours");
    QTest::addColumn<int>("nextHours");
    QTest::addColumn<int>("everyDistance");
    QTest::addColumn<int>("nextDistance");
    QTest::addColumn<bool>("neverAgain");
    QTest::addColumn<QString>("state");
    const int yesterday = -1;
    // A marker of its own is needed since 0, the natural offset for today, already means that the
    // row has no date.
    const int today = 1000;   // stands for today's date itself
    // the row's boat stands at 500.30 hours and 1200 distance units
    QTest::newRow("ticked, past date") << "" << -30 << 0 << 0 << 0 << 0 << true << "F";
    // The tick outranks everything else: an X row becomes F, and in the row above a date 30 days
    // past does not turn F into X.
    QTest::newRow("ticked, no date") << "X" << 0 << 0 << 0 << 0 << 0 << true << "F";
    // A task due today is not overdue yet; the next row, one day earlier, is.
    QTest::newRow("due today") << "" << today << 0 << 0 << 0 << 0 << false << "";
    QTest::newRow("due yesterday") << "" << yesterday << 0 << 0 << 0 << 0 << false << "X";
    QTest::newRow("no date") << "" << 0 << 0 << 0 << 0 << 0 << false << "";
    // X is not permanent. OK works the state out again, so a date moved ten days ahead clears it.
    QTest::newRow("overdue row moved ahead") << "X" << 10 << 0 << 0 << 0 << 0 << false << "";
    // Unticking the box does not simply empty the state: the date three days back makes the row X
    // at once.
    QTest::newRow("F row unticked, past date") << "F" << -3 << 0 << 0 << 0 << 0 << false << "X";
    QTest::newRow("F row unticked, date ahead") << "F" << 3 << 0 << 0 << 0 << 0 << false << "";
    // The boat stands at 500.30, so 500 has been passed and 501 in the next row has not.
    QTest::newRow("hours passed") << "" << 0 << 100 << 500 << 0 << 0 << false << "X";
    QTest::newRow("hours not reached") << "" << 0 << 100 << 501 << 0 << 0 << false << "";
    // The next reading of 400 lies below 500.30, yet it does not count, because the row has no
    // hours interval.
    QTest::newRow("hours passed, no hours interval") << "" << 0 << 0 << 400 << 0 << 0 << false << "";
    // 40000 does not fit a signed 16-bit number: it would wrap to -25536, fall below 500.30 and
    // wrongly give X.
    QTest::newRow("past 32767 hours") << "" << 0 << 500 << 40000 << 0 << 0 << false << "";
    // Distance follows the same pattern as hours: an interval is set and 1100 lies below the
    // boat's 1200.
    QTest::newRow("distance passed") << "" << 0 << 0 << 0 << 300 << 1100 << false << "X";
    // One limit passed is enough; the date 20 days ahead does not hold back the hours.
    QTest::newRow("hours passed, date ahead") << "" << 20 << 100 << 450 << 0 << 0 << false << "X";
}

// The state stored on OK, on a change of a row of boat 2's engine while boat 1 is
// current; the start-up scan of boat 2 then leaves the state as OK stored it.
void PlanTest::stateOnOk()
{
    QFETCH(QString, stored);
    QFETCH(int, nextDay);
    QFETCH(int, everyHours);
    QFETCH(int, nextHours);
    QFETCH(int, everyDistance);
    QFETCH(int, nextDistance);
    QFETCH(bool, neverAgain);
    QFETCH(QString, state);
    test::Fixture& fixture = *shared;
    const Register& r = *plans;
    const qint32 today = db::today();
    // Resolves the offset: 0 stays 0 for no date, 1000 gives today, and -30 gives the day 30 days
    // ago.
    const qint32 nextDate = nextDay == 0 ? 0 : nextDay == 1000 ? today : today + nextDay;
    // Boat 2 is the one that Register gave meter readings, so the cases with hours or distance
    // passed depend on the form taking the row's boat and not the current one.
    const qint32 id = addRow({.engine = r.engine}, {.boat = r.boat,
                                                    .nextDate = nextDate,
                                                    .everyHours = everyHours,
                                                    .nextHours = nextHours,
                                                    .everyDistance = everyDistance,
                                                    .nextDistance = nextDistance,
                                                    .state = stored,
                                                    .task = r.task});
    test::WindowScript script;
    callOnRow(id, sys::ChangeRecord, script, [&](ui::Window& w) {
        // The box opens ticked for F alone; X and an empty state leave it empty.
        QCOMPARE(box(w, never)->isChecked(), stored == "F");
        // A click toggles the box, so it is clicked just when it differs from the wanted value. An
        // F row with neverAgain true would otherwise end up unticked.
        if (box(w, never)->isChecked() != neverAgain)
            test::click(w, never);
        test::click(w, QStringLiteral("OK"));
    });
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QVERIFY(readRow(id));
    QCOMPARE(PRO::ESTADO.get(), state);
    QCOMPARE(qint32(PRO::PROXHSUSO.get()), nextHours);   // hour counts past a SHORT's range stay
    // The scan applies its own check to the same row and day. A state that changed here would mean
    // that the form and the scan disagree on what is overdue.
    plan::markOverdueTasks(r.boat, today);
    // The row is read again so that the comparison sees the table and not the buffer left from
    // before the scan.
    QVERIFY(readRow(id));
    QCOMPARE(PRO::ESTADO.get(), state);
    // Neither the form nor the scan may have put up a message.
    QVERIFY(fixture.port().isEmpty());
}

void PlanTest::periodBoxes()
{
    const Register& r = *plans;
    // a row stored with two periods opens with the first only
    const qint32 id = addRow({.engine = r.engine}, {.boat = r.boat, .task = r.task, .periods = "AM"});
    test::WindowScript script;
    callOnRow(id, sys::ChangeRecord, script, [&](ui::Window& w) {
        // The form and the list differ on a row stored with "AM": the form opens with "Anual", the
        // first, while planPeriod() names "Mensual", the last.
        QCOMPARE(tickedPeriods(w), QStringList{"Anual"});
        // Ticking one period clears the one ticked before, as with option buttons.
        test::click(w, QStringLiteral("Mensual"));
        QCOMPARE(tickedPeriods(w), QStringList{"Mensual"});
        // Unlike option buttons, a second click on the ticked box clears it and leaves no period
        // at all.
        test::click(w, QStringLiteral("Mensual"));
        QCOMPARE(tickedPeriods(w), QStringList());
        test::click(w, QStringLiteral("Semanal"));
        test::click(w, QStringLiteral("Trimestral"));
        QCOMPARE(tickedPeriods(w), QStringList{"Trimestral"});
        test::click(w, QStringLiteral("OK"));
    });
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QVERIFY(readRow(id));
    // The five fields joined give a single "X" just when one of them holds it and the other four
    // are empty, so this also proves that the old A and M marks are gone. The next line tells
    // which field it is.
    QCOMPARE(PRO::ANUAL.get() + PRO::SEMESTRAL.get() + PRO::TRIMESTRAL.get() + PRO::MENSUAL.get() + PRO::SEMANAL.get(),
             QStringLiteral("X"));
    QCOMPARE(PRO::TRIMESTRAL.get(), QStringLiteral("X"));

    // unticking the only period leaves the row without one
    callOnRow(id, sys::ChangeRecord, script, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Trimestral"));
        test::click(w, QStringLiteral("OK"));
    });
    QVERIFY(readRow(id));
    // An unticked period is stored as an empty field.
    QCOMPARE(PRO::TRIMESTRAL.get(), QString());
}

void PlanTest::neverBoxAsTheFormOpens_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ticked");
    // callOnRow() leaves an F row in the buffer before the insert, so this case shows that a new
    // row does not take over the tick.
    QTest::newRow("insert") << int(sys::InsertRecord) << "F" << false;
    QTest::newRow("change of a row never to be done") << int(sys::ChangeRecord) << "F" << true;
    QTest::newRow("view of a row never to be done") << int(sys::ViewRecord) << "F" << true;
    // X is a state too, but the box stands for F alone.
    QTest::newRow("change of an overdue row") << int(sys::ChangeRecord) << "X" << false;
}

void PlanTest::neverBoxAsTheFormOpens()
{
    QFETCH(int, request);
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    const Register& r = *plans;
    const qint32 id = addRow({.engine = r.engine}, {.boat = r.boat, .state = stored, .task = r.task});
    test::WindowScript script;
    // Filled from inside the action, because the window can no longer be asked once the call has
    // returned.
    bool shown = false;
    callOnRow(id, request, script, [&](ui::Window& w) { shown = box(w, never)->isChecked(); });
    // Checked before the value: if the form had not opened, shown would still be false and the
    // cases that expect false would pass.
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(shown, ticked);
}

void PlanTest::taskPickedWithItsButton()
{
    const Register& r = *plans;
    const qint32 id = addRow({.engine = r.engine}, {.boat = r.boat, .task = r.task});
    test::WindowScript script;
    callOnRow(id, sys::ChangeRecord, script, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        // closed without a choice, the row keeps its task
        closeTaskList(script);
        // The step for the list is queued while the form is already open, just before the click
        // that needs it. The click comes back after the list has closed, so the description can be
        // compared on the next line.
        QTest::mouseClick(form.lookups().first()->button, Qt::LeftButton);
        QCOMPARE(form.lookups().first()->description->text(), QStringLiteral("Cambio de aceite"));
        // the list is in the order of the descriptions: "Cambio de filtros" second
        pickTask(script, 1);
        QTest::mouseClick(form.lookups().first()->button, Qt::LeftButton);
        QCOMPARE(form.lookups().first()->description->text(), QStringLiteral("Cambio de filtros"));
        test::click(w, QStringLiteral("OK"));
    });
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readRow(id));
    // The form shows only the description, so the stored code proves that the choice reached the
    // row.
    QCOMPARE(qint32(PRO::CODIDENTTAM.get()), r.otherTask);
}

void PlanTest::deletedTaskStopsTheSave()
{
    const Register& r = *plans;
    // No task has the id 99, so the row points to nothing. Yesterday's date makes it overdue,
    // which lets the state tell later whether a save took place.
    const qint32 id = addRow({.engine = r.engine}, {.boat = r.boat, .nextDate = db::today() - 1, .task = 99});
    // Relies on the row just added still being the current one in PROGMANT.
    const qint64 version = test::rowVersion(PROGMANT, Access::PROGMANT.currentRowid());
    test::WindowScript script;
    callOnRow(id, sys::ChangeRecord, script, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(form.lookups().first()->description->text(), QString());
        // OK opens the task list by itself when the task cannot be found, so this step has to be
        // waiting before the click.
        closeTaskList(script);
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());   // the form stays, nothing saved
        // Checked here as well, while the form is still open, to show that the list was opened by
        // OK and not by something later.
        KELN_VERIFY_WINDOWS(script);
    });
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    // Reading the row makes it current again, which currentRowid() on the next line needs.
    QVERIFY(readRow(id));
    QCOMPARE(test::rowVersion(PROGMANT, Access::PROGMANT.currentRowid()), version);
    // The row is overdue by its date, so an empty state confirms that OK stored nothing.
    QCOMPARE(PRO::ESTADO.get(), QString());

    // a task picked then is saved
    callOnRow(id, sys::ChangeRecord, script, [&](ui::Window& w) {
        // A single click on OK is enough: it opens the list, takes the chosen task and goes on to
        // complete the save.
        pickTask(script, 0);
        test::click(w, QStringLiteral("OK"));
    });
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QVERIFY(readRow(id));
    QCOMPARE(qint32(PRO::CODIDENTTAM.get()), r.task);
    // The save that went through also marked the row, due yesterday, as overdue.
    QCOMPARE(PRO::ESTADO.get(), QStringLiteral("X"));
}

void PlanTest::viewWritesNothing()
{
    const Register& r = *plans;
    // An overdue date with an empty state: any save would turn the state into X.
    const qint32 id = addRow({.engine = r.engine}, {.boat = r.boat, .nextDate = db::today() - 1, .task = r.task});
    const qint64 version = test::rowVersion(PROGMANT, Access::PROGMANT.currentRowid());
    test::WindowScript script;
    callOnRow(id, sys::ViewRecord, script, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Ver registro"));
        QVERIFY(!form.lookups().first()->button->isEnabled());
        QVERIFY(test::entry(form, PRO::PROXFECHA)->isReadOnly());
        // OK on a view completes nothing to store; the row version compared below would differ
        // after a write.
        test::click(w, QStringLiteral("OK"));
    });
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(script.opened(), QStringList{planForm});   // no pick list
    QVERIFY(readRow(id));
    QCOMPARE(test::rowVersion(PROGMANT, Access::PROGMANT.currentRowid()), version);
    QCOMPARE(PRO::ESTADO.get(), QString());   // not marked by a view
}

void PlanTest::deleteAsksFirstAndTakesTheSteps()
{
    test::Fixture& fixture = *shared;
    const Register& r = *plans;
    const qint32 id = addRow({.engine = r.engine}, {.boat = r.boat, .task = r.task});
    // Two steps hang on the plan row through CODINTMANTE. Their number returns in the text of the
    // second question below.
    for (int step = 1; step <= 2; ++step) {
        PROGMADE.clear();
        DPM::CODINTMANTE = id;
        DPM::NROSECTAR = step;
        QCOMPARE(Access::PROGMADE.Insert(), Benign);
    }
    // The inserts worked on another table; the plan row is read again so that the form deletes
    // this one.
    QVERIFY(readRow(id));
    fixture.port().answerNo();
    GLOBALREQUEST = sys::DeleteRecord;
    // No window step is queued: a delete request is settled by questions, which the fixture's port
    // answers.
    ui::callProcedure(planForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Confirmar Borrado"));
    // After a No both the row and its two steps must still be there.
    QCOMPARE(Access::PROGMANT.Records(), 1);
    QCOMPARE(Access::PROGMADE.Records(), 2);

    QVERIFY(readRow(id));
    // Two answers are needed, one for the general confirmation and one for the question about the
    // steps that would go too.
    fixture.port().answer({true, true});
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(planForm);
    QCOMPARE(fixture.port().last().text, QStringLiteral("Con esta tarea programada se eliminarán también:|"
                                                        "2 detalles de tareas programadas|¿Desea eliminarla igualmente?"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(Access::PROGMANT.Records(), 0);
    QCOMPARE(Access::PROGMADE.Records(), 0);
    // The two answers covered all that was asked.
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

void PlanTest::cancelledInsertLeavesNoRow()
{
    test::WindowScript script;
    script.then(planForm, [&](ui::Window& w) {
        // The row is in the table while the form is still open, so Cancel has to take it out
        // again. The count is exact because init() emptied the plan.
        QCOMPARE(Access::PROGMANT.Records(), 1);   // pre-added
        // Cancel must drop the row even when something has been typed into it.
        test::type(asForm(w), PRO::PORHSUSO, QStringLiteral("100"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(planForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(Access::PROGMANT.Records(), 0);
}

void PlanTest::newRowsBelongToTheirComponent_data()
{
    QTest::addColumn<PlanHost>("host");
    QTest::addColumn<QString>("component");   // which of the register's
    QTest::addColumn<QString>("owners");      // boat, then the five ids, by letter: c current boat, b boat 2,
                                              // e engine, l leg, s secondary engine, a accessory, p part, 0 none
    QTest::newRow("engine of boat 2") << PlanHost::Engine << "engine" << "be0000";
    // Reads as boat 2, engine, leg and three zeros, the order in which ownersOf() answers.
    QTest::newRow("leg, with its engine") << PlanHost::Leg << "leg" << "bel000";
    QTest::newRow("secondary engine") << PlanHost::SecondaryEngine << "secondary" << "b00s00";
    QTest::newRow("accessory") << PlanHost::Accessory << "accessory" << "b000a0";
    QTest::newRow("part of a leg, with its owners") << PlanHost::Part << "part of leg" << "bel00p";
    // This part has no engine or leg that would lead to a boat, so the row falls back on the
    // current one.
    QTest::newRow("part without owner: the current boat") << PlanHost::Part << "part of nothing" << "c0000p";
}

// A row added through a component's list carries the component and what it hangs on,
// and is filed under the component's boat, not the current one.
void PlanTest::newRowsBelongToTheirComponent()
{
    QFETCH(PlanHost, host);
    QFETCH(QString, component);
    QFETCH(QString, owners);
    const Register& r = *plans;
    // Keyed by the text in the "component" column. A key missing here would give an empty
    // component, since value() answers a default for it.
    const QHash<QString, PlanComponent> components{
        {"engine", {.engine = r.engine}},
        {"leg", {.engine = r.engine, .leg = r.leg}},
        {"secondary", {.secondaryEngine = r.secondary}},
        {"accessory", {.accessory = r.accessory}},
        {"part of leg", {.engine = r.engine, .leg = r.leg, .part = r.partOfLeg}},
        {"part of nothing", {.part = r.partOfNothing}},
    };
    Host h(host, components.value(component));
    // The list starts empty, so the row found after the insert is the new one.
    QCOMPARE(h.list().rowCount(), 0);
    test::WindowScript script;
    script.then(planForm, [&](ui::Window& w) {
        // The task is chosen with the form's button before OK, so OK finds a task and has no need
        // to open the list itself.
        pickTask(script, 0);
        QTest::mouseClick(asForm(w).lookups().first()->button, Qt::LeftButton);
        test::click(w, QStringLiteral("OK"));
    });
    test::click(h.window, QStringLiteral("Agregar"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(h.list().rowCount(), 1);
    QCOMPARE(h.list().cellText(0, 0), QStringLiteral("Cambio de aceite"));
    QList<qint32> expected;
    // Translates the letters one by one: "bel00p" becomes boat 2, engine, leg, 0, 0 and the part.
    for (const QChar c : owners) {
        switch (c.unicode()) {
        case 'c': expected << r.current; break;
        case 'b': expected << r.boat; break;
        case 'e': expected << r.engine; break;
        case 'l': expected << r.leg; break;
        case 's': expected << r.secondary; break;
        case 'a': expected << r.accessory; break;
        // The letter p serves both part cases; the component column tells which of the two parts
        // is meant.
        case 'p': expected << (component == "part of leg" ? r.partOfLeg : r.partOfNothing); break;
        default: expected << 0;
        }
    }
    // After the insert the new row is the highlighted one, so its id can be taken from the
    // selection.
    QCOMPARE(ownersOf(idOfHighlighted(h)), expected);
}

// Boat 1 is current; a row added for boat 2's engine is boat 2's: the scan of boat 2
// marks it, the scan of boat 1 does not see it, and it goes with boat 2.
void PlanTest::rowOfAnotherBoatsEngine()
{
    const Register& r = *plans;
    // a boat with nothing that would keep it from being deleted
    const qint32 boat = regdata::addBoat(QStringLiteral("Albatros"));
    // Boat, engine and plan row are this test's own, so deleting the boat at the end leaves the
    // shared register whole.
    const qint32 engine = regdata::addEngine(boat, 1);
    Host h(PlanHost::Engine, {.engine = engine});
    test::WindowScript script;
    script.then(planForm, [&](ui::Window& w) {
        pickTask(script, 0);
        QTest::mouseClick(asForm(w).lookups().first()->button, Qt::LeftButton);
        // Yesterday's date makes the row overdue as soon as OK stores it.
        test::type(asForm(w), PRO::PROXFECHA, dateText(db::today() - 1));
        test::click(w, QStringLiteral("OK"));
    });
    test::click(h.window, QStringLiteral("Agregar"));
    KELN_VERIFY_WINDOWS(script);
    const qint32 id = idOfHighlighted(h);
    // ownersOf() leaves the stored row in the PRO buffer, and the state on the next line is read
    // from there.
    QCOMPARE(ownersOf(id), (QList<qint32>{boat, engine, 0, 0, 0, 0}));
    QCOMPARE(PRO::ESTADO.get(), QStringLiteral("X"));
    QCOMPARE(h.list().cellColours(0, 0).background, QColor(255, 0, 0));

    QVERIFY(readRow(id));
    // The form has already marked the row, so the mark is wiped in the table to give the scan
    // something to find.
    PRO::ESTADO = "";
    QCOMPARE(Access::PROGMANT.Update(test::versionNow(Access::PROGMANT)), Benign);
    // The scan answers whether it marked anything: not for boat 1, but for the row's own boat.
    QVERIFY(!plan::markOverdueTasks(r.current, db::today()));
    QVERIFY(plan::markOverdueTasks(boat, db::today()));
    QVERIFY(readRow(id));
    QCOMPARE(PRO::ESTADO.get(), QStringLiteral("X"));

    // The boat has to be in its buffer before the delete, which works on the current record.
    QVERIFY(regdata::readBoat(boat));
    QCOMPARE(Relate::BARCOS.Delete(false), Benign);
    // The plan row has gone along with its boat.
    QVERIFY(!readRow(id));
}

void PlanTest::changedRowKeepsItsPartAndBoat_data()
{
    QTest::addColumn<bool>("ofNothing");
    // the engine's list also shows the rows of its parts: changing one there leaves
    // it the part's
    QTest::newRow("a part of an engine") << false;
    // filed under boat 2 (by another station, or while boat 2 was current), changed
    // with boat 1 current: a stored row keeps the boat it names
    QTest::newRow("a part of no component") << true;
}

// A changed row keeps its component, its part and its boat.
void PlanTest::changedRowKeepsItsPartAndBoat()
{
    QFETCH(bool, ofNothing);
    const Register& r = *plans;
    // The part hangs directly on the engine, with no leg, so the row below carries an engine and a
    // part.
    const qint32 part = ofNothing ? r.partOfNothing : Register::addPart(r.engine, 0);
    const qint32 engine = ofNothing ? 0 : r.engine;
    const qint32 id = addRow({.engine = engine, .part = part}, {.boat = r.boat, .task = r.task});
    // In the engine case the list is given the engine alone, although the row also names a part.
    // Saving the list's component over the row would therefore lose the part.
    Host h(ofNothing ? PlanHost::Part : PlanHost::Engine, {.engine = engine, .part = ofNothing ? part : 0});
    QCOMPARE(h.list().rowCount(), 1);
    test::WindowScript script;
    script.then(planForm, [&](ui::Window& w) {
        // Typing a value gives OK a real change to store; it is checked again at the end.
        test::type(asForm(w), PRO::PORHSUSO, QStringLiteral("50"));
        test::click(w, QStringLiteral("OK"));
    });
    test::click(h.window, QStringLiteral("Cambiar"));
    KELN_VERIFY_WINDOWS(script);
    // The boat is still boat 2 although boat 1 is current, and the part has survived the change.
    QCOMPARE(ownersOf(id), (QList<qint32>{r.boat, engine, 0, 0, 0, part}));
    QCOMPARE(qint32(PRO::PORHSUSO.get()), 50);
}

void PlanTest::deleteFromTheListAsksFirst()
{
    test::Fixture& fixture = *shared;
    const Register& r = *plans;
    addRow({.engine = r.engine}, {.boat = r.boat, .task = r.task});
    Host h(PlanHost::Engine, {.engine = r.engine});
    // The answer has to be set before the click, as the question comes up during it.
    fixture.port().answerNo();
    test::click(h.window, QStringLiteral("Eliminar"));
    QCOMPARE(h.list().rowCount(), 1);
    fixture.port().answerYes();
    test::click(h.window, QStringLiteral("Eliminar"));
    QCOMPARE(h.list().rowCount(), 0);
    QCOMPARE(Access::PROGMANT.Records(), 0);
    // One question for each click: a row without steps brings no second one, unlike in
    // deleteAsksFirstAndTakesTheSteps.
    QCOMPARE(fixture.port().texts().size(), 2);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

void PlanTest::listOfEachHost_data()
{
    // One row for each component form. The captions differ slightly between the forms and are
    // compared exactly; "carried" lists the headers of the hidden columns, in their order.
    QTest::addColumn<PlanHost>("host");
    QTest::addColumn<QString>("task");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("reach");
    QTest::addColumn<QString>("distancePicture");
    QTest::addColumn<QStringList>("carried");
    QTest::addColumn<QColor>("highlighted");
    const QColor magenta(255, 0, 255);
    QTest::newRow("engine") << PlanHost::Engine << "Tarea"
                            << QStringList{"Periocidad de realización", "Ultima realización", "Próxima realización"}
                            << "o al llegar a" << "@n7b" << QStringList{"Hrs.", "Estado", "Kil./Mil."} << magenta;
    QTest::newRow("leg") << PlanHost::Leg << "Tarea"
                         << QStringList{"Periocidad de realización", "Utima realización", "Próxima realización"}
                         << "o al llegar a" << "@n7b" << QStringList{"Hrs.", "Kil./Mil.", "Estado"} << magenta;
    QTest::newRow("secondary engine")
        << PlanHost::SecondaryEngine << "Tarea"
        << QStringList{"Periodo de realización", "Ultima realización", "Próxima realización"} << "o al llegar a"
        << "@n6b" << QStringList{"Hrs.", "Kil./Mil.", "Estado"} << magenta;
    // The accessory list differs most: another caption for the task, an accented "ó", a hidden
    // column for the remarks and its own highlight colour.
    QTest::newRow("accessory")
        << PlanHost::Accessory << "Descripción"
        << QStringList{"Periocidad de ejecución", "Ultima realización", "Próxima realización"} << "ó al llegar a"
        << "@n7b" << QStringList{"al llegar a", "Kil./Mil.", "Observacion", "Estado"} << QColor(255, 0, 128);
    QTest::newRow("part") << PlanHost::Part << "Tarea"
                          << QStringList{"Frecuencia de realización", "Ultima realización", "Próxima realización"}
                          << "o al llegar a" << "@n7b" << QStringList{"Hrs.", "Kil./Mil.", "Estado"} << magenta;
}

// Each form's list: its columns and groups, its rows (never those of state 'F'; the
// engine's never a leg's), an overdue task on red.
void PlanTest::listOfEachHost()
{
    QFETCH(PlanHost, host);
    QFETCH(QString, task);
    QFETCH(QStringList, groups);
    QFETCH(QString, reach);
    QFETCH(QString, distancePicture);
    QFETCH(QStringList, carried);
    QFETCH(QColor, highlighted);
    const Register& r = *plans;
    const PlanComponent of = componentOf(r, host);
    // in the order of the date last done
    addRow(of, {.boat = r.boat, .state = "F", .task = r.task});
    // Overdue by its stored state: the list is expected to colour it from the X, without any date
    // being set. With "AM" as periods it shows "Mensual".
    const qint32 overdue = addRow(
        of, {.boat = r.boat, .nextHours = 150, .nextDistance = 1200, .state = "X", .task = r.task, .periods = "AM"});
    // The last-done values are not given to addRow(), so the row is read back, completed and
    // updated.
    readRow(overdue);
    // Day 70000 comes before the 70100 given to the other row, which puts the overdue task first
    // in the list.
    PRO::ULTFECHA = 70000;
    // A count beyond 32767, which must come out in the cell as 40000.
    PRO::HSUSOULT = 40000;
    QCOMPARE(Access::PROGMANT.Update(test::versionNow(Access::PROGMANT)), Benign);
    const qint32 upToDate = addRow(of, {.boat = r.boat, .nextDistance = 1500, .task = r.otherTask, .periods = "W"});
    readRow(upToDate);
    PRO::ULTFECHA = 70100;
    QCOMPARE(Access::PROGMANT.Update(test::versionNow(Access::PROGMANT)), Benign);
    addRow({.engine = r.otherEngine}, {.boat = r.boat, .task = r.task});   // another engine's
    // Added for the engine alone: it must not appear there, whereas in the leg's own list it would
    // rightly be a third row.
    if (host == PlanHost::Engine)
        addRow({.engine = r.engine, .leg = r.leg}, {.boat = r.boat, .task = r.task});   // its leg's

    Host h(host, of);
    ui::BrowseList& l = h.list();
    const QList<ui::Column>& columns = l.columns();
    QCOMPARE(columns[0].header, task);
    QCOMPARE(columns[8].header, reach);
    QCOMPARE(columns[3].picture.text(), distancePicture);
    QCOMPARE(l.headerGroup(0), QString());
    // Columns 1, 4 and 7 each open a group. Column 0 has none, and the lines after this check that
    // columns 3 and 8 still belong to the first and last group.
    QCOMPARE((QStringList{l.headerGroup(1), l.headerGroup(4), l.headerGroup(7)}), groups);
    QCOMPARE(l.headerGroup(3), groups[0]);
    QCOMPARE(l.headerGroup(8), groups[2]);
    QStringList carriedHeaders;
    // From column 9 on the columns are carried along but hidden from the user.
    for (qsizetype c = 9; c < columns.size(); ++c) {
        carriedHeaders << columns[c].header;
        QVERIFY(l.tableView()->isColumnHidden(int(c)));
    }
    QCOMPARE(carriedHeaders, carried);

    // The F row, the other engine's row and, for the engine, the leg's row are left out.
    QCOMPARE(l.rowCount(), 2);
    QStringList shown;
    // Trimmed because cells may hold padding, such as the spaces that planReach() adds or the one
    // left at its cut.
    for (int c = 0; c <= 8; ++c)
        shown << l.cellText(0, c).trimmed();
    // The intervals and the next date were not set, so their cells are empty. 150 hours and 1200
    // distance units give the text in the last column.
    QCOMPARE(shown, (QStringList{"Cambio de aceite", "Mensual", "", "", dateText(70000), "40000", "", "",
                                 "las 150 hs. ó a los 1200"}));
    QCOMPARE(l.cellText(1, 1), QStringLiteral("Semanal"));
    // Distance alone: planReach() pads the unit to six places, and trimming takes the spaces off.
    QCOMPARE(l.cellText(1, 8).trimmed(), QStringLiteral("los 1500 mn"));
    // Red marks the task cell alone. An invalid colour, expected for column 1 and for the whole
    // check of the second row, means that the cell has no colour of its own.
    QCOMPARE(l.cellColours(0, 0).background, QColor(255, 0, 0));
    QCOMPARE(l.cellColours(0, 0).highlighted, highlighted);
    QVERIFY(!l.cellColours(0, 1).background.isValid());
    QVERIFY(!l.cellColours(1, 0).background.isValid());
    QVERIFY(!l.cellColours(1, 0).highlighted.isValid());
    QCOMPARE(h.plan->insertButton()->text(), QStringLiteral("Agregar"));
    QCOMPARE(h.plan->changeButton()->text(), QStringLiteral("Cambiar"));
    QCOMPARE(h.plan->deleteButton()->text(), QStringLiteral("Eliminar"));
    if (host == PlanHost::Accessory) {
        // The accessory's list brings a text box for remarks; the other hosts are not checked for
        // one.
        auto* notes = h.window.findChild<QPlainTextEdit*>();
        QVERIFY(notes);
    }
}

void PlanTest::insertAndDeleteKeys_data()
{
    // Tells whether Insert and Delete pressed in the table do anything. They work in the lists of
    // the leg and the secondary engine and are ignored in the other three.
    QTest::addColumn<PlanHost>("host");
    QTest::addColumn<bool>("act");
    QTest::newRow("engine") << PlanHost::Engine << false;
    QTest::newRow("leg") << PlanHost::Leg << true;
    QTest::newRow("secondary engine") << PlanHost::SecondaryEngine << true;
    QTest::newRow("accessory") << PlanHost::Accessory << false;
    QTest::newRow("part card") << PlanHost::Part << false;
}

void PlanTest::insertAndDeleteKeys()
{
    QFETCH(PlanHost, host);
    QFETCH(bool, act);
    test::Fixture& fixture = *shared;
    const Register& r = *plans;
    const PlanComponent of = componentOf(r, host);
    addRow(of, {.boat = r.boat, .task = r.task});
    Host h(host, of);
    QCOMPARE(h.list().rowCount(), 1);
    test::WindowScript script;
    // The step is queued only where the key should open the form; it cancels, so no row is added.
    if (act)
        script.then(planForm, [](ui::Window& w) { test::click(w, QStringLiteral("Cancelar")); });
    // The keys are sent to the table, so it is given the focus first.
    h.list().tableView()->setFocus();
    QTest::keyClick(h.list().tableView(), Qt::Key_Insert);
    // An exact list: one form where the key acts, no window at all where it does not.
    QCOMPARE(script.opened(), act ? QStringList{planForm} : QStringList());
    // A No is prepared only where a question is expected.
    if (act)
        fixture.port().answerNo();
    QTest::keyClick(h.list().tableView(), Qt::Key_Delete);
    // The port was cleared in init(), so this counts just the question raised by the Delete key.
    QCOMPARE(fixture.port().messages().size(), act ? 1 : 0);
    // The row count is the same in every case: the insert was cancelled and the delete refused, or
    // neither key did anything.
    QCOMPARE(h.list().rowCount(), 1);
}

// The .moc file is included below because PlanTest, with its Q_OBJECT, is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
KELN_TEST_MAIN(PlanTest)
#include "tst_plan.moc"
