// The plan's windows driven as a user would: the plan list and its tabs, the hull
// task form, the steps and spares of a task, and performing a task as a work.
#include "plan/keln6.h"
#include "testsupport/version_now.h"
#include "plan_data.h"
#include "testsupport/test_main.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/refused_commit.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <sqlite3.h>

#include <optional>

using sys::Benign;
using namespace plandata;

namespace {

// These names serve twice: ui::callProcedure opens a window by its name, and WindowScript::then
// names the window a step is meant for. A changed name has to change for both, and also in the
// list compared with script.opened() in emptyListAndViewRequest.
const QString planList = QStringLiteral("BrowseTareaMante");
const QString taskForm = QStringLiteral("UpdateProgMantBar");
const QString entries = QStringLiteral("VerDetaProgMante");
const QString stepForm = QStringLiteral("UpdateTareaProgMante");
const QString spareForm = QStringLiteral("UpdateRepuProgMante");
const QString perform = QStringLiteral("AltaTrabajos");

// The values go to setCurrentTab as tab indexes, from Boat as 0 to Never as 6, so their order has
// to be that of the list's tabs. The enum is unscoped, which lets onTab take a Tab as an int.
enum Tab { Boat, Engine, Leg, Secondary, Accessory, Part, Never };

// The cast is unchecked, so the window has to be a list window. The tests use it on the window
// opened as planList.
ui::ListWindow& asList(ui::Window& w)
{
    return static_cast<ui::ListWindow&>(w);
}

// Reads the rows the list holds at this moment, from top to bottom, so a comparison with the
// result checks the order and any surplus row as well as the names. In the plan's list column 1 is
// the task's name.
QStringList names(ui::BrowseList& l, int column = 1)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, column);
    return out;
}

// The tab stays selected afterwards. The tests rely on it: cells read next, and a button clicked
// next, refer to the tab asked for last.
QStringList onTab(ui::ListWindow& w, int tab)
{
    w.list().setCurrentTab(tab);
    return names(w.list());
}

// The entry a prompt names, in a window that is not bound to its field by the test.
QLineEdit* entryOf(QWidget& w, const QString& prompt)
{
    // A label with the right text but without a line edit as its buddy is passed over and the
    // search goes on, so a heading worded like a prompt does not end it.
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt)
            if (auto* e = qobject_cast<QLineEdit*>(label->buddy()))
                return e;
    // Null when no prompt matches. typeAndLeave checks for this itself; a caller that uses the
    // entry directly has to know that the prompt exists in its window.
    return nullptr;
}

// Types into an entry and leaves it, as the user does.
void typeAndLeave(QLineEdit* e, const QString& text)
{
    // On failure QVERIFY returns from this helper alone: the test is marked as failed, but its
    // remaining lines still run.
    QVERIFY(e);
    // the focus moves as the user's would: the entry is accepted as it is left
    e->window()->activateWindow();
    // Keyboard focus takes effect in the active window, and activation can arrive late from the
    // platform, so it is waited for before the focus is set.
    QVERIFY(QTest::qWaitForWindowActive(e->window()));
    e->setFocus();
    // With the old text selected, the first key typed replaces it. Empty text has no key to type,
    // so Backspace deletes the selection; without that branch the old value would stay in the
    // entry.
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, text);
    // Tab moves the focus away, and leaving the entry is what makes the window take the value:
    // names, proposals and due points are checked straight after this call.
    QTest::keyClick(e, Qt::Key_Tab);
}

// Finds the entry bound to the field. Entries without a field known to the test, such as the next
// date when performing, are looked up by their prompt with entryOf instead.
void typeAndLeave(ui::FormWindow& form, const db::Field& field, const QString& text)
{
    typeAndLeave(test::entry(form, field), text);
}

// Turns a day number into the text an entry shows, so an expected date can be worked out by adding
// days, as in date(done + 30), and then compared as text.
QString date(qint32 day)
{
    return ui::Picture(QStringLiteral("@d06")).formatDate(day);
}

// callProcedure passes just a name, so the row to perform and its keys travel in the MOD globals.
// Call this before opening the perform window directly; in the plan's list the button is clicked
// without it.
void handOver(qint32 row)
{
    QVERIFY(readRow(row));
    namespace MOD = KELN6::MOD;
    // The copies below come from PRO, which readRow has just filled. Reading another row between
    // the two would hand over this row's number with the other row's boat and components.
    MOD::CODINTMANTE = row;
    MOD::CODIDENT = qint32(PRO::CODIDENT.get());
    MOD::CODIDENTTAM = qint32(PRO::CODIDENTTAM.get());
    MOD::CODIDENTMOT = qint32(PRO::CODIDENTMOT.get());
    MOD::CODIDENTPAT = qint32(PRO::CODIDENTPAT.get());
    MOD::CODIDENTSEC = qint32(PRO::CODIDENTSEC.get());
    MOD::CODIDENTACC = qint32(PRO::CODIDENTACC.get());
    MOD::CODIDENTPAR = qint32(PRO::CODIDENTPAR.get());
}

// A panel is found by the table it lists. Where two panels show the same entries they differ by
// that table: PROGMADE for steps and MADEPROG for spares, TRABADET for work lines and DETATRAB for
// spare lines.
ui::ListPanel& panel(QWidget& w, db::Table& table)
{
    ui::ListPanel* p = regdata::panelOf(w, table);
    Q_ASSERT(p);
    return *p;
}

