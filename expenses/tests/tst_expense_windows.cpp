// The expense windows driven as the user does: the list by tab, object and period
// with its total, the entry form's choice of object, the series of entries, and
// the change form.
#include "expense_data.h"
#include "testsupport/test_main.h"

#include "expenses/expense_rules.h"

#include "platform/db/calendar.h"
#include "platform/ui/own_records.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QPushButton>
#include <QTabBar>
#include <QTest>

using expenses::ExpenseObject;
using expensedata::Expense;
using expensedata::addExpense;
using regdata::asForm;

namespace {

const QString list = QStringLiteral("VerGastos");
const QString entryForm = QStringLiteral("NuevoGasto");
// This is a procedure and not the name of a window: tests start it with callProcedure and the
// windows they then meet are entry forms, one after another.
const QString series = QStringLiteral("NuevoGastoWindow");
const QString changeForm = QStringLiteral("UpdateGastos");

// Pick lists of the register that stand in for the real ones here: each answers
// the id the test set for it, or cancels, and says what it was called on.
QHash<QString, qint32> nextPick;
QStringList pickListsCalled;
// Stays at -1 while the leg list has not been opened, which keeps that apart from an engine of 0.
qint32 engineSeenByLegs = -1;

// Imitates a pick list from the caller's side: it either cancels, leaving the id and the record
// buffer alone, or loads the chosen record and reports completion. The caller learns the result
// from GLOBALRESPONSE and the buffers, as it would from the real window.
void pickStandIn(const char* name, db::Long& id, db::FileManager& access, db::Key& key)
{
    GLOBALREQUEST = 0;
    pickListsCalled << QString::fromLatin1(name);
    // take() removes the answer, so it serves one opening. A list opened again without a new
    // answer gets 0 and cancels, and so does a list a test never prepared.
    const qint32 chosen = nextPick.take(QString::fromLatin1(name));
    if (chosen == 0) {
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    // The id goes in before the fetch, which looks the record up by the key value standing in the
    // buffer. The caller can then read the other fields of the chosen record as well.
    id = chosen;
    access.TryFetch(key);
    ui::answerCaller({&access.table()});
    GLOBALRESPONSE = sys::RequestCompleted;
}

void pickEngine() { pickStandIn("SelectMotores", MOT::CODIDENTMOT, Access::MOTORES, MOT::PORCODINTERNO); }
void pickLeg()
{
    // Noted on entry, because the form says whose legs it wants through the engine buffer. This is
    // what the "legsOfEngine" column of the object choices is compared with.
    engineSeenByLegs = qint32(MOT::CODIDENTMOT.get());
    pickStandIn("SelectPatas2", PAT::CODIDENTPAT, Access::PATAS, PAT::PORCODINTERNO);
}
void pickPart() { pickStandIn("BrowsePartes", PAR::CODIDENTPAR, Access::PARTES, PAR::PORCODINTERNO); }
void pickSecondary() { pickStandIn("SelectMotorSec", MTS::CODIDENTSEC, Access::MOTORSEC, MTS::PORCODINTERNO); }
void pickAccessory() { pickStandIn("SelectAccesorios", ACC::CODIDENTACC, Access::ACCESORIOS, ACC::PORCODINTERNO); }
void pickSector() { pickStandIn("SelectSectores", SEC::CODIDENTSECTO, Access::SECTORES, SEC::PORCODINTERNO); }

qint32 day(int d, int m, int y)
{
    return db::dayNumber(y, m, d);
}

// The register of the tests: boat "Alondra" with engines A (number 1) and B, leg L
// of A, part P on L whose own engine is B, part Q on secondary engine S, accessory
// C, sector K; and boat "Gaviota" with an engine of its own.
struct Register {
    // Holds the ids the tests need to link expenses and to check links. The letters let the data
    // rows name objects before any record exists.
    qint32 boat = 0, otherBoat = 0;
    qint32 engineA = 0, engineB = 0, legL = 0, legM = 0, partP = 0, partQ = 0, secondaryS = 0, accessoryC = 0,
           sectorK = 0, otherEngine = 0;
    QHash<QString, qint32> ids() const
    {
        return {{"A", engineA}, {"B", engineB}, {"L", legL}, {"M", legM}, {"P", partP}, {"Q", partQ},
                {"S", secondaryS}, {"C", accessoryC}, {"K", sectorK}, {"", 0}};
    }
};

// Lays out records that disagree on purpose, so that taking the wrong link gives a visible
// difference. It must run after the fixture is set up and before ids are used.
Register addRegister()
{
    Register r;
    r.otherBoat = regdata::addBoat(QStringLiteral("Gaviota"));
    r.otherEngine = regdata::addEngine(r.otherBoat, 1);
    r.boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    // Engine B, number 2, is added before engine A, number 1. The "first" engine by number is
    // therefore not the first one added, and a test can tell the two orders apart.
    r.engineB = regdata::addEngine(r.boat, 2);
    r.engineA = regdata::addEngine(r.boat, 1);
    r.legL = regdata::addLeg(r.engineA);
    r.legM = regdata::addLeg(r.engineB);
    const qint32 filters = worksdata::addPartClass(QStringLiteral("Filtro"));
    // The part is given engine B as its own but sits on leg L, which belongs to engine A. Expenses
    // on it are expected under A, through the leg.
    r.partP = worksdata::addPart(r.engineB, r.legL, 0, filters, QStringLiteral("Mann"));
    r.secondaryS = regdata::addSecondaryEngine(r.boat, regdata::addClass(QStringLiteral("Generador")));
    // This part has neither engine nor leg, just a secondary engine, so choosing it must fill in
    // that link and leave the others empty.
    r.partQ = worksdata::addPart(0, 0, r.secondaryS, filters, QStringLiteral("Bosch"));
    r.accessoryC = regdata::addAccessory(r.boat, regdata::addClass(QStringLiteral("Bomba")), QStringLiteral("Jabsco"));
    r.sectorK = worksdata::addSector(r.boat, QStringLiteral("Sala de máquinas"));
    return r;
}

// Rows of a list: the descriptions in order.
QStringList descriptions(ui::ListWindow& w)
{
    QStringList out;
    for (int r = 0; r < w.list().rowCount(); ++r)
        out << w.list().cellText(r, 1);
    return out;
}

QString totalShown(QWidget& w)
{
    // Finds the total by its object name. The result is used without a null check, so the window
    // passed in must have such a field.
    return w.findChild<QLineEdit*>(QStringLiteral("total"))->text();
}

// Selects a tab by its caption, so tests do not depend on the order of the tabs. The closing
// comparison catches a caption that does not exist. A failure there leaves this helper and not the
// test that called it, which goes on running.
void showTab(ui::ListWindow& w, const QString& caption)
{
    QTabBar* bar = w.list().findChild<QTabBar*>();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == caption)
            w.list().setCurrentTab(i);
    QCOMPARE(bar->tabText(w.list().currentTab()), caption);
}

// The button and the text of a row of the entry form, by its prompt.
QPushButton* rowButton(QWidget& w, const QString& prompt)
{
    // The button has no text to search by here, so it is reached through the prompt label, whose
    // buddy it is. The result is null when no label has that text or its buddy is not a button.
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt)
            return qobject_cast<QPushButton*>(label->buddy());
    return nullptr;
}

