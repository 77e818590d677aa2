/*
 * Checks the overdue rule first as a pure function, row by row, and then as a scan that stores
 * marks on a boat's plan rows. Each scan test makes a fixture, adds boats and plan rows through
 * the record buffers, runs markOverdueTasks for one boat and day, and reads the states back from
 * the table. A state of "X" is the overdue mark, an empty one an open task, and "F" a finished
 * one. Row versions taken before a scan and compared after it show which rows were left unwritten.
 * The later tests cover a boat that is gone, one that cannot be read, buffers already in use and a
 * refused commit.
 */
#include "plan/overdue.h"
#include "testsupport/test_main.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/records.h"
#include "testsupport/refused_commit.h"

#include <QTest>

using sys::Benign;
using test::addPlanRow;
using test::planState;
using test::rowVersion;

namespace {

// Fills the cleared boat buffer, inserts it and returns the id found there afterwards, or 0 when
// the insert fails. The new boat stays in the buffer, which is why scanKeepsTheBuffers clears it
// before playing the form. Both counters are given as text, so decimals such as "120.45" arrive
// exactly.
qint32 addBoat(const char* hourMeter, const char* distance)
{
    static int boats = 0;   // a boat's name is its own
    BARCOS.clear();
    BAR::NOMBRE = QStringLiteral("Barco %1").arg(++boats);
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "I";
    BAR::HSACTUAL.setText(QString::fromLatin1(hourMeter));
    BAR::KMACTUALES.setText(QString::fromLatin1(distance));
    return Access::BARCOS.Insert() == Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

} // namespace

// Needed for the struct to travel through a QTest column and come back by QFETCH.
Q_DECLARE_METATYPE(plan::NextDue)

class OverdueTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void scanMarksOneBoat();
    void scanOfABoatThatIsGone();
    void scanOfABoatThatCannotBeRead();
    void scanKeepsTheBuffers();
    void scanWhoseMarksTheDiskRefuses();
};

void OverdueTest::rule_data()
{
    QTest::addColumn<plan::NextDue>("due");
    QTest::addColumn<bool>("overdue");
    // The same day number is written out as 80000 in rule(); the two must change together.
    const qint32 today = 80000;
    using D = plan::NextDue;
    // the boat has its hour meter at 500.30 and its distance counter at 1200
    QTest::newRow("due yesterday") << D{.date = today - 1} << true;
    // The comparison is strict: a task falls overdue the day after its date, not on it.
    QTest::newRow("due today") << D{.date = today} << false;
    QTest::newRow("due tomorrow") << D{.date = today + 1} << false;
    QTest::newRow("no date, no interval") << D{} << false;
    // The decimals of the meter count: 500 is below 500.30, so the task is overdue although the
    // whole hours are equal. The next row, 501, is still ahead.
    QTest::newRow("hours passed") << D{.everyHours = 100, .hours = 500} << true;
    QTest::newRow("hours not reached") << D{.everyHours = 100, .hours = 501} << false;
    // An interval of 0 switches the counter off, so a next reading of 10 is ignored even with the
    // meter at 500.30.
    QTest::newRow("hours passed, no hours interval") << D{.everyHours = 0, .hours = 10} << false;
    QTest::newRow("distance passed") << D{.everyDistance = 300, .distance = 1199} << true;
    QTest::newRow("distance reached exactly") << D{.everyDistance = 300, .distance = 1200} << false;
    QTest::newRow("distance passed, no distance interval") << D{.everyDistance = 0, .distance = 5} << false;
    // One passed limit is enough: the date is 30 days ahead, but 450 hours are below 500.30.
    QTest::newRow("date ahead, hours passed") << D{.date = today + 30, .everyHours = 50, .hours = 450} << true;
}

void OverdueTest::rule()
{
    QFETCH(plan::NextDue, due);
    QFETCH(bool, overdue);
    QCOMPARE(plan::isOverdue(due, 80000, db::Dec::fromUnits(50030, 2), db::Dec(1200)), overdue);
}

