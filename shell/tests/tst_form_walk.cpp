// Every form the procedures can open, used as a user would: this file is the list
// of what is walked, on which data, and the few things the walk is told about the
// program with the reason each holds. The walk itself (testsupport/form_walk.h)
// says what it reaches and what it does not.
//
// Each form is opened over the window that calls it (a list, with another row
// highlighted there than the record the form edits), a distinct value typed in every
// control that takes one and a record picked with every button that picks one,
// another program's window brought to the front and then this one again, OK. The
// form then opened again on its record must show what the screen showed as OK was
// pressed. Opened on a stored record and confirmed untouched, a form changes nothing
// it is not meant to, and shows whole a number that holds more decimals than its
// picture. While the user changes one control, another station writes every record
// the form writes: its values survive, or message 7 says so and Ctrl+' brings back
// what was typed for the next OK. Every row a save adds or changes carries the
// mark of its change (who wrote it, when), its table noted as written then, and
// leaves no record naming one that is not there (testsupport/orphans.h). A form
// the menus or panels open beside the other windows is walked again, in both
// editions, beside a list of its table whose highlight moves and one of whose rows
// is deleted before OK.
//
// The forms are found by the walk itself, in the procedures' registry: a form
// added tomorrow is walked (or named as one the walk cannot open) without a word
// written here, and so is every control added to a form.
#include "testsupport/test_main.h"
#include "walk_sample.h"

#include "shell/manual/sample_logbook.h"
#include "shell/menu_kelni.h"
#include "shell/panels.h"

#include "data/dictionary.h"
#include "platform/db/derived_values.h"
#include "places/gps_text.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/orphans.h"
#include "testsupport/walk_numbers.h"
#include "testsupport/stored_rows.h"
#include "testsupport/walk_rows.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

using namespace test::walk;
using namespace shelltest;

class FormWalkTest : public QObject {
    Q_OBJECT
private slots:
    void everyFormIsReached();
    void everyDerivationNamesItsForms();
    void everyForm_data();
    void everyForm();
    void everyFormBesideAList_data();
    void everyFormBesideAList();
    void recordsSailedLiveConfirmedUntouched();
    void everyNumberEntry_data();
    void everyNumberEntry();
    void everyLookupOnSaving_data();
    void everyLookupOnSaving();
};

namespace {

// The clock the live logbook stamps with, `minutes` after a voyage began two hours
// ago: a voyage sailed in a test takes the minutes a real one does.
auto clockAt(int minutes)
{
    return [minutes](Driver&, const Survey&) {
        static const QDateTime began = [] {
            const QDateTime now = QDateTime::currentDateTime().addSecs(-2 * 3600);
            return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
        }();
        db::setNowForTests(began.addSecs(minutes * 60));
    };
}

// A new voyage sailed through the live logbook and finished: its leg left five
// minutes after the check list was opened, and lay stopped a quarter of an hour.
const DataState legSailedLive = {"a voyage sailed live and finished", nullptr, {}, [](Driver& d, const Survey& s) {
    const std::function<void(Driver&, const Survey&)> steps[] = {
        clockAt(0),
        [](Driver& d, const Survey&) {
            d.start(liveVoyage, [&d](ui::Window& choice) {
                d.press(choice, QStringLiteral("Realizar una nueva travesía"), [&d](ui::Window& checklist) {
                    d.press(checklist, QStringLiteral("Hacer ROL"));
                    clockAt(5)(d, {});
                    d.press(checklist, QStringLiteral("Partir"), [](ui::Window&) {});
                });
            });
        },
        clockAt(20), onLiveVoyage("Detener navegación"),
        clockAt(35), onLiveVoyage("Reanudar navegación"),
        clockAt(90), onLiveVoyage("Marcar arribo a destino"), onLiveVoyage("Cargar consumos"),
        onLiveVoyage("Cerrar tramo"),
    };
    const auto realClock = qScopeGuard([] { db::setNowForTests({}); });
    for (const auto& step : steps)
        step(d, s);
}};


} // namespace

