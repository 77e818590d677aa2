// Every form the procedures can open, used as a user would: opened over the window
// that calls it (a list, with another row highlighted there than the record the
// form edits), a distinct value typed in every control that takes one and a record
// picked with every button that picks one, another program's window brought to the
// front and then this one again, OK. The form then opened again on its record must
// show what the screen showed as OK was pressed: what was typed is kept as typed
// (or the form said why not), nothing is read into the record behind the user's
// back, and every field shown is stored. The same form changed again, one field
// typed, while another station changes everything else the form writes: that
// station's values survive, or message 7 says so and Ctrl+' brings back what was
// typed for the next OK. Every row a save adds or changes carries the mark of its
// change (who wrote it, when), its table noted as written then.
//
// The forms are found by the walk itself, in the procedures' registry: a form
// added tomorrow is walked (or named as one the walk cannot open) without a word
// written here, and so is every control added to a form.
#include "testsupport/test_main.h"

#include "shell/manual/sample_logbook.h"
#include "shell/menu_kelni.h"
#include "shell/panels.h"

#include "data/dictionary.h"
#include "places/gps_text.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>

namespace {

// ---------------------------------------------------------------------------
// How the windows call one another

// What a window does to call another: a request on one of its lists (its own, or
// the n-th list inside it over a table), through the list's own buttons or a
// button of the window's by its caption.
struct Trigger {
    QString table = {};     // the list's table; empty: the window's own list
    int ordinal = 0;        // among the window's lists over that table
    QString caption = {};   // empty: the list's own request
    int request = 0;
    int nth = 0;            // among the buttons of that caption beside that list
    friend bool operator==(const Trigger&, const Trigger&) = default;
};

// The caption a user reads on a button (an icon's name when it shows none).
QString captionOf(const QAbstractButton* b)
{
    return b->text().isEmpty() ? b->accessibleName() : b->text();
}

// The buttons with a caption beside a list: inside its panel, or in the window and
// in none of its panels.
QList<QAbstractButton*> buttonsBeside(QWidget& scope, ui::Window& window, const QString& caption)
{
    const QList<ui::ListPanel*> panels = window.findChildren<ui::ListPanel*>();
    QList<QAbstractButton*> found;
    for (QAbstractButton* b : scope.findChildren<QAbstractButton*>()) {
        if (captionOf(b) != caption)
            continue;
        if (&scope == &window
            && std::any_of(panels.begin(), panels.end(), [b](ui::ListPanel* p) { return p->isAncestorOf(b); }))
            continue;
        found << b;
    }
    return found;
}

struct Step {
    Trigger trigger;
    QString window;   // the window it opens
};

// How a user reaches a window: a procedure of the menus or panels, then steps.
struct Path {
    QString start;
    QList<Step> steps;
};

struct Survey {
    QStringList forms;                       // every form, by its window's procedure
    QHash<QString, QString> tableOf;         // form -> its table
    QSet<QString> onNewRecord;               // forms reached on a record they add
    QHash<QString, Path> pathTo;             // window -> how it is reached
    QMultiHash<QString, std::pair<QString, Trigger>> callers;   // window -> (caller, trigger)
};

// The list a trigger acts on in a window.
ui::BrowseList* listOf(ui::Window& w, const Trigger& t, QWidget** scope = nullptr)
{
    if (t.table.isEmpty()) {
        if (scope)
            *scope = &w;
        auto* l = qobject_cast<ui::ListWindow*>(&w);
        return l ? &l->list() : nullptr;
    }
    int n = 0;
    for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>())
        if (p->list().table().label() == t.table && n++ == t.ordinal) {
            if (scope)
                *scope = p;
            return &p->list();
        }
    return nullptr;
}

// The trigger of a button: the list it stands with, its caption.
Trigger triggerOf(ui::Window& w, QAbstractButton* b, int request)
{
    Trigger t{{}, 0, captionOf(b), request};
    QWidget* scope = &w;
    QHash<QString, int> seen;
    for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>()) {
        const QString table = p->list().table().label();
        const int ordinal = seen[table]++;
        if (p->isAncestorOf(b)) {
            t.table = table;
            t.ordinal = ordinal;
            scope = p;
        }
    }
    t.nth = int(buttonsBeside(*scope, w, t.caption).indexOf(b));
    return t;
}

// The tab a control stands on in front, as the user goes there to use it.
void showTabOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(control))
                    tabs->setCurrentIndex(i);
}

// The buttons a window calls other windows with (not those that end it), on
// whichever tab they stand.
QList<QAbstractButton*> callingButtons(ui::Window& w)
{
    QList<QAbstractButton*> found;
    auto* form = qobject_cast<ui::FormWindow*>(&w);
    auto* list = qobject_cast<ui::ListWindow*>(&w);
    // the tabs as the user left them once each was looked at
    QList<std::pair<QTabWidget*, int>> tabs;
    for (QTabWidget* t : w.findChildren<QTabWidget*>())
        tabs << std::pair{t, t->currentIndex()};
    const auto back = qScopeGuard([&tabs] {
        for (const auto& [t, i] : tabs)
            t->setCurrentIndex(i);
    });
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        showTabOf(b);
        if (!b->isVisibleTo(&w) || !b->isEnabled() || b->text().isEmpty())
            continue;
        if (form && (b == form->okButton() || b == form->cancelButton()))
            continue;
        if (list && (b == list->closeButton() || b == list->selectButton()))
            continue;
        found << b;
    }
    return found;
}
// ---------------------------------------------------------------------------
// What the database holds

struct StoredRow {
    QStringList columns;
    QStringList values;
    // the mark of its last change: who wrote it, and when (not what it holds)
    qint64 writer = 0;
    qint64 moment = 0;
    friend bool operator==(const StoredRow& a, const StoredRow& b)
    {
        return a.columns == b.columns && a.values == b.values;
    }
};
using Stored = QHash<QString, QHash<qint64, StoredRow>>;   // table -> row -> values

Stored storedRows()
{
    Stored all;
    test::forEachStoredRow([&all](const test::StoredRowText& stored) {
        if (!db::Table::find(stored.table))
            return;
        StoredRow row;
        qint64 rowid = 0;
        for (int c = 0; c < stored.columns.size(); ++c) {
            if (stored.columns[c] == QLatin1String("_row"))
                rowid = stored.values[c].toLongLong();
            if (stored.columns[c] == QLatin1String(db::kWriterColumn))
                row.writer = stored.values[c].toLongLong();
            if (stored.columns[c] == QLatin1String(db::kMomentColumn))
                row.moment = stored.values[c].toLongLong();
            if (stored.columns[c].startsWith(u'_'))
                continue;
            row.columns << stored.columns[c];
            row.values << stored.values[c];
        }
        all[stored.table].insert(rowid, row);
    });
    return all;
}

// The rows a save changed, with the columns it changed.
struct Written {
    QString table;
    qint64 row = 0;
    QStringList columns;
};

QList<Written> changedRows(const Stored& before, const Stored& after)
{
    QList<Written> changed;
    for (auto t = after.constBegin(); t != after.constEnd(); ++t)
        for (auto r = t->constBegin(); r != t->constEnd(); ++r) {
            const auto table = before.constFind(t.key());
            if (table == before.constEnd() || !table->contains(r.key()))
                continue;
            const StoredRow* old = &*table->constFind(r.key());
            Written w{t.key(), r.key(), {}};
            for (int c = 0; c < r->columns.size(); ++c)
                if (c >= old->values.size() || old->values[c] != r->values[c])
                    w.columns << r->columns[c];
            if (!w.columns.isEmpty())
                changed << w;
        }
    std::sort(changed.begin(), changed.end(),
              [](const Written& a, const Written& b) { return std::pair(a.table, a.row) < std::pair(b.table, b.row); });
    return changed;
}

bool inAKey(const db::Table& table, const db::Field& field)
{
    for (const db::Key* k : table.keys())
        for (const db::KeyComponent& c : k->components())
            if (c.field == &field)
                return true;
    return false;
}

db::Field* fieldNamed(db::Table& table, const QString& name)
{
    for (db::Field* f : table.fields())
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    for (db::Field* f : table.memos())
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

// A value another station may well write in a field, and the form can show: another
// text, one more (a minute more of a time, whatever field holds it).
bool changeField(db::Field& f, bool shownAsTime)
{
    if (shownAsTime && f.type() != db::FieldType::Time)
        return f.setNumber(f.number() + db::Dec(6000));
    switch (f.type()) {
    case db::FieldType::String:
    case db::FieldType::Memo: {
        const int room = static_cast<db::TextField&>(f).size();
        if (room < 4)
            return false;   // a flag or a code of a few letters, held to its values
        return f.setText(QStringLiteral("Otra estación").left(room));
    }
    case db::FieldType::Time:
        return f.setNumber(f.number().isZero() ? db::Dec(3600001) : f.number() + db::Dec(6000));
    default:
        return f.setNumber(f.number() + db::Dec(1));
    }
}

struct OtherWrite {
    QString table;
    qint64 row = 0;
    QString column;
    QString value;
    QString entry;   // the entry of the form that shows the field
};

QString storedText(const QString& tableName, qint64 row, const QString& column);
// What each entry of the form holds, read as its field reads it: the columns of
// the rows a save wrote that hold one of these are the ones the form shows.
struct Entry {
    QString key;
    QString value;
    QString table;    // the table and column of its field; empty: a value of the form's own
    QString column;
    bool picked = false;   // one of another table's records, checked against it at OK
    bool time = false;     // shown as a time of day
};

// Another station changes, in a row the form writes, every field it writes that
// the user typed in an entry of the form (the entry's own field; for a value the
// form keeps apart, the field that stores what the entry held), but the one the
// user types in now and the keys: what it managed to write.
// Fields a form writes from others it shows, never from what another station left
// in them: another station changing them alone changes nothing a user sees.
const std::pair<const char*, const char*> derivedFields[] = {
    // the distance run a leg's arrival entry keeps: the counter at arrival less
    // the one at departure
    {"VIAJESDET", "DISTORIG"},
};

QList<OtherWrite> writeElsewhere(const Written& w, const QList<Entry>& entries, const Entry& typed)
{
    QList<OtherWrite> done;
    db::Table* table = db::Table::find(w.table);
    if (!table)
        return done;
    QStringList storedValues;
    for (const QString& column : w.columns)
        storedValues << storedText(w.table, w.row, column).trimmed();
    for (int i = 0; i < w.columns.size(); ++i) {
        const QString& column = w.columns[i];
        const QString& stored = storedValues[i];
        // a value of the form's own is known by what it held, when no other entry
        // and no other field held the same
        const auto shows = [&](const Entry& e) {
            return e.table.isEmpty() ? e.value == stored && storedValues.count(stored) == 1
                                     : e.table == w.table && e.column.compare(column, Qt::CaseInsensitive) == 0;
        };
        const auto shownBy = std::find_if(entries.begin(), entries.end(), shows);
        if (shows(typed) || shownBy == entries.end() || std::count_if(entries.begin(), entries.end(), shows) > 1)
            continue;
        // another station leaves a record of that table there, not a made-up name
        if (shownBy->picked)
            continue;
        if (std::any_of(std::begin(derivedFields), std::end(derivedFields), [&](const auto& d) {
                return w.table == QLatin1String(d.first) && column == QLatin1String(d.second);
            }))
            continue;
        db::Field* f = fieldNamed(*table, column);
        if (!f || inAKey(*table, *f))
            continue;
        const db::KeptFile kept(table->access());
        db::Position at;
        at.rowid = w.row;
        if (table->access().TryReget(at) != sys::Benign || !changeField(*f, shownBy->time))
            continue;
        if (table->access().TryUpdate() == sys::Benign)
            done << OtherWrite{w.table, w.row, column, f->text().trimmed(), shownBy->key};
    }
    return done;
}

QString storedText(const QString& tableName, qint64 row, const QString& column)
{
    db::Table* table = db::Table::find(tableName);
    db::Field* f = table ? fieldNamed(*table, column) : nullptr;
    if (!f)
        return {};
    const db::KeptFile kept(table->access());
    db::Position at;
    at.rowid = row;
    return table->access().TryReget(at) == sys::Benign ? f->text() : QStringLiteral("(no row)");
}

// ---------------------------------------------------------------------------
// What the screen shows

// The name of a control a walk of another form on the same record knows it by: its
// table and field, or (a value of the form's own) its prompt and its place among
// the controls of the same prompt.
QString keyOf(const ui::FormWindow& form, const ui::FieldControl& c)
{
    if (const db::Table* t = c.field().table())
        return t->label() + u':' + c.field().name();
    int same = 0;
    for (const ui::FieldControl* o : form.controls()) {
        if (o == &c)
            break;
        if (!o->field().table() && o->shownAs() == c.shownAs())
            ++same;
    }
    return c.shownAs() + u'#' + QString::number(same);
}

QString shownText(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text().trimmed();
    if (auto* b = qobject_cast<const QCheckBox*>(w))
        return b->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText().trimmed();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText().trimmed();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        for (const QRadioButton* r : g->findChildren<QRadioButton*>())
            if (r->isChecked())
                return r->text();
        return {};
    }
    return {};
}