void OverdueTest::scanMarksOneBoat()
{
    test::Fixture fixture;
    const qint32 today = db::today();
    // With these counters the limits below are passed by very little: 120 hours by 0.45 and 799 by
    // 1.
    const qint32 boat = addBoat("120.45", "800");
    const qint32 other = addBoat("0", "0");
    const qint64 yesterday = addPlanRow({.boat = boat, .nextDate = today - 1});
    const qint64 dueToday = addPlanRow({.boat = boat, .nextDate = today});
    const qint64 hours = addPlanRow({.boat = boat, .everyHours = 50, .nextHours = 120});
    const qint64 hoursNoInterval = addPlanRow({.boat = boat, .everyHours = 0, .nextHours = 100});
    const qint64 distance = addPlanRow({.boat = boat, .everyDistance = 100, .nextDistance = 799});
    // Starts marked although its date is 10 days ahead, so the scan has to take the mark off
    // again.
    const qint64 noLongerDue = addPlanRow({.boat = boat, .nextDate = today + 10, .state = "X"});
    const qint64 finished = addPlanRow({.boat = boat, .nextDate = today - 100, .state = "F"});
    // Overdue by date but of the other boat, so the first scan must leave it alone. The last call
    // scans that boat as of today - 10, when a date of today - 5 is still ahead, and so answers
    // false.
    const qint64 otherBoat = addPlanRow({.boat = other, .nextDate = today - 5});
    const qint64 upToDate = addPlanRow({.boat = boat, .nextDate = today + 3});

    // Versions are taken before the scan: an unchanged state alone would not show whether the row
    // had been written again with the same value.
    const qint64 finishedVersion = rowVersion(PROGMANT, finished);
    const qint64 otherVersion = rowVersion(PROGMANT, otherBoat);
    const qint64 upToDateVersion = rowVersion(PROGMANT, upToDate);

    QVERIFY(plan::markOverdueTasks(boat, today));
    QCOMPARE(planState(yesterday), QStringLiteral("X"));
    QCOMPARE(planState(dueToday), QString());
    QCOMPARE(planState(hours), QStringLiteral("X"));
    QCOMPARE(planState(hoursNoInterval), QString());
    QCOMPARE(planState(distance), QStringLiteral("X"));
    QCOMPARE(planState(noLongerDue), QString());
    QCOMPARE(planState(finished), QStringLiteral("F"));
    QCOMPARE(planState(otherBoat), QString());
    // rows whose mark stays, rows of other boats and finished rows are not written
    QCOMPARE(rowVersion(PROGMANT, finished), finishedVersion);
    QCOMPARE(rowVersion(PROGMANT, otherBoat), otherVersion);
    QCOMPARE(rowVersion(PROGMANT, upToDate), upToDateVersion);

    // a plan with nothing overdue answers so, and clears the marks it had
    QVERIFY(!plan::markOverdueTasks(other, today - 10));
    QVERIFY(fixture.port().isEmpty());
}

void OverdueTest::scanOfABoatThatIsGone()
{
    test::Fixture fixture;
    const qint32 today = db::today();
    // the boat's counters count as 0: only the date can mark a task
    QVERIFY(test::boatNumbered(42));
    // With the meter counted as 0, a next reading of 1 is not yet passed, so this row stays
    // unmarked.
    const qint64 hours = addPlanRow({.boat = 42, .everyHours = 10, .nextHours = 1});
    const qint64 date = addPlanRow({.boat = 42, .nextDate = today - 2});
    // Only the boat goes; its plan rows stay in the table and are still scanned.
    test::removeBoatAlone(42);
    QVERIFY(plan::markOverdueTasks(42, today));
    QCOMPARE(planState(hours), QString());
    QCOMPARE(planState(date), QStringLiteral("X"));
}

// A boat whose record cannot be read has counters nobody knows: no mark is judged
// against them (a task overdue by its hours keeps its mark), nothing is written.
void OverdueTest::scanOfABoatThatCannotBeRead()
{
    test::Fixture fixture;
    const qint32 today = db::today();
    const qint32 boat = addBoat("120.45", "800");
    const qint64 hours = addPlanRow({.boat = boat, .everyHours = 50, .nextHours = 120, .state = "X"});
    // Overdue by date alone, which needs no counter, and still left unmarked: an unreadable boat
    // stops the whole scan, not just the checks by hours and distance.
    const qint64 date = addPlanRow({.boat = boat, .nextDate = today - 1});
    const qint64 version = rowVersion(PROGMANT, hours);
    // The damage comes last, since adding the boat needs its table whole. The plan rows can still
    // be read for the checks below.
    test::damageTable(BARCOS);
    QVERIFY(!plan::markOverdueTasks(boat, today));
    QCOMPARE(planState(hours), QStringLiteral("X"));
    QCOMPARE(planState(date), QString());
    QCOMPARE(rowVersion(PROGMANT, hours), version);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
}

void OverdueTest::scanKeepsTheBuffers()
{
    test::Fixture fixture;
    const qint32 boat = addBoat("10", "10");
    addPlanRow({.boat = boat, .nextDate = db::today() - 1});
    // a form may be editing a boat and a plan row while the scan runs
    BARCOS.clear();
    BAR::NOMBRE = "en edición";
    PROGMANT.clear();
    PRO::DURDIAS = 7;
    QVERIFY(plan::markOverdueTasks(boat, db::today()));
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("en edición"));
    QCOMPARE(PRO::DURDIAS.get(), 7);
    // The cleared buffer has id 0; any other value here would be that of a row the scan had read
    // and left behind.
    QCOMPARE(PRO::CODIDENT.get(), 0);
}

// Marks the disk refuses to keep are said, with the cause; the task is overdue all
// the same, and is marked at the next scan.
void OverdueTest::scanWhoseMarksTheDiskRefuses()
{
    test::Fixture fixture;
    const qint32 boat = addBoat("10", "10");
    const qint64 due = addPlanRow({.boat = boat, .nextDate = db::today() - 1});
    {
        // The refusal lasts as long as this object, so the inner block ends it before the second
        // scan, which can then store the mark.
        const test::RefusedCommit refused(db::Store::instance().handle(), "PROGMANT");
        QVERIFY(plan::markOverdueTasks(boat, db::today()));
    }
    QCOMPARE(planState(due), QString());
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no fue Actualizado")});
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("Los datos no cumplen una regla de la base de datos)")),
             qPrintable(fixture.port().last().text));
    QVERIFY(plan::markOverdueTasks(boat, db::today()));
    QCOMPARE(planState(due), QStringLiteral("X"));
}

KELN_TEST_GUILESS_MAIN(OverdueTest)
#include "tst_overdue.moc"
