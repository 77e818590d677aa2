// The rules of the expense and obligation windows as tables of cases.
#include "expenses/expense_rules.h"
#include "platform/db/calendar.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using expenses::Period;

namespace {

// Takes the date as it is written in the cases, day first, and turns it round for dayNumber, which
// wants the year first.
qint32 day(int d, int m, int y)
{
    return db::dayNumber(y, m, d);
}

// A text that does not parse yields a default db::Dec instead of failing the test, so the amounts
// in the rows must be written as valid decimals with a point.
db::Dec money(const char* text)
{
    return db::Dec::parse(QString::fromLatin1(text)).value_or(db::Dec());
}

} // namespace

// QTest runs each "_data" slot before the slot it is named after, then calls that slot once for
// every row. The rules are called directly with values, so no row depends on another or on stored
// records.
class ExpenseRulesTest : public QObject {
    Q_OBJECT
private slots:
    void periods_data();
    void periods();
    void obligationSaves_data();
    void obligationSaves();
    void payments_data();
    void payments();
    void theManualQuotesWhatIsSaid();
};

void ExpenseRulesTest::periods_data()
{
    QTest::addColumn<qint32>("today");
    QTest::addColumn<qint32>("month");        // first day of the month opened on
    QTest::addColumn<qint32>("ninetyDays");
    QTest::addColumn<qint32>("year");
    // Ninety days are counted, not three months taken: from 15 February to 15 May 2024 there are
    // 14 + 31 + 30 + 15 = 90 days. That the 15th comes out again is a coincidence of the leap
    // year.
    QTest::newRow("15/05/2024") << day(15, 5, 2024) << day(1, 5, 2024) << day(15, 2, 2024) << day(15, 5, 2023);
    // 29 February 2023 does not exist, and the year back moves on to 1 March instead of falling
    // back to 28 February.
    QTest::newRow("29/02/2024: a year back is 1 March")
        << day(29, 2, 2024) << day(1, 2, 2024) << day(1, 12, 2023) << day(1, 3, 2023);
    // On the first of a month the period of the month is that one day, with both ends equal.
    QTest::newRow("1 January") << day(1, 1, 2026) << day(1, 1, 2026) << day(3, 10, 2025) << day(1, 1, 2025);
    QTest::newRow("31 December") << day(31, 12, 2026) << day(1, 12, 2026) << day(2, 10, 2026) << day(31, 12, 2025);
}

void ExpenseRulesTest::periods()
{
    QFETCH(qint32, today);
    QFETCH(qint32, month);
    QFETCH(qint32, ninetyDays);
    QFETCH(qint32, year);
    // The three periods share their last day, today, and differ in where they begin.
    QCOMPARE(expenses::monthToToday(today), (Period{month, today}));
    QCOMPARE(expenses::lastNinetyDays(today), (Period{ninetyDays, today}));
    QCOMPARE(expenses::lastYear(today), (Period{year, today}));
}

// A save of the obligation form: never a total or a balance below 0, never a total
// below what its payments have paid, the balance never above the total, and the
// state follows the balance whatever it was: open while something is owed.
void ExpenseRulesTest::obligationSaves_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("paid");
    // An empty refusal means the save is allowed. The state is "X" for closed and empty for open,
    // and it is given for refused rows too, because stateFor looks at the balance alone.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("state");
    const QString above = QStringLiteral("El saldo actual no puede ser mayor al importe total (100.00)!");
    const QString negativeBalance = QStringLiteral("El saldo actual no puede ser negativo!");
    const QString negativeTotal = QStringLiteral("El importe total no puede ser negativo!");
    const QString belowPaid = QStringLiteral("Ya se pagaron 100000.00 de esta obligación: el importe total no puede ser menor!");
    QTest::newRow("open, part paid") << "100.00" << "40.00" << "0" << "" << "";
    QTest::newRow("balance equal to the total") << "100.00" << "100.00" << "0" << "" << "";
    // With nothing paid, the limit is the total itself: 100.00 of 100.00 passes in the row before,
    // and one cent more is refused.
    QTest::newRow("balance above the total") << "100.00" << "100.01" << "0" << above << "";
    QTest::newRow("balance 0 closes") << "100.00" << "0" << "0" << "" << "X";
    QTest::newRow("new with the primed 0: closed at once") << "0" << "0" << "0" << "" << "X";
    QTest::newRow("a cent owed is open") << "100.00" << "0.01" << "0" << "" << "";
    // Zero or less counts as nothing owed, so the state of a negative balance is "X" although the
    // save is refused.
    QTest::newRow("a balance below 0") << "3000.00" << "-500.00" << "0" << negativeBalance << "X";
    QTest::newRow("a cent below 0") << "100.00" << "-0.01" << "0" << negativeBalance << "X";
    QTest::newRow("a total below 0") << "-500.00" << "0" << "0" << negativeTotal << "X";
    // Both amounts are wrong here. The order of the checks decides which message the user sees,
    // and the total is checked first.
    QTest::newRow("both below 0: the total first") << "-500.00" << "-500.00" << "0" << negativeTotal << "X";
    QTest::newRow("a total below what was paid") << "80000.00" << "0" << "100000.00" << belowPaid << "X";
    QTest::newRow("a cent below what was paid") << "99999.99" << "0" << "100000.00" << belowPaid << "X";
    QTest::newRow("a total of what was paid, nothing owed") << "100000.00" << "0" << "100000.00" << "" << "X";
    // Once something has been paid, the limit drops from the total to what is left: 300000.00 -
    // 100000.00 = 200000.00. The message differs from the one for no payments because it has to
    // explain a limit below the total.
    const QString restIs200000 = QStringLiteral("Quedan por pagar 200000.00: del importe total 300000.00 ya se "
                                                "pagaron 100000.00, y el saldo actual no puede ser mayor!");
    // 250000.00 is below the total of 300000.00, so this row is refused on account of the payments
    // and not of the total.
    QTest::newRow("a balance above what is left to pay")
        << "300000.00" << "250000.00" << "100000.00" << restIs200000 << "";
    QTest::newRow("a cent above what is left to pay")
        << "300000.00" << "200000.01" << "100000.00" << restIs200000 << "";
    QTest::newRow("all that is left to pay") << "300000.00" << "200000.00" << "100000.00" << "" << "";
    // The balance may be less than total minus payments: 150000.00 + 100000.00 does not reach
    // 300000.00 and is accepted. Code that uses these amounts cannot count on the three adding up.
    QTest::newRow("less than is left to pay (a debt forgiven)")
        << "300000.00" << "150000.00" << "100000.00" << "" << "";
}

