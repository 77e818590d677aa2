// A name the owner knows a record by holds to one rule, in every table whose
// records are known by a name and in every form that writes one: a blank name is
// refused (a name of blanks, tabs or what prints as nothing too), and so is a name
// that another record has in other letter case, with other accents, with blanks
// before it or doubled between its words, with a tab, a no-break space or a
// character that prints as nothing, typed or pasted, as the record is added and as
// it is renamed, said naming the record that has it as it is stored, and nothing is
// written; a name with blanks of its own is stored folded. Records an earlier
// release stored as twins can still be changed keeping their names, renamed, and
// joined. The tables whose records may share a name (two people, two harbours of
// one name) are held to the rest of the rule: never blank.
//
// The tables and their names are taken from the dictionary, never from the rule
// they check: a key of one text of a table's own (the order of its lists by name,
// which leaves a blank one out), but for the few texts that name nothing (below,
// each with why), and the fields that name a record of another table by a text
// (testsupport/field_links.h), within the record the whole link names beside it. A
// boat's own records are named within their boat. The forms come from the
// procedures' registry (every form whose record is one of those tables).
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"

#include "data/dictionary.h"
#include "platform/db/collation.h"
#include "platform/db/delete_plan.h"
#include "platform/db/field_rule.h"
#include "platform/db/file_manager.h"
#include "platform/db/linked_rows.h"
#include "platform/db/relation_manager.h"
#include "platform/db/version_read.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/field_links.h"
#include "testsupport/fixture.h"
#include "testsupport/records.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Texts a key orders a table by that are no name its records are known by.
const QList<std::pair<const char*, const char*>> kNotNames = {
    {"BAR:MATERIAL", "what the hull is made of"},
    {"CEN:ABREVIATURA", "the concept's description cut short, written by its form"},
    {"PRV:ACTIVIDAD", "a line of business, many suppliers' alike"},
    {"PRV:CONTACTOS", "the people a supplier has"},
    {"LUG:CODIGOGPS", "what a GPS receiver calls a point"},
    {"LUG:ITFGPSNOM", "a point's name as a GPS file gave it"},
    {"LUG:ITFGPSPOS", "a point's position as a GPS file gave it"},
    {"CDT:NOMGPS", "a route's name as a GPS file gave it"},
    {"DRT:CODIGOGPS", "what a GPS receiver calls a waypoint"},
    {"VDD:CODIGOGPS", "what a GPS receiver calls a point of a leg"},
    {"RIO:TIPO", "a waterway's kind, one letter"},
    {"VCB:MARACTU", "a voyage's state, one letter"},
    {"PRO:ESTADO", "a plan task's state, one letter"},
    {"TMP:DESCRIPCION", "the scratch rows of a listing"},
    {"ASO:TIPOARCHI", "a kind of file, by its extension"},
};

// Tables whose records may share a name, and why: their records are told apart by
// more than it. Every other table's name is its record's only.
const QList<std::pair<const char*, const char*>> kSharedNames = {
    {"TRIPULANTES", "two people may have one name"},
    {"LUGARES", "two harbours of one name lie in other waters"},
    {"EQUIPAMIENTO", "a boat carries several items of one kind"},
    {"STOCK", "one article may be kept in several sectors"},
    {"BIBLIOTE", "two files of the library may share a description"},
};

bool listed(const QList<std::pair<const char*, const char*>>& list, const QString& label)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return label == QLatin1String(e.first); });
}

// A table whose records the owner knows by a name, and what they are named by: the
// name, and the record named beside it (a province's country, a sector's boat).
struct Named {
    db::Table* table = nullptr;
    const db::Field* name = nullptr;
    const db::Field* within = nullptr;   // the table's own field naming that other record
    db::Table* withinTable = nullptr;
    bool shared = false;                 // records may share the name
};

db::Table& program(const db::Table* t)
{
    return *db::Table::find(t->label());
}

