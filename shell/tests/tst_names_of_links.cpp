// A name that is a link names one record or nothing: in every table whose records
// others name by their name, and in every form that writes one, a blank name, a
// name that another record has in other letter case, with other accents, with
// blanks before it or doubled between its words, or with a tab, typed or pasted,
// are refused as the record is added and as it is renamed, said, and nothing is
// written; a name with blanks of its own is stored folded. The tables and their
// names are taken from the fields themselves (testsupport/field_links.h: the
// fields that name a record of another table by a text), the forms from the
// procedures' registry (every form whose record is one of those tables), never
// from the relations or the rule they check; the problem types, whose description
// each incident copies and the incident register selects by, are named here, as
// no field names them.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"

#include "data/dictionary.h"
#include "platform/db/delete_plan.h"
#include "platform/db/file_manager.h"
#include "platform/db/linked_rows.h"
#include "platform/db/version_read.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/field_links.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <sqlite3.h>

namespace {

// A table others name by a name, and what its records are named by: the name, and
// the record named beside it that the whole link names too (a province's country).
struct Named {
    db::Table* table = nullptr;
    const db::Field* name = nullptr;
    const db::Field* within = nullptr;   // the table's own field naming that other record
    db::Table* withinTable = nullptr;
};

db::Table& program(const db::Table* t)
{
    return *db::Table::find(t->label());
}

QList<Named> namedTables()
{
    // no field names a problem type by its description: each incident copies it,
    // and the register's tab and its listing of one type select incidents by it
    QList<Named> found{{&program(&MAEPROBL), &MPB::DESCRIPCION}};
    for (const test::FieldLink& link : test::fieldLinks().links) {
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
        const auto same = [&](const Named& o) { return o.table == n.table; };
        if (const auto it = std::find_if(found.begin(), found.end(), same); it != found.end()) {
            if (n.within)   // the whole link, where one names it whole
                *it = n;
        } else {
            found << n;
        }
    }
    return found;
}

// The forms that write a table's records, as the procedures make them.
QStringList formsOf(const db::Table& table)
{
    QStringList forms;
    for (const QString& procedure : ui::registeredProcedures()) {
        ui::Window::setProbe([&](ui::Window* w) {
            if (auto* f = qobject_cast<ui::FormWindow*>(w);
                f && &f->table().storage() == &table.storage() && !forms.contains(f->procedureName()))
                forms << f->procedureName();
        });
        GLOBALREQUEST = 0;
        ui::callProcedure(procedure);
        ui::Window::setProbe({});
    }
    return forms;
}

db::Field& fieldOf(db::Table& table, const db::Field* f)
{
    return *table.fields()[db::cellIndex(table, f)];
}

// The record a name is kept within (a province's country), added; its number, 0
// when the table keeps its names within none, -1 when it could not be added.
qint64 addRecordWithin(const Named& n)
{
    if (!n.withinTable)
        return 0;
    n.withinTable->clear();
    fieldOf(*n.withinTable, db::recordNamesOf(*n.withinTable).name).setText(QStringLiteral("País del Plata"));
    if (n.withinTable->access().Insert() != sys::Benign)
        return -1;
    return fieldOf(*n.withinTable, n.withinTable->primaryKey()->components().first().field).number().toInt();
}

// A record of the table with a name, beside the record `within` names; its row.
qint64 addNamed(const Named& n, const QString& name, qint64 within)
{
    n.table->clear();
    fieldOf(*n.table, n.name).setText(name);
    if (n.within)
        fieldOf(*n.table, n.within).setNumber(db::Dec(within));
    return n.table->access().Insert() == sys::Benign ? n.table->access().currentRowid() : 0;
}

} // namespace

class NamesOfLinksTest : public QObject {
    Q_OBJECT
private slots:
    void everyNameThatIsALink_data();
    void everyNameThatIsALink();
    void aNameStoredBeforeFoldingStaysUntilGivenAnother();
};

namespace {

// What is typed or pasted as the name beside another record's "Náutica del Sur".
struct Twin {
    const char* what;
    const char* name;
    const char* refusal;   // how the message begins
    bool typeable;         // a tab leaves the entry: it comes only pasted
};
const Twin kTwins[] = {
    {"blank", "", "Falta el nombre", true},
    {"blanks and a tab", "  \t ", "Falta el nombre", false},
    {"in capitals", "NÁUTICA DEL SUR", "Ya hay otr", true},
    {"without its accent", "Nautica del Sur", "Ya hay otr", true},
    {"with a blank before", " Náutica del Sur", "Ya hay otr", true},
    {"with a blank doubled", "Náutica  del Sur", "Ya hay otr", true},
    {"with blanks after", "Náutica del Sur   ", "Ya hay otr", true},
    {"with a tab after", "Náutica del Sur\t", "Ya hay otr", false},
    {"with a tab between", "Náutica\tdel Sur", "Ya hay otr", false},
    {"every way at once", " \tnautica  DEL\tsur ", "Ya hay otr", false},
};
// A name of its own with blanks of its own, taken, and stored folded.
const char* const kOwnName = "  Velas \t del   Norte ";
const char* const kOwnNameTyped = " Velas  del   Norte ";
const char* const kOwnNameStored = "Velas del Norte";

} // namespace

void NamesOfLinksTest::everyNameThatIsALink_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("rename");
    QTest::addColumn<bool>("pasted");
    test::Fixture fixture;
    QStringList tables;
    for (const Named& n : namedTables()) {
        QVERIFY2(n.name, qPrintable(n.table->label()));
        tables << n.table->label();
        const QStringList forms = formsOf(*n.table);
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
    // the oracle reached the records named by their names: suppliers, countries and
    // provinces (within their country), and the problem types named above
    tables.sort();
    QCOMPARE(tables, (QStringList{"MAEPROBL", "PAISES", "PROVEEDOR", "PROVINCIAS"}));
}

