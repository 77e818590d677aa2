// Another boat's records, with a third boat current (addOtherBoats: the Aguila, with
// components of its own). Every window one window calls on a record of another boat
// than the current one (a form, a pick list, a step), as the walk finds them from the
// menus and panels on the sample logbook, a list's row of another boat highlighted
// as a user who works on it does (the boats' sheets with their engines, legs, parts
// and accessories, the parts of every boat, the voyages of every boat, a query's
// detail, the incidents register, the obligations), is opened as the user opens it,
// each pick list it offers answered with a record it lists, and confirmed:
// - a pick list called from a record that names a boat in its title names that
//   record's boat, lists that boat's records alone and opens on the record the
//   caller names (a list of every boat's records names no boat and each row's);
// - every stored row keeps the boats it named, and a row added names one boat.
// And every record the program makes for the current boat (the declarations of
// boats::CurrentBoatRecord, taken from the program) is made as its window makes it,
// with another boat's records about, and is the current boat's.
//
// The oracle reads whose a row is from the data alone (boats_of_rows.h).
#include "testsupport/test_main.h"
#include "boats_of_rows.h"
#include "walk_sample.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/rows_read.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/orphans.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <sqlite3.h>

using namespace test::walk;
using namespace shelltest;

class OtherBoatsRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void everyCallOnAnotherBoatsRecordKeepsItsBoat_data();
    void everyCallOnAnotherBoatsRecordKeepsItsBoat();
    void everyRecordOfTheCurrentBoatIsANewOne_data();
    void everyRecordOfTheCurrentBoatIsANewOne();
};

namespace {

// The boats of the record a window works on as it calls another through a trigger: a
// form's own, else the row highlighted in the trigger's list, else (a window of
// neither kind) what was read to reach it.
QSet<qint64> recordBoatsOf(ui::Window& w, const Trigger& t, const db::RowsRead* onTheWay)
{
    const ui::InRecordsOf in(&w);
    if (auto* form = qobject_cast<ui::FormWindow*>(&w))
        return boatsOfBuffer(form->table());
    if (ui::BrowseList* list = listOf(w, t); list && list->currentIndex() >= 0)
        if (const qint64 row = list->rowidAt(list->currentIndex()); row != 0)
            return boatsOfRow(list->table(), row);
    return boatsShownBy(w, onTheWay);
}

// Whether a window shows a record of another boat than `current` to work on: its own
// record, or a row of one of its lists (which a call highlights, as rowOfAnotherBoat),
// or, a window of neither kind (a voyage's detail), what was read to reach it.
bool onAnotherBoat(ui::Window& w, qint64 current, const db::RowsRead* onTheWay)
{
    const ui::InRecordsOf in(&w);
    auto* form = qobject_cast<ui::FormWindow*>(&w);
    const QList<ui::BrowseList*> lists = w.findChildren<ui::BrowseList*>();
    QSet<qint64> boats;
    if (form)
        boats = boatsOfBuffer(form->table());
    else if (lists.isEmpty())
        boats = boatsShownBy(w, onTheWay);
    boats.remove(current);
    if (!boats.isEmpty())
        return true;
    for (ui::BrowseList* list : lists)
        if (rowOfAnotherBoat(*list, current) >= 0)
            return true;
    return false;
}

// The sample logbook with two boats more, the third current (addOtherBoats), and
// the walk's driver, which fills in a form it is given as the walk does.
struct ThreeBoats {
    explicit ThreeBoats(const Survey& survey)
        : current((addSample(), (void)test::orphans::links(), addOtherBoats())), driver(fixture, rules()),
          filler(driver, survey)
    {
        driver.fill = [this](ui::FormWindow& f) {
            filler.typeAll(f, 9, f.procedureName());
            filler.ok(f, f.procedureName());
        };
    }

