// The incident register, the forms of incidents and problem types, and the form
// that records the works solving an incident, driven through their windows.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "works/incident_rules.h"
#include "works_fleet.h"

#include "platform/db/clipped.h"
#include "platform/ui/own_records.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using regdata::asForm;
using sys::Benign;
using namespace worksdata;
using namespace worksfleet;

Q_DECLARE_METATYPE(works::SolvingRefusal)

namespace {

// Message 7: a form's OK that found its records changed by another station shows
// them as stored now.
const QString changedElsewhereText = QStringLiteral(
    "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora. Use el botón Ditto or Ctrl+' "
    "para restaurar sus cambios.");

const QString registerWindow = QStringLiteral("BrowseProblemasxDescri");
const QString incidentForm = QStringLiteral("Probl_Incidente:Ficha");
const QString solvingForm = QStringLiteral("TrabajoSoluProb");
const QString solvingSeries = QStringLiteral("TrabajoSoluProbWindow");

qint32 nextPart = 0;   // what the parts list stand-in answers (0: cancelled)

void pickPart()
{
    GLOBALREQUEST = 0;
    if (nextPart == 0) {
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    PAR::CODIDENTPAR = nextPart;
    Access::PARTES.TryFetch(PAR::PORCODINTERNO);
    ui::answerCaller({&PARTES});
    GLOBALRESPONSE = sys::RequestCompleted;
}

ui::BrowseList& listOf(ui::Window& w)
{
    return static_cast<ui::ListWindow&>(w).list();
}

QStringList cells(ui::BrowseList& l, int column)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, column);
    return out;
}

// Every row of the list, whatever a page holds, walked from the first (the
// incidents' id is their hidden fourth column).
QStringList allCells(ui::BrowseList& l, int column)
{
    QStringList out;
    QString lastId;
    for (l.top(); !l.isEmpty(); l.lineDown()) {
        const QString id = l.cellText(l.currentIndex(), 3);
        if (id == lastId)
            break;
        lastId = id;
        out << l.cellText(l.currentIndex(), column);
    }
    return out;
}

// Highlights the row whose description (column 1) is this one.
void highlight(ui::BrowseList& l, const QString& description)
{
    const qsizetype row = cells(l, 1).indexOf(description);
    QVERIFY2(row >= 0, qPrintable(description));
    l.setCurrentIndex(int(row));
}

ui::BrowseList& worksOf(QWidget& w)
{
    return *w.findChild<ui::BrowseList*>(QStringLiteral("works"));
}

QString totalOf(QWidget& w)
{
    return w.findChild<QLineEdit*>(QStringLiteral("total"))->text().trimmed();
}

QCheckBox* solvedBox(QWidget& w)
{
    return qobject_cast<QCheckBox*>(test::button(w, QStringLiteral("Esta tarea solucionó el incidente o problema")));
}

// Presses the button of the form's row with that prompt (one of the work's objects).
void clickRow(QWidget& w, const QString& prompt)
{
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt)
            QTest::mouseClick(qobject_cast<QPushButton*>(label->buddy()), Qt::LeftButton);
}

bool shows(QWidget& w, const QString& text)
{
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == text && label->isVisibleTo(&w))
            return true;
    return false;
}

qint32 addType(const QString& description)
{
    MAEPROBL.clear();
    MPB::DESCRIPCION = description;
    return Access::MAEPROBL.Insert() == Benign ? qint32(MPB::CODIDPROBL.get()) : 0;
}

qint32 thisYear(int month, int dayOfMonth)
{
    return db::dayNumber(db::yearOf(db::today()), month, dayOfMonth);
}

// Opens the solving series on an incident as the register hands it over.
void solve(qint32 incident)
{
    QVERIFY(readIncident(incident));
    ui::callProcedure(solvingSeries);
}

void cancelNext(test::WindowScript& script, const QString& procedure)
{
    script.then(procedure, [](ui::Window& w) { test::click(w, QStringLiteral("Cancelar")); });
}

// A boat with an engine, a leg on it and a part of the leg, and a pending incident.
struct Boat {
    qint32 boat = 0;
    qint32 engine = 0;
    qint32 leg = 0;
    qint32 part = 0;
    qint32 incident = 0;
    qint64 incidentRow = 0;
};

Boat addBoat()
{
    Boat b;
    b.boat = currentBoat(QStringLiteral("Alondra"));
    b.engine = regdata::addEngine(b.boat, 1);
    b.leg = regdata::addLeg(b.engine);
    b.part = addPart(0, b.leg, 0, addPartClass(QStringLiteral("Hélice")));
    b.incident = addIncident(b.boat, QStringLiteral("Vibración en la pata"));
    b.incidentRow = Access::DETPROBL.currentRowid();
    return b;
}

} // namespace

class IncidentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { nextPart = 0; }
    void solvingRefusal_data();
    void solvingRefusal();
    void registerLists();
    void solveButton_data();
    void solveButton();
    void anotherBoatsIncidentIsSolvedOnItsBoat();
    void solvingFormWrites_data();
    void solvingFormWrites();
    void seriesKeepsTheIncident();
    void cancelAtOnceChangesNothing();
    void changedElsewhereWritesNothing();
    void newIncidentPriming_data();
    void newIncidentPriming();
    void typeCode_data();
    void typeCode();
    void missingTypeOnAccept();
    void deleteTakesTheLinks();
    void typeCatalogue();
    void solutionDateAtEveryDoor_data();
    void solutionDateAtEveryDoor();
    void solvingBeforeTheIncidentIsAsked_data();
    void solvingBeforeTheIncidentIsAsked();
    void everyLinkKeptAsASet_data();
    void everyLinkKeptAsASet();
    void incidentAfterItsSolutionIsAsked_data();
    void incidentAfterItsSolutionIsAsked();
    void typesFollowTheNameRule();
    void typeTabAndItsListingSelectAlike_data();
    void typeTabAndItsListingSelectAlike();
};

void IncidentsTest::initTestCase()
{
    ui::registerProcedure("BrowsePartes", &pickPart);
}

void IncidentsTest::solvingRefusal_data()
{
    QTest::addColumn<qint32>("incident");
    QTest::addColumn<qint32>("solvedOn");
    QTest::addColumn<works::SolvingRefusal>("refusal");
    QTest::addColumn<QString>("message");
    using R = works::SolvingRefusal;
    QTest::newRow("none highlighted") << 0 << 0 << R::NoIncident << "";
    QTest::newRow("pending") << 5 << 0 << R::None << "";
    QTest::newRow("solved") << 5 << 100 << R::AlreadySolved << "Este incidente o problema ya fue solucionado!";
}

void IncidentsTest::solvingRefusal()
{
    QFETCH(qint32, incident);
    QFETCH(qint32, solvedOn);
    QFETCH(works::SolvingRefusal, refusal);
    QFETCH(QString, message);
    QCOMPARE(works::solvingRefusal(incident, solvedOn), refusal);
    QCOMPARE(works::solvingMessage(refusal), message);
}