QString rowText(QWidget& w, const QString& prompt)
{
    QPushButton* button = rowButton(w, prompt);
    // The text sits in a label under the same parent as the button. "?" marks a row that was not
    // found, which an empty text would confuse with a row where nothing is chosen.
    return button ? button->parentWidget()->findChild<QLabel*>()->text() : QStringLiteral("?");
}

// Both the reading order of the rows and the order of the "texts" column below. The "links" column
// has another order, so the two cannot be matched by position.
const QStringList objectPrompts{"Pieza/Parte:", "Motor:", "Accesorio:", "Motores secundarios:", "Armamento:",
                                "Sector:", "Pata:"};
// "Armamento:" has no list here, so the cases do not pick from it and just check that its text
// stays empty.
const QHash<QString, QString> pickListOfPrompt{{"Pieza/Parte:", "BrowsePartes"}, {"Motor:", "SelectMotores"},
                                                {"Accesorio:", "SelectAccesorios"},
                                                {"Motores secundarios:", "SelectMotorSec"}, {"Sector:", "SelectSectores"},
                                                {"Pata:", "SelectPatas2"}};

} // namespace

class ExpenseWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init()
    {
        nextPick.clear();
        pickListsCalled.clear();
        engineSeenByLegs = -1;
    }
    void tabsListTheirExpensesWithTheirTotal_data();
    void tabsListTheirExpensesWithTheirTotal();
    void objectTabsFollowTheHighlightedExpense();
    void periodButtons();
    void objectChoices_data();
    void objectChoices();
    void deletedObjectOpensItsListAgain();
    void seriesSavesUntilCancelled();
    void blankCostIsAskedAbout_data();
    void blankCostIsAskedAbout();
    void changeFormShowsTheObjectAndKeepsIt();
    void deleteFromTheListAsksFirst();
};

void ExpenseWindowsTest::initTestCase()
{
    ui::registerProcedure("SelectMotores", &pickEngine);
    ui::registerProcedure("SelectPatas2", &pickLeg);
    ui::registerProcedure("BrowsePartes", &pickPart);
    ui::registerProcedure("SelectMotorSec", &pickSecondary);
    ui::registerProcedure("SelectAccesorios", &pickAccessory);
    ui::registerProcedure("SelectSectores", &pickSector);
}

