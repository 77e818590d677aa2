// The plan's rules without a window: the texts of a plan row, the next due point
// of a performed task, and what performing a task writes.
#include "plan/next_performance.h"
#include "testsupport/version_now.h"
#include "plan/performance.h"
#include "plan/plan_texts.h"
#include "plan_data.h"
#include "testsupport/test_main.h"

#include "platform/db/calendar.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "testsupport/fixture.h"
#include "testsupport/kill_steps.h"
#include "testsupport/stored_rows.h"
#include "testsupport/written.h"
#include "works/work_save.h"

#include <QTest>

using sys::Benign;
using namespace plandata;

// Both structs are used as columns of the tables below and need this for QFETCH.
Q_DECLARE_METATYPE(plan::Schedule)
Q_DECLARE_METATYPE(plan::NextPoint)

namespace {

qint32 day(int y, int m, int d)
{
    return db::dayNumber(y, m, d);
}

} // namespace

// What the plan list shows of a row's schedule.
struct Texts {
    // The expected results of periodText, intervalText and dueText, in that order, for one
    // schedule.
    QString period;
    QString interval;
    QString due;
};

Q_DECLARE_METATYPE(Texts)

class PlanRulesTest : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void whereDone_data();
    void whereDone();
    void nextPerformance_data();
    void nextPerformance();
    void linesCopiedFromThePlan();
    void performanceWritten_data();
    void performanceWritten();
    void rowChangedElsewhereWritesNothing();
    void killDuringGrabarLeavesAllOrNothing();
};

void PlanRulesTest::texts_data()
{
    QTest::addColumn<plan::Schedule>("row");
    QTest::addColumn<Texts>("texts");
    using S = plan::Schedule;
    QTest::newRow("nothing set") << S{} << Texts{};
    // When several periods are ticked one text wins: yearly with monthly reads "Mensual", in line
    // with the next date, which follows the shorter period too.
    QTest::newRow("the last ticked period") << S{.annual = true, .monthly = true} << Texts{"Mensual", {}, {}};
    QTest::newRow("weekly") << S{.weekly = true} << Texts{"Semanal", {}, {}};
    // Numbers are right-aligned to a fixed width: the interval's hours take 5 places and the next
    // reading 9, so the blanks in front are part of the text.
    QTest::newRow("hours only")
        << S{.everyHours = 100, .nextHours = 350} << Texts{{}, "  100 hrs.", "A las       350 hrs."};
    // The interval's distance takes 6 places, one more than the hours. The unit is passed as "mn "
    // with a blank, which does not show at the end of either text.
    QTest::newRow("distance only")
        << S{.everyDistance = 500, .nextDistance = 12000} << Texts{{}, "   500 mn", "Al llegar a     12000 mn"};
    // both intervals and no date: cut at 20 and 25
    QTest::newRow("hours and distance")
        << S{.monthly = true, .everyHours = 100, .everyDistance = 500, .nextHours = 350, .nextDistance = 12000}
        << Texts{"Mensual", "  100 hrs. ó    500 ", "A las       350 hrs. ó al"};
    // A date silences only the due text, next hours of 350 included; the interval text still names
    // both intervals.
    QTest::newRow("a next date replaces the rest")
        << S{.everyHours = 100, .everyDistance = 500, .nextDate = day(2026, 3, 2), .nextHours = 350}
        << Texts{{}, "  100 hrs. ó    500 ", "El 02/03/2026"};
    // A next reading counts only together with its interval, so 350 hours alone leave every text
    // empty.
    QTest::newRow("next hours without an interval say nothing") << S{.nextHours = 350} << Texts{};
}

void PlanRulesTest::texts()
{
    QFETCH(plan::Schedule, row);
    QFETCH(Texts, texts);
    QCOMPARE(plan::periodText(row), texts.period);
    QCOMPARE(plan::intervalText(row, QStringLiteral("mn ")), texts.interval);
    QCOMPARE(plan::dueText(row, QStringLiteral("mn ")), texts.due);
}