    test::Fixture fixture;
    const qint64 current;
    Driver driver;
    Walk filler;
};

// The windows the walk finds from the menus and panels, the third boat current:
// those that show another boat's records as they open first (`others`: only those),
// and which of the windows reached show another boat's record to work on.
struct Found {
    Survey survey;
    QSet<QString> onAnotherBoat;
};

Found survey(bool others)
{
    Found f;
    const Survey none;
    ThreeBoats boats(none);
    const qint64 current = boats.current;
    Driver& driver = boats.driver;
    if (others)
        driver.rowToCall = [current](ui::BrowseList& list) { return rowOfAnotherBoat(list, current); };
    QStringList starts = startingProcedures();
    if (others) {
        // what a start writes as its window opens (a voyage begun) is taken back:
        // the survey starts from the data the tests start from
        QSet<QString> showOthers;
        for (const QString& start : std::as_const(starts)) {
            const db::Transaction undone;
            driver.start(start, [&](ui::Window& w) {
                if (onAnotherBoat(w, current, driver.rowsReadOnTheWay()))
                    showOthers << start;
            });
        }
        // the queries list every boat's voyages in a tree of their own, which the
        // oracle does not read: walked all the same
        for (const char* query : {"BrowseTravxLug", "BrowseTravxCursodeAgua", "BrowseTravxTripulante"})
            showOthers << QString::fromLatin1(query);
        starts.removeIf([&](const QString& s) { return !showOthers.contains(s); });
        driver.whenReached = [&](ui::Window& w) {
            if (onAnotherBoat(w, current, driver.rowsReadOnTheWay()))
                f.onAnotherBoat << w.procedureName();
        };
    }
    f.survey = discover(driver, starts);
    return f;
}

// The windows reached from the starts that show another boat's records, each on
// another boat's record wherever a list offers one.
const Found& otherBoatsFound()
{
    static const Found found = survey(true);
    return found;
}

// Every window reached from the menus and panels, as a user of the current boat
// reaches it.
const Survey& currentBoatFound()
{
    static const Survey found = survey(false).survey;
    return found;
}

QString callNamed(const QString& caller, const Trigger& t)
{
    QString how = t.caption.isEmpty() ? QStringLiteral("request %1").arg(t.request) : QStringLiteral("\"%1\"").arg(t.caption);
    if (!t.table.isEmpty())
        how += QStringLiteral(" on its ") + t.table + (t.ordinal > 0 ? QStringLiteral("#%1").arg(t.ordinal + 1) : QString());
    if (t.nth > 0)
        how += QStringLiteral(" #%1").arg(t.nth + 1);
    return QStringLiteral("from %1, %2").arg(caller, how);
}

// Each window called on another boat's records, with each of its callers there.
QList<std::pair<QString, std::pair<QString, Trigger>>> callsOnAnotherBoat()
{
    QList<std::pair<QString, std::pair<QString, Trigger>>> calls;
    QStringList called = otherBoatsFound().survey.callers.uniqueKeys();
    called.sort();
    for (const QString& c : called) {
        QList<std::pair<QString, Trigger>> callers = otherBoatsFound().survey.callers.values(c);
        std::sort(callers.begin(), callers.end(), [](const auto& a, const auto& b) {
            return callNamed(a.first, a.second) < callNamed(b.first, b.second);
        });
        // a delete opens no window: what it takes along is the deletes' own test
        for (const auto& caller : callers)
            if (otherBoatsFound().onAnotherBoat.contains(caller.first) && otherBoatsFound().survey.pathTo.contains(caller.first)
                && caller.second.request != sys::DeleteRecord)
                calls << std::pair{c, caller};
    }
    return calls;
}

// The rows of a table that the record its buffer holds names, of another table.
QSet<qint64> rowsNamedByBuffer(db::Table& record, db::Table& of)
{
    QSet<qint64> rows;
    const ui::InRecordsOf own(ui::currentRecordContext());
    for (const test::FieldLink& link : test::orphans::links()) {
        if (test::orphans::tableOf(link.child).access().sqlTable() != record.access().sqlTable()
            || test::orphans::tableOf(link.parent).access().sqlTable() != of.access().sqlTable())
            continue;
        for (const test::FieldLink::Pair& pair : link.pairs)
            if (!pair.through && !pair.child->isText() && link.pairs.size() == 1) {
                const db::Field* field = record.fields().value(int(record.fields().indexOf(const_cast<db::Field*>(pair.child))));
                if (!field)
                    continue;
                db::Cell cell;
                field->save(cell);
                const QString sql = QStringLiteral("SELECT _row FROM %1 WHERE \"%2\"=%3")
                                        .arg(of.access().sqlTable(), pair.parent->name())
                                        .arg(cell.number);
                sqlite3_stmt* s = nullptr;
                if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr)
                    == SQLITE_OK)
                    while (sqlite3_step(s) == SQLITE_ROW)
                        rows << sqlite3_column_int64(s, 0);
                sqlite3_finalize(s);
            }
    }
    return rows;
}

} // namespace

void OtherBoatsRecordsTest::everyCallOnAnotherBoatsRecordKeepsItsBoat_data()
{
    QTest::addColumn<int>("call");
    const auto calls = callsOnAnotherBoat();
    for (int i = 0; i < calls.size(); ++i)
        if (inThisShare(i))
            QTest::newRow(qPrintable(calls[i].first + QLatin1Char(' ') + callNamed(calls[i].second.first, calls[i].second.second)))
                << i;
}