QLabel* promptOf(const ui::FormWindow& form, const QWidget* w)
{
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->buddy() == w)
            return l;
    return nullptr;
}

QString lookupKey(const ui::FormWindow& form, const ui::Lookup& l)
{
    if (const db::Table* t = l.value->table())
        return QStringLiteral("elegido ") + t->label() + u':' + l.value->name();
    const QLabel* prompt = promptOf(form, l.button);
    int same = 0;
    for (const ui::Lookup* o : form.lookups()) {
        if (o == &l)
            break;
        if (!o->value->table() && promptOf(form, o->button) == prompt)
            ++same;
    }
    return QStringLiteral("elegido ") + (prompt ? prompt->text() : QString()) + u'#' + QString::number(same);
}

using Screen = QMap<QString, QString>;

// What the form shows. A box of the form's own is an order to it (write the
// readings into the boat, make the boat the default one), not a value it keeps;
// and a window called on no record (an import) shows values of its own only as
// working values, none of which it keeps: `recordOnly` leaves them out. A control
// the form hides (a separator with the fields at fixed positions) shows nothing.
Screen screenOf(const ui::FormWindow& form, bool recordOnly = false)
{
    Screen shown;
    for (const ui::FieldControl* c : form.controls()) {
        const bool own = !c->field().table();
        if (c->widget()->isHidden() || (own && (recordOnly || qobject_cast<const QCheckBox*>(c->widget()))))
            continue;
        shown.insert(keyOf(form, *c), shownText(c->widget()));
    }
    for (const ui::Lookup* l : form.lookups())
        if (l->description && (!recordOnly || l->value->table()))
            shown.insert(lookupKey(form, *l), l->description->text().trimmed());
    return shown;
}

// What each entry of the form holds, read as its field reads it.
QList<Entry> entriesOf(ui::FormWindow& form)
{
    QList<Entry> entries;
    for (ui::FieldControl* c : form.controls()) {
        QString value;
        if (auto* e = qobject_cast<QLineEdit*>(c->widget()); e && !e->isReadOnly() && !c->readOnly) {
            db::Field& f = c->field();
            db::Cell kept;
            f.save(kept);
            if (c->picture() && c->picture()->parse(e->text(), f))
                value = f.text();
            f.restore(kept);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(c->widget()); t && !t->isReadOnly()) {
            value = t->toPlainText();
        }
        const db::Table* table = c->field().table();
        if (!value.trimmed().isEmpty() && value != QLatin1String("0"))
            entries << Entry{keyOf(form, *c), value.trimmed(), table ? table->label() : QString(),
                             table ? c->field().name() : QString(), bool(c->lookup),
                             c->picture() && c->picture()->kind() == ui::Picture::Kind::Time};
    }
    return entries;
}

// ---------------------------------------------------------------------------
// Typing

bool editable(const ui::FormWindow& form, const ui::FieldControl& c)
{
    const QWidget* w = c.widget();
    if (!form.takesTyping(c) || !w->isEnabled() || !w->isVisibleTo(&form))
        return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->isReadOnly();
    return true;
}

// The texts to try in an entry, the likeliest first: what it holds moved on a
// little (a date a day on, a time a minute on, a number one or two on), or a text
// of the walk's own.
QStringList candidates(ui::FieldControl& c, int salt)
{
    const ui::Picture* picture = c.picture();
    db::Field& f = c.field();
    db::Cell kept;
    f.save(kept);
    QStringList texts;
    const auto shownAs = [&](const db::Dec& value) {
        if (!f.setNumber(value))
            return;
        const QString text = picture->formatForEntry(f);
        if (!text.trimmed().isEmpty() && !texts.contains(text))
            texts << text;
    };
    const ui::Picture::Kind kind = picture ? picture->kind() : ui::Picture::Kind::None;
    const db::Dec now = f.number();
    switch (kind) {
    case ui::Picture::Kind::Date: {
        // a change (typed with salt 2) moves a date back, so that a record of today
        // stays in a list that ends today; a new record's goes on
        const db::Dec day = now.isZero() ? db::Dec(db::today()) : now;
        const int way = salt / 100 == 2 ? -1 : 1;
        for (int step : {way * (1 + salt % 3), way, -way})
            shownAs(day + db::Dec(step));
        break;
    }
    case ui::Picture::Kind::Time: {
        const db::Dec time = now.isZero() ? db::Dec(10 * 360000 + 1) : now;
        for (int minutes : {1 + salt % 5, 1, -1})
            shownAs(time + db::Dec(minutes * 6000));
        break;
    }
    case ui::Picture::Kind::Number:
    case ui::Picture::Kind::Pattern:
        for (int step : {1 + salt % 5, 1, 2, -1})
            shownAs(now + db::Dec(step));
        for (int value : {1 + salt % 5, 1, 0})
            shownAs(db::Dec(value));
        break;
    default: {
        const int room = f.isText() ? static_cast<db::TextField&>(f).size() : 10;
        const QString mine = QStringLiteral("W%1").arg(salt);
        if (room >= mine.size())
            texts << mine;
        for (const char* flag : {"X", "S", "N", "A", "B", "P", "1"})
            if (room < mine.size())
                texts << QString::fromLatin1(flag);
        break;
    }
    }
    f.restore(kept);
    return texts;
}

QString normalized(ui::FieldControl& c, const QString& text)
{
    const ui::Picture* picture = c.picture();
    if (!picture || !picture->isNumeric())
        return text.trimmed();
    db::Field& f = c.field();
    db::Cell kept;
    f.save(kept);
    QString shown = text.trimmed();
    if (picture->parse(text, f))
        shown = f.number().toString();
    f.restore(kept);
    return shown;
}

// ---------------------------------------------------------------------------
// Reaching windows

// What a user does on a window before it leads on, which the walk cannot guess
// from the window: a choice ticked, a place picked. The walk does it on the window
// before it presses a button there, in the survey and when it walks another window.
struct Preparation {
    const char* window;
    std::function<void(ui::Window&)> prepare;
};

void tick(ui::Window& w, const QString& choice)
{
    for (QCheckBox* box : w.findChildren<QCheckBox*>())
        if (box->text() == choice && !box->isChecked())
            box->click();
}

const Preparation preparations[] = {
    // the leg's route read from the GPS file last loaded: its import window follows
    {"TramoDerrota:Ventana", [](ui::Window& w) { tick(w, QStringLiteral("Tomar derrota desde archivo de interface del gps")); }},
    // the next leg's check list shows once its destination is picked
    {"VentanaNuevoTramoTravesiaActual", [](ui::Window& w) {
         QList<QPushButton*> picks;
         for (QPushButton* b : w.findChildren<QPushButton*>())
             if (b->text() == QLatin1String("..."))
                 picks << b;
         if (picks.size() == 2)
             picks[1]->click();
     }},
};

void readyToGoOn(ui::Window& w)
{
    for (const Preparation& p : preparations)
        if (w.procedureName() == QLatin1String(p.window))
            p.prepare(w);
}

const QStringList yesToGoOn = {QStringLiteral("Desea modificar datos para el rol oficial?")};

// Opens windows as a user does: a procedure of the menus started in the frame's
// area, then one window called from another. Every window called modally is
// given what the caller expects of it; a pick list a lookup opens by itself is
// answered with a record; anything else is closed and named.
class Driver {
public:
    using OnWindow = std::function<void(ui::Window&)>;

    explicit Driver(test::Fixture& fixture) : fixture_(fixture)
    {
        area_.resize(1200, 800);
        area_.show();
        ui::Window::setShownHook([this](ui::Window* w) { shown(w); });
        ui::setFileChooser([](const ui::FileRequest&) { return QString(); });
        // the questions a user answers Yes to go on to a window; any other is
        // answered No
        fixture.port().onMessage = [&fixture](const sys::Message& m) {
            if (m.buttons == sys::Buttons::YesNo && yesToGoOn.contains(m.text))
                fixture.port().answerYes();
        };
    }
    ~Driver()
    {
        area_.closeAllSubWindows();
        test::guardUnscriptedWindows();
        ui::setFileChooser({});
    }

    test::Fixture& fixture() { return fixture_; }
    QStringList unexpected;
    int picks = 0;       // records chosen in pick lists a lookup opened
    int emptyPicks = 0;  // pick lists a lookup opened with nothing to choose

