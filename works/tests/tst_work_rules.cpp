// The rules of a work without its windows: what a work is done on, when a planned
// work is late, the duration bounds, and the solution date of the incidents works
// are linked to, through every write that touches them.
#include "platform/db/store.h"
#include "testsupport/version_now.h"
#include "testsupport/fixture.h"
#include "testsupport/kill_steps.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_main.h"
#include "works/incident_links.h"
#include "works/work_object.h"
#include "works/work_save.h"
#include "works_data.h"

#include <QTest>

using sys::Benign;
using works::WorkObject;
using namespace worksdata;

namespace {

const qint32 workDay = db::dayNumber(2026, 2, 1);
const qint32 earlier = db::dayNumber(2026, 1, 20);
const qint32 otherDay = db::dayNumber(2026, 1, 25);

} // namespace

class WorkRulesTest : public QObject {
    Q_OBJECT
private slots:
    void objectChoice_data();
    void objectChoice();
    void objectOfTheRegister();
    void lateRule_data();
    void lateRule();
    void dueText_data();
    void dueText();
    void durationBounds_data();
    void durationBounds();
    void incidentOnOk_data();
    void incidentOnOk();
    void incidentChangedElsewhereWritesNothing();
    void deletedWorkReturnsItsIncidentToPending_data();
    void deletedWorkReturnsItsIncidentToPending();
    void killDuringOkLeavesAllOrNothing_data();
    void killDuringOkLeavesAllOrNothing();
};

void WorkRulesTest::objectChoice_data()
{
    QTest::addColumn<WorkObject>("chosen");
    QTest::addColumn<WorkObject>("expected");
    QTest::newRow("an engine") << works::engineChosen(5) << WorkObject{.engine = 5};
    QTest::newRow("after an engine, a part of another engine: the part's owners")
        << works::partChosen(9, 7, 0, 0, 0) << WorkObject{.engine = 7, .part = 9};
    QTest::newRow("a part on a leg: the leg's engine, whatever the part names")
        << works::partChosen(9, 7, 3, 0, 4) << WorkObject{.engine = 4, .leg = 3, .part = 9};
    QTest::newRow("a part of a secondary engine") << works::partChosen(9, 0, 0, 2, 0)
                                                  << WorkObject{.secondaryEngine = 2, .part = 9};
    QTest::newRow("a part of nothing") << works::partChosen(9, 0, 0, 0, 0) << WorkObject{.part = 9};
    QTest::newRow("a leg carries its engine") << works::legChosen(3, 4) << WorkObject{.engine = 4, .leg = 3};
    QTest::newRow("a sector after an engine clears it") << works::sectorChosen(6) << WorkObject{.sector = 6};
    QTest::newRow("a secondary engine") << works::secondaryEngineChosen(2) << WorkObject{.secondaryEngine = 2};
    QTest::newRow("an accessory") << works::accessoryChosen(8) << WorkObject{.accessory = 8};
    QTest::newRow("an equipment item") << works::equipmentChosen(1) << WorkObject{.equipment = 1};
}

void WorkRulesTest::objectChoice()
{
    QFETCH(WorkObject, chosen);
    QFETCH(WorkObject, expected);
    QCOMPARE(chosen, expected);
    QVERIFY(!chosen.isBoat());
}

