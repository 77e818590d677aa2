// The work forms driven through their windows: a series of new works, the change
// form, and the forms of a work's lines.
#include "platform/db/store.h"
#include "testsupport/version_now.h"
#include "platform/ui/own_records.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"
#include "works/work_object.h"
#include "works_data.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <sqlite3.h>

using regdata::asForm;
using sys::Benign;
using works::WorkObject;
using namespace worksdata;

namespace {

// Message 7: a form's OK that found its records changed by another station shows
// them as stored now.
const QString changedElsewhereText = QStringLiteral(
    "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora. Use el botón Ditto or Ctrl+' "
    "para restaurar sus cambios.");

const QString newWork = QStringLiteral("NuevoTrabajo");
const QString series = QStringLiteral("NuevoTrabajoWindow");
const QString changeForm = QStringLiteral("UpdateTrabajos");

// Pick lists of the register that stand in for the real ones here: each answers
// the id the test set for it, or cancels, and says what it was called on.
QHash<QString, qint32> nextPick;
qint32 engineSeenByLegs = -1;

void pickStandIn(const char* name, db::Long& id, db::FileManager& access, db::Key& key)
{
    GLOBALREQUEST = 0;
    const qint32 chosen = nextPick.take(QString::fromLatin1(name));
    if (chosen == 0) {
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    id = chosen;
    access.TryFetch(key);
    ui::answerCaller({&access.table()});
    GLOBALRESPONSE = sys::RequestCompleted;
}

void pickEngine() { pickStandIn("SelectMotores", MOT::CODIDENTMOT, Access::MOTORES, MOT::PORCODINTERNO); }
void pickLeg()
{
    engineSeenByLegs = qint32(MOT::CODIDENTMOT.get());
    pickStandIn("SelectPatas2", PAT::CODIDENTPAT, Access::PATAS, PAT::PORCODINTERNO);
}
void pickPart() { pickStandIn("BrowsePartes", PAR::CODIDENTPAR, Access::PARTES, PAR::PORCODINTERNO); }

// The button of a row by its prompt, and the text beside it.
QPushButton* rowButton(QWidget& w, const QString& prompt)
{
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt)
            return qobject_cast<QPushButton*>(label->buddy());
    return nullptr;
}

QString rowText(QWidget& w, const QString& prompt)
{
    QPushButton* button = rowButton(w, prompt);
    return button ? button->parentWidget()->findChild<QLabel*>()->text() : QStringLiteral("?");
}

// The button of the change form's incident box.
QPushButton* rowButtonOfBox(QWidget& w)
{
    for (QGroupBox* g : w.findChildren<QGroupBox*>())
        if (g->title() == QStringLiteral("Esta tarea está relacionada al siguiente incidente / problema:"))
            return g->findChild<QPushButton*>();
    return nullptr;
}

void clickRow(QWidget& w, const QString& prompt)
{
    QPushButton* button = rowButton(w, prompt);
    QVERIFY2(button, qPrintable(prompt));
    QTest::mouseClick(button, Qt::LeftButton);
}

ui::ListPanel& lines(QWidget& w, db::Table& table)
{
    ui::ListPanel* panel = regdata::panelOf(w, table);
    Q_ASSERT(panel);
    return *panel;
}

// Picks a row of a list window.
void pickRow(ui::Window& w, int row, const QString& button)
{
    static_cast<ui::ListWindow&>(w).list().setCurrentIndex(row);
    test::click(w, button);
}

// Adds a line through the form of its list.
void addLine(test::WindowScript& script, QWidget& w, bool labour, const QString& description, const QString& amount)
{
    script.then(labour ? QStringLiteral("UpdateDetTrabTarea") : QStringLiteral("UpdateDetTrabRepu"), [=](ui::Window& l) {
        ui::FormWindow& form = asForm(l);
        test::type(form, labour ? static_cast<db::Field&>(TRD::DESCRITAR) : TRR::DESCRIPAR, description);
        test::type(form, labour ? static_cast<db::Field&>(TRD::PRECIO) : TRR::PRECIO, amount);
        test::click(l, QStringLiteral("Aceptar"));
    });
    QTest::mouseClick(lines(w, labour ? static_cast<db::Table&>(TRABADET) : DETATRAB).insertButton(), Qt::LeftButton);
}

void cancelNext(test::WindowScript& script)
{
    script.then(newWork, [](ui::Window& w) { test::click(w, QStringLiteral("Cancelar")); });
}

} // namespace

class WorkFormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { nextPick.clear(); engineSeenByLegs = -1; }
    void seriesSavesUntilCancelled();
    void readingsKeptWholeByAnEarlierVersion_data();
    void readingsKeptWholeByAnEarlierVersion();
    void taskTypedAsADefinedOne_data();
    void taskTypedAsADefinedOne();
    void cancelRemovesTheWorkAndItsLines();
    void okChecks_data();
    void okChecks();
    void untouchedFormSavesNothing();
    void supplierByName_data();
    void supplierByName();
    void linkToAPendingIncident_data();
    void linkToAPendingIncident();
    void objectChosenInTheForm();
    void planGroup_data();
    void planGroup();
    void incidentBoxOfTheChangeForm_data();
    void incidentBoxOfTheChangeForm();
    void changeFormShowsTheFirstLink();
    void anotherBoatsWorkKeepsToItsBoat();
    void changeFormTicksOnlyTheWorkThatSolvedIt();
    void deleteFromAListAsksFirst();
    void deleteSaysWhichIncidentsGoBackToPending_data();
    void deleteSaysWhichIncidentsGoBackToPending();
    void lineKeepsItsDate();
    void labourLineTask();
    void labourLineKeepsItsTask_data();
    void labourLineKeepsItsTask();
    void spareLineFromAPart();
};

void WorkFormsTest::initTestCase()
{
    ui::registerProcedure("SelectMotores", &pickEngine);
    ui::registerProcedure("SelectPatas2", &pickLeg);
    ui::registerProcedure("BrowsePartes", &pickPart);
}