namespace {

// The forms the registry opens that the walk does not reach, and why (none now). A
// form neither reached nor named here fails the test, and so does one named here
// that the walk reaches.
const QList<std::pair<const char*, const char*>> notReached = {};

// The forms a change opens on a stored record that the walk never opens on one, and
// why (none now): neither the untouched OK nor the change typed would then be
// checked. A form that is neither opened on a record nor named here fails the test,
// and so does one named here that the walk opens on a record.
const QList<std::pair<const char*, const char*>> neverOnARecord = {};

// The forms whose OK writes their record and that the walk does not open again on
// it, and why: what they stored is checked only against what their entries held,
// not against all the screen showed. A form that is not opened again and not named
// here fails the test, and so does one named here that is opened again.
const QList<std::pair<const char*, const char*>> notReopenedAfterOk = {
    {"TravesiaActualDetNaveg", "a stop of the leg under way is shown by no form on a stored stop: only its two "
                               "steps, each opened at its moment by the leg's window"},
    {"TravesiaActualReanudarNaveg", "as TravesiaActualDetNaveg: the stop, once resumed, is shown by no form"},
    {"TramoTravesiaActualFotos", "the voyages window lists a voyage's files on the voyage the walk highlights there, "
                                 "the sample's first, not the voyage under way"},
};

// The forms the menus or panels open beside the other windows that no list of their
// table opens beside, and why. A form neither beside a list nor named here fails
// the test, and so does one named here that a list of its table can stand beside.
const QList<std::pair<const char*, const char*>> besideNoList = {
    {"UpdateValDefecto", "the settings are one record, which no list shows; what writes it beside the form (the boat "
                         "form's default-boat box) is another writer, as the second station is"},
};

// How an edition opens a window of the frame: the menus by the entry, the panels by
// the button of the panel that holds it (none: as the menus do).
Walk::Opening openingIn(const QString& procedure, bool panels)
{
    if (panels)
        for (const shell::Panel& p : shell::panels())
            for (const shell::PanelButton& b : p.buttons)
                if (b.action == shell::PanelAction::Open && b.procedure && procedure == QLatin1String(b.procedure))
                    return {procedure, QString::fromLatin1(p.name), QString::fromUtf8(b.caption)};
    return {procedure, {}, {}};
}

// The modeless forms, each with the state its survey found it in and the lists of
// its table the frame opens beside it.
struct Beside {
    QString form;
    int state = 0;
    QStringList lists;
};
QList<Beside> modelessForms()
{
    const Surveys& all = found();
    QHash<QString, QString> lists;   // list -> table
    for (const auto& [_, survey] : all.states)
        lists.insert(survey.framedLists);
    QList<Beside> forms;
    for (int i = 0; i < all.states.size(); ++i) {
        const Survey& survey = all.states[i].second;
        for (const QString& form : survey.modeless) {
            if (!survey.pathTo.value(form).steps.isEmpty()
                || std::any_of(forms.begin(), forms.end(), [&](const Beside& b) { return b.form == form; }))
                continue;
            Beside b{form, i, {}};
            for (auto it = lists.constBegin(); it != lists.constEnd(); ++it)
                if (it.value() == survey.tableOf.value(form))
                    b.lists << it.key();
            b.lists.sort();
            forms << b;
        }
    }
    std::sort(forms.begin(), forms.end(), [](const Beside& a, const Beside& b) { return a.form < b.form; });
    return forms;
}

bool named(const QList<std::pair<const char*, const char*>>& list, const QString& form)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& f) { return form == QLatin1String(f.first); });
}

} // namespace