void ExpenseRulesTest::obligationSaves()
{
    QFETCH(QString, total);
    QFETCH(QString, balance);
    QFETCH(QString, paid);
    QFETCH(QString, refusal);
    QFETCH(QString, state);
    // The arguments go balance, total, paid, while the columns begin with the total. All are
    // amounts of one type, so the compiler would not notice a swap.
    const expenses::ObligationRefusal refused =
        expenses::obligationRefusal(money(qPrintable(balance)), money(qPrintable(total)), money(qPrintable(paid)));
    QCOMPARE(refused.text, refusal);
    // The expected flag is derived from the wording: the phrase occurs in the refusals of a
    // negative total and of a total below the payments. The balance refusals mention "importe
    // total" too, but not followed by these words, so they must give false. A changed message has
    // to keep this distinction.
    QCOMPARE(refused.aboutTotal, refusal.contains(QLatin1String("importe total no puede ser")));
    QCOMPARE(expenses::stateFor(money(qPrintable(balance))), state);
}

// A payment made, changed or deleted against an obligation of 3000.00: never of
// nothing or less, never more than is owed, never raising the balance above the
// total; the state follows the balance both ways.
void ExpenseRulesTest::payments_data()
{
    // The balance already has the old payment taken off, so the new one is balance + paid -
    // paysNow. A refused row expects the balance unchanged and the state that goes with it.
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("paid");       // before: 0 for a new payment
    QTest::addColumn<QString>("paysNow");    // empty: the payment deleted
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("state");
    const QString nothing = QStringLiteral("El importe cancelado debe ser mayor a cero!");
    const QString tooMuch = QStringLiteral("El importe cancelado no puede ser mayor al saldo actual (100.00)!");
    const QString deletedAboveTotal =
        QStringLiteral("Sin este pago, el saldo sería 3500.00, mayor al importe total 3000.00: el saldo actual 2500.00 "
                       "es mayor a lo que resta pagar. Corrija primero el saldo de la obligación.");
    const QString loweredAboveTotal =
        QStringLiteral("Con este importe, el saldo sería 3100.00, mayor al importe total 3000.00: el saldo actual "
                       "2500.00 es mayor a lo que resta pagar. Corrija primero el saldo de la obligación.");
    QTest::newRow("the whole balance") << "100.00" << "0" << "100.00" << "" << "0.00" << "X";
    QTest::newRow("part of it") << "100.00" << "0" << "40.25" << "" << "59.75" << "";
    QTest::newRow("a cent too much") << "100.00" << "0" << "100.01" << tooMuch << "100.00" << "";
    QTest::newRow("nothing") << "100.00" << "0" << "0" << nothing << "100.00" << "";
    QTest::newRow("a negative amount") << "100.00" << "0" << "-500.00" << nothing << "100.00" << "";
    // Deleting gives the amount back to the debt: 0 + 1000.00 = 1000.00, and the obligation opens
    // again.
    QTest::newRow("paid up, a payment deleted: open again") << "0" << "1000.00" << "" << "" << "1000.00" << "";
    QTest::newRow("paid up, a payment lowered: open again") << "0" << "1000.00" << "400.00" << "" << "600.00" << "";
    // The limit for a changed payment includes what it paid before: 500.00 + 100.00 = 600.00,
    // which brings the balance to exactly 0 and closes it.
    QTest::newRow("a payment raised to all that is owed") << "500.00" << "100.00" << "600.00" << "" << "0.00" << "X";
    QTest::newRow("a payment raised past what is owed: its limit said")
        << "500.00" << "100.00" << "600.01"
        << QStringLiteral("Este pago puede ser de hasta 600.00: el saldo actual 500.00 más los 100.00 que ya cancelaba.")
        << "500.00" << "";
    // With a balance of 0 the payment can still keep its own 250.00. The obligation stays closed
    // after the refusal.
    QTest::newRow("a payment of all it owed raised: its limit said")
        << "0" << "250.00" << "250.01"
        << QStringLiteral("Este pago puede ser de hasta 250.00: el saldo actual 0.00 más los 250.00 que ya cancelaba.")
        << "0.00" << "X";
    QTest::newRow("a payment changed to less than nothing") << "500.00" << "100.00" << "-100.00" << nothing << "500.00"
                                                             << "";
    // 2500.00 + 1000.00 = 3500.00 exceeds the total of 3000.00. In the next case a payment lowered
    // to 400.00 leaves 3100.00, which is also too much.
    QTest::newRow("a payment deleted past the total") << "2500.00" << "1000.00" << "" << deletedAboveTotal
                                                      << "2500.00" << "";
    QTest::newRow("a payment lowered past the total") << "2500.00" << "1000.00" << "400.00" << loweredAboveTotal
                                                      << "2500.00" << "";
    // The balance is above the total before and after, 3500.00 and 3400.00, but a new payment
    // brings it down, so it is not refused.
    QTest::newRow("a balance above the total paid down") << "3500.00" << "0" << "100.00" << "" << "3400.00" << "";
}