// Each saved work opens a fresh form, the next work of a series starts with no
// task, and the series ends with the first form cancelled; a second start while it
// runs opens nothing.
void WorkFormsTest::seriesSavesUntilCancelled()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    QVERIFY(regdata::readBoat(boat));
    BAR::HSACTUAL = regdata::dec("40123.45");
    BAR::KMACTUALES = regdata::dec("5678.90");
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    const qint32 task = addTask(QStringLiteral("Cambio de aceite"));
    test::WindowScript script;
    script.then(newWork, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Trabajo realizado en el Alondra"));
        // the boat's readings as it holds them, hours and minutes included
        QCOMPARE(test::entry(form, TRA::HSUSO)->text(), QStringLiteral("40123.45"));
        QCOMPARE(test::entry(form, TRA::KMUSO)->text(), QStringLiteral("5678.90"));
        script.then(QStringLiteral("SelectTareaMant"), [](ui::Window& pick) { pickRow(pick, 0, "&Seleccionar"); });
        QTest::mouseClick(regdata::buttonBeside(form, TRA::DESCRIPCION), Qt::LeftButton);
        QCOMPARE(test::entry(form, TRA::DESCRIPCION)->text(), QStringLiteral("Cambio de aceite"));
        test::type(form, TRA::DESCRIPCION, QStringLiteral("Cambio de aceite y filtros"));

        ui::callProcedure(series);   // a second start brings this form forward
        QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
        QCOMPARE(script.opened(), (QStringList{newWork, QStringLiteral("SelectTareaMant")}));
        script.then(newWork, [&](ui::Window& next) {
            QCOMPARE(TRA::CODIDENTTAM.get(), 0);
            QVERIFY(test::entry(asForm(next), TRA::DESCRIPCION)->text().isEmpty());
            test::click(next, QStringLiteral("Cancelar"));
        });
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(series);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    KELN_VERIFY_WINDOWS(script);
    const QList<qint32> ids = workIds();
    QCOMPARE(ids.size(), 1);
    QVERIFY(readWork(ids.first()));
    QCOMPARE(qint32(TRA::CODIDENTTAM.get()), task);
    QCOMPARE(TRA::DESCRIPCION.get(), QStringLiteral("Cambio de aceite y filtros"));
    QCOMPARE(qint32(TRA::CODIDENT.get()), boat);
    QCOMPARE(qint32(TRA::FECHA.get()), db::today());
    QCOMPARE(TRA::HSUSO.get(), regdata::dec("40123.45"));   // past the 16 bits of old
    QCOMPARE(TRA::KMUSO.get(), regdata::dec("5678.90"));
    QVERIFY(TRA::OBSERVACION.isEmpty());
    QVERIFY(fixture.port().isEmpty());

    // the series is over: it starts again
    cancelNext(script);
    ui::callProcedure(series);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
}

void WorkFormsTest::cancelRemovesTheWorkAndItsLines()
{
    test::Fixture fixture;
    currentBoat(QStringLiteral("Alondra"));
    test::WindowScript script;
    script.then(newWork, [&](ui::Window& w) {
        addLine(script, w, true, QStringLiteral("Desarme"), QStringLiteral("100"));
        addLine(script, w, true, QStringLiteral("Armado"), QStringLiteral("80.50"));
        addLine(script, w, false, QStringLiteral("Junta de tapa"), QStringLiteral("12"));
        QCOMPARE(rows(TRABADET), 3);
        QCOMPARE(regdata::column(lines(w, TRABADET), 0), (QStringList{"Desarme", "Armado"}));
        QCOMPARE(regdata::column(lines(w, TRABADET), 1), (QStringList{"100.00", "80.50"}));
        QCOMPARE(regdata::column(lines(w, DETATRAB), 0), QStringList{"Junta de tapa"});
        // the lines saved for it go with it once the user says so
        fixture.port().answer({false, true});
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(w.isVisible());
        QCOMPARE(rows(TRABADET), 3);
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(series);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(TRABAJOS), 0);
    QCOMPARE(rows(TRABADET), 0);
    QCOMPARE(fixture.port().messages().size(), 2);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

// OK refuses a work without its task (nothing typed but blanks), hours above 24,
// minutes above 60 and a work without a date, with its message and the focus on the
// field; the bounds themselves are saved.
void WorkFormsTest::okChecks_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("message");   // empty: saved
    QTest::addColumn<QString>("focus");     // the field that takes it
    const QString task = QStringLiteral("Limpieza de casco");
    const QString noTask = QStringLiteral("Ingrese la tarea realizada: qué se hizo en el trabajo");
    QTest::newRow("24 hours and 60 minutes") << task << "01/02/2026" << "24" << "60" << QString() << QString();
    QTest::newRow("25 hours") << task << "01/02/2026" << "25" << "0"
                              << "Cantidad de horas incorrecta, valores posibles: entre 0 y 24" << "DURHRS";
    QTest::newRow("61 minutes") << task << "01/02/2026" << "3" << "61"
                                << "Cantidad de minutos incorrecta, valores posibles: entre 0 y 60" << "DURMIN";
    QTest::newRow("no date") << task << "" << "2" << "30" << "Ingrese la fecha de realización del trabajo"
                             << "FECHA";
    QTest::newRow("no task") << QString() << "01/02/2026" << "2" << "30" << noTask << "DESCRIPCION";
    QTest::newRow("blanks for a task") << "   " << "01/02/2026" << "2" << "30" << noTask << "DESCRIPCION";
}

void WorkFormsTest::okChecks()
{
    QFETCH(QString, task);
    QFETCH(QString, date);
    QFETCH(QString, hours);
    QFETCH(QString, minutes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    test::Fixture fixture;
    currentBoat(QStringLiteral("Alondra"));
    test::WindowScript script;
    script.then(newWork, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        test::type(form, TRA::DESCRIPCION, task);
        test::entry(form, TRA::FECHA)->clear();
        test::type(form, TRA::FECHA, date);
        test::type(form, TRA::DURDIAS, QStringLiteral("1"));
        test::type(form, TRA::DURHRS, hours);
        test::type(form, TRA::DURMIN, minutes);
        test::click(w, QStringLiteral("OK"));
        if (message.isEmpty())
            return;
        QCOMPARE(fixture.port().texts(), QStringList{message});
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget(), form.control(*TRABAJOS.field(focus))->widget());
        test::click(w, QStringLiteral("Cancelar"));
    });
    if (message.isEmpty())
        cancelNext(script);
    ui::callProcedure(series);
    KELN_VERIFY_WINDOWS(script);
    const QList<qint32> ids = workIds();
    QCOMPARE(ids.size(), message.isEmpty() ? 1 : 0);
    if (message.isEmpty()) {
        QVERIFY(readWork(ids.first()));
        QCOMPARE(TRA::DURDIAS.get(), 1);
        QCOMPARE(TRA::DURHRS.get(), 24);
        QCOMPARE(TRA::DURMIN.get(), 60);
        QVERIFY(fixture.port().isEmpty());
    }
}

