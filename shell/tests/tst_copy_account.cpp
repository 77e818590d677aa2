// What the question before a copy says this PC would lose: found from the data of
// both sides, whoever wrote them, over every table of the dictionary.
#include "copy_test_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "shell/data_summary.h"
#include "shell/data_versions.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/collation.h"
#include "platform/db/delete_plan.h"
#include "platform/db/file_manager.h"
#include "platform/db/logbook_account.h"
#include "testsupport/damaged_table.h"
#include "platform/db/relation.h"
#include "platform/db/store.h"
#include "platform/db/table.h"
#include "platform/sys/data_folder.h"
#include "testsupport/fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sqlite3.h>

using namespace copytest;

namespace {

QString database(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("dalmora.db"));
}

// Runs statements on a database as another program would, outside the store.
void runOutside(const QString& folder, const QString& sql)
{
    db::Store::instance().close();
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(database(folder).toUtf8().constData(), &db), SQLITE_OK);
    QVERIFY(db::registerCollation(db));
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString said = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(sql + QStringLiteral(": ") + said));
}

// The rows a statement reads from a database, as another program would, outside
// the store.
QList<QStringList> rowsOutside(const QString& folder, const QString& sql)
{
    db::Store::instance().close();
    sqlite3* db = nullptr;
    QList<QStringList> rows;
    if (sqlite3_open_v2(database(folder).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    db::registerCollation(db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
        rows << row;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

void at(int day, int hour)
{
    db::setNowForTests(QDateTime(QDate(2027, 3, day), QTime(hour, 0)));
}

// This PC (the fixture's data folder) and another one, which holds a copy of this
// PC's data once they are brought there; the other PC's backup is its database.
class TwoPcs {
public:
    explicit TwoPcs(test::Fixture& fixture) : here_(fixture.folder()) {}
    ~TwoPcs()
    {
        db::Store::instance().close();
        sys::setDataFolder(here_);
        db::setNowForTests({});
    }

    QString here() const { return here_; }
    QString there() const { return there_.path(); }

    // The other PC brings this PC's data in whole.
    void bringThere()
    {
        db::Store::instance().close();
        QFile::remove(database(there()));
        QVERIFY(QFile::copy(database(here_), database(there())));
    }
    // Work on the other PC.
    void onThere(const std::function<void()>& work) { onFolder(there(), work); }
    // Work on the other PC, a computer made from the same system image as this one:
    // the same machine, host name and data folder.
    void onTheClone(const std::function<void()>& work)
    {
        QTemporaryDir aside;
        db::Store::instance().close();
        QVERIFY(QFile::rename(database(here_), database(aside.path())));
        QVERIFY(QFile::rename(database(there()), database(here_)));
        onFolder(here_, work);
        QVERIFY(QFile::rename(database(here_), database(there())));
        QVERIFY(QFile::rename(database(aside.path()), database(here_)));
    }
    // The lines of the question, before this PC takes the other's backup (or its
    // own, which brings its settings too).
    QStringList account(bool settingsReplaced = false)
    {
        db::Store::instance().close();
        const std::optional<QString> lines =
            shell::whatTheCopyLacks(database(here_), database(there()), shell::CopyAccounting{settingsReplaced, {}});
        if (!lines)
            return {QStringLiteral("(stopped)")};
        return lines->isEmpty() ? QStringList() : lines->split(QLatin1Char('|'));
    }

private:
    void onFolder(const QString& folder, const std::function<void()>& work)
    {
        db::Store::instance().close();
        sys::setDataFolder(folder);
        work();
        db::Store::instance().close();
        sys::setDataFolder(here_);
    }

    QString here_;
    QTemporaryDir there_;
};

qint32 firstBoat()
{
    Access::BARCOS.SetRecordOrder();
    return Access::BARCOS.Next() == sys::Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

qint32 addExpense(qint32 boat, int day, const QString& description)
{
    GASTOS.clear();
    GSA::CODIDENT = boat;
    GSA::TIPOGASTO = 1;
    GSA::FECHA = db::dayNumber(2027, 3, day);
    GSA::DESCRIPCION = description;
    if (Access::GASTOS.Insert() != sys::Benign)
        return 0;
    return GSA::NROINTGASTO.get();
}

bool readExpense(qint32 id)
{
    GASTOS.clear();
    GSA::NROINTGASTO = id;
    return Access::GASTOS.TryFind(GSA::PORNROINTGASTO) == db::Found::Yes;
}

void addVoyageUnderWay(qint32 boat, const QString& description)
{
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = db::dayNumber(2027, 3, 2);
    VCB::HORA = db::timeOf(10, 0);
    VCB::DESCRIPCION = description;
    VCB::MARACTU = "A";
    QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
}

// The tables of the user's data as the dictionary declares them, found here and
// not from the account's own list: every stored table but the settings record.
QList<db::Table*> dictionaryTables()
{
    QList<db::Table*> tables;
    for (db::Table* t : db::Table::all())
        if (!t->isAlias() && !t->isTextFile() && t->fileRule() != db::FileRule::Variable && t != &INICIAL)
            tables << t;
    return tables;
}

qint64 moment(int day, int hour)
{
    return QDateTime(QDate(2027, 3, day), QTime(hour, 0)).toMSecsSinceEpoch();
}

// The data versions of the releases whose data the tests have as each release's own
// build made them (shell/tests/releases), read from the folder and not from this
// program: a release's columns, kept there, are what a raise of the version answers.
QList<int> releasesKept()
{
    QList<int> releases;
    const QDir folder(QStringLiteral(DALMORA_RELEASES));
    for (const QString& file : folder.entryList({QStringLiteral("data_version_*.sql")}, QDir::Files)) {
        bool number = false;
        const int release = file.mid(13).chopped(4).toInt(&number);
        if (number)
            releases << release;
    }
    std::sort(releases.begin(), releases.end());
    return releases;
}

// The releases after the first marked each row with its writer, whose identity the
// second drew from the machine: this one on every PC made from one image.
constexpr char kThisPcsEarlierWriter[] = "1a2b3c4d5e6f708192a3b4c5d6e7f801";

// The rows that mark every row of `table` as written by it on 1 March at 9.
QStringList markedByTheRelease(const QString& table)
{
    return {QStringLiteral("UPDATE %1 SET _by = 1, _at = %2").arg(db::quoted(table)).arg(moment(1, 9)),
            QStringLiteral("INSERT INTO _keln_changes(tbl, writer, at) VALUES ('%1', 1, %2)").arg(table).arg(moment(1, 9))};
}

// The folder's database as an earlier release left it: its tables and indexes as
// that release's own build made them (shell/tests/releases), then `rows`, with the
// release's writer where it kept one.
void writeAsTheRelease(const QString& folder, int release, QStringList rows)
{
    db::Store::instance().close();
    QFile schema(QDir(QStringLiteral(DALMORA_RELEASES)).filePath(QStringLiteral("data_version_%1.sql").arg(release)));
    QVERIFY2(schema.open(QIODevice::ReadOnly), qPrintable(schema.fileName()));
    QFile::remove(database(folder));
    if (release >= 2)
        rows.prepend(QStringLiteral("INSERT INTO _keln_writers(n, id) VALUES (1, '%1')").arg(QLatin1String(kThisPcsEarlierWriter)));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(database(folder).toUtf8().constData(), &db), SQLITE_OK);
    QVERIFY(db::registerCollation(db));
    char* error = nullptr;
    const QByteArray sql = schema.readAll() + rows.join(QStringLiteral(";\n")).toUtf8() + ';';
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    const QString said = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(said));
}

// The data an earlier release left in a folder, with a few records as it wrote them.
void writeReleaseData(const QString& folder, int release)
{
    const auto day = [](int d) { return QString::number(db::dayNumber(2027, 3, d)); };
    const auto hour = [](int h) { return QString::number(db::timeOf(h, 0)); };
    QStringList rows{
        QStringLiteral("INSERT INTO BARCOS(CODIDENT, NOMBRE) VALUES (1, 'Alfa')"),
        QStringLiteral("INSERT INTO CENTINFO(TIPO, DESCRIPCION) VALUES (1, 'Combustible')"),
        QStringLiteral("INSERT INTO GASTOS(NROINTGASTO, CODIDENT, TIPOGASTO, FECHA, DESCRIPCION) VALUES "
                       "(1, 1, 1, %1, 'Amarre'), (2, 1, 1, %2, 'Gasoil')").arg(day(1), day(2)),
        // the hours of use, whole for the first release, with their decimals after
        QStringLiteral("INSERT INTO TRABAJOS(NROREGTRA, CODIDENT, FECHA, DESCRIPCION, HSUSO) VALUES "
                       "(1, 1, %1, 'Cambio de aceite', %2)").arg(day(1), release == 1 ? QStringLiteral("112") : QStringLiteral("11200")),
        QStringLiteral("INSERT INTO VIAJESCAB(CODIDENTVIAJE, CODIDENT, FECHA, HORA, DESCRIPCION) VALUES "
                       "(1, 1, %1, %2, 'Costa Brava')").arg(day(2), hour(10)),
        QStringLiteral("INSERT INTO VIAJESTRA(CODIDENTVIAJE, FECHAPARTIDA, HORAPARTIDA) VALUES (1, %1, %2), (1, %3, %4)")
            .arg(day(2), hour(10), day(3), hour(9)),
        QStringLiteral("INSERT INTO TRIPULANTES(CODIDENTTRIPU, APEYNOMBRE) VALUES (1, 'Juan Pérez')"),
        QStringLiteral("INSERT INTO VIAJESPASA(CODIDENTVIAJE, CODIDENTTRIPU, DESCCARGO) VALUES (1, 1, 'Capitán')"),
        QStringLiteral("INSERT INTO LUGARES(CODINTLUG, NOMBRE) VALUES (1, 'Olivos')"),
        QStringLiteral("INSERT INTO LUGMAPAS(CODIDENTVIAJE, FOTO) VALUES (1, 'carta.jpg')"),
        // a work done on an incident, the link saying nothing of whether it solved it
        QStringLiteral("INSERT INTO RELTRPRB(NROREGTRA, NROIDREPR) VALUES (1, 1)"),
    };
    if (release >= 2)
        for (const char* table : {"BARCOS", "CENTINFO", "GASTOS", "TRABAJOS", "VIAJESCAB", "VIAJESTRA", "TRIPULANTES", "VIAJESPASA",
                                  "LUGARES", "LUGMAPAS"})
            rows << markedByTheRelease(QLatin1String(table));
    writeAsTheRelease(folder, release, rows);
}

// A change the previous release made on a PC: the row marked by its writer, and its
// table noted so.
QString changedByThePreviousRelease(const QString& table, const QString& set, const QString& where, qint64 at)
{
    return QStringLiteral("UPDATE %1 SET %2, _by = 1, _at = %4 WHERE %3; UPDATE _keln_changes SET at = %4 WHERE tbl = '%1'")
        .arg(table, set, where)
        .arg(at);
}

// The tables an earlier release's own build made (shell/tests/releases), read from
// its statements in a database of their own.
QStringList tablesOfTheRelease(int release)
{
    QFile schema(QDir(QStringLiteral(DALMORA_RELEASES)).filePath(QStringLiteral("data_version_%1.sql").arg(release)));
    if (!schema.open(QIODevice::ReadOnly))
        return {};
    sqlite3* db = nullptr;
    QStringList tables;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK && db::registerCollation(db)
        && sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return tables;
}

// The data an earlier release left in a folder, written by that release's own
// rules: its tables as its build made them, and one record in each of `tables`,
// marked (after the first release) by that release's writer, whose identity two
// PCs made from one image shared.
void writeOneRecordEach(const QString& folder, int release, const QStringList& tables)
{
    QStringList rows;
    for (const QString& table : tables) {
        rows << QStringLiteral("INSERT INTO %1(_row) VALUES (1)").arg(db::quoted(table));
        if (release >= 2)
            rows << markedByTheRelease(table);
    }
    writeAsTheRelease(folder, release, rows);
}

// A change of the record last read of `table`, written as this version writes one:
// one of its fields given a value of its own (the first the field's rules take: the
// text `text`, the number `number`), over the version read. The field changed, or none.
const db::Field* changeAField(db::Table& table, const QString& text = QStringLiteral("X"),
                              const QString& number = QStringLiteral("7"))
{
    const db::VersionRead read = test::versionNow(table.access());
    QList<db::Field*> fields = table.fields();
    fields << table.memos();
    for (db::Field* f : std::as_const(fields)) {
        if (db::isWrittenByItself(*f))
            continue;
        const QString was = f->text();
        const bool given = f->isText() ? f->setText(text) : f->setText(number);
        if (given && f->text() != was && table.access().TryUpdateField(*f, read) == sys::Benign)
            return f;
        f->setText(was);
    }
    return nullptr;
}

// The identity the other PC's writer took under the earlier releases, from its own
// machine: not this PC's (kThisPcsEarlierWriter).
constexpr char kOtherPcsEarlierWriter[] = "f0e1d2c3b4a5968778695a4b3c2d1e0f";

// A change of the rows `where` of `table` as an earlier release made it on a PC:
// `set` (its assignments), and, after the first release, the rows marked by the PC's
// writer `writer` at the moment `at` and their table noted so.
QString changedUnderTheRelease(int release, const QString& table, const QString& set, const QString& where,
                               const char* writer, qint64 at)
{
    const QString update = QStringLiteral("UPDATE %1 SET %2").arg(db::quoted(table), set);
    if (release == 1)
        return QStringLiteral("%1 WHERE %2").arg(update, where);
    const QString writerNumber = QStringLiteral("(SELECT n FROM _keln_writers WHERE id = '%1')").arg(QLatin1String(writer));
    return QStringLiteral("INSERT OR IGNORE INTO _keln_writers(id) VALUES ('%1'); %2, _by = %3, _at = %4 WHERE %5; "
                          "INSERT INTO _keln_changes(tbl, writer, at) SELECT '%6', n, %4 FROM _keln_writers WHERE id = "
                          "'%1' ON CONFLICT(tbl, writer) DO UPDATE SET at = max(at, excluded.at)")
        .arg(QLatin1String(writer), update, writerNumber)
        .arg(at)
        .arg(where, table);
}

// The same, of the one record of `table`: its first text given `text`.
QString firstTextChanged(int release, const db::Table& table, const QString& text, const char* writer, qint64 at)
{
    const db::Field* field = nullptr;
    for (const db::Field* f : table.fields())
        if (!field && f->type() == db::FieldType::String)
            field = f;
    return changedUnderTheRelease(release, table.label(), QStringLiteral("%1 = '%2'").arg(db::quoted(field->name()), text),
                                  QStringLiteral("_row = 1"), writer, at);
}

// The data of a PC that updated to the earlier release `release`, as that release's
// upgrade leaves them: its tables as that release makes them, every row, writer and
// note the PC held (a column that release added empty).
void carriedToTheRelease(const QString& folder, int release)
{
    QTemporaryDir aside;
    const QString was = QDir(aside.path()).filePath(QStringLiteral("dalmora.db"));
    db::Store::instance().close();
    QVERIFY(QFile::rename(database(folder), was));
    writeAsTheRelease(folder, release, {QStringLiteral("DELETE FROM _keln_writers")});
    if (QTest::currentTestFailed())
        return;
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(database(folder).toUtf8().constData(), &db), SQLITE_OK);
    const auto closed = qScopeGuard([db] { sqlite3_close(db); });
    QVERIFY(db::registerCollation(db));
    QCOMPARE(sqlite3_exec(db, QStringLiteral("ATTACH DATABASE '%1' AS was").arg(was).toUtf8().constData(), nullptr,
                          nullptr, nullptr),
             SQLITE_OK);
    const auto namesOf = [db](const QString& sql) {
        QStringList names;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return names;
    };
    QStringList copies;
    for (const QString& table :
         namesOf(QStringLiteral("SELECT name FROM was.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' "
                                "ESCAPE '!'"))) {
        const QStringList theirs = namesOf(QStringLiteral("SELECT name FROM pragma_table_info('%1', 'was')").arg(table));
        QStringList common;
        for (const QString& column : namesOf(QStringLiteral("SELECT name FROM pragma_table_info('%1', 'main')").arg(table)))
            if (theirs.contains(column, Qt::CaseInsensitive))
                common << db::quoted(column);
        if (!common.isEmpty())
            copies << QStringLiteral("INSERT INTO main.%1(%2) SELECT %2 FROM was.%1")
                          .arg(db::quoted(table), common.join(QLatin1String(", ")));
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, copies.join(QLatin1String(";\n")).toUtf8().constData(), nullptr, nullptr, &error);
    const QString said = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    QVERIFY2(rc == SQLITE_OK, qPrintable(said));
}

// What the account says of a record, as the categories of its table's account.
enum class Said { Nothing, ThisPcs, OnBoth, Undecided };

Said saidOf(const db::TableAccount& account)
{
    if (account.changed == 0 && account.deleted == 0)
        return Said::Nothing;
    if (account.changed != 1 || account.deleted != 0)
        return Said(-1);
    return account.undecided == 1 ? Said::Undecided : account.onBoth == 1 ? Said::OnBoth : Said::ThisPcs;
}

QString textOf(Said said)
{
    switch (said) {
    case Said::Nothing: return QStringLiteral("nothing");
    case Said::ThisPcs: return QStringLiteral("this PC's change");
    case Said::OnBoth: return QStringLiteral("changed on both");
    case Said::Undecided: return QStringLiteral("undecided");
    }
    return QStringLiteral("counted otherwise");
}

// What the question must say of a record of a logbook two PCs shared, begun under
// the data version `begun`, that this PC changed under the release of the data
// version `here` and the copy's PC under `there` (0: it did not), from what each did:
// this PC's change, or one of both, is said, and the other PC's is not. Two cells no
// data can tell, where the release that kept no marks wrote a row: two rows it wrote
// differ (the copy's row was changed under it), and they are named as this PC's
// change, so that nothing goes unsaid; this PC's row is as that release left it and
// the copy's was changed under 5.6 or 5.7, which kept nothing of what they found,
// and it is said that nobody can tell. Which PC changed first tells nothing more
// where each PC writes as itself: it is run both ways all the same.
Said expectedOf(int begun, int here, int there)
{
    const Said happened = here != 0 ? (there != 0 ? Said::OnBoth : Said::ThisPcs) : Said::Nothing;
    if (there == 1)
        return Said::ThisPcs;
    const bool unmarkedHere = here != 0 ? here == 1 : begun == 1;
    if (there != 0 && there < db::Store::kSchemaVersion && unmarkedHere)
        return Said::Undecided;
    return happened;
}
} // namespace

class CopyAccountTest : public QObject {
    Q_OBJECT
private slots:
    // Run once more with every table read in shares side by side, as a large
    // logbook's are: the same account either way.
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("DALMORA_ACCOUNT_IN_SHARES"))
            db::setRowsReadInShares(1);
    }
    void everyTableOfTheDictionary();
    void everyColumnAndEveryDeleteOfEveryTable();
    void everyTableNamesItsRecords();
    void earlierReleases_data();
    void earlierReleases();
    void upgradeBringsEveryTableToThisVersion_data();
    void upgradeBringsEveryTableToThisVersion();
    void readOnlyReleaseReadsAsUpgraded_data();
    void readOnlyReleaseReadsAsUpgraded();
    void twoPcs_data();
    void twoPcs();
    void restoreNamesTheSettingsItReplaces_data();
    void restoreNamesTheSettingsItReplaces();
    void accountStopsWhenAsked();
    void aTableThatCannotBeReadIsSaidSo();
    void changedOnTheOtherPcUnderThisVersion_data();
    void changedOnTheOtherPcUnderThisVersion();
    void everyReleaseAndOrderOfTwoPcs_data();
    void everyReleaseAndOrderOfTwoPcs();
    void theFirstReleaseCannotOpenTheseData_data();
    void theFirstReleaseCannotOpenTheseData();
};