// Every boat's incidents on the three tabs, each row naming its boat under a title
// that names none; the works of the highlighted one with their total, and the lines
// of the highlighted work.
void IncidentsTest::registerLists()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    addIncident(other, QStringLiteral("Falla eléctrica"), 0, thisYear(1, 3));
    addIncident(boat, QStringLiteral("Vía de agua"), 0, thisYear(1, 2));
    const qint32 leak = addIncident(boat, QStringLiteral("Pérdida de aceite"), thisYear(1, 20), thisYear(1, 5));
    const qint32 first = putWork(boat, QStringLiteral("Cambio de retén"), thisYear(1, 10),
                                 [] { TRA::PRECIO = regdata::dec("100.00"); });
    const qint32 second = putWork(boat, QStringLiteral("Limpieza"), thisYear(1, 20),
                                  [] { TRA::PRECIO = regdata::dec("50.50"); });
    addLink(first, leak);
    addLink(second, leak);
    TRABADET.clear();
    TRD::NROREGTRA = first;
    TRD::DESCRITAR = QStringLiteral("Desarme");
    QCOMPARE(Access::TRABADET.Insert(), Benign);
    TRABADET.clear();
    TRD::NROREGTRA = second;
    TRD::DESCRIPAR = QStringLiteral("Trapos");
    QCOMPARE(Access::TRABADET.Insert(), Benign);
    addIncident(boat, QString(), thisYear(1, 9), thisYear(1, 8));
    addIncident(other, QString(), thisYear(1, 9), thisYear(1, 9));
    const qint32 type = addType(QStringLiteral("Pérdida de aceite"));

    test::WindowScript script;
    script.then(registerWindow, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Incidentes/problemas registrados"));
        ui::BrowseList& l = listOf(w);
        QCOMPARE(l.currentTab(), 0);
        QCOMPARE(cells(l, 1), (QStringList{"Falla eléctrica", "Vía de agua"}));
        QCOMPARE(l.columns()[4].header, QStringLiteral("Embarcación"));
        QCOMPARE(cells(l, 4), (QStringList{"Gaviota", "Alondra"}));

        // a new incident, dated today: on the period's tab at once
        script.then(incidentForm, [](ui::Window& f) { test::click(f, QStringLiteral("Aceptar")); });
        test::click(w, QStringLiteral("Agregar"));
        QCOMPARE(cells(l, 1), (QStringList{"Falla eléctrica", "Vía de agua", ""}));
        l.setCurrentTab(1);
        QCOMPARE(l.view().count(), 6);
        l.bottom();
        QCOMPARE(l.cellText(l.currentIndex(), 0), ui::Picture(QStringLiteral("@d06")).formatDate(db::today()));

        // no type chosen: the incidents without a description, newest first
        l.setCurrentTab(2);
        QVERIFY(w.findChild<QLineEdit*>(QStringLiteral("type"))->isVisibleTo(&w));
        QCOMPARE(allCells(l, 0), (QStringList{ui::Picture(QStringLiteral("@d06")).formatDate(db::today()),
                                           "09/01/" + QString::number(db::yearOf(db::today())),
                                           "08/01/" + QString::number(db::yearOf(db::today()))}));
        test::click(w, QStringLiteral("Imprimir"));
        QVERIFY(fixture.printing().previews().isEmpty());
        QVERIFY(fixture.port().isEmpty());

        // the type chosen: its incidents, each with its works
        script.then(QStringLiteral("SelectMaeProble"), [](ui::Window& t) { test::click(t, QStringLiteral("&Elegir")); });
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pickType")), Qt::LeftButton);
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("type"))->text(), QStringLiteral("Pérdida de aceite"));
        QCOMPARE(cells(l, 1), QStringList{"Pérdida de aceite"});
        ui::BrowseList& works = worksOf(w);
        QCOMPARE(cells(works, 1), (QStringList{"Cambio de retén", "Limpieza"}));
        QCOMPARE(totalOf(w), QStringLiteral("150.50"));
        works.setCurrentIndex(0);
        QCOMPARE(regdata::column(*regdata::panelOf(w, TRABADET), 0), QStringList{"Desarme"});
        QCOMPARE(regdata::column(*regdata::panelOf(w, DETATRAB), 0), QStringList());
        works.setCurrentIndex(1);
        QCOMPARE(regdata::column(*regdata::panelOf(w, TRABADET), 0), QStringList());
        QCOMPARE(regdata::column(*regdata::panelOf(w, DETATRAB), 0), QStringList{"Trapos"});

        // the type renamed: the incidents keep the description they were given
        MAEPROBL.clear();
        MPB::CODIDPROBL = type;
        QCOMPARE(Access::MAEPROBL.Fetch(MPB::PORCODINTERNO), Benign);
        MPB::DESCRIPCION = QStringLiteral("Pérdida de aceite del motor");
        QCOMPARE(Access::MAEPROBL.Update(test::versionNow(Access::MAEPROBL)), Benign);
        script.then(QStringLiteral("SelectMaeProble"), [](ui::Window& t) { test::click(t, QStringLiteral("&Elegir")); });
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pickType")), Qt::LeftButton);
        QVERIFY(l.isEmpty());
        QCOMPARE(worksOf(w).rowCount(), 0);
        QCOMPARE(totalOf(w), QStringLiteral("0.00"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(registerWindow);
}

// "Cargar trabajo relacionado" opens the solving form on a pending incident of any
// boat, titled with the incident's boat whichever is current.
void IncidentsTest::solveButton_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("message");   // empty: the form opens
    QTest::addColumn<QString>("title");
    QTest::newRow("pending") << "Vía de agua" << 0 << "" << "Trabajo realizado en el Alondra";
    QTest::newRow("solved") << "Pérdida de aceite" << 1 << "Este incidente o problema ya fue solucionado!" << "";
    QTest::newRow("another boat's") << "Falla eléctrica" << 0 << "" << "Trabajo realizado en el Gaviota";
}

