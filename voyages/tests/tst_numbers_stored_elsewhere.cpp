// Numbers another program stored with more decimals than their fields keep (a
// pressure of 1013.25, 3.14159 litres added, an hour meter at 112.125), through the
// OK of a form where the user typed only in another field: each shows as its
// picture shows it and stays in the data exactly as it was stored.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_data.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <sqlite3.h>

using namespace voyagetest;
using voyages::LegKey;

namespace {

// A form opened on a record of the fleet, the number stored in one of its rows by
// another program, and the field the user types in.
struct Case {
    QString procedure;
    std::function<bool(const Fleet&)> open;   // reads the record the form opens on
    db::Field* stored;                        // its column gets the value below
    std::function<qint64(const Fleet&)> row;  // the row of that column
    QString value;                            // as another program stored it, in the field's units
    QString shown;                            // what the entry shows of it
    db::Field* typed;                         // of the same row
};

bool readEntry(const LegKey& k)
{
    return voyages::readDepartureEntry(k);
}

qint64 rowOf(db::Table& table)
{
    return table.access().currentRowid();
}

qint64 entryRow(const LegKey& k)
{
    return readEntry(k) ? rowOf(VIAJESDET) : 0;
}

qint64 legRow(const LegKey& k)
{
    return readLeg(k) ? rowOf(VIAJESTRA) : 0;
}

QString literal(const db::Field& column, qint64 row)
{
    const QByteArray sql = "SELECT quote(\"" + column.name().toUtf8() + "\") FROM "
        + column.table()->access().sqlTable().toUtf8() + " WHERE _row=" + QByteArray::number(row);
    return test::firstRowText(sql.constData()).value(0);
}

// Types into the control of a field, an entry or a note, its tab brought forward.
void typeInto(ui::FormWindow& form, const db::Field& field, const QString& text)
{
    ui::FieldControl* c = form.control(field);
    QVERIFY2(c, qPrintable(field.label()));
    QWidget* w = c->widget();
    if (QTabWidget* tabs = form.tabWidget())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w))
                tabs->setCurrentIndex(i);
    w->setFocus();
    if (auto* note = qobject_cast<QPlainTextEdit*>(w))
        note->selectAll();
    else if (auto* entry = qobject_cast<QLineEdit*>(w))
        entry->selectAll();
    test::typeText(w, text);
    QTest::keyClick(w, Qt::Key_Tab);
}

// The second leg of the latest voyage arrived with its readings: OK asks nothing more.
bool arrivedLeg(const Fleet& f)
{
    if (!readLeg(f.latestSecond.key))
        return false;
    VIA::TOTALHRS.setText(QStringLiteral("330.00"));
    VIA::KMSUSO.setText(QStringLiteral("1600"));
    VIA::LTSCOMBFIN = 100;
    return Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)) == sys::Benign && readLeg(f.latestSecond.key);
}

} // namespace

Q_DECLARE_METATYPE(Case)

class NumbersStoredElsewhereTest : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Store::setLockWait(200); }
    void keptThroughAnOkOfAnotherField_data();
    void keptThroughAnOkOfAnotherField();
};

void NumbersStoredElsewhereTest::keptThroughAnOkOfAnotherField_data()
{
    QTest::addColumn<Case>("c");
    QTest::newRow("the logbook entry form, its notes typed: the pressure")
        << Case{QStringLiteral("UpdateViajesDet"),
                [](const Fleet& f) { return readVoyage(f.latest) && readEntry(f.latestFirst.key); },
                &VDT::PRESION,
                [](const Fleet& f) { return entryRow(f.latestFirst.key); },
                QStringLiteral("10132.5"),
                QStringLiteral("1013.3"),
                &VDT::NOTAS};
    QTest::newRow("the leg form, its observations typed: the fuel added")
        << Case{QStringLiteral("UpdateViajesTraNuevo"),
                arrivedLeg,
                &VIA::LTSCOMBAG,
                [](const Fleet& f) { return legRow(f.latestSecond.key); },
                QStringLiteral("31.4159"),
                QStringLiteral("3.1"),
                &VIA::OBSERV};
    QTest::newRow("the voyage form, its first leg's rol number typed: that leg's fuel added")
        << Case{QStringLiteral("UpdateViajesCabNuevo"),
                [](const Fleet& f) { return readVoyage(f.latest); },
                &VIA::LTSCOMBAG,
                [](const Fleet& f) { return legRow(f.latestFirst.key); },
                QStringLiteral("31.4159"),
                QStringLiteral("3.1"),
                &VIA::NROROL};
    QTest::newRow("the dashboard, its distance typed: the boat's hour meter")
        << Case{QStringLiteral("ActuRelojes"),
                [](const Fleet&) { return true; },
                &BAR::HSACTUAL,
                [](const Fleet& f) {
                    BAR::CODIDENT = f.boat;
                    return Access::BARCOS.Fetch(BAR::PORCODINTERNO) == sys::Benign ? rowOf(BARCOS) : 0;
                },
                QStringLiteral("11212.5"),
                QStringLiteral("112.13"),
                &BAR::KMACTUALES};
}

void NumbersStoredElsewhereTest::keptThroughAnOkOfAnotherField()
{
    QFETCH(Case, c);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    GLO::NOMBRE = "Gaviota";
    const qint64 row = c.row(f);
    QVERIFY(row > 0);
    const QString set = QStringLiteral("UPDATE %1 SET \"%2\"=%3 WHERE _row=%4")
                            .arg(c.stored->table()->access().sqlTable(), c.stored->name(), c.value)
                            .arg(row);
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), set.toUtf8().constData(), nullptr, nullptr, nullptr),
             SQLITE_OK);
    const QString stored = literal(*c.stored, row);
    QCOMPARE(stored, c.value);
    const QString typedBefore = literal(*c.typed, row);
    QVERIFY(c.open(f));
    test::WindowScript script;
    script.then(c.procedure, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        if (QLineEdit* e = test::entry(form, *c.stored))
            QCOMPARE(e->text().trimmed(), c.shown);
        typeInto(form, *c.typed, QStringLiteral("44"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(c.procedure);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(literal(*c.typed, row) != typedBefore);   // the row was written
    QCOMPARE(literal(*c.stored, row), stored);
}

KELN_TEST_MAIN(NumbersStoredElsewhereTest)
#include "tst_numbers_stored_elsewhere.moc"