// A record of any table of the dictionary that the copy lacks is in the account,
// whoever wrote it (here, a program that keeps no marks), counted by its name.
void CopyAccountTest::everyTableOfTheDictionary()
{
    test::Fixture fixture;
    const QList<db::Table*> tables = dictionaryTables();
    QVERIFY(tables.size() > 50);
    QVERIFY(db::Store::instance().open() == db::Store::OpenResult::Opened);
    for (db::Table* t : tables)
        QVERIFY2(!db::Store::instance().prepareTable(*t).isEmpty(), qPrintable(t->label()));
    TwoPcs pcs(fixture);
    pcs.bringThere();
    QCOMPARE(pcs.account(), QStringList());
    QStringList added;
    for (db::Table* t : tables)
        added << QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(t->label());
    runOutside(pcs.here(), added.join(QLatin1Char(';')));
    const QStringList lines = pcs.account();
    const QString changes = QStringLiteral("Esta PC tiene cambios que el resguardo no tiene: ");
    QVERIFY2(lines.size() == 1 && lines.first().startsWith(changes), qPrintable(lines.join(QLatin1Char('\n'))));
    QStringList missed;
    for (db::Table* t : tables) {
        const db::RecordNames names = db::recordNamesOf(*t);
        const QString counted = db::hasRecordNames(*t) ? QStringLiteral("1 %1 (").arg(names.one)
                                                       : QStringLiteral("1 registro de %1 (").arg(t->displayName());
        const QString& line = lines.first();
        if (!line.startsWith(changes + counted) && !line.contains(QStringLiteral(", ") + counted)
            && !line.contains(QStringLiteral(" y ") + counted))
            missed << t->label();
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char(' ')) + QStringLiteral(" → ") + lines.first()));
}