void PlanRulesTest::whereDone_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QStringList>("lines");
    // The leg's line when the work is on the leg itself. With a part mounted on the leg the
    // wording changes to "En pata ..." and the line moves down one.
    const QString leg = QStringLiteral("A realizar en la pata Mercruiser modelo Alpha N° serie: L1");
    const QString ofEngine = QStringLiteral("del motor D2-40 N° serie: E1");
    QTest::newRow("hull") << "hull" << QStringList{{}, {}, {}};
    QTest::newRow("engine") << "engine" << QStringList{"A realizar en el motor D2-40 N° serie: E1", {}, {}};
    // The id names no engine in the register: the sentence stays and its fields are left empty,
    // which gives the two blanks after "motor".
    QTest::newRow("engine gone") << "engine gone" << QStringList{"A realizar en el motor  N° serie: ", {}, {}};
    QTest::newRow("leg and its engine") << "leg" << QStringList{leg, ofEngine, {}};
    QTest::newRow("secondary engine")
        << "secondary" << QStringList{"A realizar en Generador marca Onan modelo 4K N° serie: S7", {}, {}};
    // The lines run from the part outwards: the part, the leg that carries it, then the engine.
    // Without a leg, as in the next row, the engine moves up to the second line.
    QTest::newRow("part on a leg") << "part on leg"
                                   << QStringList{"A realizar en Filtro marca Racor modelo 500 N° serie: P9",
                                                  "En pata Mercruiser modelo Alpha N° serie: L1", ofEngine};
    QTest::newRow("part of an engine")
        << "part of engine" << QStringList{"A realizar en Filtro marca Racor modelo 500 N° serie: P9", ofEngine, {}};
    // The class id is unknown, so the class name is empty and two blanks follow "en"; the make,
    // model and serial number still print.
    QTest::newRow("part without class")
        << "part no class" << QStringList{"A realizar en  marca Racor modelo 500 N° serie: P9", {}, {}};
}

void PlanRulesTest::whereDone()
{
    QFETCH(QString, component);
    QFETCH(QStringList, lines);
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    // The record is read into its buffer first, because the update below writes the whole record
    // from there.
    QVERIFY(regdata::readEngine(engine));
    MOT::MODELO = "D2-40";
    MOT::NROSERIE = "E1";
    QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
    const qint32 leg = regdata::addLeg(engine);
    QVERIFY(regdata::readLeg(leg));
    PAT::MARCA = "Mercruiser";
    PAT::MODELO = "Alpha";
    PAT::NROSERIE = "L1";
    QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
    const qint32 generator = regdata::addSecondaryEngine(boat, regdata::addClass(QStringLiteral("Generador")));
    MTS::MARCA = "Onan";
    MTS::MODELO = "4K";
    MTS::NROSERIE = "S7";
    QCOMPARE(Access::MOTORSEC.Update(test::versionNow(Access::MOTORSEC)), Benign);
    const qint32 filter = worksdata::addPartClass(QStringLiteral("Filtro"));
    // The model and number are set right after addPart with no read between, so the update relies
    // on the new part still being in the buffer. Being a lambda, it adds a part only for the cases
    // that need one.
    const auto part = [&](qint32 onEngine, qint32 onLeg, qint32 klass) {
        const qint32 id = worksdata::addPart(onEngine, onLeg, 0, klass, QStringLiteral("Racor"));
        PAR::MODELO = "500";
        PAR::NROSERIE = "P9";
        test::written(Access::PARTES.Update(test::versionNow(Access::PARTES)));
        return id;
    };
    // Ids left at 0 mean no such component. The case "hull" matches none of the branches, so all
    // of them stay 0 and three empty lines are expected.
    plan::PlanComponents c;
    if (component == "engine")
        c.engine = engine;
    else if (component == "engine gone")
        c.engine = engine + 100;
    else if (component == "leg")
        c = {.engine = engine, .leg = leg};   // as the component's own plan form files it
    else if (component == "secondary")
        c.secondaryEngine = generator;
    else if (component == "part on leg")
        c = {.engine = engine, .leg = leg, .part = part(engine, leg, filter)};
    else if (component == "part of engine")
        c = {.engine = engine, .part = part(engine, 0, filter)};
    else if (component == "part no class")
        c.part = part(0, 0, filter + 50);
    // the register's buffers stay as they were
    MOTORES.clear();
    MOT::MARCA = "en el buffer";
    // Looking up the components means reading register records. The marker set in the engine
    // buffer just before shows, two lines on, that the caller's buffers are given back unchanged.
    const plan::WhereLines w = plan::whereDone(c);
    QCOMPARE((QStringList{w.first, w.second, w.third}), lines);
    QCOMPARE(MOT::MARCA.get(), QStringLiteral("en el buffer"));
}