void IncidentsTest::solveButton()
{
    QFETCH(QString, incident);
    QFETCH(int, tab);
    QFETCH(QString, message);
    QFETCH(QString, title);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    addIncident(regdata::addBoat(QStringLiteral("Gaviota")), QStringLiteral("Falla eléctrica"), 0, thisYear(1, 3));
    addIncident(boat, QStringLiteral("Vía de agua"), 0, thisYear(1, 2));
    addIncident(boat, QStringLiteral("Pérdida de aceite"), thisYear(1, 20), thisYear(1, 5));
    test::WindowScript script;
    script.then(registerWindow, [&](ui::Window& w) {
        ui::BrowseList& l = listOf(w);
        l.setCurrentTab(tab);
        highlight(l, incident);
        if (message.isEmpty())
            script.then(solvingForm, [&](ui::Window& f) {
                QCOMPARE(f.windowTitle(), title);
                QVERIFY(shows(f, incident));
                test::click(f, QStringLiteral("Cancelar"));
            });
        test::click(w, QStringLiteral("Cargar trabajo relacionado"));
        QCOMPARE(fixture.port().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(registerWindow);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(TRABAJOS), 0);
}

// The work that solves another boat's incident, the Alondra current, is the
// incident's boat's: at its counters, on its engines, sectors and parts (the
// current boat's part refused), and the incident takes its part, leg and engine.
void IncidentsTest::anotherBoatsIncidentIsSolvedOnItsBoat()
{
    test::Fixture fixture;
    const Boat current = addBoat();
    const qint32 gaviota = regdata::addBoat(QStringLiteral("Gaviota"));
    QVERIFY(regdata::readBoat(gaviota));
    BAR::HSACTUAL = db::Dec(1234);
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    const qint32 engine = regdata::addEngine(gaviota, 7);
    const qint32 leg = regdata::addLeg(engine);
    const qint32 part = addPart(0, leg, 0);
    addSector(current.boat, QStringLiteral("Proa del Alondra"));
    addSector(gaviota, QStringLiteral("Popa del Gaviota"));
    const qint32 incident = addIncident(gaviota, QStringLiteral("Falla eléctrica"));
    test::WindowScript script;
    script.then(solvingForm, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Trabajo realizado en el Gaviota"));
        test::type(asForm(w), TRA::DESCRIPCION, QStringLiteral("Cambio de cableado"));
        const auto pickOnly = [&](const char* list, const QString& title, const QString& row) {
            script.then(QString::fromLatin1(list), [title, row](ui::Window& l) {
                QCOMPARE(l.windowTitle(), title);
                const ui::BrowseList& rows = listOf(l);
                QCOMPARE(rows.rowCount(), 1);
                QCOMPARE(rows.cellText(0, 0), row);
                static_cast<ui::ListWindow&>(l).selectRecord();
            });
        };
        pickOnly("SelectMotores", QStringLiteral("Motores del Gaviota"), QStringLiteral("7"));
        clickRow(w, QStringLiteral("Motor:"));
        QCOMPARE(works::objectOfWork(), (works::WorkObject{.engine = engine}));
        pickOnly("SelectSectores", QStringLiteral("Sectores de la embarcación"), QStringLiteral("Popa del Gaviota"));
        clickRow(w, QStringLiteral("Sector:"));
        nextPart = current.part;
        clickRow(w, QStringLiteral("Pieza/parte:"));
        QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("La pieza/parte pertenece a otra embarcación!")});
        nextPart = part;
        clickRow(w, QStringLiteral("Pieza/parte:"));
        QCOMPARE(works::objectOfWork(), (works::WorkObject{.engine = engine, .leg = leg, .part = part}));
        cancelNext(script, solvingForm);
        test::click(w, QStringLiteral("OK"));
    });
    solve(incident);
    KELN_VERIFY_WINDOWS(script);
    const QList<qint32> ids = workIds();
    QCOMPARE(ids.size(), 1);
    QVERIFY(readWork(ids.first()));
    QCOMPARE(qint32(TRA::CODIDENT.get()), gaviota);
    QCOMPARE(TRA::HSUSO.get().toInt(), 1234);
    QVERIFY(linked(ids.first(), incident));
    QVERIFY(readIncident(incident));
    QCOMPARE(qint32(DPB::CODIDENT.get()), gaviota);
    QCOMPARE(qint32(DPB::CODIDENTPAR.get()), part);
    QCOMPARE(qint32(DPB::CODIDENTMOT.get()), engine);
}

// The work is linked whether it solved the incident or not; the incident takes the
// work's engine, secondary engine, part and leg, and the work's date when ticked.
void IncidentsTest::solvingFormWrites_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::newRow("not ticked: linked, still pending") << false;
    QTest::newRow("ticked: solved on the work's date") << true;
}

void IncidentsTest::solvingFormWrites()
{
    QFETCH(bool, ticked);
    test::Fixture fixture;
    const Boat b = addBoat();
    test::WindowScript script;
    script.then(solvingForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QVERIFY(shows(w, QStringLiteral("Tarea realizada para solucinarlo:")));
        QVERIFY(shows(w, QStringLiteral("Vibración en la pata")));
        QVERIFY(shows(w, QStringLiteral("10/01/2026")));   // the incident's date
        QVERIFY(!shows(w, QStringLiteral("Relacionado al incidente/problema:")));
        QVERIFY(!solvedBox(w)->isChecked());
        test::type(form, TRA::DESCRIPCION, QStringLiteral("Cambio de hélice"));
        test::type(form, TRA::FECHA, QStringLiteral("05/02/2026"));
        nextPart = b.part;
        clickRow(w, QStringLiteral("Pieza/parte:"));
        if (ticked)
            test::click(w, QStringLiteral("Esta tarea solucionó el incidente o problema"));
        cancelNext(script, solvingForm);
        test::click(w, QStringLiteral("OK"));
    });
    solve(b.incident);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    KELN_VERIFY_WINDOWS(script);
    const QList<qint32> ids = workIds();
    QCOMPARE(ids.size(), 1);
    QVERIFY(readWork(ids.first()));
    QCOMPARE(TRA::DESCRIPCION.get(), QStringLiteral("Cambio de hélice"));
    QVERIFY(linked(ids.first(), b.incident));
    QVERIFY(readIncident(b.incident));
    QCOMPARE(qint32(DPB::CODIDENTPAR.get()), b.part);
    QCOMPARE(qint32(DPB::CODIDENTPAT.get()), b.leg);
    QCOMPARE(qint32(DPB::CODIDENTMOT.get()), b.engine);
    QCOMPARE(DPB::CODIDENTSEC.get(), 0);
    QCOMPARE(qint32(DPB::FECSOLU.get()), ticked ? db::dayNumber(2026, 2, 5) : 0);
    QVERIFY(fixture.port().isEmpty());
}

// After a work that solved it, the form opens again for the same incident, ticked:
// an OK as it is moves the solution date to the new work's (it solved it too); an
// untick says that work did not, and the incident stays solved by those that did,
// on the latest of their dates; the ids follow the last work, zeros too.
void IncidentsTest::seriesKeepsTheIncident()
{
    test::Fixture fixture;
    const Boat b = addBoat();
    QVERIFY(readIncident(b.incident));
    DPB::CODIDENTMOT = b.engine;
    QCOMPARE(Access::DETPROBL.Update(test::versionNow(Access::DETPROBL)), Benign);
    test::WindowScript script;
    const auto work = [&](const QString& date, bool tick, std::function<void()> next) {
        script.then(solvingForm, [&, date, tick, next](ui::Window& w) {
            QCOMPARE(solvedBox(w)->isChecked(), solvedOn(b.incident) > 0);
            test::type(asForm(w), TRA::DESCRIPCION, QStringLiteral("Ajuste del soporte"));
            test::type(asForm(w), TRA::FECHA, date);
            if (tick)
                test::click(w, QStringLiteral("Esta tarea solucionó el incidente o problema"));
            next();
            test::click(w, QStringLiteral("OK"));
        });
    };
    work(QStringLiteral("01/02/2026"), true, [&] {
        work(QStringLiteral("03/02/2026"), false, [&] {
            work(QStringLiteral("04/02/2026"), true, [&] {
                QCOMPARE(solvedOn(b.incident), db::dayNumber(2026, 2, 3));   // untouched: the new work's date
                cancelNext(script, solvingForm);
            });
        });
    });
    solve(b.incident);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(workIds().size(), 3);
    QCOMPARE(rows(RELTRPRB), 3);
    QVERIFY(readIncident(b.incident));
    QCOMPARE(qint32(DPB::FECSOLU.get()), db::dayNumber(2026, 2, 3));   // the third did not solve it
    QCOMPARE(DPB::CODIDENTMOT.get(), 0);
}

void IncidentsTest::cancelAtOnceChangesNothing()
{
    test::Fixture fixture;
    const Boat b = addBoat();
    QVERIFY(readIncident(b.incident));
    const db::Record before = DETPROBL.save();
    const qint64 version = test::rowVersion(DETPROBL, b.incidentRow);
    test::WindowScript script;
    cancelNext(script, solvingForm);
    solve(b.incident);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(TRABAJOS), 0);
    QCOMPARE(rows(RELTRPRB), 0);
    QVERIFY(readIncident(b.incident));
    QVERIFY(DETPROBL.save() == before);
    QCOMPARE(test::rowVersion(DETPROBL, b.incidentRow), version);
}