// Every table of the dictionary, keyed or not, with a row for each of its columns
// and one more, shared by both PCs as a program that keeps no marks wrote them: this
// PC then changes each column in its own row and deletes the last row through the
// program. The account counts, in every table, as many changed records as the table
// has columns (the columns taken from the database itself) and the delete, noted as
// it was made.
void CopyAccountTest::everyColumnAndEveryDeleteOfEveryTable()
{
    test::Fixture fixture;
    QList<const db::Table*> tables;
    for (db::Table* t : dictionaryTables())
        tables << t;
    tables << &INICIAL;   // a restore brings it back too
    QVERIFY(db::Store::instance().open() == db::Store::OpenResult::Opened);
    for (const db::Table* t : std::as_const(tables))
        QVERIFY2(!db::Store::instance().prepareTable(*t).isEmpty(), qPrintable(t->label()));
    db::Store::instance().close();
    struct Column {
        QString name;
        bool text;
    };
    QHash<const db::Table*, QList<Column>> columnsOf;
    // the row of each column holds a value of its own in every column, so that no
    // two rows are alike and no key is taken twice
    const auto value = [](const Column& c, int row) {
        return c.text ? QStringLiteral("'r%1'").arg(row) : QString::number(1000 + row);
    };
    // a text changed in its letter case alone: the user's change all the same,
    // though the logbook's names compare it as the same name
    const auto changed = [](const Column& c, int row) {
        return c.text ? QStringLiteral("'R%1'").arg(row) : QString::number(-1000 - row);
    };
    QStringList shared;
    for (const db::Table* t : std::as_const(tables)) {
        for (const QStringList& column :
             rowsOutside(fixture.folder(), QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(t->label())))
            if (!column[0].startsWith(QLatin1Char('_')))
                columnsOf[t] << Column{column[0], column[1] == QLatin1String("TEXT")};
        const QList<Column>& columns = columnsOf[t];
        QVERIFY2(!columns.isEmpty(), qPrintable(t->label()));
        QStringList names;
        for (const Column& c : columns)
            names << db::quoted(c.name);
        for (int row = 1; row <= columns.size() + 1; ++row) {
            QStringList values;
            for (const Column& c : columns)
                values << value(c, row);
            shared << QStringLiteral("INSERT INTO %1(_row, %2) VALUES (%3, %4)")
                          .arg(db::quoted(t->label()), names.join(QLatin1String(", ")))
                          .arg(row)
                          .arg(values.join(QLatin1String(", ")));
        }
    }
    runOutside(fixture.folder(), shared.join(QLatin1Char(';')));
    TwoPcs pcs(fixture);
    pcs.bringThere();
    QStringList mine;
    for (const db::Table* t : std::as_const(tables)) {
        const QList<Column>& columns = columnsOf[t];
        for (int i = 0; i < columns.size(); ++i)
            mine << QStringLiteral("UPDATE %1 SET %2 = %3 WHERE _row = %4")
                        .arg(db::quoted(t->label()), db::quoted(columns[i].name), changed(columns[i], i + 1))
                        .arg(i + 1);
    }
    runOutside(fixture.folder(), mine.join(QLatin1Char(';')));
    // the deletes as the program makes them, each through its table's access object
    for (const db::Table* t : std::as_const(tables)) {
        db::Position last;
        last.rowid = columnsOf[t].size() + 1;
        db::FileManager& access = const_cast<db::Table*>(t)->access();
        QCOMPARE(access.TryReget(last), sys::Benign);
        QVERIFY2(access.TryDeleteRecord() == sys::Benign, qPrintable(t->label()));
    }
    db::Store::instance().close();
    QString problem;
    const auto accountOf = [&](const QList<const db::Table*>& some) {
        return db::accountAgainst(database(pcs.here()), database(pcs.there()), some, &problem);
    };
    const std::optional<db::Account> account = accountOf(tables);
    QVERIFY2(account, qPrintable(problem));
    QStringList missed;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const db::Table* t = tables[i];
        const db::TableAccount& found = account->tables[i];
        const QList<Column>& columns = columnsOf[t];
        if (found.deleted != 1)
            missed << QStringLiteral("%1: %2 deletes found of 1").arg(t->label()).arg(found.deleted);
        if (found.changed == columns.size())
            continue;
        // which columns: each change alone, against the copy's rows of the table
        for (int c = 0; c < columns.size(); ++c) {
            runOutside(pcs.here(), QStringLiteral("ATTACH DATABASE '%1' AS copy; DELETE FROM main.%2; "
                                                  "INSERT INTO main.%2 SELECT * FROM copy.%2; UPDATE main.%2 SET %3 = %4 "
                                                  "WHERE _row = %5")
                                       .arg(database(pcs.there()), db::quoted(t->label()), db::quoted(columns[c].name),
                                            changed(columns[c], c + 1))
                                       .arg(c + 1));
            const std::optional<db::Account> alone = accountOf({t});
            if (alone && alone->tables.first().changed != 1)
                missed << QStringLiteral("%1.%2: its change not found").arg(t->label(), columns[c].name);
        }
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
}