void PlanRulesTest::nextPerformance_data()
{
    QTest::addColumn<plan::Schedule>("row");
    QTest::addColumn<qint32>("date");
    QTest::addColumn<qint64>("hours");
    QTest::addColumn<qint64>("distance");
    QTest::addColumn<plan::NextPoint>("before");
    QTest::addColumn<plan::NextPoint>("next");
    using S = plan::Schedule;
    using N = plan::NextPoint;
    const qint32 monday = day(2026, 12, 14);
    // Guards the row named for a Monday: if the day number and the weekday ever disagree, the data
    // fails here and not in a puzzling result.
    QCOMPARE(db::weekday(monday), 1);
    QTest::newRow("weekly on a Monday") << S{.weekly = true} << monday << 0LL << 0LL << N{} << N{day(2026, 12, 21)};
    // A month is 30 days and not a calendar month: from 31 January 2026 that gives 2 March, as
    // February has 28 days that year.
    QTest::newRow("monthly on 31 January")
        << S{.monthly = true} << day(2026, 1, 31) << 0LL << 0LL << N{} << N{day(2026, 3, 2)};
    QTest::newRow("three-monthly") << S{.quarterly = true} << monday << 0LL << 0LL << N{} << N{monday + 90};
    QTest::newRow("six-monthly") << S{.semiannual = true} << monday << 0LL << 0LL << N{} << N{monday + 180};
    // A year goes by the calendar, unlike the months: same day and month, one year on.
    QTest::newRow("yearly") << S{.annual = true} << day(2026, 6, 30) << 0LL << 0LL << N{} << N{day(2027, 6, 30)};
    // The 29th does not exist in 2029 and rolls over to 1 March. Counting 365 days would give 28
    // February instead, so this row tells the two ways apart.
    QTest::newRow("yearly on 29 February")
        << S{.annual = true} << day(2028, 2, 29) << 0LL << 0LL << N{} << N{day(2029, 3, 1)};
    QTest::newRow("yearly and monthly: the shorter")
        << S{.annual = true, .monthly = true} << monday << 0LL << 0LL << N{} << N{monday + 30};
    // Without a period the date comes from the plan row, and the date proposed before, 1 January
    // 2026, is dropped. The next row shows that it is dropped even when the row has no date to
    // offer.
    QTest::newRow("no period keeps the stored date")
        << S{.nextDate = day(2027, 5, 5)} << monday << 0LL << 0LL << N{day(2026, 1, 1)} << N{day(2027, 5, 5)};
    QTest::newRow("no period, no stored date") << S{} << monday << 0LL << 0LL << N{day(2026, 1, 1)} << N{};
    // Counted from the reading at this performance, 32760 + 100 = 32860, and not from the 500
    // stored as next. The sum also goes past 32767, the limit of a signed 16-bit number.
    QTest::newRow("hours from this performance")
        << S{.everyHours = 100, .nextHours = 500} << monday << 32760LL << 0LL << N{} << N{0, 32860};
    // The counters differ from the date: without an interval the proposal stays, here 777 and 888,
    // and the row's own 500 is not used.
    QTest::newRow("no hours interval keeps the proposal")
        << S{.nextHours = 500} << monday << 32760LL << 0LL << N{0, 777, 888} << N{0, 777, 888};
    QTest::newRow("distance") << S{.everyDistance = 500} << monday << 0LL << 12000LL << N{} << N{0, 0, 12500};
    // 2147483600 + 100 would be 2147483700, so the result stops at 2147483647, the largest signed
    // 32-bit value, and does not wrap to a negative reading.
    QTest::newRow("no wider than 32 bits")
        << S{.everyHours = 100} << monday << 2147483600LL << 0LL << N{} << N{0, 2147483647};
    // Day 0 stands for no date, so there is nothing to count a week from. The result is no date at
    // all, not day 7 and not the Monday proposed before.
    QTest::newRow("a period but no date done") << S{.weekly = true} << 0 << 0LL << 0LL << N{monday} << N{};
}