// Another station changed the incident since the form read it: OK writes nothing
// at all, says so and stays open.
void IncidentsTest::changedElsewhereWritesNothing()
{
    test::Fixture fixture;
    const Boat b = addBoat();
    test::WindowScript script;
    script.then(solvingForm, [&](ui::Window& w) {
        test::type(asForm(w), TRA::DESCRIPCION, QStringLiteral("Cambio de la pieza"));
        test::click(w, QStringLiteral("Esta tarea solucionó el incidente o problema"));
        nextPart = b.part;
        clickRow(w, QStringLiteral("Pieza/parte:"));
        QVERIFY(test::changeElsewhere(DETPROBL, b.incidentRow));
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().texts(), QStringList{changedElsewhereText});
        QVERIFY(w.isVisible());
        QCOMPARE(rows(RELTRPRB), 0);
        QVERIFY(readIncident(b.incident));
        QCOMPARE(DPB::FECSOLU.get(), 0);
        QCOMPARE(DPB::CODIDENTPAR.get(), 0);
        QCOMPARE(DPB::CODIDENTMOT.get(), 0);
        QVERIFY(readWork(workIds().value(0)));
        QVERIFY(TRA::DESCRIPCION.isEmpty());   // still the form's pre-added work
        test::click(w, QStringLiteral("Cancelar"));
    });
    solve(b.incident);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(TRABAJOS), 0);
}

// A new incident is the current boat's, today, pending, at the boat's counters as
// the boat holds them (0 when the boat cannot be read, and then it cannot be written: no
// incident is kept for a boat that is gone); the distance shows its unit.
void IncidentsTest::newIncidentPriming_data()
{
    QTest::addColumn<bool>("boatRead");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("distance");
    QTest::newRow("the boat's counters, as it holds them") << true << "1234.45" << "5678.90";
    QTest::newRow("the boat gone: 0") << false << "0.00" << "0.00";
}