// Chooses a command of a list's right-click menu.
void chooseFromMenu(ui::ListPanel& p, const QString& command)
{
    // Connected before the menu is asked for, so its signal is not missed. The connection serves a
    // single menu; otherwise a second call on the same panel, as with "Agregar" and then "Cambiar"
    // on the spares, would also run the first call's choice.
    QObject::connect(
        &p, &ui::ListPanel::contextMenuShown, &p,
        [command](QMenu* menu) {
            // Queued, so that the choice is made from the event loop after the signal has been
            // handled and not in the middle of it. With the menu as context object, the call is
            // dropped if the menu is destroyed first.
            QMetaObject::invokeMethod(
                menu,
                [menu, command] {
                    // The action's text is compared whole, including a mnemonic ampersand, which
                    // is why the delete command is passed as "&Borrar".
                    for (QAction* a : menu->actions())
                        if (a->text() == command)
                            menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                },
                Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    // The menu is requested by emitting the table's own signal, with the centre of the current
    // row's first cell as its position. The caller therefore sets the current row first when the
    // command is to act on a particular one.
    QTableView* table = p.list().tableView();
    // on the highlighted row, which the commands then act on
    emit table->customContextMenuRequested(table->visualRect(table->model()->index(p.list().currentIndex(), 0)).center());
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. A test fills the tables, queues with script.then what to do in each window, and then
// calls the procedure, which returns once the window has closed; stored rows are checked after
// that. A window opened from within a step needs its own step queued before the click that opens
// it.
class PlanWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void tabsIconAndPerformingFromTheList();
    void emptyListAndViewRequest();
    void hullTaskAdded();
    void changeOnOk_data();
    void changeOnOk();
    void durationsChecked_data();
    void durationsChecked();
    void deleteAsksThenTakesStepsAndSpares();
    void stepsAndSparesListed();
    void keysAndMenuAddChangeDelete();
    void entryTexts();
    void performingRecordsTheWork();
    void performingAnotherBoatsRow();
    void cancelLeavesNothing();
    void proposalWithoutAPeriod();
    void counterWithoutItsIntervalOnlyShown_data();
    void counterWithoutItsIntervalOnlyShown();
    void rowChangedElsewhereKeepsTheFormOpen();
    void refusedLinesKeepTheFormOpen_data();
    void refusedLinesKeepTheFormOpen();
};

// Every task of the boat on its first tab, by name; component tasks on their tabs;
// a task never to be done again only on its own, performable from there; the
// overdue cross on a task whose date passed since it was last marked.
void PlanWindowsTest::tabsIconAndPerformingFromTheList()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Otra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 today = db::today();
    // Due yesterday, so it gets the overdue cross. Its monthly period gives the next date expected
    // below: performed today, it falls due at today + 30.
    const qint32 hull = addRow({.boat = boat, .nextDate = today - 1, .task = worksdata::addTask("Antifouling"),
                                .periods = "M"});
    // Due by hours alone, with no next date, so no cross is expected on it. The 100 and 200 come
    // back as the texts of columns 3 and 7.
    addRow({.boat = boat, .everyHours = 100, .nextHours = 200, .task = worksdata::addTask("Cambio de aceite"),
            .engine = engine});
    // State "F" is what moves this engine task from the Boat and Engine tabs to the Never tab.
    const qint32 never =
        addRow({.boat = boat, .state = "F", .task = worksdata::addTask("Filtro de aire"), .engine = engine});
    // No check names this task. The exact lists compared below would fail if another boat's row
    // got in.
    addRow({.boat = other, .task = worksdata::addTask("De otro barco")});

    test::WindowScript script;
    script.then(planList, [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Tareas de mantenimiento programadas del Alondra"));
        QCOMPARE(onTab(l, Boat), (QStringList{"Antifouling", "Cambio de aceite"}));
        QVERIFY(!l.list().cellColours(0, 0).icon.isNull());   // marked as the window opened
        QVERIFY(l.list().cellColours(1, 0).icon.isNull());
        QCOMPARE(l.list().cellText(0, 2), QStringLiteral("Mensual"));
        QCOMPARE(l.list().cellText(1, 3), QStringLiteral("  100 hrs."));
        QCOMPARE(l.list().cellText(1, 7), QStringLiteral("A las       200 hrs."));
        QCOMPARE(onTab(l, Engine), QStringList{"Cambio de aceite"});
        for (Tab t : {Leg, Secondary, Accessory, Part})
            QCOMPARE(onTab(l, t), QStringList());
        // Asked last on purpose: the Never tab stays current, so the perform button clicked next
        // acts on its one row.
        QCOMPARE(onTab(l, Never), QStringList{"Filtro de aire"});

        // performed, it is back among the tasks to do
        script.then(perform, [](ui::Window& f) { test::click(f, QStringLiteral("Grabar")); });
        // The click returns after the perform window has been saved and closed, so the lists read
        // next already show the result.
        test::click(w, QStringLiteral("Realizar la tarea seleccionada"));
        QCOMPARE(onTab(l, Never), QStringList());
        // Performing cleared the state "F", and the task returns to its component's tab, sorted by
        // name after "Cambio de aceite".
        QCOMPARE(onTab(l, Engine), (QStringList{"Cambio de aceite", "Filtro de aire"}));

        // the overdue hull task performed shows its new values at once
        l.list().setCurrentTab(Boat);
        // onTab left the Engine tab showing. Back on the Boat tab, row 0 is "Antifouling", the
        // overdue hull task.
        l.list().setCurrentIndex(0);
        script.then(perform, [](ui::Window& f) { test::click(f, QStringLiteral("Grabar")); });
        test::click(w, QStringLiteral("Realizar la tarea seleccionada"));
        QCOMPARE(l.list().cellText(0, 1), QStringLiteral("Antifouling"));
        QVERIFY(l.list().cellColours(0, 0).icon.isNull());
        QCOMPARE(l.list().cellText(0, 4), date(today));
        QCOMPARE(l.list().cellText(0, 7), QStringLiteral("El ") + date(today + 30));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(planList);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readRow(never));
    QCOMPARE(PRO::ESTADO.get(), QString());
    QVERIFY(readRow(hull));
    QCOMPARE(qint32(PRO::ULTFECHA.get()), today);
    // One work for each of the two tasks performed from the list.
    QCOMPARE(worksdata::rows(TRABAJOS), 2);
    QVERIFY(fixture.port().isEmpty());
}

// On an empty list only "Agregar" acts; under the view request nothing is added,
// changed or deleted.
void PlanWindowsTest::emptyListAndViewRequest()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    test::WindowScript script;
    script.then(planList, [&](ui::Window& w) {
        // Each of these commands needs a row to act on, so with no rows they are all disabled.
        for (const char* b : {"Realizar la tarea seleccionada", "Ver repuestos necesarios", "Imprimir ficha",
                              "Listado resumido", "Listado detallado", "Todas las fichas", "Cambiar", "Eliminar"})
            QVERIFY2(!test::button(w, QString::fromUtf8(b))->isEnabled(), b);
        QVERIFY(test::button(w, QStringLiteral("Agregar"))->isEnabled());
        script.then(taskForm, [](ui::Window& f) { test::click(f, QStringLiteral("Cancelar")); });
        test::click(w, QStringLiteral("Agregar"));
    });
    ui::callProcedure(planList);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(worksdata::rows(PROGMANT), 0);   // the cancelled task is not kept

    addRow({.boat = boat, .task = worksdata::addTask("Antifouling")});
    script.then(planList, [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        QCOMPARE(l.list().rowCount(), 1);
        // The request takes the three buttons off the window altogether, while on the empty list
        // above they were there and "Agregar" worked.
        for (QPushButton* b : {l.insertButton(), l.changeButton(), l.deleteButton()})
            QVERIFY(!b->isVisible());
        // A double click on the row is the other way into the form. No step is queued for it, as
        // nothing should open; the list of opened windows at the end proves that.
        QTest::mouseDClick(l.list().tableView()->viewport(), Qt::LeftButton, {},
                           l.list().tableView()->visualRect(l.list().tableView()->model()->index(0, 1)).center());
    });
    // The request travels in a global, so it is set immediately before the call it is meant for.
    GLOBALREQUEST = sys::ViewRecord;
    ui::callProcedure(planList);
    // The script's record runs over both calls. Its single taskForm comes from "Agregar" in the
    // first one; a form opened by the double click would stand as a fourth entry.
    QCOMPARE(script.opened(), (QStringList{planList, taskForm, planList}));
}

// "Agregar" defines a hull task: the task by its number, one period, its
// durations at their bounds.
void PlanWindowsTest::hullTaskAdded()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 task = worksdata::addTask("Antifouling");
    test::WindowScript script;
    script.then(planList, [&](ui::Window& w) {
        script.then(taskForm, [&](ui::Window& f) {
            ui::FormWindow& form = regdata::asForm(f);
            QCOMPARE(f.windowTitle(), QStringLiteral("Tarea de mantenimiento del casco del Alondra"));
            // Leaving the number's entry is what looks up the task, so its name can be searched
            // for right after this call.
            typeAndLeave(form, PRO::CODIDENTTAM, QString::number(task));
            // The test has no handle on the label that shows the name, so every label of the form
            // is tried and one match is enough.
            bool described = false;   // the task's name beside its number
            for (QLabel* l : f.findChildren<QLabel*>())
                described = described || l->text() == QStringLiteral("Antifouling");
            QVERIFY(described);
            // Two periods are clicked to show that they exclude each other: ticking "Mensual"
            // takes the tick off "Anual", and the stored row has an X for the month and a blank
            // for the year.
            test::click(f, QStringLiteral("Anual"));
            test::click(f, QStringLiteral("Mensual"));
            QVERIFY(!static_cast<QCheckBox*>(test::button(f, QStringLiteral("Anual")))->isChecked());
            // 24 and 60 are the highest values accepted; durationsChecked has 25 and 61 refused.
            typeAndLeave(form, PRO::DURHRS, QStringLiteral("24"));
            typeAndLeave(form, PRO::DURMIN, QStringLiteral("60"));
            typeAndLeave(form, PRO::PORHSUSO, QStringLiteral("100"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Agregar"));
        QCOMPARE(onTab(asList(w), Boat), QStringList{"Antifouling"});
        QCOMPARE(asList(w).list().cellText(0, 2), QStringLiteral("Mensual"));
    });
    ui::callProcedure(planList);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(worksdata::rows(PROGMANT), 1);
    // With exactly one row in the table, the first one read in record order is the row just added.
    // TryNext loads it into PRO for the comparisons below.
    Access::PROGMANT.SetRecordOrder();
    QCOMPARE(Access::PROGMANT.TryNext(), Benign);
    QCOMPARE(qint32(PRO::CODIDENT.get()), boat);
    QCOMPARE(qint32(PRO::CODIDENTTAM.get()), task);
    QCOMPARE(PRO::MENSUAL.get(), QStringLiteral("X"));
    QCOMPARE(PRO::ANUAL.get(), QString());
    QCOMPARE(PRO::DURHRS.get(), 24);
    QCOMPARE(PRO::DURMIN.get(), 60);
    QCOMPARE(PRO::PORHSUSO.get(), 100);
    // A hull task belongs to no component, so all five component keys have to be zero.
    for (db::Long* c : {&PRO::CODIDENTMOT, &PRO::CODIDENTPAT, &PRO::CODIDENTSEC, &PRO::CODIDENTACC, &PRO::CODIDENTPAR})
        QCOMPARE(c->get(), 0);
}

// A change: the box "never again" sets 'F' and takes it back, an overdue mark stays;
// a row stored with several periods keeps the last in the form's opening order; the
// component stays the row's, and so does its boat, whichever boat is current (a row
// another station moved to another boat is shown and kept so).
void PlanWindowsTest::changeOnOk_data()
{
    // state is what the row holds beforehand, clickBox whether the box is clicked, and saved the
    // state expected after OK. The box opens ticked for "F" alone, so one click turns "F" into
    // blank and blank into "F", while "X" without a click has to come through unchanged.
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("clickBox");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("anotherBoats");
    QTest::newRow("'F' unticked becomes blank") << "F" << true << "" << false;
    QTest::newRow("'X' stays") << "X" << false << "X" << false;
    QTest::newRow("ticked gives 'F'") << "" << true << "F" << false;
    QTest::newRow("another boat's row") << "" << false << "" << true;
}

void PlanWindowsTest::changeOnOk()
{
    QFETCH(QString, state);
    QFETCH(bool, clickBox);
    QFETCH(QString, saved);
    QFETCH(bool, anotherBoats);
    test::Fixture fixture;
    const qint32 current = worksdata::currentBoat(QStringLiteral("Alondra"));
    // In the last data row the plan row belongs to Gaviota while Alondra stays the current boat.
    // The title and the stored CODIDENT both have to follow the row.
    const qint32 boat = anotherBoats ? regdata::addBoat(QStringLiteral("Gaviota")) : current;
    const qint32 engine = regdata::addEngine(boat, 1);
    // Three periods at once, Anual, Mensual and Trimestral. Trimestral comes last in the order in
    // which the form goes through them, so it alone stays ticked and the other two are stored
    // blank.
    const qint32 row = addRow({.boat = boat, .state = state, .engine = engine, .periods = "AMT"});
    test::WindowScript script;
    script.then(taskForm, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Tarea de mantenimiento del casco del ")
                                      + QLatin1String(anotherBoats ? "Gaviota" : "Alondra"));
        auto* box = static_cast<QCheckBox*>(test::button(f, QStringLiteral("No realizar nunca más esta tarea en el futuro")));
        QCOMPARE(box->isChecked(), state == "F");
        // Anual, Semestral, Mensual, Semanal, Trimestral: the last ticked stays
        for (const char* p : {"Anual", "Semestral", "Mensual", "Semanal"})
            QVERIFY(!static_cast<QCheckBox*>(test::button(f, QString::fromLatin1(p)))->isChecked());
        QVERIFY(static_cast<QCheckBox*>(test::button(f, QStringLiteral("Trimestral")))->isChecked());
        if (clickBox)
            test::click(f, box->text());
        // A value that has to turn up in the stored row, which proves that OK wrote it even in the
        // data rows that leave the box alone.
        typeAndLeave(regdata::asForm(f), PRO::PORKMUSO, QStringLiteral("500"));
        test::click(f, QStringLiteral("OK"));
    });
    // The form opens on the record held in PRO, so the row is loaded before the call; the read
    // after the call then shows what was really stored.
    QVERIFY(readRow(row));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(taskForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QVERIFY(readRow(row));
    QCOMPARE(PRO::ESTADO.get(), saved);
    QCOMPARE(qint32(PRO::CODIDENT.get()), boat);
    QCOMPARE(qint32(PRO::CODIDENTMOT.get()), engine);
    QCOMPARE(PRO::PORKMUSO.get(), 500);
    QCOMPARE(PRO::TRIMESTRAL.get(), QStringLiteral("X"));
    // The two marks joined are empty just when both are blank.
    QCOMPARE(PRO::ANUAL.get() + PRO::MENSUAL.get(), QString());
}

void PlanWindowsTest::durationsChecked_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("message");
    // Each data row breaks one bound and keeps the other, so exactly one message is expected. The
    // zero minutes and the 3 hours are accepted values.
    QTest::newRow("25 hours") << "25" << "0" << "Cantidad de horas incorrecta, valores posibles: entre 0 y 24";
    QTest::newRow("61 minutes") << "3" << "61" << "Cantidad de minutos incorrecta, valores posibles: entre 0 y 60";
}

// Refused before anything is written; the form stays open as typed.
void PlanWindowsTest::durationsChecked()
{
    QFETCH(QString, hours);
    QFETCH(QString, minutes);
    QFETCH(QString, message);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 row = addRow({.boat = boat, .state = "F"});
    // The access still stands on the row addRow has just written, so its rowid is taken here,
    // before anything else moves it. The version read with it tells later whether the row was
    // written at all.
    const qint64 rowid = Access::PROGMANT.currentRowid();
    const qint64 version = test::rowVersion(PROGMANT, rowid);
    test::WindowScript script;
    script.then(taskForm, [&](ui::Window& f) {
        // A valid change goes in along with the wrong duration. The state still being "F"
        // afterwards shows that the refusal held back the whole row and not just the bad field.
        test::click(f, QStringLiteral("No realizar nunca más esta tarea en el futuro"));
        typeAndLeave(regdata::asForm(f), PRO::DURHRS, hours);
        typeAndLeave(regdata::asForm(f), PRO::DURMIN, minutes);
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());
        QCOMPARE(fixture.port().texts(), QStringList{message});
        // Compared while the form is still open, so that a write made by OK could not be mistaken
        // for one made by "Cancelar".
        QCOMPARE(test::rowVersion(PROGMANT, rowid), version);
        test::click(f, QStringLiteral("Cancelar"));
    });
    QVERIFY(readRow(row));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(taskForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(test::planState(rowid), QStringLiteral("F"));
}

// "Eliminar" asks first; Yes takes the task with its steps and spares.
void PlanWindowsTest::deleteAsksThenTakesStepsAndSpares()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 row = addRow({.boat = boat, .task = worksdata::addTask("Antifouling")});
    // A second task with an entry of its own, to show that the delete stays within the chosen row.
    const qint32 kept = addRow({.boat = boat, .task = worksdata::addTask("Zinc")});
    addEntry(row, 1, QStringLiteral("Lijar"), {});
    addEntry(row, 0, {}, QStringLiteral("Pintura"));
    addEntry(kept, 1, QStringLiteral("Cambiar"), {});
    test::WindowScript script;
    script.then(planList, [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        l.list().setCurrentIndex(0);
        // Answers are laid in before the click, because the question is put and answered while the
        // click is still being handled.
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(l.list().rowCount(), 2);
        // Yes leads to a second question, so two answers are needed. The captions below add up to
        // three: one from the refused attempt, which stopped at its first question, and two from
        // this one.
        fixture.port().answer({true, true});
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(names(l.list()), QStringList{"Zinc"});
    });
    ui::callProcedure(planList);
    QCOMPARE(fixture.port().captions(),
             (QStringList{"Confirmar Borrado", "Confirmar Borrado", "Eliminar tarea programada"}));
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QVERIFY(!readRow(row));
    QCOMPARE(entriesOf(row), 0);
    QCOMPARE(entriesOf(kept), 1);
}

// Steps by their number (equal numbers in the order written), spares by their
// text, an entry with both texts in both lists, an entry with none in neither.
void PlanWindowsTest::stepsAndSparesListed()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 row = addRow({.boat = boat, .task = worksdata::addTask("Cambio de aceite")});
    // Written out of order on purpose. By number the steps read 1, 1, 2, 3, with "Desarmar" before
    // "Limpiar" because it was written first. "Purgar" and "Filtro" share one entry and show up in
    // a list each; the entry numbered 4 has neither text and shows in none.
    addEntry(row, 2, QStringLiteral("Armar"), {}, QStringLiteral("con cuidado"));
    addEntry(row, 1, QStringLiteral("Desarmar"), {});
    addEntry(row, 1, QStringLiteral("Limpiar"), {});
    addEntry(row, 0, {}, QStringLiteral("Junta"));
    addEntry(row, 0, {}, QStringLiteral("Aceite"), {}, QStringLiteral("5 litros"));
    addEntry(row, 3, QStringLiteral("Purgar"), QStringLiteral("Filtro"));
    addEntry(row, 4, {}, {});
    test::WindowScript script;
    script.then(entries, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Detalle de tareas y repuestos a utilizar"));
        QVERIFY(w.findChild<QLabel*>()->text() == QStringLiteral("Cambio de aceite"));
        ui::ListPanel& steps = panel(w, PROGMADE);
        ui::ListPanel& spares = panel(w, MADEPROG);
        QCOMPARE(regdata::column(steps, 1), (QStringList{"Desarmar", "Limpiar", "Armar", "Purgar"}));
        QStringList numbers = regdata::column(steps, 0);
        // The column pads its numbers with blanks, which are taken off before comparing.
        for (QString& n : numbers)
            n = n.trimmed();
        QCOMPARE(numbers, (QStringList{"1", "1", "2", "3"}));
        QCOMPARE(regdata::column(spares, 0), (QStringList{"Aceite", "Filtro", "Junta"}));
        test::click(w, QStringLiteral("Salir"));
    });
    QVERIFY(readRow(row));
    // The heading is taken from TAR, so the task's name has to be there before the window opens.
    TAR::DESCRIPCION = "Cambio de aceite";
    ui::callProcedure(entries);
}

