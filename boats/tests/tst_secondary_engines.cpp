// The secondary engines and generators of a boat: their list and form, the uses
// that move each engine's hour counter (one transaction for the use and the
// counter), the period of the uses list, and the three attachment viewers.
#include "boats/attachment_panel.h"
#include "testsupport/version_now.h"
#include "boats/attachments.h"
#include "boats/engine_uses.h"
#include "platform/db/calendar.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"
#include "register_data.h"
#include "testsupport/records.h"
#include "testsupport/fixture.h"
#include "testsupport/kill_steps.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <sqlite3.h>

#include <optional>

using regdata::asForm;
using regdata::dec;
using sys::Benign;

namespace {

// These names serve twice: callProcedure opens a window by one, and WindowScript matches the next
// window it expects by the same one. A spelling that differed between the two would leave the
// scripted action without its window.
const QString useForm = QStringLiteral("UpdateUsomotse");
const QString useList = QStringLiteral("BrowseusoMotSec");
const QString engineListProcedure = QStringLiteral("BrowseMotoresSec");
const QString engineForm = QStringLiteral("UpdateMotorSec");

// Building a Fleet writes to the store, so every test declares its Fixture first. The members are
// initialised in the order declared, and engine() reads boat and generator, so those two must stay
// above engineA and engineB. Engine A starts at 10.00 hours and engine B at 0, the figures from
// which the counters below are worked out.
struct Fleet {
    qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    qint32 generator = regdata::addClass(QStringLiteral("Generador"));
    qint32 engineA = engine("10.00");
    qint32 engineB = engine("0");

    // Adds the engine and then updates the same record, still in the MOTORSEC buffer, with its
    // starting hours and brand. A refused update gives 0 in place of the number.
    qint32 engine(const char* hours) const
    {
        const qint32 id = regdata::addSecondaryEngine(boat, generator);
        MTS::HSACTUAL = dec(hours);
        MTS::MARCA = QStringLiteral("Onan");
        return Access::MOTORSEC.Update(test::versionNow(Access::MOTORSEC)) == Benign ? id : 0;
    }
};

// Loads the engine into the shared MOTORSEC buffer as well as telling whether it exists. Tests
// call it as much for the buffer as for the answer, since the forms, lists and viewers take their
// engine from there.
bool readEngine(qint32 id)
{
    MOTORSEC.clear();
    MTS::CODIDENTSEC = id;
    return Access::MOTORSEC.TryFetch(MTS::PORCODINTERNO) == Benign;
}

// Reads the counter from the store rather than from what a form left in the buffer, so it replaces
// the current MOTORSEC record. An engine that can't be read gives "none", which matches no
// expected number and shows plainly in a failed comparison.
QString counter(qint32 engine)
{
    return readEngine(engine) ? MTS::HSACTUAL.get().toString() : QStringLiteral("none");
}

// Inserts the use directly, past the form and saveEngineUse, so the engine's counter doesn't move.
// Tests that start from such a use must allow for it: engine A still stands at 10.00 after a use
// of 2.00 is added here. The new number is read back from the buffer after the insert; 0 means
// that the insert was refused.
qint32 addUse(qint32 engine, qint32 date, const char* hours, const QString& text = {})
{
    USOMOTSE.clear();
    UMS::CODIDENTSEC = engine;
    UMS::FECHA = date;
    UMS::HSUSO = dec(hours);
    UMS::DESCRIPCION = text;
    return Access::USOMOTSE.Insert() == Benign ? qint32(UMS::NROINTUSOSEC.get()) : 0;
}

// Leaves the use in the USOMOTSE buffer, which is where the change and delete requests,
// deleteEngineUse() and UseAsOpened::fromBuffer() find the use they work on. It has to be called
// again before each of them, because a save or another read may have changed the buffer.
bool readUse(qint32 id)
{
    USOMOTSE.clear();
    UMS::NROINTUSOSEC = id;
    return Access::USOMOTSE.TryFetch(UMS::PORNROINTUSOMOT) == Benign;
}

// Counts the records of the whole table, whatever their boat or engine, so an expected figure has
// to include the rows of every owner the test created.
int rows(db::Table& table)
{
    return int(table.access().Records());
}

ui::ListWindow& asList(ui::Window& w)
{
    return *dynamic_cast<ui::ListWindow*>(&w);
}

// The uses form called as the uses list calls it, with the engine in its buffer.
void callUseForm(test::WindowScript& script, qint32 engine, int request, const test::WindowScript::Action& action)
{
    // The order matters: the engine must be in the buffer, the request set and the action queued
    // before callProcedure, which runs the window to its end. Only MOTORSEC is read here, so a use
    // read by the caller is still in its own buffer for a change request. A failed check returns
    // from this helper alone, not from the test that called it.
    QVERIFY(readEngine(engine));
    GLOBALREQUEST = request;
    script.then(useForm, action);
    ui::callProcedure(useForm);
}

void typeHours(const char* hours)
{
    // the form the script is driving is the active modal window
    auto* form = dynamic_cast<ui::FormWindow*>(QApplication::activeModalWidget());
    // Without a form on screen this returns before anything is typed or clicked, and the failure
    // is recorded at this line.
    QVERIFY(form);
    test::type(*form, UMS::HSUSO, QString::fromLatin1(hours));
    test::click(*form, QStringLiteral("OK"));
}

QStringList listColumn(ui::BrowseList& l, int column)
{
    QStringList cells;
    for (int r = 0; r < l.rowCount(); ++r)
        cells << l.cellText(r, column).trimmed();
    return cells;
}

} // namespace

class SecondaryEnginesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, so an opener set during one
    // can't carry over into the next.
    void cleanup() { boats::setAttachmentOpener({}); }
    void counterMoves_data();
    void counterMoves();
    void usesMoveTheCounter();
    void newUseIsOfTheEngineAndItsBoat();
    void movedUseAndEngineGone();
    void refusedEngineWriteWritesNothing();
    void useChangedElsewhereGoesOnFromItAsStored();
    void killedSavesKeepUsesAndCounterInStep();
    void period_data();
    void period();
    void deletingAUseFromTheList();
    void engineList();
    void engineListNeedsACurrentBoat();
    void deletingAnEngine_data();
    void deletingAnEngine();
    void unknownSupplierOpensTheSupplierList();
    void newEngineWithAPartAsksBeforeCancelling();
    void viewers();
    void viewerAddsWithTheOwnersLinkOnly();
};

// Engine 0 stands for no engine on either side: as the opened engine it describes a new use, as
// the engine now it describes a deleted one. The last column lists the expected moves as
// engine:hours, separated by blanks, in the order in which they must come; an empty text means no
// move at all.
void SecondaryEnginesTest::counterMoves_data()
{
    QTest::addColumn<qint32>("openedEngine");
    QTest::addColumn<QString>("openedHours");
    QTest::addColumn<qint32>("engine");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("moves");
    QTest::newRow("a new use") << 0 << "0" << 7 << "2.50" << "7:2.50";
    QTest::newRow("hours raised") << 7 << "2.50" << 7 << "3.00" << "7:0.50";
    QTest::newRow("hours lowered") << 7 << "3.00" << 7 << "1.00" << "7:-2.00";
    QTest::newRow("unchanged") << 7 << "3.00" << 7 << "3.00" << "";
    QTest::newRow("plain decimals") << 7 << "1.45" << 7 << "1.75" << "7:0.30";
    // Changing the engine gives two moves and not a difference: engine 7 loses the 2.00 hours it
    // was credited with when the form opened, and engine 8 gains the full 2.50 typed now. The old
    // engine comes first.
    QTest::newRow("moved to another engine") << 7 << "2.00" << 8 << "2.50" << "7:-2.00 8:2.50";
    QTest::newRow("deleted") << 7 << "3.00" << 0 << "0" << "7:-3.00";
    QTest::newRow("a new use of no engine") << 0 << "0" << 0 << "4.00" << "";
}

void SecondaryEnginesTest::counterMoves()
{
    QFETCH(qint32, openedEngine);
    QFETCH(QString, openedHours);
    QFETCH(qint32, engine);
    QFETCH(QString, hours);
    QFETCH(QString, moves);
    QStringList got;
    const boats::UseAsOpened opened{.engine = openedEngine, .hours = dec(qPrintable(openedHours))};
    for (const boats::CounterMove& m : boats::counterMoves(opened, engine, dec(qPrintable(hours))))
        got << QStringLiteral("%1:%2").arg(m.engine).arg(m.hours.rescaled(2).toString());
    // An empty list of moves joins to an empty text, which is what the "unchanged" and "no engine"
    // rows expect. The hours are brought to two decimals before they are printed, so that the text
    // can be compared with the column as written.
    QCOMPARE(got.join(u' '), moves);
}