    // Opens the window at the end of `path` and runs `onWindow` on it. False when
    // a step did not open its window.
    bool reach(const Path& path, const OnWindow& onWindow)
    {
        bool reached = false;
        const auto from = [&](ui::Window& w, int i, const auto& self) -> void {
            prepare(w);
            if (i == path.steps.size()) {
                reached = true;
                onWindow(w);
                return;
            }
            const Step& step = path.steps[i];
            call(w, step.trigger, step.trigger.request, 0, step.window,
                 [&](ui::Window& next) { self(next, i + 1, self); });
        };
        const QList<QMdiSubWindow*> before = area_.subWindowList();
        expected_ = [&](ui::Window& w) { from(w, 0, from); };
        GLOBALREQUEST = 0;
        ui::startProcedure(path.start, &area_);
        test::runQueuedWork();
        expected_ = {};
        for (QMdiSubWindow* sub : area_.subWindowList()) {
            if (before.contains(sub))
                continue;
            if (auto* w = qobject_cast<ui::Window*>(sub->widget()); w && !reached) {
                // the frame in front, the window the active one in it
                QApplication::setActiveWindow(&area_);
                area_.setActiveSubWindow(sub);
                from(*w, 0, from);
            }
            sub->close();
        }
        return reached;
    }

    // In `caller`, calls a window with a request through a trigger, the row `row`
    // (0: the first) highlighted in the trigger's list, and runs `onCalled` on the
    // window named `expect` (any, when empty). False when it did not open.
    bool call(ui::Window& caller, const Trigger& t, int request, qint64 row, const QString& expect,
              const OnWindow& onCalled)
    {
        QWidget* scope = nullptr;
        ui::BrowseList* list = listOf(caller, t, &scope);
        QAbstractButton* button = nullptr;
        if (!t.caption.isEmpty()) {
            const QList<QAbstractButton*> buttons = buttonsBeside(scope ? *scope : caller, caller, t.caption);
            if (t.nth < 0 || t.nth >= buttons.size() || !buttons[t.nth]->isEnabled())
                return false;   // another window than the one the path went through
            button = buttons[t.nth];
        }
        // the list's tab in front before a row of it is highlighted
        if (list)
            showTabOf(list);
        if (list && row > 0) {
            // the row itself, when the list holds it (not the one after it)
            const auto holds = [list, row] {
                const db::KeptFile kept(list->table().access());
                db::Position at;
                at.rowid = row;
                return list->table().access().TryReget(at) == sys::Benign && list->positionOnBuffer();
            };
            // a row another tab of the list shows (an accessory uninstalled, a task
            // never to be done again): that tab in front, as the user looks there
            const QTabBar* tabs = list->findChild<QTabBar*>();
            const auto onSomeTab = [&] {
                bool on = holds();
                for (int tab = 0; !on && tabs && tab < tabs->count(); ++tab) {
                    list->setCurrentTab(tab);
                    on = holds();
                }
                return on;
            };
            // a row listed under the record another list highlights (a voyage's
            // leg): that record highlighted first
            bool held = onSomeTab();
            for (ui::BrowseList* other : caller.findChildren<ui::BrowseList*>())
                for (int i = 0; !held && other != list && i < other->rowCount(); ++i) {
                    other->setCurrentIndex(i);
                    held = onSomeTab();
                }
            if (!held)
                return false;
            const db::KeptFile kept(list->table().access());
            const bool read = list->readSelection();
            if (!read || list->table().access().currentRowid() != row)
                return false;
        } else if (list && !list->isEmpty()) {
            list->setCurrentIndex(0);
        }
        if (list && list->isEmpty() && request != sys::InsertRecord) {
            addFirstRow(caller, *list, scope ? scope : &caller);
            // a list of what stands under another list's record (a planned voyage's
            // legs) has one once that list has a record
            auto* own = qobject_cast<ui::ListWindow*>(&caller);
            if (list->isEmpty() && own && &own->list() != list && own->list().isEmpty()) {
                addFirstRow(caller, own->list(), &caller);
                addFirstRow(caller, *list, scope ? scope : &caller);
            }
        }
        if (t.caption.isEmpty() && (!list || (request != sys::InsertRecord && list->isEmpty())))
            return false;
        if (!t.caption.isEmpty())
            readyToGoOn(caller);
        bool opened = false;
        expectedName_ = expect;
        expected_ = [&](ui::Window& w) {
            if (!expect.isEmpty() && w.procedureName() != expect) {
                unexpected << w.procedureName();
                return;
            }
            opened = true;
            onCalled(w);
        };
        if (button) {
            showTabOf(button);
            button->click();
        } else if (auto* panel = qobject_cast<ui::ListPanel*>(scope)) {
            panel->callForm(request);
        } else if (auto* l = qobject_cast<ui::ListWindow*>(&caller)) {
            l->callForm(request);
        }
        expected_ = {};
        expectedName_.clear();
        return opened;
    }

    // Starts a procedure of the menus and runs `onWindow` on the first window it
    // opens.
    bool start(const QString& procedure, const OnWindow& onWindow) { return reach(Path{procedure, {}}, onWindow); }

    // Presses a button of a window, its tab in front: the window it opens, at once
    // or once `w` has returned to the procedure that opened it, is given to `then`
    // (filled in and OK pressed, when none is given).
    void press(ui::Window& w, const QString& caption, const OnWindow& then = {})
    {
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (!button && captionOf(b) == caption)
                button = b;
        if (!button) {
            unexpected << QStringLiteral("(no button \"%1\" on %2)").arg(caption, w.procedureName());
            return;
        }
        QPointer<ui::Window> guard(&w);
        expectedName_.clear();
        expected_ = then ? then : OnWindow([this](ui::Window& next) {
            if (auto* f = qobject_cast<ui::FormWindow*>(&next); f && fill)
                fill(*f);
        });
        showTabOf(button);
        button->click();
        // a window still open called none, or has called it already
        if (guard && guard->isVisible())
            expected_ = {};
    }

    // What a user types into a new record to have one (set by the walk).
    std::function<void(ui::FormWindow&)> fill;
    // Forms that open again by themselves after their OK, for the next record of a
    // series: closed untouched.
    QSet<QString> series;
    // While a form's OK runs: the next step it opens (a GPS file's import after
    // its settings) is closed untouched, and named here.
    bool okFollowers = false;
    QStringList leftUntouched;

    // A list with no row gets one, as a user adds the first record: through the
    // list's insert request, else through the buttons beside it, until it has one.
    void addFirstRow(ui::Window& caller, ui::BrowseList& list, QWidget* scope)
    {
        if (!fill)
            return;
        const OnWindow filling = [this](ui::Window& w) {
            if (auto* f = qobject_cast<ui::FormWindow*>(&w); f && f->request() == sys::InsertRecord) {
                series << f->procedureName();
                fill(*f);
            }
        };
        expected_ = filling;
        if (auto* panel = qobject_cast<ui::ListPanel*>(scope))
            panel->callForm(sys::InsertRecord);
        else if (auto* l = qobject_cast<ui::ListWindow*>(&caller))
            l->callForm(sys::InsertRecord);
        list.refresh();
        for (QAbstractButton* b : callingButtons(caller)) {
            if (!list.isEmpty())
                break;
            if (scope != &caller && !scope->isAncestorOf(b))
                continue;
            expected_ = filling;
            b->click();
            expected_ = {};
            list.refresh();
        }
        expected_ = {};
    }

private:
    // A window that lists a period shows all of it, as "Todas" does (or the widest
    // period it offers: the consumptions of the last year).
    static void prepare(ui::Window& w)
    {
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if ((b->text() == QLatin1String("Todas") || b->text() == QStringLiteral("En el último año"))
                && b->isEnabled() && b->isVisibleTo(&w)) {
                b->click();
                return;
            }
    }

    void shown(ui::Window* w)
    {
        if (!w->isRunningModally())
            return;
        QPointer<ui::Window> guard(w);
        // the window called is the one in front, as the user works in it, and the
        // one that called it is again once it has closed
        QPointer<QWidget> caller = QApplication::activeWindow();
        const auto backToCaller = qScopeGuard([caller] {
            if (caller)
                QApplication::setActiveWindow(caller);
        });
        QApplication::setActiveWindow(w);
        // the next form of a series that came back after its OK is not the one
        // the caller waits for
        const bool again = series.contains(w->procedureName()) && !expectedName_.isEmpty()
                           && w->procedureName() != expectedName_;
        if (expected_ && !again) {
            const OnWindow action = std::exchange(expected_, {});
            expectedName_.clear();
            action(*w);
        } else if (series.contains(w->procedureName())) {
            // the next of a series, closed untouched
        } else if (auto* list = qobject_cast<ui::ListWindow*>(w); list && list->isSelecting()) {
            ui::BrowseList& rows = list->list();
            if (!rows.isEmpty()) {
                // another record than the one the list opens on, and another each time
                int row = (picks + 1) % rows.rowCount();
                if (row == rows.currentIndex() && rows.rowCount() > 1)
                    row = (row + 1) % rows.rowCount();
                rows.setCurrentIndex(row);
                list->selectRecord();
                ++picks;
            } else {
                ++emptyPicks;
            }
        } else if (!okFollowers) {
            unexpected << w->procedureName();
        } else {
            leftUntouched << w->procedureName();
        }
        if (guard && guard->isVisible() && !guard->close() && guard)
            guard->finish(sys::RequestCancelled);
    }

    test::Fixture& fixture_;
    QMdiArea area_;
    OnWindow expected_;
    QString expectedName_;   // the window `expected_` is for (empty: any)
};

// The procedures a user starts: the entries of the menus and the buttons of the
// panels that open a window.
QStringList startingProcedures()
{
    QStringList starts;
    for (const shell::MenuEntry& e : shell::menuEntries())
        if (e.procedure && ui::isRegistered(QString::fromLatin1(e.procedure)))
            starts << QString::fromLatin1(e.procedure);
    for (const shell::Panel& p : shell::panels())
        for (const shell::PanelButton& b : p.buttons)
            if (b.procedure && b.action == shell::PanelAction::Open && !shell::panel(QString::fromLatin1(b.procedure))
                && ui::isRegistered(QString::fromLatin1(b.procedure)))
                starts << QString::fromLatin1(b.procedure);
    starts.removeDuplicates();
    return starts;
}