// A form OK'd as it opened, nothing typed (a space pressed on its OK, an Enter too
// many in a series): no work is saved, the form says the task is missing and stays
// open on it; the work added as it opened goes with its Cancel.
void WorkFormsTest::untouchedFormSavesNothing()
{
    test::Fixture fixture;
    currentBoat(QStringLiteral("Alondra"));
    test::WindowScript script;
    script.then(newWork, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().texts(),
                 QStringList{QStringLiteral("Ingrese la tarea realizada: qué se hizo en el trabajo")});
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget(), form.control(TRA::DESCRIPCION)->widget());
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(series);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(rows(TRABAJOS), 0);
}

// Who did the work is a supplier's name as the register spells it; a name the
// register does not hold opens its list, and a blank one is the owner.
void WorkFormsTest::supplierByName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("listOpens");
    QTest::addColumn<QString>("stored");
    QTest::newRow("a beginning: the list") << "Astill" << true << "Astillero del Sur";
    QTest::newRow("in other letters: the register's spelling") << "astillero del sur" << false << "Astillero del Sur";
    QTest::newRow("blank: the owner") << "" << false << "";
}

void WorkFormsTest::supplierByName()
{
    QFETCH(QString, typed);
    QFETCH(bool, listOpens);
    QFETCH(QString, stored);
    test::Fixture fixture;
    currentBoat(QStringLiteral("Alondra"));
    addSupplier(QStringLiteral("Astillero del Sur"));
    test::WindowScript script;
    script.then(newWork, [&](ui::Window& w) {
        test::type(asForm(w), TRA::DESCRIPCION, QStringLiteral("Pintura de fondo"));
        test::type(asForm(w), TRA::PROVEEDOR, typed);
        if (listOpens)
            script.then(QStringLiteral("BrowseProveedores"), [](ui::Window& l) { pickRow(l, 0, "&Seleccionar"); });
        cancelNext(script);
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(series);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readWork(workIds().value(0)));
    QCOMPARE(TRA::PROVEEDOR.get(), stored);
}

// Only the current boat's pending incidents are offered, under a title that says
// so; the link is written with the work, and the tick gives the incident the
// work's date as typed.
void WorkFormsTest::linkToAPendingIncident_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("changedElsewhere");   // by another station after the form read it
    QTest::newRow("linked, not ticked: still pending") << false << false;
    QTest::newRow("ticked: solved on the work's date") << true << false;
    QTest::newRow("changed elsewhere: refused, then read again") << true << true;
}

void WorkFormsTest::linkToAPendingIncident()
{
    QFETCH(bool, ticked);
    QFETCH(bool, changedElsewhere);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    addIncident(boat, QStringLiteral("Ya resuelto"), db::dayNumber(2026, 1, 2));
    addIncident(regdata::addBoat(QStringLiteral("Otro")), QStringLiteral("De otro barco"));
    const qint32 incident = addIncident(boat, QStringLiteral("Pérdida de aceite"));
    const qint64 incidentRow = Access::DETPROBL.currentRowid();
    test::WindowScript script;
    script.then(newWork, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        test::type(form, TRA::DESCRIPCION, QStringLiteral("Cambio de retén"));
        script.then(QStringLiteral("SelectProbPend"), [](ui::Window& l) {
            QCOMPARE(l.windowTitle(), QStringLiteral("Lista de incidentes y problemas sin resolver"));
            ui::BrowseList& list = static_cast<ui::ListWindow&>(l).list();
            QCOMPARE(list.rowCount(), 1);
            QCOMPARE(list.cellText(0, 1), QStringLiteral("Pérdida de aceite"));
            test::click(l, QStringLiteral("&Elegir"));
        });
        clickRow(w, QStringLiteral("Relacionado al incidente/problema:"));
        QCOMPARE(rowText(w, QStringLiteral("Relacionado al incidente/problema:")), QStringLiteral("Pérdida de aceite"));
        test::type(form, TRA::FECHA, QStringLiteral("05/02/2026"));
        if (ticked)
            test::click(w, QStringLiteral("Se solucionó el incidente / problema"));
        QCOMPARE(rows(RELTRPRB), 0);   // nothing before OK
        if (changedElsewhere) {
            QVERIFY(test::changeElsewhere(DETPROBL, incidentRow));
            test::click(w, QStringLiteral("OK"));
            QCOMPARE(fixture.port().texts(), QStringList{changedElsewhereText});
            QVERIFY(w.isVisible());
            QCOMPARE(rows(RELTRPRB), 0);
            QCOMPARE(solvedOn(incident), 0);
            QCOMPARE(workIds().size(), 1);   // the form's own, still to be completed
        }
        cancelNext(script);
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(series);
    KELN_VERIFY_WINDOWS(script);
    const QList<qint32> ids = workIds();
    QCOMPARE(ids.size(), 1);
    QVERIFY(linked(ids.first(), incident));
    QCOMPARE(solvedOn(incident), ticked ? db::dayNumber(2026, 2, 5) : 0);
}

// One object at a time, with its owners: the leg list shows the legs of the
// engine chosen in this form (none before one is), a part brings its engine and
// leg, a sector clears them, and another boat's part is refused.
void WorkFormsTest::objectChosenInTheForm()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 other = regdata::addEngine(boat, 2);
    const qint32 leg = regdata::addLeg(other);
    const qint32 part = addPart(0, leg, 0, addPartClass(QStringLiteral("Hélice")), QStringLiteral("Solas"));
    const qint32 foreign = addPart(regdata::addEngine(regdata::addBoat(QStringLiteral("Otro")), 1), 0, 0);
    const qint32 loose = addPart(0, 0, 0);
    const qint32 sector = addSector(boat, QStringLiteral("Sala de máquinas"));
    QVERIFY(regdata::readEngine(other));   // left in the buffer by another window
    test::WindowScript script;
    script.then(newWork, [&](ui::Window& w) {
        test::type(asForm(w), TRA::DESCRIPCION, QStringLiteral("Revisión"));
        clickRow(w, QStringLiteral("Pata:"));
        QCOMPARE(engineSeenByLegs, 0);
        nextPick.insert(QStringLiteral("SelectMotores"), engine);
        clickRow(w, QStringLiteral("Motor:"));
        QCOMPARE(works::objectOfWork(), (WorkObject{.engine = engine}));
        QCOMPARE(rowText(w, QStringLiteral("Motor:")), QStringLiteral("Motor 1 Modelo:  Serie: "));
        clickRow(w, QStringLiteral("Pata:"));
        QCOMPARE(engineSeenByLegs, engine);

        nextPick.insert(QStringLiteral("BrowsePartes"), part);
        clickRow(w, QStringLiteral("Pieza/parte:"));
        QCOMPARE(works::objectOfWork(), (WorkObject{.engine = other, .leg = leg, .part = part}));
        QCOMPARE(rowText(w, QStringLiteral("Motor:")), QStringLiteral("Motor 2 Modelo:  Serie: "));
        QCOMPARE(rowText(w, QStringLiteral("Pieza/parte:")), QStringLiteral("Hélice Solas Modelo:  Serie: "));

        nextPick.insert(QStringLiteral("BrowsePartes"), foreign);
        clickRow(w, QStringLiteral("Pieza/parte:"));
        QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("La pieza/parte pertenece a otra embarcación!")});
        QCOMPARE(works::objectOfWork(), (WorkObject{.engine = other, .leg = leg, .part = part}));

        script.then(QStringLiteral("SelectSectores"), [](ui::Window& l) { pickRow(l, 0, "&Seleccionar"); });
        clickRow(w, QStringLiteral("Sector:"));
        QCOMPARE(works::objectOfWork(), (WorkObject{.sector = sector}));
        QVERIFY(rowText(w, QStringLiteral("Motor:")).isEmpty());
        QVERIFY(rowText(w, QStringLiteral("Pieza/parte:")).isEmpty());
        QCOMPARE(rowText(w, QStringLiteral("Sector:")), QStringLiteral("Sala de máquinas"));

        nextPick.insert(QStringLiteral("BrowsePartes"), loose);
        clickRow(w, QStringLiteral("Pieza/parte:"));
        QCOMPARE(works::objectOfWork(), (WorkObject{.part = loose}));
        cancelNext(script);
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(series);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readWork(workIds().value(0)));
    QCOMPARE(works::objectOfWork(), (WorkObject{.part = loose}));
}