bool namesAnother(const test::FieldLinks& links, const db::Field* field)
{
    for (const test::FieldLink& link : links.links)
        for (const test::FieldLink::Pair& pair : link.pairs)
            if (pair.child == field)
                return true;
    return false;
}

QList<Named> findNamedTables()
{
    const test::FieldLinks links = test::fieldLinks();
    QList<Named> found;
    const auto add = [&found](const Named& n) {
        const auto same = [&](const Named& o) { return o.table == n.table; };
        if (const auto it = std::find_if(found.begin(), found.end(), same); it != found.end()) {
            if (n.within)   // the whole link, where one names it whole
                it->within = n.within, it->withinTable = n.withinTable;
        } else {
            found << n;
        }
    };
    // a key of one text of the table's own: its lists go by it
    for (const db::Table* t : db::Table::all()) {
        if (t->label().startsWith(QLatin1String("TD")) || t->isAlias() || t->isTextFile())
            continue;
        for (const db::Key* k : t->keys()) {
            const db::Field* f = k->components().size() == 1 ? k->components().first().field : nullptr;
            if (!f || !f->isText() || listed(kNotNames, f->label()) || namesAnother(links, f))
                continue;
            Named n{&program(t), f};
            n.shared = listed(kSharedNames, t->label());
            // a boat's own record is named within its boat
            for (const test::FieldLink& link : links.links)
                if (link.child == t && link.parent == &BARCOS && link.pairs.size() == 1) {
                    n.within = link.pairs.first().child;
                    n.withinTable = &BARCOS;
                }
            add(n);
        }
    }
    // a text naming a record of another table: that table's name
    for (const test::FieldLink& link : links.links) {
        if (!link.byText())
            continue;
        Named n{&program(link.parent)};
        for (const test::FieldLink::Pair& pair : link.pairs) {
            if (pair.through) {
                n.within = pair.through;
                n.withinTable = &program(pair.parent->table());
            } else if (pair.parent->isText()) {
                n.name = pair.parent;
            }
        }
        add(n);
    }
    return found;
}

// Found once (under a fixture: the forms are made by their procedures).
const QList<Named>& namedTables()
{
    static const QList<Named> found = findNamedTables();
    return found;
}

Named namedTable(const QString& label)
{
    for (const Named& n : namedTables())
        if (n.table->label() == label)
            return n;
    return {};
}

// The forms that write a table's records (those that add or change them), as the
// procedures make them, found once (under a fixture).
QStringList formsOf(const db::Table& table)
{
    static const QHash<const db::Table*, QStringList> forms = [] {
        QHash<const db::Table*, QStringList> found;
        for (const QString& procedure : ui::registeredProcedures()) {
            ui::Window::setProbe([&](ui::Window* w) {
                auto* f = qobject_cast<ui::FormWindow*>(w);
                if (!f || !(f->servesInsert() || f->servesChange()))
                    return;
                QStringList& of = found[&f->table().storage()];
                if (!of.contains(f->procedureName()))
                    of << f->procedureName();
            });
            GLOBALREQUEST = 0;
            ui::callProcedure(procedure);
            ui::Window::setProbe({});
        }
        return found;
    }();
    return forms.value(&table.storage());
}

db::Field& fieldOf(db::Table& table, const db::Field* f)
{
    return *table.fields()[db::cellIndex(table, f)];
}

// The record a name is kept within (a province's country, a sector's boat), added:
// its number, 0 when the table keeps its names within none, -1 when it could not be
// added. The other record of that kind, where `another`.
qint64 addRecordWithin(const Named& n, bool another = false)
{
    if (!n.withinTable)
        return 0;
    if (n.withinTable == &BARCOS) {
        const qint32 boat = another ? 2 : 1;
        return test::boatNumbered(boat) ? boat : -1;
    }
    n.withinTable->clear();
    fieldOf(*n.withinTable, db::recordNamesOf(*n.withinTable).name)
        .setText(another ? QStringLiteral("Otro país") : QStringLiteral("País del Plata"));
    if (n.withinTable->access().Insert() != sys::Benign)
        return -1;
    return fieldOf(*n.withinTable, n.withinTable->primaryKey()->components().first().field).number().toInt();
}

