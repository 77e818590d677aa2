// A name a form looks up in its register (a supplier's business name, a province's,
// a country's) is taken from the register only when the user typed or picked it in
// that form: typed in other letters ("NÁUTICA DEL DELTA"), without its accents and
// with blanks around and doubled, or pasted with a tab, a no-break space and what
// prints as nothing, it is the register's record as the name rule says (no pick
// list) and stored as the register spells it; left as the form showed it nothing is
// looked up or written, neither with another spelling stored nor with the record renamed by
// another station while the form is open (no pick list opens, no refusal; an OK
// that changed something else meets its record changed elsewhere: message 7).
//
// The forms and their names are taken from the program (testsupport/field_links.h:
// every lookup of a text by a text in every form the procedures make), each opened
// as a user reaches it from the menus and panels on the sample logbook (the walk's
// Driver): on a stored record where a window offers one, else for a new one.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "walk_sample.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/own_records.h"
#include "testsupport/field_links.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace test::walk;
using namespace shelltest;

namespace {

// The register's record a name is taken from on the sample logbook, and what the
// records that name it hold beside the name (a province is named within its
// country; a country typed is one of a person with no province).
struct Register {
    QString name;                        // as the register spells it
    QString renamed;                     // as another station renames it
    QList<std::pair<const char*, const char*>> beside;   // field of the naming record, value
};

Register registerOf(const db::Field& name)
{
    if (&name == &PRV::RAZSOC)
        return {QStringLiteral("Náutica del Delta"), QStringLiteral("Náutica del Delta Sur"), {}};
    if (&name == &EST::NOMBRE)
        return {QStringLiteral("Buenos Aires"), QStringLiteral("Buenos Aires Norte"), {{"PAIS", "Argentina"}}};
    if (&name == &PAI::NOMBRE)
        return {QStringLiteral("Argentina"), QStringLiteral("República Argentina"), {{"PROVINCIA", ""}}};
    return {};
}

enum class Case { TypedInOtherLetters, UntouchedOtherSpelling, UntouchedRenamedElsewhere, TypedRenamedElsewhere };

// How a name is given another way than the register spells it.
enum class Spelling { Capitals, UnaccentedBlanks, PastedInvisibles };

QString spelled(const QString& name, Spelling s)
{
    switch (s) {
    case Spelling::Capitals:
        return name.toUpper();
    case Spelling::UnaccentedBlanks: {
        QString plain = name.normalized(QString::NormalizationForm_D);
        plain.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
        return QStringLiteral("  ") + plain.toLower().replace(u' ', QStringLiteral("  ")) + QStringLiteral(" ");
    }
    case Spelling::PastedInvisibles:
        return QStringLiteral("\t") + QString(name).replace(u' ', QStringLiteral("\u00A0\u200B")) + QStringLiteral("\uFEFF");
    }
    return name;
}

// The windows a user reaches on the sample logbook, surveyed once.
const Survey& sampleSurvey()
{
    static const Survey survey = [] {
        test::Fixture fixture;
        addSample();
        Driver driver(fixture, rules());
        const Survey none;
        Walk filler(driver, none);
        driver.fill = [&filler](ui::FormWindow& f) {
            filler.typeAll(f, 9, f.procedureName());
            filler.ok(f, f.procedureName());
        };
        return discover(driver, startingProcedures());
    }();
    return survey;
}

// Whether a window of the survey opens the form on a stored record: the form is a
// window of the menus itself (the current boat's), or a list calls it to change.
bool opensOnARecord(const Survey& s, const QString& form)
{
    if (s.pathTo.value(form).steps.isEmpty() && s.pathTo.value(form).start == form)
        return true;
    for (const auto& [caller, t] : s.callers.values(form))
        if (t.request == sys::ChangeRecord && s.pathTo.contains(caller))
            return true;
    return false;
}

// Opens the form as a user does, on a stored record when `onARecord`, and gives it
// to `onForm`. False when no window opened it so.
bool openForm(Driver& d, const Survey& s, const QString& form, bool onARecord,
              const std::function<void(ui::FormWindow&)>& onForm)
{
    bool opened = false;
    const auto take = [&](ui::Window& w) {
        auto* f = qobject_cast<ui::FormWindow*>(&w);
        if (!f || f->procedureName() != form || (onARecord && f->request() != sys::ChangeRecord))
            return;
        opened = true;
        onForm(*f);
    };
    if (!onARecord || (s.pathTo.value(form).steps.isEmpty() && s.pathTo.value(form).start == form)) {
        d.reach(s.pathTo.value(form), take);
        return opened;
    }
    for (const auto& [caller, t] : s.callers.values(form)) {
        if (t.request != sys::ChangeRecord || !s.pathTo.contains(caller))
            continue;
        d.reach(s.pathTo.value(caller), [&](ui::Window& w) { d.call(w, t, t.request, 0, form, take); });
        if (opened)
            return true;
    }
    return false;
}

// Another station renames the register's record of that name: the rename is
// carried to the records that name it.
void renameElsewhere(const db::Field& name, const QString& was, const QString& renamed)
{
    db::Table& table = *name.table();
    db::FileManager& access = table.access();
    const db::KeptFile kept(access);
    db::Key* byName = nullptr;
    for (db::Key* k : table.keys())
        if (!byName && !k->components().isEmpty() && k->components().first().field == &name)
            byName = k;
    QVERIFY2(byName, qPrintable(name.label()));
    table.clear();
    QVERIFY(const_cast<db::Field&>(name).setText(was));
    access.SetKeyFrom(*byName);
    bool found = false;
    while (!found && access.TryNext() == sys::Benign)
        found = name.text() == was;
    QVERIFY2(found, qPrintable(was));
    QVERIFY(const_cast<db::Field&>(name).setText(renamed));
    QCOMPARE(table.relate().Update(test::versionNow(access)), sys::Benign);
}

// Every stored row by its table and number, column by column, the program's own
// columns (its number, version and marks, named with a leading "_") included.
using Rows = QHash<QString, QHash<QString, QString>>;
Rows rowsStored()
{
    Rows rows;
    test::forEachStoredRow([&rows](const test::StoredRowText& r) {
        QHash<QString, QString> columns;
        for (qsizetype i = 0; i < r.columns.size(); ++i)
            columns.insert(r.columns[i], r.values.value(i));
        rows.insert(r.table + QLatin1Char('#') + columns.value(QStringLiteral("_row")), columns);
    });
    return rows;
}

// What an OK changed of the stored rows, but for what the walk's rules name as the
// form's meant to change untouched (a boat without a picture takes its first
// attachment's as its form opens): no row added or removed, no column changed, no
// row written as it stood (its version and marks moved).
QStringList unmeantChanges(const QString& form, const Rows& before, const Rows& after)
{
    QStringList changes;
    QSet<QString> keys(before.keyBegin(), before.keyEnd());
    keys.unite(QSet<QString>(after.keyBegin(), after.keyEnd()));
    for (const QString& key : std::as_const(keys)) {
        if (!before.contains(key) || !after.contains(key)) {
            changes << (before.contains(key) ? QStringLiteral("removed ") : QStringLiteral("added ")) + key;
            continue;
        }
        const QString table = key.section(QLatin1Char('#'), 0, 0);
        QStringList meant;
        for (const MeantChange& m : rules().meantChanges)
            if (m.form == form && m.table == table)
                meant += m.columns;
        bool meantChanged = false;
        QStringList own, data;
        const QHash<QString, QString>& was = before.value(key);
        const QHash<QString, QString>& is = after.value(key);
        for (auto it = is.cbegin(); it != is.cend(); ++it) {
            if (was.value(it.key()) == it.value())
                continue;
            if (it.key().startsWith(QLatin1Char('_')))
                own << it.key();
            else if (meant.contains(it.key()))
                meantChanged = true;
            else
                data << it.key();
        }
        if (!data.isEmpty())
            changes << key + QStringLiteral(": ") + data.join(u',');
        else if (!own.isEmpty() && !meantChanged)
            changes << key + QStringLiteral(": written as it stood (") + own.join(u',') + QLatin1Char(')');
    }
    changes.sort();
    return changes;
}

} // namespace