// A planned work shows when it was due and a late or on-time picture; a work that
// is not planned shows no plan group.
void WorkFormsTest::planGroup_data()
{
    QTest::addColumn<bool>("planned");
    QTest::addColumn<qint32>("dueDate");
    QTest::addColumn<int>("dueHours");
    QTest::addColumn<int>("dueDistance");
    QTest::addColumn<bool>("late");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::newRow("date and hours, late") << true << db::dayNumber(2026, 1, 15) << 250 << 0 << true
                                          << "El 15/01/2026 ó a las 250 hrs." << ":/works/trffc10c.jpg";
    QTest::newRow("distance only, on time") << true << 0 << 0 << 1500 << false << "Al llegar a 1500 mn"
                                            << ":/works/okay.jpg";
    QTest::newRow("not planned") << false << 0 << 0 << 0 << false << QString() << QString();
}

void WorkFormsTest::planGroup()
{
    QFETCH(bool, planned);
    QFETCH(qint32, dueDate);
    QFETCH(int, dueHours);
    QFETCH(int, dueDistance);
    QFETCH(bool, late);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    test::Fixture fixture;
    GLO::UNIDISTAN = "mn";
    const qint32 work = addWork(currentBoat(QStringLiteral("Alondra")));
    QVERIFY(readWork(work));
    TRA::TIPOTAPGM = planned ? "X" : "";
    TRA::FECTAPGM = dueDate;
    TRA::HSTAPGM = dueHours;
    TRA::KMTAPGM = dueDistance;
    TRA::MATAPGMAT = late ? "X" : "";
    QCOMPARE(Access::TRABAJOS.Update(test::versionNow(Access::TRABAJOS)), Benign);
    test::WindowScript script;
    script.then(changeForm, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Trabajo realizado en el Alondra"));
        QGroupBox* group = nullptr;
        for (QGroupBox* g : w.findChildren<QGroupBox*>())
            if (g->title() == QStringLiteral("Esta es una tarea del plan de mantenimiento programado"))
                group = g;
        QVERIFY(group);
        QCOMPARE(group->isVisible(), planned);
        if (!planned)
            return;
        QStringList texts;
        for (QLabel* label : group->findChildren<QLabel*>())
            if (!qobject_cast<ui::ImageBox*>(label))
                texts << label->text();
        QCOMPARE(texts, (QStringList{"Que se tendría que haber realizado:", text}));
        ui::ImageBox* box = group->findChild<ui::ImageBox*>();
        QCOMPARE(box->file(), picture);
        QVERIFY(box->hasPicture());
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(changeForm);
}

// The change form's incident box on OK: detaching keeps the date while another
// work is linked and clears it otherwise, unticking returns a solved incident to
// pending when no other work is linked, and a new incident detached at once leaves
// no link.
void WorkFormsTest::incidentBoxOfTheChangeForm_data()
{
    QTest::addColumn<bool>("otherLinked");
    QTest::addColumn<bool>("newIncident");   // another incident chosen in the form
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<qint32>("solvedAfter");
    QTest::addColumn<bool>("linkedAfter");
    const qint32 solved = db::dayNumber(2026, 1, 20);
    const QString detach = QStringLiteral("Desafectar la tarea del incidente / problema");
    const QString tick = QStringLiteral("Solucionó el incidente / problema");
    QTest::newRow("detached, another work linked") << true << false << QStringList{detach} << solved << false;
    QTest::newRow("detached, the only link") << false << false << QStringList{detach} << 0 << false;
    QTest::newRow("unticked, the only link") << false << false << QStringList{tick} << 0 << true;
    QTest::newRow("unticked, another work linked") << true << false << QStringList{tick} << solved << true;
    QTest::newRow("a new incident detached at once") << false << true << QStringList{detach} << 0 << false;
}

void WorkFormsTest::incidentBoxOfTheChangeForm()
{
    QFETCH(bool, otherLinked);
    QFETCH(bool, newIncident);
    QFETCH(QStringList, clicks);
    QFETCH(qint32, solvedAfter);
    QFETCH(bool, linkedAfter);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 solved = db::dayNumber(2026, 1, 20);
    const qint32 first = addIncident(boat, QStringLiteral("Vibración"), newIncident ? 0 : solved);
    const qint32 fresh = addIncident(boat, QStringLiteral("Ruido"));
    const qint32 work = addWork(boat);
    if (!newIncident)
        addLink(work, first);
    if (otherLinked)
        addLink(addWork(boat), first);
    const qint32 incident = newIncident ? fresh : first;
    test::WindowScript script;
    script.then(changeForm, [&](ui::Window& w) {
        if (newIncident) {
            script.then(QStringLiteral("SelectProbPend"), [](ui::Window& l) { pickRow(l, 1, "&Elegir"); });
            QTest::mouseClick(rowButtonOfBox(w), Qt::LeftButton);
        }
        for (const QString& box : clicks)
            test::click(w, box);
        test::click(w, QStringLiteral("OK"));
    });
    QVERIFY(readWork(work));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(changeForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(solvedOn(incident), solvedAfter);
    QCOMPARE(linked(work, incident), linkedAfter);
    QVERIFY(fixture.port().isEmpty());
}

// A work linked to two incidents shows the first, ticked when it is solved.
void WorkFormsTest::changeFormShowsTheFirstLink()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 work = addWork(boat);
    addLink(work, addIncident(boat, QStringLiteral("Primero"), db::dayNumber(2026, 1, 20)));
    addLink(work, addIncident(boat, QStringLiteral("Segundo")));
    test::WindowScript script;
    script.then(changeForm, [&](ui::Window& w) {
        QCOMPARE(rowButtonOfBox(w)->parentWidget()->findChild<QLabel*>()->text(), QStringLiteral("Primero"));
        QVERIFY(static_cast<QAbstractButton*>(test::button(w, QStringLiteral("Solucionó el incidente / problema")))
                    ->isChecked());
        QVERIFY(!test::button(w, QStringLiteral("Desafectar la tarea del incidente / problema"))->isChecked());
    });
    QVERIFY(readWork(work));
    GLOBALREQUEST = sys::ViewRecord;
    ui::callProcedure(changeForm);
}

// A work of another boat than the current one, changed: its title names its boat,
// and its incident is picked among that boat's pending ones.
void WorkFormsTest::anotherBoatsWorkKeepsToItsBoat()
{
    test::Fixture fixture;
    const qint32 current = currentBoat(QStringLiteral("Alondra"));
    const qint32 gaviota = regdata::addBoat(QStringLiteral("Gaviota"));
    addIncident(current, QStringLiteral("Del Alondra"));
    const qint32 incident = addIncident(gaviota, QStringLiteral("Del Gaviota"));
    const qint32 work = addWork(gaviota);
    test::WindowScript script;
    script.then(changeForm, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Trabajo realizado en el Gaviota"));
        script.then(QStringLiteral("SelectProbPend"), [](ui::Window& l) {
            ui::BrowseList& list = static_cast<ui::ListWindow&>(l).list();
            QCOMPARE(list.rowCount(), 1);
            QCOMPARE(list.cellText(0, 1), QStringLiteral("Del Gaviota"));
            test::click(l, QStringLiteral("&Elegir"));
        });
        QTest::mouseClick(rowButtonOfBox(w), Qt::LeftButton);
        test::click(w, QStringLiteral("OK"));
    });
    QVERIFY(readWork(work));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(changeForm);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(linked(work, incident));
    QVERIFY(readWork(work));
    QCOMPARE(qint32(TRA::CODIDENT.get()), gaviota);
}