// Every form the registry opens is one a user reaches from the menus and panels,
// and so one the walk walks, or one named above with the reason it is not.
void FormWalkTest::everyFormIsReached()
{
    QStringList listed;
    for (const auto& [form, why] : notReached)
        listed << QString::fromLatin1(form);
    QStringList missed;
    for (const QString& form : found().unreached)
        if (!listed.contains(form))
            missed << form;
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("forms no walk reaches: ") + missed.join(u',')));
    QStringList reachedNow;
    for (const QString& form : listed)
        if (!found().unreached.contains(form))
            reachedNow << form;
    QVERIFY2(reachedNow.isEmpty(), qPrintable(QStringLiteral("reached now, to walk: ") + reachedNow.join(u',')));
}

// A value an OK takes from another record or works out from others is declared for
// the forms that compute it (db::derives, db::derivesIn): the walk excuses a column
// written there only for the form that declares it. One named for no form, or for
// a name that is no form the walk reaches, excuses nothing: it is named.
void FormWalkTest::everyDerivationNamesItsForms()
{
    QStringList wrong;
    for (const db::Derivation& d : db::derivations()) {
        const QString written = d.written->table() ? d.written->table()->label() + u':' + d.written->name() : QString();
        if (d.form.isEmpty())
            wrong << QStringLiteral("%1 (%2) is declared for no form").arg(written, QString::fromUtf8(d.what));
        else if (!found().forms.contains(d.form))
            wrong << QStringLiteral("%1 (%2) is declared for %3, which the walk reaches as no form")
                         .arg(written, QString::fromUtf8(d.what), d.form);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n   "))));
}

void FormWalkTest::everyForm_data()
{
    QTest::addColumn<QString>("form");
    for (const QString& form : found().forms)
        QTest::newRow(qPrintable(form)) << form;
}

void FormWalkTest::everyForm()
{
    QFETCH(QString, form);
    {
        QWidget outside;
        QVERIFY2(!ui::isBehindModalWindow(&outside), "a window called modally is still open");
    }
    const Surveys& all = found();
    const auto& [state, survey] = all.states.at(all.stateOf.value(form));
    test::Fixture fixture;
    addSample();
    // After every save, no record names one that is not there: not only after a
    // delete, but from a record's first save on (a crew member's country typed).
    const test::orphans::Named namedAtStart;
    Driver driver(fixture, rules());
    Walk walk(driver, survey, &all.states.first().second);
    Walk filler(driver, survey);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    QStringList orphaned;
    driver.afterSave = [&](const QString& what) {
        for (const QString& o : namedAtStart.orphans())
            orphaned << QStringLiteral("%1 left a record naming nothing: %2").arg(what, o);
    };
    bringAbout(state, driver, all.states.first().second);
    walk.walkForm(form);
    orphaned.removeDuplicates();
    walk.problems << orphaned;
    const auto calls = survey.callers.values(form);
    const bool changes = std::any_of(calls.begin(), calls.end(), [](const auto& c) {
        return c.second.request == sys::ChangeRecord;
    });
    if (changes && !walk.openedOnARecord && !named(neverOnARecord, form))
        walk.problems << QStringLiteral("%1: a change opens it on a stored record, and the walk never opened it on "
                                        "one (the list that calls it stays empty)")
                             .arg(form);
    if (walk.openedOnARecord && named(neverOnARecord, form))
        walk.problems << QStringLiteral("%1: opened on a stored record now, to be walked: take it off the list")
                             .arg(form);
    if (!walk.notReopened.isEmpty() && !named(notReopenedAfterOk, form))
        walk.problems << QStringLiteral("%1: its OK wrote its record (%2) and the walk never opened it again on it, "
                                        "to see that it shows what the screen showed")
                             .arg(form, walk.notReopened.join(u','));
    if (walk.notReopened.isEmpty() && named(notReopenedAfterOk, form))
        walk.problems << QStringLiteral("%1: opened again on the record it wrote now: take it off the list").arg(form);
    QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join(QStringLiteral("\n   "))));
}