class NamesAsRegisteredTest : public QObject {
    Q_OBJECT
private slots:
    void everyNameLookedUp_data();
    void everyNameLookedUp();
};

void NamesAsRegisteredTest::everyNameLookedUp_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("value");   // the form's field, "TABLE:FIELD"
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("spelling");   // how the name is typed
    const Survey& survey = sampleSurvey();
    test::Fixture fixture;
    addSample();
    // where the suite runs the test as several processes side by side
    // (DALMORA_WALK_SHARE=k/n, set by keln_test_shares), every n-th row from the k-th
    const QStringList share = qEnvironmentVariable("DALMORA_WALK_SHARE").split(u'/');
    const int shares = share.size() == 2 ? qMax(1, share[1].toInt()) : 1;
    const int mine = share.size() == 2 ? share[0].toInt() - 1 : 0;
    int rows = 0;
    QStringList forms;
    for (const test::NameLookup& l : test::nameLookups()) {
        QVERIFY2(!registerOf(*l.name).name.isEmpty(),
                 qPrintable(QStringLiteral("%1 looks %2 up in %3, which the test knows no record of")
                                .arg(l.form, l.value->label(), l.name->label())));
        QVERIFY2(survey.pathTo.contains(l.form), qPrintable(l.form + QStringLiteral(": no window reaches it")));
        forms << l.form;
        const auto row = [&](const char* what, Case kind, Spelling spelling = Spelling::Capitals) {
            if (rows++ % shares != mine)
                return;
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3").arg(l.form, l.value->label(), QLatin1String(what))))
                << l.form << l.value->label() << int(kind) << int(spelling);
        };
        row("typed in other letters", Case::TypedInOtherLetters);
        row("typed without accents, blanks around and doubled", Case::TypedInOtherLetters, Spelling::UnaccentedBlanks);
        row("pasted with a tab and what prints as nothing", Case::TypedInOtherLetters, Spelling::PastedInvisibles);
        if (!opensOnARecord(survey, l.form))
            continue;   // a new record's name shows blank: nothing stored to leave
        row("untouched, stored in other letters", Case::UntouchedOtherSpelling);
        row("untouched, renamed meanwhile by another station", Case::UntouchedRenamedElsewhere);
        row("something else typed, renamed meanwhile by another station", Case::TypedRenamedElsewhere);
    }
    // the program's names looked up: suppliers in the boat, its components, the
    // works; provinces and countries in the suppliers and the crew pool
    forms.removeDuplicates();
    forms.sort();
    QCOMPARE(forms, (QStringList{"AltaTrabajos", "MiBarco", "NuevoTrabajo", "Partes:Ficha", "TrabajoSoluProb",
                                 "UpdateAccesorios", "UpdateBarcos", "UpdateEquipamiento", "UpdateMotorSec",
                                 "UpdatePartes", "UpdateProveedor", "UpdateTrabajos", "UpdateTripulantes"}));
}