// Of two works of an incident, the one that solved it shows the box ticked and the
// other not; unticking the one that solved it returns the incident to pending,
// though the other is still linked.
void WorkFormsTest::changeFormTicksOnlyTheWorkThatSolvedIt()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 solved = db::dayNumber(2026, 2, 1);
    const qint32 incident = addIncident(boat, QStringLiteral("Vibración"), solved);
    const qint32 solver = addWork(boat);
    const qint32 follower = addWork(boat);
    addLink(solver, incident, true);
    addLink(follower, incident);
    const QString tick = QStringLiteral("Solucionó el incidente / problema");
    for (const qint32 work : {follower, solver}) {
        test::WindowScript script;
        script.then(changeForm, [&](ui::Window& w) {
            QCOMPARE(static_cast<QAbstractButton*>(test::button(w, tick))->isChecked(), work == solver);
            if (work == solver)
                test::click(w, tick);
            test::click(w, QStringLiteral("OK"));
        });
        QVERIFY(readWork(work));
        GLOBALREQUEST = sys::ChangeRecord;
        ui::callProcedure(changeForm);
        KELN_VERIFY_WINDOWS(script);
        QCOMPARE(solvedOn(incident), work == solver ? 0 : solved);
    }
    QVERIFY(linked(follower, incident));
    QVERIFY(fixture.port().isEmpty());
}