void PlanRulesTest::nextPerformance()
{
    QFETCH(plan::Schedule, row);
    QFETCH(qint32, date);
    QFETCH(qint64, hours);
    QFETCH(qint64, distance);
    QFETCH(plan::NextPoint, before);
    QFETCH(plan::NextPoint, next);
    const plan::NextPoint got = plan::nextPerformance(row, date, hours, distance, before);
    QCOMPARE(got.date, next.date);
    QCOMPARE(got.hours, next.hours);
    QCOMPARE(got.distance, next.distance);
}

// A step and a spare each become a line, an entry with both texts one line with
// both, an entry with neither none.
void PlanRulesTest::linesCopiedFromThePlan()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 row = addRow({.boat = boat});
    // A second row of the same boat, so that its entry would show up if lines were picked by boat
    // and not by plan row.
    const qint32 other = addRow({.boat = boat});
    // Stored with numbers 2, 1, 3, 4, while the expected lines begin with number 2: they follow
    // the order of entry. The 7 here and the 9 below end up in the last two fields of their lines.
    addEntry(row, 2, QStringLiteral("Cambiar filtro"), {}, QStringLiteral("con guantes"), {}, 7);
    // The note of 300 characters is cut to 255 in the copied line; the copy still succeeds.
    addEntry(row, 1, {}, QStringLiteral("Filtro Racor 500"), {}, QString(300, QLatin1Char('n')), 0, 9);
    // With both texts on one entry there is room for a single note: the spare's "junta nueva" is
    // kept and the step's "paso" is not.
    addEntry(row, 3, QStringLiteral("Purgar"), QStringLiteral("Junta"), QStringLiteral("paso"),
             QStringLiteral("junta nueva"));
    // A note alone makes no line; it takes a step or a spare.
    addEntry(row, 4, {}, {}, QStringLiteral("nada"));
    addEntry(other, 1, QStringLiteral("De otra tarea"), {});
    const qint32 work = worksdata::addWork(boat);
    const qint32 date = day(2026, 12, 14);
    QVERIFY(plan::copyPlanLines(row, work, date));
    const QList<Line> expected{
        {"Cambiar filtro", {}, "con guantes", date, 7, 0},
        {{}, "Filtro Racor 500", QString(255, QLatin1Char('n')), date, 0, 9},
        {"Purgar", "Junta", "junta nueva", date, 0, 0},
    };
    QCOMPARE(linesOf(work), expected);
}

void PlanRulesTest::performanceWritten_data()
{
    QTest::addColumn<plan::NextPoint>("due");
    QTest::addColumn<plan::NextPoint>("done");
    QTest::addColumn<bool>("late");
    using N = plan::NextPoint;
    // Done on this day in every row, give or take one. Where the due date is 0 there is no date to
    // be late for, so only the counters decide.
    const qint32 d = day(2026, 12, 10);
    QTest::newRow("on the due date") << N{d, 0, 0} << N{d, 0, 0} << false;
    QTest::newRow("a day after") << N{d, 0, 0} << N{d + 1, 0, 0} << true;
    QTest::newRow("a day before") << N{d, 0, 0} << N{d - 1, 0, 0} << false;
    QTest::newRow("at the due hours") << N{0, 100, 0} << N{d, 100, 0} << false;
    QTest::newRow("an hour after") << N{0, 100, 0} << N{d, 101, 0} << true;
    QTest::newRow("at the due distance") << N{0, 0, 500} << N{d, 0, 500} << false;
    // Late by 501 against 500 although the performed row has no distance interval. This differs
    // from the overdue rule, where an interval of 0 switches the counter off.
    QTest::newRow("a unit after") << N{0, 0, 500} << N{d, 0, 501} << true;
}