// Both lists add with Insert and their menu, change with their menu, delete with
// Delete and their menu, each delete asked first.
void PlanWindowsTest::keysAndMenuAddChangeDelete()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 row = addRow({.boat = boat});
    addEntry(row, 1, QStringLiteral("Desarmar"), {});
    addEntry(row, 0, {}, QStringLiteral("Junta"));
    test::WindowScript script;
    script.then(entries, [&](ui::Window& w) {
        ui::ListPanel& steps = panel(w, PROGMADE);
        ui::ListPanel& spares = panel(w, MADEPROG);
        // Insert adds a step
        script.then(stepForm, [](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Agregar tarea de mano de obra"));
            typeAndLeave(regdata::asForm(f), DPM::NROSECTAR, QStringLiteral("2"));
            typeAndLeave(regdata::asForm(f), DPM::DESCRITARE, QStringLiteral("Armar"));
            test::click(f, QStringLiteral("Aceptar"));
        });
        // Insert is a key of the table itself, so the steps' table gets the focus before the key
        // is sent; the spares' list has the same key.
        steps.list().tableView()->setFocus();
        QTest::keyClick(steps.list().tableView(), Qt::Key_Insert);
        QCOMPARE(regdata::column(steps, 1), (QStringList{"Desarmar", "Armar"}));
        // the menu adds a spare and changes one
        script.then(spareForm, [](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Agregar repuestos a utilizar"));
            typeAndLeave(regdata::asForm(f), MAD::DESCRIPAR, QStringLiteral("Aceite"));
            test::click(f, QStringLiteral("Aceptar"));
        });
        chooseFromMenu(spares, QStringLiteral("Agregar"));
        QCOMPARE(regdata::column(spares, 0), (QStringList{"Aceite", "Junta"}));
        // Row 1 is "Junta": the spares are sorted by text, and "Aceite", added a moment ago, went
        // in ahead of it.
        spares.list().setCurrentIndex(1);
        script.then(spareForm, [](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Cambiar repuestos a utilizar"));
            typeAndLeave(regdata::asForm(f), MAD::DESCRIPAR, QStringLiteral("Junta de tapa"));
            test::click(f, QStringLiteral("Aceptar"));
        });
        chooseFromMenu(spares, QStringLiteral("Cambiar"));
        QCOMPARE(regdata::column(spares, 0), (QStringList{"Aceite", "Junta de tapa"}));
        // Delete asks: No keeps the step; the menu's "&Borrar" with Yes removes it
        steps.list().setCurrentIndex(0);
        steps.list().tableView()->setFocus();
        fixture.port().answerNo();
        QTest::keyClick(steps.list().tableView(), Qt::Key_Delete);
        QCOMPARE(steps.list().rowCount(), 2);
        fixture.port().answerYes();
        chooseFromMenu(steps, QStringLiteral("&Borrar"));
        QCOMPARE(regdata::column(steps, 1), QStringList{"Armar"});
        test::click(w, QStringLiteral("Salir"));
    });
    QVERIFY(readRow(row));
    ui::callProcedure(entries);
    KELN_VERIFY_WINDOWS(script);
    // The two messages are the delete questions, one from the Delete key and one from the menu.
    // Adding and changing put none.
    QCOMPARE(fixture.port().messages().size(), 2);
    // Two entries at the start, plus a step and a spare added, less the step deleted, makes three.
    // The change of "Junta" adds none.
    QCOMPARE(entriesOf(row), 3);
}