// A work deleted from a list goes after message 9 and a question naming its lines
// and links, and the incident it alone solved returns to pending.
void WorkFormsTest::deleteFromAListAsksFirst()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 work = addWork(boat);
    const qint32 incident = addIncident(boat, QStringLiteral("Vibración"), db::dayNumber(2026, 1, 20));
    addLink(work, incident);
    TRABADET.clear();
    TRD::NROREGTRA = work;
    TRD::DESCRITAR = "Desarme";
    QCOMPARE(Access::TRABADET.Insert(), Benign);
    for (const bool yes : {false, true}) {
        QVERIFY(readWork(work));
        if (yes)
            fixture.port().answer({true, true});
        else
            fixture.port().answerNo();
        GLOBALREQUEST = sys::DeleteRecord;
        ui::callProcedure(changeForm);
        QCOMPARE(fixture.port().last().caption,
                 yes ? QStringLiteral("Eliminar trabajo de mantenimiento") : QStringLiteral("Confirmar Borrado"));
        if (yes)
            QCOMPARE(fixture.port().last().text,
                     QStringLiteral("Con este trabajo de mantenimiento se eliminarán también:|1 vínculo entre trabajo e "
                                    "incidente|1 línea de trabajo|El incidente o problema «Vibración» del 10/01/2026 "
                                    "vuelve a quedar pendiente de solución.|¿Desea eliminarlo igualmente?"));
        QCOMPARE(rows(TRABAJOS), yes ? 0 : 1);
    }
    QCOMPARE(rows(TRABADET), 0);
    QCOMPARE(rows(RELTRPRB), 0);
    QCOMPARE(solvedOn(incident), 0);
}

// Whatever deletes a work that solved an incident, the question before it says
// the incident goes back to pending, unless another work that solved it stays (or
// the incident goes too); and so it does.
void WorkFormsTest::deleteSaysWhichIncidentsGoBackToPending_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<bool>("otherSolver");
    QTest::addColumn<bool>("pending");
    QTest::newRow("the work") << "work" << false << true;
    QTest::newRow("the work, another solving it too") << "work" << true << false;
    QTest::newRow("the engine it was done on") << "engine" << false << true;
    QTest::newRow("the boat, its incidents with it") << "boat" << false << false;
}

void WorkFormsTest::deleteSaysWhichIncidentsGoBackToPending()
{
    QFETCH(QString, deleted);
    QFETCH(bool, otherSolver);
    QFETCH(bool, pending);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 incident = addIncident(boat, QStringLiteral("Vibración"), db::dayNumber(2026, 2, 1));
    addLink(addWork(boat, WorkObject{.engine = engine}), incident, true);
    if (otherSolver)
        addLink(addWork(boat), incident, true);
    db::RelationManager* relate = nullptr;
    if (deleted == QLatin1String("work")) {
        QVERIFY(readWork(workIds().first()));
        relate = &Relate::TRABAJOS;
    } else if (deleted == QLatin1String("engine")) {
        QVERIFY(regdata::readEngine(engine));
        relate = &Relate::MOTORES;
    } else {
        BAR::CODIDENT = boat;
        QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), Benign);
        relate = &Relate::BARCOS;
    }
    fixture.port().answer({true, true});
    QCOMPARE(relate->Delete(), Benign);
    const QString said = QStringLiteral("El incidente o problema «Vibración» del 10/01/2026 vuelve a quedar pendiente "
                                        "de solución.");
    QCOMPARE(fixture.port().last().text.split(u'|').contains(said), pending);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    if (deleted != QLatin1String("boat"))
        QCOMPARE(solvedOn(incident), pending ? 0 : db::dayNumber(2026, 2, 1));
}

// A line takes the work's date as typed when it is added, and keeps it when the
// work's date changes afterwards.
void WorkFormsTest::lineKeepsItsDate()
{
    test::Fixture fixture;
    const qint32 work = addWork(currentBoat(QStringLiteral("Alondra")));
    test::WindowScript script;
    script.then(changeForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        test::type(form, TRA::FECHA, QStringLiteral("10/02/2026"));
        addLine(script, w, true, QStringLiteral("Pintura"), QStringLiteral("50"));
        test::type(form, TRA::FECHA, QStringLiteral("15/02/2026"));
        test::click(w, QStringLiteral("OK"));
    });
    QVERIFY(readWork(work));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(changeForm);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readWork(work));
    QCOMPARE(qint32(TRA::FECHA.get()), db::dayNumber(2026, 2, 15));
    Access::TRABADET.SetRecordOrder();
    QCOMPARE(Access::TRABADET.Next(), Benign);
    QCOMPARE(qint32(TRD::FECHA.get()), db::dayNumber(2026, 2, 10));
    QCOMPARE(qint32(TRD::NROREGTRA.get()), work);
}

// A labour line's description equal to a catalogue task links it, an edited one
// unlinks it; the task list closed on a line without task blanks what was typed;
// the description is required and a delete asks first.
// A task typed exactly as a defined one (letter case and trailing blanks aside) is
// that task, as one picked with "...", so the task browse, the class listing and
// the supplier comparison count the work; one that matches none stays as it was.
void WorkFormsTest::readingsKeptWholeByAnEarlierVersion_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("data that can be written: upgraded") << true;
    QTest::newRow("data that can only be read: read as upgraded") << false;
}