void IncidentsTest::newIncidentPriming()
{
    QFETCH(bool, boatRead);
    QFETCH(QString, hours);
    QFETCH(QString, distance);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    QVERIFY(regdata::readBoat(boat));
    BAR::HSACTUAL = regdata::dec("1234.45");
    BAR::KMACTUALES = regdata::dec("5678.90");
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    if (!boatRead)
        GLO::NROINTERNO = boat + 1;
    GLO::UNIDISTAN = QStringLiteral("mn");
    test::WindowScript script;
    script.then(incidentForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Alta de incidente o problema"));
        QCOMPARE(test::entry(form, DPB::HSUSO)->text(), hours);
        QCOMPARE(test::entry(form, DPB::KMUSO)->text(), distance);
        QVERIFY(shows(w, QStringLiteral("mn")));
        QCOMPARE(test::entry(form, DPB::FECHA)->text(), ui::Picture(QStringLiteral("@d06")).formatDate(db::today()));
        test::click(w, QStringLiteral("Aceptar"));
        if (!boatRead) {
            QVERIFY(w.isVisible());
            QCOMPARE(fixture.port().texts(),
                     QStringList{QStringLiteral("El valor de Embarcación debe existir en tabla Embarcaciones.")});
            test::click(w, QStringLiteral("Cancelar"));
        }
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(incidentForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(DETPROBL), boatRead ? 1 : 0);
    if (!boatRead)
        return;
    Access::DETPROBL.SetKey(DPB::PORNROINTERNO);
    QCOMPARE(Access::DETPROBL.TryNext(), Benign);
    QCOMPARE(qint32(DPB::CODIDENT.get()), qint32(GLO::NROINTERNO.get()));
    QCOMPARE(qint32(DPB::FECHA.get()), db::today());
    QCOMPARE(DPB::HSUSO.get(), regdata::dec(hours.toLatin1().constData()));
    QCOMPARE(DPB::KMUSO.get(), regdata::dec(distance.toLatin1().constData()));
    QCOMPARE(DPB::FECSOLU.get(), 0);
}

// A type typed by its code fills the description; a code no type has is refused,
// saying why, and leaves none; the list button fills both.
void IncidentsTest::typeCode_data()
{
    QTest::addColumn<QString>("typed");     // empty: picked from the list
    QTest::addColumn<bool>("known");
    QTest::newRow("a type's code") << "2" << true;
    QTest::newRow("a code of none") << "77" << false;
    QTest::newRow("picked from the list") << "" << true;
}

void IncidentsTest::typeCode()
{
    QFETCH(QString, typed);
    QFETCH(bool, known);
    test::Fixture fixture;
    currentBoat(QStringLiteral("Alondra"));
    addType(QStringLiteral("Rotura de vela"));
    const qint32 type = addType(QStringLiteral("Vía de agua"));
    QCOMPARE(type, 2);
    test::WindowScript script;
    script.then(incidentForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        if (typed.isEmpty()) {
            script.then(QStringLiteral("SelectMaeProble"), [](ui::Window& t) {
                QCOMPARE(t.windowTitle(), QStringLiteral("Lista de incidentes y problemas"));
                ui::BrowseList& l = listOf(t);
                QCOMPARE(cells(l, 1), (QStringList{"Rotura de vela", "Vía de agua"}));
                l.setCurrentIndex(1);
                test::click(t, QStringLiteral("&Elegir"));
            });
            QTest::mouseClick(regdata::buttonBeside(form, DPB::CODIDPROBL), Qt::LeftButton);
        } else {
            test::type(form, DPB::CODIDPROBL, typed);
            QTest::keyClick(test::entry(form, DPB::CODIDPROBL), Qt::Key_Return);
        }
        if (!known) {
            // kept as typed, the user told why, until it is mended
            QCOMPARE(test::entry(form, DPB::CODIDPROBL)->text(), typed);
            QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Codigo de incidente/problema incorrecto!")});
            fixture.port().clear();
            test::type(form, DPB::CODIDPROBL, QStringLiteral("0"));
            QTest::keyClick(test::entry(form, DPB::CODIDPROBL), Qt::Key_Tab);
        }
        QCOMPARE(test::entry(form, DPB::CODIDPROBL)->text(), known ? QStringLiteral("2") : QStringLiteral("0"));
        QCOMPARE(shows(w, QStringLiteral("Vía de agua")), known);
        test::click(w, QStringLiteral("Aceptar"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(incidentForm);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(readIncident(1));
    QCOMPARE(qint32(DPB::CODIDPROBL.get()), known ? type : 0);
    QCOMPARE(DPB::DESCRIPROBL.get(), known ? QStringLiteral("Vía de agua") : QString());
}

// A type deleted since the incident was given its code: "Aceptar" refuses it.
void IncidentsTest::missingTypeOnAccept()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 incident = addIncident(boat, QStringLiteral("Vía de agua"));
    DPB::CODIDPROBL = 9;
    QCOMPARE(Access::DETPROBL.Update(test::versionNow(Access::DETPROBL)), Benign);
    test::WindowScript script;
    script.then(incidentForm, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambiar incidente o problema"));
        test::click(w, QStringLiteral("Aceptar"));
        QCOMPARE(fixture.port().texts(), QStringList{"Codigo de incidente/problema incorrecto!"});
        QVERIFY(w.isVisible());
        test::click(w, QStringLiteral("Cancelar"));
    });
    QVERIFY(readIncident(incident));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(incidentForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
}

// Deleting an incident from the register asks first and takes its links; the works
// stay.
void IncidentsTest::deleteTakesTheLinks()
{
    test::Fixture fixture;
    const Boat b = addBoat();
    const qint32 work = addWork(b.boat);
    addLink(work, b.incident);
    fixture.port().answer({true, true});
    test::WindowScript script;
    script.then(registerWindow, [&](ui::Window& w) {
        highlight(listOf(w), QStringLiteral("Vibración en la pata"));
        QCOMPARE(worksOf(w).rowCount(), 1);
        test::click(w, QStringLiteral("Eliminar"));
        QVERIFY(listOf(w).isEmpty());
        QCOMPARE(worksOf(w).rowCount(), 0);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(registerWindow);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().captions(), (QStringList{"Confirmar Borrado", "Eliminar incidente"}));
    QCOMPARE(fixture.port().last().text, QStringLiteral("Con este incidente se eliminarán también:|1 vínculo entre "
                                                        "trabajo e incidente|¿Desea eliminarlo igualmente?"));
    QCOMPARE(rows(DETPROBL), 0);
    QCOMPARE(rows(RELTRPRB), 0);
    QVERIFY(readWork(work));
}

// The catalogue of types kept through its list: a numbered code, any description;
// a type an incident names refuses its delete at once, one no incident names goes
// after message 9, and the incidents stay as they were.
void IncidentsTest::typeCatalogue()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    addType(QStringLiteral("Rotura de vela"));
    addIncident(boat, QStringLiteral("Rotura de vela"));
    QVERIFY(readIncident(1));
    DPB::CODIDPROBL = 1;
    QCOMPARE(Access::DETPROBL.Update(test::versionNow(Access::DETPROBL)), Benign);
    test::WindowScript script;
    script.then(QStringLiteral("SelectMaeProble"), [&](ui::Window& w) {
        QVERIFY(!test::button(w, QStringLiteral("&Elegir"))->isVisible());
        script.then(QStringLiteral("MaeProble:Ficha"), [](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Agregar incidente o problema"));
            QCOMPARE(test::entry(asForm(f), MPB::CODIDPROBL)->text(), QStringLiteral("2"));
            // a type's name is its own: repeated, it is refused and said, naming the type
            // that has it
            test::type(asForm(f), MPB::DESCRIPCION, QStringLiteral("ROTURA DE VELA"));
            test::click(f, QStringLiteral("Aceptar"));
            QVERIFY(f.isVisible());
            test::type(asForm(f), MPB::DESCRIPCION, QStringLiteral("Rotura de vela mayor"));
            test::click(f, QStringLiteral("Aceptar"));
        });
        test::click(w, QStringLiteral("&Agregar"));
        ui::BrowseList& l = listOf(w);
        QCOMPARE(cells(l, 0), (QStringList{"1", "2"}));
        fixture.port().answerYes();
        l.setCurrentIndex(0);
        test::click(w, QStringLiteral("&Borrar"));
        QCOMPARE(cells(l, 0), (QStringList{"1", "2"}));
        l.setCurrentIndex(1);
        test::click(w, QStringLiteral("&Borrar"));
        QCOMPARE(cells(l, 0), QStringList{"1"});
        test::click(w, QStringLiteral("Salir"));
    });
    ui::callProcedure(QStringLiteral("SelectMaeProble"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts().first(),
             QStringLiteral("Ya hay otro tipo de incidente llamado «Rotura de vela»: donde se lo nombra por su nombre "
                            "no se sabría cuál es. Elija otro nombre."));
    QCOMPARE(fixture.port().captions().mid(1),
             (QStringList{"Error de Integridad Referencial (Borrado)", "Confirmar Borrado"}));
    QVERIFY2(fixture.port().messages().at(1).text.contains(
                 QStringLiteral("desde 1 incidente del tipo de incidente Rotura de vela.")),
             qPrintable(fixture.port().messages().first().text));
    QVERIFY(readIncident(1));
    QCOMPARE(DPB::CODIDPROBL.get(), 1);
    QCOMPARE(DPB::DESCRIPROBL.get(), QStringLiteral("Rotura de vela"));
}

namespace {

// The incident of the doors' test, of 14/12/2026, and its works' dates: one after
// it, one before it (asked about).
const qint32 incidentDay = db::dayNumber(2026, 12, 14);
const QString afterIt = QStringLiteral("16/12/2026");
const QString beforeIt = QStringLiteral("10/12/2026");
const QString askedBeforeIt =
    QStringLiteral("El trabajo es del 10/12/2026, anterior al incidente o problema que solucionó, ocurrido el "
                   "14/12/2026.|¿Es correcta la fecha del trabajo?");

// A work of the new works' series, linked to the incident picked from the pending
// ones, ticked as solving it or not.
void newWorkFor(test::WindowScript& script, const QString& date, bool solved, std::function<void()> next)
{
    script.then(QStringLiteral("NuevoTrabajo"), [&script, date, solved, next](ui::Window& w) {
        script.then(QStringLiteral("SelectProbPend"), [](ui::Window& l) {
            listOf(l).setCurrentIndex(0);
            test::click(l, QStringLiteral("&Elegir"));
        });
        for (QLabel* label : w.findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Relacionado al incidente/problema:"))
                QTest::mouseClick(qobject_cast<QPushButton*>(label->buddy()), Qt::LeftButton);
        test::type(asForm(w), TRA::DESCRIPCION, QStringLiteral("Revisión de la pata"));
        test::type(asForm(w), TRA::FECHA, date);
        if (solved)
            test::click(w, QStringLiteral("Se solucionó el incidente / problema"));
        next();
        test::click(w, QStringLiteral("OK"));
    });
}

// The change form of a work, its box "Solucionó" ticked.
void tickInTheChangeForm(qint32 work)
{
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTrabajos"), [](ui::Window& w) {
        test::click(w, QStringLiteral("Solucionó el incidente / problema"));
        test::click(w, QStringLiteral("OK"));
    });
    QVERIFY(readWork(work));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(QStringLiteral("UpdateTrabajos"));
    KELN_VERIFY_WINDOWS(script);
}

qint32 dayOf(const QString& date)
{
    const QDate d = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
    return db::dayNumber(d.year(), d.month(), d.day());
}

qint32 workOn(const QString& date)
{
    for (const qint32 id : workIds())
        if (readWork(id) && ui::Picture(QStringLiteral("@d06")).formatDate(qint32(TRA::FECHA.get())) == date)
            return id;
    return 0;
}

} // namespace

// An incident solved by two works is solved on the latest of their dates, whatever
// order they were saved in and whichever door saved them: the series of works of
// "Cargar trabajo relacionado", the new works' series with the change form after
// it, the change form alone. The work dated before the incident is asked about,
// as it is saved, once.
void IncidentsTest::solutionDateAtEveryDoor_data()
{
    QTest::addColumn<QString>("door");
    QTest::addColumn<bool>("latestFirst");
    for (const char* door : {"Cargar trabajo relacionado", "new work, then the change form", "the change form"})
        for (const bool latestFirst : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("%1, the latest saved %2")
                                         .arg(QLatin1String(door), latestFirst ? QStringLiteral("first")
                                                                               : QStringLiteral("last"))))
                << QString::fromLatin1(door) << latestFirst;
}

void IncidentsTest::solutionDateAtEveryDoor()
{
    QFETCH(QString, door);
    QFETCH(bool, latestFirst);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 incident = addIncident(boat, QStringLiteral("Vibración en la pata"), 0, incidentDay);
    // the dates in the order the works solve it
    const QString first = latestFirst ? afterIt : beforeIt;
    const QString last = latestFirst ? beforeIt : afterIt;
    const auto answerFor = [&fixture](const QString& date) {
        if (date == beforeIt)
            fixture.port().answerYes();
    };
    if (door == QLatin1String("Cargar trabajo relacionado")) {
        test::WindowScript script;
        script.then(registerWindow, [&](ui::Window& w) {
            highlight(listOf(w), QStringLiteral("Vibración en la pata"));
            script.then(solvingForm, [&](ui::Window& f) {
                test::type(asForm(f), TRA::DESCRIPCION, QStringLiteral("Revisión de la pata"));
                test::type(asForm(f), TRA::FECHA, first);
                test::click(f, QStringLiteral("Esta tarea solucionó el incidente o problema"));
                answerFor(first);
                script.then(solvingForm, [&](ui::Window& g) {
                    QVERIFY(solvedBox(g)->isChecked());   // left ticked: this one solved it too
                    test::type(asForm(g), TRA::DESCRIPCION, QStringLiteral("Cambio de hélice"));
                    test::type(asForm(g), TRA::FECHA, last);
                    answerFor(last);
                    cancelNext(script, solvingForm);
                    test::click(g, QStringLiteral("OK"));
                });
                test::click(f, QStringLiteral("OK"));
            });
            test::click(w, QStringLiteral("Cargar trabajo relacionado"));
            test::click(w, QStringLiteral("Cerrar"));
        });
        ui::callProcedure(registerWindow);
        KELN_VERIFY_WINDOWS(script);
    } else if (door == QLatin1String("new work, then the change form")) {
        // the work saved last links it first, without solving it: the incident
        // stays pending for the other to be picked and solve it
        test::WindowScript script;
        newWorkFor(script, last, false, [&] {
            newWorkFor(script, first, true, [&] {
                answerFor(first);
                script.then(QStringLiteral("NuevoTrabajo"), [](ui::Window& w) { test::click(w, QStringLiteral("Cancelar")); });
            });
        });
        ui::callProcedure(QStringLiteral("NuevoTrabajoWindow"));
        KELN_VERIFY_WINDOWS(script);
        QCOMPARE(solvedOn(incident), dayOf(first));
        answerFor(last);
        tickInTheChangeForm(workOn(last));
    } else {
        for (const QString& date : {first, last}) {
            const qint32 work = addWork(boat);
            QVERIFY(readWork(work));
            TRA::FECHA = dayOf(date);
            QCOMPARE(Access::TRABAJOS.Update(test::versionNow(Access::TRABAJOS)), Benign);
            addLink(work, incident);
        }
        for (const QString& date : {first, last}) {
            answerFor(date);
            tickInTheChangeForm(workOn(date));
        }
    }
    QCOMPARE(workIds().size(), 2);
    QCOMPARE(solvedOn(incident), db::dayNumber(2026, 12, 16));
    QCOMPARE(fixture.port().texts(), QStringList{askedBeforeIt});
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

// A solving work dated before its incident: Yes saves it as dated, No keeps the
// form open on its date with nothing written; a work that does not solve it, or
// dated after it, is not asked about.
void IncidentsTest::solvingBeforeTheIncidentIsAsked_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<bool>("asked");
    QTest::newRow("before it, solving it") << beforeIt << true << true;
    QTest::newRow("before it, not solving it") << beforeIt << false << false;
    QTest::newRow("on its day") << "14/12/2026" << true << false;
}

void IncidentsTest::solvingBeforeTheIncidentIsAsked()
{
    QFETCH(QString, date);
    QFETCH(bool, solved);
    QFETCH(bool, asked);
    test::Fixture fixture;
    const qint32 incident =
        addIncident(currentBoat(QStringLiteral("Alondra")), QStringLiteral("Vibración en la pata"), 0, incidentDay);
    test::WindowScript script;
    script.then(solvingForm, [&](ui::Window& f) {
        test::type(asForm(f), TRA::DESCRIPCION, QStringLiteral("Revisión de la pata"));
        test::type(asForm(f), TRA::FECHA, date);
        if (solved)
            test::click(f, QStringLiteral("Esta tarea solucionó el incidente o problema"));
        if (asked) {
            fixture.port().answerNo();
            test::click(f, QStringLiteral("OK"));
            QCOMPARE(fixture.port().texts(), QStringList{askedBeforeIt});
            QVERIFY(f.isVisible());
            QCOMPARE(f.focusWidget(), test::entry(asForm(f), TRA::FECHA));
            QCOMPARE(rows(RELTRPRB), 0);
            QCOMPARE(solvedOn(incident), 0);
            fixture.port().answerYes();
        }
        cancelNext(script, solvingForm);
        test::click(f, QStringLiteral("OK"));
    });
    solve(incident);
    KELN_VERIFY_WINDOWS(script);
    const QStringList questions = asked ? QStringList{askedBeforeIt, askedBeforeIt} : QStringList();
    QCOMPARE(fixture.port().texts(), questions);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(rows(RELTRPRB), 1);
    QCOMPARE(solvedOn(incident), solved ? dayOf(date) : 0);
}

namespace {

// The incidents of the set's test: the work solved the first two or three; the
// second was solved by a later work too; the last it only addressed (pending).
struct LinkedSet {
    qint32 work = 0;        // of 15/12/2026, linked to each below, in this order
    qint32 laterWork = 0;   // of 16/12/2026, solving the second
    QList<qint32> solved;   // of 12/12, 13/12 and 14/12/2026
    qint32 pending = 0;     // of 11/12/2026
};
const QStringList setNames{"Pérdida de aceite", "Ruido en la pata", "Falla del alternador"};

LinkedSet addLinkedSet(qint32 boat, int solvedCount)
{
    LinkedSet s;
    s.work = putWork(boat, QStringLiteral("Revisión general"), db::dayNumber(2026, 12, 15));
    s.laterWork = putWork(boat, QStringLiteral("Cambio de fuelle"), db::dayNumber(2026, 12, 16));
    for (int i = 0; i < solvedCount; ++i) {
        const qint32 solvedBy = i == 1 ? db::dayNumber(2026, 12, 16) : db::dayNumber(2026, 12, 15);
        s.solved << addIncident(boat, setNames[i], solvedBy, db::dayNumber(2026, 12, 12 + i));
        addLink(s.work, s.solved.last(), true);
        if (i == 1)
            addLink(s.laterWork, s.solved.last(), true);
    }
    s.pending = addIncident(boat, QStringLiteral("Vía de agua"), 0, db::dayNumber(2026, 12, 11));
    addLink(s.work, s.pending);
    return s;
}

// What the rule gives each incident, read from the stored rows alone: the latest
// date of the works whose links say they solved it; 0 for none.
qint32 solvedByTheRule(qint32 incident)
{
    qint32 latest = 0;
    const db::KeptFile kept(Access::RELTRPRB);
    RELTRPRB.clear();
    Access::RELTRPRB.SetRecordOrder();
    while (Access::RELTRPRB.TryNext() == Benign)
        if (RTP::NROIDREPR.get() == incident && RTP::SOLUCIONO == "X") {
            const db::KeptFile works(Access::TRABAJOS);
            if (readWork(qint32(RTP::NROREGTRA.get())))
                latest = qMax(latest, qint32(TRA::FECHA.get()));
        }
    return latest;
}

QString askedAbout(const QString& incident, int day, bool named)
{
    return QStringLiteral("El trabajo es del 10/12/2026, anterior al incidente o problema%1 que solucionó, ocurrido el "
                          "%2/12/2026.|¿Es correcta la fecha del trabajo?")
        .arg(named ? QStringLiteral(" «%1»").arg(incident) : QString())
        .arg(day);
}

} // namespace

// A work that solved two or three incidents: every door that writes the work or
// its links (a new work, the series of "Cargar trabajo relacionado", the change
// form linking another, its date changed, "Solucionó" unticked, "Desafectar", the
// delete) dates each of its incidents by the rule (the latest work that solved it,
// read from the stored rows), asks about each it dates before the incident, naming
// it, and the change form says the work's other incidents.
void IncidentsTest::everyLinkKeptAsASet_data()
{
    QTest::addColumn<QString>("door");
    QTest::addColumn<int>("solvedCount");
    // the dates each incident is left with (the solved ones, then the pending one):
    // 0 pending, 10, 15, 16 or 18 of December
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QStringList>("questions");
    for (const int n : {2, 3}) {
        const auto row = [n](const char* door) -> QTestData& {
            return QTest::addRow("%s, %d incidents solved", door, n) << QString::fromLatin1(door) << n;
        };
        const auto solved = [n](QList<int> days) { return days.mid(0, n); };
        QStringList eachNamed;
        for (int i = 0; i < n; ++i)
            eachNamed << askedAbout(setNames[i], 12 + i, true);
        const QString pendingAsked = askedAbout(QStringLiteral("Vía de agua"), 11, false);
        row("a new work solving the pending one") << solved({15, 16, 15}) + QList<int>{10} << QStringList{pendingAsked};
        row("the series solving the pending one") << solved({15, 16, 15}) + QList<int>{10} << QStringList{pendingAsked};
        row("the change form linking the pending one") << solved({15, 16, 15}) + QList<int>{15} << QStringList();
        row("its date changed, later") << solved({18, 18, 18}) + QList<int>{0} << QStringList();
        row("its date changed, before them all") << solved({10, 16, 10}) + QList<int>{0} << eachNamed;
        row("unticked, its date changed") << solved({0, 18, 18}) + QList<int>{0} << QStringList();
        row("detached, its date changed") << solved({0, 18, 18}) + QList<int>{0} << QStringList();
        row("deleted") << solved({0, 16, 0}) + QList<int>{0} << QStringList();
        row("changed untouched") << solved({15, 16, 15}) + QList<int>{0} << QStringList();
    }
}

void IncidentsTest::everyLinkKeptAsASet()
{
    QFETCH(QString, door);
    QFETCH(int, solvedCount);
    QFETCH(QList<int>, days);
    QFETCH(QStringList, questions);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const LinkedSet set = addLinkedSet(boat, solvedCount);
    const QList<qint32> incidents = set.solved + QList<qint32>{set.pending};
    for (int i = 0; i < questions.size(); ++i)
        fixture.port().answerYes();
    const QString changeForm = QStringLiteral("UpdateTrabajos");
    const QString tick = QStringLiteral("Solucionó el incidente / problema");
    test::WindowScript script;
    const auto inTheChangeForm = [&](std::function<void(ui::Window&)> act) {
        script.then(changeForm, [&, act](ui::Window& w) {
            // the first incident shown, ticked; the others said below it
            QVERIFY(shows(w, setNames[0]));
            QVERIFY(static_cast<QAbstractButton*>(test::button(w, tick))->isChecked());
            QStringList said;
            for (int i = 1; i < solvedCount; ++i)
                said << QStringLiteral("También solucionó: %1, del %2/12/2026").arg(setNames[i]).arg(12 + i);
            said << QStringLiteral("También relacionada a: Vía de agua, del 11/12/2026");
            QVERIFY2(shows(w, said.join(u'\n')), qPrintable(said.join(u'\n')));
            act(w);
            test::click(w, QStringLiteral("OK"));
            QVERIFY(!w.isVisible());
        });
        QVERIFY(readWork(set.work));
        GLOBALREQUEST = sys::ChangeRecord;
        ui::callProcedure(changeForm);
    };
    const auto dated = [](const QString& date) {
        return [date](ui::Window& w) { test::type(asForm(w), TRA::FECHA, date); };
    };
    if (door.startsWith(QLatin1String("a new work"))) {
        newWorkFor(script, QStringLiteral("10/12/2026"), true, [&] {
            script.then(QStringLiteral("NuevoTrabajo"), [](ui::Window& w) { test::click(w, QStringLiteral("Cancelar")); });
        });
        ui::callProcedure(QStringLiteral("NuevoTrabajoWindow"));
    } else if (door.startsWith(QLatin1String("the series"))) {
        script.then(solvingForm, [&](ui::Window& f) {
            test::type(asForm(f), TRA::DESCRIPCION, QStringLiteral("Sellado del casco"));
            test::type(asForm(f), TRA::FECHA, QStringLiteral("10/12/2026"));
            test::click(f, QStringLiteral("Esta tarea solucionó el incidente o problema"));
            cancelNext(script, solvingForm);
            test::click(f, QStringLiteral("OK"));
        });
        solve(set.pending);
    } else if (door.startsWith(QLatin1String("the change form linking"))) {
        inTheChangeForm([&](ui::Window& w) {
            script.then(QStringLiteral("SelectProbPend"), [](ui::Window& l) {
                QCOMPARE(cells(listOf(l), 1), QStringList{"Vía de agua"});
                test::click(l, QStringLiteral("&Elegir"));
            });
            for (QGroupBox* g : w.findChildren<QGroupBox*>())
                if (g->title() == QStringLiteral("Esta tarea está relacionada al siguiente incidente / problema:"))
                    QTest::mouseClick(g->findChild<QPushButton*>(), Qt::LeftButton);
            QVERIFY(shows(w, QStringLiteral("Vía de agua")));
        });
    } else if (door.startsWith(QLatin1String("its date changed, later"))) {
        inTheChangeForm(dated(QStringLiteral("18/12/2026")));
    } else if (door.startsWith(QLatin1String("its date changed, before"))) {
        inTheChangeForm(dated(QStringLiteral("10/12/2026")));
    } else if (door.startsWith(QLatin1String("unticked"))) {
        inTheChangeForm([&](ui::Window& w) {
            test::click(w, tick);
            dated(QStringLiteral("18/12/2026"))(w);
        });
    } else if (door.startsWith(QLatin1String("detached"))) {
        inTheChangeForm([&](ui::Window& w) {
            test::click(w, QStringLiteral("Desafectar la tarea del incidente / problema"));
            dated(QStringLiteral("18/12/2026"))(w);
        });
    } else if (door == QLatin1String("deleted")) {
        fixture.port().answer({true, true});
        QVERIFY(readWork(set.work));
        GLOBALREQUEST = sys::DeleteRecord;
        ui::callProcedure(changeForm);
        // the question names each incident it leaves pending, and no other
        const QStringList lines = fixture.port().last().text.split(u'|');
        for (int i = 0; i < solvedCount; ++i)
            QCOMPARE(lines.contains(QStringLiteral("El incidente o problema «%1» del %2/12/2026 vuelve a quedar "
                                                   "pendiente de solución.")
                                        .arg(setNames[i])
                                        .arg(12 + i)),
                     i != 1);
        fixture.port().clear();
    } else {
        inTheChangeForm([](ui::Window&) {});
    }
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(), questions);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    for (int i = 0; i < incidents.size(); ++i) {
        const qint32 stored = solvedOn(incidents[i]);
        QCOMPARE(stored, solvedByTheRule(incidents[i]));
        QCOMPARE(stored, days[i] ? db::dayNumber(2026, 12, days[i]) : 0);
    }
    QCOMPARE(linked(set.work, set.solved.first()), door.startsWith(QLatin1String("detached")) ? false
                                                                                              : door != "deleted");
}

void IncidentsTest::incidentAfterItsSolutionIsAsked_data()
{
    QTest::addColumn<qint32>("solvedOn");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("asked");
    const qint32 solved = db::dayNumber(2026, 12, 13);
    QTest::newRow("past its solution") << solved << "15/12/2026" << true;
    QTest::newRow("on its solution's day") << solved << "13/12/2026" << false;
    QTest::newRow("before its solution") << solved << "11/12/2026" << false;
    QTest::newRow("pending") << 0 << "15/12/2026" << false;
}

// The incident's own date moved past its solution date (the register would read
// "15/12/2026 … Solucionado 13/12/2026") is asked about as the work form asks of a
// work dated before its incident: No keeps the form open on the date with nothing
// written, Yes saves it as dated.
void IncidentsTest::incidentAfterItsSolutionIsAsked()
{
    QFETCH(qint32, solvedOn);
    QFETCH(QString, date);
    QFETCH(bool, asked);
    test::Fixture fixture;
    const qint32 incident = addIncident(currentBoat(QStringLiteral("Alondra")), QStringLiteral("Vibración en la pata"),
                                        solvedOn, db::dayNumber(2026, 12, 10));
    const QString question = QStringLiteral("El incidente o problema es del 15/12/2026, posterior al trabajo que lo "
                                            "solucionó, realizado el 13/12/2026.|¿Es correcta la fecha del incidente o "
                                            "problema?");
    const auto storedDate = [incident] {
        return readIncident(incident) ? qint32(DPB::FECHA.get()) : 0;
    };
    test::WindowScript script;
    script.then(incidentForm, [&](ui::Window& f) {
        test::type(asForm(f), DPB::FECHA, date);
        if (asked) {
            fixture.port().answerNo();
            test::click(f, QStringLiteral("Aceptar"));
            QCOMPARE(fixture.port().texts(), QStringList{question});
            QVERIFY(f.isVisible());
            QCOMPARE(f.focusWidget(), test::entry(asForm(f), DPB::FECHA));
            QCOMPARE(storedDate(), db::dayNumber(2026, 12, 10));
            fixture.port().answerYes();
        }
        test::click(f, QStringLiteral("Aceptar"));
    });
    QVERIFY(readIncident(incident));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(incidentForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(), asked ? (QStringList{question, question}) : QStringList());
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(storedDate(), dayOf(date));
    QVERIFY(readIncident(incident));
    QCOMPARE(qint32(DPB::FECSOLU.get()), solvedOn);
}

// Problem types are named by their description as the names others name a record
// by are: a blank one, or one that is another's in other letter case, accents or
// blanks, is refused and said; the description is stored folded.
void IncidentsTest::typesFollowTheNameRule()
{
    test::Fixture fixture;
    QVERIFY(addType(QStringLiteral("Ruido en el alternador")));
    for (const char* twin : {"RUIDO EN EL ALTERNADOR", "Ruído en el alternador", " Ruido  en el alternador\t", ""}) {
        fixture.port().clear();
        QCOMPARE(addType(QString::fromUtf8(twin)), 0);
        QCOMPARE(fixture.port().texts().size(), 1);
        QVERIFY2(fixture.port().texts().first().startsWith(*twin ? QStringLiteral("Ya hay otro tipo de incidente")
                                                                 : QStringLiteral("Falta el nombre")),
                 qPrintable(fixture.port().texts().first()));
    }
    fixture.port().clear();
    QVERIFY(addType(QStringLiteral("  Ruido en  la bomba ")));
    QCOMPARE(MPB::DESCRIPCION.get(), QStringLiteral("Ruido en la bomba"));
    QCOMPARE(rows(MAEPROBL), 2);
    QVERIFY(fixture.port().isEmpty());
}

// The register's tab of one type and its listing select the same incidents: those
// whose description is the type's name, whatever their letter case, accents and
// blanks (incidents recorded so before types were held to one name).
void IncidentsTest::typeTabAndItsListingSelectAlike_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("incidents");
    const QStringList noise{"Ruido en el alternador", "RUIDO EN EL ALTERNADOR", "Ruido  en el alternador ",
                            " ruído en el alternador"};
    QTest::newRow("the alternator's noise") << "Ruido en el alternador" << noise;
    QTest::newRow("another type") << "Pérdida de aceite" << QStringList{"Pérdida de aceite"};
}