// March 2024 in the list: rows on both end days count, the day before does not;
// the type and all-expenses tabs leave out what voyages spent, the object tabs
// keep it; another boat's expenses never show, even on one of this boat's objects.
void ExpenseWindowsTest::tabsListTheirExpensesWithTheirTotal_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("object");   // put in its buffer before the tab is shown
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    // In order of date: 10.01 + 20.02 + 30.03 + 50.05 + 60.06 + 70.07 = 240.24. The payment of an
    // obligation counts here, while "viaje" and "sector", which carry a voyage, do not.
    const QStringList sundry{"barco", "pata", "pieza", "pago", "motor B", "motor A"};
    QTest::newRow("Por Tipo") << "Por Tipo" << "" << sundry << "240.24";
    QTest::newRow("Todos") << "Todos" << "" << sundry << "240.24";
    // Expenses on a leg or part of A carry the engine's link too, so they are listed: 20.02 +
    // 30.03 + 40.04 + 70.07 = 160.16. The voyage's 40.04 is included on this tab.
    QTest::newRow("engine A") << "De motores" << "A" << QStringList{"pata", "pieza", "viaje", "motor A"} << "160.16";
    QTest::newRow("engine B: not the part's own engine")
        << "De motores" << "B" << QStringList{"motor B"} << "60.06";
    // The part's expense carries its leg, so it counts for the leg as well: 20.02 + 30.03 = 50.05.
    QTest::newRow("leg L") << "De la pata" << "L" << QStringList{"pata", "pieza"} << "50.05";
    QTest::newRow("part P") << "De piezas" << "P" << QStringList{"pieza"} << "30.03";
    QTest::newRow("sector K") << "De sectores" << "K" << QStringList{"sector"} << "1.00";
    // An object id of 0 must give an empty list. Read as a plain match on 0 it would bring in all
    // the expenses without a secondary engine.
    QTest::newRow("no secondary engine chosen") << "De Mot. Secundarios" << "" << QStringList{} << "0.00";
}