// The account names a record of every table by something of its own or of what it
// links to, beyond the name of its kind: each naming part a field of the table, and
// each one shown from a linked record reached through a relation of the two tables
// (or the field named as the one the link holds).
void CopyAccountTest::everyTableNamesItsRecords()
{
    QStringList unnamed;
    for (const db::Table* t : dictionaryTables()) {
        if (t->label().startsWith(QLatin1String("TD")))
            continue;   // the tests' own dictionary
        const db::AccountNames naming = db::accountNamesOf(*t);
        if (naming.parts.isEmpty())
            unnamed << t->label() + QStringLiteral(": named by nothing");
        QList<db::NamingPart> parts = naming.parts;
        if (naming.context.field)
            parts << naming.context;
        for (const db::NamingPart& part : parts) {
            if (part.field->table() != t)
                unnamed << t->label() + QStringLiteral(": ") + part.field->label() + QStringLiteral(" is another table's");
            if (!part.shown)
                continue;
            bool linked = part.by && part.by->table() == part.shown->table();
            for (const db::Relation& r : db::relations())
                if (&r.child->storage() == t && &r.parent->storage() == part.shown->table())
                    for (const db::LinkPair& link : r.links)
                        linked = linked || link.child == part.field;
            if (!linked)
                unnamed << t->label() + QStringLiteral(": ") + part.field->label() + QStringLiteral(" leads to no ")
                        + part.shown->label();
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
}

qint32 legDeparting(int day)
{
    Access::VIAJESTRA.SetKey(VIA::PORVIAJE);
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = 1;
    VIA::FECHAPARTIDA = db::dayNumber(2027, 3, day);
    VIA::HORAPARTIDA = db::timeOf(9, 0);
    return Access::VIAJESTRA.TryFind(VIA::PORVIAJE) == db::Found::Yes;
}

void CopyAccountTest::earlierReleases_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines");
    const QString changedHere = QStringLiteral(
        "Esta PC tiene cambios que el resguardo no tiene: 2 gastos (el gasto Varada del 05/03/2027 y el gasto Amarre de "
        "marzo del 01/03/2027), el último del 05/03/2027 a las 10:00:00; %1.");
    const QString deletedHere = QStringLiteral(
        "En esta PC se borraron registros que el resguardo todavía tiene y volverían con él: 1 tripulante a bordo (el "
        "tripulante a bordo Juan Pérez, Capitán de la travesía Costa Brava), 1 tramo (el tramo del 03/03/2027 a las 09:00 "
        "de la travesía Costa Brava) y 1 archivo del lugar (el archivo del lugar carta.jpg del lugar Olivos).");
    const QStringList earlierHere{QStringLiteral(
        "Esta PC tiene cambios que el resguardo no tiene: 1 gasto (el gasto Amarre de abril del 01/03/2027); lo último "
        "del resguardo es del 04/03/2027 a las 10:00:00.")};
    // the first release marked nothing; the later ones' marks of their writers decide
    // nothing, as none of them kept the version it wrote
    for (const int release : releasesKept()) {
        const QString latest = release == 1 ? QStringLiteral("el resguardo no anota cuándo cambió cada registro")
                                            : QStringLiteral("lo último del resguardo es del 01/03/2027 a las 09:00:00");
        QTest::addRow("data version %d, upgraded here, against its backup", release)
            << release << "upgraded here" << QStringList{changedHere.arg(latest), deletedHere};
        QTest::addRow("data version %d here, against a backup of this version", release)
            << release << "earlier here" << earlierHere;
        // changed here under that release, then on the other PC under this version,
        // both updated between: changed on both, and said so
        QTest::addRow("data version %d, changed here under it, then there under this version", release)
            << release << "both changed"
            << QStringList{QStringLiteral("Cambiaron en esta PC y también en el resguardo, y quedarían como están en el "
                                          "resguardo: 1 gasto (el gasto Amarre de abril del 01/03/2027).")};
        // this PC updated and did nothing; the other, not updated, changed it: the
        // other PC's change, unless neither marked anything
        QTest::addRow("data version %d, this PC updated, changed there under it", release)
            << release << "changed there"
            << (release == 1 ? QStringList{QStringLiteral("Esta PC tiene cambios que el resguardo no tiene: 1 gasto (el "
                                                          "gasto Amarre del 01/03/2027); el resguardo no anota cuándo "
                                                          "cambió cada registro.")}
                             : QStringList());
    }
    // the marks of that release prove only what the other PC never held: what this PC
    // changed since is named, and not what the other changed since (one identity on
    // both, neither decides that the other has seen a row)
    const QStringList clone{QStringLiteral(
        "Esta PC tiene cambios que el resguardo no tiene: 1 gasto (el gasto Amarre de marzo del 01/03/2027); lo último "
        "del resguardo es del 04/03/2027 a las 10:00:00.")};
    QTest::newRow("two PCs made from one image under the previous release") << 2 << "clone" << clone;
    QTest::newRow("two PCs made from one image under the previous release, this one updated since")
        << 2 << "clone updated" << clone;
}

// The data of each earlier release, its tables and columns as that release made
// them, against a backup of that release or of this version, both ways: what this
// PC changed and deleted is named, and what an upgrade scaled is no change.
void CopyAccountTest::earlierReleases()
{
    QFETCH(int, release);
    QFETCH(QString, kind);
    QFETCH(QStringList, lines);
    test::Fixture fixture;
    TwoPcs pcs(fixture);
    writeReleaseData(pcs.here(), release);
    pcs.bringThere();
    if (kind == QLatin1String("upgraded here")) {
        // this version opens the data, and changes and deletes, in tables it opens
        // for the first time
        at(5, 10);
        QVERIFY(readExpense(1));
        GSA::DESCRIPCION = "Amarre de marzo";
        QCOMPARE(Access::GASTOS.Update(test::versionNow(Access::GASTOS)), sys::Benign);
        QVERIFY(addExpense(1, 5, QStringLiteral("Varada")) > 0);
        QVERIFY(legDeparting(3));
        QCOMPARE(Access::VIAJESTRA.DeleteRecord(), sys::Benign);
        Access::VIAJESPASA.SetRecordOrder();
        QCOMPARE(Access::VIAJESPASA.Next(), sys::Benign);
        QCOMPARE(Access::VIAJESPASA.DeleteRecord(), sys::Benign);
        Access::LUGMAPAS.SetRecordOrder();
        QCOMPARE(Access::LUGMAPAS.Next(), sys::Benign);
        QCOMPARE(Access::LUGMAPAS.DeleteRecord(), sys::Benign);
    } else if (kind == QLatin1String("earlier here")) {
        // the other PC took these data to this version and went on; this one stayed
        pcs.onThere([&] {
            at(4, 10);
            QVERIFY(addExpense(1, 4, QStringLiteral("Pintura")) > 0);
        });
        const QString set = QStringLiteral("DESCRIPCION = 'Amarre de abril'");
        runOutside(pcs.here(), release == 1 ? QStringLiteral("UPDATE GASTOS SET %1 WHERE NROINTGASTO = 1").arg(set)
                                            : changedByThePreviousRelease(QStringLiteral("GASTOS"), set,
                                                                          QStringLiteral("NROINTGASTO = 1"), moment(4, 12)));
    } else if (kind == QLatin1String("both changed")) {
        const QString set = QStringLiteral("DESCRIPCION = 'Amarre de abril'");
        runOutside(pcs.here(), release == 1 ? QStringLiteral("UPDATE GASTOS SET %1 WHERE NROINTGASTO = 1").arg(set)
                                            : changedByThePreviousRelease(QStringLiteral("GASTOS"), set,
                                                                          QStringLiteral("NROINTGASTO = 1"), moment(3, 10)));
        at(4, 9);
        QVERIFY(readExpense(1));
        pcs.onThere([&] {
            at(4, 10);
            QVERIFY(readExpense(1));
            GSA::DESCRIPCION = "Amarre en el club";
            QCOMPARE(Access::GASTOS.Update(test::versionNow(Access::GASTOS)), sys::Benign);
        });
    } else if (kind == QLatin1String("changed there")) {
        at(2, 10);
        QVERIFY(readExpense(1));
        runOutside(pcs.there(), changedUnderTheRelease(release, QStringLiteral("GASTOS"),
                                                       QStringLiteral("DESCRIPCION = 'Amarre, cuota 1 de 3'"),
                                                       QStringLiteral("NROINTGASTO = 1"), kOtherPcsEarlierWriter,
                                                       moment(3, 10)));
    } else {
        // one writer's identity on both: this PC's change is earlier than the
        // other's latest, yet the other never saw it
        runOutside(pcs.here(), changedByThePreviousRelease(QStringLiteral("GASTOS"),
                                                           QStringLiteral("DESCRIPCION = 'Amarre de marzo'"),
                                                           QStringLiteral("NROINTGASTO = 1"), moment(3, 10)));
        runOutside(pcs.there(), changedByThePreviousRelease(QStringLiteral("GASTOS"),
                                                            QStringLiteral("DESCRIPCION = 'Gasoil de marzo'"),
                                                            QStringLiteral("NROINTGASTO = 2"), moment(4, 10)));
        if (kind == QLatin1String("clone updated"))
            QVERIFY(readExpense(1));
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pcs.account(), lines);
}

void CopyAccountTest::upgradeBringsEveryTableToThisVersion_data()
{
    QTest::addColumn<int>("release");
    for (const int release : releasesKept())
        QTest::addRow("data version %d", release) << release;
}

// Data of an earlier release, opened by this version, have every table as this
// version makes one, its columns and the marks among them, whether or not the
// program has used the table since.
void CopyAccountTest::upgradeBringsEveryTableToThisVersion()
{
    QFETCH(int, release);
    // the data of every release are of an earlier version than this program's,
    // which upgrades them
    QVERIFY2(release < db::Store::kSchemaVersion, "a release's data are of the version this program writes");
    test::Fixture fixture;
    writeReleaseData(fixture.folder(), release);
    QVERIFY(db::Store::instance().open() == db::Store::OpenResult::Opened);
    QCOMPARE(db::Store::instance().pendingUpgrade(), std::optional<int>(release));
    // a link stored before it could say whether the work solved the incident says nothing
    RTP::NROREGTRA = 1;
    RTP::NROIDREPR = 1;
    QCOMPARE(Access::RELTRPRB.TryFetch(RTP::PORTRABYPROB), sys::Benign);
    QCOMPARE(RTP::SOLUCIONO.get(), QString());
    db::Store::instance().close();
    // the tables as this version makes them, in a folder of their own
    QTemporaryDir fresh;
    sys::setDataFolder(fresh.path());
    QVERIFY(db::Store::instance().open() == db::Store::OpenResult::Opened);
    for (db::Table* t : dictionaryTables())
        QVERIFY(!db::Store::instance().prepareTable(*t).isEmpty());
    QVERIFY(!db::Store::instance().prepareTable(INICIAL).isEmpty());
    db::Store::instance().close();
    sys::setDataFolder(fixture.folder());
    // each table's columns
    const auto tablesOf = [](const QString& folder) {
        QMap<QString, QStringList> tables;
        for (const QStringList& row : rowsOutside(folder, QStringLiteral(
                 "SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c WHERE m.type = 'table' "
                 "AND m.name NOT LIKE '!_%' ESCAPE '!'")))
            tables[row[0]] << row[1];
        for (QStringList& columns : tables)
            columns.sort();
        return tables;
    };
    const QMap<QString, QStringList> upgraded = tablesOf(fixture.folder());
    const QMap<QString, QStringList> made = tablesOf(fresh.path());
    QVERIFY(upgraded.size() > 50);
    for (auto it = upgraded.constBegin(); it != upgraded.constEnd(); ++it)
        QCOMPARE(it.key() + QStringLiteral(": ") + it->join(QLatin1Char(' ')),
                 it.key() + QStringLiteral(": ") + made.value(it.key()).join(QLatin1Char(' ')));
    QCOMPARE(rowsOutside(fixture.folder(), QStringLiteral("SELECT name FROM pragma_table_info('_keln_writers')")),
             rowsOutside(fresh.path(), QStringLiteral("SELECT name FROM pragma_table_info('_keln_writers')")));
}

void CopyAccountTest::readOnlyReleaseReadsAsUpgraded_data()
{
    upgradeBringsEveryTableToThisVersion_data();
}

// Data of an earlier release that can only be read are read as the upgrade would
// have made them, every table of the dictionary with every column of this version,
// and stay as they were: a link between a work and an incident says nothing of
// whether the work solved it.
void CopyAccountTest::readOnlyReleaseReadsAsUpgraded()
{
    QFETCH(int, release);
    test::Fixture fixture;
    writeReleaseData(fixture.folder(), release);
    db::Store::setWritableCheck([](const QString&) { return false; });
    const auto writableAgain = qScopeGuard([] { db::Store::setWritableCheck(nullptr); });
    QVERIFY(db::Store::instance().open() == db::Store::OpenResult::OpenedReadOnly);
    for (db::Table* t : dictionaryTables()) {
        t->access().SetRecordOrder();
        t->access().TryNext();
        QVERIFY2(!t->access().readFailed(), qPrintable(t->label()));
    }
    RTP::NROREGTRA = 1;
    RTP::NROIDREPR = 1;
    QCOMPARE(Access::RELTRPRB.TryFetch(RTP::PORTRABYPROB), sys::Benign);
    QCOMPARE(RTP::SOLUCIONO.get(), QString());
    QCOMPARE(db::Store::instance().schemaVersion(), release);
    db::Store::instance().close();
}

void CopyAccountTest::twoPcs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines");   // of the question, as the user reads them
    const QString backupLatest = QStringLiteral("lo último del resguardo es del 01/03/2027 a las 09:00:00");
    QTest::newRow("this PC's data of an earlier version")
        << "earlier here"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 gasto (el gasto Gasoil del 02/03/2027); "
                       + backupLatest + "."};
    QTest::newRow("a backup of an earlier version")
        << "earlier there"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 gasto (el gasto Gasoil del 02/03/2027), el "
                       "último del 02/03/2027 a las 10:00:00; el resguardo no anota cuándo cambió cada registro."};
    QTest::newRow("an earlier program wrote here after the update")
        << "earlier program"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 gasto (el gasto Gasoil del 02/03/2027); "
                       + backupLatest + "."};
    QTest::newRow("a delete here")
        << "delete"
        << QStringList{"En esta PC se borraron registros que el resguardo todavía tiene y volverían con él: 1 gasto (el "
                       "gasto Amarre del 01/03/2027)."};
    // the lowest and the highest number: the rows of the copy around this PC's are counted too
    QTest::newRow("the first of two deleted here")
        << "delete first"
        << QStringList{"En esta PC se borraron registros que el resguardo todavía tiene y volverían con él: 1 gasto (el "
                       "gasto Amarre del 01/03/2027)."};
    QTest::newRow("the last of two deleted here")
        << "delete last"
        << QStringList{"En esta PC se borraron registros que el resguardo todavía tiene y volverían con él: 1 gasto (el "
                       "gasto Gasoil del 02/03/2027)."};
    QTest::newRow("a record changed on both PCs")
        << "changed on both"
        << QStringList{"Cambiaron en esta PC y también en el resguardo, y quedarían como están en el resguardo: 1 gasto "
                       "(el gasto Amarre de marzo del 01/03/2027)."};
    QTest::newRow("two PCs made from one image")
        << "clone"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 gasto (el gasto Pintura del 02/03/2027), el "
                       "último del 02/03/2027 a las 10:00:00; lo último del resguardo es del 03/03/2027 a las 10:00:00."};
    QTest::newRow("two voyages under way with one number")
        << "voyages"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 travesía (la travesía Costa Brava), el "
                       "último del 02/03/2027 a las 10:00:00; lo último del resguardo es del 03/03/2027 a las 10:00:00.",
                       "En esta PC está en curso la travesía \"Costa Brava\" del 02/03/2027 a las 10:00 (Alfa 1), que "
                       "en el resguardo no está en curso."};
    QTest::newRow("two changes within one minute")
        << "one minute"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 gasto (el gasto Gasoil del 02/03/2027), el "
                       "último del 01/03/2027 a las 09:00:40; lo último del resguardo es del 01/03/2027 a las 09:00:20."};
    QTest::newRow("a PC opened a month later") << "overdue" << QStringList();
    QTest::newRow("the other PC's change of a plan task this PC then marked overdue") << "overdue over theirs"
                                                                                     << QStringList();
    QTest::newRow("forms OK'd untouched") << "untouched" << QStringList();
    QTest::newRow("the other PC's later work only") << "theirs only" << QStringList();
    QTest::newRow("the same records under other row numbers") << "renumbered" << QStringList();
    QTest::newRow("a table first used here, with the row it comes with") << "delivered" << QStringList();
    QTest::newRow("a row of a table with no key edited here")
        << "keyless edited"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 tramo (el tramo del 01/03/2027 de la travesía "
                       "Costa Brava), el último del 02/03/2027 a las 10:00:00; lo último del resguardo es del 01/03/2027 "
                       "a las 09:00:00."};
}