// "Grabar" writes the work's plan fields from the row as stored, moves the row on
// (hours and distance only where it has an interval), blanks its state, and dates
// every line of the work.
void PlanRulesTest::performanceWritten()
{
    QFETCH(plan::NextPoint, due);
    QFETCH(plan::NextPoint, done);
    QFETCH(bool, late);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    // an hours interval, no distance interval, never to be done again until now
    const qint32 row = addRow({.boat = boat,
                               .nextDate = due.date,
                               .everyHours = 50,
                               .nextHours = int(due.hours),
                               .nextDistance = int(due.distance),
                               .state = "F"});
    const qint32 work = worksdata::addWork(boat);
    addEntry(row, 1, QStringLiteral("Cambiar aceite"), {});
    // Copied with a date other than any used as done, so the check at the end can tell that saving
    // dated the lines anew.
    QVERIFY(plan::copyPlanLines(row, work, day(2026, 1, 1)));
    TRABADET.clear();
    TRD::NROREGTRA = work;
    TRD::DESCRIPAR = "Aceite";
    QCOMPARE(Access::TRABADET.Insert(), Benign);   // added by hand in the form

    // Holds the plan row as the form read it; writePerformance later takes the due point from it
    // and compares it with what is stored.
    plan::PlanRowAsRead planRow;
    QVERIFY(planRow.read(row));
    QVERIFY(worksdata::readWork(work));
    // The done point goes into the work's buffer and not into a parameter: writePerformance gets
    // only the plan row and the proposal.
    TRA::FECHA = done.date;
    TRA::HSUSO = done.hours;
    TRA::KMUSO = done.distance;
    // Three values found nowhere else in the test, so each field shows whether it was moved to the
    // proposal or kept.
    const plan::NextPoint proposal{day(2027, 1, 1), 999, 12345};
    QVERIFY(works::writeWorkWith(false, {}, test::versionNow(Access::TRABAJOS), [&] { return plan::writePerformance(planRow, proposal); }));

    QVERIFY(worksdata::readWork(work));
    QCOMPARE(TRA::TIPOTAPGM.get(), QStringLiteral("X"));
    // The work records the due point as it was before the row moved on; written in the other
    // order, these fields would hold the proposal.
    QCOMPARE(qint32(TRA::FECTAPGM.get()), due.date);
    QCOMPARE(TRA::HSTAPGM.get(), due.hours);
    QCOMPARE(TRA::KMTAPGM.get(), due.distance);
    QCOMPARE(TRA::MATAPGMAT == "X", late);
    QVERIFY(readRow(row));
    QCOMPARE(qint32(PRO::ULTFECHA.get()), done.date);
    QCOMPARE(qint32(PRO::PROXFECHA.get()), proposal.date);
    QCOMPARE(PRO::HSUSOULT.get(), done.hours);
    QCOMPARE(PRO::KMUSOULT.get(), done.distance);
    QCOMPARE(PRO::PROXHSUSO.get(), 999);                // an hours interval: moved
    QCOMPARE(PRO::PROXKMUSO.get(), due.distance);       // no distance interval: kept
    QCOMPARE(PRO::ESTADO.get(), QString());
    // The interval and the entries are the plan itself and stay for the next time; only the last
    // and next points move.
    QCOMPARE(PRO::PORHSUSO.get(), 50);
    QCOMPARE(entriesOf(row), 1);
    // One line copied from the plan and one added by hand: both get the date of the work, wherever
    // they came from.
    const QList<Line> lines = linesOf(work);
    QCOMPARE(lines.size(), 2);
    for (const Line& l : lines)
        QCOMPARE(l.date, done.date);
}