// The owners and texts of an object as the register holds them: a part on a leg
// whose own engine field names another engine.
void WorkRulesTest::objectOfTheRegister()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 other = regdata::addEngine(boat, 2);
    const qint32 leg = regdata::addLeg(engine);
    QVERIFY(regdata::readLeg(leg));
    PAT::MARCA = "Bravo";
    PAT::MODELO = "III";
    PAT::NROSERIE = "P-7";
    QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
    const qint32 part = addPart(other, leg, 0, addPartClass(QStringLiteral("Hélice")), QStringLiteral("Solas"));
    PATAS.clear();

    const WorkObject object = works::chosenObject(works::ObjectKind::Part, part);
    QCOMPARE(object, (WorkObject{.engine = engine, .leg = leg, .part = part}));
    QCOMPARE(works::objectDescription(works::ObjectKind::Part, part), QStringLiteral("Hélice Solas Modelo:  Serie: "));
    QCOMPARE(works::objectDescription(works::ObjectKind::Leg, leg), QStringLiteral("Bravo Modelo: III Serie: P-7"));
    const works::ObjectLines lines = works::objectLines(object);
    QCOMPARE(lines.engine, QStringLiteral("Motor: Motor 1 Modelo:  Serie: "));
    QCOMPARE(lines.leg, QStringLiteral("Pata: Bravo Modelo: III Serie: P-7"));
    QCOMPARE(lines.part, QStringLiteral("Parte/Pieza: Hélice Marca: Solas Modelo:  Serie: "));
    QVERIFY(works::objectLines({.sector = addSector(boat, QStringLiteral("Proa"))}).engine.isEmpty());
    QVERIFY(PATAS.isClear());   // the register's buffers are kept
    QCOMPARE(works::chosenObject(works::ObjectKind::Leg, leg), (WorkObject{.engine = engine, .leg = leg}));
    QCOMPARE(works::boatOfPartId(part), boat);
    QCOMPARE(works::boatOfPartId(addPart(0, 0, 0)), 0);
    QVERIFY(!works::objectExists(works::ObjectKind::Engine, 999));
}

void WorkRulesTest::lateRule_data()
{
    QTest::addColumn<works::DuePoint>("due");
    QTest::addColumn<works::DoneAt>("done");
    QTest::addColumn<bool>("late");
    const qint32 due = db::dayNumber(2026, 3, 1);
    QTest::newRow("on the due date") << works::DuePoint{due, 0, 0} << works::DoneAt{due, 900, 900} << false;
    QTest::newRow("a day after it") << works::DuePoint{due, 0, 0} << works::DoneAt{due + 1, 0, 0} << true;
    QTest::newRow("at the due hours") << works::DuePoint{0, 250, 0} << works::DoneAt{due, 250, 0} << false;
    QTest::newRow("an hour past them") << works::DuePoint{0, 250, 0} << works::DoneAt{due, 251, 0} << true;
    QTest::newRow("hours past 32767") << works::DuePoint{0, 40000, 0} << works::DoneAt{due, 40001, 0} << true;
    QTest::newRow("at the due distance") << works::DuePoint{0, 0, 1500} << works::DoneAt{due, 0, 1500} << false;
    QTest::newRow("one unit past it") << works::DuePoint{0, 0, 1500} << works::DoneAt{due, 0, 1501} << true;
    QTest::newRow("distance 0 is never due") << works::DuePoint{0, 0, 0} << works::DoneAt{due, 0, 5000} << false;
    QTest::newRow("early by date, late by hours") << works::DuePoint{due, 250, 0} << works::DoneAt{due - 9, 300, 0}
                                                  << true;
}

void WorkRulesTest::lateRule()
{
    QFETCH(works::DuePoint, due);
    QFETCH(works::DoneAt, done);
    QFETCH(bool, late);
    QCOMPARE(works::isLate(due, done), late);
}

void WorkRulesTest::dueText_data()
{
    QTest::addColumn<works::DuePoint>("due");
    QTest::addColumn<QString>("text");
    const qint32 due = db::dayNumber(2026, 3, 1);
    QTest::newRow("date and hours") << works::DuePoint{due, 250, 0}
                                    << QStringLiteral("El 01/03/2026 ó a las 250 hrs.");
    QTest::newRow("distance only") << works::DuePoint{0, 0, 1500} << QStringLiteral("Al llegar a 1500 mn");
    QTest::newRow("hours only") << works::DuePoint{0, 40250, 0} << QStringLiteral("A las 40250 hrs.");
    QTest::newRow("all three, cut at 60")
        << works::DuePoint{due, 250, 1500} << QStringLiteral("El 01/03/2026 ó a las 250 hrs. ó al llegar a 1500 mn");
    QTest::newRow("none") << works::DuePoint{} << QString();
}