// Two PCs that shared their data, then each went on: the question before this PC
// takes the other's backup names what this PC would lose, and nothing else.
void CopyAccountTest::twoPcs()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, lines);
    test::Fixture fixture;
    TwoPcs pcs(fixture);
    at(1, 9);
    writeData(QStringLiteral("Alfa"), 1);
    const qint32 boat = firstBoat();
    const qint32 expense = addExpense(boat, 1, QStringLiteral("Amarre"));
    QVERIFY(expense > 0);
    PROGMANT.clear();
    PRO::CODIDENT = boat;
    PRO::PROXFECHA = db::dayNumber(2027, 3, 15);
    QCOMPARE(Access::PROGMANT.Insert(), sys::Benign);
    const qint32 planRow = PRO::CODINTMANTE.get();
    if (kind == QLatin1String("keyless edited")) {
        // a leg (a table with no key of its own), on both PCs before the backup
        addVoyageUnderWay(boat, QStringLiteral("Costa Brava"));
        VIAJESTRA.clear();
        VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
        VIA::FECHAPARTIDA = db::dayNumber(2027, 3, 1);
        VIA::MARACTU = "A";
        QCOMPARE(Access::VIAJESTRA.Insert(), sys::Benign);
    }
    qint32 second = 0;
    if (kind.startsWith(QLatin1String("delete "))) {
        second = addExpense(boat, 2, QStringLiteral("Gasoil"));
        QVERIFY(second > 0);
    }
    pcs.bringThere();
    const QString otherPcsWork = QStringLiteral("UPDATE GASTOS SET _by = 0, _at = 0; DROP TABLE _keln_writers; "
                                                "DROP TABLE _keln_changes; DROP TABLE _keln_deleted");

    if (kind == QLatin1String("earlier here")) {
        at(2, 10);
        QVERIFY(addExpense(boat, 2, QStringLiteral("Gasoil")) > 0);
        runOutside(pcs.here(), otherPcsWork);
    } else if (kind == QLatin1String("earlier there")) {
        runOutside(pcs.there(), otherPcsWork);
        at(2, 10);
        QVERIFY(addExpense(boat, 2, QStringLiteral("Gasoil")) > 0);
    } else if (kind == QLatin1String("earlier program")) {
        runOutside(pcs.here(), QStringLiteral("INSERT INTO GASTOS(NROINTGASTO, CODIDENT, TIPOGASTO, FECHA, DESCRIPCION) "
                                              "VALUES (99, %1, 1, %2, 'Gasoil')")
                                   .arg(boat)
                                   .arg(db::dayNumber(2027, 3, 2)));
    } else if (kind == QLatin1String("delete")) {
        at(2, 10);
        QVERIFY(readExpense(expense));
        QCOMPARE(Access::GASTOS.TryDeleteRecord(), sys::Benign);
    } else if (kind.startsWith(QLatin1String("delete "))) {
        at(3, 10);
        QVERIFY(readExpense(kind == QLatin1String("delete first") ? expense : second));
        QCOMPARE(Access::GASTOS.TryDeleteRecord(), sys::Benign);
    } else if (kind == QLatin1String("changed on both")) {
        at(2, 10);
        QVERIFY(readExpense(expense));
        GSA::DESCRIPCION = "Amarre de marzo";
        QCOMPARE(Access::GASTOS.Update(test::versionNow(Access::GASTOS)), sys::Benign);
        pcs.onThere([&] {
            at(3, 10);
            QVERIFY(readExpense(expense));
            GSA::DESCRIPCION = "Amarre en el club";
            QCOMPARE(Access::GASTOS.Update(test::versionNow(Access::GASTOS)), sys::Benign);
        });
    } else if (kind == QLatin1String("clone")) {
        at(2, 10);
        QVERIFY(addExpense(boat, 2, QStringLiteral("Pintura")) > 0);
        pcs.onTheClone([&] {
            at(3, 10);
            QVERIFY(addExpense(boat, 3, QStringLiteral("Varada")) > 0);
        });
    } else if (kind == QLatin1String("voyages")) {
        at(2, 10);
        addVoyageUnderWay(boat, QStringLiteral("Costa Brava"));
        pcs.onThere([&] {
            at(3, 10);
            addVoyageUnderWay(boat, QStringLiteral("Delta"));
        });
    } else if (kind == QLatin1String("overdue")) {
        // a month later the start marks the plan row overdue, and nothing else
        at(30, 10);
        PROGMANT.clear();
        PRO::CODINTMANTE = planRow;
        QCOMPARE(Access::PROGMANT.TryFind(PRO::PORMANTENIMIENTO), db::Found::Yes);
        PRO::ESTADO = "X";
        QCOMPARE(Access::PROGMANT.TryUpdateField(PRO::ESTADO, test::versionNow(Access::PROGMANT)), sys::Benign);
    } else if (kind == QLatin1String("overdue over theirs")) {
        // the other PC moves the task; this one, started weeks later on its own
        // copy, only marks it overdue
        pcs.onThere([&] {
            at(3, 10);
            PROGMANT.clear();
            PRO::CODINTMANTE = planRow;
            QCOMPARE(Access::PROGMANT.TryFind(PRO::PORMANTENIMIENTO), db::Found::Yes);
            PRO::PROXFECHA = db::dayNumber(2027, 4, 15);
            QCOMPARE(Access::PROGMANT.Update(test::versionNow(Access::PROGMANT)), sys::Benign);
        });
        at(30, 10);
        PROGMANT.clear();
        PRO::CODINTMANTE = planRow;
        QCOMPARE(Access::PROGMANT.TryFind(PRO::PORMANTENIMIENTO), db::Found::Yes);
        PRO::ESTADO = "X";
        QCOMPARE(Access::PROGMANT.TryUpdateField(PRO::ESTADO, test::versionNow(Access::PROGMANT)), sys::Benign);
    } else if (kind == QLatin1String("one minute")) {
        // the backup taken 20 seconds into the minute, a change 20 seconds later
        pcs.onThere([&] {
            db::setNowForTests(QDateTime(QDate(2027, 3, 1), QTime(9, 0, 20)));
            QVERIFY(readExpense(expense));
            GSA::PRECIO = db::Dec(10);
            QCOMPARE(Access::GASTOS.Update(test::versionNow(Access::GASTOS)), sys::Benign);
        });
        db::setNowForTests(QDateTime(QDate(2027, 3, 1), QTime(9, 0, 40)));
        QVERIFY(addExpense(boat, 2, QStringLiteral("Gasoil")) > 0);
    } else if (kind == QLatin1String("untouched")) {
        // the row written again as it was, by a writer the backup never saw
        runOutside(pcs.here(), QStringLiteral("INSERT INTO _keln_writers(id) VALUES ('otra apertura'); "
                                              "UPDATE GASTOS SET _ver = _ver + 1, _at = 1900000000000, "
                                              "_by = (SELECT n FROM _keln_writers WHERE id = 'otra apertura')"));
    } else if (kind == QLatin1String("renumbered")) {
        // what a row is known by inside the database is no part of the record
        runOutside(pcs.here(), QStringLiteral("UPDATE GASTOS SET _row = _row + 1000; UPDATE PROGMANT SET _row = _row + 1000"));
    } else if (kind == QLatin1String("delivered")) {
        // neither PC had used the concepts; this one opens them, and they come with fuel
        runOutside(pcs.here(), QStringLiteral("DROP TABLE IF EXISTS CENTINFO"));
        runOutside(pcs.there(), QStringLiteral("DROP TABLE IF EXISTS CENTINFO"));
        QCOMPARE(Access::CENTINFO.Open(), sys::Benign);
        Access::CENTINFO.SetRecordOrder();
        QCOMPARE(Access::CENTINFO.Next(), sys::Benign);
        QCOMPARE(CEN::DESCRIPCION.get(), QStringLiteral("Combustible"));
        Access::CENTINFO.Close();
    } else if (kind == QLatin1String("keyless edited")) {
        // edited here under the row number it had: a change, and no delete
        at(2, 10);
        const qint32 voyage = qint32(VIA::CODIDENTVIAJE.get());
        VIAJESTRA.clear();
        VIA::CODIDENTVIAJE = voyage;
        Access::VIAJESTRA.SetKeyFrom(VIA::PORVIAJE);
        QCOMPARE(Access::VIAJESTRA.TryNext(), sys::Benign);
        QCOMPARE(qint32(VIA::CODIDENTVIAJE.get()), voyage);
        VIA::KMSUSO = db::Dec(12);
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    } else if (kind == QLatin1String("theirs only")) {
        pcs.onThere([&] {
            at(3, 10);
            QVERIFY(readExpense(expense));
            GSA::DESCRIPCION = "Amarre en el club";
            QCOMPARE(Access::GASTOS.Update(test::versionNow(Access::GASTOS)), sys::Benign);
            QVERIFY(addExpense(boat, 3, QStringLiteral("Varada")) > 0);
        });
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pcs.account(), lines);
}