void ExpenseWindowsTest::tabsListTheirExpensesWithTheirTotal()
{
    QFETCH(QString, tab);
    QFETCH(QString, object);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    test::Fixture fixture;
    const Register r = addRegister();
    // The two ends of the period. Expenses are placed exactly on both and one day outside each,
    // where a wrong comparison would show.
    const qint32 first = day(1, 3, 2024), last = day(31, 3, 2024);
    addExpense({.boat = r.boat, .date = first, .amount = "10.01", .description = "barco"});
    addExpense({.boat = r.boat, .object = {.engine = r.engineA}, .date = last, .amount = "70.07",
                .description = "motor A"});
    addExpense({.boat = r.boat, .object = {.engine = r.engineA, .leg = r.legL}, .date = day(5, 3, 2024),
                .amount = "20.02", .description = "pata"});
    addExpense({.boat = r.boat, .object = {.engine = r.engineA, .leg = r.legL, .part = r.partP},
                .date = day(10, 3, 2024), .amount = "30.03", .description = "pieza"});
    // The voyage number has no record behind it in this test. The link being filled is what keeps
    // the expense off the general tabs.
    addExpense({.boat = r.boat, .object = {.engine = r.engineA}, .date = day(12, 3, 2024), .amount = "40.04",
                .description = "viaje", .voyage = 7});
    addExpense({.boat = r.boat, .date = day(15, 3, 2024), .amount = "50.05", .description = "pago", .obligation = 3});
    addExpense({.boat = r.boat, .object = {.engine = r.engineB}, .date = day(20, 3, 2024), .amount = "60.06",
                .description = "motor B"});
    addExpense({.boat = r.boat, .object = {.sector = r.sectorK}, .date = day(21, 3, 2024), .amount = "1.00",
                .description = "sector", .voyage = 8});
    // This row and the next carry engine A, so it is the date alone that keeps them out of its
    // tab. Their 80.08 would show in the total.
    addExpense({.boat = r.boat, .object = {.engine = r.engineA}, .date = first - 1, .amount = "80.08",
                .description = "antes"});
    addExpense({.boat = r.boat, .object = {.engine = r.engineA}, .date = last + 1, .amount = "80.08",
                .description = "después"});
    // Linked to engine A but charged to the other boat: the object tabs have to filter by boat as
    // well as by object.
    addExpense({.boat = r.otherBoat, .object = {.engine = r.engineA}, .date = day(10, 3, 2024), .amount = "90.09",
                .description = "otro barco"});

    test::WindowScript script;
    // The step is set before the procedure is called and runs when a window of that name opens. It
    // has to end by closing the window, so that the call returns and the checks after it can run.
    script.then(list, [&](ui::Window& w) {
        auto& l = static_cast<ui::ListWindow&>(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Gastos varios realizados en el Alondra"));
        // Typed as bare digits, day, month and four-figure year. The period is set first, because
        // the list would otherwise still show its opening period.
        expensedata::typeInto(w, QStringLiteral("Realizados entre el:"), QStringLiteral("01032024"));
        expensedata::typeInto(w, QStringLiteral("y el:"), QStringLiteral("31032024"));
        const qint32 id = r.ids().value(object);
        // Each object tab takes its object from that table's record buffer, so the id has to be
        // there before the tab is shown. Setting it afterwards would not affect the list being
        // compared.
        if (tab == QLatin1String("De motores"))
            MOT::CODIDENTMOT = id;
        else if (tab == QLatin1String("De la pata"))
            PAT::CODIDENTPAT = id;
        else if (tab == QLatin1String("De piezas"))
            PAR::CODIDENTPAR = id;
        else if (tab == QLatin1String("De sectores"))
            SEC::CODIDENTSECTO = id;
        else if (tab == QLatin1String("De Mot. Secundarios"))
            MTS::CODIDENTSEC = 0;
        // The window opens on "Por Tipo", so that case reads the list without switching tabs and
        // also checks the opening state.
        if (tab != QLatin1String("Por Tipo"))
            showTab(l, tab);
        QCOMPARE(descriptions(l), rows);
        QCOMPARE(totalShown(w), total);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    // No message or question may have come up while typing the period and changing tabs.
    QVERIFY(fixture.port().isEmpty());
}

// The engine tab opens on the boat's first engine; highlighting, under "Todos", an
// expense of engine B makes the engine tab list B's; an expense of the boat itself
// leaves the tab's engine as it was; "Elegir motor" chooses another.
void ExpenseWindowsTest::objectTabsFollowTheHighlightedExpense()
{
    test::Fixture fixture;
    const Register r = addRegister();
    // Dated today, the expenses fall within the period the window opens on, so the dates need not
    // be typed.
    const qint32 today = db::today();
    addExpense({.boat = r.boat, .object = {.engine = r.engineA}, .date = today, .amount = "1.00",
                .description = "motor A"});
    addExpense({.boat = r.boat, .object = {.engine = r.engineB}, .date = today, .amount = "2.00",
                .description = "motor B"});
    addExpense({.boat = r.boat, .date = today, .amount = "4.00", .description = "barco"});
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        auto& l = static_cast<ui::ListWindow&>(w);
        showTab(l, QStringLiteral("De motores"));
        // Nothing has been highlighted yet, so this is the engine chosen on opening: number 1,
        // although it was added after number 2.
        QCOMPARE(descriptions(l), QStringList{"motor A"});
        showTab(l, QStringLiteral("Todos"));
        QCOMPARE(descriptions(l), (QStringList{"motor A", "motor B", "barco"}));
        // Row 1 is "motor B". Moving the highlight is what passes its engine to the tab, without
        // the tab being shown.
        l.list().setCurrentIndex(1);
        l.list().setCurrentIndex(2);   // the boat's own: no engine, the tab keeps B
        showTab(l, QStringLiteral("De motores"));
        QCOMPARE(descriptions(l), QStringList{"motor B"});
        QCOMPARE(totalShown(w), QStringLiteral("2.00"));
        // The answer is set before the click, since the list is opened and answered within it.
        nextPick[QStringLiteral("SelectMotores")] = r.engineA;
        test::click(w, QStringLiteral("Elegir motor"));
        QCOMPARE(descriptions(l), QStringList{"motor A"});
        // The total has to be worked out again with the new engine, not just the rows.
        QCOMPARE(totalShown(w), QStringLiteral("1.00"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
}

void ExpenseWindowsTest::periodButtons()
{
    test::Fixture fixture;
    const Register r = addRegister();
    const qint32 today = db::today();
    // The 90-day period includes its first day: today - 90 is listed and today - 91 is not.
    addExpense({.boat = r.boat, .date = today - 90, .amount = "5.00", .description = "hace 90 días"});
    addExpense({.boat = r.boat, .date = today - 91, .amount = "7.00", .description = "hace 91 días"});
    // Dated with the rule itself instead of today - 365, so the row stands on the first day of the
    // period in leap years too.
    addExpense(
        {.boat = r.boat, .date = expenses::lastYear(today).from, .amount = "11.00", .description = "hace un año"});
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        auto& l = static_cast<ui::ListWindow&>(w);
        const ui::Picture date(QStringLiteral("@d06"));
        // The window opens on the current month up to today, and the dates shown must agree with
        // the rule.
        QCOMPARE(expensedata::entryOf(w, QStringLiteral("Realizados entre el:"))->text(),
                 date.formatDate(expenses::monthToToday(today).from));
        QCOMPARE(expensedata::entryOf(w, QStringLiteral("y el:"))->text(), date.formatDate(today));
        test::click(w, QStringLiteral("En los últimos 90 días"));
        QCOMPARE(descriptions(l), QStringList{"hace 90 días"});
        QCOMPARE(expensedata::entryOf(w, QStringLiteral("Realizados entre el:"))->text(), date.formatDate(today - 90));
        test::click(w, QStringLiteral("En el último año"));
        // The year takes in all three, oldest first although they were added in another order:
        // 11.00 + 7.00 + 5.00 = 23.00.
        QCOMPARE(descriptions(l), (QStringList{"hace un año", "hace 91 días", "hace 90 días"}));
        QCOMPARE(totalShown(w), QStringLiteral("23.00"));
        // a typed date that is no date is refused and the period stays
        expensedata::typeInto(w, QStringLiteral("y el:"), QStringLiteral("31139999"));
        // One message for the refused date, and the three rows still there show that the list was
        // not read with another period.
        QCOMPARE(fixture.port().messages().size(), 1);
        QCOMPARE(expensedata::entryOf(w, QStringLiteral("y el:"))->text(), date.formatDate(today));
        QCOMPARE(l.list().rowCount(), 3);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
}

// Choices of the entry form as sequences of picks: the links saved and the texts
// beside every row.
void ExpenseWindowsTest::objectChoices_data()
{
    QTest::addColumn<QStringList>("picks");        // "prompt=object"
    // Written with the letters of the register, a blank meaning an empty link. The order is that
    // of the comparison with the saved expense, not that of the rows on the form.
    QTest::addColumn<QStringList>("links");        // engine, secondary engine, leg, part, accessory, sector, equipment
    QTest::addColumn<QStringList>("texts");        // beside the rows, in the form's order
    // Blank when the leg list is not opened at all, which the test turns into -1.
    QTest::addColumn<QString>("legsOfEngine");     // the engine whose legs were offered
    // Engines are shown by number, model and serial. The register leaves the last two blank, so
    // the captions stand with nothing after them.
    const QString a = QStringLiteral("Motor 1 Modelo:  Serie: ");
    const QString b = QStringLiteral("Motor 2 Modelo:  Serie: ");
    const QString leg = QStringLiteral(" Modelo:  Serie: ");
    const QString p = QStringLiteral("Filtro Mann Modelo:  Serie: ");
    // Choosing P fills in three links at once: the part, its leg L and the engine of that leg, A.
    // The part's own engine B must appear neither in the links nor in the text.
    QTest::newRow("a part on a leg takes the leg's engine, not its own")
        << QStringList{"Pieza/Parte:=P"} << QStringList{"A", "", "L", "P", "", "", ""}
        << QStringList{p, a, "", "", "", "", leg} << "";
    // B is not the engine of leg L, so keeping the leg or the part would leave links that
    // contradict each other.
    QTest::newRow("an engine after a part clears part, leg and secondary engine")
        << QStringList{"Pieza/Parte:=P", "Motor:=B"} << QStringList{"B", "", "", "", "", "", ""}
        << QStringList{"", b, "", "", "", "", ""} << "";
    // No engine has been chosen on the form, so the leg list gets what the buffer held beforehand,
    // A. Choosing the leg then fills in its engine on the form.
    QTest::newRow("a leg with no engine chosen: the buffer's engine's legs")
        << QStringList{"Pata:=L"} << QStringList{"A", "", "L", "", "", "", ""}
        << QStringList{"", a, "", "", "", "", leg} << "A";
    QTest::newRow("a leg after an engine: that engine's legs")
        << QStringList{"Motor:=B", "Pata:=M"} << QStringList{"B", "", "M", "", "", "", ""}
        << QStringList{"", b, "", "", "", "", leg} << "B";
    // The part brought in leg L and engine A, so A's legs are offered, not those of B, the part's
    // own engine. Choosing the leg drops the part.
    QTest::newRow("a leg after a part on a leg: that leg's engine's legs")
        << QStringList{"Pieza/Parte:=P", "Pata:=L"} << QStringList{"A", "", "L", "", "", "", ""}
        << QStringList{"", a, "", "", "", "", leg} << "A";
    // The text of the secondary engine appears although it was not picked itself, because the part
    // brings it along.
    QTest::newRow("a part on a secondary engine")
        << QStringList{"Pieza/Parte:=Q"} << QStringList{"", "S", "", "Q", "", "", ""}
        << QStringList{"Filtro Bosch Modelo:  Serie: ", "", "", "Generador Marca:  Modelo:  Serie: ", "", "", ""} << "";
    QTest::newRow("an accessory clears the rest")
        << QStringList{"Motor:=A", "Accesorio:=C"} << QStringList{"", "", "", "", "C", "", ""}
        << QStringList{"", "", "Bomba Jabsco Modelo:  Serie: ", "", "", "", ""} << "";
    // The leg list was opened by the first pick, hence the A in the last column, but its leg and
    // engine are gone after the sector is chosen.
    QTest::newRow("a sector") << QStringList{"Pata:=L", "Sector:=K"} << QStringList{"", "", "", "", "", "K", ""}
                              << QStringList{"", "", "", "", "", "Sala de máquinas", ""} << "A";
    QTest::newRow("a cancelled pick changes nothing")
        << QStringList{"Motor:=A", "Pieza/Parte:="} << QStringList{"A", "", "", "", "", "", ""}
        << QStringList{"", a, "", "", "", "", ""} << "";
}

void ExpenseWindowsTest::objectChoices()
{
    QFETCH(QStringList, picks);
    QFETCH(QStringList, links);
    QFETCH(QStringList, texts);
    QFETCH(QString, legsOfEngine);
    test::Fixture fixture;
    const Register r = addRegister();
    const QHash<QString, qint32> ids = r.ids();
    // Needed by the case of a leg without an engine. Adding the register leaves the buffers in a
    // state the test should not rely on.
    QVERIFY(regdata::readEngine(r.engineA));   // what another window left in the engine buffer
    test::WindowScript script;
    script.then(entryForm, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Ingreso de gastos varios en el Alondra"));
        for (const QString& pick : picks) {
            const QString prompt = pick.section(QLatin1Char('='), 0, 0);
            // The answer is set just before the click for the list belonging to that prompt. Picks
            // run in the order written, because later ones act on the links left by earlier ones.
            nextPick[pickListOfPrompt.value(prompt)] = ids.value(pick.section(QLatin1Char('='), 1));
            QTest::mouseClick(rowButton(w, prompt), Qt::LeftButton);
        }
        QStringList shown;
        for (const QString& prompt : objectPrompts)
            shown << rowText(w, prompt);
        QCOMPARE(shown, texts);
        test::type(asForm(w), GSA::DESCRIPCION, QStringLiteral("Repuesto"));
        // A cost is typed so that OK does not ask about a blank one, which would interrupt the
        // series.
        test::type(asForm(w), GSA::PRECIO, QStringLiteral("12.50"));
        // Saving opens another form at once. The step that cancels it has to be in place before OK
        // is clicked, or that form would find no step.
        script.then(entryForm, [](ui::Window& next) { test::click(next, QStringLiteral("Cancelar")); });
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(series);
    KELN_VERIFY_WINDOWS(script);
    // Checks what the form offered, which the saved links cannot show: a right leg could have been
    // picked from the wrong engine's list.
    QCOMPARE(engineSeenByLegs, legsOfEngine.isEmpty() ? -1 : ids.value(legsOfEngine));
    const QList<qint32> saved = expensedata::expenseIds();
    QCOMPARE(saved.size(), 1);
    QVERIFY(expensedata::readExpense(saved.first()));
    const ExpenseObject o = expenses::objectOfExpense();
    // Compared as one list, in the order of the "links" column, so that a link which should have
    // been cleared fails as surely as one that is missing.
    QCOMPARE((QList<qint32>{o.engine, o.secondaryEngine, o.leg, o.part, o.accessory, o.sector, o.equipment}),
             (QList<qint32>{ids.value(links[0]), ids.value(links[1]), ids.value(links[2]), ids.value(links[3]),
                            ids.value(links[4]), ids.value(links[5]), ids.value(links[6])}));
    QCOMPARE(qint32(GSA::CODIDENT.get()), r.boat);
    QCOMPARE(qint32(GSA::FECHA.get()), db::today());
    QCOMPARE(GSA::PRECIO.get(), regdata::dec("12.50"));
    QCOMPARE(GSA::DESCRIPCION.get(), QStringLiteral("Repuesto"));
    // An expense entered through this series belongs to no voyage and no obligation, and NROREGTRA
    // stays empty too.
    QVERIFY(GSA::CODIDENTVIAJE.isEmpty() && GSA::NROREGOBL.isEmpty() && GSA::NROREGTRA.isEmpty());
}

// An object deleted after it was chosen opens its list again at OK; a cancelled
// list keeps the form open and saves nothing.
void ExpenseWindowsTest::deletedObjectOpensItsListAgain()
{
    test::Fixture fixture;
    const Register r = addRegister();
    // A second accessory, to choose once the first is gone. It has no class, which does not
    // prevent the choice.
    const qint32 another = regdata::addAccessory(r.boat, 0, QStringLiteral("Whale"));
    test::WindowScript script;
    script.then(entryForm, [&](ui::Window& w) {
        test::type(asForm(w), GSA::PRECIO, QStringLiteral("12.00"));
        nextPick[QStringLiteral("SelectAccesorios")] = r.accessoryC;
        QTest::mouseClick(rowButton(w, QStringLiteral("Accesorio:")), Qt::LeftButton);
        // Deletes the record behind the form's back, as another window could. It is fetched first
        // because the deletion works on the record in the buffer.
        ACC::CODIDENTACC = r.accessoryC;
        QCOMPARE(Access::ACCESORIOS.TryFetch(ACC::PORCODINTERNO), sys::Benign);
        QCOMPARE(Relate::ACCESORIOS.Delete(false), sys::Benign);
        // Forgets the list's first opening, so that what is compared next was opened by OK.
        pickListsCalled.clear();
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(pickListsCalled, QStringList{"SelectAccesorios"});
        QVERIFY(w.isVisible());
        // chosen again, it saves
        nextPick[QStringLiteral("SelectAccesorios")] = another;
        // This OK saves, so the next form of the series opens and needs its own step.
        script.then(entryForm, [](ui::Window& next) { test::click(next, QStringLiteral("Cancelar")); });
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(series);
    KELN_VERIFY_WINDOWS(script);
    const QList<qint32> saved = expensedata::expenseIds();
    QCOMPARE(saved.size(), 1);
    QVERIFY(expensedata::readExpense(saved.first()));
    QCOMPARE(qint32(GSA::CODIDENTACC.get()), another);
}

// Each saved expense opens a fresh form at once, a second start while the series
// runs opens nothing, and the cancelled form leaves no row. No type, no object and
// an amount of 0 (once the user says it is meant) are allowed; a type is looked up
// again on OK.
void ExpenseWindowsTest::seriesSavesUntilCancelled()
{
    test::Fixture fixture;
    addRegister();
    const qint32 mooring = expensedata::addConcept(QStringLiteral("Amarra"));
    test::WindowScript script;
    script.then(entryForm, [&](ui::Window& w) {
        // Called from within the first form's step. It must return with a cancelled response and
        // without a second window, which would otherwise look for a step of its own.
        ui::callProcedure(series);   // a second start brings this form forward
        QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
        script.then(QStringLiteral("BrowseCenInfo"), [&](ui::Window& pick) {
            auto& l = static_cast<ui::ListWindow&>(pick);
            for (int i = 0; i < l.list().rowCount(); ++i)
                if (l.list().cellText(i, 0) == QLatin1String("Amarra"))
                    l.list().setCurrentIndex(i);
            test::click(pick, QStringLiteral("Seleccionar"));
        });
        QTest::mouseClick(rowButton(w, QStringLiteral("Tipo de gasto:")), Qt::LeftButton);
        QCOMPARE(rowText(w, QStringLiteral("Tipo de gasto:")), QStringLiteral("Amarra"));
        test::type(asForm(w), GSA::DESCRIPCION, QStringLiteral("Amarra de marzo"));
        script.then(entryForm, [&](ui::Window& next) {
            // Neither the description nor the type may be carried over from the expense just
            // saved.
            QVERIFY(test::entry(asForm(next), GSA::DESCRIPCION)->text().isEmpty());
            QVERIFY(rowText(next, QStringLiteral("Tipo de gasto:")).isEmpty());
            // The steps are nested as the forms follow one another: the first two save, the third
            // is cancelled with a text typed in it.
            script.then(entryForm, [](ui::Window& last) {
                test::type(asForm(last), GSA::DESCRIPCION, QStringLiteral("no queda"));
                test::click(last, QStringLiteral("Cancelar"));
            });
            test::click(next, QStringLiteral("OK"));   // nothing typed: saved as it is, once said so
        });
        test::click(w, QStringLiteral("OK"));
    });
    // One answer for each of the two saved forms, both without a cost. The third is cancelled and
    // asks nothing, so no further answer is needed.
    fixture.port().answer({true, true});   // both without their cost, meant so
    ui::callProcedure(series);
    // The series ends with a cancelled form but still counts as completed, unlike the second start
    // above.
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    KELN_VERIFY_WINDOWS(script);
    const QList<qint32> saved = expensedata::expenseIds();
    QCOMPARE(saved.size(), 2);
    QVERIFY(expensedata::readExpense(saved[0]));
    QCOMPARE(qint32(GSA::TIPOGASTO.get()), mooring);
    QVERIFY(expensedata::readExpense(saved[1]));
    QCOMPARE(qint32(GSA::TIPOGASTO.get()), 0);
    // An untouched form is stored with its fields empty, and its object is the boat itself.
    QVERIFY(GSA::PRECIO.isEmpty() && GSA::DESCRIPCION.isEmpty());
    QVERIFY(expenses::objectOfExpense().isBoat());
}

// The change form shows what the expense is charged to and changes the rest.
void ExpenseWindowsTest::changeFormShowsTheObjectAndKeepsIt()
{
    test::Fixture fixture;
    const Register r = addRegister();
    const qint32 id = addExpense({.boat = r.boat, .object = {.engine = r.engineA, .leg = r.legL, .part = r.partP},
                                  .date = db::today(), .amount = "30.00", .description = "pieza"});
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        // Set inside the list's step and before "Cambiar" is clicked, since that click opens the
        // form.
        script.then(changeForm, [&](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Gasto realizado en el Alondra"));
            QStringList lines;
            // Just the visible labels are gathered, because the form may hold lines for objects
            // this expense does not have. The three expected ones follow the links from engine to
            // leg to part.
            for (QLabel* label : f.findChildren<QLabel*>())
                if (label->text().contains(QLatin1String("Modelo:")) && label->isVisible())
                    lines << label->text();
            QCOMPARE(lines, (QStringList{"Motor: Motor 1 Modelo:  Serie: ", "Pata:  Modelo:  Serie: ",
                                         "Parte/Pieza: Filtro Marca: Mann Modelo:  Serie: "}));
            test::type(asForm(f), GSA::PRECIO, QStringLiteral("35.50"));
            test::type(asForm(f), GSA::DESCRIPCION, QStringLiteral("filtro"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Cambiar"));
        // The click returns after the form has closed, so the list must already show the new
        // description and, in the next line, the new total.
        QCOMPARE(descriptions(static_cast<ui::ListWindow&>(w)), QStringList{"filtro"});
        QCOMPARE(totalShown(w), QStringLiteral("35.50"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(expensedata::readExpense(id));
    QCOMPARE(GSA::PRECIO.get(), regdata::dec("35.50"));
    // The object is compared whole: saving the cost and the description must not clear or alter a
    // link, including those not shown.
    QCOMPARE(expenses::objectOfExpense(), (ExpenseObject{.engine = r.engineA, .leg = r.legL, .part = r.partP}));
}

void ExpenseWindowsTest::deleteFromTheListAsksFirst()
{
    test::Fixture fixture;
    const Register r = addRegister();
    const qint32 id = addExpense({.boat = r.boat, .date = db::today(), .amount = "3.00", .description = "barco"});
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        // The answer is given before each click, since the question is asked while the click is
        // being handled. No comes first, to check that the expense is still there to be deleted.
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(expensedata::expenseIds(), QList<qint32>{id});
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(expensedata::expenseIds(), QList<qint32>{});
        // With the last row gone the total shows 0.00 and is not left at the old 3.00.
        QCOMPARE(totalShown(w), QStringLiteral("0.00"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().messages().size(), 2);   // message 9, both times
    // Each question found its prepared answer, so none was put without the test expecting it.
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

void ExpenseWindowsTest::blankCostIsAskedAbout_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("cost");      // typed (empty: left blank)
    QTest::addColumn<bool>("meant");        // the answer to the question
    QTest::addColumn<QString>("saved");     // the cost stored
    // Three forms by three cases: the rule on a blank cost must be the same wherever an expense is
    // entered. The form's name starts the row's name, so a failure says which one it was.
    for (const char* form : {"NuevoGasto", "NuevoConsumo", "NuevoConsumoxTrav"}) {
        const QString f = QString::fromLatin1(form);
        // 75.00 is the cost the test types after answering No, so it shows that the second OK
        // saved and not the first.
        QTest::newRow(qPrintable(f + QStringLiteral(": left blank, not meant: typed then"))) << f << "" << false << "75.00";
        QTest::newRow(qPrintable(f + QStringLiteral(": left blank, meant"))) << f << "" << true << "0.00";
        QTest::newRow(qPrintable(f + QStringLiteral(": typed"))) << f << "1250.50" << false << "1250.50";
    }
}

// An expense whose "Costo en $:" is left blank is not kept as 0.00 unasked: No
// keeps the form open on the cost, Yes saves it so. A cost typed is not asked
// about.
void ExpenseWindowsTest::blankCostIsAskedAbout()
{
    QFETCH(QString, form);
    QFETCH(QString, cost);
    QFETCH(bool, meant);
    QFETCH(QString, saved);
    test::Fixture fixture;
    const Register r = addRegister();
    // the voyage the provisions are of
    VIAJESCAB.clear();
    // The provisions forms need a voyage in the buffer. It is inserted for all the cases, as the
    // plain expense form is not disturbed by it: the same checks hold for the three.
    VCB::CODIDENT = r.boat;
    VCB::FECHA = day(1, 3, 2024);
    VCB::DESCRIPCION = QStringLiteral("A Colonia");
    QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
    const QString question = QStringLiteral("No ingresó el costo del gasto.|¿Lo guarda con importe 0.00?");
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        test::type(asForm(w), GSA::DESCRIPCION, QStringLiteral("Hielo"));
        if (!cost.isEmpty())
            test::type(asForm(w), GSA::PRECIO, cost);
        if (cost.isEmpty()) {
            // A single answer is queued, so a question repeated at the second OK would count as
            // unexpected at the end.
            fixture.port().answer({meant});
            test::click(w, QStringLiteral("OK"));
            QCOMPARE(fixture.port().texts(), QStringList{question});
            if (!meant) {
                // the form stays on the cost, for the user to type it
                QVERIFY(w.isVisible());
                // The focus must be on the cost, so that the user can type the missing amount
                // straight away.
                QCOMPARE(w.focusWidget(), test::entry(asForm(w), GSA::PRECIO));
                test::type(asForm(w), GSA::PRECIO, QStringLiteral("75.00"));
                test::click(w, QStringLiteral("OK"));
            }
        } else {
            test::click(w, QStringLiteral("OK"));
        }
    });
    // The forms are called directly here and not through the series, so the request to insert has
    // to be set just before the call. It also means that one form opens and no step is needed for
    // a next one.
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    const QList<qint32> ids = expensedata::expenseIds();
    QCOMPARE(ids.size(), 1);
    QVERIFY(expensedata::readExpense(ids.first()));
    // Read back with two decimals, so that a cost left blank and accepted compares as "0.00".
    QCOMPARE(GSA::PRECIO.get().rescaled(2).toString(), saved);
}

KELN_TEST_MAIN(ExpenseWindowsTest)
#include "tst_expense_windows.moc"