// The same, a boat made the current boat, as the windows over its records have it.
qint64 addRecordWithinCurrent(const Named& n)
{
    const qint64 within = addRecordWithin(n);
    if (within > 0 && n.withinTable == &BARCOS)
        GLO::NROINTERNO = within;
    return within;
}

// Into the table's buffer (cleared first): a record of the name, beside the record
// `within` names, each value its rules keep to one of a list the first of them.
void putNamed(const Named& n, const QString& name, qint64 within)
{
    n.table->clear();
    for (const db::FieldRule* r : db::rulesOf(*n.table))
        if (r->kind == db::FieldRule::OneOf)
            r->field->setText(r->values.first());
    fieldOf(*n.table, n.name).setText(name);
    if (n.within)
        fieldOf(*n.table, n.within).setNumber(db::Dec(within));
}

// A record of the table with a name, beside the record `within` names; its row.
qint64 addNamed(const Named& n, const QString& name, qint64 within)
{
    putNamed(n, name, within);
    return n.table->access().Insert() == sys::Benign ? n.table->access().currentRowid() : 0;
}

// The row into the buffer of the table and of every alias of it: a form over an
// alias (a task's second form) edits the row its own buffer holds.
bool readRow(const Named& n, qint64 row)
{
    db::Position at;
    at.rowid = row;
    for (db::Table* t : db::Table::all())
        if (t != n.table && &t->storage() == n.table && t->access().TryReget(at) != sys::Benign)
            return false;
    return n.table->access().TryReget(at) == sys::Benign;
}

// The names stored in the table, as stored.
QStringList storedNames(const Named& n)
{
    QStringList names;
    db::FileManager& access = n.table->access();
    const db::KeptFile kept(access);
    access.SetRecordOrder();
    while (access.TryNext() == sys::Benign)
        names << fieldOf(*n.table, n.name).text();
    return names;
}

QStringList labels(const QList<Named>& named)
{
    QStringList out;
    for (const Named& n : named)
        out << n.table->label();
    out.sort();
    return out;
}

} // namespace

class NamesOfLinksTest : public QObject {
    Q_OBJECT
private slots:
    void everyTableKnownByName_data();
    void everyTableKnownByName();
    void everyNameTypedOrPasted_data();
    void everyNameTypedOrPasted();
    void aNameStoredBeforeFoldingStaysUntilGivenAnother();
    void twinsStoredBeforeStayEditable_data();
    void twinsStoredBeforeStayEditable();
};

namespace {

// What is given as the name beside another record's "Náutica del Sur".
struct Twin {
    const char* what;
    const char* name;
    bool blank;      // no name at all: refused in every table
    bool typeable;   // a tab leaves the entry, and what prints as nothing has no key: pasted only
};
const Twin kTwins[] = {
    {"blank", "", true, true},
    {"blanks and a tab", "  \t ", true, false},
    {"what prints as nothing", "\u200B\u00AD\uFEFF", true, false},
    {"in capitals", "NÁUTICA DEL SUR", false, true},
    {"without its accent", "Nautica del Sur", false, true},
    {"with a blank before", " Náutica del Sur", false, true},
    {"with a blank doubled", "Náutica  del Sur", false, true},
    {"with blanks after", "Náutica del Sur   ", false, true},
    {"with a no-break space", "Náutica\u00A0del Sur", false, true},
    {"with a tab after", "Náutica del Sur\t", false, false},
    {"with a tab between", "Náutica\tdel Sur", false, false},
    {"with a zero-width space", "Náu\u200Btica del Sur", false, false},
    {"with a soft hyphen and a byte order mark", "\uFEFFNáu\u00ADtica del Sur", false, false},
    {"every way at once", " \tnautica  DEL\u00A0\u200Bsur ", false, false},
};
const char* const kTaken = "Náutica del Sur";
// A name of its own with blanks of its own, taken, and stored folded (as long as the
// shortest name, a position's, takes).
const char* const kOwnName = " Velas \t del\u200B  Sur ";
const char* const kOwnNameTyped = " Velas  del  Sur ";
const char* const kOwnNameStored = "Velas del Sur";

QString refusalOf(const Twin& twin)
{
    return twin.blank ? QStringLiteral("Falta el nombre") : QStringLiteral("Ya hay otr");
}

} // namespace