void CopyAccountTest::restoreNamesTheSettingsItReplaces_data()
{
    QTest::addColumn<QString>("where");   // the settings changed after the backup
    QTest::addColumn<bool>("restore");    // or a copy from another PC, which keeps them
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("changed here, restored")
        << "here" << true
        << QStringList{"Los valores por defecto de esta PC se reemplazarán por los del resguardo: Propietario (Ana Gómez) "
                       "y Unidad de longitud (pies)."};
    QTest::newRow("changed here, copied from another PC") << "here" << false << QStringList();
    QTest::newRow("changed in the backup, restored") << "there" << true << QStringList();
}

// A restore brings the backup's settings back: those this PC changed since are
// named, each with what this PC holds, before they go.
void CopyAccountTest::restoreNamesTheSettingsItReplaces()
{
    QFETCH(QString, where);
    QFETCH(bool, restore);
    QFETCH(QStringList, lines);
    test::Fixture fixture;
    TwoPcs pcs(fixture);
    at(1, 9);
    writeData(QStringLiteral("Alfa"), 1);
    pcs.bringThere();
    const auto change = [] {
        at(2, 10);
        Access::INICIAL.SetRecordOrder();
        QCOMPARE(Access::INICIAL.Next(), sys::Benign);
        INI::PROPIETARIO = "Ana Gómez";
        INI::UNIDLONG = "pies";
        QCOMPARE(Access::INICIAL.Update(test::versionNow(Access::INICIAL)), sys::Benign);
    };
    if (where == QLatin1String("here"))
        change();
    else
        pcs.onThere(change);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pcs.account(restore), lines);
}