// A task number fills the step's text; a part with its class fills the spare's,
// one without a class gives none; an entry with no text is refused.
void PlanWindowsTest::entryTexts()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 row = addRow({.boat = boat});
    const qint32 task = worksdata::addTask("Cambiar impulsor");
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 withClass = worksdata::addPart(engine, 0, 0, worksdata::addPartClass("Filtro"), "Racor");
    // addPart leaves the new part in PAR, so these fields complete that same record; the update
    // has to come before the next addPart replaces it. The blank at the end of the model must not
    // show up as a double blank in the text expected below.
    PAR::MODELO = "500 ";
    PAR::NROSERIE = "P9";
    QCOMPARE(Access::PARTES.Update(test::versionNow(Access::PARTES)), Benign);
    // No class is added under the number 999, so this part stands for one whose class cannot be
    // found.
    const qint32 noClass = worksdata::addPart(engine, 0, 0, 999, "Racor");
    test::WindowScript script;
    script.then(stepForm, [&](ui::Window& f) {
        ui::FormWindow& form = regdata::asForm(f);
        // Pressed with nothing filled in: the message comes and the form stays open, which lets
        // the same step go on to type the task's number.
        test::click(f, QStringLiteral("Aceptar"));
        QCOMPARE(fixture.port().texts(), QStringList{"Ingrese la tarea a realizar"});
        typeAndLeave(form, DPM::CODIDENTTAM, QString::number(task));
        QCOMPARE(test::entry(form, DPM::DESCRITARE)->text().trimmed(), QStringLiteral("Cambiar impulsor"));
        test::click(f, QStringLiteral("Aceptar"));
    });
    QVERIFY(readRow(row));
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(stepForm);
    script.then(spareForm, [&](ui::Window& f) {
        ui::FormWindow& form = regdata::asForm(f);
        // The part without a class goes first, while the text is still empty. The other way round,
        // a text left by the first part could hide that this one gives none.
        typeAndLeave(form, MAD::CODIDENTPAR, QString::number(noClass));
        QCOMPARE(test::entry(form, MAD::DESCRIPAR)->text().trimmed(), QString());
        typeAndLeave(form, MAD::CODIDENTPAR, QString::number(withClass));
        QCOMPARE(test::entry(form, MAD::DESCRIPAR)->text().trimmed(), QStringLiteral("Filtro Racor 500 P9"));
        test::click(f, QStringLiteral("Aceptar"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(spareForm);
    KELN_VERIFY_WINDOWS(script);
    // One step and one spare. The refused attempt with no text has stored nothing.
    QCOMPARE(entriesOf(row), 2);
    // Clearing first leaves the rest of the key empty, so with the row's number set the reading
    // starts ahead of its first entry. The step was added first and is read first, then the spare.
    PROGMADE.clear();
    DPM::CODINTMANTE = row;
    Access::PROGMADE.SetKeyFrom(DPM::PORNROINTERNO);
    QCOMPARE(Access::PROGMADE.TryNext(), Benign);
    QCOMPARE(qint32(DPM::CODIDENTTAM.get()), task);
    QCOMPARE(Access::PROGMADE.TryNext(), Benign);
    QCOMPARE(qint32(DPM::CODIDENTPAR.get()), withClass);
}

// The work comes with the plan's entries as lines and a proposal; a new date
// proposes again over what was typed; "Grabar" dates every line, also one added
// after the date changed, and moves the plan row on.
void PlanWindowsTest::performingRecordsTheWork()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    QVERIFY(regdata::readBoat(boat));
    // Readings with fractions, to tell the two uses apart: the work takes 120.45 and 800.90 as
    // they stand, while the plan counts on from 120 and later stores 800.
    BAR::HSACTUAL = regdata::dec("120.45");
    BAR::KMACTUALES = regdata::dec("800.9");
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 row = addRow({.boat = boat, .nextDate = db::today() - 3, .everyHours = 100, .nextHours = 110,
                               .task = worksdata::addTask("Cambio de aceite"), .engine = engine, .periods = "M"});
    // Four kinds of entry: a step, a spare, both in one, and neither. The first three become lines
    // and the one without texts does not, which the four lines counted at the end depend on.
    addEntry(row, 1, QStringLiteral("Cambiar aceite"), {});
    addEntry(row, 2, {}, QStringLiteral("Filtro"));
    addEntry(row, 3, QStringLiteral("Purgar"), QStringLiteral("Junta"));
    addEntry(row, 4, {}, {});
    handOver(row);
    // A fixed day other than the proposed one, so a line or plan row that kept today's date would
    // be found out.
    const qint32 done = db::dayNumber(2026, 12, 1);
    qint32 work = 0;
    test::WindowScript script;
    script.then(perform, [&](ui::Window& f) {
        ui::FormWindow& form = regdata::asForm(f);
        // Taken while the form is open, since the work already has its number then; it is used to
        // read the work and its lines back after the form has closed.
        work = qint32(TRA::NROREGTRA.get());
        QCOMPARE(f.windowTitle(), QStringLiteral("Ingreso de tarea realizada en el Alondra"));
        QCOMPARE(test::entry(form, TRA::DESCRIPCION)->text().trimmed(), QStringLiteral("Cambio de aceite"));
        // the work at the boat's readings as it holds them
        QCOMPARE(test::entry(form, TRA::HSUSO)->text().trimmed(), QStringLiteral("120.45"));
        QCOMPARE(test::entry(form, TRA::KMUSO)->text().trimmed(), QStringLiteral("800.90"));
        QCOMPARE(regdata::column(panel(f, TRABADET), 0), (QStringList{"Cambiar aceite", "Purgar"}));
        QCOMPARE(regdata::column(panel(f, DETATRAB), 0), (QStringList{"Filtro", "Junta"}));
        QLineEdit* nextDate = entryOf(f, QStringLiteral("En la fecha:"));
        QVERIFY(nextDate && nextDate->isVisible());
        QCOMPARE(nextDate->text(), date(db::today() + 30));
        // the plan counts whole hours: 120 passed, plus 100
        QCOMPARE(entryOf(f, QStringLiteral("ó al llegar a las"))->text().trimmed(), QStringLiteral("220"));
        // typed over, then replaced by the proposal of the new date
        typeAndLeave(nextDate, date(db::today() + 5));
        typeAndLeave(form, TRA::FECHA, date(done));
        QCOMPARE(nextDate->text(), date(done + 30));
        // The hours' due point follows the reading typed for the work: 150 plus the interval of
        // 100 gives 250, in place of 220.
        typeAndLeave(form, TRA::HSUSO, QStringLiteral("150"));
        QCOMPARE(entryOf(f, QStringLiteral("ó al llegar a las"))->text().trimmed(), QStringLiteral("250"));
        // a line added after the date changed
        script.then(QStringLiteral("UpdateDetTrabTarea"), [](ui::Window& l) {
            test::type(regdata::asForm(l), TRD::DESCRITAR, QStringLiteral("Revisar correa"));
            test::click(l, QStringLiteral("Aceptar"));
        });
        QTest::mouseClick(panel(f, TRABADET).insertButton(), Qt::LeftButton);
        test::click(f, QStringLiteral("Grabar"));
    });
    ui::callProcedure(perform);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(worksdata::readWork(work));
    QCOMPARE(qint32(TRA::FECHA.get()), done);
    QCOMPARE(qint32(TRA::CODIDENTMOT.get()), engine);
    QCOMPARE(TRA::TIPOTAPGM.get(), QStringLiteral("X"));
    QCOMPARE(TRA::MATAPGMAT.get(), QStringLiteral("X"));   // 150 hours against 110
    QCOMPARE(TRA::HSTAPGM.get(), 110);
    QCOMPARE(TRA::KMUSO.get(), regdata::dec("800.90"));
    // Three lines copied from the plan and one added make four. The entry with both "Purgar" and
    // "Junta" counts once, although its texts appear in two panels.
    const QList<Line> lines = linesOf(work);
    QCOMPARE(lines.size(), 4);
    for (const Line& l : lines)
        QCOMPARE(l.date, done);
    QVERIFY(readRow(row));
    QCOMPARE(qint32(PRO::ULTFECHA.get()), done);
    QCOMPARE(qint32(PRO::PROXFECHA.get()), done + 30);
    QCOMPARE(PRO::PROXHSUSO.get(), 250);
    QCOMPARE(PRO::HSUSOULT.get(), 150);
    QCOMPARE(PRO::KMUSOULT.get(), 800);   // the whole units passed
    // Performing copies the entries, so the plan keeps all four, including the one that gave no
    // line.
    QCOMPARE(entriesOf(row), 4);
}

// A row of another boat than the current one, performed: the work is the row's boat's,
// named in the title and at that boat's counters, and the row moves on by them.
void PlanWindowsTest::performingAnotherBoatsRow()
{
    test::Fixture fixture;
    // Alondra is the current boat and has no part in the work. Any check below that met its name
    // or its counters would mean the current boat was used instead of the row's.
    worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 gaviota = regdata::addBoat(QStringLiteral("Gaviota"));
    QVERIFY(regdata::readBoat(gaviota));
    BAR::HSACTUAL = db::Dec(70);
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    // Gaviota's 70 hours plus the interval of 100 give the 170 expected at the end; the old due
    // point of 60 does not enter into it.
    const qint32 row = addRow({.boat = gaviota, .everyHours = 100, .nextHours = 60,
                               .task = worksdata::addTask("Cambio de aceite"), .periods = "M"});
    handOver(row);
    qint32 work = 0;
    test::WindowScript script;
    script.then(perform, [&](ui::Window& f) {
        work = qint32(TRA::NROREGTRA.get());
        QCOMPARE(f.windowTitle(), QStringLiteral("Ingreso de tarea realizada en el Gaviota"));
        QCOMPARE(test::entry(regdata::asForm(f), TRA::HSUSO)->text().trimmed(), QStringLiteral("70.00"));
        test::click(f, QStringLiteral("Grabar"));
    });
    ui::callProcedure(perform);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(), QStringList());
    QVERIFY(worksdata::readWork(work));
    QCOMPARE(qint32(TRA::CODIDENT.get()), gaviota);
    QVERIFY(readRow(row));
    QCOMPARE(qint32(PRO::CODIDENT.get()), gaviota);
    QCOMPARE(PRO::PROXHSUSO.get(), 170);
}

// Cancel removes the work and every line, copied or added (asking first, once a
// line was added); the row stays.
void PlanWindowsTest::cancelLeavesNothing()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 row = addRow({.boat = boat, .state = "X", .periods = "W"});
    addEntry(row, 1, QStringLiteral("Cambiar aceite"), {});
    // A copy of the whole record taken before performing. Comparing it at the end covers every
    // field at once, the state "X" included.
    const db::Record stored = PROGMANT.save();
    handOver(row);
    test::WindowScript script;
    script.then(perform, [&](ui::Window& f) {
        // The line is in the table as soon as the form opens, before "Grabar", which is why
        // cancelling has something to remove.
        QCOMPARE(worksdata::rows(TRABADET), 1);
        script.then(QStringLiteral("UpdateDetTrabRepu"), [](ui::Window& l) {
            test::type(regdata::asForm(l), TRR::DESCRIPAR, QStringLiteral("Junta"));
            test::click(l, QStringLiteral("Aceptar"));
        });
        // Added through the spares' panel, yet counted in TRABADET: both panels show lines of that
        // one table. This is also why the question speaks of two lines of work, one copied and one
        // added.
        QTest::mouseClick(panel(f, DETATRAB).insertButton(), Qt::LeftButton);
        QCOMPARE(worksdata::rows(TRABADET), 2);
        // asked once a line was saved for it, naming every line that goes
        fixture.port().answer({true});
        test::click(f, QStringLiteral("Cancelar"));
        QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Se cargaron para este trabajo de mantenimiento:|"
                                                                    "2 líneas de trabajo|¿Desea eliminarlos junto con "
                                                                    "el trabajo de mantenimiento?")});
    });
    ui::callProcedure(perform);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(worksdata::rows(TRABAJOS), 0);
    QCOMPARE(worksdata::rows(TRABADET), 0);
    QVERIFY(readRow(row));
    QVERIFY(PROGMANT.save() == stored);
}