void NamesOfLinksTest::everyTableKnownByName_data()
{
    QTest::addColumn<QString>("table");
    test::Fixture fixture;
    const QList<Named> named = namedTables();
    for (const Named& n : named) {
        QVERIFY2(n.name, qPrintable(n.table->label()));
        QTest::newRow(qPrintable(n.table->label())) << n.table->label();
    }
    // the oracle reached every table known by a name: the boats (their titles name
    // them), the catalogues the owner picks from, the places and the crew pool
    QCOMPARE(labels(named), (QStringList{"BARCOS", "BIBLIOTE", "CARGOS", "CARTAS", "CENTINFO", "EQUIPAMIENTO",
                                         "LUGARES", "MAEPROBL", "PAISES", "PROVEEDOR", "PROVINCIAS", "RIOS",
                                         "SECTORES", "STOCK", "TAREMANT", "TIPOMANT", "TIPOSACC", "TIPOSPAR",
                                         "TRIPULANTES"}));
    // and every table whose records may share a name is one of them
    for (const auto& [label, why] : kSharedNames)
        QVERIFY2(labels(named).contains(QLatin1String(label)), label);
}

// Through the access object, as every form and every other writer goes: each blank
// and each twin refused and said, nothing written (a twin taken where records may
// share a name); the name in another record beside it is another name; a name of
// its own stored folded.
void NamesOfLinksTest::everyTableKnownByName()
{
    QFETCH(QString, table);
    test::Fixture fixture;
    const Named n = namedTable(table);
    const qint64 within = addRecordWithin(n);
    QVERIFY(within >= 0);
    QVERIFY(addNamed(n, QString::fromUtf8(kTaken), within));
    QStringList wrong;
    for (const Twin& twin : kTwins) {
        fixture.port().clear();
        const qint64 before = n.table->access().Records();
        const qint64 row = addNamed(n, QString::fromUtf8(twin.name), within);
        const QStringList said = fixture.port().texts();
        if (n.shared && !twin.blank) {
            if (!row || !said.isEmpty())
                wrong << QStringLiteral("%1: refused «%2»").arg(QLatin1String(twin.what), said.join(u'|'));
            continue;
        }
        if (row)
            wrong << QStringLiteral("%1: taken").arg(QLatin1String(twin.what));
        if (said.size() != 1 || !said.first().startsWith(refusalOf(twin))
            || (!twin.blank && !said.first().contains(QStringLiteral("«%1»").arg(QString::fromUtf8(kTaken)))))
            wrong << QStringLiteral("%1: said «%2»").arg(QLatin1String(twin.what), said.join(u'|'));
        if (n.table->access().Records() != before)
            wrong << QStringLiteral("%1: written").arg(QLatin1String(twin.what));
    }
    if (n.within) {
        const qint64 other = addRecordWithin(n, true);
        if (!addNamed(n, QString::fromUtf8(kTaken), other))
            wrong << QStringLiteral("the name beside another record refused: ") + fixture.port().texts().join(u'|');
    }
    fixture.port().clear();
    if (!addNamed(n, QString::fromUtf8(kOwnName), within))
        wrong << QStringLiteral("a name of its own refused: ") + fixture.port().texts().join(u'|');
    const QString stored = fieldOf(*n.table, n.name).text();
    if (n.shared ? !db::sameName(stored, QString::fromUtf8(kOwnNameStored))
                 : stored != QString::fromUtf8(kOwnNameStored))
        wrong << QStringLiteral("a name of its own stored «%1»").arg(stored);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void NamesOfLinksTest::everyNameTypedOrPasted_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("rename");
    QTest::addColumn<bool>("pasted");
    test::Fixture fixture;
    for (const Named& n : namedTables()) {
        const QStringList forms = formsOf(*n.table);
        // the charts come with an installation: no window adds to them
        if (n.table == &CARTAS) {
            QCOMPARE(forms, QStringList());
            continue;
        }
        QVERIFY2(!forms.isEmpty(), qPrintable(n.table->label() + QStringLiteral(": no form writes it")));
        for (const QString& form : forms)
            for (const bool rename : {false, true})
                for (const bool pasted : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1 in %2, %3, %4")
                                                 .arg(n.table->label(), form,
                                                      rename ? QStringLiteral("renamed") : QStringLiteral("added"),
                                                      pasted ? QStringLiteral("pasted") : QStringLiteral("typed"))))
                        << n.table->label() << form << rename << pasted;
    }
}