void OtherBoatsRecordsTest::everyCallOnAnotherBoatsRecordKeepsItsBoat()
{
    QFETCH(int, call);
    const Survey& s = otherBoatsFound().survey;
    const auto calls = callsOnAnotherBoat();
    const QString called = calls[call].first;
    const auto [caller, trigger] = calls[call].second;
    ThreeBoats boats(s);
    const qint64 current = boats.current;
    QVERIFY(current);
    Driver& driver = boats.driver;
    Walk& filler = boats.filler;
    driver.rowToCall = [current](ui::BrowseList& list) { return rowOfAnotherBoat(list, current); };
    const QMap<qint64, QString> names = boatNames();
    QStringList problems;

    // A pick list a record calls: titled with a boat, it names the record's boat,
    // lists its records alone and opens on the one the record names.
    QSet<qint64> pickingFor;   // the boats of the record whose pick lists open now
    ui::Window* picker = nullptr;
    const auto judgePickList = [&](ui::ListWindow& list) {
        if (pickingFor.isEmpty())
            return;
        const ui::InRecordsOf in(&list);
        const QSet<qint64> titled = boatsNamedIn(list.windowTitle(), names);
        if (titled.isEmpty())
            return;   // every boat's records, each row with its boat
        const QString where = QStringLiteral("%1 (\"%2\") called for a record of %3")
                                  .arg(list.procedureName(), list.windowTitle(), namesOf(pickingFor, names));
        if (titled != pickingFor)
            problems << QStringLiteral("%1 names %2").arg(where, namesOf(titled, names));
        QSet<qint64> offered;
        ui::BrowseList& rows = list.list();
        for (int r = 0; r < rows.rowCount(); ++r)
            offered |= boatsOfRow(rows.table(), rows.rowidAt(r));
        if (!pickingFor.contains(offered))
            problems << QStringLiteral("%1 offers the records of %2").arg(where, namesOf(offered, names));
        if (auto* form = qobject_cast<ui::FormWindow*>(picker)) {
            QSet<qint64> named;
            {
                const ui::InRecordsOf own(form);
                named = rowsNamedByBuffer(form->table(), rows.table());
            }
            QSet<qint64> listed;
            for (int r = 0; r < rows.rowCount(); ++r)
                listed << rows.rowidAt(r);
            const qint64 highlighted = rows.currentIndex() >= 0 ? rows.rowidAt(rows.currentIndex()) : 0;
            if (listed.intersects(named) && !named.contains(highlighted))
                problems << QStringLiteral("%1 opens on another row than the record's own").arg(where);
        }
    };
    driver.beforePick = judgePickList;

    const BoatsOfRows before = boatsOfEveryRow();
    int opened = 0;
    driver.reach(s.pathTo.value(caller), [&](ui::Window& w) {
        driver.call(w, trigger, trigger.request, 0, called, [&](ui::Window& c) {
            ++opened;
            // its title and every line of it that names a boat name the boat of the
            // records it shows
            const QSet<qint64> shown = boatsShownBy(c, driver.rowsReadOnTheWay());
            if (!shown.isEmpty()) {
                QStringList lines = boatLinesOf(c, names);
                if (!boatsNamedIn(c.windowTitle(), names).isEmpty())
                    lines.prepend(c.windowTitle());
                for (const QString& line : std::as_const(lines))
                    if (!shown.contains(boatsNamedIn(line, names)))
                        problems << QStringLiteral("%1 shows the records of %2 under \"%3\"")
                                        .arg(c.procedureName(), namesOf(shown, names), line);
            }
            if (auto* list = qobject_cast<ui::ListWindow*>(&c); list && list->isSelecting()) {
                // called from the record of its caller, the record the call acts on
                pickingFor = recordBoatsOf(w, trigger, driver.rowsReadOnTheWay());
                picker = &w;
                judgePickList(*list);
                if (!list->list().isEmpty())
                    list->selectRecord();
                return;
            }
            auto* form = qobject_cast<ui::FormWindow*>(&c);
            if (!form || form->request() == sys::ViewRecord)
                return;
            // every pick list the form offers, answered with a record it lists
            {
                const ui::InRecordsOf own(form);
                pickingFor = boatsOfBuffer(form->table());
            }
            picker = form;
            for (ui::Lookup* l : form->lookups())
                filler.pickWith(*form, *l);
            filler.ok(*form, called);
        });
    });
    problems << boatsMoved(before, boatsOfEveryRow(), names);
    problems << filler.problems;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n   "))));
    if (opened == 0)
        QSKIP("no window opened on another boat's records from this caller");
}

void OtherBoatsRecordsTest::everyRecordOfTheCurrentBoatIsANewOne_data()
{
    QTest::addColumn<int>("made");
    (void)ui::registeredProcedures();   // every library of windows loaded, with its declarations
    const QList<const boats::CurrentBoatRecord*>& all = boats::CurrentBoatRecord::all();
    QVERIFY(!all.isEmpty());
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2.%3").arg(all[i]->maker, all[i]->table.label(), all[i]->boatField.name())))
            << i;
}