void FormWalkTest::everyFormBesideAList_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("panels");
    QStringList alone;
    for (const Beside& b : modelessForms()) {
        if (b.lists.isEmpty()) {
            alone << b.form;
            continue;
        }
        // the panels offer some of the forms the menus do
        for (const bool panels : {false, true})
            if (!panels || !openingIn(b.form, true).panel.isEmpty())
                QTest::newRow(qPrintable(QStringLiteral("%1 beside %2 (%3)")
                                         .arg(b.form, b.lists.first(), panels ? QStringLiteral("panels")
                                                                              : QStringLiteral("menus"))))
                << b.form << b.lists.first() << panels;
    }
    QStringList unnamed, namedWithAList;
    for (const QString& form : alone)
        if (!named(besideNoList, form))
            unnamed << form;
    for (const auto& [form, why] : besideNoList)
        if (!alone.contains(QString::fromLatin1(form)))
            namedWithAList << QString::fromLatin1(form);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("modeless forms no list of their table stands beside: ")
                                           + unnamed.join(u',')));
    QVERIFY2(namedWithAList.isEmpty(),
             qPrintable(QStringLiteral("a list of their table stands beside them now: ") + namedWithAList.join(u',')));
}

// A form the menus or panels open beside the other windows, with a list of its
// table open beside it: the list's highlight moved and one of its rows deleted
// while the form holds what was typed. The form writes its own record, under its
// own number, with what it showed.
void FormWalkTest::everyFormBesideAList()
{
    QFETCH(QString, form);
    QFETCH(QString, list);
    QFETCH(bool, panels);
    const Surveys& all = found();
    int state = 0;
    for (const Beside& b : modelessForms())
        if (b.form == form)
            state = b.state;
    const auto& [reached, survey] = all.states.at(state);
    test::Fixture fixture;
    addSample();
    Driver driver(fixture, rules());
    Walk filler(driver, survey);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    bringAbout(reached, driver, all.states.first().second);
    Walk walk(driver, survey);
    walk.besideAList(openingIn(form, panels), openingIn(list, panels));
    QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join(QStringLiteral("\n   "))));
}

// Every form of a record the live logbook made, opened on it and confirmed
// untouched, changes nothing it is not meant to: the leg among them, sailed live and
// closed, which keeps when it really left and how long it lay stopped.
void FormWalkTest::recordsSailedLiveConfirmedUntouched()
{
    const Surveys& all = found();
    test::Fixture fixture;
    addSample();
    const QStringList sample = test::storedData();
    Driver driver(fixture, rules());
    Walk filler(driver, all.states.first().second);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    bringAbout(&legSailedLive, driver, all.states.first().second);
    QMultiHash<QString, qint64> made;   // table -> rows the voyage under way added
    const QHash<QString, QStringList> was = rowsByKey(sample);
    for (const QString& key : rowsByKey(test::storedData()).keys())
        if (!was.contains(key))
            made.insert(key.section(u' ', 0, 0), key.section(u'=', 1).toLongLong());
    // the leg as the live logbook closed it
    const QList<qint64> legs = made.values(QStringLiteral("VIAJESTRA"));
    QCOMPARE(legs.size(), 1);
    db::Position at;
    at.rowid = legs.first();
    QCOMPARE(Access::VIAJESTRA.TryReget(at), sys::Benign);
    QVERIFY(VIA::FECREAPAR.get() != VIA::FECHAPARTIDA.get() || VIA::HORREAPAR != VIA::HORAPARTIDA);
    QVERIFY(VIA::TIEDETE.get() > 0);
    QCOMPARE(VIA::MARACTU.get(), QString());

    QStringList problems, openedOnTheLeg;
    for (const QString& form : all.forms) {
        const QString table = all.states.at(all.stateOf.value(form)).second.tableOf.value(form);
        for (const qint64 row : made.values(table)) {
            Walk walk(driver, all.states.at(all.stateOf.value(form)).second);
            if (walk.okUntouched(form, row) && table == QLatin1String("VIAJESTRA") && row == legs.first())
                openedOnTheLeg << form;
            problems << walk.problems;
        }
    }
    qInfo().noquote() << "opened on the leg sailed live:" << openedOnTheLeg.join(u',');
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n   "))));
    QVERIFY2(!openedOnTheLeg.isEmpty(), "no form of legs opened on the leg sailed live");
}