// Every window a user reaches from `starts`, and how: each window reached is
// opened, and each of its buttons pressed with a probe, which names the window the
// button calls without opening it. A call that `earlier` surveys made is not
// followed again.
Survey discover(Driver& d, const QStringList& starts, const QList<const Survey*>& earlier = {})
{
    Survey s;
    QList<Path> queue;
    for (const QString& start : starts)
        queue << Path{start, {}};
    QSet<QString> visited;
    while (!queue.isEmpty()) {
        const Path path = queue.takeFirst();
        const QString target = path.steps.isEmpty() ? QString() : path.steps.last().window;
        if (!target.isEmpty() && visited.contains(target))
            continue;
        QList<std::pair<Trigger, QString>> calls;
        QString reachedName;
        d.reach(path, [&](ui::Window& w) {
            reachedName = w.procedureName();
            if (visited.contains(reachedName))
                return;
            visited << reachedName;
            s.pathTo.insert(reachedName, path);
            if (auto* form = qobject_cast<ui::FormWindow*>(&w)) {
                s.forms << reachedName;
                s.tableOf.insert(reachedName, form->table().label());
                if (form->request() == sys::InsertRecord)
                    s.onNewRecord << reachedName;
            }
            readyToGoOn(w);
            // its lists have rows, so that what is done on a row can be seen
            if (auto* l = qobject_cast<ui::ListWindow*>(&w); l && l->list().isEmpty() && !l->isSelecting())
                d.addFirstRow(w, l->list(), &w);
            for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>())
                if (p->list().isEmpty() && !p->isReadOnly())
                    d.addFirstRow(w, p->list(), p);
            // The lists' own requests, with a probe: what each opens (a list's insert
            // may call another form than its change); a change on a list still empty
            // goes to the list's form.
            const auto listCalls = [&](const QString& table, int ordinal, const QString& formName,
                                       const std::function<void(int)>& request, bool empty) {
                for (int r : {int(sys::InsertRecord), int(sys::ChangeRecord)}) {
                    QList<std::pair<QString, int>> probed;
                    ui::Window::setProbe(
                        [&](ui::Window* called) { probed << std::pair{called->procedureName(), called->request()}; });
                    request(r);
                    ui::Window::setProbe({});
                    if (probed.isEmpty() && r == sys::ChangeRecord && empty)
                        probed << std::pair{formName, r};
                    for (const auto& [called, calledRequest] : probed)
                        calls << std::pair{Trigger{table, ordinal, {}, calledRequest}, called};
                }
            };
            if (auto* l = qobject_cast<ui::ListWindow*>(&w); l && !l->formProcedure().isEmpty()) {
                if (!l->list().isEmpty())
                    l->list().setCurrentIndex(0);
                listCalls({}, 0, l->formProcedure(), [l](int r) { l->callForm(r); }, l->list().isEmpty());
            }
            QHash<QString, int> seen;
            for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>()) {
                const QString table = p->list().table().label();
                const int ordinal = seen[table]++;
                if (p->formProcedure().isEmpty())
                    continue;
                if (!p->list().isEmpty())
                    p->list().setCurrentIndex(0);
                listCalls(table, ordinal, p->formProcedure(), [p](int r) { p->callForm(r); }, p->list().isEmpty());
            }
            QPointer<ui::Window> guard(&w);
            // and last OK, after which a form may open the next step (a GPS file's
            // settings, then its import)
            QList<QAbstractButton*> buttons = callingButtons(w);
            if (auto* form = qobject_cast<ui::FormWindow*>(&w); form && form->okButton()->isVisibleTo(form)
                                                                  && form->okButton()->isEnabled())
                buttons << form->okButton();
            for (QAbstractButton* b : buttons) {
                QPointer<QAbstractButton> button(b);
                QList<std::pair<QString, int>> probed;
                if (button && guard && guard->isVisible())
                    showTabOf(button);
                ui::Window::setProbe([&](ui::Window* called) { probed << std::pair{called->procedureName(), called->request()}; });
                {
                    // what the button wrote is taken back: the windows found after
                    // it see the data as the user left it (a leg not yet closed, a
                    // voyage still to depart)
                    db::Transaction undone;
                    if (button && guard && guard->isVisible())
                        button->click();
                }
                ui::Window::setProbe({});
                if (!guard || !button)
                    break;
                for (const auto& [called, request] : probed)
                    calls << std::pair{triggerOf(w, button, request), called};
            }
        });
        if (reachedName.isEmpty())
            continue;
        // a window reached on a record that stays (a change) before one reached on a
        // new record, which its cancel takes away with what was added under it
        std::stable_sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) {
            return (a.first.request == sys::ChangeRecord) > (b.first.request == sys::ChangeRecord);
        });
        for (const auto& [trigger, called] : calls) {
            s.callers.insert(called, {reachedName, trigger});
            // a call an earlier survey made leads where it led then
            const bool known = std::any_of(earlier.begin(), earlier.end(), [&](const Survey* e) {
                return e->callers.contains(called, {reachedName, trigger});
            });
            if (!known && !visited.contains(called) && called != reachedName) {
                Path next = s.pathTo.value(reachedName, path);
                next.steps << Step{trigger, called};
                queue << next;
            }
        }
    }
    s.forms.sort();
    return s;
}

// The forms the procedures of the registry open on the data as it stands (some
// open only with a voyage under way).
QSet<QString> formsOfTheRegistry()
{
    QSet<QString> forms;
    for (const QString& name : ui::registeredProcedures()) {
        QString window;
        bool isForm = false;
        ui::Window::setProbe([&](ui::Window* w) {
            if (window.isEmpty()) {
                window = w->procedureName();
                isForm = qobject_cast<ui::FormWindow*>(w) != nullptr;
            }
        });
        GLOBALREQUEST = 0;
        ui::callProcedure(name);
        ui::Window::setProbe({});
        if (isForm)
            forms << window;
    }
    return forms;
}

// ---------------------------------------------------------------------------
// The walk

class Walk {
public:
    // `wider`: the windows found on the sample logbook, through which a record the
    // form wrote is looked at again when the windows of the form's own survey cannot
    // (a leg the voyage under way wrote, in the voyages window).
    Walk(Driver& driver, const Survey& survey, const Survey* wider = nullptr)
        : d_(driver), fixture_(driver.fixture()), survey_(survey), wider_(wider && wider != &survey ? wider : nullptr)
    {
    }

    QStringList problems;
    // Whether the form was opened by a change on a stored record, by the untouched
    // OK or by the change the walk types.
    bool openedOnARecord = false;
    // The steps whose OK wrote the form's record and after which the form was not
    // opened again on it: what they stored is then checked only against the entries
    // (a pick, a primed value, a figure worked out go unchecked).
    QStringList notReopened;

    void walkForm(const QString& form);
    // A distinct value typed in every control that takes one, a record picked with
    // every button that picks one.
    void typeAll(ui::FormWindow& form, int salt, const QString& what);
    // OK; a value the walk typed that the form refuses with its reason is taken
    // back and OK pressed again. `atOk`: what the screen showed as OK was pressed.
    bool ok(ui::FormWindow& form, const QString& what, Screen* atOk = nullptr);
    // The form opened on the stored record `row` of its table (0: the row its caller
    // shows first) and OK pressed with nothing typed: the database holds after it
    // what it held before, but for what the form is meant to change. False when no
    // call opens the form on that record.
    bool okUntouched(const QString& form, qint64 row = 0);

private:
    using FormAction = std::function<void(ui::FormWindow&)>;

    // Opens the form from its caller with a request, the row `row` (0: the first)
    // highlighted in the caller's list. False when it did not open.
    bool open(const QString& caller, const Trigger& trigger, int request, qint64 row, const QString& form,
              const FormAction& onForm, const Survey* in = nullptr);
    // Opens a form on the record `row` of `table` through a call on it (the form
    // `form` and the caller `caller` first; only `form` when `sameForm`).
    bool openRecord(const QString& table, qint64 row, const QString& form, const QString& caller, bool sameForm,
                    const FormAction& onForm);
    // What the one row of `table` a save wrote holds, against what the form showed.
    void compareWritten(const QString& form, const QString& table, const Stored& before, const Stored& after,
                        const QList<Entry>& shown);
    void reportUnexpected(const QString& form);
    // Every row a save added or changed carries the mark of its change, and its
    // table is noted as written then: what a copy from elsewhere lacks is read from
    // them (change_marks.h).
    void checkMarks(const QString& what, const Stored& before, const Stored& after);
    // The record changed with one field typed while another station changes the rest.
    void elsewhere(ui::FormWindow& f, const QString& form, const Written& written, const QList<Entry>& typedEntries,
                   int salt);
    bool typeInto(ui::FormWindow& form, ui::FieldControl& c, int salt, const QString& what);
    void switchAwayAndBack(ui::FormWindow& f, const QString& what);
    void tabSkipsReadOnly(ui::FormWindow& f, const QString& what);
    void pickWith(ui::FormWindow& form, ui::Lookup& l);
    void compare(const Screen& atOk, const Screen& stored, const QString& what, bool byAnother = false);

    Driver& d_;
    test::Fixture& fixture_;
    const Survey& survey_;
    const Survey* wider_;
    // What the walk changed on the form, in order, and what each control showed before.
    struct Change {
        ui::FieldControl* control;
        QVariant before;
        bool undone;
    };
    QList<Change> changes_;
    int repicks_ = 0;
    Screen newAtOk_;
    Screen againAtOk_;   // what the form showed at the OK after message 7
};

bool Walk::open(const QString& caller, const Trigger& trigger, int request, qint64 row, const QString& form,
                const FormAction& onForm, const Survey* in)
{
    bool opened = false;
    d_.reach((in ? *in : survey_).pathTo.value(caller), [&](ui::Window& w) {
        d_.call(w, trigger, request, row, form, [&](ui::Window& f) {
            if (auto* fw = qobject_cast<ui::FormWindow*>(&f)) {
                opened = true;
                onForm(*fw);
            }
        });
    });
    return opened;
}

// Types a text over what an entry holds and leaves it, as Tab does.
void retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    test::typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// What a control shows, to be put back: an entry's or a note's text, a box's tick,
// the option or the row chosen.
QVariant stateOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<const QCheckBox*>(w))
        return b->isChecked();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentIndex();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        const QList<QRadioButton*> radios = g->findChildren<QRadioButton*>();
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked())
                return i;
        return -1;
    }
    return {};
}

// Puts back what a control showed, as the user would: typing, clicking, choosing.
void putBack(ui::FormWindow& form, ui::FieldControl& c, const QVariant& state)
{
    QWidget* w = c.widget();
    form.focusControl(c);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        retype(e, state.toString());
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        if (b->isChecked() != state.toBool())
            b->click();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(state.toInt());
        emit combo->activated(state.toInt());
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(state.toString());
        QTest::keyClick(t, Qt::Key_Tab);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        const QList<QRadioButton*> radios = g->findChildren<QRadioButton*>();
        if (state.toInt() >= 0 && state.toInt() < radios.size())
            radios[state.toInt()]->click();
    }
}

