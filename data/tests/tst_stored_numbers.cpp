// Every number column of every table of the dictionary, as another program may
// have stored it: with more decimals than its field keeps. It reads as the nearest
// of the field's units, and a write of its row that changes another column (the
// whole record, or a field set) puts it back exactly as it stands.
#include "data/dictionary.h"
#include "testsupport/version_now.h"
#include "platform/db/field_rule.h"
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_main.h"

#include <QTest>
#include <sqlite3.h>

namespace {

bool hasRule(const db::Table& table, const db::Field* field)
{
    const QList<const db::FieldRule*> rules = db::rulesOf(table);
    return std::any_of(rules.begin(), rules.end(), [&](const db::FieldRule* r) { return r->field == field; });
}

QList<db::Field*> columnsOf(const db::Table& table)
{
    return table.fields() + table.memos();
}

// The column the test types in: a text no rule holds, or else a number no rule
// holds (a field set checks the rules of what it writes), or else the first number.
db::Field* typedColumn(const db::Table& table)
{
    for (db::Field* f : columnsOf(table))
        if (f->isText() && !hasRule(table, f))
            return f;
    for (db::Field* f : columnsOf(table))
        if (!f->isText() && !hasRule(table, f))
            return f;
    for (db::Field* f : columnsOf(table))
        if (!f->isText())
            return f;
    return nullptr;
}

// A column of a row as stored, past the access objects: its SQL literal, exact.
QString literalOf(db::Table& table, const db::Field& column, qint64 row)
{
    const QByteArray sql = "SELECT quote(\"" + column.name().toUtf8() + "\") FROM "
        + table.access().sqlTable().toUtf8() + " WHERE _row=" + QByteArray::number(row);
    return test::firstRowText(sql.constData()).value(0);
}

} // namespace

class StoredNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void everyNumberColumnKeptAsStored_data();
    void everyNumberColumnKeptAsStored();
};

void StoredNumbersTest::everyNumberColumnKeptAsStored_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("fieldSet");
    for (const db::Table* t : db::Table::all()) {
        // a text file's lines are read, never written; a scratch table holds the
        // rows a listing writes and reads back itself
        if (t->isTextFile() || t->fileRule() == db::FileRule::Variable)
            continue;
        const QList<db::Field*> columns = columnsOf(*t);
        if (std::none_of(columns.begin(), columns.end(), [](const db::Field* f) { return !f->isText(); }))
            continue;
        for (const bool fieldSet : {false, true})
            QTest::addRow("%s, %s", qPrintable(t->label()), fieldSet ? "a field set" : "the record")
                << t->label() << fieldSet;
    }
}

void StoredNumbersTest::everyNumberColumnKeptAsStored()
{
    QFETCH(QString, table);
    QFETCH(bool, fieldSet);
    test::Fixture fixture;
    db::Table& t = *db::Table::find(table);
    db::FileManager& access = t.access();
    QVERIFY(access.ensureOpen());
    db::Field* typed = typedColumn(t);
    QVERIFY(typed);
    // The row as another program wrote it: each number a quarter of a unit above a
    // whole one (a value that no rule refuses where the field set checks its rules).
    QList<db::Field*> numbers;
    QStringList names, values;
    QList<qint64> wholes;
    for (db::Field* f : columnsOf(t)) {
        if (f->isText() || f == typed)
            continue;
        const bool ruled = hasRule(t, f);
        if (fieldSet && ruled)
            continue;
        const qint64 whole = ruled ? 0 : 2 + numbers.size() % 100;
        numbers << f;
        wholes << whole;
        names << QLatin1Char('"') + f->name() + QLatin1Char('"');
        values << QString::number(whole) + QStringLiteral(".25");
    }
    if (numbers.isEmpty())
        QSKIP("every number column of the table is held to a rule");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(access.sqlTable(), names.join(u','), values.join(u','));
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), insert.toUtf8().constData(), nullptr, nullptr, nullptr),
             SQLITE_OK);
    // a table may be delivered with rows of its own: the test's is the one it added
    const qint64 row = sqlite3_last_insert_rowid(db::Store::instance().handle());
    QStringList stored;
    for (const db::Field* f : std::as_const(numbers))
        stored << literalOf(t, *f, row);
    const QString typedBefore = literalOf(t, *typed, row);

    db::VersionRead read;
    QCOMPARE(access.TryReget(db::Position{row, {}}, read), sys::Benign);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        db::Cell cell;
        numbers[i]->save(cell);
        QVERIFY2(cell.number == wholes[i], qPrintable(numbers[i]->label()));
    }
    bool took = false;
    const auto type = [&] {
        took = typed->isText() ? typed->setText(QStringLiteral("Z")) : typed->setNumber(typed->number() + db::Dec(1));
    };
    if (fieldSet) {
        type();
        QList<db::Field*> set = numbers;
        set.prepend(typed);
        QCOMPARE(access.TryUpdateFields(set, test::versionNow(access)), sys::Benign);
    } else {
        // the whole record written, its other columns as read (a row's own write
        // that follows its read, as a relation's or a shift's)
        QCOMPARE(access.RereadAndWrite(read, type, db::FileManager::Refusal::Silent,
                                        db::FileManager::Carried::LinksOnly),
                 sys::Benign);
    }
    QVERIFY(took);
    QVERIFY(literalOf(t, *typed, row) != typedBefore);
    for (qsizetype i = 0; i < numbers.size(); ++i)
        QVERIFY2(literalOf(t, *numbers[i], row) == stored[i],
                 qPrintable(QStringLiteral("%1: %2 stored, %3 now")
                                .arg(numbers[i]->label(), stored[i], literalOf(t, *numbers[i], row))));
    QVERIFY(fixture.port().isEmpty());
}

KELN_TEST_MAIN(StoredNumbersTest)
#include "tst_stored_numbers.moc"