void FormWalkTest::everyNumberEntry_data()
{
    QTest::addColumn<int>("state");
    const Surveys& all = found();
    for (int i = 0; i < all.states.size(); ++i)
        QTest::newRow(all.states[i].first ? all.states[i].first->name : "the sample logbook") << i;
}

// Numbers typed as people write them into every entry of a number of every form,
// each form where the walk finds it: "2.000" is never taken for 2 (nor for 2000)
// unasked, "45 000" is 45000, an entry of hours refuses 75 minutes
// (testsupport/walk_numbers.h).
void FormWalkTest::everyNumberEntry()
{
    QFETCH(int, state);
    const Surveys& all = found();
    const auto& [reached, survey] = all.states.at(state);
    test::Fixture fixture;
    addSample();
    Driver driver(fixture, rules());
    Walk filler(driver, survey);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    bringAbout(reached, driver, all.states.first().second);
    QStringList problems, hours;
    for (const QString& form : all.forms) {
        if (all.stateOf.value(form) != state)
            continue;
        bool typed = false;
        driver.reach(survey.pathTo.value(form), [&](ui::Window& w) {
            if (auto* f = qobject_cast<ui::FormWindow*>(&w); f && f->procedureName() == form) {
                problems << typedNumbers(*f, fixture.port(), &hours);
                typed = true;
            }
        });
        if (!typed)
            problems << form + QStringLiteral(": not reached");
    }
    if (!hours.isEmpty())
        qInfo().noquote() << "entries of hours:" << hours.join(QStringLiteral(", "));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n   "))));
}

namespace {

// The lookups the walk cannot make name a stored record, and why. A lookup neither
// reached nor named here fails the test, and so does one named here that is reached.
const QList<std::pair<const char*, const char*>> lookupsNotReached = {
    {"Asoimagenario \"Relacionar con\"", "the sample has no river to relate a picture to, and the entry keeps no code "
                                         "typed while the list it opens is empty"},
    {"TramoTravesiaActualFotos \"Lugar\"", "the form refuses the file name the walk types before it looks at the place"},
    {"UpdateDetDerroteros \"Ubicación\"", "the place the walk typed names nothing, so OK offers the places first; "
                                          "the place picked there brings its own waterway, and the value under test "
                                          "is gone before its turn (nothing naming no waterway is stored)"},
    {"UpdateTripulantes \"País\"", "shown only while a province gives the country: the province's lookup names "
                                    "the record, and the country follows it"},
};

bool namedLookup(const QString& name)
{
    return std::any_of(lookupsNotReached.begin(), lookupsNotReached.end(),
                       [&](const auto& n) { return name == QString::fromUtf8(n.first); });
}

// The stored rows of `table` whose `column` holds `value`: every record the value
// may name (a province's name names one in each country that has it).
QList<qint64> rowsHolding(const QString& table, const QString& column, const QString& value)
{
    QList<qint64> found;
    const Stored stored = test::walk::storedRows();
    const auto rows = stored.value(table);
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        const qsizetype at = it->columns.indexOf(column);
        if (at < 0)
            continue;
        const QString held = it->values.at(at).trimmed();
        bool isNumber = false, heldNumber = false;
        const double v = value.toDouble(&isNumber), h = held.toDouble(&heldNumber);
        if (held == value || (isNumber && heldNumber && v == h))
            found << it.key();
    }
    return found;
}