bool Walk::typeInto(ui::FormWindow& form, ui::FieldControl& c, int salt, const QString& what)
{
    QWidget* w = c.widget();
    changes_.append({&c, stateOf(w), false});
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        form.focusControl(c);
        box->click();
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        const QList<QRadioButton*> radios = group->findChildren<QRadioButton*>();
        QList<QRadioButton*> shown;
        for (QRadioButton* r : radios)
            if (r->isVisibleTo(&form))
                shown << r;
        if (shown.size() < 2)
            return false;
        int at = 0;
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i]->isChecked())
                at = i;
        form.focusControl(c);
        shown[(at + 1 + salt % (shown.size() - 1)) % shown.size()]->click();
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->count() < 2)
            return false;
        form.focusControl(c);
        const int next = (combo->currentIndex() + 1 + salt % (combo->count() - 1)) % combo->count();
        combo->setCurrentIndex(next);
        emit combo->activated(next);
        return true;
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        form.focusControl(c);
        text->setPlainText(QStringLiteral("Nota W%1").arg(salt));
        QTest::keyClick(text, Qt::Key_Tab);
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit)
        return false;
    const QString before = edit->text();
    for (const QString& text : candidates(c, salt)) {
        if (text.trimmed() == before.trimmed())
            continue;
        const qsizetype said = fixture_.port().messages().size();
        const int picked = d_.picks;
        const int nothingToPick = d_.emptyPicks;
        form.focusControl(c);
        retype(edit, text);
        if (d_.emptyPicks > nothingToPick)
            break;   // it names a record of another table, and there is none to name
        if (normalized(c, edit->text()) == normalized(c, text))
            return true;
        // a folder is kept as a folder: with its separator at the end
        if (edit->text().trimmed() == text.trimmed() + u'/' || edit->text().trimmed() == text.trimmed() + u'\\')
            return true;
        if (fixture_.port().messages().size() > said)
            continue;   // refused with the reason: another value
        if (d_.picks > picked)
            return true;   // a value not found was chosen from its list
        problems << QStringLiteral("%1 \"%2\": \"%3\" typed, \"%4\" shown as the field was left, no word said")
                        .arg(what, c.shownAs(), text, edit->text());
        return false;
    }
    // nothing the walk tried is taken: the field as it was
    form.focusControl(c);
    retype(edit, before);
    return false;
}

void Walk::pickWith(ui::FormWindow& form, ui::Lookup& l)
{
    if (!l.button || !l.button->isEnabled() || !l.button->isVisibleTo(&form))
        return;
    l.button->setFocus();
    l.button->click();
}

void Walk::typeAll(ui::FormWindow& form, int salt, const QString& what)
{
    changes_.clear();
    int n = 0;
    QSet<ui::FieldControl*> typed;
    // A new record is typed in from the first control to the last, a change from
    // the last to the first: a figure the form works out from other fields is then
    // typed both before and after what it comes from, and must follow either way.
    QList<ui::FieldControl*> controls = form.controls();
    if (salt % 2 == 0)
        std::reverse(controls.begin(), controls.end());
    // a control shown only once another holds a value (a leg's readings once it has
    // arrived) is typed in once it shows
    for (int pass = 0; pass < 2; ++pass)
        for (ui::FieldControl* c : controls) {
            if (typed.contains(c))
                continue;
            // its tab in front, as the user goes there to type
            form.focusControl(*c);
            if (!editable(form, *c))
                continue;
            typed << c;
            typeInto(form, *c, salt * 100 + ++n, what);
        }
    for (ui::Lookup* l : form.lookups())
        pickWith(form, *l);
}

bool Walk::ok(ui::FormWindow& form, const QString& what, Screen* atOk)
{
    QPointer<ui::FormWindow> guard(&form);
    repicks_ = 0;
    for (int attempt = 0; attempt < int(changes_.size()) + 4; ++attempt) {
        const qsizetype said = fixture_.port().messages().size();
        if (atOk)
            *atOk = screenOf(form);
        const bool stayed = form.isStayingOpen();
        const qsizetype left = d_.leftUntouched.size();
        d_.okFollowers = true;
        form.save();
        d_.okFollowers = false;
        if (!guard || !guard->isVisible())
            return true;
        if (!stayed && form.isStayingOpen()) {
            // written, and open on the record for what belongs to it: closing it
            // writes what was typed since
            if (atOk)
                *atOk = screenOf(form);
            form.close();
            if (!guard || !guard->isVisible())
                return true;
        }
        QStringList told;
        for (qsizetype i = said; i < fixture_.port().messages().size(); ++i)
            told << fixture_.port().messages()[i].text;
        // the step its OK went on to, left by the walk (a GPS import not loaded):
        // the form waits for the user, who knows why
        for (qsizetype i = left; i < d_.leftUntouched.size(); ++i)
            told << QStringLiteral("(%1 left)").arg(d_.leftUntouched[i]);
        QWidget* focus = form.focusWidget();
        ui::FieldControl* refused = nullptr;
        for (ui::FieldControl* c : form.controls())
            if (focus && (c->widget() == focus || c->widget()->isAncestorOf(focus)))
                refused = c;
        if (!told.isEmpty()) {
            // A value the walk typed or picked that the form's own checks refuse,
            // saying why: the field refused takes back what it held (a record picked
            // there, another one), else the last value the walk typed elsewhere.
            Change* undo = nullptr;
            for (Change& change : changes_)
                if (change.control == refused && !change.undone)
                    undo = &change;
            ui::Lookup* picked = nullptr;
            for (ui::Lookup* l : form.lookups())
                if (focus && l->button == focus)
                    picked = l;
            if (!undo && picked && repicks_++ < 2) {
                pickWith(form, *picked);
                continue;
            }
            for (qsizetype i = changes_.size() - 1; !undo && i >= 0; --i)
                if (!changes_[i].undone)
                    undo = &changes_[i];
            if (undo) {
                undo->undone = true;
                putBack(form, *undo->control, undo->before);
                continue;
            }
        }
        QString where = refused ? refused->shownAs() : QString();
        if (!refused && focus) {
            const QLabel* prompt = promptOf(form, focus);
            where = QStringLiteral("%1 %2").arg(QString::fromLatin1(focus->metaObject()->className()),
                                                prompt ? prompt->text() : focus->objectName());
        }
        // Refused with the reason after the walk took back all it typed: the form
        // cannot be completed with what the records hold (no file to read, no
        // route stored): said, and not the walk's to judge.
        if (!told.isEmpty()) {
            qInfo().noquote() << QStringLiteral("%1: not saved: %2").arg(what, told.join(u' '));
            return false;
        }
        problems << QStringLiteral("%1: OK refused on \"%2\" with no word said").arg(what, where);
        return false;
    }
    problems << QStringLiteral("%1: OK refused again and again").arg(what);
    return false;
}

// What a form shows and the records then hold otherwise on purpose, and why.
struct KnownDifference {
    const char* form;
    const char* key;
    const char* why;
};
const KnownDifference knownDifferences[] = {
    {"UpdateViajesPasa", "VIAJESPASA:HABINAU",
     "a voyage's crew row shows, as it opens, the licence the crew pool records for the person now"},
    {"CambioenTripu:Ficha", "VIAMOVPA:HABINAU",
     "a crew change shows, as it opens, the licence the crew pool records for the person now"},
    {"CambioPasaEnTramo", "VIAMOVPA:HABINAU",
     "a crew change shows, as it opens, the licence the crew pool records for the person now"},
    {"UpdateDetDerroteros", "DETDERROTEROS:NROORDEN",
     "a waypoint's number is its place in the route: the route is numbered 1, 2, 3... again as its forms close"},
};

// What a form opened on a stored record changes when OK is pressed with nothing
// typed, and why: any other change is a field written that the user never touched.
struct MeantChange {
    const char* form;
    const char* table;
    QStringList columns;   // or a row added
    const char* why;
};
const QString rowAdded = QStringLiteral("(a row added)");
const QList<MeantChange> meantChanges = {
    {"ActuRelojes", "MOTORES", {"HSACTUAL", "KMACTUALES"},
     "an engine's counters are copies of the boat's, which OK carries to every engine and drive leg"},
    {"ActuRelojes", "PATAS", {"HSACTUAL", "KMACTUALES"}, "as the engines'"},
    // a component without a picture of its own shows, as it opens, its first
    // attachment's file in its picture field, which OK keeps
    {"UpdateBarcos", "BARCOS", {"FOTO"}, "a boat without a picture takes its first attachment's as it opens"},
    {"MiBarco", "BARCOS", {"FOTO"}, "as UpdateBarcos"},
    {"UpdateMotorSec", "MOTORSEC", {"FOTO"}, "as UpdateBarcos, the engine's first attachment"},
    // the check list's OK is "Partir": the voyage departs now
    {"AltaTravesiaActual", "VIAJESTRA",
     {"FECHAPARTIDA", "HORAPARTIDA", "FECREAPAR", "HORREAPAR", "FECREAMOT", "HORREAMOT", "KMINICIAL", "HRSINICIAL",
      "LTSCOMBINI"},
     "the first leg departs at this moment with the boat's readings (a voyage taken up again moves to it)"},
    {"AltaTravesiaActual", "VIAJESCAB", {"FECHA", "HORA"}, "a voyage taken up again departs at the moment of Partir"},
    {"AltaTravesiaActual", "VIAJESROL", {"FECHAPARTIDA", "HORAPARTIDA"}, "the crew-list row of the leg, with it"},
    // the live logbook writes a leg's entries only when its weather is taken
    {"UpdateViajesTraNuevo", "VIAJESDET", {rowAdded},
     "a leg keeps its departure and arrival entries in the logbook: one missing is added with the conditions shown"},
    {"UpdateViajesCabNuevo", "VIAJESDET", {rowAdded},
     "a voyage keeps its embarkation entry in step with it: one missing is added with the conditions shown"},
};

// The rows of a copy of the database by table and row ("TABLE _row=N"), with their
// columns.
QHash<QString, QStringList> rowsByKey(const QStringList& rows)
{
    QHash<QString, QStringList> found;
    for (const QString& row : rows) {
        const QStringList columns = row.split(u'|');
        const auto at = std::find_if(columns.begin(), columns.end(),
                                     [](const QString& c) { return c.startsWith(QLatin1String("_row=")); });
        found.insert(columns.first() + u' ' + (at == columns.end() ? QString() : *at), columns.mid(1));
    }
    return found;
}