// The readings of works and incidents that an earlier version kept whole (112 hours,
// 1172 km) read as those same readings once the data are opened by this one, and
// only once: 112.00 and 1172.00, not 1.12 and 11.72, nor 11200 at the next start.
// Data that cannot be written read so as well, and stay as they were, to be
// upgraded once they can be written.
void WorkFormsTest::readingsKeptWholeByAnEarlierVersion()
{
    QFETCH(bool, writable);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 work = addWork(boat);
    const qint32 incident = addIncident(boat, QStringLiteral("Ruido en el alternador"));
    QVERIFY(work && incident);
    db::Store& store = db::Store::instance();
    const QByteArray path = store.databasePath().toUtf8();
    store.close();
    sqlite3* earlier = nullptr;
    QCOMPARE(sqlite3_open(path.constData(), &earlier), SQLITE_OK);
    QCOMPARE(sqlite3_exec(earlier,
                          "UPDATE TRABAJOS SET HSUSO = 112, KMUSO = 1172; UPDATE DETPROBL SET HSUSO = 98, KMUSO = 1100; "
                          "PRAGMA user_version = 1",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(earlier);
    if (!writable)
        db::Store::setWritableCheck([](const QString&) { return false; });   // also for the superuser
    const auto writableAgain = qScopeGuard([] { db::Store::setWritableCheck(nullptr); });
    for (int start = 0; start < 2; ++start) {
        QCOMPARE(store.open(), writable ? db::Store::OpenResult::Opened : db::Store::OpenResult::OpenedReadOnly);
        QCOMPARE(store.schemaVersion(), writable ? db::Store::kSchemaVersion : 1);
        QVERIFY(readWork(work));
        QCOMPARE(TRA::HSUSO.get(), regdata::dec("112.00"));
        QCOMPARE(TRA::KMUSO.get(), regdata::dec("1172.00"));
        QVERIFY(readIncident(incident));
        QCOMPARE(DPB::HSUSO.get(), regdata::dec("98.00"));
        QCOMPARE(DPB::KMUSO.get(), regdata::dec("1100.00"));
        if (!writable) {
            // a change is refused as the data refuse it, and nothing is written
            fixture.port().clear();
            DPB::KMUSO = regdata::dec("1200.00");
            QCOMPARE(Access::DETPROBL.Update(test::versionNow(Access::DETPROBL)), sys::Notify);
            QVERIFY2(fixture.port().last().text.contains(QLatin1String("No se puede escribir en el archivo de datos")),
                     qPrintable(fixture.port().last().text));
        }
        store.close();
    }
    // the data of the earlier version are as it left them
    if (!writable) {
        QCOMPARE(sqlite3_open(path.constData(), &earlier), SQLITE_OK);
        sqlite3_stmt* read = nullptr;
        QCOMPARE(sqlite3_prepare_v2(earlier, "SELECT HSUSO, KMUSO FROM DETPROBL", -1, &read, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(read), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int64(read, 0), 98);
        QCOMPARE(sqlite3_column_int64(read, 1), 1100);
        sqlite3_finalize(read);
        sqlite3_close(earlier);
    }
}

void WorkFormsTest::taskTypedAsADefinedOne_data()
{
    QTest::addColumn<bool>("picked");         // "Cambio de aceite" picked first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("linked");      // the task the work counts as ("": none)
    QTest::newRow("typed exactly") << false << "Service generador" << "Service generador";
    QTest::newRow("letter case aside") << false << "SERVICE GENERADOR" << "Service generador";
    QTest::newRow("trailing blanks aside") << false << "Service generador   " << "Service generador";
    QTest::newRow("a free task") << false << "Service generador y filtros" << "";
    QTest::newRow("picked, then typed as another") << true << "Service generador" << "Service generador";
    QTest::newRow("picked, then reworded") << true << "Cambio de aceite y filtro" << "Cambio de aceite";
}

void WorkFormsTest::taskTypedAsADefinedOne()
{
    QFETCH(bool, picked);
    QFETCH(QString, typed);
    QFETCH(QString, linked);
    test::Fixture fixture;
    currentBoat(QStringLiteral("Alondra"));
    QHash<QString, qint32> tasks;
    for (const QString& task : {QStringLiteral("Cambio de aceite"), QStringLiteral("Service generador")})
        tasks.insert(task, addTask(task));
    test::WindowScript script;
    script.then(newWork, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        if (picked) {
            script.then(QStringLiteral("SelectTareaMant"), [](ui::Window& pick) { pickRow(pick, 0, "&Seleccionar"); });
            QTest::mouseClick(regdata::buttonBeside(form, TRA::DESCRIPCION), Qt::LeftButton);
        }
        test::type(form, TRA::DESCRIPCION, typed);
        cancelNext(script);
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(series);
    KELN_VERIFY_WINDOWS(script);
    const QList<qint32> ids = workIds();
    QCOMPARE(ids.size(), 1);
    QVERIFY(readWork(ids.first()));
    QCOMPARE(qint32(TRA::CODIDENTTAM.get()), tasks.value(linked));
    QCOMPARE(TRA::DESCRIPCION.get(), typed.trimmed());   // the description as typed
}

void WorkFormsTest::labourLineTask()
{
    test::Fixture fixture;
    const qint32 work = addWork(currentBoat(QStringLiteral("Alondra")));
    const qint32 task = addTask(QStringLiteral("Cambio de aceite"));
    const auto lineForm = [&](int request, std::function<void(ui::FormWindow&, test::WindowScript&)> action) {
        test::WindowScript script;
        script.then(QStringLiteral("UpdateDetTrabTarea"), [&](ui::Window& w) { action(asForm(w), script); });
        QVERIFY(readWork(work));
        if (request != sys::InsertRecord) {
            Access::TRABADET.SetRecordOrder();
            QCOMPARE(Access::TRABADET.Next(), Benign);
        }
        GLOBALREQUEST = request;
        ui::callProcedure(QStringLiteral("UpdateDetTrabTarea"));
        KELN_VERIFY_WINDOWS(script);
        Access::TRABADET.SetRecordOrder();
        Access::TRABADET.TryNext();
    };
    lineForm(sys::InsertRecord, [&](ui::FormWindow& form, test::WindowScript&) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Agregar tarea"));
        test::click(form, QStringLiteral("Aceptar"));
        QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Ingrese la descripción de la tarea realizada")});
        test::type(form, TRD::DESCRITAR, QStringLiteral("Cambio de aceite"));
        test::click(form, QStringLiteral("Aceptar"));
    });
    QCOMPARE(qint32(TRD::CODIDENTTAM.get()), task);
    QCOMPARE(qint32(TRD::FECHA.get()), db::dayNumber(2026, 2, 1));
    lineForm(sys::ChangeRecord, [&](ui::FormWindow& form, test::WindowScript&) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Cambiar tarea"));
        test::type(form, TRD::DESCRITAR, QStringLiteral("Cambio de aceite y filtro"));
        test::click(form, QStringLiteral("Aceptar"));
    });
    QCOMPARE(TRD::DESCRITAR.get(), QStringLiteral("Cambio de aceite y filtro"));
    QCOMPARE(TRD::CODIDENTTAM.get(), 0);
    lineForm(sys::ChangeRecord, [&](ui::FormWindow& form, test::WindowScript& script) {
        script.then(QStringLiteral("SelectTareaMant2"), [](ui::Window& l) { test::click(l, QStringLiteral("Cerrar")); });
        QTest::mouseClick(regdata::buttonBeside(form, TRD::DESCRITAR), Qt::LeftButton);
        KELN_VERIFY_WINDOWS(script);
        QVERIFY(test::entry(form, TRD::DESCRITAR)->text().isEmpty());
    });
    QCOMPARE(TRD::DESCRITAR.get(), QStringLiteral("Cambio de aceite y filtro"));   // cancelled: not written
    fixture.port().clear();
    fixture.port().answerYes();
    QVERIFY(readWork(work));
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(QStringLiteral("UpdateDetTrabTarea"));
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Confirmar Borrado"));
    QCOMPARE(rows(TRABADET), 0);
}

// A labour line names the task it was linked to: once the catalogue has renamed the
// task ("… y filtros"), an OK that leaves the line's description as it was keeps
// the link (the task can then not be deleted under it), and a task chosen with the
// button is the line's, even beside another task of the same description. A
// description typed here links the line to the task so described, or to none.
void WorkFormsTest::labourLineKeepsItsTask_data()
{
    QTest::addColumn<QString>("typed");    // into the description ("=": as it shows)
    QTest::addColumn<QString>("amount");   // into "Importe:"
    QTest::addColumn<bool>("pickTwin");    // the other task of the new name, with the button
    QTest::addColumn<QString>("linked");   // "oil", "twin" or "none"
    QTest::addColumn<bool>("written");
    QTest::newRow("untouched") << "" << "" << false << "oil" << false;
    QTest::newRow("amount typed") << "" << "35" << false << "oil" << true;
    QTest::newRow("description typed again as it shows") << "=" << "" << false << "oil" << false;
    QTest::newRow("description typed as the task's new name")
        << "Cambio de aceite del motor y filtros" << "" << false << "oil" << true;
    QTest::newRow("description typed as no task") << "Cambio de aceite" << "" << false << "none" << true;
    QTest::newRow("the task of the same name picked") << "" << "" << true << "twin" << true;
}

void WorkFormsTest::labourLineKeepsItsTask()
{
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    QFETCH(bool, pickTwin);
    QFETCH(QString, linked);
    QFETCH(bool, written);
    test::Fixture fixture;
    const qint32 work = addWork(currentBoat(QStringLiteral("Alondra")));
    const QString was = QStringLiteral("Cambio de aceite del motor");
    const QString renamed = QStringLiteral("Cambio de aceite del motor y filtros");
    const qint32 oil = addTask(was);
    TRABADET.clear();
    TRD::NROREGTRA = work;
    TRD::DESCRITAR = was;
    TRD::CODIDENTTAM = oil;
    QCOMPARE(Access::TRABADET.Insert(), Benign);
    const qint64 line = Access::TRABADET.currentRowid();
    // renamed in "Definir tareas de mantenimiento", beside another of that name (as a
    // release before the name rule stored it)
    TAR::CODIDENTTAM = oil;
    QCOMPARE(Access::TAREMANT.Fetch(TAR::PORCODINTERNO), Benign);
    TAR::DESCRIPCION = renamed;
    QCOMPARE(Access::TAREMANT.Update(test::versionNow(Access::TAREMANT)), Benign);
    const qint32 twin = addTask(QStringLiteral("Otra tarea"));
    QVERIFY(test::storeAsBefore(TAREMANT, Access::TAREMANT.currentRowid(), TAR::DESCRIPCION, renamed));
    const qint64 version = test::rowVersion(TRABADET, line);

    test::WindowScript script;
    script.then(QStringLiteral("UpdateDetTrabTarea"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        if (pickTwin) {
            script.then(QStringLiteral("SelectTareaMant2"), [twin](ui::Window& l) {
                auto& list = static_cast<ui::ListWindow&>(l).list();
                const ui::InRecordsOf in(&l);
                for (int row = 0; row < list.rowCount(); ++row) {
                    list.setCurrentIndex(row);
                    if (list.readSelection() && TRM::CODIDENTTAM.get() == twin)
                        break;
                }
                test::click(l, QStringLiteral("&Seleccionar"));
            });
            QTest::mouseClick(regdata::buttonBeside(form, TRD::DESCRITAR), Qt::LeftButton);
            QCOMPARE(test::entry(form, TRD::DESCRITAR)->text().trimmed(), renamed);
        }
        if (!typed.isEmpty())
            test::type(form, TRD::DESCRITAR, typed == QLatin1String("=") ? was : typed);
        if (!amount.isEmpty())
            test::type(form, TRD::PRECIO, amount);
        test::click(form, QStringLiteral("Aceptar"));
    });
    QVERIFY(readWork(work));
    db::Position at;
    at.rowid = line;
    QCOMPARE(Access::TRABADET.TryReget(at), Benign);
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(QStringLiteral("UpdateDetTrabTarea"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(Access::TRABADET.TryReget(at), Benign);
    const QHash<QString, qint32> tasks{{"oil", oil}, {"twin", twin}, {"none", 0}};
    QCOMPARE(qint32(TRD::CODIDENTTAM.get()), tasks.value(linked));
    QCOMPARE(test::rowVersion(TRABADET, line) != version, written);
}

// A spare-part line's text is built again from the part chosen; it is required.
void WorkFormsTest::spareLineFromAPart()
{
    test::Fixture fixture;
    const qint32 work = addWork(currentBoat(QStringLiteral("Alondra")));
    const qint32 part = addPart(0, 0, 0, addPartClass(QStringLiteral("Filtro")), QStringLiteral("Bosch"));
    QVERIFY(readWork(work));
    test::WindowScript script;
    script.then(QStringLiteral("UpdateDetTrabRepu"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Agregar repuesto"));
        nextPick.insert(QStringLiteral("BrowsePartes"), part);
        QTest::mouseClick(regdata::buttonBeside(form, TRR::DESCRIPAR), Qt::LeftButton);
        QCOMPARE(test::entry(form, TRR::DESCRIPAR)->text(), QStringLiteral("Filtro Bosch"));
        test::type(form, TRR::PRECIO, QStringLiteral("35.10"));
        test::click(w, QStringLiteral("Aceptar"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(QStringLiteral("UpdateDetTrabRepu"));
    KELN_VERIFY_WINDOWS(script);
    Access::DETATRAB.SetRecordOrder();
    QCOMPARE(Access::DETATRAB.Next(), Benign);
    QCOMPARE(qint32(TRR::CODIDENTPAR.get()), part);
    QCOMPARE(qint32(TRR::NROREGTRA.get()), work);
    QCOMPARE(TRR::PRECIO.get(), regdata::dec("35.10"));
    QVERIFY(TRR::DESCRITAR.isEmpty());
}

KELN_TEST_MAIN(WorkFormsTest)
#include "tst_work_forms.moc"
