// What the question before a copy says this PC would lose: found from the data of
// both sides, whoever wrote them, over every table of the dictionary.
#include "copy_test_data.h"
#include "testsupport/test_main.h"

#include "shell/data_summary.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/collation.h"
#include "platform/db/delete_plan.h"
#include "platform/db/store.h"
#include "platform/db/table.h"
#include "platform/sys/data_folder.h"
#include "testsupport/fixture.h"

#include <QDir>
#include <QFile>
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
    // The lines of the question, before this PC takes the other's backup.
    QStringList account()
    {
        db::Store::instance().close();
        const QString lines = shell::whatTheCopyLacks(database(here_), database(there()));
        return lines.isEmpty() ? QStringList() : lines.split(QLatin1Char('|'));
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

} // namespace

class CopyAccountTest : public QObject {
    Q_OBJECT
private slots:
    void everyTableOfTheDictionary();
    void twoPcs_data();
    void twoPcs();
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
    QStringList missed;
    for (db::Table* t : tables) {
        runOutside(pcs.here(), QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(t->label()));
        const QString lines = pcs.account().join(QLatin1Char('|'));
        const db::RecordNames names = db::recordNamesOf(*t);
        const QString counted = db::hasRecordNames(*t) ? QStringLiteral(": 1 %1").arg(names.one)
                                                       : QStringLiteral(": 1 registro de %1").arg(t->displayName());
        if (!lines.startsWith(QStringLiteral("Esta PC tiene cambios que el resguardo no tiene") + counted))
            missed << t->label() + QStringLiteral(" → ") + lines;
        runOutside(pcs.here(), QStringLiteral("DELETE FROM \"%1\"").arg(t->label()));
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
}

void CopyAccountTest::twoPcs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines");   // of the question, as the user reads them
    const QString backupLatest = QStringLiteral("lo último del resguardo es del 01/03/2027 a las 09:00");
    QTest::newRow("this PC's data of an earlier version")
        << "earlier here"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 gasto (" + backupLatest + ")."};
    QTest::newRow("a backup of an earlier version")
        << "earlier there"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 gasto, el último del 02/03/2027 a las 10:00 "
                       "(el resguardo no anota cuándo cambió cada registro)."};
    QTest::newRow("an earlier program wrote here after the update")
        << "earlier program"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 gasto (" + backupLatest + ")."};
    QTest::newRow("a delete here")
        << "delete"
        << QStringList{"En esta PC se borraron registros que el resguardo todavía tiene y volverían con él: 1 gasto (el "
                       "gasto del 01/03/2027)."};
    QTest::newRow("a record changed on both PCs")
        << "changed on both"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 gasto (el gasto del 01/03/2027), el último "
                       "del 02/03/2027 a las 10:00 (lo último del resguardo es del 03/03/2027 a las 10:00)."};
    QTest::newRow("two PCs made from one image")
        << "clone"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 gasto (el gasto del 02/03/2027), el último "
                       "del 02/03/2027 a las 10:00 (lo último del resguardo es del 03/03/2027 a las 10:00)."};
    QTest::newRow("two voyages under way with one number")
        << "voyages"
        << QStringList{"Esta PC tiene cambios que el resguardo no tiene: 1 travesía (la travesía Costa Brava), el "
                       "último del 02/03/2027 a las 10:00 (lo último del resguardo es del 03/03/2027 a las 10:00).",
                       "En esta PC está en curso la travesía \"Costa Brava\" del 02/03/2027 a las 10:00 (Alfa 1), que "
                       "en el resguardo no está en curso."};
    QTest::newRow("a PC opened a month later") << "overdue" << QStringList();
    QTest::newRow("forms OK'd untouched") << "untouched" << QStringList();
    QTest::newRow("the other PC's later work only") << "theirs only" << QStringList();
    QTest::newRow("the same records under other row numbers") << "renumbered" << QStringList();
    QTest::newRow("a table first used here, with the row it comes with") << "delivered" << QStringList();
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
    } else if (kind == QLatin1String("changed on both")) {
        at(2, 10);
        QVERIFY(readExpense(expense));
        GSA::DESCRIPCION = "Amarre de marzo";
        QCOMPARE(Access::GASTOS.Update(Access::GASTOS.versionJustRead()), sys::Benign);
        pcs.onThere([&] {
            at(3, 10);
            QVERIFY(readExpense(expense));
            GSA::DESCRIPCION = "Amarre en el club";
            QCOMPARE(Access::GASTOS.Update(Access::GASTOS.versionJustRead()), sys::Benign);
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
        QCOMPARE(Access::PROGMANT.TryUpdateField(PRO::ESTADO, Access::PROGMANT.versionJustRead()), sys::Benign);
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
    } else if (kind == QLatin1String("theirs only")) {
        pcs.onThere([&] {
            at(3, 10);
            QVERIFY(readExpense(expense));
            GSA::DESCRIPCION = "Amarre en el club";
            QCOMPARE(Access::GASTOS.Update(Access::GASTOS.versionJustRead()), sys::Benign);
            QVERIFY(addExpense(boat, 3, QStringLiteral("Varada")) > 0);
        });
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pcs.account(), lines);
}

KELN_TEST_MAIN(CopyAccountTest)
#include "tst_copy_account.moc"