// What differs between two copies of the database, a line each: a row added or gone
// whole, or the columns of a row that changed, but for those the form is meant to
// change.
QStringList differences(const QStringList& before, const QStringList& after, const QString& form)
{
    const QHash<QString, QStringList> was = rowsByKey(before), is = rowsByKey(after);
    QStringList found;
    for (auto it = was.constBegin(); it != was.constEnd(); ++it)
        if (!is.contains(it.key()))
            found << QStringLiteral("%1 gone").arg(it.key());
    for (auto it = is.constBegin(); it != is.constEnd(); ++it) {
        const QString table = it.key().section(u' ', 0, 0);
        const auto meant = [&](const QString& column) {
            return std::any_of(meantChanges.begin(), meantChanges.end(), [&](const MeantChange& m) {
                return form == QLatin1String(m.form) && table == QLatin1String(m.table) && m.columns.contains(column);
            });
        };
        if (!was.contains(it.key())) {
            if (!meant(rowAdded))
                found << QStringLiteral("%1 added").arg(it.key());
            continue;
        }
        const QStringList old = was.value(it.key());
        for (int c = 0; c < it->size(); ++c)
            if ((c >= old.size() || old[c] != it->at(c)) && !meant(it->at(c).section(u'=', 0, 0)))
                found << QStringLiteral("%1 %2 -> %3").arg(it.key(), c < old.size() ? old[c] : QString(), it->at(c));
    }
    found.sort();
    return found;
}

// Tab goes from one field to type in to the next: no field shown read-only stops it.
void Walk::tabSkipsReadOnly(ui::FormWindow& f, const QString& what)
{
    QStringList stops;
    for (QLineEdit* e : f.findChildren<QLineEdit*>())
        if (e->isReadOnly() && (e->focusPolicy() & Qt::TabFocus)) {
            const QLabel* prompt = promptOf(f, e);
            stops << (prompt ? prompt->text() : e->objectName());
        }
    for (QPlainTextEdit* t : f.findChildren<QPlainTextEdit*>())
        if (t->isReadOnly() && (t->focusPolicy() & Qt::TabFocus)) {
            const QLabel* prompt = promptOf(f, t);
            stops << (prompt ? prompt->text() : t->objectName());
        }
    if (!stops.isEmpty())
        problems << QStringLiteral("%1: Tab stops on fields shown read-only: %2").arg(what, stops.join(u','));
}

// Another program's window in front, then the form again: nothing the form edits
// is read into behind its back (a list behind it loading its highlighted row).
void Walk::switchAwayAndBack(ui::FormWindow& f, const QString& what)
{
    QList<db::Table*> edited{&f.table()};
    for (ui::FieldControl* c : f.controls())
        if (c->field().table() && !edited.contains(c->field().table()))
            edited << c->field().table();
    f.storeControls();
    QList<db::Record> before;
    for (db::Table* t : edited)
        before << t->save();
    test::switchAwayAndBack(f);
    for (int i = 0; i < edited.size(); ++i)
        if (edited[i]->save() != before[i])
            problems << QStringLiteral("%1: the record of %2 it edits changed while another program was in front")
                            .arg(what, edited[i]->label());
}

// What a form opened on a record shows of it: all it shows when it is `form`, only
// the record's fields when another form of the table (whose values of its own mean
// something else, and whose pictures may show a number with other decimals).
std::function<void(ui::FormWindow&)> shownBy(const QString& form, Screen& stored, bool& byAnother)
{
    return [&form, &stored, &byAnother](ui::FormWindow& f) {
        byAnother = f.procedureName() != form;
        stored = screenOf(f, byAnother);
    };
}

bool sameNumber(const QString& a, const QString& b)
{
    bool isA = false, isB = false;
    const double x = a.toDouble(&isA), y = b.toDouble(&isB);
    return isA && isB && x == y;
}

void Walk::compare(const Screen& atOk, const Screen& stored, const QString& what, bool byAnother)
{
    for (auto it = atOk.constBegin(); it != atOk.constEnd(); ++it) {
        if (!stored.contains(it.key()))
            continue;
        const bool known = std::any_of(std::begin(knownDifferences), std::end(knownDifferences), [&](const auto& k) {
            return what.startsWith(QLatin1String(k.form)) && it.key() == QLatin1String(k.key);
        });
        if (known)
            continue;
        if (stored.value(it.key()) != it.value() && !(byAnother && sameNumber(stored.value(it.key()), it.value())))
            problems << QStringLiteral("%1 %2: \"%3\" shown at OK, \"%4\" stored")
                            .arg(what, it.key(), it.value(), stored.value(it.key()));
    }
}

// The calls of a form of the table `table` on a record, the form `form` and the
// caller `caller` first.
QList<std::tuple<QString, Trigger, QString>> changeCalls(const Survey& s, const QString& table, const QString& form,
                                                         const QString& caller)
{
    QList<std::tuple<QString, Trigger, QString>> calls;
    for (auto it = s.callers.constBegin(); it != s.callers.constEnd(); ++it) {
        const auto& [from, t] = it.value();
        if (t.request == sys::ChangeRecord && s.tableOf.value(it.key()) == table && s.pathTo.contains(from))
            calls << std::tuple{from, t, it.key()};
    }
    std::stable_sort(calls.begin(), calls.end(), [&](const auto& a, const auto& b) {
        const auto rank = [&](const auto& c) {
            return (std::get<2>(c) == form ? 0 : 2) + (std::get<0>(c) == caller ? 0 : 1);
        };
        return rank(a) < rank(b);
    });
    return calls;
}

bool Walk::openRecord(const QString& table, qint64 row, const QString& form, const QString& caller, bool sameForm,
                      const FormAction& onForm)
{
    // the form on that record, and on no other the call may have opened it on
    bool onRecord = false;
    const FormAction onRow = [&](ui::FormWindow& f) {
        if (row != 0 && f.table().access().currentRowid() != row)
            return;
        onRecord = true;
        onForm(f);
    };
    for (const Survey* s : {&survey_, wider_}) {
        if (!s || (s == wider_ && sameForm))
            continue;
        for (const auto& [from, t, target] : changeCalls(*s, table, form, caller)) {
            if (sameForm && target != form)
                continue;
            if (open(from, t, sys::ChangeRecord, row, target, onRow, s) && onRecord)
                return true;
        }
    }
    // a form of the frame shows its record as it opens
    const Path path = survey_.pathTo.value(form);
    if (!survey_.pathTo.contains(form) || !path.steps.isEmpty())
        return false;
    d_.reach(path, [&](ui::Window& w) {
        if (auto* f = qobject_cast<ui::FormWindow*>(&w))
            onRow(*f);
    });
    return onRecord;
}

// The one row of `table` a save wrote (added or changed) holds what the entries of
// the form showed of it as OK was pressed. A form of an action (files copied from
// a folder) may write none of its own.
void Walk::compareWritten(const QString& form, const QString& table, const Stored& before, const Stored& after,
                          const QList<Entry>& shown)
{
    QList<qint64> written;
    const QHash<qint64, StoredRow> was = before.value(table), is = after.value(table);
    for (auto it = is.constBegin(); it != is.constEnd(); ++it)
        if (!was.contains(it.key()) || was.value(it.key()) != it.value())
            written << it.key();
    if (written.size() != 1)
        return;
    for (const Entry& e : shown) {
        if (e.table != table)
            continue;
        const QString now = storedText(table, written.first(), e.column).trimmed();
        if (now != e.value)
            problems << QStringLiteral("%1 %2:%3: \"%4\" shown at OK, \"%5\" stored")
                            .arg(form, table, e.column, e.value, now);
    }
}

bool Walk::okUntouched(const QString& form, qint64 row)
{
    bool opened = false;
    const FormAction press = [&](ui::FormWindow& f) {
        if (f.request() != sys::ChangeRecord)
            return;
        opened = true;
        openedOnARecord = true;
        const QString what = QStringLiteral("%1 on %2 row %3, OK untouched")
                                 .arg(form, f.table().label())
                                 .arg(f.table().access().currentRowid());
        const QStringList before = test::storedData();
        const qsizetype said = fixture_.port().messages().size();
        QPointer<ui::FormWindow> guard(&f);
        d_.okFollowers = true;
        f.save();
        d_.okFollowers = false;
        const QStringList changed = differences(before, test::storedData(), form);
        if (!changed.isEmpty())
            problems << QStringLiteral("%1 changed what it never showed:\n      %2")
                            .arg(what, changed.join(QStringLiteral("\n      ")));
        if (guard && guard->isVisible() && fixture_.port().messages().size() == said)
            problems << QStringLiteral("%1: refused with no word said").arg(what);
        else if (guard && guard->isVisible())
            qInfo().noquote() << QStringLiteral("%1: refused: %2").arg(what, fixture_.port().messages().last().text);
    };
    // what it wrote is taken back: the walk goes on from the records as they were
    const db::Transaction undone;
    openRecord(survey_.tableOf.value(form), row, form, {}, true, press);
    return opened;
}