void WorkRulesTest::dueText()
{
    QFETCH(works::DuePoint, due);
    QFETCH(QString, text);
    QCOMPARE(works::dueText(due, QStringLiteral("mn    ")), text);
    QVERIFY(works::dueText({due.date, 99999, 999999999}, QStringLiteral("millas")).size() <= 60);
}

void WorkRulesTest::durationBounds_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("message");
    QTest::newRow("24 hours and 60 minutes pass") << 24 << 60 << QString();
    QTest::newRow("nothing typed") << 0 << 0 << QString();
    QTest::newRow("25 hours") << 25 << 0 << QStringLiteral("Cantidad de horas incorrecta, valores posibles: entre 0 y 24");
    QTest::newRow("61 minutes") << 0 << 61
                                << QStringLiteral("Cantidad de minutos incorrecta, valores posibles: entre 0 y 60");
    QTest::newRow("both: the hours first") << 25 << 61
                                           << QStringLiteral("Cantidad de horas incorrecta, valores posibles: entre 0 y 24");
}

void WorkRulesTest::durationBounds()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(QString, message);
    QCOMPARE(works::durationMessage(works::durationFault(hours, minutes)), message);
}

// What a work form's OK does to the incident it names, for each of the ways a
// work can be linked to it: the incident is solved while a work linked to it
// solved it, on the latest date of those that did. Where its links never said
// which work solved it (data of an earlier version), any of its works did.
void WorkRulesTest::incidentOnOk_data()
{
    QTest::addColumn<qint32>("solvedBefore");   // the incident's date before the OK
    QTest::addColumn<int>("thisLink");          // this work's link before the OK (Link)
    QTest::addColumn<int>("otherLink");         // another work's link, the other work done otherDay
    QTest::addColumn<bool>("solved");           // "solved" ticked
    QTest::addColumn<bool>("detach");           // "Desafectar" ticked
    QTest::addColumn<qint32>("solvedAfter");
    QTest::addColumn<bool>("linkedAfter");
    const int none = 0, linked = 1, solver = 2;
    QTest::newRow("linked, unticked: pending") << 0 << none << none << false << false << 0 << true;
    QTest::newRow("linked, ticked: the work's date") << 0 << none << none << true << false << workDay << true;
    QTest::newRow("ticked on an incident another work solved: this work's date")
        << otherDay << none << solver << true << false << workDay << true;
    QTest::newRow("detached, another work that solved it linked: its date")
        << workDay << solver << solver << true << true << otherDay << false;
    QTest::newRow("detached, another work that did not solve it linked: pending")
        << workDay << solver << linked << true << true << 0 << false;
    QTest::newRow("detached, the only link: pending") << earlier << solver << none << true << true << 0 << false;
    QTest::newRow("a new incident detached at once: no link") << 0 << none << none << false << true << 0 << false;
    QTest::newRow("unticked, the only link: pending") << earlier << solver << none << false << false << 0 << true;
    QTest::newRow("unticked, another work that did not solve it linked: pending")
        << workDay << solver << linked << false << false << 0 << true;
    QTest::newRow("unticked, another work that solved it linked: its date")
        << workDay << solver << solver << false << false << otherDay << true;
    QTest::newRow("unticked, a work that did not solve it: the solution stands")
        << otherDay << linked << solver << false << false << otherDay << true;
    QTest::newRow("solved before the links said which work, unticked: the date stays")
        << earlier << linked << linked << false << false << earlier << true;
    QTest::newRow("solved before the links said which work, detached alone: pending")
        << earlier << linked << none << false << true << 0 << false;
}

