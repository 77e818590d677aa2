// A name that is a link names one record or nothing: in every table whose records
// others name by their name, and in every form that writes one, a blank name, a
// name that another record has in other letter case, and one that it has with
// other accents are refused as the record is added and as it is renamed, said, and
// nothing is written. The tables and their names are taken from the fields
// themselves (testsupport/field_links.h: the fields that name a record of another
// table by a text), the forms from the procedures' registry (every form whose
// record is one of those tables), never from the relations or the rule they check.
#include "testsupport/test_main.h"

#include "platform/db/delete_plan.h"
#include "platform/db/file_manager.h"
#include "platform/db/linked_rows.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/field_links.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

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
    QList<Named> found;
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
};

void NamesOfLinksTest::everyNameThatIsALink_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");   // how the message begins
    test::Fixture fixture;
    QStringList tables;
    for (const Named& n : namedTables()) {
        QVERIFY2(n.name, qPrintable(n.table->label()));
        tables << n.table->label();
        const QStringList forms = formsOf(*n.table);
        QVERIFY2(!forms.isEmpty(), qPrintable(n.table->label() + QStringLiteral(": no form writes it")));
        for (const QString& form : forms)
            for (const bool rename : {false, true}) {
                const auto row = [&](const char* what, const QString& typed, const char* refusal) {
                    QTest::newRow(qPrintable(QStringLiteral("%1 in %2, %3 %4")
                                                 .arg(n.table->label(), form,
                                                      rename ? QStringLiteral("renamed") : QStringLiteral("added"),
                                                      QLatin1String(what))))
                        << n.table->label() << form << rename << typed << QString::fromUtf8(refusal);
                };
                row("blank", QString(), "Falta el nombre");
                row("as another in capitals", QStringLiteral("NÁUTICA DEL SUR"), "Ya hay otr");
                row("as another without its accent", QStringLiteral("Nautica del Sur"), "Ya hay otr");
            }
    }
    // the oracle reached the records named by their names: suppliers, countries and
    // provinces (within their country)
    tables.sort();
    QCOMPARE(tables, (QStringList{"PAISES", "PROVEEDOR", "PROVINCIAS"}));
}

void NamesOfLinksTest::everyNameThatIsALink()
{
    QFETCH(QString, table);
    QFETCH(QString, form);
    QFETCH(bool, rename);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    test::Fixture fixture;
    Named n;
    for (const Named& each : namedTables())
        if (each.table->label() == table)
            n = each;
    // the record whose name is taken, and the one renamed, beside the same record
    qint64 within = 0;
    if (n.withinTable) {
        n.withinTable->clear();
        fieldOf(*n.withinTable, db::recordNamesOf(*n.withinTable).name).setText(QStringLiteral("País del Plata"));
        QCOMPARE(n.withinTable->access().Insert(), sys::Benign);
        within = fieldOf(*n.withinTable, n.withinTable->primaryKey()->components().first().field).number().toInt();
    }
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
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        auto& f = static_cast<ui::FormWindow&>(w);
        {
            const ui::InRecordsOf in(&f);
            if (n.within)
                fieldOf(*n.table, n.within).setNumber(db::Dec(within));
        }
        test::type(f, *n.name, typed);
        if (typed.isEmpty())
            QTest::keyClick(test::entry(f, *n.name), Qt::Key_Delete);   // what it showed, taken away
        const QStringList before = test::storedData();
        QPointer<ui::FormWindow> open(&f);
        f.save();
        QVERIFY2(open && open->isVisible(), "the form closed: the name was taken");
        QCOMPARE(fixture.port().texts().size(), 1);
        QVERIFY2(fixture.port().texts().first().startsWith(refusal), qPrintable(fixture.port().texts().first()));
        QCOMPARE(test::storedData(), before);
        f.cancel();
    });
    GLOBALREQUEST = rename ? sys::ChangeRecord : sys::InsertRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(n.table->access().Records(), 2);
}

KELN_TEST_MAIN(NamesOfLinksTest)
#include "tst_names_of_links.moc"
