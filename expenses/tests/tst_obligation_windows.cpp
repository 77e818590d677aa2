// The obligation windows driven as the user does: the list of open and due
// obligations of every boat, the obligation form and the payment form.
#include "expense_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <sqlite3.h>

using regdata::asForm;
using regdata::dec;

namespace {

// Procedure names serve twice: to open a window with callProcedure and to tell a script which
// window a handler is for.
const QString list = QStringLiteral("VerObligaciones");
const QString form = QStringLiteral("UpdateObligaciones");
const QString payment = QStringLiteral("CancelarObligacion");

qint32 day(int d, int m, int y)
{
    return db::dayNumber(y, m, d);
}

// Writes the record directly through the data layer, so none of the form's rules apply and a test
// can store a balance that does not match the payments. The buffer is global and is cleared first
// to drop values of an earlier record. The new number is read back from the buffer after the
// insert; 0 means the insert failed.
qint32 addObligation(qint32 boat, qint32 conceptType, qint32 due, const char* total, const char* balance,
                     const QString& state = {}, const QString& notes = {})
{
    OBLIGACI.clear();
    OBL::CODIDENT = boat;
    OBL::TIPO = conceptType;
    OBL::FECHA = due;
    OBL::PRECIO = dec(total);
    OBL::SALDO = dec(balance);
    OBL::ESTADO = state;
    OBL::OBSERVACION = notes;
    return Access::OBLIGACI.Insert() == sys::Benign ? qint32(OBL::NROREGOBL.get()) : 0;
}

// Amounts are kept as text, so a comparison covers the decimals too: a paid balance is "0.00".
struct Stored {
    QString balance;
    QString state;
};

// Reads the obligation through the same global buffer the open forms work on, which is why the
// file is held in a KeptFile for the length of the call. A balance of "none" stands for any fetch
// that did not succeed, the usual case being a deleted obligation.
Stored stored(qint32 obligation)
{
    const db::KeptFile kept(Access::OBLIGACI);
    OBL::NROREGOBL = obligation;
    if (Access::OBLIGACI.TryFetch(OBL::PORNROINTERNO) != sys::Benign)
        return {QStringLiteral("none"), {}};
    return {OBL::SALDO.get().toString(), OBL::ESTADO.get()};
}

// The payments of an obligation: "date amount description boat concept".
QStringList paymentsOf(qint32 obligation)
{
    QStringList out;
    // Goes through the expenses one by one and leaves the last one read in the GSA buffer, so a
    // caller that needs a given expense afterwards has to read it again.
    for (const qint32 id : expensedata::expenseIds()) {
        expensedata::readExpense(id);
        // Today's date is written as "hoy", which lets the expected text be the same on whatever
        // day the test runs.
        if (GSA::NROREGOBL.get() == obligation)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(GSA::FECHA.get() == db::today() ? QStringLiteral("hoy") : QString::number(GSA::FECHA.get()))
                       .arg(GSA::PRECIO.get().toString(), GSA::DESCRIPCION.get())
                       .arg(GSA::CODIDENT.get())
                       .arg(GSA::TIPOGASTO.get());
    }
    return out;
}

// Gives the texts as displayed, in display order, for the tab now selected; a test switches tabs
// first if it wants the other one.
QStringList column(ui::ListWindow& w, int c)
{
    QStringList out;
    for (int r = 0; r < w.list().rowCount(); ++r)
        out << w.list().cellText(r, c);
    return out;
}

// A failed QCOMPARE in a helper returns from the helper alone. The failure is recorded, but the
// calling handler goes on.
void showTab(ui::ListWindow& w, int tab)
{
    w.list().setCurrentTab(tab);
    QCOMPARE(w.list().currentTab(), tab);
}

// Selects the first row whose concept matches. If none does, the check fails with the name looked
// for and returns before an index of -1 reaches the list.
void highlight(ui::ListWindow& w, const QString& conceptName)
{
    const int row = int(column(w, 0).indexOf(conceptName));
    QVERIFY2(row >= 0, qPrintable(conceptName));
    w.list().setCurrentIndex(row);
}

// Runs SQL on the application's own connection, past the data layer. Tests use it for triggers
// that make chosen writes fail and for removing rows without the usual checks.
bool execute(const char* sql)
{
    return sqlite3_exec(db::Store::instance().handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The button is found by its caption, so this text has to match the one on the list window.
const QString payButton = QStringLiteral("Cancelar / Renovar obligación");

} // namespace

// Each test fills the tables, queues handlers in a WindowScript and then opens a window by name. A
// handler for a nested window must be queued before the click that opens it; by the time that
// click returns, the nested window has been dealt with and its effects can be checked.
// KELN_VERIFY_WINDOWS follows the call in each scripted test. Qt Test runs a slot once per row of
// the _data slot that shares its name.
class ObligationWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void listsEveryBoatsObligations();
    void payments_data();
    void payments();
    void failedPaymentLeavesTheObligation();
    void paymentOfAConceptNoLongerThere();
    void obligationForm_data();
    void obligationForm();
    void unknownConceptOpensTheConcepts();
    void deleteAsksAndTakesThePayments();
    void paymentChangedInTheExpenseList_data();
    void paymentChangedInTheExpenseList();
    void paymentChangedElsewhereSavesOnTheNextOk();
    void paidUpObligationOpensAgain_data();
    void paidUpObligationOpensAgain();
    void paymentGoesWithItsObligationOrBoat_data();
    void paymentGoesWithItsObligationOrBoat();
    void unreadableObligationRefusesPaymentChanges_data();
    void unreadableObligationRefusesPaymentChanges();
    void obligationPaidElsewhereMeanwhile();
};

// Every boat's obligations, each row naming its boat under a title that names
// none: the open ones whatever their due date, and all those due in the period,
// open or closed.
void ObligationWindowsTest::listsEveryBoatsObligations()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    const qint32 insurance = expensedata::addConcept(QStringLiteral("Seguro"));
    const qint32 mooring = expensedata::addConcept(QStringLiteral("Amarra"));
    const qint32 licence = expensedata::addConcept(QStringLiteral("Matrícula"));
    const qint32 today = db::today();
    // Three cases that tell the tabs apart: open and long overdue, open and due today, closed and
    // due today. The first tab must drop the third, and the second tab, limited to today, must
    // drop the first.
    addObligation(boat, insurance, day(10, 1, 2020), "100.00", "100.00", {}, QStringLiteral("vencida"));
    addObligation(other, mooring, today, "50.00", "20.00");
    addObligation(boat, licence, today, "30.00", "0", QStringLiteral("X"));
    test::WindowScript script;
    // The handlers capture locals by reference, which works because they run inside callProcedure,
    // while this function is still on the stack.
    script.then(list, [&](ui::Window& w) {
        auto& l = static_cast<ui::ListWindow&>(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Vencimientos y obligaciones pendientes"));
        // The closed "Matrícula" is absent, and the overdue obligation comes before the one due
        // today.
        QCOMPARE(column(l, 0), (QStringList{"Seguro", "Amarra"}));
        QCOMPARE(column(l, 1), (QStringList{"Alondra", "Gaviota"}));
        QCOMPARE(column(l, 4), (QStringList{"100.00", "20.00"}));
        QCOMPARE(column(l, 5), (QStringList{"vencida", ""}));
        showTab(l, 1);   // "Todas ", today to today
        QCOMPARE(column(l, 0), (QStringList{"Amarra", "Matrícula"}));
        QCOMPARE(column(l, 1), (QStringList{"Gaviota", "Alondra"}));
        // the form over another boat's obligation names that boat
        script.then(form, [](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Vencimiento / Obligación del Gaviota"));
            test::click(f, QStringLiteral("Cancelar"));
        });
        // Acts on the first row of the second tab, the "Amarra" of Gaviota, although Alondra is
        // the current boat. The handler above checks the title and leaves without saving.
        test::click(w, QStringLiteral("Cambiar"));
        // Moving the start of the period from today to 1 January 2020 brings in the obligation due
        // on 10 January 2020.
        expensedata::typeInto(w, QStringLiteral("Entre el"), QStringLiteral("01012020"));
        QCOMPARE(column(l, 0), (QStringList{"Seguro", "Amarra", "Matrícula"}));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    // Nothing in this walk through the windows should have raised a message.
    QVERIFY(fixture.port().isEmpty());
}

// Paying an obligation from the list: the whole balance closes it, part of it
// leaves the difference; more than the balance, nothing or less than nothing is
// refused and nothing is written.
void ObligationWindowsTest::payments_data()
{
    // A row with a refusal text is one where nothing may be written; the test derives its paid
    // flag from that column. The pending column holds what the open list should show after the
    // payment window closes.
    QTest::addColumn<QString>("amount");    // empty: as primed, the whole balance
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("pending");
    QTest::newRow("the whole balance") << "" << "0.00" << "X" << "" << QStringList{};
    // 250.00 less 100.25 leaves 149.75, so the obligation stays open and stays in the list.
    QTest::newRow("part of it") << "100.25" << "149.75" << "" << "" << QStringList{"Seguro"};
    // One cent over the balance marks the exact limit; the first row has shown that 250.00 itself
    // is accepted.
    QTest::newRow("more than the balance") << "250.01" << "250.00" << ""
                                           << "El importe cancelado no puede ser mayor al saldo actual (250.00)!"
                                           << QStringList{"Seguro"};
    QTest::newRow("nothing") << "0" << "250.00" << "" << "El importe cancelado debe ser mayor a cero!"
                             << QStringList{"Seguro"};
    // If a negative amount got through, subtracting it would raise the balance to 750.00.
    QTest::newRow("less than nothing") << "-500.00" << "250.00" << ""
                                       << "El importe cancelado debe ser mayor a cero!" << QStringList{"Seguro"};
}

void ObligationWindowsTest::payments()
{
    QFETCH(QString, amount);
    QFETCH(QString, balance);
    QFETCH(QString, state);
    QFETCH(QString, refusal);
    QFETCH(QStringList, pending);
    const bool paid = refusal.isEmpty();
    test::Fixture fixture;
    worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    const qint32 insurance = expensedata::addConcept(QStringLiteral("Seguro"));
    // Total and balance differ, so the check on the primed amount shows that the form offers the
    // 250.00 still owed and not the 300.00 of the total. The owner is not the current boat, which
    // tests whose expense the payment becomes.
    const qint32 obligation = addObligation(other, insurance, day(1, 6, 2026), "300.00", "250.00", {},
                                            QStringLiteral("cuota anual"));
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        auto& l = static_cast<ui::ListWindow&>(w);
        script.then(payment, [&](ui::Window& f) {
            ui::FormWindow& p = asForm(f);
            // the obligation's own boat, not the one current
            QCOMPARE(f.windowTitle(), QStringLiteral("Cancelar obligación/vencimiento del Gaviota"));
            QCOMPARE(test::entry(p, GSA::DESCRIPCION)->text(), QStringLiteral("Seguro"));
            QCOMPARE(test::entry(p, GSA::PRECIO)->text(), QStringLiteral("250.00"));
            QCOMPARE(test::entry(p, GSA::FECHA)->text(), ui::Picture(QStringLiteral("@d06b")).formatDate(db::today()));
            // For the empty amount the field is left alone, and OK has to work with the value the
            // form put there itself.
            if (!amount.isEmpty())
                test::type(p, GSA::PRECIO, amount);
            // The form proposes the concept's name as description. Adding to it shows that the
            // typed text is what gets stored.
            test::type(p, GSA::DESCRIPCION, QStringLiteral("Seguro, pago"));
            test::click(f, QStringLiteral("OK"));
            // A refused OK keeps the form open, and it must be cancelled here or the click that
            // opened it would not return.
            if (!paid) {
                QVERIFY(f.isVisible());
                QCOMPARE(fixture.port().texts(), QStringList{refusal});
                QCOMPARE(fixture.port().last().caption, f.windowTitle());
                test::click(f, QStringLiteral("Cancelar"));
            }
        });
        test::click(w, payButton);
        // Read right after the payment window closes, with no reopening, so the list must have
        // refreshed itself.
        QCOMPARE(column(l, 0), pending);
        if (pending.isEmpty()) {
            // closed: the button does nothing on it, and says nothing
            showTab(l, 1);
            // The obligation is due on 1 June 2026, and the second tab starts with a period of
            // today alone. Without a wider period the closed obligation would not show.
            expensedata::typeInto(w, QStringLiteral("Entre el"), QStringLiteral("01012026"));
            expensedata::typeInto(w, QStringLiteral("y el"), QStringLiteral("31122026"));
            QCOMPARE(column(l, 0), QStringList{"Seguro"});
            // No handler is queued for a second payment window, so this click has to leave the
            // list as it is.
            test::click(w, payButton);
        }
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(stored(obligation).balance, balance);
    QCOMPARE(stored(obligation).state, state);
    // With no typed amount the payment is the primed 250.00. The expected line then reads "hoy
    // 250.00 Seguro, pago" followed by the numbers of the owning boat and of the concept.
    const QString paidAmount = amount.isEmpty() ? QStringLiteral("250.00") : amount;
    QCOMPARE(paymentsOf(obligation),
             paid ? QStringList{QStringLiteral("hoy %1 Seguro, pago %2 %3").arg(paidAmount).arg(other).arg(insurance)}
                  : QStringList{});
    if (paid) {
        // a payment is an expense of the obligation's boat, charged to no object
        QVERIFY(expensedata::readExpense(expensedata::expenseIds().first()));
        // Looks at the expense read just above, which is still in the global buffers; a read in
        // between would change what is checked.
        QVERIFY(expenses::objectOfExpense().isBoat());
        QVERIFY(GSA::CODIDENTVIAJE.isEmpty() && GSA::PRECIOMO.isEmpty() && GSA::PRECIOMAT.isEmpty());
    }
}

// A payment that cannot be written leaves the balance and state as they were and
// the form open; once it can, it is written once.
void ObligationWindowsTest::failedPaymentLeavesTheObligation()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 insurance = expensedata::addConcept(QStringLiteral("Seguro"));
    const qint32 obligation = addObligation(boat, insurance, day(1, 6, 2026), "300.00", "250.00");
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        script.then(payment, [&](ui::Window& f) {
            // the payment's row, added as the form opened, can no longer be written
            QVERIFY(execute("CREATE TRIGGER refuse BEFORE UPDATE ON GASTOS BEGIN SELECT RAISE(ABORT, 'no'); END"));
            // Both ways of writing the payment are blocked, so the outcome does not depend on
            // whether OK updates the row already added or inserts one.
            QVERIFY(execute("CREATE TRIGGER refuseNew BEFORE INSERT ON GASTOS BEGIN SELECT RAISE(ABORT, 'no'); END"));
            test::click(f, QStringLiteral("OK"));   // the whole balance
            QVERIFY(f.isVisible());
            QCOMPARE(fixture.port().messages().size(), 1);
            // Read from the table while the form is still open: the reduced balance must not have
            // been kept when the payment itself failed.
            QCOMPARE(stored(obligation).balance, QStringLiteral("250.00"));
            QCOMPARE(stored(obligation).state, QString());
            QCOMPARE(test::entry(asForm(f), GSA::PRECIO)->text(), QStringLiteral("250.00"));
            // The triggers go while the same form is open, so the second OK retries with the state
            // the failed one left behind.
            QVERIFY(execute("DROP TRIGGER refuse"));
            QVERIFY(execute("DROP TRIGGER refuseNew"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, payButton);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(stored(obligation).balance, QStringLiteral("0.00"));
    QCOMPARE(stored(obligation).state, QStringLiteral("X"));
    // A single payment shows that the failed attempt left no row of its own and that the retry did
    // not write twice.
    QCOMPARE(paymentsOf(obligation).size(), 1);
}

// No expense is written of a concept that is not there: an obligation left naming
// one (its concept removed by an older version) is not paid, and says why; nothing
// is written and the obligation owes what it did.
void ObligationWindowsTest::paymentOfAConceptNoLongerThere()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 insurance = expensedata::addConcept(QStringLiteral("Seguro"));
    const qint32 obligation = addObligation(boat, insurance, day(1, 6, 2026), "3000.00", "3000.00");
    // Raw SQL removes the concept although an obligation uses it. The literal 2 is the number
    // given to "Seguro", which the comparison after the script confirms.
    QVERIFY(execute("DELETE FROM CENTINFO WHERE TIPO=2"));
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        script.then(payment, [&](ui::Window& f) {
            // A partial amount is typed, so a payment that slipped through would show as a balance
            // of 2000.00.
            test::type(asForm(f), GSA::PRECIO, QStringLiteral("1000.00"));
            test::click(f, QStringLiteral("OK"));
            QVERIFY(f.isVisible());
            QCOMPARE(fixture.port().captions(), QStringList{"Error en Contenido de campo"});
            QCOMPARE(fixture.port().last().text, QStringLiteral("El valor de Tipo de gasto debe existir en tabla Conceptos."));
            test::click(f, QStringLiteral("Cancelar"));
        });
        test::click(w, payButton);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    // Ties the number in the DELETE to the concept. If the numbering changed, the statement would
    // remove another row or none, and this line would point to the cause.
    QCOMPARE(insurance, 2);
    QCOMPARE(stored(obligation).balance, QStringLiteral("3000.00"));
    QCOMPARE(stored(obligation).state, QString());
    QCOMPARE(paymentsOf(obligation), QStringList());
}

// The obligation form: a new obligation of the current boat; the balance never
// above the total nor above what its payments leave to pay, neither below 0, as no
// payment is; the total never below what its payments paid; a balance of 0 closes it, and money owed again opens it. A
// refusal leaves the obligation as it was.
void ObligationWindowsTest::obligationForm_data()
{
    // In the refused rows with a stored obligation, the last two columns repeat what was stored at
    // the start. In the refused rows with a new one they are not looked at, since no record is
    // left to read.
    QTest::addColumn<QString>("state");     // of the stored obligation; "new": a new one
    QTest::addColumn<QString>("paid");      // by a payment of the stored obligation (empty: none)
    QTest::addColumn<QString>("total");     // typed (empty: as it is)
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("savedBalance");
    QTest::addColumn<QString>("savedState");
    QTest::newRow("new, open") << "new" << "" << "500.00" << "500.00" << "" << "500.00" << "";
    // The balance is not typed, so the form's initial 0 is saved, and a balance of 0 closes the
    // obligation at once.
    QTest::newRow("new with the primed balance 0: closed") << "new" << "" << "500.00" << "" << "" << "0.00" << "X";
    // One cent above the total, the smallest excess there is.
    QTest::newRow("balance above the total") << "new" << "" << "500.00" << "500.01"
                                             << "El saldo actual no puede ser mayor al importe total (500.00)!" << ""
                                             << "";
    QTest::newRow("new, a total below 0") << "new" << "" << "-500.00" << "" << "El importe total no puede ser negativo!"
                                          << "" << "";
    QTest::newRow("open, balance to 0") << "" << "" << "" << "0" << "" << "0.00" << "X";
    QTest::newRow("open, a balance below 0: still open") << "" << "" << "" << "-500.00"
                                                         << "El saldo actual no puede ser negativo!" << "60.00" << "";
    QTest::newRow("closed, balance raised: open again") << "X" << "" << "" << "50.00" << "" << "50.00" << "";
    // A balance of 0 would normally be accepted, but a total of 30.00 is below the 40.00 already
    // paid, so the whole change is refused and the stored 60.00 stays.
    QTest::newRow("40.00 paid, a total below it, closing it: refused")
        << "" << "40.00" << "30.00" << "0"
        << "Ya se pagaron 40.00 de esta obligación: el importe total no puede ser menor!" << "60.00" << "";
    // The limit itself: a total equal to the 40.00 paid is allowed, and with nothing owed the
    // obligation closes.
    QTest::newRow("40.00 paid, a total of it, closing it") << "" << "40.00" << "40.00" << "0" << "" << "0.00" << "X";
    // what the payments paid is owed no more
    QTest::newRow("100000.00 paid of 300000.00, a balance of 250000.00: refused")
        << "" << "100000.00" << "300000.00" << "250000.00"
        << "Quedan por pagar 200000.00: del importe total 300000.00 ya se pagaron 100000.00, y el saldo actual no "
           "puede ser mayor!"
        << "60.00" << "";
    // 300000.00 less 100000.00 leaves exactly 200000.00, the highest balance accepted. The row
    // before it asks for 250000.00, which is under the total and fails only against the payments.
    QTest::newRow("100000.00 paid of 300000.00, the rest owed")
        << "" << "100000.00" << "300000.00" << "200000.00" << "" << "200000.00" << "";
}

void ObligationWindowsTest::obligationForm()
{
    QFETCH(QString, state);
    QFETCH(QString, paid);
    QFETCH(QString, total);
    QFETCH(QString, balance);
    QFETCH(QString, refusal);
    QFETCH(QString, savedBalance);
    const bool refused = !refusal.isEmpty();
    QFETCH(QString, savedState);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 insurance = expensedata::addConcept(QStringLiteral("Seguro"));
    const bool isNew = state == QLatin1String("new");
    // A stored obligation has a total of 100.00 and owes 60.00 if its state is empty, or 0 if it
    // is closed. A new one has no number yet, hence 0.
    const qint32 existing =
        isNew ? 0 : addObligation(boat, insurance, day(1, 6, 2026), "100.00", state.isEmpty() ? "60.00" : "0", state);
    // The payment is inserted directly and does not touch the stored balance. The text behind
    // qPrintable is a temporary that lasts to the end of the full expression, long enough for this
    // call but not for keeping the pointer.
    if (!paid.isEmpty())
        QVERIFY(expensedata::addExpense({.boat = boat, .date = day(1, 5, 2026), .amount = qPrintable(paid),
                                         .description = QStringLiteral("Seguro"), .obligation = existing,
                                         .type = insurance}));
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        auto& l = static_cast<ui::ListWindow&>(w);
        // The existing obligation may be closed and is due in June 2026, so it can be counted on
        // to show in the second tab only with the period set to that year.
        if (!isNew) {
            showTab(l, 1);
            expensedata::typeInto(w, QStringLiteral("Entre el"), QStringLiteral("01012026"));
            expensedata::typeInto(w, QStringLiteral("y el"), QStringLiteral("31122026"));
        }
        script.then(form, [&](ui::Window& f) {
            ui::FormWindow& o = asForm(f);
            QCOMPARE(f.windowTitle(), QStringLiteral("Vencimiento / Obligación del Alondra"));
            if (isNew) {
                QCOMPARE(test::entry(o, OBL::FECHA)->text(), ui::Picture(QStringLiteral("@d06b")).formatDate(db::today()));
                // The concept is put straight into the record buffer of the open form, which
                // spares the test from choosing it in the concept list.
                OBL::TIPO = insurance;
            }
            // Total goes in before balance. An empty column leaves the field with the value the
            // form loaded or primed.
            if (!total.isEmpty())
                test::type(o, OBL::PRECIO, total);
            if (!balance.isEmpty())
                test::type(o, OBL::SALDO, balance);
            test::click(f, QStringLiteral("OK"));
            if (refused) {
                QVERIFY(f.isVisible());
                QCOMPARE(fixture.port().texts(), QStringList{refusal});
                QCOMPARE(fixture.port().last().caption, f.windowTitle());
                test::click(f, QStringLiteral("Cancelar"));
            }
        });
        // The handler queued above serves both buttons, as adding and changing open the same form.
        test::click(w, isNew ? QStringLiteral("Agregar") : QStringLiteral("Cambiar"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    // Walks the table by its number key from an empty buffer. The number of a newly added
    // obligation is not known here, so it is found this way.
    OBLIGACI.clear();
    Access::OBLIGACI.SetKey(OBL::PORNROINTERNO);
    QList<qint32> ids;
    while (Access::OBLIGACI.TryNext() == sys::Benign)
        ids << qint32(OBL::NROREGOBL.get());
    // A refused new obligation must leave no record. In the other cases there is exactly one,
    // either the one stored before or the one just added.
    QCOMPARE(ids.size(), isNew && refused ? 0 : 1);
    if (ids.isEmpty())
        return;
    QCOMPARE(stored(ids.first()).balance, savedBalance);
    QCOMPARE(stored(ids.first()).state, savedState);
    if (isNew) {
        QVERIFY(existing == 0);
        // Fetches the new record into the buffer to check what the user did not type: the boat,
        // which comes from the current one, and the concept.
        OBL::NROREGOBL = ids.first();
        QCOMPARE(Access::OBLIGACI.TryFetch(OBL::PORNROINTERNO), sys::Benign);
        QCOMPARE(qint32(OBL::CODIDENT.get()), boat);
        QCOMPARE(qint32(OBL::TIPO.get()), insurance);
    }
}

// A concept that names none opens the concept list on OK; closed without a choice,
// nothing is saved.
void ObligationWindowsTest::unknownConceptOpensTheConcepts()
{
    test::Fixture fixture;
    worksdata::currentBoat(QStringLiteral("Alondra"));
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        script.then(form, [&](ui::Window& f) {
            // No concept has been added in this test, so 77 names nothing.
            OBL::TIPO = 77;
            test::type(asForm(f), OBL::PRECIO, QStringLiteral("10.00"));
            test::type(asForm(f), OBL::SALDO, QStringLiteral("10.00"));
            // Queued from inside the form's handler, because the concept list opens in the middle
            // of the OK click below.
            script.then(QStringLiteral("BrowseCenInfo"), [](ui::Window& pick) { test::click(pick, QStringLiteral("Cerrar")); });
            test::click(f, QStringLiteral("OK"));
            // Closing the concept list without a choice must bring the user back to the form, not
            // save it or close it.
            QVERIFY(f.isVisible());
            test::click(f, QStringLiteral("Cancelar"));
        });
        test::click(w, QStringLiteral("Agregar"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    // Counts the records after cancelling, so a row left behind by the form would also be caught.
    QCOMPARE(Access::OBLIGACI.Records(), 0);
}

// Deleting asks first, naming the payments that go with it; Yes removes the
// obligation with its payments, which then no longer show among the boat's expenses.
void ObligationWindowsTest::deleteAsksAndTakesThePayments()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 insurance = expensedata::addConcept(QStringLiteral("Seguro"));
    const qint32 obligation = addObligation(boat, insurance, day(1, 6, 2026), "300.00", "100.00");
    // The 200.00 paid and the 100.00 owed make up the total of 300.00.
    expensedata::addExpense({.boat = boat, .date = day(1, 5, 2026), .amount = "200.00", .obligation = obligation});
    // An expense of the same boat and date that belongs to no obligation. It must survive, which
    // shows that the delete follows the obligation and not the boat.
    const qint32 kept = expensedata::addExpense({.boat = boat, .date = day(1, 5, 2026), .amount = "5.00"});
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        auto& l = static_cast<ui::ListWindow&>(w);
        highlight(l, QStringLiteral("Seguro"));
        // One No is enough for the first attempt: the delete stops there, and both the obligation
        // and its payment are still present.
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(column(l, 0), QStringList{"Seguro"});
        QCOMPARE(expensedata::expenseIds().size(), 2);
        // Two answers this time, the second for the question that lists what goes along with the
        // obligation.
        fixture.port().answer({true, true});
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("Con esta obligación se eliminarán también:|1 gasto|"
                                                            "¿Desea eliminarla igualmente?"));
        QCOMPARE(column(l, 0), QStringList{});
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    // Confirms that no question came up beyond those an answer had been queued for.
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(stored(obligation).balance, QStringLiteral("none"));
    QCOMPARE(expensedata::expenseIds(), QList<qint32>{kept});
}

// A payment deleted or changed in the expense list gives back what it no longer
// pays, in the same transaction: a mooring of 3000.00 paid by six payments of
// 250.00 owes 1500.00, and the obligation list shows what it owes afterwards. A
// change for more than is owed, for nothing or less, or a delete that would leave
// more owed than the total (the balance was raised by hand) is refused with the
// reason; a write refused leaves the payment and the balance as they were.
void ObligationWindowsTest::paymentChangedInTheExpenseList_data()
{
    // In the expected values, the old payment of 250.00 is first given back to the balance and the
    // new amount, if there is one, is then taken off. The refusing column holds the timing, event
    // and table of a trigger, and the refusal column a message of the program's own rules; a row
    // uses one of them at most.
    QTest::addColumn<QString>("owed");        // the balance before
    QTest::addColumn<QString>("amount");      // typed in the change form; empty: deleted
    QTest::addColumn<QString>("refusing");    // a trigger that refuses a write
    QTest::addColumn<QString>("refusal");     // the rule's message
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("paid");        // the sum of the payments left
    const QString nothing = QStringLiteral("El importe cancelado debe ser mayor a cero!");
    // 1500.00 + 250.00 = 1750.00 owed, and five payments of 250.00 make 1250.00.
    QTest::newRow("deleted") << "1500.00" << "" << "" << "" << "1750.00" << "" << "1250.00";
    // 1500.00 + 250.00 - 100.00 = 1650.00 owed, and the payments come to 1250.00 + 100.00 =
    // 1350.00.
    QTest::newRow("changed to less") << "1500.00" << "100.00" << "" << "" << "1650.00" << "" << "1350.00";
    QTest::newRow("changed to more") << "1500.00" << "300.00" << "" << "" << "1450.00" << "" << "1550.00";
    // 1750.00 is the most this payment can be: the 1500.00 owed plus its own 250.00. The balance
    // drops to 0.00, the state becomes X and the payments add up to the full 3000.00.
    QTest::newRow("changed to all that is owed: closed")
        << "1500.00" << "1750.00" << "" << "" << "0.00" << "X" << "3000.00";
    // One cent over the limit. Comparing against the current balance alone would have put the
    // limit at 1500.00 and refused the row before this one.
    QTest::newRow("changed to more than is owed: refused, its limit said")
        << "1500.00" << "1750.01" << ""
        << QStringLiteral("Este pago puede ser de hasta 1750.00: el saldo actual 1500.00 más los 250.00 que ya "
                          "cancelaba.")
        << "1500.00" << "" << "1500.00";
    QTest::newRow("changed to nothing: refused") << "1500.00" << "0" << "" << nothing << "1500.00" << "" << "1500.00";
    QTest::newRow("changed to less than nothing: refused")
        << "1500.00" << "-100.00" << "" << nothing << "1500.00" << "" << "1500.00";
    // named as the obligation list shows it, and why
    QTest::newRow("deleted past the total: refused")
        << "2900.00" << "" << ""
        << QStringLiteral("Este gasto es un pago de la obligación «Amarra» con vencimiento el %1, de importe total "
                          "3000.00 y saldo actual 2900.00: no puede eliminarse.|"
                          "Sin este pago, el saldo sería 3150.00, mayor al importe total 3000.00: el saldo actual "
                          "2900.00 es mayor a lo que resta pagar. Corrija primero el saldo de la obligación.")
               .arg(ui::Picture(QStringLiteral("@d06")).formatDate(db::today()))
        << "2900.00" << "" << "1500.00";
    // These last four rows fail one of the two writes that belong together, the payment or the
    // obligation. In each the other write must not stay either, so balance and sum keep their
    // starting values.
    QTest::newRow("deleted, the payment's delete refused")
        << "1500.00" << "" << "BEFORE DELETE ON GASTOS" << "" << "1500.00" << "" << "1500.00";
    QTest::newRow("deleted, the obligation's write refused")
        << "1500.00" << "" << "BEFORE UPDATE ON OBLIGACI" << "" << "1500.00" << "" << "1500.00";
    QTest::newRow("changed, the payment's write refused")
        << "1500.00" << "100.00" << "BEFORE UPDATE ON GASTOS" << "" << "1500.00" << "" << "1500.00";
    QTest::newRow("changed, the obligation's write refused")
        << "1500.00" << "100.00" << "BEFORE UPDATE ON OBLIGACI" << "" << "1500.00" << "" << "1500.00";
}

void ObligationWindowsTest::paymentChangedInTheExpenseList()
{
    QFETCH(QString, owed);
    QFETCH(QString, amount);
    QFETCH(QString, refusing);
    QFETCH(QString, refusal);
    QFETCH(QString, balance);
    QFETCH(QString, state);
    QFETCH(QString, paid);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 mooring = expensedata::addConcept(QStringLiteral("Amarra"));
    const qint32 obligation = addObligation(boat, mooring, db::today(), "3000.00", qPrintable(owed));
    // Six payments of 250.00 add up to 1500.00. The balance comes from the data row, so it need
    // not match them: with 2900.00 owed, paid and owed exceed the total.
    for (int i = 1; i <= 6; ++i)
        QVERIFY(expensedata::addExpense({.boat = boat, .date = db::today(), .amount = "250.00",
                                         .description = QStringLiteral("cuota %1").arg(i), .obligation = obligation,
                                         .type = mooring}));
    // An expense outside the obligation, to show at the end that the changes touched nothing else.
    const qint32 other = expensedata::addExpense({.boat = boat, .date = db::today(), .amount = "20.00",
                                                  .description = QStringLiteral("pintura")});
    // Created after the records are in place, so that it meets the writes of the window and not
    // those of the setup. With the first failing row the statement begins CREATE TRIGGER refuse
    // BEFORE DELETE ON GASTOS.
    if (!refusing.isEmpty())
        QVERIFY(execute(qPrintable(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                                       .arg(refusing))));
    const bool refused = !refusing.isEmpty() || !refusal.isEmpty();
    test::WindowScript script;
    script.then(QStringLiteral("VerGastos"), [&](ui::Window& w) {
        auto& l = static_cast<ui::ListWindow&>(w);
        // The payment is looked up by its description, as the six have the same date, amount and
        // concept.
        const int row = int(column(l, 1).indexOf(QStringLiteral("cuota 3")));
        QVERIFY(row >= 0);
        l.list().setCurrentIndex(row);
        if (amount.isEmpty()) {
            // message 9; a delete the database refuses asks whether to try again
            // (message 33), one refused by a rule or by its obligation does not
            if (refusing.contains(QLatin1String("DELETE")))
                fixture.port().answer({true, false});
            else
                fixture.port().answerYes();
            test::click(w, QStringLiteral("Eliminar"));
        } else {
            script.then(QStringLiteral("UpdateGastos"), [&](ui::Window& f) {
                test::type(asForm(f), GSA::PRECIO, amount);
                test::click(f, QStringLiteral("OK"));
                // The form stays open exactly when the change was refused, whether by a rule or by
                // the database.
                QCOMPARE(f.isVisible(), refused);
                if (refused)
                    test::click(f, QStringLiteral("Cancelar"));
            });
            test::click(w, QStringLiteral("Cambiar"));
        }
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(QStringLiteral("VerGastos"));
    KELN_VERIFY_WINDOWS(script);
    // The two counts together fix the number of questions: none came without an answer ready, and
    // no queued answer was left over.
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(fixture.port().pendingAnswers(), 0);
    if (!refusal.isEmpty())
        QCOMPARE(fixture.port().texts().last(), refusal);
    if (!refusal.isEmpty() && amount.isEmpty())
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Eliminar gasto"));
    else if (refused)
        QVERIFY(!fixture.port().messages().isEmpty());   // the data layer said why
    // The trigger goes before the stored values are compared and the obligation list is opened.
    if (!refusing.isEmpty())
        QVERIFY(execute("DROP TRIGGER refuse"));
    QCOMPARE(stored(obligation).balance, balance);
    QCOMPARE(stored(obligation).state, state);
    // Adds up what is really stored, a check on the balance that does not rely on the program's
    // own calculation. A payment half changed or deleted would show here.
    db::Dec sum;
    for (const qint32 id : expensedata::expenseIds())
        if (expensedata::readExpense(id) && GSA::NROREGOBL.get() == obligation)
            sum = sum + GSA::PRECIO.get();
    QCOMPARE(sum.toString(), paid);
    QVERIFY(expensedata::readExpense(other));
    QCOMPARE(GSA::PRECIO.get().toString(), QStringLiteral("20.00"));

    // the obligation list shows what is owed now
    test::WindowScript obligations;
    // The first script has been used up by its own call, so the second window gets a script of its
    // own.
    obligations.then(list, [&](ui::Window& w) {
        auto& l = static_cast<ui::ListWindow&>(w);
        showTab(l, 1);   // "Todas ", due today
        QCOMPARE(column(l, 4), QStringList{balance});
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(obligations);
}

// A payment changed while another station changed it: OK is refused with message 7
// and the balance stays; the form goes on from the payment as stored now, so that
// the next OK writes it and puts the balance right once.
void ObligationWindowsTest::paymentChangedElsewhereSavesOnTheNextOk()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 mooring = expensedata::addConcept(QStringLiteral("Amarra"));
    // 3000.00 less the single payment of 250.00.
    const qint32 obligation = addObligation(boat, mooring, db::today(), "3000.00", "2750.00");
    // This local hides the window name of the same spelling; the payment window plays no part in
    // this test.
    const qint32 payment = expensedata::addExpense({.boat = boat, .date = db::today(), .amount = "250.00",
                                                    .description = QStringLiteral("cuota 1"),
                                                    .obligation = obligation, .type = mooring});
    QVERIFY(payment);
    test::WindowScript script;
    script.then(QStringLiteral("VerGastos"), [&](ui::Window& w) {
        script.then(QStringLiteral("UpdateGastos"), [&](ui::Window& f) {
            // Typed before the other station's write, so the form holds an unsaved change to a
            // record that is about to become outdated.
            test::type(asForm(f), GSA::PRECIO, QStringLiteral("100.00"));
            {
                // another station, meanwhile
                const db::KeptFile kept(Access::GASTOS);
                QVERIFY(expensedata::readExpense(payment));
                GSA::DESCRIPCION = "cuota 1 de 12";
                // versionNow supplies the version stored at this moment, so this update goes
                // through while the open form still carries the earlier one.
                QCOMPARE(Access::GASTOS.Update(test::versionNow(Access::GASTOS)), sys::Benign);
            }
            test::click(f, QStringLiteral("OK"));
            QVERIFY(f.isVisible());
            QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no Actualizado")});
            QCOMPARE(stored(obligation).balance, QStringLiteral("2750.00"));
            // The amount is typed again because the refused OK reloaded the payment, which puts
            // the stored 250.00 back in the field.
            test::type(asForm(f), GSA::PRECIO, QStringLiteral("100.00"));
            test::click(f, QStringLiteral("OK"));
            QVERIFY(!f.isVisible());
        });
        test::click(w, QStringLiteral("Cambiar"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(QStringLiteral("VerGastos"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().messages().size(), 1);
    // 2750.00 + 250.00 - 100.00 = 2900.00. A correction also applied on the refused OK would have
    // ended at 3050.00.
    QCOMPARE(stored(obligation).balance, QStringLiteral("2900.00"));
    QVERIFY(expensedata::readExpense(payment));
    QCOMPARE(GSA::PRECIO.get().toString(), QStringLiteral("100.00"));
    // The other station's description is still there: the second OK started from the reloaded
    // record and did not write the old text back.
    QCOMPARE(GSA::DESCRIPCION.get(), QStringLiteral("cuota 1 de 12"));
}

// "Amarra" 3000.00 paid up by 1000.00 and 2000.00 (closed): money owed again, by
// whichever path, opens it again: it shows under "Pendientes a la fecha" with what
// it owes, and "Cancelar / Renovar obligación" opens its payment.
void ObligationWindowsTest::paidUpObligationOpensAgain_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("balance");
    // Starting from a balance of 0, the deleted payment of 1000.00 is owed again in full.
    QTest::newRow("a payment deleted") << "deleted" << "1000.00";
    // The same payment lowered to 400.00 gives back 600.00.
    QTest::newRow("a payment lowered") << "lowered" << "600.00";
    // With 3000.00 already paid, a total of 4000.00 leaves room for a balance of up to 1000.00.
    QTest::newRow("the total and the balance raised on its form") << "raised" << "1000.00";
}

void ObligationWindowsTest::paidUpObligationOpensAgain()
{
    QFETCH(QString, path);
    QFETCH(QString, balance);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 mooring = expensedata::addConcept(QStringLiteral("Amarra"));
    const qint32 obligation = addObligation(boat, mooring, db::today(), "3000.00", "0", QStringLiteral("X"));
    // The first pair spells out its type, and the second, a plain braced list, takes it from
    // there.
    for (const auto& [amount, description] : {std::pair{"1000.00", "primer pago"}, {"2000.00", "segundo pago"}})
        QVERIFY(expensedata::addExpense({.boat = boat, .date = db::today(), .amount = amount,
                                         .description = QString::fromLatin1(description), .obligation = obligation,
                                         .type = mooring}));
    test::WindowScript script;
    // Raising the amounts is done on the obligation's own form, the other two paths from the
    // expense list. The checks after the branches are the same for the three.
    if (path == QLatin1String("raised")) {
        script.then(list, [&](ui::Window& w) {
            auto& l = static_cast<ui::ListWindow&>(w);
            // The first tab is empty at this point because the obligation is closed, so it has to
            // be picked from the second tab.
            QCOMPARE(column(l, 0), QStringList{});
            showTab(l, 1);   // "Todas ", due today
            highlight(l, QStringLiteral("Amarra"));
            script.then(form, [&](ui::Window& f) {
                // what the payments paid is owed no more: more is owed once the total grows
                test::type(asForm(f), OBL::PRECIO, QStringLiteral("4000.00"));
                // The balance must agree with the new total: against the former 3000.00, already
                // paid in full, 1000.00 would be refused.
                test::type(asForm(f), OBL::SALDO, QStringLiteral("1000.00"));
                test::click(f, QStringLiteral("OK"));
            });
            test::click(w, QStringLiteral("Cambiar"));
            test::click(w, QStringLiteral("Cerrar"));
        });
        ui::callProcedure(list);
    } else {
        script.then(QStringLiteral("VerGastos"), [&](ui::Window& w) {
            auto& l = static_cast<ui::ListWindow&>(w);
            // "primer pago" is the payment of 1000.00, the figure the expected balances are based
            // on.
            l.list().setCurrentIndex(int(column(l, 1).indexOf(QStringLiteral("primer pago"))));
            if (path == QLatin1String("deleted")) {
                fixture.port().answerYes();
                test::click(w, QStringLiteral("Eliminar"));
            } else {
                script.then(QStringLiteral("UpdateGastos"), [&](ui::Window& f) {
                    test::type(asForm(f), GSA::PRECIO, QStringLiteral("400.00"));
                    test::click(f, QStringLiteral("OK"));
                });
                test::click(w, QStringLiteral("Cambiar"));
            }
            test::click(w, QStringLiteral("Cerrar"));
        });
        ui::callProcedure(QStringLiteral("VerGastos"));
    }
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(stored(obligation).balance, balance);
    QCOMPARE(stored(obligation).state, QString());

    test::WindowScript pending;
    // Opened anew after the change, the list starts on its first tab, where the obligation was
    // absent as long as it was closed.
    pending.then(list, [&](ui::Window& w) {
        auto& l = static_cast<ui::ListWindow&>(w);
        QCOMPARE(column(l, 0), QStringList{"Amarra"});
        QCOMPARE(column(l, 4), QStringList{balance});
        pending.then(payment, [&](ui::Window& f) {
            // The payment form opens for the obligation and offers the reopened balance, so the X
            // no longer blocks the button.
            QCOMPARE(test::entry(asForm(f), GSA::PRECIO)->text(), balance);
            test::click(f, QStringLiteral("Cancelar"));
        });
        test::click(w, payButton);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(pending);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

// A payment that goes with its obligation, or with the boat it was made for, gives
// nothing back to the obligation: the delete is not refused, though giving back
// 200.00 would raise a balance of 250.00 above its total of 300.00.
void ObligationWindowsTest::paymentGoesWithItsObligationOrBoat_data()
{
    QTest::addColumn<bool>("boatDeleted");   // else the obligation, from its list
    QTest::newRow("its obligation deleted") << false;
    QTest::newRow("its boat deleted") << true;
}

void ObligationWindowsTest::paymentGoesWithItsObligationOrBoat()
{
    QFETCH(bool, boatDeleted);
    test::Fixture fixture;
    // The current boat is not the one deleted; the obligation and its payment belong to Gaviota.
    worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    const qint32 insurance = expensedata::addConcept(QStringLiteral("Seguro"));
    // The figures do not add up: 200.00 paid and 250.00 owed exceed the total of 300.00. Deleting
    // this payment by itself would mean a balance of 450.00, so a delete that applied that rule
    // here would be refused.
    const qint32 obligation = addObligation(other, insurance, db::today(), "300.00", "250.00");
    QVERIFY(expensedata::addExpense({.boat = other, .date = db::today(), .amount = "200.00",
                                     .obligation = obligation, .type = insurance}));
    if (boatDeleted) {
        BARCOS.clear();
        BAR::CODIDENT = other;
        // Loads the boat into the buffer first, as the delete that follows works on the current
        // record.
        QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Benign);
        // Deletes through the relations and not through the plain table access, so that what hangs
        // on the boat goes with it; the obligation and its payment are checked below. No window is
        // involved.
        QCOMPARE(Relate::BARCOS.Delete(false), sys::Benign);
        QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Notify);
    } else {
        test::WindowScript script;
        script.then(list, [&](ui::Window& w) {
            highlight(static_cast<ui::ListWindow&>(w), QStringLiteral("Seguro"));
            fixture.port().answer({true, true});   // message 9, then what goes with it
            test::click(w, QStringLiteral("Eliminar"));
            test::click(w, QStringLiteral("Cerrar"));
        });
        ui::callProcedure(list);
        KELN_VERIFY_WINDOWS(script);
    }
    QCOMPARE(stored(obligation).balance, QStringLiteral("none"));
    QCOMPARE(paymentsOf(obligation), QStringList{});
    // The rule's refusal mentions the balance, "saldo". No message with that word may have
    // appeared, whichever way the delete was made.
    QCOMPARE(fixture.port().texts().filter(QStringLiteral("saldo")), QStringList{});
}

// The obligation's page damaged: a payment changed or deleted cannot put its
// balance right, so it is refused with the read error and nothing is written.
void ObligationWindowsTest::unreadableObligationRefusesPaymentChanges_data()
{
    QTest::addColumn<bool>("deleted");   // else changed to 100.00
    QTest::newRow("changed") << false;
    QTest::newRow("deleted") << true;
}

void ObligationWindowsTest::unreadableObligationRefusesPaymentChanges()
{
    QFETCH(bool, deleted);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 mooring = expensedata::addConcept(QStringLiteral("Amarra"));
    // The figures agree, 250.00 paid and 2750.00 owed, so no rule about amounts stands in the way
    // and the read error is the sole ground for refusing.
    const qint32 obligation = addObligation(boat, mooring, db::today(), "3000.00", "2750.00");
    const qint32 paid = expensedata::addExpense({.boat = boat, .date = db::today(), .amount = "250.00",
                                                 .description = QStringLiteral("cuota 1"), .obligation = obligation,
                                                 .type = mooring});
    QVERIFY(paid);
    // Damaged after the setup, since inserting the obligation needs a table that still works. The
    // expenses stay readable, which the checks at the end depend on.
    test::damageTable(OBLIGACI);
    test::WindowScript script;
    script.then(QStringLiteral("VerGastos"), [&](ui::Window& w) {
        if (deleted) {
            fixture.port().answerYes();   // message 9; no asking to try again
            test::click(w, QStringLiteral("Eliminar"));
        } else {
            script.then(QStringLiteral("UpdateGastos"), [&](ui::Window& f) {
                test::type(asForm(f), GSA::PRECIO, QStringLiteral("100.00"));
                test::click(f, QStringLiteral("OK"));
                // The form stays open after the failed OK and has to be cancelled for the list to
                // go on.
                QVERIFY(f.isVisible());
                test::click(f, QStringLiteral("Cancelar"));
            });
            test::click(w, QStringLiteral("Cambiar"));
        }
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(QStringLiteral("VerGastos"));
    KELN_VERIFY_WINDOWS(script);
    // One answer was queued for the delete, and a second question, such as an offer to retry,
    // would be counted here.
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QVERIFY(fixture.port().captions().contains(QStringLiteral("Error de Retribución")));
    // Only the payment is compared: the obligation's table cannot be read any more, so its balance
    // is out of reach.
    QVERIFY(expensedata::readExpense(paid));
    QCOMPARE(GSA::PRECIO.get().toString(), QStringLiteral("250.00"));
}

// Another station paid the same obligation while its payment form was open: OK
// says so (message 7) and shows the obligation as stored now, the amount typed
// kept; what is owed now refuses the amount, and the next OK pays what is left.
void ObligationWindowsTest::obligationPaidElsewhereMeanwhile()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 insurance = expensedata::addConcept(QStringLiteral("Seguro"));
    const qint32 obligation =
        addObligation(boat, insurance, db::today(), "300.00", "250.00", {}, QStringLiteral("cuota anual"));
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        script.then(payment, [&](ui::Window& f) {
            ui::FormWindow& p = asForm(f);
            // Typed while 250.00 is still owed. The amount is valid now and becomes too large once
            // the other station has paid.
            test::type(p, GSA::PRECIO, QStringLiteral("200.00"));
            {
                // Confines the other station's use of the OBLIGACI buffer to this block, since the
                // open payment form works with the same file.
                const db::KeptFile kept(Access::OBLIGACI);
                OBL::NROREGOBL = obligation;
                QCOMPARE(Access::OBLIGACI.Fetch(OBL::PORNROINTERNO), sys::Benign);
                OBL::SALDO = dec("150.00");
                // The note changes along with the balance to give the form something visible to
                // reload.
                OBL::OBSERVACION = QStringLiteral("cuota anual, 100.00 pagados en la otra PC");
                // Uses the version stored now, so the write succeeds and leaves the open form with
                // an outdated one.
                QCOMPARE(Access::OBLIGACI.Update(test::versionNow(Access::OBLIGACI)), sys::Benign);
            }
            test::click(f, QStringLiteral("OK"));
            QVERIFY(f.isVisible());
            QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no Actualizado")});
            // The notes are a multi-line control, so the widget is taken from the form and cast
            // instead of being read as a plain entry.
            QCOMPARE(static_cast<QPlainTextEdit*>(p.control(OBL::OBSERVACION)->widget())->toPlainText(),
                     QStringLiteral("cuota anual, 100.00 pagados en la otra PC"));
            QCOMPARE(test::entry(p, GSA::PRECIO)->text(), QStringLiteral("200.00"));
            // The form now knows of the 150.00 stored, and the 200.00 it kept from the user is
            // refused by the ordinary rule on the balance.
            test::click(f, QStringLiteral("OK"));
            QVERIFY(f.isVisible());
            QCOMPARE(fixture.port().texts().last(),
                     QStringLiteral("El importe cancelado no puede ser mayor al saldo actual (150.00)!"));
            test::type(p, GSA::PRECIO, QStringLiteral("150.00"));
            test::click(f, QStringLiteral("OK"));
            QVERIFY(!f.isVisible());
        });
        test::click(w, payButton);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    // One message for the record changed elsewhere and one for the amount above the balance; the
    // third OK goes through without any.
    QCOMPARE(fixture.port().messages().size(), 2);
    QCOMPARE(stored(obligation).balance, QStringLiteral("0.00"));
    QCOMPARE(stored(obligation).state, QStringLiteral("X"));
    // The other station's part was simulated by lowering the balance alone, so the payment made
    // here is the only one on record. The two refused attempts left none.
    QCOMPARE(paymentsOf(obligation).size(), 1);
    QVERIFY(paymentsOf(obligation).first().startsWith(QStringLiteral("hoy 150.00 ")));
}

KELN_TEST_MAIN(ObligationWindowsTest)
#include "tst_obligation_windows.moc"