// Every blank and twin typed or pasted in turn into one form, each refused, said,
// nothing written (a twin of a name records may share is not tried: it would be
// taken); then a name of its own with blanks of its own, taken and stored folded.
void NamesOfLinksTest::everyNameTypedOrPasted()
{
    QFETCH(QString, table);
    QFETCH(QString, form);
    QFETCH(bool, rename);
    QFETCH(bool, pasted);
    test::Fixture fixture;
    const Named n = namedTable(table);
    // the record whose name is taken, and the one renamed, beside the same record
    const qint64 within = addRecordWithinCurrent(n);
    QVERIFY(within >= 0);
    QVERIFY(addNamed(n, QString::fromUtf8(kTaken), within));
    const qint64 renamed = addNamed(n, QStringLiteral("Otro nombre"), within);
    QVERIFY(renamed);
    if (rename)
        QVERIFY(readRow(n, renamed));
    else
        n.table->clear();
    const qsizetype stored = storedNames(n).size();
    fixture.port().clear();
    QStringList wrong;
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        auto& f = static_cast<ui::FormWindow&>(w);
        db::Table& own = f.table();
        if (!rename) {
            // what the table's rules keep to a list of values, and the record beside it
            const ui::InRecordsOf in(&f);
            for (const db::FieldRule* r : db::rulesOf(own))
                if (r->kind == db::FieldRule::OneOf && r->field->isEmpty())
                    fieldOf(own, r->field).setText(r->values.first());
            if (n.within)
                fieldOf(own, n.within).setNumber(db::Dec(within));
            f.loadControls();
        }
        const db::Field& name = fieldOf(own, n.name);
        QLineEdit* entry = test::entry(f, name);
        QVERIFY(entry);
        const auto enter = [&](const QString& text) {
            if (pasted) {
                QGuiApplication::clipboard()->setText(text);
                entry->setFocus();
                entry->selectAll();
                QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
                if (entry->text() != text)
                    wrong << QStringLiteral("«%1» pasted as «%2»").arg(text, entry->text());
            } else {
                test::type(f, name, text);
                if (text.isEmpty())
                    QTest::keyClick(entry, Qt::Key_Delete);   // what it showed, taken away
            }
        };
        const QStringList before = test::storedData();
        QPointer<ui::FormWindow> open(&f);
        for (const Twin& twin : kTwins) {
            if ((!pasted && !twin.typeable) || (n.shared && !twin.blank))
                continue;
            fixture.port().clear();
            enter(QString::fromUtf8(twin.name));
            f.okButton()->setFocus();   // as a click leaves it
            f.save();
            const QStringList said = fixture.port().texts();
            if (!open || !open->isVisible()) {
                wrong << QStringLiteral("%1: taken").arg(QLatin1String(twin.what));
                return;
            }
            // a blank name may be refused by the form in words of its own
            if (said.size() != 1 || (!twin.blank && !said.first().startsWith(refusalOf(twin))))
                wrong << QStringLiteral("%1: said «%2»").arg(QLatin1String(twin.what), said.join(u'|'));
            if (f.focusWidget() != entry)
                wrong << QStringLiteral("%1: the focus elsewhere").arg(QLatin1String(twin.what));
            if (test::storedData() != before)
                wrong << QStringLiteral("%1: written").arg(QLatin1String(twin.what));
        }
        fixture.port().clear();
        enter(QString::fromUtf8(pasted ? kOwnName : kOwnNameTyped));
        f.save();
        // a form that stays open once a new record is written (for what it then
        // takes: an item's concepts), its OK put out, is closed
        if (open && open->isVisible() && !f.okButton()->isEnabled())
            f.cancel();
        if (open && open->isVisible()) {
            wrong << QStringLiteral("a name of its own refused: ") + fixture.port().texts().join(u'|');
            f.cancel();
        }
    });
    GLOBALREQUEST = rename ? sys::ChangeRecord : sys::InsertRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    // the name of its own, stored folded
    const QStringList names = storedNames(n);
    QCOMPARE(names.size(), stored + (rename ? 0 : 1));
    const bool folded = std::any_of(names.begin(), names.end(), [&](const QString& stored) {
        return n.shared ? db::sameName(stored, QString::fromUtf8(kOwnNameStored))
                        : stored == QString::fromUtf8(kOwnNameStored);
    });
    QVERIFY2(folded, qPrintable(names.join(u'|')));
}

