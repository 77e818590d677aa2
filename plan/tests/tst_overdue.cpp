#include "plan/overdue.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "testsupport/fixture.h"

#include <QtTest>
#include <sqlite3.h>

using sys::Benign;

namespace {

// The stored version of a row: it changes with every write.
qint64 rowVersion(db::Table& table, qint64 rowid)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = "SELECT _ver FROM " + table.access().sqlTable().toUtf8() + " WHERE _row=?";
    sqlite3_prepare_v2(db::Store::instance().handle(), sql.constData(), -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, rowid);
    const qint64 v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return v;
}

qint32 addBoat(const char* hourMeter, const char* distance)
{
    BARCOS.clear();
    BAR::NOMBRE = "Barco";
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "I";
    BAR::HSACTUAL.setText(QString::fromLatin1(hourMeter));
    BAR::KMACTUALES.setText(QString::fromLatin1(distance));
    return Access::BARCOS.Insert() == Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

struct PlanRow {
    qint32 boat = 0;
    qint32 nextDate = 0;
    int everyHours = 0;
    int nextHours = 0;
    int everyDistance = 0;
    int nextDistance = 0;
    const char* state = "";
};

// Adds a plan row; answers its row id in the database.
qint64 addRow(const PlanRow& r)
{
    PROGMANT.clear();
    PRO::CODIDENT = r.boat;
    PRO::PROXFECHA = r.nextDate;
    PRO::PORHSUSO = r.everyHours;
    PRO::PROXHSUSO = r.nextHours;
    PRO::PORKMUSO = r.everyDistance;
    PRO::PROXKMUSO = r.nextDistance;
    PRO::ESTADO = r.state;
    return Access::PROGMANT.Insert() == Benign ? Access::PROGMANT.currentRowid() : 0;
}

QString stateOf(qint64 rowid)
{
    db::Position p;
    p.rowid = rowid;
    return Access::PROGMANT.TryReget(p) == Benign ? PRO::ESTADO.get() : QStringLiteral("?");
}

} // namespace

Q_DECLARE_METATYPE(plan::NextDue)

class OverdueTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void scanMarksOneBoat();
    void scanOfABoatThatIsGone();
    void scanKeepsTheBuffers();
};

void OverdueTest::rule_data()
{
    QTest::addColumn<plan::NextDue>("due");
    QTest::addColumn<bool>("overdue");
    const qint32 today = 80000;
    using D = plan::NextDue;
    // the boat has its hour meter at 500.30 and its distance counter at 1200
    QTest::newRow("due yesterday") << D{.date = today - 1} << true;
    QTest::newRow("due today") << D{.date = today} << false;
    QTest::newRow("due tomorrow") << D{.date = today + 1} << false;
    QTest::newRow("no date, no interval") << D{} << false;
    QTest::newRow("hours passed") << D{.everyHours = 100, .hours = 500} << true;
    QTest::newRow("hours not reached") << D{.everyHours = 100, .hours = 501} << false;
    QTest::newRow("hours passed, no hours interval") << D{.everyHours = 0, .hours = 10} << false;
    QTest::newRow("distance passed") << D{.everyDistance = 300, .distance = 1199} << true;
    QTest::newRow("distance reached exactly") << D{.everyDistance = 300, .distance = 1200} << false;
    QTest::newRow("distance passed, no distance interval") << D{.everyDistance = 0, .distance = 5} << false;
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
    const qint32 boat = addBoat("120.45", "800");
    const qint32 other = addBoat("0", "0");
    const qint64 yesterday = addRow({.boat = boat, .nextDate = today - 1});
    const qint64 dueToday = addRow({.boat = boat, .nextDate = today});
    const qint64 hours = addRow({.boat = boat, .everyHours = 50, .nextHours = 120});
    const qint64 hoursNoInterval = addRow({.boat = boat, .everyHours = 0, .nextHours = 100});
    const qint64 distance = addRow({.boat = boat, .everyDistance = 100, .nextDistance = 799});
    const qint64 noLongerDue = addRow({.boat = boat, .nextDate = today + 10, .state = "X"});
    const qint64 finished = addRow({.boat = boat, .nextDate = today - 100, .state = "F"});
    const qint64 otherBoat = addRow({.boat = other, .nextDate = today - 5});
    const qint64 upToDate = addRow({.boat = boat, .nextDate = today + 3});

    const qint64 finishedVersion = rowVersion(PROGMANT, finished);
    const qint64 otherVersion = rowVersion(PROGMANT, otherBoat);
    const qint64 upToDateVersion = rowVersion(PROGMANT, upToDate);

    QVERIFY(plan::markOverdueTasks(boat, today));
    QCOMPARE(stateOf(yesterday), QStringLiteral("X"));
    QCOMPARE(stateOf(dueToday), QString());
    QCOMPARE(stateOf(hours), QStringLiteral("X"));
    QCOMPARE(stateOf(hoursNoInterval), QString());
    QCOMPARE(stateOf(distance), QStringLiteral("X"));
    QCOMPARE(stateOf(noLongerDue), QString());
    QCOMPARE(stateOf(finished), QStringLiteral("F"));
    QCOMPARE(stateOf(otherBoat), QString());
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
    const qint64 hours = addRow({.boat = 42, .everyHours = 10, .nextHours = 1});
    const qint64 date = addRow({.boat = 42, .nextDate = today - 2});
    QVERIFY(plan::markOverdueTasks(42, today));
    QCOMPARE(stateOf(hours), QString());
    QCOMPARE(stateOf(date), QStringLiteral("X"));
}

void OverdueTest::scanKeepsTheBuffers()
{
    test::Fixture fixture;
    const qint32 boat = addBoat("10", "10");
    addRow({.boat = boat, .nextDate = db::today() - 1});
    // a form may be editing a boat and a plan row while the scan runs
    BARCOS.clear();
    BAR::NOMBRE = "en edición";
    PROGMANT.clear();
    PRO::DURDIAS = 7;
    QVERIFY(plan::markOverdueTasks(boat, db::today()));
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("en edición"));
    QCOMPARE(PRO::DURDIAS.get(), 7);
    QCOMPARE(PRO::CODIDENT.get(), 0);
}

QTEST_GUILESS_MAIN(OverdueTest)
#include "tst_overdue.moc"