// Without a period the stored date is the proposal; emptied, the next date is 0.
void PlanWindowsTest::proposalWithoutAPeriod()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 stored = db::dayNumber(2027, 5, 5);
    const qint32 row = addRow({.boat = boat, .nextDate = stored, .task = worksdata::addTask("Antifouling")});
    handOver(row);
    test::WindowScript script;
    script.then(perform, [&](ui::Window& f) {
        QLineEdit* nextDate = entryOf(f, QStringLiteral("En la fecha:"));
        QCOMPARE(nextDate->text(), date(stored));
        // The empty text makes typeAndLeave delete what is there. The emptied date has to be
        // stored as 0 and not filled in again with the proposal.
        typeAndLeave(nextDate, QString());
        test::click(f, QStringLiteral("Grabar"));
    });
    ui::callProcedure(perform);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readRow(row));
    QCOMPARE(qint32(PRO::PROXFECHA.get()), 0);
    // The work's own date was left as the form proposed it, which is today.
    QCOMPARE(qint32(PRO::ULTFECHA.get()), db::today());
}

// The next due point by hours of use, or by distance, of a task done without such
// an interval is only shown: nothing typed there is lost by "Grabar". With the
// interval, what is typed is stored.
void PlanWindowsTest::counterWithoutItsIntervalOnlyShown_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("every");
    QTest::newRow("hours, no interval") << QStringLiteral("ó al llegar a las") << 0;
    QTest::newRow("hours, every 100") << QStringLiteral("ó al llegar a las") << 100;
    QTest::newRow("distance, no interval") << QStringLiteral("ó al llegar a los") << 0;
    QTest::newRow("distance, every 500") << QStringLiteral("ó al llegar a los") << 500;
}

