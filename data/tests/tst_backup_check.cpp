// The check a backup passes before a restore takes it, on every table of the
// dictionary: a row that disagrees with its own index, in any table, is found.

#include "data/dictionary.h"

#include "platform/db/collation.h"
#include "platform/db/database_copy.h"
#include "platform/db/store.h"
#include "platform/db/table.h"

#include "testsupport/fixture.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// Runs one statement on a connection of the test's own; false when it fails.
bool run(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        qWarning("%s: %s", qPrintable(sql), message ? message : "");
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

QStringList column(sqlite3* db, const QString& sql)
{
    QStringList values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return values;
    while (sqlite3_step(statement) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return values;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

class BackupCheckTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aRowAgainstItsIndexIsFoundInEveryTable_data();
    void aRowAgainstItsIndexIsFoundInEveryTable();

private:
    QTemporaryDir made_;
    QString whole_;   // a database with every table of the dictionary and of the program's own, one row in each
    QString encoding_;   // its text encoding
};

// Every table made as the program makes it, each holding a row whose every column
// holds a value of its own, so that no index entry could be taken for another.
void BackupCheckTest::initTestCase()
{
    test::Fixture fixture;
    db::Store& store = db::Store::instance();
    QVERIFY(store.open() == db::Store::OpenResult::Opened);
    for (const db::Table* table : db::Table::all()) {
        if (table->isAlias() || table->isTextFile() || table->fileRule() == db::FileRule::Variable)
            continue;
        QVERIFY2(!store.prepareTable(*table).isEmpty(), qPrintable(table->label()));
    }
    store.close();
    whole_ = made_.filePath(QStringLiteral("dalmora.db"));
    QVERIFY(QFile::copy(fixture.path(QStringLiteral("dalmora.db")), whole_));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(whole_.toUtf8().constData(), &db), SQLITE_OK);
    QVERIFY(db::registerCollation(db));
    QVERIFY(run(db, QStringLiteral("PRAGMA synchronous=OFF")));
    QVERIFY(run(db, QStringLiteral("BEGIN")));
    for (const db::Table* declared : db::Table::all()) {
        if (declared->isAlias() || declared->isTextFile() || declared->fileRule() == db::FileRule::Variable)
            continue;
        const QString table = declared->label();
        const QStringList columns = column(db, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        QStringList values;
        for (qsizetype i = 0; i < columns.size(); ++i)
            values << QString::number(1001 + i);
        QStringList names;
        for (const QString& name : columns)
            names << quoted(name);
        QVERIFY(run(db, QStringLiteral("DELETE FROM %1").arg(quoted(table))));
        QVERIFY(run(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')))));
    }
    // and the program's own tables beside the dictionary's (the deletes' note):
    // an empty one has no row for its index to disagree with
    for (const QString& table : column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"))) {
        if (column(db, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table))).value(0) != QLatin1String("0"))
            continue;
        const QStringList columns = column(db, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        QStringList names, values;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            names << quoted(columns.at(i));
            values << QString::number(1001 + i);
        }
        QVERIFY(run(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')))));
    }
    QVERIFY(run(db, QStringLiteral("COMMIT")));
    QVERIFY(run(db, QStringLiteral("PRAGMA journal_mode=DELETE")));
    encoding_ = column(db, QStringLiteral("PRAGMA encoding")).value(0);
    sqlite3_close(db);
    QVERIFY(db::checkDatabase(whole_, {}));
}

void BackupCheckTest::aRowAgainstItsIndexIsFoundInEveryTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("index");
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(whole_.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // one index of each table (the first the database lists)
    QSet<QString> indexed;
    for (const QString& row : column(db, QStringLiteral("SELECT tbl_name || '|' || name FROM sqlite_master "
                                                          "WHERE type='index' AND sql IS NOT NULL"))) {
        const QString table = row.section(QLatin1Char('|'), 0, 0);
        if (indexed.contains(table))
            continue;
        indexed.insert(table);
        QTest::newRow(qPrintable(table)) << table << row.section(QLatin1Char('|'), 1);
    }
    sqlite3_close(db);
    // every table of the dictionary with a key is among them
    for (const db::Table* table : db::Table::all())
        if (!table->isAlias() && !table->isTextFile() && table->fileRule() != db::FileRule::Variable
            && !table->keys().isEmpty())
            QVERIFY2(indexed.contains(table->label()), qPrintable(table->label() + QLatin1String(" has no index")));
}

// A backup whose row in one table no longer matches its index (the index's entry
// names a value the row does not hold) passes the quick check of the file's
// structure: only the check of that table against its indexes finds it, and the
// backup is refused.
void BackupCheckTest::aRowAgainstItsIndexIsFoundInEveryTable()
{
    QFETCH(QString, table);
    QFETCH(QString, index);
    QTemporaryDir temp;
    const QString damaged = temp.filePath(QStringLiteral("dalmora.db"));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(damaged.toUtf8().constData(), &db), SQLITE_OK);
    QVERIFY(db::registerCollation(db));
    // the table alone, with its row, in a database of the program's (its version
    // and its numbering): its check is one part beside the quick check
    QVERIFY(run(db, QStringLiteral("PRAGMA encoding='%1'").arg(encoding_)));
    QVERIFY(run(db, QStringLiteral("PRAGMA synchronous=OFF")));   // a scratch file: no waits on the disk
    QVERIFY(run(db, QStringLiteral("ATTACH '%1' AS whole").arg(QString(whole_).replace(QLatin1Char('\''), QLatin1String("''")))));
    const QStringList version = column(db, QStringLiteral("PRAGMA whole.user_version"));
    QVERIFY(run(db, QStringLiteral("PRAGMA main.user_version=%1").arg(version.value(0))));
    QVERIFY(run(db, QStringLiteral("BEGIN")));
    for (const QString& sql : column(db, QStringLiteral("SELECT sql FROM whole.sqlite_master WHERE tbl_name IN ('%1', "
                                                        "'_keln_autonum') AND sql IS NOT NULL ORDER BY type='index'")
                                             .arg(table)))
        QVERIFY(run(db, sql));
    for (const QString& copied : {table, QStringLiteral("_keln_autonum")})
        QVERIFY(run(db, QStringLiteral("INSERT INTO main.%1 SELECT * FROM whole.%1").arg(quoted(copied))));
    QVERIFY(run(db, QStringLiteral("COMMIT")));
    QVERIFY(run(db, QStringLiteral("DETACH whole")));
    // the index said to hold another column of the table than the one it holds
    const QStringList indexed = column(db, QStringLiteral("SELECT name FROM pragma_index_info('%1')").arg(index));
    QString other;
    for (const QString& name : column(db, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
        if (!indexed.contains(name)) {
            other = name;
            break;
        }
    QVERIFY2(!other.isEmpty(), qPrintable(index));
    QVERIFY(run(db, QStringLiteral("PRAGMA synchronous=OFF")));
    QVERIFY(run(db, QStringLiteral("PRAGMA writable_schema=ON")));
    QVERIFY(run(db, QStringLiteral("UPDATE sqlite_master SET sql='CREATE INDEX %1 ON %2 (%3)' WHERE name='%4'")
                        .arg(quoted(index).replace(QLatin1Char('\''), QLatin1String("''")),
                             quoted(table).replace(QLatin1Char('\''), QLatin1String("''")),
                             quoted(other).replace(QLatin1Char('\''), QLatin1String("''")), index)));
    sqlite3_close(db);
    db = nullptr;
    QCOMPARE(sqlite3_open_v2(damaged.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QVERIFY(db::registerCollation(db));
    const QStringList quick = column(db, QStringLiteral("PRAGMA quick_check"));
    sqlite3_close(db);
    QCOMPARE(quick, QStringList{QStringLiteral("ok")});   // only the check in parts can find it

    QString problem;
    QVERIFY2(!db::checkDatabase(damaged, {}, &problem), qPrintable(table));
    QVERIFY2(problem.startsWith(QStringLiteral("está dañada")), qPrintable(problem));
}

KELN_TEST_GUILESS_MAIN(BackupCheckTest)
#include "tst_backup_check.moc"