void NamesAsRegisteredTest::everyNameLookedUp()
{
    QFETCH(QString, form);
    QFETCH(QString, value);
    QFETCH(int, kind);
    QFETCH(int, spelling);
    const Case c = Case(kind);
    const Survey& survey = sampleSurvey();
    test::Fixture fixture;
    addSample();
    test::NameLookup lookup;
    for (const test::NameLookup& l : test::nameLookups())
        if (l.form == form && l.value->label() == value)
            lookup = l;
    QVERIFY(lookup.value);
    db::Field& field = const_cast<db::Field&>(*lookup.value);
    db::Table& table = *field.table();
    const Register reg = registerOf(*lookup.name);
    const bool onARecord = c != Case::TypedInOtherLetters || opensOnARecord(survey, form);

    // every record of the form's table names the register's record, spelled as the
    // register does, or in other letters
    {
        db::FileManager& access = table.access();
        const db::KeptFile kept(access);
        QList<qint64> rows;
        access.SetRecordOrder();
        while (access.TryNext() == sys::Benign)
            rows << access.currentRowid();
        const bool other = c == Case::UntouchedOtherSpelling;
        for (const qint64 row : std::as_const(rows)) {
            db::Position at;
            at.rowid = row;
            QCOMPARE(access.TryReget(at), sys::Benign);
            QVERIFY(field.setText(other ? reg.name.toUpper() : reg.name));
            for (const auto& [name, text] : reg.beside)
                QVERIFY(table.field(QString::fromLatin1(name))
                            ->setText(other ? QString::fromUtf8(text).toUpper() : QString::fromUtf8(text)));
            QCOMPARE(access.Update(test::versionNow(access)), sys::Benign);
        }
    }

    Driver driver(fixture, rules());
    Walk filler(driver, survey);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    driver.series << QStringLiteral("NuevoTrabajo") << QStringLiteral("TrabajoSoluProb");
    qint64 row = 0;
    Rows before;
    int picks = 0;
    bool closed = false;
    const bool opened = openForm(driver, survey, form, onARecord, [&](ui::FormWindow& f) {
        {
            const ui::InRecordsOf in(&f);
            db::FileManager& own = f.table().access();
            row = own.isPreAdded() ? own.preAddedRowid() : own.currentRowid();
        }
        if (c == Case::TypedInOtherLetters && !onARecord)
            filler.typeAll(f, 5, form);   // what a new record needs besides
        // another station renames the register's record: carried to the form's own
        if (c == Case::UntouchedRenamedElsewhere || c == Case::TypedRenamedElsewhere)
            renameElsewhere(*lookup.name, reg.name, reg.renamed);
        if (c == Case::TypedInOtherLetters) {
            const QString text = spelled(reg.name, Spelling(spelling));
            if (Spelling(spelling) == Spelling::PastedInvisibles) {
                QLineEdit* entry = test::entry(f, field);
                QVERIFY(entry);
                QGuiApplication::clipboard()->setText(text);
                entry->setFocus();
                entry->selectAll();
                QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(entry->text(), text);
            } else {
                test::type(f, field, text);
            }
        }
        if (c == Case::TypedRenamedElsewhere) {
            // the first entry of the form's own text, of no lookup
            ui::FieldControl* other = nullptr;
            for (ui::FieldControl* each : f.controls())
                if (!other && !each->readOnly && !each->lookup && each->field().isText()
                    && each->field().table() == &f.table() && qobject_cast<QLineEdit*>(each->widget()))
                    other = each;
            QVERIFY2(other, "no entry of a text to type in");
            f.focusControl(*other);
            auto* entry = static_cast<QLineEdit*>(other->widget());
            entry->selectAll();
            test::typeText(entry, QStringLiteral("Otro"));
        }
        before = rowsStored();
        picks = driver.picks;
        fixture.port().clear();
        QPointer<ui::FormWindow> open(&f);
        if (c == Case::TypedInOtherLetters && !onARecord)
            filler.ok(f, form);
        else
            f.okButton()->click();
        closed = !open || !open->isVisible();
        if (!closed)
            f.cancel();
    });
    QVERIFY2(opened, qPrintable(form + (onARecord ? QStringLiteral(": opened on no stored record")
                                                  : QStringLiteral(": did not open"))));
    QVERIFY2(row > 0, "the form holds no record");
    QCOMPARE(driver.picks, picks);   // no pick list opened by itself
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join(u'\n')));
    const QStringList said = fixture.port().texts();
    switch (c) {
    case Case::TypedInOtherLetters: {
        QVERIFY2(closed, qPrintable(said.join(u'\n')));
        db::FileManager& access = table.access();
        db::Position at;
        at.rowid = row;
        QCOMPARE(access.TryReget(at), sys::Benign);
        QCOMPARE(field.text(), reg.name);
        break;
    }
    case Case::UntouchedOtherSpelling:
        QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
        QVERIFY(closed);
        QCOMPARE(unmeantChanges(form, before, rowsStored()), QStringList());
        break;
    case Case::UntouchedRenamedElsewhere: {
        // a form whose untouched OK writes its record all the same (what the rules
        // name: a picture taken as it opened) meets the rename there: message 7
        const bool writesItsOwn = std::any_of(rules().meantChanges.begin(), rules().meantChanges.end(),
                                              [&](const MeantChange& m) { return m.form == form && m.table == table.label(); });
        if (writesItsOwn && !said.isEmpty()) {
            QCOMPARE(said.size(), 1);
            QVERIFY2(said.first().contains(QStringLiteral("modificado por otra estación")), qPrintable(said.first()));
        } else {
            QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
            QVERIFY(closed);
        }
        QCOMPARE(unmeantChanges(form, before, rowsStored()), QStringList());
        break;
    }
    case Case::TypedRenamedElsewhere:
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(QStringLiteral("modificado por otra estación")), qPrintable(said.first()));
        QVERIFY(!closed);
        QCOMPARE(unmeantChanges(form, before, rowsStored()), QStringList());
        break;
    }
}

KELN_TEST_MAIN(NamesAsRegisteredTest)
#include "tst_names_as_registered.moc"
