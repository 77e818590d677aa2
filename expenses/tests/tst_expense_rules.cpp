// The rules of the expense and obligation windows as tables of cases.
#include "expenses/expense_rules.h"
#include "platform/db/calendar.h"
#include "testsupport/test_main.h"

#include <QTest>

using expenses::Period;

namespace {

qint32 day(int d, int m, int y)
{
    return db::dayNumber(y, m, d);
}

db::Dec money(const char* text)
{
    return db::Dec::parse(QString::fromLatin1(text)).value_or(db::Dec());
}

} // namespace

class ExpenseRulesTest : public QObject {
    Q_OBJECT
private slots:
    void periods_data();
    void periods();
    void obligationSaves_data();
    void obligationSaves();
    void payments_data();
    void payments();
};

void ExpenseRulesTest::periods_data()
{
    QTest::addColumn<qint32>("today");
    QTest::addColumn<qint32>("month");        // first day of the month opened on
    QTest::addColumn<qint32>("ninetyDays");
    QTest::addColumn<qint32>("year");
    QTest::newRow("15/05/2024") << day(15, 5, 2024) << day(1, 5, 2024) << day(15, 2, 2024) << day(15, 5, 2023);
    QTest::newRow("29/02/2024: a year back is 1 March")
        << day(29, 2, 2024) << day(1, 2, 2024) << day(1, 12, 2023) << day(1, 3, 2023);
    QTest::newRow("1 January") << day(1, 1, 2026) << day(1, 1, 2026) << day(3, 10, 2025) << day(1, 1, 2025);
    QTest::newRow("31 December") << day(31, 12, 2026) << day(1, 12, 2026) << day(2, 10, 2026) << day(31, 12, 2025);
}

void ExpenseRulesTest::periods()
{
    QFETCH(qint32, today);
    QFETCH(qint32, month);
    QFETCH(qint32, ninetyDays);
    QFETCH(qint32, year);
    QCOMPARE(expenses::monthToToday(today), (Period{month, today}));
    QCOMPARE(expenses::lastNinetyDays(today), (Period{ninetyDays, today}));
    QCOMPARE(expenses::lastYear(today), (Period{year, today}));
}

void ExpenseRulesTest::obligationSaves_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("stateAfter");
    QTest::newRow("open, part paid") << "" << "100.00" << "40.00" << false << "";
    QTest::newRow("balance equal to the total") << "" << "100.00" << "100.00" << false << "";
    QTest::newRow("balance above the total") << "" << "100.00" << "100.01" << true << "";
    QTest::newRow("balance 0 closes") << "" << "100.00" << "0" << false << "X";
    QTest::newRow("new with the primed 0: closed at once") << "" << "0" << "0" << false << "X";
    QTest::newRow("a closed one raised stays closed") << "X" << "100.00" << "50.00" << false << "X";
    QTest::newRow("negative balance, not tested") << "" << "100.00" << "-5.00" << false << "";
}

void ExpenseRulesTest::obligationSaves()
{
    QFETCH(QString, state);
    QFETCH(QString, total);
    QFETCH(QString, balance);
    QFETCH(bool, refused);
    QFETCH(QString, stateAfter);
    QCOMPARE(expenses::balanceAboveTotal(money(qPrintable(balance)), money(qPrintable(total))), refused);
    QCOMPARE(expenses::stateAfter(state, money(qPrintable(balance))), stateAfter);
}

void ExpenseRulesTest::payments_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("left");
    QTest::newRow("the whole balance") << "100.00" << "100.00" << false << "0.00";
    QTest::newRow("part of it") << "100.00" << "40.25" << false << "59.75";
    QTest::newRow("a cent too much") << "100.00" << "100.01" << true << "100.00";
    QTest::newRow("nothing") << "100.00" << "0" << false << "100.00";
    QTest::newRow("a negative amount raises the balance") << "100.00" << "-20.00" << false << "120.00";
}

void ExpenseRulesTest::payments()
{
    QFETCH(QString, balance);
    QFETCH(QString, amount);
    QFETCH(bool, refused);
    QFETCH(QString, left);
    const expenses::Payment p = expenses::pay(money(qPrintable(balance)), money(qPrintable(amount)));
    QCOMPARE(p.refused, refused);
    QCOMPARE(p.balance.rescaled(2).toString(), left);
}

KELN_TEST_GUILESS_MAIN(ExpenseRulesTest)
#include "tst_expense_rules.moc"