// Another station removes the rows; what they held, to put back.
QList<db::Record> removeElsewhere(db::Table& table, const QList<qint64>& rows)
{
    QList<db::Record> removed;
    db::FileManager& access = table.access();
    const db::KeptFile kept(access);
    for (const qint64 row : rows) {
        db::Position at;
        at.rowid = row;
        if (access.TryReget(at) != sys::Benign)
            continue;
        const db::Record held = table.save();
        if (access.TryDeleteRecord() == sys::Benign)
            removed << held;
    }
    return removed;
}

// The focus back on the lookup's field or button, as after a refusal of its value.
bool onTheLookup(ui::FormWindow& f, const ui::Lookup& l)
{
    const QWidget* focus = f.focusWidget();
    return focus
           && ((l.control && (l.control->widget() == focus || l.control->widget()->isAncestorOf(focus)))
               || l.button == focus);
}

void putBack(db::Table& table, const QList<db::Record>& removed)
{
    db::FileManager& access = table.access();
    const db::KeptFile kept(access);
    for (const db::Record& r : removed) {
        table.restore(r);
        (void)access.TryInsert();
    }
}

} // namespace

void FormWalkTest::everyLookupOnSaving_data()
{
    QTest::addColumn<QString>("form");
    for (const QString& form : found().forms)
        QTest::newRow(qPrintable(form)) << form;
}