// A name stored with blanks of its own before names were folded (an earlier
// release, or written outside the program) stays as stored when the record is
// written again with that name, in every table whose names are their records' only;
// given another, the record stores it folded.
void NamesOfLinksTest::aNameStoredBeforeFoldingStaysUntilGivenAnother()
{
    test::Fixture fixture;
    QStringList wrong;
    for (const Named& n : namedTables()) {
        if (n.shared)
            continue;
        const qint64 within = addRecordWithin(n);
        QVERIFY2(within >= 0, qPrintable(n.table->label()));
        const qint64 row = addNamed(n, QStringLiteral("Velas del Norte"), within);
        QVERIFY2(row, qPrintable(n.table->label()));
        QVERIFY(test::storeAsBefore(*n.table, row, *n.name, QStringLiteral("  Velas  del Norte")));
        const auto write = [&](const QString& name) {
            if (!readRow(n, row))
                return QStringLiteral("(not read)");
            if (!name.isNull())
                fieldOf(*n.table, n.name).setText(name);
            if (n.table->access().Update(test::versionNow(n.table->access())) != sys::Benign)
                return QStringLiteral("(not written)");
            return readRow(n, row) ? fieldOf(*n.table, n.name).text() : QStringLiteral("(not read)");
        };
        if (const QString kept = write(QString()); kept != QLatin1String("  Velas  del Norte"))
            wrong << QStringLiteral("%1 written again: «%2»").arg(n.table->label(), kept);
        if (const QString given = write(QStringLiteral(" Velas  del   Sur ")); given != QLatin1String("Velas del Sur"))
            wrong << QStringLiteral("%1 given another: «%2»").arg(n.table->label(), given);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void NamesOfLinksTest::twinsStoredBeforeStayEditable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("forms");
    test::Fixture fixture;
    for (const Named& n : namedTables())
        if (!n.shared)
            QTest::newRow(qPrintable(n.table->label())) << n.table->label() << formsOf(*n.table);
}

// Two records an earlier release stored with one name ("Náutica del Sur" and
// " NÁUTICA  DEL SUR"): each is changed keeping its name, in the data layer and by
// an OK of each form that changes it, with no word; one renamed onto the other's
// name is refused naming the other as stored and saying how they are joined;
// renamed, it stores its new name folded; joined (what named it given the other,
// then deleted), the name is one record's again, and a twin of it is refused.
void NamesOfLinksTest::twinsStoredBeforeStayEditable()
{
    QFETCH(QString, table);
    QFETCH(QStringList, forms);
    test::Fixture fixture;
    const Named n = namedTable(table);
    const qint64 within = addRecordWithinCurrent(n);
    QVERIFY(within >= 0);
    const qint64 first = addNamed(n, QString::fromUtf8(kTaken), within);
    const qint64 twin = addNamed(n, QStringLiteral("Velas del Norte"), within);
    QVERIFY(first && twin);
    const QString twinName = QStringLiteral(" NÁUTICA  DEL SUR");
    QVERIFY(test::storeAsBefore(*n.table, twin, *n.name, twinName));
    db::FileManager& access = n.table->access();
    fixture.port().clear();
    const auto nameOf = [&](qint64 row) { return readRow(n, row) ? fieldOf(*n.table, n.name).text() : QString(); };

    // each changed keeping its name, in the data layer and in every form
    for (const qint64 row : {first, twin}) {
        QVERIFY(readRow(n, row));
        QCOMPARE(access.Update(test::versionNow(access)), sys::Benign);
    }
    for (const QString& form : forms) {
        QVERIFY(readRow(n, twin));
        test::WindowScript script;
        script.then(form, [&](ui::Window& w) {
            auto& f = static_cast<ui::FormWindow&>(w);
            // something else typed, so that the OK writes the record: the first
            // entry of a text of its own that is not the name
            for (ui::FieldControl* c : f.controls())
                if (!c->readOnly && !c->lookup && c->field().isText() && c->field().table() == &f.table()
                    && &c->field() != &fieldOf(f.table(), n.name) && qobject_cast<QLineEdit*>(c->widget())) {
                    f.focusControl(*c);
                    auto* entry = static_cast<QLineEdit*>(c->widget());
                    entry->selectAll();
                    test::typeText(entry, QStringLiteral("Otro"));
                    break;
                }
            QPointer<ui::FormWindow> open(&f);
            f.save();
            QVERIFY2(!open || !open->isVisible(), qPrintable(form + QStringLiteral(": stays open")));
        });
        GLOBALREQUEST = sys::ChangeRecord;
        ui::callProcedure(form);
        KELN_VERIFY_WINDOWS(script);
    }
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(u'|')));
    QCOMPARE(nameOf(first), QString::fromUtf8(kTaken));
    QCOMPARE(nameOf(twin), twinName);

    // renamed onto the other's name: refused, naming the other as stored and how to join them
    QVERIFY(readRow(n, twin));
    fieldOf(*n.table, n.name).setText(QStringLiteral("náutica del sur"));
    QCOMPARE(access.Update(test::versionNow(access)), sys::Notify);
    const QStringList said = fixture.port().texts();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(QStringLiteral("«%1»").arg(QString::fromUtf8(kTaken)))
                 && said.first().contains(QStringLiteral("para unir")),
             qPrintable(said.first()));
    QCOMPARE(nameOf(twin), twinName);
    fixture.port().clear();

    // renamed: its name stored folded
    QVERIFY(readRow(n, twin));
    fieldOf(*n.table, n.name).setText(QStringLiteral(" Náutica  del Norte"));
    QCOMPARE(access.Update(test::versionNow(access)), sys::Benign);
    QCOMPARE(nameOf(twin), QStringLiteral("Náutica del Norte"));

    // joined: nothing names the twin (what did is given the other's name), it goes
    QVERIFY(test::storeAsBefore(*n.table, twin, *n.name, twinName));
    QVERIFY(readRow(n, twin));
    QCOMPARE(n.table->relate().Delete(false), sys::Benign);
    QCOMPARE(storedNames(n).count(QString::fromUtf8(kTaken)), 1);
    QVERIFY(readRow(n, first));
    QCOMPARE(access.Update(test::versionNow(access)), sys::Benign);
    QVERIFY(!addNamed(n, twinName, within));
    QVERIFY2(fixture.port().texts().size() == 1
                 && fixture.port().texts().first().contains(QStringLiteral("«%1»").arg(QString::fromUtf8(kTaken))),
             qPrintable(fixture.port().texts().join(u'|')));
}

KELN_TEST_MAIN(NamesOfLinksTest)
#include "tst_names_of_links.moc"