void Walk::walkForm(const QString& form)
{
    const QString table = survey_.tableOf.value(form);
    db::Table* own = db::Table::find(table);
    d_.series << form;
    // A record as stored, before the walk types anything anywhere.
    okUntouched(form);
    // A new record, over the list with another row highlighted (or as the frame
    // opens the form).
    QString caller;
    // The list's own request first; and a caller on a stored record before one on a
    // record being added, whose Cancel takes away the new record with it.
    std::optional<Trigger> insert;
    const auto rank = [this](const QString& from, const Trigger& t) {
        const QList<Step> steps = survey_.pathTo.value(from).steps;
        const bool onANewRecord =
            survey_.onNewRecord.contains(from)
            || std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.trigger.request == sys::InsertRecord; });
        return (onANewRecord ? 2 : 0) + (t.caption.isEmpty() ? 0 : 1);
    };
    for (const auto& [from, t] : survey_.callers.values(form))
        if (t.request == sys::InsertRecord && survey_.pathTo.contains(from)
            && (!insert || rank(from, t) < rank(caller, *insert)
                || (rank(from, t) == rank(caller, *insert) && t.caption.isEmpty()))) {
            caller = from;
            insert = t;
        }
    const Path ownPath = survey_.pathTo.value(form);
    const bool ofTheFrame = survey_.pathTo.contains(form) && ownPath.steps.isEmpty();
    qint64 record = 0;
    const auto walkNew = [&](ui::FormWindow& f) {
        if (f.request() != sys::InsertRecord && !ofTheFrame)
            return;
        tabSkipsReadOnly(f, form + QStringLiteral(" (new)"));
        Screen atOk;
        typeAll(f, 1, form + QStringLiteral(" (new)"));
        switchAwayAndBack(f, form);
        const Stored before = storedRows();
        if (!ok(f, form + QStringLiteral(" (new)"), &atOk) || !own)
            return;
        // the record added: the one row of the table that was not there
        const Stored after = storedRows();
        checkMarks(form + QStringLiteral(" (new)"), before, after);
        const QHash<qint64, StoredRow> was = before.value(table), is = after.value(table);
        for (auto it = is.constBegin(); it != is.constEnd(); ++it)
            if (!was.contains(it.key()))
                record = record == 0 ? it.key() : -1;
        if (record < 0)
            record = 0;
        // a record the form added as it opened (the voyage of a check list), which
        // its OK leaves for another window: what it holds now
        if (record == 0)
            compareWritten(form + QStringLiteral(" (new)"), table, before, after, entriesOf(f));
        newAtOk_ = atOk;
    };
    newAtOk_.clear();
    if (insert)
        open(caller, *insert, sys::InsertRecord, 0, form, walkNew);
    else if (ofTheFrame)
        d_.reach(ownPath, [&](ui::Window& w) {
            if (auto* f = qobject_cast<ui::FormWindow*>(&w))
                walkNew(*f);
        });
    if (record > 0) {
        Screen stored;
        bool byAnother = false;
        if (openRecord(table, record, form, caller, false, shownBy(form, stored, byAnother)))
            compare(newAtOk_, stored, form + QStringLiteral(" (new)"), byAnother);
        else
            notReopened << QStringLiteral("new");
    }
    // The record changed: every control typed in. A form of a list's row opens on it
    // by a change; a form its caller opens on what it shows itself (a leg's route,
    // the GPS settings, the leg under way) is walked as called, and called again.
    Screen atOk;
    Stored before, after;
    QList<Entry> typedEntries;
    bool saved = false;
    qint64 changed = record;
    const FormAction typeAndSave = [&](ui::FormWindow& f) {
        if (f.request() == sys::ChangeRecord)
            openedOnARecord = true;
        tabSkipsReadOnly(f, form);
        changed = own ? own->access().currentRowid() : 0;
        typeAll(f, 2, form);
        switchAwayAndBack(f, form);
        before = storedRows();
        saved = ok(f, form, &atOk);
        after = storedRows();
        checkMarks(form, before, after);
        typedEntries = entriesOf(f);
    };
    std::function<bool(const FormAction&)> again;
    std::optional<std::pair<QString, Trigger>> asCalled;
    if (openRecord(table, record, form, caller, true, typeAndSave)) {
        again = [&](const FormAction& onForm) { return openRecord(table, changed, form, caller, true, onForm); };
    } else if (!insert && !ofTheFrame) {
        for (const auto& [from, t] : survey_.callers.values(form))
            if (survey_.pathTo.contains(from) && t.request != sys::DeleteRecord && t.request != sys::SelectRecord)
                asCalled = std::pair{from, t};
        if (!asCalled)
            problems << QStringLiteral("%1: no window the walk reaches calls it").arg(form);
        else
            open(asCalled->first, asCalled->second, asCalled->second.request, 0, form, typeAndSave);
        again = [&](const FormAction& onForm) {
            bool onRecord = false;
            if (asCalled)
                open(asCalled->first, asCalled->second, asCalled->second.request, 0, form, [&](ui::FormWindow& f) {
                    if (own && own->access().currentRowid() != changed)
                        return;
                    onRecord = true;
                    onForm(f);
                });
            return onRecord;
        };
    }
    // A form called on what its caller shows: what it keeps of its own (a module's
    // values, an import's working values) is not the record's, and it is opened
    // again only on the record it changed (not one it added).
    if (asCalled) {
        const QList<Written> written = changedRows(before, after);
        if (std::none_of(written.begin(), written.end(),
                         [&](const Written& w) { return w.table == table && w.row == changed; }))
            again = {};
    }
    if (saved) {
        Screen stored;
        if (again && again([&](ui::FormWindow& f) { stored = screenOf(f, bool(asCalled)); })) {
            compare(atOk, stored, form);
        } else {
            // Not to be opened again on it by the same form (a form that always
            // adds, a step of the voyage under way that moves it on): another form
            // of its table shows what it holds, as the user looks at it there.
            qint64 row = 0;
            for (const Written& w : changedRows(before, after))
                if (w.table == table)
                    row = row == 0 || w.row == changed ? w.row : row;
            // or the one row it added
            const QHash<qint64, StoredRow> was = before.value(table), is = after.value(table);
            for (auto it = is.constBegin(); row == 0 && it != is.constEnd(); ++it)
                if (!was.contains(it.key()))
                    row = it.key();
            bool byAnother = false;
            if (row > 0 && openRecord(table, row, form, caller, false, shownBy(form, stored, byAnother)))
                compare(atOk, stored, form + QStringLiteral(" (shown again)"), byAnother);
            else if (row > 0)
                notReopened << QStringLiteral("change");
            compareWritten(form, table, before, after, typedEntries);
            return reportUnexpected(form);
        }
        // The record changed again, one field typed, while another station changes
        // the rest of what the form writes in one of the records it writes: each
        // record in turn.
        int salt = 7;
        for (const Written& written : changedRows(before, after)) {
            againAtOk_.clear();
            again([&](ui::FormWindow& f) { elsewhere(f, form, written, typedEntries, ++salt); });
            if (againAtOk_.isEmpty())
                continue;
            Screen storedAgain;
            again([&](ui::FormWindow& f) { storedAgain = screenOf(f); });
            compare(againAtOk_, storedAgain, form + QStringLiteral(" (elsewhere, %1, again)").arg(written.table));
        }
    }
    reportUnexpected(form);
}

void Walk::checkMarks(const QString& what, const Stored& before, const Stored& after)
{
    for (auto t = after.constBegin(); t != after.constEnd(); ++t)
        for (auto r = t->constBegin(); r != t->constEnd(); ++r) {
            const auto was = before.value(t.key()).constFind(r.key());
            const bool added = was == before.value(t.key()).constEnd();
            if (!added && *was == *r)
                continue;
            // a new mark, later than the one it had (a row a form still adds carries one too)
            const bool marked = r->writer != 0 && r->moment != 0 && (added || r->moment > was->moment);
            qint64 noted = 0;
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db::Store::instance().handle(), "SELECT at FROM _keln_changes WHERE tbl=? AND writer=?",
                               -1, &s, nullptr);
            const QByteArray table = t.key().toUtf8();
            sqlite3_bind_text(s, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 2, r->writer);
            if (sqlite3_step(s) == SQLITE_ROW)
                noted = sqlite3_column_int64(s, 0);
            sqlite3_finalize(s);
            if (!marked || noted < r->moment)
                problems << QStringLiteral("%1 wrote %2 row %3 %4").arg(what, t.key()).arg(r.key())
                                .arg(marked ? QStringLiteral("without noting its table as written then")
                                            : QStringLiteral("without the mark of its change"));
        }
}

void Walk::reportUnexpected(const QString& form)
{
    if (!d_.unexpected.isEmpty())
        problems << QStringLiteral("%1: windows the walk did not expect: %2").arg(form, d_.unexpected.join(u','));
}

void Walk::elsewhere(ui::FormWindow& f, const QString& form, const Written& written, const QList<Entry>& typedEntries,
                     int salt)
{
    const QString what = form + QStringLiteral(" (elsewhere, %1)").arg(written.table);
    // a text typed in, as the user changes a word of the record
    ui::FieldControl* typed = nullptr;
    for (ui::FieldControl* c : f.controls()) {
        if (!qobject_cast<QLineEdit*>(c->widget()) || !c->field().isText() || c->lookup)
            continue;
        f.focusControl(*c);   // its tab in front
        if (editable(f, *c)) {
            typed = c;
            break;
        }
    }
    if (!typed || !typeInto(f, *typed, salt, what))
        return;
    const QString typedText = static_cast<QLineEdit*>(typed->widget())->text();
    Entry typedEntry{keyOf(f, *typed), QString(), QString(), QString()};
    for (const Entry& e : typedEntries)
        if (e.key == typedEntry.key)
            typedEntry = e;
    const QList<OtherWrite> other = writeElsewhere(written, typedEntries, typedEntry);
    if (other.isEmpty())
        return;
    switchAwayAndBack(f, what);
    const qsizetype said = fixture_.port().messages().size();
    QPointer<ui::FormWindow> guard(&f);
    f.save();
    bool told = false;
    for (qsizetype i = said; i < fixture_.port().messages().size(); ++i)
        if (fixture_.port().messages()[i].text.contains(QStringLiteral("modificado por otra estación")))
            told = true;
    if (!told) {
        if (guard && guard->isVisible()) {
            ok(f, what);
            return;
        }
        // written without a word: the other station's values are all still there
        for (const OtherWrite& o : other) {
            const QString now = storedText(o.table, o.row, o.column).trimmed();
            if (now != o.value)
                problems << QStringLiteral("%1: %2:%3 written by another station as \"%4\" is \"%5\", no word said")
                                .arg(what, o.table, o.column, o.value, now);
        }
        return;
    }
    if (!guard || !guard->isVisible())
        return;
    // Message 7: the form shows the records as stored now, the other station's
    // values among them; Ctrl+' brings back what was typed; the next OK writes
    // what the form then shows.
    const QList<Entry> shownNow = entriesOf(f);
    for (const OtherWrite& o : other) {
        const auto e = std::find_if(shownNow.begin(), shownNow.end(), [&](const Entry& s) { return s.key == o.entry; });
        if (e != shownNow.end() && e->value != o.value)
            problems << QStringLiteral("%1: after message 7 \"%2\" shows \"%3\", stored by another station as \"%4\"")
                            .arg(what, o.entry, e->value, o.value);
    }
    f.focusControl(*typed);
    QTest::keyClick(typed->widget(), Qt::Key_Apostrophe, Qt::ControlModifier);
    if (static_cast<QLineEdit*>(typed->widget())->text() != typedText)
        problems << QStringLiteral("%1: Ctrl+' brought back \"%2\" for \"%3\" typed in \"%4\"")
                        .arg(what, static_cast<QLineEdit*>(typed->widget())->text(), typedText, typed->shownAs());
    Screen atOk;
    if (ok(f, what + QStringLiteral(" again"), &atOk))
        againAtOk_ = atOk;
}

} // namespace

class FormWalkTest : public QObject {
    Q_OBJECT
private slots:
    void everyFormIsReached();
    void everyForm_data();
    void everyForm();
    void recordsSailedLiveConfirmedUntouched();
};