// Added, changed and deleted through the form, as the uses list calls it: the
// counter follows by plain two-decimal hours, and can go below zero.
void SecondaryEnginesTest::usesMoveTheCounter()
{
    test::Fixture fixture;
    const Fleet f;
    test::WindowScript script;
    callUseForm(script, f.engineA, sys::InsertRecord, [](ui::Window&) { typeHours("2.50"); });
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // The buffer still holds the saved use after the form closes, so its number can be taken from
    // there without a search.
    const qint32 use = qint32(UMS::NROINTUSOSEC.get());
    QCOMPARE(counter(f.engineA), QStringLiteral("12.50"));

    QVERIFY(readUse(use));
    callUseForm(script, f.engineA, sys::ChangeRecord, [](ui::Window&) { typeHours("3.00"); });
    QCOMPARE(counter(f.engineA), QStringLiteral("13.00"));

    // cancelling moves nothing
    QVERIFY(readUse(use));
    // The 9 typed here is dropped, so the counter must stay at the 13.00 reached by the change
    // from 2.50 to 3.00 (12.50 + 0.50).
    callUseForm(script, f.engineA, sys::ChangeRecord, [](ui::Window& w) {
        test::type(asForm(w), UMS::HSUSO, QStringLiteral("9"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    QCOMPARE(counter(f.engineA), QStringLiteral("13.00"));

    QVERIFY(readUse(use));
    // The answer has to be queued before the call, as the question is asked inside it. No window
    // is scripted for the delete request: it asks its message and ends. The use held 3.00 hours,
    // so the counter goes from 13.00 back to 10.00.
    fixture.port().answerYes();
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(useForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(fixture.port().messages().size(), 1);   // message 9
    QCOMPARE(counter(f.engineA), QStringLiteral("10.00"));
    QCOMPARE(rows(USOMOTSE), 0);

    // 1.45 + 0.30 is 1.75 on a counter of hours as plain decimals
    callUseForm(script, f.engineB, sys::InsertRecord, [](ui::Window&) { typeHours("1.45"); });
    callUseForm(script, f.engineB, sys::InsertRecord, [](ui::Window&) { typeHours("0.30"); });
    QCOMPARE(counter(f.engineB), QStringLiteral("1.75"));

    // a use larger than the counter, deleted: the counter goes below zero
    const qint32 big = addUse(f.engineA, db::today(), "25.00");
    QVERIFY(readUse(big));
    fixture.port().answerYes();
    QVERIFY(boats::deleteEngineUse());
    QCOMPARE(counter(f.engineA), QStringLiteral("-15.00"));
    // No to message 9 deletes nothing
    const qint32 kept = addUse(f.engineB, db::today(), "1.00");
    QVERIFY(readUse(kept));
    fixture.port().answerNo();
    QVERIFY(!boats::deleteEngineUse());
    QVERIFY(readUse(kept));
    QCOMPARE(counter(f.engineB), QStringLiteral("1.75"));
}

void SecondaryEnginesTest::newUseIsOfTheEngineAndItsBoat()
{
    test::Fixture fixture;
    const Fleet f;
    // With Gaviota as the current boat, a form that took the boat from GLO::NROINTERNO would store
    // the wrong one. The use must get Alondra's number, which is the boat of the engine in the
    // buffer.
    GLO::NROINTERNO = regdata::addBoat(QStringLiteral("Gaviota"));   // another boat is current
    test::WindowScript script;
    callUseForm(script, f.engineA, sys::InsertRecord, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Usos de motores y/o generadores"));
        QCOMPARE(test::entry(asForm(w), UMS::FECHA)->text(),
                 ui::Picture(QStringLiteral("@d06b")).formatDate(db::today()));
        test::click(w, QStringLiteral("OK"));
    });
    // Read from the buffer after OK, so these are the values the form saved without the user
    // having typed any of them.
    QCOMPARE(qint32(UMS::CODIDENTSEC.get()), f.engineA);
    QCOMPARE(qint32(UMS::CODIDENT.get()), f.boat);
    QCOMPARE(qint32(UMS::CODIDENTVIAJE.get()), 0);
    QCOMPARE(qint32(UMS::FECHA.get()), db::today());
}

// A use moved to another engine takes its hours along; a use whose engine is gone
// moves no counter.
void SecondaryEnginesTest::movedUseAndEngineGone()
{
    test::Fixture fixture;
    const Fleet f;
    const qint32 use = addUse(f.engineA, db::today(), "2.00");
    QVERIFY(readUse(use));
    // The snapshot must be taken before the buffer is edited, since it is what tells saveEngineUse
    // which engine to take hours from and how many. Here it holds engine A and 2.00, so A goes
    // from 10.00 to 8.00 and B from 0 to 2.50.
    const boats::UseAsOpened opened = boats::UseAsOpened::fromBuffer();
    UMS::CODIDENTSEC = f.engineB;
    UMS::HSUSO = dec("2.50");
    // The caller supplies the write of the use as a function that tells whether it succeeded, and
    // saveEngineUse joins it with the counter moves.
    QVERIFY(boats::saveEngineUse(opened, [] { return Relate::USOMOTSE.Update(test::versionNow(Access::USOMOTSE)) == Benign; }));
    QCOMPARE(counter(f.engineA), QStringLiteral("8.00"));
    QCOMPARE(counter(f.engineB), QStringLiteral("2.50"));

    QVERIFY(readUse(use));
    // A fresh snapshot, now engine B with 2.50 hours. The first one would take the hours from
    // engine A again.
    const boats::UseAsOpened again = boats::UseAsOpened::fromBuffer();
    // No engine has this number. The save still succeeds: B gives back its 2.50 and ends at 0.00,
    // and the other half of the move has no counter to go to. Deleting the use afterwards works
    // too, with the usual question as its single message.
    UMS::CODIDENTSEC = 999;
    QVERIFY(boats::saveEngineUse(again, [] { return Relate::USOMOTSE.Update(test::versionNow(Access::USOMOTSE)) == Benign; }));
    QCOMPARE(counter(f.engineB), QStringLiteral("0.00"));
    QVERIFY(readUse(use));
    fixture.port().answerYes();
    QVERIFY(boats::deleteEngineUse());
    QCOMPARE(rows(USOMOTSE), 0);
    QVERIFY(fixture.port().texts().size() == 1);
}

// The engine stored with a fuel its rule refuses: the engine's write is refused
// with its message, the use is not written either, and the form stays open to be
// corrected or cancelled.
void SecondaryEnginesTest::refusedEngineWriteWritesNothing()
{
    test::Fixture fixture;
    const Fleet f;
    // Written straight through SQLite because an ordinary update of the engine would be refused by
    // the very rule the test needs broken. The engine is then at fault only when the save of a use
    // tries to write its counter.
    const QByteArray sql = "UPDATE " + MOTORSEC.access().sqlTable().toUtf8()
        + " SET TIPOCOMB='X' WHERE CODIDENTSEC=" + QByteArray::number(f.engineA);
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    test::WindowScript script;
    bool stayed = false;
    callUseForm(script, f.engineA, sys::InsertRecord, [&](ui::Window& w) {
        test::type(asForm(w), UMS::DESCRIPCION, QStringLiteral("Carga de baterías"));
        test::type(asForm(w), UMS::HSUSO, QStringLiteral("2.50"));
        test::click(w, QStringLiteral("OK"));
        // Kept in a variable of the test and checked after the call: had the action not run, or
        // had it stopped early, it would still be false and the test would fail.
        stayed = w.isVisible();
        QCOMPARE(fixture.port().messages().size(), 1);
        // saved again: refused again, nothing written twice
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().messages().size(), 2);
        test::click(w, QStringLiteral("Cancelar"));
    });
    QVERIFY(stayed);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    // The use and the counter are one transaction, so the refusal of the engine's write must leave
    // no use behind, not even after two attempts, and the counter at its starting 10.00.
    QCOMPARE(rows(USOMOTSE), 0);
    QCOMPARE(counter(f.engineA), QStringLiteral("10.00"));
}

// A use changed by another station while its form was open (its hours from 2.00
// to 3.00, the engine's counter moved with them): OK says so (message 7) and shows
// the use as stored now; Ctrl+' brings back the hours typed, and the next OK moves
// the counter from the hours stored, not from those the form first read.
void SecondaryEnginesTest::useChangedElsewhereGoesOnFromItAsStored()
{
    test::Fixture fixture;
    const Fleet f;
    const qint32 use = addUse(f.engineA, db::today(), "2.00", QStringLiteral("Carga de baterías"));
    QVERIFY(use);
    QVERIFY(readUse(use));
    test::WindowScript script;
    callUseForm(script, f.engineA, sys::ChangeRecord, [&](ui::Window& w) {
        test::type(asForm(w), UMS::HSUSO, QStringLiteral("5.00"));
        {
            // The other station is played in this same process, through the same buffers that the
            // open form is using. The two KeptFile guards span these reads and writes, and the
            // block has to close before OK is clicked, so that the form carries on with its own
            // records.
            const db::KeptFile uses(Access::USOMOTSE), engines(Access::MOTORSEC);
            QVERIFY(readUse(use));
            UMS::HSUSO = dec("3.00");
            QCOMPARE(Access::USOMOTSE.Update(test::versionNow(Access::USOMOTSE)), Benign);
            QVERIFY(readEngine(f.engineA));
            // The other station's change is complete: the use goes up by 1.00 hour, so the counter
            // goes from 10.00 to 11.00 with it.
            MTS::HSACTUAL = dec("11.00");
            QCOMPARE(Access::MOTORSEC.Update(test::versionNow(Access::MOTORSEC)), Benign);
        }
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no Actualizado")});
        QLineEdit* hours = test::entry(asForm(w), UMS::HSUSO);
        QCOMPARE(hours->text().trimmed(), QStringLiteral("3.00"));
        hours->setFocus();
        QTest::keyClick(hours, Qt::Key_Apostrophe, Qt::ControlModifier);
        QCOMPARE(hours->text().trimmed(), QStringLiteral("5.00"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY(readUse(use));
    QCOMPARE(UMS::HSUSO.get().toString(), QStringLiteral("5.00"));
    // The counter stood at 11.00 and the stored hours at 3.00, so 5.00 adds 2.00 and gives 13.00.
    // Counting from the 2.00 first read would add 3.00 and give 14.00, with one hour counted
    // twice.
    QCOMPARE(counter(f.engineA), QStringLiteral("13.00"));
}

// Saves and deletes killed at every write, then a normal start: every engine's
// counter is its starting hours plus the hours of its uses, and the kills, in
// turn, found the two engines as before and as after each of the worker's
// transactions.
void SecondaryEnginesTest::killedSavesKeepUsesAndCounterInStep()
{
    QStringList outcomes;   // the two counters after each run, each change once
    // A Fleet can be built only once a fixture is open, and every run has its own, so prepare
    // fills this anew each time. The worker gets the folder and the two engine numbers as
    // arguments, and check uses the same fleet for its sums.
    std::optional<Fleet> fleet;
    const auto prepare = [&](test::Fixture& fixture) {
        fleet.emplace();
        return QStringList{fixture.folder(), QString::number(fleet->engineA), QString::number(fleet->engineB)};
    };
    const auto check = [&](test::Fixture&, bool) {
        const Fleet& f = *fleet;
        // Must come before the counting, because rows that a killed process added in advance and
        // didn't finish would otherwise still be in the tables.
        db::removePreAddedLeftovers();   // the next start
        const QList<std::pair<qint32, db::Dec>> starts{{f.engineA, dec("10.00")}, {f.engineB, db::Dec()}};
        for (const auto& [engine, start] : starts) {
            db::Dec sum = start;
            USOMOTSE.clear();
            UMS::CODIDENTSEC = engine;
            // The uses are read in the order of this key from the engine set in the buffer. The
            // loop ends at the first use of another engine or at the end of the file, so an engine
            // without uses keeps its starting hours as the sum.
            Access::USOMOTSE.SetKeyFrom(UMS::PORMOTORSEC);
            while (Access::USOMOTSE.Next() == Benign && UMS::CODIDENTSEC.get() == engine)
                sum += UMS::HSUSO.get();
            QCOMPARE(counter(engine), sum.rescaled(2).toString());
        }
        const QString outcome = counter(f.engineA) + QLatin1Char('/') + counter(f.engineB);
        // Only repeats in a row are dropped. A state that comes back later is listed again, as
        // 10.00/1.00 is once the second use of engine A has been deleted.
        if (outcomes.isEmpty() || outcomes.last() != outcome)
            outcomes << outcome;
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("engine_use_kill_worker"), prepare, check, 40));
    // a new use of A, moved to B, a new one of A deleted, a new one of B
    QCOMPARE(outcomes, (QStringList{"10.00/0.00", "12.50/0.00", "10.00/1.00", "10.75/1.00", "10.00/1.00",
                                    "10.00/4.00"}));
}

void SecondaryEnginesTest::period_data()
{
    // The action is empty, the caption of a button to click, or one of two words that period()
    // turns into a start date to type. The uses shown are named by their descriptions, in the
    // order of the list.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("this month to today") << "" << QStringList{"hoy"};
    QTest::newRow("history to today") << "Historial hasta hoy" << QStringList{"mes pasado", "hoy"};
    QTest::newRow("start after end") << "after" << QStringList{};
    QTest::newRow("from last month") << "last month" << QStringList{"mes pasado", "hoy"};
}

void SecondaryEnginesTest::period()
{
    QFETCH(QString, action);
    QFETCH(QStringList, shown);
    test::Fixture fixture;
    const Fleet f;
    const qint32 today = db::today();
    const qint32 firstOfMonth = db::dayNumber(db::yearOf(today), db::monthOf(today), 1);
    // The four uses sit around the edges of the period: the last day before this month, today,
    // tomorrow, and today on another engine. The last two must not appear in any row. On the first
    // of a month the start and today are the same day, and "hoy" is still inside.
    addUse(f.engineA, firstOfMonth - 1, "1", QStringLiteral("mes pasado"));
    addUse(f.engineA, today, "1", QStringLiteral("hoy"));
    addUse(f.engineA, today + 1, "1", QStringLiteral("mañana"));
    addUse(f.engineB, today, "1", QStringLiteral("otro motor"));
    QVERIFY(readEngine(f.engineA));
    test::WindowScript script;
    script.then(useList, [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        const QList<ui::VariableEntry*> dates = w.findChildren<ui::VariableEntry*>();
        // The checks below rely on the first entry being the start of the period and the second
        // its end, which the two opening values confirm.
        QCOMPARE(dates.size(), 2);
        const ui::Picture picture(QStringLiteral("@d06b"));
        QCOMPARE(dates[0]->text(), picture.formatDate(firstOfMonth));
        QCOMPARE(dates[1]->text(), picture.formatDate(today));
        // Replaces the whole date and ends with Return so that the entry takes it. A start of
        // today + 2 lies after the end and empties the list; firstOfMonth - 20 falls in the
        // previous month whatever its length, before the use dated firstOfMonth - 1.
        const auto typeDate = [](ui::VariableEntry* entry, qint32 day) {
            entry->setFocus();
            entry->selectAll();
            QTest::keyClicks(entry, ui::Picture(QStringLiteral("@d06b")).formatDate(day));
            QTest::keyClick(entry, Qt::Key_Return);
        };
        if (action == "Historial hasta hoy")
            test::click(w, action);
        else if (action == "after")
            typeDate(dates[0], today + 2);
        else if (action == "last month")
            typeDate(dates[0], firstOfMonth - 20);
        QCOMPARE(listColumn(l.list(), 1), shown);
        // The change button follows the list: with no use in the period there is nothing to
        // change, so it must be disabled.
        QCOMPARE(l.changeButton()->isEnabled(), !shown.isEmpty());
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(useList);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

// From the list: the form deletes after message 9, and the engine above the list
// shows the counter moved.
void SecondaryEnginesTest::deletingAUseFromTheList()
{
    test::Fixture fixture;
    const Fleet f;
    addUse(f.engineA, db::today(), "2.50");
    QVERIFY(readEngine(f.engineA));
    // addUse left the counter at 10.00, so the 2.50 hours are added by hand. Use and counter then
    // agree before the list opens.
    MTS::HSACTUAL = dec("12.50");
    QCOMPARE(Access::MOTORSEC.Update(test::versionNow(Access::MOTORSEC)), Benign);
    test::WindowScript script;
    script.then(useList, [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        // Finds the hours by their look: the first line edit whose text has a decimal point and no
        // slash, which passes over the dates. Another decimal field in this window could be picked
        // up in its place.
        const auto hoursShown = [&w] {
            for (QLineEdit* e : w.findChildren<QLineEdit*>())
                if (e->text().contains(u'.') && !e->text().contains(u'/'))
                    return e->text();
            return QString();
        };
        QCOMPARE(hoursShown(), QStringLiteral("12.50"));
        // Insert and Delete keys do nothing
        l.list().tableView()->setFocus();
        QTest::keyClick(l.list().tableView(), Qt::Key_Delete);
        QTest::keyClick(l.list().tableView(), Qt::Key_Insert);
        QCOMPARE(l.list().rowCount(), 1);
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(l.list().rowCount(), 1);
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(l.list().rowCount(), 0);
        QCOMPARE(hoursShown(), QStringLiteral("10.00"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(useList);
    // Two messages for the two clicks on "Eliminar", the first answered No. The Delete and Insert
    // keys asked nothing.
    QCOMPARE(fixture.port().messages().size(), 2);
    QCOMPARE(counter(f.engineA), QStringLiteral("10.00"));
}

// The current boat's engines, installed or not, with where each is or when it
// left; the highlighted engine's details below; the keys inert.
void SecondaryEnginesTest::engineList()
{
    test::Fixture fixture;
    const Fleet f;
    SECTORES.clear();
    SEC::CODIDENT = f.boat;
    SEC::DESCRIPCION = QStringLiteral("Sala de máquinas");
    QCOMPARE(Access::SECTORES.Insert(), Benign);
    QVERIFY(readEngine(f.engineA));
    MTS::CODIDENTSECTO = SEC::CODIDENTSECTO.get();
    QVERIFY(test::supplierNamed(QStringLiteral("Náutica Sur")));
    MTS::FABRICANTE = QStringLiteral("Náutica Sur");
    QCOMPARE(Access::MOTORSEC.Update(test::versionNow(Access::MOTORSEC)), Benign);
    QVERIFY(readEngine(f.engineB));
    // Engine B gets a leaving date and a sector as well, to show that the date wins: its row tells
    // when it left and not the sector, while engine A, which has no date, shows the sector.
    MTS::FECBAJA = db::dayNumber(2024, 3, 5);
    MTS::CODIDENTSECTO = SEC::CODIDENTSECTO.get();
    QCOMPARE(Access::MOTORSEC.Update(test::versionNow(Access::MOTORSEC)), Benign);
    // An engine of the same class on another boat, which must stay out of the list: the row count
    // expected below is 2 although the table holds three.
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    regdata::addSecondaryEngine(other, f.generator);
    GLO::NROINTERNO = f.boat;
    test::WindowScript script;
    script.then(engineListProcedure, [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Motores secundarios del Alondra"));
        QCOMPARE(l.list().rowCount(), 2);
        QCOMPARE(listColumn(l.list(), 5), (QStringList{"Sala de máquinas", "Desintalado el 05/03/2024"}));
        QCOMPARE(listColumn(l.list(), 2), (QStringList{"", ""}));   // no year: blank
        QCOMPARE(l.list().headerGroup(2), QStringLiteral("Modelo"));
        // the sector's buffer was not written with the computed text
        QCOMPARE(SEC::DESCRIPCION.get(), QStringLiteral("Sala de máquinas"));
        QVERIFY(!l.selectButton()->isVisible());
        l.list().setCurrentIndex(0);
        bool supplierShown = false;
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            supplierShown = supplierShown || e->text() == QStringLiteral("Náutica Sur");
        QVERIFY(supplierShown);
        QTest::keyClick(l.list().tableView(), Qt::Key_Delete);
        QTest::keyClick(l.list().tableView(), Qt::Key_Insert);
        QCOMPARE(l.list().rowCount(), 2);
        QCOMPARE(test::button(w, QStringLiteral("Imprimir"))->toolTip(),
                 QStringLiteral("Presione para imprimir listado detallado "));
        test::click(w, QStringLiteral("Cerrar"));
    });
    // The request is cleared so that the list opens for browsing and not to pick an engine, which
    // is why the select button is hidden.
    GLOBALREQUEST = 0;
    ui::callProcedure(engineListProcedure);
    QVERIFY(fixture.port().isEmpty());
    KELN_VERIFY_WINDOWS(script);

    // on an empty list "Ver usos" and "Ver fotos/imágenes" have nothing to show
    GLO::NROINTERNO = regdata::addBoat(QStringLiteral("Vacío"));
    script.then(engineListProcedure, [&](ui::Window& w) {
        QVERIFY(!test::button(w, QStringLiteral("Ver usos"))->isEnabled());
        QVERIFY(!test::button(w, QStringLiteral("Ver fotos/imágenes"))->isEnabled());
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(engineListProcedure);
}

void SecondaryEnginesTest::engineListNeedsACurrentBoat()
{
    // No Fleet is created here, so there is no current boat. The procedure must give its one
    // message and return without opening a window.
    test::Fixture fixture;
    test::WindowScript script;
    GLOBALREQUEST = 0;
    ui::callProcedure(engineListProcedure);
    QCOMPARE(script.opened(), QStringList());
    QCOMPARE(fixture.port().messages().size(), 1);
}

void SecondaryEnginesTest::deletingAnEngine_data()
{
    QTest::addColumn<bool>("withPart");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("enginesLeft");
    QTest::newRow("No keeps it") << false << false << 2;
    QTest::newRow("Yes: with its uses, plan rows and files") << false << true << 1;
    QTest::newRow("a part refuses it") << true << true << 2;
}

void SecondaryEnginesTest::deletingAnEngine()
{
    QFETCH(bool, withPart);
    QFETCH(bool, yes);
    QFETCH(int, enginesLeft);
    test::Fixture fixture;
    const Fleet f;
    addUse(f.engineA, db::today(), "1");
    regdata::addAttachment({{&FIB::CODIDENTSEC, f.engineA}}, QStringLiteral("manual.pdf"), QStringLiteral("Manual"));
    PROGMANT.clear();
    PRO::CODIDENT = f.boat;
    PRO::CODIDENTSEC = f.engineA;
    QCOMPARE(Access::PROGMANT.Insert(), Benign);
    if (withPart) {
        PARTES.clear();
        PAR::CODIDENTSEC = f.engineA;
        QCOMPARE(Access::PARTES.Insert(), Benign);
    }
    GLO::NROINTERNO = f.boat;
    test::WindowScript script;
    script.then(engineListProcedure, [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        l.list().setCurrentIndex(0);
        // Both answers are queued in advance. A No ends at the first question, while a Yes leads
        // to the second, which gets a Yes too. With a part nothing is queued, so a question asked
        // in that case would count as unexpected.
        if (!withPart)
            fixture.port().answer({yes, yes});
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(l.list().rowCount(), enginesLeft);
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(engineListProcedure);
    QCOMPARE(rows(MOTORSEC), enginesLeft);
    // The use, the attachment and the plan row all belong to engine A, so each table keeps its one
    // row when both engines remain and is empty when A has gone.
    const int left = enginesLeft == 2 ? 1 : 0;
    QCOMPARE(rows(USOMOTSE), left);
    QCOMPARE(rows(FOTOS), left);
    QCOMPARE(rows(PROGMANT), left);
    // a part refuses it before anything is asked; a Yes is asked again, naming what goes
    QStringList asked{withPart ? "Error de Integridad Referencial (Borrado)" : "Confirmar Borrado"};
    if (yes && !withPart)
        asked << "Eliminar motor secundario";
    QCOMPARE(fixture.port().captions(), asked);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

// A supplier typed that the register lacks opens the supplier list; the one picked
// replaces the typed name.
void SecondaryEnginesTest::unknownSupplierOpensTheSupplierList()
{
    test::Fixture fixture;
    const Fleet f;
    // The only supplier in the register, so it is the row that "&Seleccionar" picks when the list
    // opens, with no need to move the highlight.
    PROVEEDOR.clear();
    PRV::RAZSOC = QStringLiteral("Náutica Sur");
    QCOMPARE(Access::PROVEEDOR.Insert(), Benign);
    QVERIFY(readEngine(f.engineA));
    test::WindowScript script;
    script.then(engineForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        test::type(form, MTS::FABRICANTE, QStringLiteral("Nautica Nte"));
        test::click(w, QStringLiteral("OK"));
    });
    // This window opens while the form's own action is still inside its click on OK. Picking the
    // supplier also completes that save: OK isn't clicked a second time, yet the name is stored.
    script.then(QStringLiteral("BrowseProveedores"), [](ui::Window& w) {
        test::click(w, QStringLiteral("&Seleccionar"));
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(engineForm);
    QCOMPARE(script.opened(), (QStringList{engineForm, QStringLiteral("BrowseProveedores")}));
    QVERIFY(readEngine(f.engineA));
    QCOMPARE(MTS::FABRICANTE.get(), QStringLiteral("Náutica Sur"));
}

// A new engine to which a part was added: cancelling asks whether the part goes
// with it; No keeps the form open.
void SecondaryEnginesTest::newEngineWithAPartAsksBeforeCancelling()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    test::WindowScript script;
    script.then(engineForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        // The new engine has its number while the form is still open and unsaved, which is what
        // lets a part be linked to it before OK.
        const qint32 engine = qint32(MTS::CODIDENTSEC.get());
        QCOMPARE(qint32(MTS::CODIDENT.get()), boat);
        PARTES.clear();
        PAR::CODIDENTSEC = engine;
        QCOMPARE(Access::PARTES.Insert(), Benign);
        fixture.port().answerNo();
        test::click(form, QStringLiteral("Cancelar"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Cancelar ingreso de motor secundario"));
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("Se cargaron repuestos para este motor secundario.|"
                                "¿Desea eliminarlos junto con el motor?"));
        fixture.port().answerYes();
        test::click(form, QStringLiteral("Cancelar"));
    });
    // Supplies the boat for the new record and has to stay alive during the call. The form's
    // action confirms at its start that the value arrived.
    const ui::NewRecordValues values(MOTORSEC, [boat] { MTS::CODIDENT = boat; });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(engineForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    // After the Yes, neither the part nor the engine entered in advance may remain in the store.
    QCOMPARE(rows(MOTORSEC), 0);
    QCOMPARE(rows(PARTES), 0);
}

// The viewers: titled by their owner, no preview until the box is cleared, the open
// button named by the extension as stored and hidden for a blank path, "Cambiar"
// and "Eliminar" disabled on an empty list.
void SecondaryEnginesTest::viewers()
{
    test::Fixture fixture;
    const Fleet f;
    regdata::addAttachment({{&FIB::CODIDENTSEC, f.engineA}}, QStringLiteral("fotos/GENERADOR.JPG"),
                           QStringLiteral("Foto"));
    // An attachment with no path, to have a row for which there is nothing to open.
    regdata::addAttachment({{&FIB::CODIDENTSEC, f.engineA}}, QString(), QStringLiteral("Sin archivo"));
    QVERIFY(readEngine(f.engineA));
    test::WindowScript script;
    script.then(QStringLiteral("VerFotosMotorSec"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Generador"));
        auto* files = w.findChild<boats::AttachmentPanel*>();
        QVERIFY(files);
        QVERIFY(files->noPreviewBox()->isChecked());
        QVERIFY(files->fileName()->isReadOnly());
        QVERIFY(!test::button(w, QStringLiteral("&Seleccionar"))->isVisible());
        ui::BrowseList& l = files->rows();
        l.setCurrentIndex(0);
        QCOMPARE(files->fileName()->text(), QStringLiteral("fotos/GENERADOR.JPG"));
        QCOMPARE(files->openButton()->text(), QStringLiteral("Editar objeto"));
        QVERIFY(files->openButton()->isVisibleTo(&w));
        QCOMPARE(files->openButton()->toolTip(),
                 QStringLiteral("Si el archivo seleccionado es un archivo de sonido o video,\n"
                                "se reproduce usando el reproductor multimedia por defecto."));
        l.setCurrentIndex(1);
        QVERIFY(!files->openButton()->isVisibleTo(&w));
        // The row without a path can still be changed, so that a file can be given to it; only the
        // open button goes away.
        QVERIFY(files->list().changeButton()->isEnabled());
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(QStringLiteral("VerFotosMotorSec"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);

    // The name is stored with trailing blanks and the title must come without them. The viewer
    // finds its owner in the buffer as addEquipment left it, so nothing may read another equipment
    // record in between.
    regdata::addEquipment(f.boat, QStringLiteral("Radar   "));
    script.then(QStringLiteral("VerFotosEquipamiento"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Radar"));
        auto* files = w.findChild<boats::AttachmentPanel*>();
        QVERIFY(files->rows().isEmpty());
        QVERIFY(!files->list().changeButton()->isEnabled());
        QVERIFY(!files->list().deleteButton()->isEnabled());
        QVERIFY(!files->openButton()->isVisibleTo(&w));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(QStringLiteral("VerFotosEquipamiento"));
}

void SecondaryEnginesTest::viewerAddsWithTheOwnersLinkOnly()
{
    test::Fixture fixture;
    const Fleet f;
    const qint32 radio = regdata::addClass(QStringLiteral("Radio VHF"));
    const qint32 accessory = regdata::addAccessory(f.boat, radio, QStringLiteral("Icom"));
    test::WindowScript script;
    script.then(QStringLiteral("VerFotosAccesorios"), [&](ui::Window& w) {
        // The title is the accessory's class and not "Icom", the text given to the accessory
        // itself.
        QCOMPARE(w.windowTitle(), QStringLiteral("Radio VHF"));
        test::click(w, QStringLiteral("Agregar"));
        QCOMPARE(w.findChild<boats::AttachmentPanel*>()->rows().rowCount(), 1);
        test::click(w, QStringLiteral("Cerrar"));
    });
    script.then(QStringLiteral("UpdateFotosAccesorios"), [](ui::Window& w) {
        test::type(asForm(w), FIB::FOTO, QStringLiteral("manual.pdf"));
        test::click(w, QStringLiteral("OK"));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(QStringLiteral("VerFotosAccesorios"));
    const QList<regdata::Attachment> stored = regdata::attachments();
    QCOMPARE(stored.size(), 1);
    // Goes through every link of the stored attachment: the one at index 1 must hold the accessory
    // and the others must be 0, so that the file doesn't turn up under another kind of owner as
    // well.
    for (int i = 0; i < stored[0].links.size(); ++i)
        QCOMPARE(stored[0].links[i], i == 1 ? accessory : 0);
}

KELN_TEST_MAIN(SecondaryEnginesTest)
#include "tst_secondary_engines.moc"