void PlanWindowsTest::counterWithoutItsIntervalOnlyShown()
{
    QFETCH(QString, prompt);
    QFETCH(int, every);
    // The two prompts differ in their last word, "las" for hours and "los" for distance, and that
    // decides which pair of fields the row fills and the last check reads.
    const bool hours = prompt.endsWith(QLatin1String("las"));
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    // Just the counter under test gets an interval and a due point of 40; the other keeps its
    // defaults. The monthly period is there in every data row, so the task always has a next date
    // as well.
    test::PlanRow planned{.boat = boat, .task = worksdata::addTask("Antifouling"), .periods = "M"};
    (hours ? planned.everyHours : planned.everyDistance) = every;
    (hours ? planned.nextHours : planned.nextDistance) = 40;
    const qint32 row = addRow(planned);
    handOver(row);
    test::WindowScript script;
    script.then(perform, [&](ui::Window& f) {
        QLineEdit* next = entryOf(f, prompt);
        // The interval decides: 0 makes the entry read-only, 100 or 500 lets it be typed in.
        QCOMPARE(next->isReadOnly(), every == 0);
        if (every > 0)
            typeAndLeave(next, QStringLiteral("4321"));
        test::click(f, QStringLiteral("Grabar"));
    });
    ui::callProcedure(perform);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(readRow(row));
    // With an interval the typed 4321 is stored, neither the old 40 nor a freshly calculated
    // point. Without one the stored 40 stays as it was.
    QCOMPARE((hours ? PRO::PROXHSUSO.get() : PRO::PROXKMUSO.get()), qint64(every > 0 ? 4321 : 40));
}

