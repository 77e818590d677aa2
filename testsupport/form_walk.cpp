#include "form_walk.h"
#include "testsupport/version_now.h"

#include "fixture.h"
#include "stored_rows.h"
#include "walk_columns.h"
#include "walk_sources.h"
#include "window_script.h"

#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/db/rows_read.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/picture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace test::walk {

Walk::Walk(Driver& driver, const Survey& survey, const Survey* wider)
    : d_(driver), fixture_(driver.fixture()), survey_(survey), wider_(wider && wider != &survey ? wider : nullptr)
{
}

bool Walk::open(const QString& caller, const Trigger& trigger, int request, qint64 row, const QString& form,
                const FormAction& onForm, const Survey* in)
{
    bool opened = false;
    d_.reach((in ? *in : survey_).pathTo.value(caller), [&](ui::Window& w) {
        // what the form reads from its call on, not what its caller read before
        std::optional<db::RowsRead> watch;
        if (rowsRead_)
            watch.emplace();
        d_.call(w, trigger, request, row, form, [&](ui::Window& f) {
            if (auto* fw = qobject_cast<ui::FormWindow*>(&f)) {
                opened = true;
                if (rowsRead_) {
                    *rowsRead_ = watch->rows();
                    tablesAsked_ = watch->tablesAsked();
                }
                onForm(*fw);
            }
        });
    });
    return opened;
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
    const ui::InRecordsOf in(&form);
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
    const ui::InRecordsOf in(&form);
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
        if (d_.afterSave)
            d_.afterSave(what);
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
    const ui::InRecordsOf in(&f);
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

void Walk::compare(const Screen& atOk, const Screen& stored, const QString& form, const QString& what,
                   bool byAnother)
{
    const QList<KnownDifference>& known = d_.rules().knownDifferences;
    for (auto it = atOk.constBegin(); it != atOk.constEnd(); ++it) {
        if (!stored.contains(it.key()))
            continue;
        const bool isKnown = std::any_of(known.begin(), known.end(), [&](const KnownDifference& k) {
            return form == k.form && it.key() == k.key;
        });
        if (isKnown)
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
    std::optional<db::RowsRead> watch;
    if (rowsRead_)
        watch.emplace();
    d_.reach(path, [&](ui::Window& w) {
        if (auto* f = qobject_cast<ui::FormWindow*>(&w)) {
            if (rowsRead_) {
                *rowsRead_ = watch->rows();
                tablesAsked_ = watch->tablesAsked();
            }
            onRow(*f);
        }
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
    // what it wrote is taken back: the walk goes on from the records as they were
    const db::Transaction undone;
    // The numbers it shows with fewer decimals than their fields keep hold a
    // decimal more than it shows, as a reading typed elsewhere does (1013.2).
    QList<Hidden> hidden;
    openRecord(survey_.tableOf.value(form), row, form, {}, true, [&](ui::FormWindow& f) {
        if (f.request() == sys::ChangeRecord)
            hidden = hiddenDecimals(f);
        f.cancel();
    });
    for (Hidden& h : hidden) {
        db::Table* table = db::Table::find(h.table);
        db::Field* field = table ? fieldNamed(*table, h.column) : nullptr;
        if (!field)
            continue;
        const db::KeptFile kept(table->access());
        db::Position at;
        at.rowid = h.row;
        if (table->access().TryReget(at) != sys::Benign)
            continue;
        const db::Dec more = db::Dec::parse(QStringLiteral("0.%1").arg(QStringLiteral("2").rightJustified(h.shown + 1, u'0')))
                                 .value_or(db::Dec());
        const db::Dec was = field->number().isZero() ? db::Dec(1013) : field->number();
        if (!field->setNumber(was + more) || table->access().TryUpdate(test::versionNow(table->access())) != sys::Benign)
            h.row = 0;
        else
            h.value = field->number().toString();
    }
    bool opened = false;
    const FormAction press = [&](ui::FormWindow& f) {
        if (f.request() != sys::ChangeRecord)
            return;
        opened = true;
        openedOnARecord = true;
        const QString what = QStringLiteral("%1 on %2 row %3, OK untouched")
                                 .arg(form, f.table().label())
                                 .arg(f.table().access().currentRowid());
        oneControlPerField(f, what);
        for (const Hidden& h : std::as_const(hidden)) {
            if (h.row == 0)
                continue;
            const ui::FieldControl* c = nullptr;
            for (const ui::FieldControl* o : f.controls())
                if (keyOf(f, *o) == h.key)
                    c = o;
            const auto* entry = c ? qobject_cast<const QLineEdit*>(c->widget()) : nullptr;
            const std::optional<db::Dec> shown = entry ? db::Dec::parse(entry->text().trimmed()) : std::nullopt;
            if (entry && (!shown || *shown != db::Dec::parse(h.value).value_or(db::Dec())))
                problems << QStringLiteral("%1 %2: %3 stored, \"%4\" shown").arg(what, h.key, h.value, entry->text());
        }
        const std::pair<QString, qint64> own{f.table().label(), f.table().access().currentRowid()};
        const QStringList before = test::storedData();
        const Stored versionsBefore = storedRows();
        const qsizetype said = fixture_.port().messages().size();
        QPointer<ui::FormWindow> guard(&f);
        d_.okFollowers = true;
        f.save();
        d_.okFollowers = false;
        if (d_.afterSave)
            d_.afterSave(what);
        nothingRewritten(what, versionsBefore, storedRows());
        const QStringList changed = differences(before, test::storedData(), form, own, d_.rules());
        if (!changed.isEmpty())
            problems << QStringLiteral("%1 changed what it never showed:\n      %2")
                            .arg(what, changed.join(QStringLiteral("\n      ")));
        if (guard && guard->isVisible() && fixture_.port().messages().size() == said)
            problems << QStringLiteral("%1: refused with no word said").arg(what);
        else if (guard && guard->isVisible())
            qInfo().noquote() << QStringLiteral("%1: refused: %2").arg(what, fixture_.port().messages().last().text);
    };
    openRecord(survey_.tableOf.value(form), row, form, {}, true, press);
    return opened;
}

namespace {

// Another writer renames the record `row` of `table`: the text that leads a key of
// its own (a place's, a position's, a person's, a province's name) takes another
// value, carried by the table's relations as a rename is. Empty when the table
// names its records by no text, or the rename is refused.
QString renameElsewhere(const QString& tableName, qint64 row, const Rules& rules)
{
    db::Table* table = db::Table::find(tableName);
    if (!table)
        return {};
    db::Field* name = nullptr;
    for (const db::Key* k : table->keys()) {
        if (k->components().isEmpty())
            continue;
        db::Field* f = k->components().first().field;
        const bool derived = std::any_of(rules.derivedFields.begin(), rules.derivedFields.end(), [&](const auto& d) {
            return d.first == tableName && d.second.compare(f->name(), Qt::CaseInsensitive) == 0;
        });
        if (f->type() == db::FieldType::String && static_cast<db::TextField*>(f)->size() >= 10 && !derived) {
            name = f;
            break;
        }
    }
    if (!name)
        return {};
    db::FileManager& access = table->access();
    const db::KeptFile kept(access);
    db::Position at;
    at.rowid = row;
    if (access.TryReget(at) != sys::Benign)
        return {};
    const int room = static_cast<db::TextField*>(name)->size();
    const QString was = name->text().trimmed();
    const QString renamed = (QStringLiteral("Renombrado ") + was).left(room).trimmed();
    if (renamed == was || !name->setText(renamed) || table->relate().Update(test::versionNow(table->access())) != sys::Benign)
        return {};
    return QStringLiteral("renamed %1 row %2 (%3: \"%4\")").arg(tableName).arg(row).arg(name->name(), renamed);
}

} // namespace

void Walk::worldMovesUnder(const QString& form)
{
    const QString table = survey_.tableOf.value(form);
    // the rows the form reads as it opens on the record its caller shows first
    QList<std::pair<QString, qint64>> read;
    std::pair<QString, qint64> own;
    // and the records its own names, which it may read only at OK, and a record of
    // each table that names it and carries a copy of it, which its OK may write: a
    // value it takes from one, or carries to one, is moved under it as well. A
    // record the form asks for, as it opens or at its OK, through a link its own
    // record leaves naming nothing, is one the walk's logbook lacks: nothing the
    // form takes from it could move, and the walk says so, unless the rules say why.
    Sources sources;
    QSet<QString> asked;
    QList<std::pair<QString, qint64>> found;
    {
        const db::Transaction undone;
        rowsRead_ = &read;
        bool onARecord = false;
        openRecord(table, 0, form, {}, true, [&](ui::FormWindow& f) {
            onARecord = f.request() == sys::ChangeRecord;
            if (!onARecord) {
                f.cancel();
                return;
            }
            own = {f.table().label(), f.table().access().currentRowid()};
            sources = sourcesOf(own.first, own.second);
            asked = tablesAsked_;
            found = read;
            QPointer<ui::FormWindow> guard(&f);
            const db::RowsRead atOk;
            d_.okFollowers = true;
            f.save();
            d_.okFollowers = false;
            asked += atOk.tablesAsked();
            found += atOk.rows();
            if (guard && guard->isVisible())
                f.cancel();
        });
        rowsRead_ = nullptr;
        if (!onARecord)
            return;
    }
    // an alias is its base's table
    const auto sameTable = [](const QString& a, const QString& b) {
        db::Table* ta = db::Table::find(a);
        db::Table* tb = db::Table::find(b);
        return ta && tb && ta->access().sqlTable() == tb->access().sqlTable();
    };
    for (const Sources::Unnamed& u : std::as_const(sources.unnamed)) {
        const bool askedFor =
            std::any_of(asked.begin(), asked.end(), [&](const QString& t) { return sameTable(t, u.parent); });
        const bool oneFound =
            std::any_of(found.begin(), found.end(), [&](const auto& r) { return sameTable(r.first, u.parent); });
        const bool ruled = std::any_of(d_.rules().unnamedSources.begin(), d_.rules().unnamedSources.end(),
                                       [&](const UnnamedSource& r) {
                                           return (r.form.isEmpty() || r.form == form) && sameTable(r.table, own.first)
                                               && u.columns.contains(r.column.toUpper());
                                       });
        if (askedFor && !oneFound && !ruled)
            problems << QStringLiteral("%1 on %2 row %3 asks for a record of %4, which its link %5 leaves unnamed: the "
                                       "walk's logbook holds nothing it takes from there for the world to move")
                            .arg(form, own.first)
                            .arg(own.second)
                            .arg(u.parent, u.link);
    }
    // the rows of a table beyond the first few it reads are more of the same (a
    // list's page): they stay as they are; every record its own names, and every
    // copy of it, moves
    constexpr int kRowsOfATable = 3;
    QHash<QString, int> ofTable;
    QList<std::pair<QString, qint64>> moving;
    for (const auto& r : std::as_const(read))
        if (++ofTable[r.first] <= kRowsOfATable)
            moving << r;
    for (const auto& source : sources.rows + sources.copies)
        if (!moving.contains(source))
            moving << source;
    // what some form copies (a derivation's source, or the copy itself): each such
    // column of a row that moves moves with it, or the walk says it could not
    QHash<QString, QSet<QString>> copied;
    for (const db::Derivation& d : db::derivations()) {
        for (const db::Field* f : d.follows)
            if (f->table())
                copied[f->table()->label()] << f->name().toUpper();
        if (d.written->table())
            copied[d.written->table()->label()] << d.written->name().toUpper();
    }
    // what names a record (its key) stays, and so does a column the rules say is
    // worked out from others (walk_rows.h)
    const auto stays = [this](const QString& t, const QString& c) {
        db::Table* table = db::Table::find(t);
        db::Field* f = table ? fieldNamed(*table, c) : nullptr;
        return !f || inAKey(*table, *f)
            || std::any_of(d_.rules().derivedFields.begin(), d_.rules().derivedFields.end(),
                           [&](const auto& d) { return d.first == t && d.second.compare(c, Qt::CaseInsensitive) == 0; });
    };
    for (const auto& [t, row] : std::as_const(moving)) {
        for (const bool rename : {false, true}) {
            const db::Transaction undone;
            openRecord(table, 0, form, {}, true, [&](ui::FormWindow& f) {
                if (f.request() != sys::ChangeRecord)
                    return;
                const std::pair<QString, qint64> own{f.table().label(), f.table().access().currentRowid()};
                db::Table* ownTable = db::Table::find(own.first);
                const qint64 ownVersion = ownTable ? test::rowVersion(*ownTable, own.second) : 0;
                // the records it shows in its controls are its own to hold to
                const QList<std::pair<QString, qint64>> edited = storedRecordsShown(f);
                QString moved;
                if (rename) {
                    moved = renameElsewhere(t, row, d_.rules());
                } else {
                    // every column it can at once: whichever a form copies, its copy
                    // taken afresh at OK would differ from what it holds
                    const QList<OtherWrite> other = writeEveryColumn(t, row, {}, {}, storedRows(), d_.rules(), Names::Kept);
                    QStringList columns;
                    for (const OtherWrite& o : other)
                        columns << o.column;
                    if (!columns.isEmpty())
                        moved = QStringLiteral("changed %1 row %2 (%3)").arg(t).arg(row).arg(columns.join(u','));
                    QStringList still;
                    for (const QString& c : copied.value(t))
                        if (!columns.contains(c, Qt::CaseInsensitive) && !stays(t, c))
                            still << c;
                    if (!still.isEmpty())
                        problems << QStringLiteral("%1: another writer could not change %2 row %3 (%4), which a form "
                                                   "copies")
                                        .arg(form, t)
                                        .arg(row)
                                        .arg(still.join(u','));
                }
                if (moved.isEmpty())
                    return;
                // the form's own record moved too when the change was carried to it
                const bool ownMoved = ownTable && test::rowVersion(*ownTable, own.second) != ownVersion;
                const QString what = QStringLiteral("%1 on %2 row %3, OK untouched after another writer %4")
                                         .arg(form, own.first)
                                         .arg(own.second)
                                         .arg(moved);
                const QStringList before = test::storedData();
                const Stored versionsBefore = storedRows();
                const qsizetype said = fixture_.port().messages().size();
                QPointer<ui::FormWindow> guard(&f);
                d_.okFollowers = true;
                f.save();
                d_.okFollowers = false;
                bool told = false;
                for (qsizetype i = said; i < fixture_.port().messages().size(); ++i)
                    if (fixture_.port().messages()[i].text.contains(QStringLiteral("modificado por otra estación")))
                        told = true;
                nothingRewritten(what, versionsBefore, storedRows());
                const QStringList changed = differences(before, test::storedData(), form, own, d_.rules());
                if (!changed.isEmpty())
                    problems << QStringLiteral("%1 wrote:\n      %2").arg(what, changed.join(QStringLiteral("\n      ")));
                if (told && !ownMoved && std::pair{t, row} != own && !edited.contains(std::pair{t, row}))
                    problems << QStringLiteral("%1: message 7, though the record that moved is one it only read").arg(what);
                if (guard && guard->isVisible() && !told && fixture_.port().messages().size() == said)
                    problems << QStringLiteral("%1: refused with no word said").arg(what);
            });
        }
    }
}

std::optional<std::pair<QString, Trigger>> Walk::newRecordCall(const QString& form) const
{
    std::optional<std::pair<QString, Trigger>> call;
    const auto rank = [this](const QString& from, const Trigger& t) {
        const QList<Step> steps = survey_.pathTo.value(from).steps;
        const bool onANewRecord =
            survey_.onNewRecord.contains(from)
            || std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.trigger.request == sys::InsertRecord; });
        return (onANewRecord ? 2 : 0) + (t.caption.isEmpty() ? 0 : 1);
    };
    for (const auto& [from, t] : survey_.callers.values(form))
        if (t.request == sys::InsertRecord && survey_.pathTo.contains(from)
            && (!call || rank(from, t) < rank(call->first, call->second)
                || (rank(from, t) == rank(call->first, call->second) && t.caption.isEmpty())))
            call = std::pair{from, t};
    return call;
}

QList<std::pair<QString, Walk::Opener>> Walk::openers(const QString& form)
{
    const QString table = survey_.tableOf.value(form);
    QList<std::pair<QString, Opener>> ways;
    ways << std::pair{QStringLiteral("on a stored record"), Opener([this, table, form](const FormAction& onForm) {
                          return openRecord(table, 0, form, {}, true, onForm);
                      })};
    if (const std::optional<std::pair<QString, Trigger>> call = newRecordCall(form))
        ways << std::pair{QStringLiteral("new"), Opener([this, call, form](const FormAction& onForm) {
                              return open(call->first, call->second, sys::InsertRecord, 0, form, onForm);
                          })};
    const QList<int> ofARecord{sys::InsertRecord, sys::ChangeRecord, sys::DeleteRecord, sys::SelectRecord,
                               sys::ViewRecord};
    for (const auto& [from, t] : survey_.callers.values(form))
        if (survey_.pathTo.contains(from) && !ofARecord.contains(t.request)) {
            ways << std::pair{QStringLiteral("as called"), Opener([this, from, t, form](const FormAction& onForm) {
                                  return open(from, t, t.request, 0, form, onForm);
                              })};
            break;
        }
    return ways;
}

void Walk::everyRowWrittenMoves(const QString& form)
{
    constexpr int kSalt = 6;
    for (const auto& [how, openForm] : openers(form)) {
        // what the OK writes of the rows there as the form was read, the user
        // having typed in every control
        QList<Written> written;
        Stored asRead;
        std::pair<QString, qint64> added;   // the form's own new record: its alone until OK
        {
            const db::Transaction undone;
            openForm([&](ui::FormWindow& f) {
                if (f.request() == sys::ViewRecord)
                    return f.cancel();
                const db::FileManager& own = f.table().access();
                if (own.isPreAdded())
                    added = {f.table().label(), own.preAddedRowid()};
                typeAll(f, kSalt, form);
                asRead = storedRows();
                if (ok(f, QStringLiteral("%1 (%2, typed, rehearsed)").arg(form, how)))
                    written = changedRows(asRead, storedRows());
            });
        }
        // every row it writes, each in turn: a leg's arrival entry as well as its
        // departure entry, every engine the boat's readings go to
        for (const Written& w : std::as_const(written)) {
            if (std::pair{w.table, w.row} == added)
                continue;
            // a column it works out from what was typed follows its source: another
            // writer's value is not kept over it
            QStringList followers;
            for (const QString& column : w.columns)
                if (workedOut(form, w.table, column, d_.rules()))
                    followers << column;
            // first with the row still the record it was (the leg's arrival entry,
            // its place and moment kept), then with the codes it points at in its
            // keys changed too (the leg's destination), where that changes more
            for (const Names names : {Names::Kept, Names::Pointers}) {
                if (names == Names::Pointers && !pointersMoveMore(w.table))
                    continue;
                const db::Transaction undone;
                openForm([&](ui::FormWindow& f) {
                    typeAll(f, kSalt, form);
                    const QList<OtherWrite> other =
                        writeEveryColumn(w.table, w.row, w.columns, followers, asRead, d_.rules(), names);
                    if (other.isEmpty())
                        return f.cancel();
                    QStringList columns;
                    for (const OtherWrite& o : other)
                        columns << o.column;
                    const QString what = QStringLiteral("%1 (%2), typed, OK after another writer changed %3 row %4 (%5)")
                                             .arg(form, how, w.table)
                                             .arg(w.row)
                                             .arg(columns.join(QStringLiteral(", ")));
                    const qsizetype said = fixture_.port().messages().size();
                    d_.okFollowers = true;
                    f.save();
                    d_.okFollowers = false;
                    bool told = false;
                    for (qsizetype i = said; i < fixture_.port().messages().size(); ++i)
                        if (fixture_.port().messages()[i].text.contains(QStringLiteral("modificado por otra estación")))
                            told = true;
                    qInfo().noquote() << what << (told ? "message 7" : "no message");
                    for (const OtherWrite& o : other) {
                        const QString now = storedText(w.table, w.row, o.column).trimmed();
                        if (!told && now != o.value)
                            problems << QStringLiteral("%1: %2 \"%3\" written by the other writer is \"%4\", no word said")
                                            .arg(what, o.column, o.value, now);
                    }
                });
            }
        }
    }
}

void Walk::reopenTheData()
{
    db::Store& store = db::Store::instance();
    store.close();
    if (store.open() != db::Store::OpenResult::Opened)
        problems << QStringLiteral("the data did not open again");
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
    std::optional<Trigger> insert;
    if (const std::optional<std::pair<QString, Trigger>> call = newRecordCall(form)) {
        caller = call->first;
        insert = call->second;
    }
    const Path ownPath = survey_.pathTo.value(form);
    const bool ofTheFrame = survey_.pathTo.contains(form) && ownPath.steps.isEmpty();
    qint64 record = 0;
    const auto walkNew = [&](ui::FormWindow& f) {
        if (f.request() != sys::InsertRecord && !ofTheFrame)
            return;
        tabSkipsReadOnly(f, form + QStringLiteral(" (new)"));
        oneControlPerField(f, form + QStringLiteral(" (new)"));
        Screen atOk;
        typeAll(f, 1, form + QStringLiteral(" (new)"));
        switchAwayAndBack(f, form);
        const Stored before = storedRows();
        const TypedOk typed = beforeOk(f);
        if (!ok(f, form + QStringLiteral(" (new)"), &atOk) || !own)
            return;
        // the record added: the one row of the table that was not there
        const Stored after = storedRows();
        checkMarks(form + QStringLiteral(" (new)"), before, after);
        everyColumnAccounted(typed, form + QStringLiteral(" (new)"), form, before, after);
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
            compare(newAtOk_, stored, form, form + QStringLiteral(" (new)"), byAnother);
        else
            notReopened << QStringLiteral("new");
    }
    // Another station writes one stored record the form shows, a column the form
    // writes, while the user changes one control in it, whatever the form's OK goes
    // on to do (a step of the voyage under way that moves it on): each record in
    // turn, so that a record that holds to its version cannot hide one that does
    // not. Taken back afterwards.
    {
        int salt = 4;
        const auto onRecord = [&](const FormAction& action) {
            if (openRecord(table, record, form, caller, true, action) || insert || ofTheFrame)
                return;
            for (const auto& [from, t] : survey_.callers.values(form))
                if (survey_.pathTo.contains(from) && t.request != sys::DeleteRecord && t.request != sys::SelectRecord) {
                    open(from, t, t.request, 0, form, action);
                    break;
                }
        };
        QList<std::pair<QString, qint64>> shown;
        {
            const db::Transaction undone;
            onRecord([&](ui::FormWindow& f) {
                shown = storedRecordsShown(f);
                f.cancel();
            });
        }
        for (const std::pair<QString, qint64>& one : std::as_const(shown)) {
            const db::Transaction undone;
            onRecord([&](ui::FormWindow& f) {
                const QList<std::pair<QString, qint64>> now = storedRecordsShown(f);
                if (now.contains(one))
                    secondWriter(f, form, {one}, ++salt);
                else
                    f.cancel();
            });
        }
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
        oneControlPerField(f, form);
        changed = own ? own->access().currentRowid() : 0;
        typeAll(f, 2, form);
        switchAwayAndBack(f, form);
        before = storedRows();
        const TypedOk typed = beforeOk(f);
        saved = ok(f, form, &atOk);
        after = storedRows();
        checkMarks(form, before, after);
        if (saved)
            everyColumnAccounted(typed, form, form, before, after);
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
            compare(atOk, stored, form, form);
            // Opened again on what it stored and confirmed untouched: it writes nothing.
            const db::Transaction undone;
            again([&](ui::FormWindow& f) { untouchedAgain(f, form); });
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
                compare(atOk, stored, form, form + QStringLiteral(" (shown again)"), byAnother);
            else if (row > 0)
                notReopened << QStringLiteral("change");
            compareWritten(form, table, before, after, typedEntries);
            return reportUnexpected(form);
        }
        // The record changed again, one control typed, while another station writes
        // one of the records the form wrote (those it wrote as they were too): each
        // record in turn.
        int salt = 7;
        const QList<Written> rewritten = writtenRows(before, after);
        for (const Written& written : rewritten) {
            againAtOk_.clear();
            again([&](ui::FormWindow& f) {
                secondWriter(f, form, {{written.table, written.row}}, ++salt, rewritten);
            });
            if (againAtOk_.isEmpty())
                continue;
            Screen storedAgain;
            // what a form keeps of its own (an amount to add, an order) is not what it
            // stored: the record's fields alone tell whether what it wrote held
            again([&](ui::FormWindow& f) { storedAgain = screenOf(f, true); });
            compare(againAtOk_, storedAgain, form,
                    form + QStringLiteral(" (another station, %1, again)").arg(written.table));
        }
    }
    reportUnexpected(form);
}

void Walk::oneControlPerField(ui::FormWindow& f, const QString& what)
{
    QHash<QString, int> typedIn;
    for (ui::FieldControl* c : f.controls()) {
        f.focusControl(*c);   // its tab in front
        if (c->field().table() && editable(f, *c))
            ++typedIn[keyOf(f, *c)];
    }
    for (auto it = typedIn.constBegin(); it != typedIn.constEnd(); ++it)
        if (it.value() > 1)
            problems << QStringLiteral("%1: %2 controls type into %3: one writes over what the other shows")
                            .arg(what)
                            .arg(it.value())
                            .arg(it.key());
}

QList<std::pair<QString, qint64>> Walk::storedRecordsShown(ui::FormWindow& f)
{
    const ui::InRecordsOf in(&f);
    QList<std::pair<QString, qint64>> rows;
    const auto add = [&rows](db::Table& t) {
        const db::FileManager& access = t.access();
        const std::pair<QString, qint64> row{t.label(), access.currentRowid()};
        if (row.second != 0 && !(access.isPreAdded() && access.preAddedRowid() == row.second) && !rows.contains(row))
            rows << row;
    };
    // a new record is the form's alone until its OK
    if (f.request() == sys::ChangeRecord || f.isStayingOpen())
        add(f.table());
    for (ui::FieldControl* c : f.controls()) {
        f.focusControl(*c);   // its tab in front
        if (db::Table* t = c->field().table(); t && t != &f.table() && editable(f, *c))
            add(*t);
    }
    return rows;
}

QList<Walk::Hidden> Walk::hiddenDecimals(ui::FormWindow& f)
{
    const ui::InRecordsOf in(&f);
    QList<Hidden> hidden;
    for (ui::FieldControl* c : f.controls()) {
        const ui::Picture* picture = c->picture();
        db::Table* t = c->field().table();
        if (!t || !picture || picture->kind() != ui::Picture::Kind::Number || c->widget()->isHidden()
            || c->field().type() != db::FieldType::Decimal)
            continue;
        const int places = static_cast<db::Decimal&>(c->field()).places();
        const int shown = picture->decimalsKept(c->field());
        const qint64 row = t->access().currentRowid();
        if (shown >= places || row == 0 || (t->access().isPreAdded() && t->access().preAddedRowid() == row))
            continue;
        hidden << Hidden{t->label(), c->field().name(), row, shown, keyOf(f, *c), {}};
    }
    return hidden;
}

void Walk::secondWriter(ui::FormWindow& f, const QString& form, const QList<std::pair<QString, qint64>>& rows,
                        int salt, const QList<Written>& written)
{
    const ui::InRecordsOf in(&f);
    if (rows.isEmpty() || f.request() == sys::ViewRecord)
        return;
    const QString what = form + QStringLiteral(" (another station)");
    changes_.clear();
    // what the entries hold as the form opens: a value of the form's own that a row
    // holds is one the form shows of that row
    const QList<Entry> shownAtOpen = entriesOf(f);
    // One control typed in, of whatever kind: a word of a text first, as the user
    // changes a word of the record, then any other control.
    QList<ui::FieldControl*> order = f.controls();
    const auto rank = [](const ui::FieldControl* c) {
        if (qobject_cast<const QLineEdit*>(c->widget()))
            return c->field().isText() && !c->lookup ? 0 : 1;
        return qobject_cast<const QPlainTextEdit*>(c->widget()) ? 3 : 2;
    };
    std::stable_sort(order.begin(), order.end(), [&](const auto* a, const auto* b) { return rank(a) < rank(b); });
    ui::FieldControl* typed = nullptr;
    for (ui::FieldControl* c : order) {
        f.focusControl(*c);   // its tab in front
        if (editable(f, *c) && typeInto(f, *c, salt, what)) {
            typed = c;
            break;
        }
    }
    if (!typed)
        return;
    const QVariant typedState = stateOf(typed->widget());
    QSet<QString> spared, timeShown;
    for (const ui::FieldControl* c : f.controls()) {
        const db::Table* t = c->field().table();
        if (!t)
            continue;
        const QString column = t->label() + u':' + c->field().name().toUpper();
        // what was typed, and a record picked by its name or code: another station
        // leaves a record of that table there, not a made-up name
        if (c == typed || c->lookup)
            spared << column;
        if (c->picture() && c->picture()->kind() == ui::Picture::Kind::Time)
            timeShown << column;
    }
    for (const ui::Lookup* l : f.lookups())
        if (const db::Table* t = l->value->table())
            spared << t->label() + u':' + l->value->name().toUpper();
    const QList<std::pair<QString, qint64>> shown = storedRecordsShown(f);
    QList<OtherWrite> other;
    for (const auto& [table, row] : rows) {
        QSet<QString> sparedHere = spared;
        for (const Written& w : written) {
            if (w.table != table || w.row != row || shown.contains(std::pair{table, row}))
                continue;
            for (const QString& column : w.columns) {
                const QString stored = storedText(table, row, column).trimmed();
                const auto holds = [&](const Entry& e) { return e.table.isEmpty() && e.value == stored; };
                if (std::count_if(shownAtOpen.begin(), shownAtOpen.end(), holds) != 1)
                    sparedHere << table + u':' + column.toUpper();
            }
        }
        QStringList preferred;
        for (const ui::FieldControl* c : f.controls())
            if (c != typed && c->field().table() && c->field().table()->label() == table)
                preferred << c->field().name().toUpper();
        // a row whose every column the form sets itself loses nothing to it: only a
        // record the form shows is written again as it stands
        if (const std::optional<OtherWrite> elsewhere =
                writeElsewhere(table, row, preferred, sparedHere, timeShown, d_.rules());
            elsewhere && (!elsewhere->column.isEmpty() || shown.contains(std::pair{table, row})))
            other << *elsewhere;
    }
    if (other.isEmpty())
        return;
    switchAwayAndBack(f, what);
    const qsizetype said = fixture_.port().messages().size();
    QPointer<ui::FormWindow> guard(&f);
    d_.okFollowers = true;
    f.save();
    d_.okFollowers = false;
    if (d_.afterSave)
        d_.afterSave(what);
    bool told = false;
    for (qsizetype i = said; i < fixture_.port().messages().size(); ++i)
        if (fixture_.port().messages()[i].text.contains(QStringLiteral("modificado por otra estación")))
            told = true;
    if (!told) {
        if (guard && guard->isVisible()) {
            ok(f, what);
            return;
        }
        // written without a word: what the other station wrote is all still there
        for (const OtherWrite& o : other) {
            db::Table* t = db::Table::find(o.table);
            if (!o.column.isEmpty()) {
                const QString now = storedText(o.table, o.row, o.column).trimmed();
                if (now != o.value)
                    problems << QStringLiteral("%1: %2:%3 written by another station as \"%4\" is \"%5\", no word said")
                                    .arg(what, o.table, o.column, o.value, now);
            } else if (t && test::rowVersion(*t, o.row) != o.version) {
                problems << QStringLiteral("%1: %2 row %3, written by another station meanwhile, written over with "
                                           "no word said")
                                .arg(what, o.table)
                                .arg(o.row);
            }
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
        const QString key = o.table + u':' + o.column;
        const auto e = std::find_if(shownNow.begin(), shownNow.end(), [&](const Entry& s) {
            return (s.table + u':' + s.column).compare(key, Qt::CaseInsensitive) == 0;
        });
        if (!o.column.isEmpty() && e != shownNow.end() && e->value != o.value)
            problems << QStringLiteral("%1: after message 7 \"%2\" shows \"%3\", stored by another station as \"%4\"")
                            .arg(what, e->key, e->value, o.value);
    }
    f.focusControl(*typed);
    QWidget* focus = f.focusWidget() ? f.focusWidget() : typed->widget();
    QTest::keyClick(focus, Qt::Key_Apostrophe, Qt::ControlModifier);
    const QVariant recalled = stateOf(typed->widget());
    // and leaves the field, as the user does on the way to OK
    if (QWidget* now = f.focusWidget(); now && (now == typed->widget() || typed->widget()->isAncestorOf(now)))
        QTest::keyClick(now, Qt::Key_Tab);
    if (recalled != typedState)
        problems << QStringLiteral("%1: Ctrl+' brought back \"%2\" for \"%3\" typed in \"%4\"")
                        .arg(what, recalled.toString(), typedState.toString(), typed->shownAs());
    Screen atOk;
    if (ok(f, what + QStringLiteral(" again"), &atOk))
        againAtOk_ = atOk;
}

void Walk::besideAList(const Opening& formOpening, const Opening& listOpening)
{
    const QString form = formOpening.procedure;
    const QString what = QStringLiteral("%1 beside %2 (%3)")
                             .arg(form, listOpening.procedure,
                                  formOpening.panel.isEmpty() ? QStringLiteral("menus") : QStringLiteral("panels"));
    auto* list = qobject_cast<ui::ListWindow*>(d_.openInArea(listOpening.procedure, listOpening.panel,
                                                             listOpening.button));
    if (!list) {
        problems << QStringLiteral("%1: the list did not open").arg(what);
        return;
    }
    QPointer<ui::ListWindow> listGuard(list);
    const auto closeAll = qScopeGuard([&] { d_.area().closeAllSubWindows(); });
    ui::BrowseList& rows = list->list();
    const QString listTable = rows.table().label();
    auto* f = qobject_cast<ui::FormWindow*>(d_.openInArea(form, formOpening.panel, formOpening.button));
    if (!f) {
        problems << QStringLiteral("%1: the form did not open").arg(what);
        return;
    }
    QPointer<ui::FormWindow> guard(f);
    qint64 ownRow = 0;
    db::Record ownAsOpened;
    {
        const ui::InRecordsOf in(f);
        ownRow = f->table().access().currentRowid();
        ownAsOpened = f->table().save();
    }
    typeAll(*f, 3, what);
    if (!guard || !listGuard)
        return;
    // meanwhile a row is added through the list, as a user adds one there
    const Stored beforeAdding = storedRows();
    d_.addRow(*list, rows, list);
    qint64 added = 0;
    const QHash<qint64, StoredRow> was = beforeAdding.value(listTable);
    const QHash<qint64, StoredRow> is = storedRows().value(listTable);
    for (auto it = is.constBegin(); it != is.constEnd(); ++it)
        if (!was.contains(it.key()))
            added = it.key();
    if (!guard || !listGuard)
        return;
    // The user turns to the list and clicks another row than the form's, then the
    // row added: each read as the click arrives, before the list's window is the
    // active one.
    const auto highlighted = [&] {
        const ui::InRecordsOf in(list);
        return rows.readSelection() ? rows.table().access().currentRowid() : 0;
    };
    for (int i = 0; i < rows.rowCount(); ++i) {
        test::clickRow(rows, i);
        if (const qint64 row = highlighted(); row != ownRow && row != added)
            break;
    }
    for (int i = 0; added != 0 && i < rows.rowCount(); ++i) {
        test::clickRow(rows, i);
        if (highlighted() == added)
            break;
    }
    // the row highlighted deleted (the one added, when the list shows it), never the
    // form's own
    const qint64 deleting = highlighted();
    if (deleting != 0 && deleting != ownRow && list->deleteButton() && list->deleteButton()->isEnabled()) {
        fixture_.port().answer({true, true, true});
        QTest::mouseClick(list->deleteButton(), Qt::LeftButton);
        test::runQueuedWork();
        if (storedRows().value(listTable).contains(deleting))
            problems << QStringLiteral("%1: row %2 of the list, highlighted, was not deleted there: %3")
                            .arg(what)
                            .arg(deleting)
                            .arg(fixture_.port().texts().join(u'|'));
    } else {
        problems << QStringLiteral("%1: no row of the list but the form's own to delete").arg(what);
    }
    if (!guard)
        return;
    // back to the form, and OK
    d_.area().setActiveSubWindow(f->subWindow());
    Screen atOk;
    const Stored before = storedRows();
    const qsizetype said = fixture_.port().messages().size();
    if (!ok(*f, what, &atOk)) {
        // what it took alone it takes beside the list: a window beside it is no
        // reason to refuse
        QStringList told;
        for (qsizetype i = said; i < fixture_.port().messages().size(); ++i)
            told << fixture_.port().messages()[i].text;
        problems << QStringLiteral("%1: OK refused beside the list: %2").arg(what, told.join(u'|'));
        return;
    }
    const Stored after = storedRows();
    for (const Written& w : changedRows(before, after))
        if (w.table == f->table().label() && ownRow != 0 && w.row != ownRow)
            problems << QStringLiteral("%1: its OK wrote %2 row %3, not the record it showed (row %4)")
                            .arg(what, w.table)
                            .arg(w.row)
                            .arg(ownRow);
    if (ownRow != 0 && !after.value(f->table().label()).contains(ownRow))
        problems << QStringLiteral("%1: the record it showed (row %2) is gone").arg(what).arg(ownRow);
    // the record keeps its number
    if (db::Table* t = db::Table::find(f->table().label()); t && ownRow != 0) {
        if (const db::Key* numbered = t->autoNumberKey(); numbered && numbered->components().size() == 1) {
            const db::Field* number = numbered->components().first().field;
            const qsizetype at = t->fields().indexOf(const_cast<db::Field*>(number));
            const QString now = storedText(t->label(), ownRow, number->name()).trimmed();
            db::Field& n = *const_cast<db::Field*>(number);
            db::Cell kept;
            n.save(kept);
            n.restore(ownAsOpened.value(at));
            const QString then = n.text().trimmed();
            n.restore(kept);
            if (now != then)
                problems << QStringLiteral("%1: the record it showed was number %2, it is %3 now").arg(what, then, now);
        }
    }
    // opened again, it shows what it showed at OK
    if (ui::Window* again = d_.openInArea(form)) {
        if (auto* shown = qobject_cast<ui::FormWindow*>(again); shown && shown->request() == sys::ChangeRecord)
            compare(atOk, screenOf(*shown), form, what);
    }
}

Walk::TypedOk Walk::beforeOk(ui::FormWindow& f)
{
    TypedOk typed{typedAtOk(f, {}), {}};
    for (const Change& c : std::as_const(changes_)) {
        TypedAtOk one;
        noteChanged(one, c.control->field());
        typed.ofChange << one;
    }
    for (const ui::Lookup* l : f.lookups())
        if (l->value)
            noteChanged(typed.atOk, *l->value);
    return typed;
}

void Walk::everyColumnAccounted(TypedOk typed, const QString& what, const QString& form, const Stored& before,
                                const Stored& after)
{
    // what the form's checks refused and the walk took back was not changed there
    for (qsizetype i = 0; i < changes_.size() && i < typed.ofChange.size(); ++i)
        if (!changes_[i].undone) {
            typed.atOk.changed.unite(typed.ofChange[i].changed);
            typed.atOk.changedColumns.unite(typed.ofChange[i].changedColumns);
        }
    problems << columnsUnaccounted(what, form, before, after, typed.atOk, d_.rules());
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
            const QByteArray tableName = t.key().toUtf8();
            sqlite3_bind_text(s, 1, tableName.constData(), int(tableName.size()), SQLITE_TRANSIENT);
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

void Walk::untouchedAgain(ui::FormWindow& f, const QString& form)
{
    if (f.request() == sys::ViewRecord)
        return;
    const QString what = form + QStringLiteral(" (opened again, OK untouched)");
    const Stored before = storedRows();
    d_.okFollowers = true;
    f.save();
    d_.okFollowers = false;
    if (d_.afterSave)
        d_.afterSave(what);
    const Stored after = storedRows();
    nothingRewritten(what, before, after);
    for (const Written& w : changedRows(before, after)) {
        QStringList unmeant;
        for (const QString& column : w.columns)
            if (std::none_of(d_.rules().meantChanges.begin(), d_.rules().meantChanges.end(), [&](const MeantChange& m) {
                    return m.form == form && m.table == w.table && m.columns.contains(column);
                }))
                unmeant << column;
        if (!unmeant.isEmpty())
            problems << QStringLiteral("%1 wrote %2 row %3: %4").arg(what, w.table).arg(w.row).arg(unmeant.join(u','));
    }
}

void Walk::nothingRewritten(const QString& what, const Stored& before, const Stored& after)
{
    for (auto t = after.constBegin(); t != after.constEnd(); ++t)
        for (auto r = t->constBegin(); r != t->constEnd(); ++r) {
            const auto was = before.value(t.key()).constFind(r.key());
            if (was == before.value(t.key()).constEnd() || !(*was == *r))
                continue;   // added or changed: the values say whether it was meant
            if (was->version != r->version || was->writer != r->writer || was->moment != r->moment)
                problems << QStringLiteral("%1 wrote %2 row %3 again as it stood (its version or mark moved)")
                                .arg(what, t.key())
                                .arg(r.key());
        }
}

void Walk::reportUnexpected(const QString& form)
{
    if (!d_.unexpected.isEmpty())
        problems << QStringLiteral("%1: windows the walk did not expect: %2").arg(form, d_.unexpected.join(u','));
}


} // namespace test::walk