void IncidentsTest::typeTabAndItsListingSelectAlike()
{
    QFETCH(QString, type);
    QFETCH(QStringList, incidents);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const QStringList all{"Ruido en el alternador", "RUIDO EN EL ALTERNADOR", "Ruido  en el alternador ",
                          " ruído en el alternador", "Pérdida de aceite", "Ruido en el alternador de cola"};
    for (int i = 0; i < all.size(); ++i)
        addIncident(boat, all[i], 0, thisYear(1, 2 + i));
    addType(QStringLiteral("Ruido en el alternador"));
    addType(QStringLiteral("Pérdida de aceite"));
    QStringList listed;
    test::WindowScript script;
    script.then(registerWindow, [&](ui::Window& w) {
        ui::BrowseList& l = listOf(w);
        l.setCurrentTab(2);
        script.then(QStringLiteral("SelectMaeProble"), [&](ui::Window& t) {
            highlight(listOf(t), type);
            test::click(t, QStringLiteral("&Elegir"));
        });
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pickType")), Qt::LeftButton);
        listed = allCells(l, 1);
        test::click(w, QStringLiteral("Imprimir"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(registerWindow);
    KELN_VERIFY_WINDOWS(script);
    listed.sort();
    QStringList expected;
    for (const QString& incident : std::as_const(incidents))
        expected << db::clipped(incident);   // as a list shows it
    expected.sort();
    QCOMPARE(listed, expected);
    // the listing prints every incident the tab lists, and no other (its header
    // names the type once)
    QStringList printed;
    for (const ui::Page& page : fixture.printing().lastPreview().pages)
        for (const QString& t : page.texts())
            printed << t.trimmed();
    for (const QString& incident : all)
        QVERIFY2(printed.count(incident.trimmed()) == int(incidents.contains(incident)) + int(incident == type),
                 qPrintable(incident + QStringLiteral(": ") + printed.join(u'|')));
}

KELN_TEST_MAIN(IncidentsTest)
#include "tst_incidents.moc"