// Each record made for the current boat, as its window makes it, another boat's
// records about: a new record, of the current boat.
void OtherBoatsRecordsTest::everyRecordOfTheCurrentBoatIsANewOne()
{
    QFETCH(int, made);
    const boats::CurrentBoatRecord& record = *boats::CurrentBoatRecord::all()[made];
    const Survey& s = currentBoatFound();
    ThreeBoats boats(s);
    const qint64 current = boats.current;
    QVERIFY(current);
    Driver& driver = boats.driver;
    Walk& filler = boats.filler;
    // the rows of the current boat's windows, or of no boat (a part of no component)
    driver.rowToCall = [current](ui::BrowseList& list) {
        int ofCurrent = -1;
        for (int r = 0; r < list.rowCount(); ++r) {
            const QSet<qint64> boats = boatsOfRow(list.table(), list.rowidAt(r));
            if (boats.isEmpty())
                return r;
            if (ofCurrent < 0 && boats.contains(current))
                ofCurrent = r;
        }
        return ofCurrent;
    };
    // a part of no component, whose plan rows name no boat of their own
    PARTES.clear();
    PAR::MARCA = "Repuesto suelto";
    QCOMPARE(Access::PARTES.Insert(), sys::Benign);

    // the ways the walk opens its window for a new record: its callers' requests to
    // add and buttons, and the path that reaches it first
    QList<std::pair<Path, Trigger>> ways;
    for (const auto& [caller, trigger] : s.callers.values(record.maker))
        if ((trigger.request == sys::InsertRecord || trigger.request == 0) && s.pathTo.contains(caller))
            ways << std::pair{s.pathTo.value(caller), trigger};
    if (s.pathTo.contains(record.maker))
        ways << std::pair{s.pathTo.value(record.maker), Trigger{}};
    const QString table = record.table.access().sqlTable();
    const auto boatsByRow = [&] {
        QHash<qint64, qint64> rows;
        const QString sql = QStringLiteral("SELECT _row, \"%1\" FROM %2 WHERE _pre=0").arg(record.boatField.name(), table);
        sqlite3_stmt* st = nullptr;
        if (record.table.access().ensureOpen()
            && sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                rows.insert(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1));
        sqlite3_finalize(st);
        return rows;
    };
    QStringList problems;
    // the rows made since `before`: each of the current boat, one at least
    const auto madeSince = [&](const QHash<qint64, qint64>& before) {
        const QHash<qint64, qint64> after = boatsByRow();
        int added = 0;
        for (auto it = after.constBegin(); it != after.constEnd(); ++it)
            if (!before.contains(it.key())) {
                ++added;
                if (it.value() != current)
                    problems << QStringLiteral("%1 made row %2 of %3 for the boat %4")
                                    .arg(record.maker)
                                    .arg(it.key())
                                    .arg(record.table.label())
                                    .arg(it.value());
            }
        if (added == 0)
            problems << QStringLiteral("%1 took the current boat and made no record of %2")
                            .arg(record.maker, record.table.label());
    };
    int used = 0;
    boats::CurrentBoatRecord::setWatch([&](const boats::CurrentBoatRecord& r) {
        if (&r == &record)
            ++used;
    });
    const auto unwatch = qScopeGuard([] { boats::CurrentBoatRecord::setWatch({}); });
    for (const auto& [path, trigger] : std::as_const(ways)) {
        if (used)
            break;
        const QHash<qint64, qint64> before = boatsByRow();
        // a form is confirmed; any other window is left as the user leaves it (the
        // voyage a check list began stays, to be taken up)
        const auto look = [&](ui::Window& w) {
            if (auto* form = qobject_cast<ui::FormWindow*>(&w); form && form->request() == sys::InsertRecord)
                driver.fill(*form);
        };
        if (trigger == Trigger{})
            driver.reach(path, look);
        else
            driver.reach(path, [&](ui::Window& w) { driver.call(w, trigger, trigger.request, 0, record.maker, look); });
        if (used)
            madeSince(before);
    }
    // a record some windows make only as the user goes through them (a voyage under
    // way begun): the states of the data the walks bring about as a user does
    for (const DataState& state : dataStates())
        if (!used && !state.after) {
            const QHash<qint64, qint64> before = boatsByRow();
            state.reach(driver, s);
            if (used)
                madeSince(before);
        }
    QVERIFY2(used, qPrintable(QStringLiteral("no way the walk found to %1 takes the current boat (%2)")
                                  .arg(record.maker, record.why)));
    problems << filler.problems;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n   "))));
}

KELN_TEST_MAIN(OtherBoatsRecordsTest)
#include "tst_other_boats_records.moc"