// The row changed by another station before "Grabar": the message, nothing
// written, the form still open.
void PlanWindowsTest::rowChangedElsewhereKeepsTheFormOpen()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 row = addRow({.boat = boat, .periods = "M"});
    const qint64 rowid = Access::PROGMANT.currentRowid();
    handOver(row);
    test::WindowScript script;
    script.then(perform, [&](ui::Window& f) {
        // Done inside the step, after the form has opened on the row, so that "Grabar" meets a row
        // that differs from the one it started with. The copy saved next is the row as the other
        // station left it.
        QVERIFY(test::changeElsewhere(PROGMANT, rowid));
        QVERIFY(readRow(row));
        const db::Record changed = PROGMANT.save();
        test::click(f, QStringLiteral("Grabar"));
        QVERIFY(f.isVisible());
        QCOMPARE(fixture.port().messages().size(), 1);
        QVERIFY(readRow(row));
        QVERIFY(PROGMANT.save() == changed);
        // The work is already stored while the form is open, and it is the only one. Its TIPOTAPGM
        // is still blank, where a successful "Grabar" sets X, so the refusal held back the work's
        // data too.
        QVERIFY(worksdata::readWork(qint32(worksdata::workIds().first())));
        QCOMPARE(TRA::TIPOTAPGM.get(), QString());
        test::click(f, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(perform);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(worksdata::rows(TRABAJOS), 0);
}

// The plan's lines refused as the form opens: said, nothing of them written, and
// the form stays open for the work (cancelled here: nothing is left).
void PlanWindowsTest::refusedLinesKeepTheFormOpen_data()
{
    // The lines can fail at two points, each with its own caption: as a line is inserted, or when
    // the transaction holding the lines is committed.
    QTest::addColumn<bool>("atCommit");
    QTest::addColumn<QString>("caption");
    QTest::newRow("a line refused") << false << "Error en Agregar";
    QTest::newRow("their commit refused") << true << "Registro no fue Actualizado";
}

void PlanWindowsTest::refusedLinesKeepTheFormOpen()
{
    QFETCH(bool, atCommit);
    QFETCH(QString, caption);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 row = addRow({.boat = boat, .periods = "M"});
    addEntry(row, 1, QStringLiteral("Cambiar aceite"), {});
    addEntry(row, 2, {}, QStringLiteral("Filtro"));
    handOver(row);
    QCOMPARE(Access::TRABADET.Records(), 0);   // the table made before its writes are refused
    sqlite3* db = db::Store::instance().handle();
    // Held in an optional so that it exists in one of the two data rows only, and can be ended
    // from inside the window's step.
    std::optional<test::RefusedCommit> refusedCommit;
    if (atCommit)
        refusedCommit.emplace(db, "TRABADET");
    else
        QCOMPARE(sqlite3_exec(db, "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.TRABADET "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
    test::WindowScript script;
    script.then(perform, [&](ui::Window& f) {
        // Both obstacles are lifted first, so that cancelling the work runs against a normal
        // table. IF EXISTS lets the same line serve the data row that made no trigger.
        refusedCommit.reset();
        sqlite3_exec(db, "DROP TRIGGER IF EXISTS temp.refuse", nullptr, nullptr, nullptr);
        QCOMPARE(fixture.port().messages().size(), 1);
        QCOMPARE(fixture.port().last().caption, caption);
        QVERIFY(f.isVisible());
        // The table and the panel are both checked: a line that was refused must not stay behind
        // on the screen either.
        QCOMPARE(worksdata::rows(TRABADET), 0);
        QCOMPARE(regdata::column(panel(f, TRABADET), 0), QStringList());
        test::click(f, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(perform);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(worksdata::rows(TRABAJOS), 0);
    QCOMPARE(worksdata::rows(TRABADET), 0);
}

// The class with Q_OBJECT is defined in this source and not in a header, so the moc output has to
// be included after it, or the test would not link.
KELN_TEST_MAIN(PlanWindowsTest)
#include "tst_plan_windows.moc"