void ExpenseRulesTest::payments()
{
    QFETCH(QString, balance);
    QFETCH(QString, paid);
    QFETCH(QString, paysNow);
    QFETCH(QString, refusal);
    QFETCH(QString, after);
    QFETCH(QString, state);
    // No value means the payment is deleted, which is different from an amount of 0: the first
    // gives the money back to the debt, the second is refused.
    const std::optional<db::Dec> now =
        paysNow.isEmpty() ? std::nullopt : std::optional<db::Dec>(money(qPrintable(paysNow)));
    const expenses::Repayment r =
        expenses::repayment(money(qPrintable(balance)), money("3000.00"), money(qPrintable(paid)), now);
    QCOMPARE(r.refusal, refusal);
    // Brought to two decimals so that the text compared does not depend on the scale of the
    // result, as "0.00" would against "0".
    QCOMPARE(r.balance.rescaled(2).toString(), after);
    QCOMPARE(r.state, state);
}

// The manual's obligations section quotes the refusals of a balance above the
// total and of a payment above the balance as the program says them of its
// sample (the insurance of 300000.00, 200000.00 still owed): with the figure.
void ExpenseRulesTest::theManualQuotesWhatIsSaid()
{
    QFile file(QStringLiteral(DALMORA_MANUAL_SOURCE));
    // The path is set by the build through a macro, and a manual that cannot be opened fails the
    // test instead of passing unchecked.
    QVERIFY(file.open(QIODevice::ReadOnly));
    // the text as read: tags out, the quotation marks as they show
    const QString manual = QString::fromUtf8(file.readAll())
                               .remove(QRegularExpression(QStringLiteral("<[^>]*>")))
                               .replace(QStringLiteral("&laquo;"), QStringLiteral("«"))
                               .replace(QStringLiteral("&raquo;"), QStringLiteral("»"))
                               .simplified();
    // Takes what follows the last occurrence of the heading, so an earlier mention of it, as in a
    // table of contents, is passed over.
    const QString section = manual.section(QStringLiteral("15. Vencimientos y obligaciones"), -1);
    // One cent above is enough, since the message quotes the total and not the balance tried. The
    // payment below likewise may be any amount over 200000.00.
    const QString balanceAbove = expenses::obligationRefusal(money("300000.01"), money("300000.00")).text;
    const QString paymentAbove =
        expenses::repayment(money("200000.00"), money("300000.00"), db::Dec(), money("250000.00")).refusal;
    // The quotation marks are part of the search: the whole message, figure included, has to stand
    // between them. Changing the wording in the rules means changing the manual too.
    for (const QString& said : {balanceAbove, paymentAbove})
        QVERIFY2(section.contains(QStringLiteral("«%1»").arg(said)), qPrintable(said));
}

KELN_TEST_GUILESS_MAIN(ExpenseRulesTest)
#include "tst_expense_rules.moc"