namespace {

void addSample()
{
    QCOMPARE(manual::addSampleLogbook(), 0);
    QCOMPARE(manual::addGpsFile(), 0);
    // a chart of those an installation delivers, which a new data folder lacks
    CARTAS.clear();
    CAR::DESCRIPCION = "Río de la Plata superior";
    CAR::FOTO = "bitacora/carta.png";
    QCOMPARE(Access::CARTAS.Insert(), sys::Benign);
    // a supplier, and the boat's engine, an accessory and an item of its equipment
    // installed (what is kept of each, its files among it, is kept once it is there)
    PROVEEDOR.clear();
    PRV::RAZSOC = "Náutica del Delta";
    QCOMPARE(Access::PROVEEDOR.Insert(), sys::Benign);
    const qint32 installed = db::today() - 400;
    MOTORES.clear();
    MOT::CODIDENT = 1;
    MOT::NROMOTOR = 1;
    MOT::MARCA = "Volvo Penta";
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "I";
    MOT::FECINSTALA = installed;
    QCOMPARE(Access::MOTORES.Insert(), sys::Benign);
    ACCESORIOS.clear();
    ACC::CODIDENT = 1;
    ACC::MARCA = "Garmin";
    ACC::FECINSTALA = installed;
    QCOMPARE(Access::ACCESORIOS.Insert(), sys::Benign);
    EQUIPAMIENTO.clear();
    EQU::CODIDENT = 1;
    EQU::DESCRIPCION = "Radio VHF";
    EQU::PROVEEDOR = PRV::RAZSOC.get();
    EQU::FECINSTALA = installed;
    QCOMPARE(Access::EQUIPAMIENTO.Insert(), sys::Benign);
    // the engine's oil change in its plan; a drive leg it had, taken off, with its
    // photo; a generator, used this month, with its photo; the fuel of the voyage
    // among its consumptions
    TAREMANT.clear();
    TAR::DESCRIPCION = "Cambio de aceite del motor";
    QCOMPARE(Access::TAREMANT.Insert(), sys::Benign);
    PROGMANT.clear();
    PRO::CODIDENT = 1;
    PRO::CODIDENTMOT = MOT::CODIDENTMOT.get();
    PRO::CODIDENTTAM = TAR::CODIDENTTAM.get();
    PRO::ULTFECHA = db::today() - 100;
    PRO::PROXFECHA = db::today() + 265;
    PRO::ANUAL = "X";
    QCOMPARE(Access::PROGMANT.Insert(), sys::Benign);
    // with the links its attachment form gives it: a leg's carries its boat, a
    // secondary engine's its own link alone
    const auto photo = [](qint32 boat, db::Long& owner, qint64 id, const char* file) {
        FOTOS.clear();
        FIB::CODIDENT = boat;
        owner = id;
        FIB::FOTO = file;
        FIB::NOTAS = "Al instalarlo";
        QCOMPARE(Access::FOTOS.Insert(), sys::Benign);
    };
    PATAS.clear();
    PAT::CODIDENTMOT = MOT::CODIDENTMOT.get();
    PAT::NROMOTOR = 1;
    PAT::MARCA = "Volvo Penta";
    PAT::FECINSTALA = installed;
    PAT::FECBAJA = db::today() - 30;
    QCOMPARE(Access::PATAS.Insert(), sys::Benign);
    photo(1, FIB::CODIDENTPAT, PAT::CODIDENTPAT.get(), "bitacora/pata.jpg");
    MOTORSEC.clear();
    MTS::CODIDENT = 1;
    MTS::MARCA = "Honda";
    MTS::TIPOCOMB = "N";
    MTS::FECINSTALA = installed;
    QCOMPARE(Access::MOTORSEC.Insert(), sys::Benign);
    photo(0, FIB::CODIDENTSEC, MTS::CODIDENTSEC.get(), "bitacora/generador.jpg");
    USOMOTSE.clear();
    UMS::CODIDENT = 1;
    UMS::CODIDENTSEC = MTS::CODIDENTSEC.get();
    UMS::FECHA = db::today();
    UMS::DESCRIPCION = "Carga de baterías";
    UMS::HSUSO = 2;
    QCOMPARE(Access::USOMOTSE.Insert(), sys::Benign);
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = 1;
    QCOMPARE(Access::VIAJESCAB.TryFetch(VCB::PORVIAJE), sys::Benign);
    GASTOS.clear();
    GSA::CODIDENT = 1;
    GSA::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
    GSA::FECHA = VCB::FECHA.get();
    GSA::DESCRIPCION = "Gasoil de la travesía";
    GSA::PRECIO = 45000;
    QCOMPARE(Access::GASTOS.Insert(), sys::Benign);
    // a route as a GPS program exports it, loaded before (its layout kept), and the
    // file of a chart program a leg's route is linked to
    const auto fileWith = [](const QString& name, const QByteArray& text) {
        QFile file(sys::dataPath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    };
    fileWith(QStringLiteral("bitacora/derrota.txt"), "Puerto de Olivos;S34 30 00 W058 29 00\n"
                                                     "Canal Costanero;S34 32 52 W058 25 18\n"
                                                     "Isla Martín García;S34 10 00 W058 17 00\n");
    fileWith(QStringLiteral("bitacora/derrota.kml"), "<kml/>\n");
    fileWith(QStringLiteral("bitacora/pata.jpg"), "JPEG\n");
    fileWith(QStringLiteral("bitacora/generador.jpg"), "JPEG\n");
    using namespace places::gps;
    Mode mode = Mode::Separated;
    QCOMPARE(openSettings(routeHalf(), &mode), sys::Benign);
    *routeHalf().separator = ";";
    for (int i = 0; i < routeHalf().fields.size(); ++i)
        *routeHalf().fields[i].start = i <= RuPosition ? i + 1 : 0;
    QCOMPARE(writeSettings(routeHalf(), Mode::Separated, QStringLiteral("bitacora/derrota.txt")), sys::Benign);
    GLO::NROINTERNO = 1;
    GLO::NOMBRE = "Albatros";
}

// What a user has made through the program's own windows before some windows open
// at all (a voyage under way, a leg's route read): a state of the data reached from
// another (none: the sample logbook) by what the user does, and the procedures of
// the menus whose windows then show it. The forms first found in a state are walked
// in it.
struct DataState {
    const char* name;
    const char* after;
    QStringList starts;
    std::function<void(Driver&, const Survey& sample)> reach;
};

const QString liveVoyage = QStringLiteral("VentanaTraveActual");

// The window the voyage under way opens now, and a button of it pressed: the window
// that opens filled in and OK pressed, or given to `then`.
auto onLiveVoyage(const char* button, Driver::OnWindow then = {})
{
    return [button, then](Driver& d, const Survey&) {
        d.start(liveVoyage, [&](ui::Window& w) { d.press(w, QString::fromUtf8(button), then); });
    };
}

const DataState dataStates[] = {
    // a new voyage, its crew-list step done, its check list closed (to be taken up
    // again: the close box leaves it being prepared)
    {"a voyage being prepared", nullptr, {liveVoyage}, [](Driver& d, const Survey&) {
         d.start(liveVoyage, [&d](ui::Window& choice) {
             d.press(choice, QStringLiteral("Realizar una nueva travesía"),
                     [&d](ui::Window& checklist) { d.press(checklist, QStringLiteral("Hacer ROL")); });
         });
     }},
    {"a voyage under way", "a voyage being prepared", {liveVoyage}, onLiveVoyage("Partir", [](ui::Window&) {})},
    {"a voyage stopped", "a voyage under way", {liveVoyage}, onLiveVoyage("Detener navegación")},
    {"a leg arrived", "a voyage under way", {liveVoyage}, onLiveVoyage("Marcar arribo a destino")},
    {"a leg's consumption loaded", "a leg arrived", {liveVoyage}, onLiveVoyage("Cargar consumos")},
    // the leg closed, and the voyage left open for another leg
    {"a voyage between legs", "a leg's consumption loaded", {liveVoyage},
     onLiveVoyage("Cerrar tramo", [](ui::Window&) {})},
    // the first leg's route read from the GPS file, and a chart program's file of it
    {"a leg with its route", nullptr, {QStringLiteral("BrowseViajesCab")}, [](Driver& d, const Survey& sample) {
         d.reach(sample.pathTo.value(QStringLiteral("TramoDerrota:Ventana")), [&d](ui::Window& w) {
             auto& route = static_cast<ui::FormWindow&>(w);
             for (QCheckBox* box : route.findChildren<QCheckBox*>())
                 box->setChecked(box->text() != QLatin1String("Tomar derrota desde un derrotero ya cargado"));
             for (ui::FieldControl* c : route.controls())
                 if (&c->field() == &VPM::ARCHIVO)
                     static_cast<QLineEdit*>(c->widget())->setText(QStringLiteral("bitacora/derrota.kml"));
             d.press(route, QStringLiteral("OK"),
                     [&d](ui::Window& import) { d.press(import, QStringLiteral("Cargar datos"), [](ui::Window&) {}); });
         });
     }},
};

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

const DataState* stateNamed(const char* name)
{
    for (const DataState& s : dataStates)
        if (name && qstrcmp(s.name, name) == 0)
            return &s;
    return nullptr;
}

// The state brought about from the sample logbook, each state it follows first.
void bringAbout(const DataState* state, Driver& d, const Survey& sample)
{
    if (!state)
        return;
    bringAbout(stateNamed(state->after), d, sample);
    state->reach(d, sample);
}

struct Surveys {
    QList<std::pair<const DataState*, Survey>> states;   // the sample logbook's first
    QHash<QString, int> stateOf;                          // form -> where it is walked
    QStringList forms;
    QStringList unreached;                                // forms the registry opens that no path reaches
};

// The windows as the walk found them, once for every form: from the menus and
// panels on the sample logbook, then from where each state shows.
const Surveys& found()
{
    static const Surveys registry = [] {
        Surveys all;
        QSet<QString> registry;
        const auto survey = [&all, &registry](const DataState* state, const QStringList& starts) {
            test::Fixture fixture;
            addSample();
            Driver driver(fixture);
            const Survey none;
            Walk filler(driver, none);
            driver.fill = [&filler](ui::FormWindow& f) {
                filler.typeAll(f, 9, f.procedureName());
                filler.ok(f, f.procedureName());
            };
            if (state)
                bringAbout(state, driver, all.states.first().second);
            QList<const Survey*> earlier;
            for (const auto& [_, before] : all.states)
                earlier << &before;
            all.states << std::pair{state, discover(driver, starts, earlier)};
            registry.unite(formsOfTheRegistry());
            for (const QString& form : all.states.last().second.forms)
                if (!all.stateOf.contains(form)) {
                    all.stateOf.insert(form, int(all.states.size()) - 1);
                    all.forms << form;
                }
        };
        survey(nullptr, startingProcedures());
        for (const DataState& state : dataStates)
            survey(&state, state.starts);
        all.forms.sort();
        for (const QString& form : registry)
            if (!all.forms.contains(form))
                all.unreached << form;
        all.unreached.sort();
        return all;
    }();
    return registry;
}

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
    Driver driver(fixture);
    Walk walk(driver, survey, &all.states.first().second);
    Walk filler(driver, survey);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    bringAbout(state, driver, all.states.first().second);
    walk.walkForm(form);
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

// Every form of a record the live logbook made, opened on it and confirmed
// untouched, changes nothing it is not meant to: the leg among them, sailed live and
// closed, which keeps when it really left and how long it lay stopped.
void FormWalkTest::recordsSailedLiveConfirmedUntouched()
{
    const Surveys& all = found();
    test::Fixture fixture;
    addSample();
    const QStringList sample = test::storedData();
    Driver driver(fixture);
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

KELN_TEST_MAIN(FormWalkTest)
#include "tst_form_walk.moc"