// Every twin typed or pasted in turn into one form, each refused, said, nothing
// written; then a name of its own with blanks of its own, taken and stored folded.
void NamesOfLinksTest::everyNameThatIsALink()
{
    QFETCH(QString, table);
    QFETCH(QString, form);
    QFETCH(bool, rename);
    QFETCH(bool, pasted);
    test::Fixture fixture;
    Named n;
    for (const Named& each : namedTables())
        if (each.table->label() == table)
            n = each;
    // the record whose name is taken, and the one renamed, beside the same record
    const qint64 within = addRecordWithin(n);
    QVERIFY(within >= 0);
    QVERIFY(addNamed(n, QStringLiteral("Náutica del Sur"), within));
    const qint64 renamed = addNamed(n, QStringLiteral("Otro nombre"), within);
    QVERIFY(renamed);
    if (rename) {
        db::Position at;
        at.rowid = renamed;
        QCOMPARE(n.table->access().TryReget(at), sys::Benign);
    } else {
        n.table->clear();
    }
    fixture.port().clear();
    QStringList wrong;
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        auto& f = static_cast<ui::FormWindow&>(w);
        {
            const ui::InRecordsOf in(&f);
            if (n.within)
                fieldOf(*n.table, n.within).setNumber(db::Dec(within));
        }
        QLineEdit* entry = test::entry(f, *n.name);
        QVERIFY(entry);
        const auto enter = [&](const QString& name) {
            if (pasted) {
                QGuiApplication::clipboard()->setText(name);
                entry->setFocus();
                entry->selectAll();
                QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
                if (entry->text() != name)
                    wrong << QStringLiteral("«%1» pasted as «%2»").arg(name, entry->text());
            } else {
                test::type(f, *n.name, name);
                if (name.isEmpty())
                    QTest::keyClick(entry, Qt::Key_Delete);   // what it showed, taken away
            }
        };
        const QStringList before = test::storedData();
        QPointer<ui::FormWindow> open(&f);
        for (const Twin& twin : kTwins) {
            if (!pasted && !twin.typeable)
                continue;
            fixture.port().clear();
            enter(QString::fromUtf8(twin.name));
            f.save();
            const QStringList said = fixture.port().texts();
            if (!open || !open->isVisible()) {
                wrong << QStringLiteral("%1: taken").arg(QLatin1String(twin.what));
                return;
            }
            if (said.size() != 1 || !said.first().startsWith(QString::fromUtf8(twin.refusal)))
                wrong << QStringLiteral("%1: said «%2»").arg(QLatin1String(twin.what), said.join(u'|'));
            if (test::storedData() != before)
                wrong << QStringLiteral("%1: written").arg(QLatin1String(twin.what));
        }
        fixture.port().clear();
        enter(QString::fromUtf8(pasted ? kOwnName : kOwnNameTyped));
        f.save();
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
    QCOMPARE(n.table->access().Records(), rename ? 2 : 3);
    QStringList names;
    n.table->clear();
    n.table->access().SetKeyFrom(*n.table->primaryKey());
    while (n.table->access().TryNext() == sys::Benign)
        names << fieldOf(*n.table, n.name).text();
    QVERIFY2(names.contains(QString::fromUtf8(kOwnNameStored)), qPrintable(names.join(u'|')));
}

// A name stored with blanks of its own before names were folded (an earlier
// release, or written outside the program) stays as stored when the record is
// written again with that name, in every table named by its name; given another,
// the record stores it folded.
void NamesOfLinksTest::aNameStoredBeforeFoldingStaysUntilGivenAnother()
{
    test::Fixture fixture;
    QStringList wrong;
    for (const Named& n : namedTables()) {
        const qint64 within = addRecordWithin(n);
        QVERIFY2(within >= 0, qPrintable(n.table->label()));
        const qint64 row = addNamed(n, QStringLiteral("Velas del Norte"), within);
        QVERIFY2(row, qPrintable(n.table->label()));
        const QString label = n.table->storage().label();
        const QString column = n.name->name();
        const QByteArray unfolded = QStringLiteral("UPDATE %1 SET %2 = '  Velas  del Norte' WHERE _row = %3")
                                        .arg(db::quoted(label), db::quoted(column))
                                        .arg(row)
                                        .toUtf8();
        QCOMPARE(sqlite3_exec(db::Store::instance().handle(), unfolded.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        const QByteArray read =
            QStringLiteral("SELECT %1 FROM %2 WHERE _row = %3").arg(db::quoted(column), db::quoted(label)).arg(row).toUtf8();
        const auto write = [&](const QString& name) {
            db::Position at;
            at.rowid = row;
            if (n.table->access().TryReget(at) != sys::Benign)
                return QStringLiteral("(not read)");
            if (!name.isNull())
                fieldOf(*n.table, n.name).setText(name);
            if (n.table->access().Update(test::versionNow(n.table->access())) != sys::Benign)
                return QStringLiteral("(not written)");
            const QStringList stored = test::firstRowText(read.constData());
            return stored.isEmpty() ? QString() : stored.first();
        };
        if (const QString kept = write(QString()); kept != QLatin1String("  Velas  del Norte"))
            wrong << QStringLiteral("%1 written again: «%2»").arg(label, kept);
        if (const QString given = write(QStringLiteral(" Velas  del   Sur ")); given != QLatin1String("Velas del Sur"))
            wrong << QStringLiteral("%1 given another: «%2»").arg(label, given);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

KELN_TEST_MAIN(NamesOfLinksTest)
#include "tst_names_of_links.moc"