void WorkRulesTest::incidentOnOk()
{
    QFETCH(qint32, solvedBefore);
    QFETCH(int, thisLink);
    QFETCH(int, otherLink);
    QFETCH(bool, solved);
    QFETCH(bool, detach);
    QFETCH(qint32, solvedAfter);
    QFETCH(bool, linkedAfter);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 incident = addIncident(boat, QStringLiteral("Pérdida de aceite"), solvedBefore);
    const qint32 work = addWork(boat);
    const qint32 other = addWork(boat);
    QVERIFY(readWork(other));
    TRA::FECHA = otherDay;
    QCOMPARE(Access::TRABAJOS.Update(test::versionNow(Access::TRABAJOS)), Benign);
    if (thisLink)
        addLink(work, incident, thisLink == 2);
    if (otherLink)
        addLink(other, incident, otherLink == 2);

    works::IncidentAsRead read;
    QVERIFY(read.read(incident));
    QCOMPARE(read.description(), QStringLiteral("Pérdida de aceite"));
    QCOMPARE(read.solutionDate(), solvedBefore);
    db::Transaction t;
    QVERIFY(works::applyIncident(read, work, workDay, solved, detach));
    QVERIFY(t.commit());
    QCOMPARE(solvedOn(incident), solvedAfter);
    QCOMPARE(linked(work, incident), linkedAfter);
    QCOMPARE(linked(other, incident), otherLink != 0);
    QCOMPARE(rows(RELTRPRB), qint64(linkedAfter) + qint64(otherLink != 0));   // never a second row for a pair
    QCOMPARE(read.solutionDate(), solvedAfter);
    // what the links say now gives the same date again
    QCOMPARE(works::worksThatSolved(incident, solvedAfter).contains(work), linkedAfter && solved && solvedAfter > 0);
}

// Another station changed the incident after the form read it: the OK writes
// nothing (no link, no date, the work still the form's pre-added record), and once
// read again the OK goes through.
void WorkRulesTest::incidentChangedElsewhereWritesNothing()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 incident = addIncident(boat, QStringLiteral("Bomba de sentina"));
    works::IncidentAsRead read;
    QVERIFY(read.read(incident));
    const qint64 rowid = Access::DETPROBL.currentRowid();
    TRABAJOS.clear();
    QCOMPARE(Access::TRABAJOS.PrimeAutoInc(), Benign);
    TRA::CODIDENT = boat;
    TRA::FECHA = workDay;
    const qint32 work = qint32(TRA::NROREGTRA.get());
    QVERIFY(test::changeElsewhere(DETPROBL, rowid));
    const auto alongside = [&] { return works::applyIncident(read, work, workDay, true, false); };

    QVERIFY(!works::writeWorkWith(true, {}, {}, alongside));
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Este registro fue modificado por otra estación.")});
    QCOMPARE(rows(RELTRPRB), 0);
    QCOMPARE(solvedOn(incident), 0);
    QVERIFY(Access::TRABAJOS.isPreAdded());
    QVERIFY(readWork(work));
    QVERIFY(TRA::FECHA.isEmpty());   // the work's values were not written either

    read.reread();
    TRA::CODIDENT = boat;
    TRA::FECHA = workDay;
    fixture.port().clear();
    QVERIFY(works::writeWorkWith(true, {}, {}, alongside));
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(!Access::TRABAJOS.isPreAdded());
    QCOMPARE(solvedOn(incident), workDay);
    QVERIFY(linked(work, incident));
}

// A work deleted takes its links along: the incident it solved stays solved by
// another work that solved it, on that work's date, and returns to pending
// otherwise; one it did not solve is left as it is.
void WorkRulesTest::deletedWorkReturnsItsIncidentToPending_data()
{
    QTest::addColumn<bool>("withItsEngine");   // the work goes with its engine, not on its own
    QTest::addColumn<int>("deletedLink");      // the deleted work's link: 1 linked, 2 solved it
    QTest::addColumn<int>("otherLink");        // another work's, not deleted, done otherDay: 0 none
    QTest::addColumn<qint32>("solvedAfter");
    QTest::newRow("deleted with Yes, the only work") << false << 2 << 0 << 0;
    QTest::newRow("deleted with its engine") << true << 2 << 0 << 0;
    QTest::newRow("another work that did not solve it still linked") << false << 2 << 1 << 0;
    QTest::newRow("another work that solved it too still linked") << false << 2 << 2 << otherDay;
    QTest::newRow("a work that did not solve it deleted") << false << 1 << 2 << earlier;
    QTest::newRow("solved before the links said which work, another still linked") << false << 1 << 1 << earlier;
}