// The account over a large logbook shows that it goes on and may be stopped: it
// then says nothing, and the copy that waits for it is not made.
void CopyAccountTest::accountStopsWhenAsked()
{
    test::Fixture fixture;
    TwoPcs pcs(fixture);
    writeData(QStringLiteral("Alfa"), 1);
    pcs.bringThere();
    QVERIFY(addExpense(firstBoat(), 2, QStringLiteral("Gasoil")) > 0);
    db::Store::instance().close();
    int asked = 0;
    const std::optional<QString> stopped = shell::whatTheCopyLacks(
        database(pcs.here()), database(pcs.there()), shell::CopyAccounting{false, [&asked] { return ++asked < 3; }});
    QCOMPARE(asked, 3);
    QVERIFY(!stopped);
    QCOMPARE(pcs.account().size(), 1);
}

// A table here that cannot be read whole (a disk failing in its middle) gives no
// account at all, never one of the rows that could be read: the question says it
// could not find out what this PC would lose. The copy, of a release without the
// table, needs nothing of it.
void CopyAccountTest::aTableThatCannotBeReadIsSaidSo()
{
    test::Fixture fixture;
    TwoPcs pcs(fixture);
    writeData(QStringLiteral("Alfa"), 1);
    const qint32 boat = firstBoat();
    for (int i = 0; i < 100; ++i)
        QVERIFY(addExpense(boat, 1 + i % 28, QStringLiteral("Amarre del muelle norte, cuota %1").arg(i)) > 0);
    pcs.bringThere();
    runOutside(pcs.there(), QStringLiteral("DROP TABLE GASTOS"));
    test::damageTable(GASTOS, test::Damage::MiddlePages);
    if (QTest::currentTestFailed())
        return;
    const QStringList lines = pcs.account();
    QVERIFY2(!lines.isEmpty()
                 && lines.first().startsWith(
                     QStringLiteral("No se pudo averiguar qué cambios de esta PC le faltan al resguardo (")),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

void CopyAccountTest::changedOnTheOtherPcUnderThisVersion_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("openedHere");   // this PC opened the data under this version since
    for (const int release : releasesKept())
        for (const bool opened : {true, false})
            QTest::addRow("%s, this PC %s", qPrintable(shell::programVersionOf(release)),
                          opened ? "upgraded" : "still of that release")
                << release << opened;
}

// A logbook begun under an earlier release, a record in every table that release
// made, written by its rules (the marks of its writers, where it kept any, decide
// nothing), shared by two PCs: the other PC takes it to this version and changes
// every one of those records. This PC, which did nothing, is told of none of them
// as its own: each of the copy's rows carries the mark of a writer of this version
// whose work this PC has not seen. The tables are those the program declares (the
// account reads every one); a table the release lacked held nothing of it.
void CopyAccountTest::changedOnTheOtherPcUnderThisVersion()
{
    QFETCH(int, release);
    QFETCH(bool, openedHere);
    test::Fixture fixture;
    TwoPcs pcs(fixture);
    QList<db::Table*> declared = dictionaryTables();
    declared << &INICIAL;
    const QStringList made = tablesOfTheRelease(release);
    QVERIFY(made.size() > 50);
    QList<const db::Table*> tables;
    QList<db::Table*> ofTheRelease;
    for (db::Table* t : std::as_const(declared)) {
        tables << t;
        if (made.contains(t->label()))
            ofTheRelease << t;
    }
    QVERIFY(ofTheRelease.size() > 50);
    QStringList labels;
    for (const db::Table* t : std::as_const(ofTheRelease))
        labels << t->label();
    writeOneRecordEach(pcs.here(), release, labels);
    pcs.bringThere();
    QHash<const db::Table*, QString> fieldChanged;
    pcs.onThere([&] {
        at(5, 10);
        QVERIFY(db::Store::instance().open() == db::Store::OpenResult::Opened);
        QStringList unchanged;
        for (db::Table* t : std::as_const(ofTheRelease)) {
            db::Position first;
            first.rowid = 1;
            QVERIFY2(t->access().TryReget(first) == sys::Benign, qPrintable(t->label()));
            if (const db::Field* f = changeAField(*t))
                fieldChanged.insert(t, f->name());
            else
                unchanged << t->label();
        }
        QVERIFY2(unchanged.isEmpty(), qPrintable(QStringLiteral("no field takes a value of its own: ")
                                                 + unchanged.join(QLatin1Char(' '))));
    });
    if (QTest::currentTestFailed())
        return;
    if (openedHere) {
        at(6, 10);
        QVERIFY(db::Store::instance().open() == db::Store::OpenResult::Opened);
        db::Store::instance().close();
    }
    // each record holds otherwise on the two PCs
    for (auto it = fieldChanged.constBegin(); it != fieldChanged.constEnd(); ++it) {
        const QString read =
            QStringLiteral("SELECT %1 FROM %2 WHERE _row = 1").arg(db::quoted(*it), db::quoted(it.key()->label()));
        QVERIFY2(rowsOutside(pcs.here(), read) != rowsOutside(pcs.there(), read), qPrintable(read));
    }
    QString problem;
    const std::optional<db::Account> account =
        db::accountAgainst(database(pcs.here()), database(pcs.there()), tables, &problem);
    QVERIFY2(account, qPrintable(problem));
    QStringList claimed;
    for (qsizetype i = 0; i < tables.size(); ++i)
        if (account->tables[i].changed != 0 || account->tables[i].deleted != 0)
            claimed << QStringLiteral("%1: %2 changed, %3 deleted")
                           .arg(tables[i]->label())
                           .arg(account->tables[i].changed)
                           .arg(account->tables[i].deleted);
    QVERIFY2(claimed.isEmpty(), qPrintable(claimed.join(QLatin1Char('\n'))));
    QCOMPARE(pcs.account(), QStringList());
}

void CopyAccountTest::everyReleaseAndOrderOfTwoPcs_data()
{
    QTest::addColumn<int>("begun");       // the logbook's data version as the two PCs shared it
    QTest::addColumn<int>("otherLast");   // the release the other PC updated to (this PC: this version)
    QTest::addColumn<bool>("thisFirst");  // this PC's changes before the other's, on the clock
    for (const int begun : releasesKept())
        for (int last = begun; last <= db::Store::kSchemaVersion; ++last)
            for (const bool thisFirst : {true, false})
                QTest::addRow("begun under %s, the other PC at %s, %s first", qPrintable(shell::programVersionOf(begun)),
                              qPrintable(shell::programVersionOf(last)), thisFirst ? "this PC" : "the other")
                    << begun << last << thisFirst;
}

// Two PCs share a logbook begun under an earlier release, one record in each of a
// few tables. This PC changes some of them under that release, then updates to this
// version and changes others; the other PC changes some under that release, updates
// to a later one (that release's upgrade, or this version) and changes others: each
// record has its story, every pair of the releases each PC changed it under (or
// none), each written by that release's own rules, and the clock runs through one
// PC's work before the other's. The account on either PC against the other's data
// names this PC's changes, and those of both as such, and claims none of the other
// PC's (expectedOf).
void CopyAccountTest::everyReleaseAndOrderOfTwoPcs()
{
    QFETCH(int, begun);
    QFETCH(int, otherLast);
    QFETCH(bool, thisFirst);
    const int now = db::Store::kSchemaVersion;
    test::Fixture fixture;
    TwoPcs pcs(fixture);
    struct Story {
        db::Table* table;
        int here;    // the release this PC changed it under (0: not)
        int there;   // and the other PC
    };
    QList<Story> stories;
    {
        const QStringList made = tablesOfTheRelease(begun);
        QList<db::Table*> tables;
        for (db::Table* t : dictionaryTables())
            if (made.contains(t->label()) && std::any_of(t->fields().begin(), t->fields().end(), [](const db::Field* f) {
                    return f->type() == db::FieldType::String;
                }))
                tables << t;
        QList<int> theirs{0, begun};
        if (otherLast != begun)
            theirs << otherLast;
        for (const int here : {0, begun, now})
            for (const int there : std::as_const(theirs))
                if (!tables.isEmpty())
                    stories << Story{tables.takeFirst(), here, there};
        QCOMPARE(stories.size(), otherLast == begun ? 6 : 9);
    }
    QStringList labels;
    for (const Story& story : std::as_const(stories))
        labels << story.table->label();
    writeOneRecordEach(pcs.here(), begun, labels);
    pcs.bringThere();
    const auto tablesChanged = [&](int Story::*pc, int release) {
        QList<db::Table*> tables;
        for (const Story& story : std::as_const(stories))
            if (story.*pc == release && release != 0)
                tables << story.table;
        return tables;
    };
    // a PC's work under this version: the data opened, and so upgraded, and its records changed
    const auto changedUnderThisVersion = [&](const QList<db::Table*>& tables, const QString& text, const QString& number) {
        QVERIFY(db::Store::instance().open() == db::Store::OpenResult::Opened);
        for (db::Table* t : tables) {
            db::Position first;
            first.rowid = 1;
            QVERIFY2(t->access().TryReget(first) == sys::Benign, qPrintable(t->label()));
            QVERIFY2(changeAField(*t, text, number), qPrintable(t->label()));
        }
        db::Store::instance().close();
    };
    const auto changedUnderEarlier = [&](const QString& folder, const QList<db::Table*>& tables, int release,
                                         const QString& text, const char* writer, qint64 at) {
        QStringList changes;
        for (const db::Table* t : tables)
            changes << firstTextChanged(release, *t, text, writer, at);
        if (!changes.isEmpty())
            runOutside(folder, changes.join(QLatin1String("; ")));
    };
    const auto thisPcsWork = [&](int day) {
        changedUnderEarlier(pcs.here(), tablesChanged(&Story::here, begun), begun, QStringLiteral("A"),
                            kThisPcsEarlierWriter, moment(day, 10));
        at(day + 1, 10);
        changedUnderThisVersion(tablesChanged(&Story::here, now), QStringLiteral("X"), QStringLiteral("7"));
    };
    const auto otherPcsWork = [&](int day) {
        changedUnderEarlier(pcs.there(), tablesChanged(&Story::there, begun), begun, QStringLiteral("B"),
                            kOtherPcsEarlierWriter, moment(day, 10));
        if (otherLast == begun)
            return;
        if (otherLast == now) {
            pcs.onThere([&] {
                at(day + 1, 10);
                changedUnderThisVersion(tablesChanged(&Story::there, now), QStringLiteral("Y"), QStringLiteral("8"));
            });
            return;
        }
        carriedToTheRelease(pcs.there(), otherLast);
        changedUnderEarlier(pcs.there(), tablesChanged(&Story::there, otherLast), otherLast, QStringLiteral("C"),
                            kOtherPcsEarlierWriter, moment(day + 1, 10));
    };
    if (thisFirst) {
        thisPcsWork(2);
        otherPcsWork(4);
    } else {
        otherPcsWork(2);
        thisPcsWork(4);
    }
    if (QTest::currentTestFailed())
        return;
    QList<const db::Table*> tables;
    for (const Story& story : std::as_const(stories))
        tables << story.table;
    QStringList wrong;
    for (const bool onThisPc : {true, false}) {
        QString problem;
        const std::optional<db::Account> account =
            onThisPc ? db::accountAgainst(database(pcs.here()), database(pcs.there()), tables, &problem)
                     : db::accountAgainst(database(pcs.there()), database(pcs.here()), tables, &problem);
        QVERIFY2(account, qPrintable(problem));
        for (qsizetype i = 0; i < stories.size(); ++i) {
            const Story& story = stories[i];
            const int here = onThisPc ? story.here : story.there;
            const int there = onThisPc ? story.there : story.here;
            const Said said = saidOf(account->tables[i]);
            const Said expected = expectedOf(begun, here, there);
            if (said != expected)
                wrong << QStringLiteral("on %1, changed here under %2, there under %3 (%4): %5, not %6")
                             .arg(onThisPc ? QStringLiteral("this PC") : QStringLiteral("the other PC"),
                                  here ? shell::programVersionOf(here) : QStringLiteral("none"),
                                  there ? shell::programVersionOf(there) : QStringLiteral("none"), story.table->label(),
                                  textOf(said), textOf(expected));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void CopyAccountTest::theFirstReleaseCannotOpenTheseData_data()
{
    QTest::addColumn<int>("release");   // the data's version before this one opened them (0: made by it)
    QTest::newRow("made by this version") << 0;
    for (const int release : releasesKept())
        QTest::addRow("data version %d, upgraded", release) << release;
}

// The first release checks no data version as it starts: it opens the settings
// record's table first, making each of the table's indexes that is missing, as its
// build made them (shell/tests/releases), and ends at the first it cannot make. On
// data of this version, new or upgraded, the first of them fails, and nothing of the
// files changes; on its own data they are all there already.
void CopyAccountTest::theFirstReleaseCannotOpenTheseData()
{
    QFETCH(int, release);
    test::Fixture fixture;
    if (release > 0)
        writeReleaseData(fixture.folder(), release);
    // as every start of this version opens them
    QCOMPARE(Access::INICIAL.UseFile(), sys::Benign);
    db::Store::instance().close();
    QFile schema(QDir(QStringLiteral(DALMORA_RELEASES)).filePath(QStringLiteral("data_version_1.sql")));
    QVERIFY(schema.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList firstStatements;
    for (const QString& line : QString::fromUtf8(schema.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("CREATE INDEX \"%1_").arg(INICIAL.label())))
            firstStatements << QString(line).replace(QStringLiteral("CREATE INDEX "), QStringLiteral("CREATE INDEX IF NOT EXISTS "));
    QVERIFY(!firstStatements.isEmpty());
    const auto files = [&] {
        QStringList bytes;
        for (const QString& file : QDir(fixture.folder()).entryList({QStringLiteral("dalmora.db*")}, QDir::Files)) {
            QFile f(QDir(fixture.folder()).filePath(file));
            bytes << file + QLatin1Char(' ')
                    + (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toBase64()) : QStringLiteral("?"));
        }
        return bytes;
    };
    const QStringList before = files();
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(database(fixture.folder()).toUtf8().constData(), &db), SQLITE_OK);
    QVERIFY(db::registerCollation(db));
    char* error = nullptr;
    const int rc = sqlite3_exec(db, firstStatements.first().toUtf8().constData(), nullptr, nullptr, &error);
    const QString said = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc != SQLITE_OK, qPrintable(firstStatements.first()));
    QVERIFY2(said.contains(QStringLiteral("already")), qPrintable(said));
    QCOMPARE(files(), before);
    // on the first release's own data, as it left them, nothing stops it
    writeAsTheRelease(fixture.folder(), 1, {});
    runOutside(fixture.folder(), firstStatements.join(QLatin1String("; ")));
}

KELN_TEST_MAIN(CopyAccountTest)
#include "tst_copy_account.moc"