// Another station changed the plan row after the form read it: the data layer
// says so and nothing of the performance is written.
void PlanRulesTest::rowChangedElsewhereWritesNothing()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 row = addRow({.boat = boat, .nextDate = day(2026, 6, 1), .periods = "M"});
    // The rowid is taken while the new row is still current; changeElsewhere needs it to alter
    // this very record.
    const qint64 rowid = Access::PROGMANT.currentRowid();
    const qint32 work = worksdata::addWork(boat, {}, QStringLiteral("antes"));
    plan::PlanRowAsRead planRow;
    // Must come before the change below, so that the version held here is out of date by the time
    // of the save.
    QVERIFY(planRow.read(row));
    QVERIFY(test::changeElsewhere(PROGMANT, rowid));
    QVERIFY(readRow(row));
    // Taken after the other station's change: comparing with it later shows that the failed save
    // neither wrote to the row nor undid that change.
    const db::Record stored = PROGMANT.save();
    QVERIFY(worksdata::readWork(work));
    // The work as it was before the edits, handed to writeWorkWith along with the current version.
    const db::Record asRead = TRABAJOS.save();
    TRA::DESCRIPCION = "después";
    TRA::FECHA = day(2026, 12, 14);
    QVERIFY(!works::writeWorkWith(false, asRead, test::versionNow(Access::TRABAJOS), [&] {
        return plan::writePerformance(planRow, {day(2027, 1, 13), 0, 0});
    }));
    QVERIFY(!fixture.port().isEmpty());
    QVERIFY(readRow(row));
    QVERIFY(PROGMANT.save() == stored);
    QVERIFY(worksdata::readWork(work));
    // The work itself had no conflict, yet its new description is not stored either: the refusal
    // in the callback takes the whole save back.
    QCOMPARE(TRA::DESCRIPCION.get(), QStringLiteral("antes"));
    QCOMPARE(TRA::TIPOTAPGM.get(), QString());
    // read again, the row can be performed
    planRow.reread();
    // The failed save left the edited work in the buffer, so it is read afresh before the second
    // try.
    QVERIFY(worksdata::readWork(work));
    QVERIFY(works::writeWorkWith(false, TRABAJOS.save(), test::versionNow(Access::TRABAJOS), [&] {
        return plan::writePerformance(planRow, {day(2027, 1, 13), 0, 0});
    }));
    QVERIFY(readRow(row));
    QCOMPARE(qint32(PRO::PROXFECHA.get()), day(2027, 1, 13));
}

// A program killed at every step of "Grabar" leaves the work, its lines' dates and
// the plan row all written or none: the pre-added work then goes at the next start
// with the lines copied into it.
void PlanRulesTest::killDuringGrabarLeavesAllOrNothing()
{
    const qint32 copied = day(2026, 12, 1);
    const qint32 performed = day(2026, 12, 14);
    // Outcomes counted over all the runs: each check adds one to either none or all.
    int none = 0;
    int all = 0;
    // Shared by the two lambdas: prepare stores the id for its run, and check looks up that same
    // row.
    qint32 row = 0;
    // Runs before each kill, on a fixture of its own, and returns the worker's arguments as text:
    // the folder, the row id, and the days copied and performed.
    const auto prepare = [&](test::Fixture& fixture) {
        const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
        row = addRow({.boat = boat, .nextDate = day(2026, 12, 1), .periods = "M"});
        addEntry(row, 1, QStringLiteral("Cambiar aceite"), {});
        addEntry(row, 2, {}, QStringLiteral("Filtro"));
        return QStringList{fixture.folder(), QString::number(row), QString::number(copied),
                           QString::number(performed)};
    };
    const auto check = [&](test::Fixture&, bool finished) {
        const QList<qint32> works = worksdata::workIds();
        QVERIFY(readRow(row));
        // A work counts as performed only once its plan field holds "X". One that was merely added
        // beforehand falls into the other branch.
        if (works.size() == 1 && worksdata::readWork(works.first()) && TRA::TIPOTAPGM == "X") {
            ++all;
            QCOMPARE(qint32(PRO::ULTFECHA.get()), performed);
            // A monthly row moves 30 days on from the day it was performed: 14 December 2026 gives
            // 13 January 2027.
            QCOMPARE(qint32(PRO::PROXFECHA.get()), performed + 30);
            const QList<Line> lines = linesOf(works.first());
            QCOMPARE(lines.size(), 2);
            for (const Line& l : lines)
                QCOMPARE(l.date, performed);
        } else {
            ++none;
            QCOMPARE(qint32(PRO::ULTFECHA.get()), 0);
            QCOMPARE(qint32(PRO::PROXFECHA.get()), day(2026, 12, 1));
            // Plays the next program start: the unfinished work and the lines copied into it are
            // cleared, and both tables have to end up empty.
            db::removePreAddedLeftovers();
            QCOMPARE(worksdata::rows(TRABAJOS), 0);
            QCOMPARE(worksdata::rows(TRABADET), 0);
        }
        // In the run that reaches its end exactly one complete result may have been counted, its
        // own, so no killed run before it can have left a finished save.
        if (finished)
            QCOMPARE(all, 1);
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("plan_kill_worker"), prepare, check, 30));
    // Guards the test itself: at least four kills must have struck before the save was complete,
    // or the branch for nothing written would hardly have been tried.
    QVERIFY(none >= 4);
}

KELN_TEST_MAIN(PlanRulesTest)
#include "tst_plan_rules.moc"