// Every lookup of every form, its record picked, then removed by another station
// while the form is open (or named by a value no record has): OK offers the pick
// list again, or refuses with the lookup's message and writes nothing. A record
// never names one that is not there from its first save.
void FormWalkTest::everyLookupOnSaving()
{
    QFETCH(QString, form);
    const Surveys& all = found();
    const auto& [state, survey] = all.states.at(all.stateOf.value(form));
    test::Fixture fixture;
    addSample();
    Driver driver(fixture, rules());
    Walk filler(driver, survey);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    bringAbout(state, driver, all.states.first().second);
    const Path path = survey.pathTo.value(form);
    const auto onForm = [&form](ui::Window& w) -> ui::FormWindow* {
        auto* f = qobject_cast<ui::FormWindow*>(&w);
        return f && f->procedureName() == form ? f : nullptr;
    };
    qsizetype count = -1;
    driver.reach(path, [&](ui::Window& w) {
        if (ui::FormWindow* f = onForm(w)) {
            count = f->request() == sys::ViewRecord ? 0 : f->lookups().size();
            f->cancel();
        }
    });
    QVERIFY2(count >= 0, "the form did not open");
    QStringList problems, reached, unreached;
    for (qsizetype i = 0; i < count; ++i) {
        driver.reach(path, [&](ui::Window& w) {
            ui::FormWindow* f = onForm(w);
            if (!f)
                return;
            QPointer<ui::FormWindow> open(f);
            const auto closeIt = qScopeGuard([&] {
                if (open && open->isVisible())
                    open->cancel();
            });
            Walk walk(driver, survey);
            walk.typeAll(*f, 7, form);
            if (!open || !open->isVisible())
                return;
            ui::Lookup& l = *f->lookups()[i];
            const QString name = QStringLiteral("%1 \"%2\"").arg(form, f->shownAs(l));
            // its record picked with its button, as the user chooses one
            if (l.button && l.button->isEnabled() && l.button->isVisibleTo(f)) {
                l.button->setFocus();
                l.button->click();
            }
            if (!open || !open->isVisible())
                return;
            QString value;
            QList<qint64> rows;
            db::Table* table = l.table;
            const db::Field* picked = l.picked ? l.picked : l.keyField;
            const auto holding = [&](const QString& v) {
                return table && picked && !v.isEmpty() && v != QLatin1String("0")
                           ? rowsHolding(table->label(), picked->name().toUpper(), v)
                           : QList<qint64>{};
            };
            {
                const ui::InRecordsOf in(f);
                value = l.value->text().trimmed();
            }
            rows = holding(value);
            bool namesNothing = false;
            if (rows.isEmpty() && table && !value.isEmpty() && value != QLatin1String("0")) {
                // a value its column does not hold as shown (a code kept with other
                // digits): the record its key finds, or none
                db::FileManager& access = table->access();
                const db::KeptFile kept(access);
                const db::Record buffer = table->save();
                l.keyField->setText(value);
                if ((l.find ? l.find() : access.TryFind(*l.key)) == db::Found::Yes)
                    rows << access.currentRowid();
                else
                    namesNothing = true;
                table->restore(buffer);
            }
            if (rows.isEmpty() && !namesNothing) {
                // nothing to pick: the field made to name a value no record has
                for (const QString& nothing : l.value->isText() ? QStringList{QStringLiteral("Ninguno así")}
                                                                : QStringList{QStringLiteral("97"), QStringLiteral("8")}) {
                    if (!holding(nothing).isEmpty())
                        continue;
                    if (l.control) {
                        f->focusControl(*l.control);
                        test::type(*f, *l.value, nothing);
                    } else {
                        const ui::InRecordsOf in(f);
                        l.value->setText(nothing);
                    }
                    const ui::InRecordsOf in(f);
                    if (l.value->text().trimmed() == nothing) {
                        value = nothing;
                        namesNothing = true;
                        break;
                    }
                }
                if (!namesNothing) {
                    unreached << name;
                    return;
                }
            }
            if (l.control && l.control->readOnly) {
                unreached << name;   // it follows another field, shown only
                return;
            }
            reached << name;
            const QList<db::Record> removed = namesNothing ? QList<db::Record>{} : removeElsewhere(*table, rows);
            const QString how = QStringLiteral("\"%1\" %2").arg(value, namesNothing ? QStringLiteral("naming nothing")
                                                                                    : QStringLiteral("removed meanwhile"));
            const auto restore = qScopeGuard([&] { putBack(*table, removed); });
            const QStringList before = test::storedData();
            const qsizetype said = fixture.port().messages().size();
            const int picks = driver.picks + driver.emptyPicks;
            driver.okFollowers = true;
            f->save();
            driver.okFollowers = false;
            if (driver.picks + driver.emptyPicks > picks)
                return;   // the pick list offered again
            QStringList told;
            for (qsizetype m = said; m < fixture.port().messages().size(); ++m)
                told << fixture.port().messages()[m].text;
            if ((!open || !open->isVisible()) && namedLookup(name)) {
                reached.removeAll(name);
                unreached << name;
            } else if (!open || !open->isVisible())
                problems << QStringLiteral("%1: %2, OK saved it without a word%3")
                                .arg(name, how, told.isEmpty() ? QString() : QStringLiteral(" (said: ") + told.join(u'|') + u')');
            else if (told.isEmpty())
                problems << QStringLiteral("%1: %2, OK stayed without a word").arg(name, how);
            else if (!told.join(u'|').contains(f->shownAs(l)) && !onTheLookup(*f, l)) {
                // refused before the lookup is looked at: named in the list, or a problem
                reached.removeAll(name);
                unreached << name;
                qInfo().noquote() << name << "refused for another reason:" << told.join(u'|');
            }
            else if (test::storedData() != before)
                problems << QStringLiteral("%1: %2, OK refused (%3) but wrote").arg(name, how, told.join(u'|'));
        });
    }
    if (!reached.isEmpty())
        qInfo().noquote() << "lookups:" << reached.join(QStringLiteral(", "));
    for (const QString& u : unreached)
        if (!namedLookup(u))
            problems << u + QStringLiteral(": no record to name, never checked");
    for (const auto& [n, why] : lookupsNotReached)
        if (reached.contains(QString::fromUtf8(n)))
            problems << QString::fromUtf8(n) + QStringLiteral(": reached now: take it off the list");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n   "))));
}

KELN_TEST_MAIN(FormWalkTest)
#include "tst_form_walk.moc"