void WorkRulesTest::deletedWorkReturnsItsIncidentToPending()
{
    QFETCH(bool, withItsEngine);
    QFETCH(int, deletedLink);
    QFETCH(int, otherLink);
    QFETCH(qint32, solvedAfter);
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 leg = regdata::addLeg(engine);
    const qint32 incident = addIncident(boat, QStringLiteral("Vibración"), earlier);
    const qint32 untouched = addIncident(boat, QStringLiteral("Otro"), earlier);
    // a work on the engine's leg carries the engine: it goes with the engine too
    const qint32 work = addWork(boat, {.engine = engine, .leg = leg});
    addLink(work, incident, deletedLink == 2);
    addLink(addWork(boat), untouched);
    if (otherLink) {
        const qint32 other = addWork(boat);
        QVERIFY(readWork(other));
        TRA::FECHA = otherDay;
        QCOMPARE(Access::TRABAJOS.Update(test::versionNow(Access::TRABAJOS)), Benign);
        addLink(other, incident, otherLink == 2);
    }

    if (withItsEngine) {
        QVERIFY(regdata::readEngine(engine));
        QCOMPARE(Relate::MOTORES.Delete(false), Benign);
    } else {
        QVERIFY(readWork(work));
        fixture.port().answer({true, true});   // message 9, then its incident link named
        QCOMPARE(Relate::TRABAJOS.Delete(true), Benign);
        QCOMPARE(fixture.port().captions(),
                 (QStringList{"Confirmar Borrado", "Eliminar trabajo de mantenimiento"}));
    }
    QVERIFY(!readWork(work));
    QCOMPARE(solvedOn(incident), solvedAfter);
    QCOMPARE(solvedOn(untouched), earlier);
    QCOMPARE(rows(RELTRPRB), otherLink ? 2 : 1);
}

// A program killed at every step of an OK that writes the incident, its link and
// the work leaves all of it or none: never a link without its work, nor an
// incident solved or given the work's engine by a work that was never written. The
// worker kills itself at the n-th row it writes (the commit counts as one more).
void WorkRulesTest::killDuringOkLeavesAllOrNothing_data()
{
    QTest::addColumn<bool>("solving");
    QTest::newRow("the entry form") << false;
    QTest::newRow("the form that solves an incident") << true;
}

void WorkRulesTest::killDuringOkLeavesAllOrNothing()
{
    QFETCH(bool, solving);
    int none = 0;
    int all = 0;
    qint32 incident = 0;
    const auto prepare = [&](test::Fixture& fixture) {
        const qint32 boat = currentBoat(QStringLiteral("Alondra"));
        incident = addIncident(boat, QStringLiteral("Timón duro"));
        QStringList arguments{fixture.folder(), QString::number(incident)};
        if (solving)
            arguments << QStringLiteral("solve");
        return arguments;
    };
    const auto check = [&](test::Fixture&, bool finished) {
        const QList<qint32> ids = workIds();
        QCOMPARE(ids.size(), 1);
        QVERIFY(readWork(ids.first()));
        const bool completed = !TRA::DESCRIPCION.isEmpty();
        if (completed) {
            ++all;
            QVERIFY(linked(ids.first(), incident));
            QCOMPARE(solvedOn(incident), workDay);
            QVERIFY(readIncident(incident));
            QCOMPARE(DPB::CODIDENTMOT.get(), solving ? 7 : 0);
        } else {
            ++none;
            QCOMPARE(rows(RELTRPRB), 0);
            QCOMPARE(solvedOn(incident), 0);
            QVERIFY(readIncident(incident));
            QCOMPARE(DPB::CODIDENTMOT.get(), 0);
            // the next start removes the work its form had added
            QCOMPARE(db::removePreAddedLeftovers(), 1);
            QCOMPARE(rows(TRABAJOS), 0);
        }
        if (finished)
            QVERIFY(completed);
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("works_kill_worker"), prepare, check, 20));
    QVERIFY(none >= 3);   // killed after each of the three writes and before the commit
    QCOMPARE(all, 1);
}

KELN_TEST_MAIN(WorkRulesTest)
#include "tst_work_rules.moc"
