#include "platform/db/calendar.h"
#include "testsupport/version_now.h"
#include "platform/db/change_marks.h"
#include "platform/db/collation.h"
#include "platform/db/fill_from_linked.h"
#include "platform/db/file_manager.h"
#include "platform/db/one_transaction.h"
#include "platform/db/own_rows.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/db/version_read.h"
#include "platform/db/view.h"
#include "platform/db/text_file.h"
#include "testsupport/data_probe.h"
#include "testsupport/disk_under_test.h"
#include "testsupport/fixture.h"
#include "testsupport/patience.h"
#include "testsupport/refused_commit.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <optional>

using db::Dec;
using sys::Benign;
using sys::Notify;

namespace {

db::FileManager& padres() { return TDPADRES.access(); }
db::FileManager& hijos() { return TDHIJOS.access(); }
db::FileManager& puntos() { return TDPUNTOS.access(); }

void addParent(const char* name, int tipo = 0)
{
    TDPADRES.clear();
    ZPA::NOMBRE = name;
    ZPA::TIPO = tipo;
    ZPA::ESTADO = "A";
    QCOMPARE(padres().Insert(), Benign);
}

void addChild(qint32 parent, qint32 cantidad, const char* name = "")
{
    TDHIJOS.clear();
    ZHI::PADRE = parent;
    ZHI::CANTIDAD = cantidad;
    ZHI::NOMBRE = name;
    QCOMPARE(hijos().Insert(), Benign);
}

QStringList namesAlong(db::Key& key, bool forward = true)
{
    db::FileManager& access = key.table()->access();
    access.SetKey(key);
    QStringList names;
    while ((forward ? access.Next() : access.Previous()) == Benign)
        names << static_cast<db::TextField*>(key.table()->field(u"NOMBRE"))->get();
    return names;
}

// A second connection to the data folder's database, as another program would have.
struct OtherStation {
    sqlite3* db = nullptr;
    OtherStation()
    {
        sqlite3_open(db::Store::instance().databasePath().toUtf8().constData(), &db);
        db::registerCollation(db);
        sqlite3_busy_timeout(db, 100);
    }
    ~OtherStation() { sqlite3_close(db); }
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

} // namespace

class StorageTest : public QObject {
    Q_OBJECT
private slots:
    void missingTableIsCreatedEmpty();
    void autoNumbersAreNeverGivenTwice();
    void unprimedInsertTakesTheNextNumber();
    void waypointsAreNumberedWithinTheirRoute();
    void addKeepsTheNumberGiven();
    void readingSetUpBeforeTheFirstReadOfAReopenedStore();
    void primedRecordIsPreAddedThenWrittenOver();
    void preAddedRecordRemovedMeanwhileIsNotSaved();
    void leftoverPreAddedRecordsGoAtTheNextStart();
    void refusedWritesTogetherLeaveTheAccessObjectsAsBefore();
    void oneTransactionWritesAllOrNothing_data();
    void oneTransactionWritesAllOrNothing();
    void tableFirstUsedInARolledBackTransaction_data();
    void tableFirstUsedInARolledBackTransaction();
    void missedFetchClearsTheBuffer();
    void duplicateUniqueKeyNamesItsDescription();
    void uniqueKeysIgnoreCase();
    void keysThatKeepEmptyValues();
    void spanishOrder_data();
    void spanishOrder();
    void sameName_data();
    void sameName();
    void foldedName_data();
    void foldedName();
    void readingAlongKeysBothWays();
    void readingFromAPositionAndResuming();
    void writesDuringReadingAreSeen();
    void descendingKeys();
    void changedByAnotherStationIsRefused();
    void windowHoldsToTheVersionItRead_data();
    void windowHoldsToTheVersionItRead();
    void unchangedRecordIsNotWritten_data();
    void unchangedRecordIsNotWritten();
    void guardSeesEveryColumn_data();
    void guardSeesEveryColumn();
    void numbersReadAsStored_data();
    void numbersReadAsStored();
    void storedNumberKeptUntilChanged_data();
    void storedNumberKeptUntilChanged();
    void oneFieldWrittenAlone();
    void severalFieldsWrittenTogether();
    void ownRowsKeepTheirMark();
    void everyWriteCarriesTheMarkOfItsChange_data();
    void everyWriteCarriesTheMarkOfItsChange();
    void writerLastsTheOpeningOfTheData();
    void readOnlyDatabaseStillReads_data();
    void readOnlyDatabaseStillReads();
    void journalOfAReadOnlySessionNeverBlocksSaves_data();
    void journalOfAReadOnlySessionNeverBlocksSaves();
    void closingLeavesTheDatabaseFileAlone();
    void sqliteShellChecksTheDatabaseWithTheExtension();
    void idleProgramFoldsTheLogIn();
    void scratchTableFollowsItsVariable();
    void textFileTable_data();
    void textFileTable();
    void textFileWrittenAgainWithinItsMomentIsReadAgain_data();
    void textFileWrittenAgainWithinItsMomentIsReadAgain();
    void buffersAndPositionsSaveAndRestore();
    void damagedIndexIsRebuilt_data();
    void damagedIndexIsRebuilt();
};

void StorageTest::missingTableIsCreatedEmpty()
{
    test::Fixture fixture;
    QCOMPARE(padres().Open(), Benign);
    QCOMPARE(padres().Records(), 0);
    padres().SetKey(ZPA::PORNOMBRE);
    QCOMPARE(padres().Next(), Notify);
    QVERIFY(padres().GetEOF());
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(QFile::exists(fixture.path(QString::fromLatin1(db::Store::kDatabaseFile))));
    padres().Close();
}

void StorageTest::autoNumbersAreNeverGivenTwice()
{
    test::Fixture fixture;
    addParent("Uno");
    QCOMPARE(ZPA::CODIGO.get(), 1);
    addParent("Dos");
    QCOMPARE(ZPA::CODIGO.get(), 2);
    QCOMPARE(padres().DeleteRecord(), Benign);   // the highest
    addParent("Tres");
    // Other tables may still hold number 2 for the deleted record.
    QCOMPARE(ZPA::CODIGO.get(), 3);
    // ... and the mark survives a restart of the program.
    db::Store::instance().close();
    addParent("Cuatro");
    QCOMPARE(ZPA::CODIGO.get(), 4);
    // ... and holds inside one transaction, through an alias too.
    db::Transaction t;
    addParent("Cinco");
    QCOMPARE(ZPA::CODIGO.get(), 5);
    QCOMPARE(padres().DeleteRecord(), Benign);
    addParent("Seis");
    QCOMPARE(ZPA::CODIGO.get(), 6);
    QVERIFY(t.commit());
}

void StorageTest::unprimedInsertTakesTheNextNumber()
{
    test::Fixture fixture;
    addParent("Uno");
    TDPADRES.clear();
    ZPA::CODIGO = 1;   // an id already in the buffer
    ZPA::NOMBRE = "Otro";
    ZPA::ESTADO = "B";
    QCOMPARE(padres().Insert(), Benign);
    QCOMPARE(ZPA::CODIGO.get(), 2);
    QCOMPARE(padres().Records(), 2);
}

void StorageTest::waypointsAreNumberedWithinTheirRoute()
{
    test::Fixture fixture;
    const auto add = [](qint32 route, const char* name) {
        TDPUNTOS.clear();
        ZPU::RUTA = route;
        ZPU::NOMBRE = name;
        if (puntos().Insert() != Benign)
            return Dec(-1);
        return ZPU::ORDEN.get();
    };
    QCOMPARE(add(7, "a"), Dec(1));
    QCOMPARE(add(7, "b"), Dec(2));
    QCOMPARE(add(9, "c"), Dec(1));   // whatever the other routes hold
    QCOMPARE(add(9, "d"), Dec(2));
    QCOMPARE(add(7, "e"), Dec(3));
    // deleting the highest of a route frees its order within the route
    ZPU::RUTA = 7;
    ZPU::ORDEN = 3;
    QCOMPARE(puntos().Fetch(ZPU::PORRUTAORDEN), Benign);
    QCOMPARE(puntos().DeleteRecord(), Benign);
    QCOMPARE(add(7, "f"), Dec(3));
}

void StorageTest::addKeepsTheNumberGiven()
{
    test::Fixture fixture;
    const auto add = [](qint32 route, qint64 order, const char* name) {
        TDPUNTOS.clear();
        ZPU::RUTA = route;
        ZPU::ORDEN = order;
        ZPU::NOMBRE = name;
        return puntos().Add();
    };
    QCOMPARE(add(7, 5, "a"), Benign);
    QCOMPARE(ZPU::ORDEN.get(), Dec(5));
    QCOMPARE(add(7, 2, "b"), Benign);
    QCOMPARE(ZPU::ORDEN.get(), Dec(2));
    // a number in use is refused, not moved on
    QCOMPARE(add(7, 5, "c"), Notify);
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(puntos().Records(), 2);
    // the next insert numbers after the highest
    TDPUNTOS.clear();
    ZPU::RUTA = 7;
    QCOMPARE(puntos().Insert(), Benign);
    QCOMPARE(ZPU::ORDEN.get(), Dec(6));
}

void StorageTest::readingSetUpBeforeTheFirstReadOfAReopenedStore()
{
    test::Fixture fixture;
    for (qint32 route : {7, 9}) {
        TDPUNTOS.clear();
        ZPU::RUTA = route;
        QCOMPARE(puntos().Insert(), Benign);
    }
    db::Store::instance().close();
    TDPUNTOS.clear();
    ZPU::RUTA = 9;
    puntos().SetKeyFrom(ZPU::PORRUTAORDEN);
    QCOMPARE(puntos().Next(), Benign);
    QCOMPARE(ZPU::RUTA.get(), 9);
}

void StorageTest::primedRecordIsPreAddedThenWrittenOver()
{
    test::Fixture fixture;
    QCOMPARE(padres().PrimeRecord(), Benign);
    QVERIFY(padres().isPreAdded());
    QCOMPARE(ZPA::CODIGO.get(), 1);
    QCOMPARE(padres().Records(), 1);   // there already, so children can point to it
    ZPA::NOMBRE = "Nuevo";
    ZPA::ESTADO = "A";
    QCOMPARE(padres().Insert(), Benign);
    QVERIFY(!padres().isPreAdded());
    QCOMPARE(padres().Records(), 1);   // written over, not added twice
    TDPADRES.clear();
    ZPA::CODIGO = 1;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Nuevo"));

    QCOMPARE(padres().PrimeRecord(), Benign);
    QCOMPARE(ZPA::CODIGO.get(), 2);
    QCOMPARE(padres().CancelAutoInc(), Benign);
    QCOMPARE(padres().Records(), 1);
    QCOMPARE(padres().PrimeRecord(), Benign);
    QCOMPARE(ZPA::CODIGO.get(), 3);   // a cancelled number is not given again either
}

// Another station removed the record added as the form opened: the form's save
// writes nothing and says so, as for a change of a record removed meanwhile, and
// the form can still be cancelled.
void StorageTest::preAddedRecordRemovedMeanwhileIsNotSaved()
{
    test::Fixture fixture;
    QCOMPARE(padres().PrimeRecord(), Benign);
    OtherStation other;
    QCOMPARE(other.exec("DELETE FROM TDPADRES"), SQLITE_OK);
    ZPA::NOMBRE = "Nuevo";
    ZPA::ESTADO = "A";
    QCOMPARE(padres().Insert(), Notify);
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Este registro fue modificado por otra estación.")});
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Registro no Actualizado"));
    QCOMPARE(padres().Records(), 0);
    QVERIFY(padres().isPreAdded());
    QCOMPARE(padres().CancelAutoInc(), Benign);
    QVERIFY(!padres().isPreAdded());
}

// A form's save of several writes in one transaction that is refused: every access
// object named reads as before it, so the record stays pre-added (a cancel removes
// it) and a later change is not taken for another station's.
void StorageTest::refusedWritesTogetherLeaveTheAccessObjectsAsBefore()
{
    test::Fixture fixture;
    addParent("Viejo");
    QCOMPARE(padres().PrimeRecord(), Benign);
    ZPA::NOMBRE = "Nuevo";
    ZPA::ESTADO = "A";
    const qint64 childAsBefore = hijos().currentRowid();
    sys::Level inserted = Notify;
    QVERIFY(!db::writeTogether({&padres(), &hijos()}, [&] {
        addChild(2, 5);
        inserted = padres().Insert();
        return false;   // a later write refused
    }));
    QCOMPARE(inserted, Benign);
    QVERIFY(padres().isPreAdded());
    QCOMPARE(hijos().currentRowid(), childAsBefore);
    QCOMPARE(padres().CancelAutoInc(), Benign);
    QCOMPARE(padres().Records(), 1);
    QCOMPARE(hijos().Records(), 0);

    ZPA::CODIGO = 1;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    ZPA::NOMBRE = "Cambiado";
    sys::Level changed = Notify;
    QVERIFY(!db::writeTogether({&padres()}, [&] {
        changed = padres().Update(test::versionNow(padres()));
        return false;
    }));
    QCOMPARE(changed, Benign);
    QCOMPARE(padres().Update(test::versionNow(padres())), Benign);
    QVERIFY(fixture.port().isEmpty());

    // In a form's OK, a record found changed by another station is said once, with
    // message 7, whichever write found it, silent or not; the form learns of it and
    // reads its records again, so that its next save writes over them. Elsewhere the
    // write says what it asked for (message 6).
    const db::VersionRead read = test::versionNow(padres());
    OtherStation other;
    QCOMPARE(other.exec("UPDATE TDPADRES SET _ver=_ver+1"), SQLITE_OK);
    ZPA::NOMBRE = "Tecleado";
    {
        db::FormSave save;
        QVERIFY(!db::writeTogether({&padres(), &hijos()}, [&] { return padres().Update(read) == Benign; }));
        QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Cambiado"));   // as stored now
        QCOMPARE(padres().TryUpdate(read), Notify);
        QVERIFY(save.metChangeElsewhere() && save.told());
    }
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("Este registro fue modificado por otra estación. Los cambios serán mostrados "
                                        "ahora. Use el botón Ditto or Ctrl+' para restaurar sus cambios.")});
    db::VersionRead again;
    QCOMPARE(padres().Reread(again), Benign);
    ZPA::NOMBRE = "Tecleado";
    QCOMPARE(padres().Update(again, again), Benign);
    QCOMPARE(other.exec("UPDATE TDPADRES SET _ver=_ver+1"), SQLITE_OK);
    QCOMPARE(padres().Update(again), Notify);
    QCOMPARE(fixture.port().last().text, QStringLiteral("Este registro fue modificado por otra estación."));
}

// Several writes in one transaction: all of them, or none, and a transaction that
// cannot start or end says so about the reporting table.
void StorageTest::oneTransactionWritesAllOrNothing_data()
{
    QTest::addColumn<QString>("refused");   // begin, write, commit or nothing
    QTest::addColumn<QString>("caption");   // of the one message shown, if any
    QTest::addColumn<QString>("text");
    QTest::newRow("all written") << "" << "" << "";
    QTest::newRow("begin refused: another program writes")
        << "begin" << "Transacción Cancelada"
        << "Error: (Otro programa está usando los datos) al intentar enmarcar una transacción "
           "sobre los padres.";
    QTest::newRow("a write refused") << "write" << "" << "";
    QTest::newRow("commit refused")
        << "commit" << "Registro no fue Actualizado"
        << "Un error (Los datos no cumplen una regla de la base de datos) fue experimentado al "
           "realizar cambios en los padres.";
}

void StorageTest::oneTransactionWritesAllOrNothing()
{
    QFETCH(QString, refused);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    test::Fixture fixture;
    addParent("Uno");
    OtherStation other;
    if (refused == QLatin1String("begin")) {
        db::Store::setLockWait(0);
        QCOMPARE(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    }
    std::optional<test::RefusedCommit> refusedCommit;
    if (refused == QLatin1String("commit"))
        refusedCommit.emplace(db::Store::instance().handle(), "TDHIJOS");
    int ran = 0;
    const bool written = db::inOneTransaction(padres(), [&] {
        ++ran;
        addParent("Dos");
        addChild(1, 5);
        return refused != QLatin1String("write");
    });
    refusedCommit.reset();
    other.exec("ROLLBACK");
    db::Store::setLockWait(db::Store::kLockWaitMs);
    QCOMPARE(written, refused.isEmpty());
    QCOMPARE(ran, refused == QLatin1String("begin") ? 0 : 1);
    QCOMPARE(db::Store::instance().depth(), 0);
    QCOMPARE(padres().Records(), refused.isEmpty() ? 2 : 1);
    QCOMPARE(hijos().Records(), refused.isEmpty() ? 1 : 0);
    QCOMPARE(fixture.port().messages().size(), caption.isEmpty() ? 0 : 1);
    if (!caption.isEmpty()) {
        QCOMPARE(fixture.port().last().caption, caption);
        QCOMPARE(fixture.port().last().text, text);
    }
}

// A table is created on its first use; when that use was inside a transaction
// that rolled back, the table went with it and is created again on the next use.
void StorageTest::tableFirstUsedInARolledBackTransaction_data()
{
    QTest::addColumn<bool>("inSavepoint");   // rolled back inside a transaction that commits
    QTest::newRow("the transaction") << false;
    QTest::newRow("a savepoint within it") << true;
}

void StorageTest::tableFirstUsedInARolledBackTransaction()
{
    QFETCH(bool, inSavepoint);
    test::Fixture fixture;
    QCOMPARE(db::Store::instance().open(), db::Store::OpenResult::Opened);
    {
        db::Transaction outer;
        QVERIFY(outer.started());
        if (inSavepoint)
            addParent("Queda");
        {
            db::Transaction inner;
            addChild(1, 5, "Se va");
            inner.rollback();
        }
        if (!inSavepoint)
            outer.rollback();
        else
            QVERIFY(outer.commit());
    }
    addChild(1, 7, "Otro");
    QCOMPARE(hijos().Records(), 1);
    hijos().SetKey(ZHI::PORCODIGO);
    QCOMPARE(hijos().Next(), Benign);
    QCOMPARE(ZHI::NOMBRE.get(), QStringLiteral("Otro"));
    QCOMPARE(padres().Records(), inSavepoint ? 1 : 0);
    QVERIFY(fixture.port().isEmpty());
}

void StorageTest::leftoverPreAddedRecordsGoAtTheNextStart()
{
    test::Fixture fixture;
    addParent("Queda");
    QCOMPARE(padres().PrimeRecord(), Benign);   // the program dies with its form open
    const qint32 abandoned = ZPA::CODIGO;
    addChild(abandoned, 1);                      // a child added before OK
    db::Store::instance().close();

    QCOMPARE(db::removePreAddedLeftovers(), 1);
    QCOMPARE(padres().Records(), 1);
    QCOMPARE(hijos().Records(), 0);   // through its relations
    QCOMPARE(db::removePreAddedLeftovers(), 0);
}

void StorageTest::missedFetchClearsTheBuffer()
{
    test::Fixture fixture;
    addParent("Uno", 4);
    ZPA::CODIGO = 99;
    ZPA::VALOR = Dec(5);
    QCOMPARE(padres().TryFetch(ZPA::PORCODIGO), Notify);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Uno"));   // TryFetch leaves it
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Notify);
    QVERIFY(ZPA::NOMBRE.isEmpty());
    QCOMPARE(ZPA::TIPO.get(), 0);
    QCOMPARE(ZPA::CODIGO.get(), 0);
    QVERIFY(ZPA::VALOR.isEmpty());
    QVERIFY(fixture.port().isEmpty());   // a miss is silent
}

void StorageTest::duplicateUniqueKeyNamesItsDescription()
{
    test::Fixture fixture;
    addParent("Gaviota");
    TDPADRES.clear();
    ZPA::NOMBRE = "Gaviota";
    ZPA::ESTADO = "A";
    QCOMPARE(padres().Insert(), Notify);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Error Clave Duplicada"));
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("Agregar este registro crea una clave duplicada para la clave: ZPA:PorNombre"));
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Gaviota"));   // the buffer keeps what it held
    QCOMPARE(padres().TryInsert(), Notify);
    QCOMPARE(fixture.port().messages().size(), 1);   // the silent form says nothing
    QCOMPARE(padres().Records(), 1);
}

void StorageTest::uniqueKeysIgnoreCase()
{
    test::Fixture fixture;
    addParent("Cormorán");
    TDPADRES.clear();
    ZPA::NOMBRE = "CORMORÁN   ";
    ZPA::ESTADO = "A";
    QCOMPARE(padres().TryInsert(), Notify);
    ZPA::NOMBRE = "cormoran";   // without the accent it is another name
    QCOMPARE(padres().TryInsert(), Benign);
    TDPADRES.clear();
    ZPA::NOMBRE = "CORMORÁN";
    QCOMPARE(padres().Fetch(ZPA::PORNOMBRE), Benign);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Cormorán"));
}

void StorageTest::keysThatKeepEmptyValues()
{
    test::Fixture fixture;
    addChild(1, 0, "cero");
    addChild(1, 5, "cinco");
    TDHIJOS.clear();
    ZHI::CANTIDAD = 0;
    QCOMPARE(hijos().Fetch(ZHI::PORCANTIDAD), Benign);
    QCOMPARE(ZHI::NOMBRE.get(), QStringLiteral("cero"));
    TDHIJOS.clear();
    QCOMPARE(hijos().Fetch(ZHI::PORCANTIDADLLENA), Notify);
    QCOMPARE(namesAlong(ZHI::PORCANTIDAD), (QStringList{"cero", "cinco"}));
    QCOMPARE(namesAlong(ZHI::PORCANTIDADLLENA), (QStringList{"cinco"}));
}

void StorageTest::spanishOrder_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("ordered");
    QTest::newRow("accented vowel beside its plain vowel")
        << QStringList{"Abad", "ábaco", "Abaco", "Acero"} << QStringList{"Abaco", "ábaco", "Abad", "Acero"};
    QTest::newRow("ñ after n, before o")
        << QStringList{"oso", "ñandú", "nube", "Ñu", "nutria"} << QStringList{"nube", "nutria", "ñandú", "Ñu", "oso"};
    QTest::newRow("case never counts")
        << QStringList{"delta", "Charlie", "BRAVO", "alfa"} << QStringList{"alfa", "BRAVO", "Charlie", "delta"};
    QTest::newRow("Ü and É") << QStringList{"Uva", "Ébano", "Eco", "Üter"} << QStringList{"Ébano", "Eco", "Üter", "Uva"};
}

void StorageTest::spanishOrder()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, ordered);
    test::Fixture fixture;
    for (const QString& name : stored) {
        TDPADRES.clear();
        ZPA::NOMBRE = name;
        ZPA::ESTADO = "A";
        QCOMPARE(padres().Insert(), Benign);
    }
    QCOMPARE(namesAlong(ZPA::PORNOMBRE), ordered);
    for (int i = 1; i < ordered.size(); ++i)
        QVERIFY(db::compareText(ordered[i - 1], ordered[i]) < 0);
    QCOMPARE(db::compareText(u"Abaco  ", u"ABACO"), 0);
    // keys compare texts as they stand: what the name rule folds, they keep apart
    // (data stored before read and ordered as then)
    QVERIFY(db::compareText(u"Uru\u200Bguay", u"Uruguay") != 0);
    QVERIFY(db::compareText(u"Río  Negro", u"Río Negro") != 0);
}

// One name whatever its letter case, accents and blanks: the rule of the names
// that are links. ñ is another letter; blanks before and after a name never count,
// and a run of them between words counts as one (a tab and what a paste brings
// too), but never as none.
void StorageTest::sameName_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("letter case") << "Náutica del Delta" << "NÁUTICA DEL DELTA" << true;
    QTest::newRow("accents") << "Náutica del Delta" << "Nautica del Delta" << true;
    QTest::newRow("case and accents") << "RÍO NEGRO" << "rio negro" << true;
    QTest::newRow("diaeresis") << "Güemes" << "GUEMES" << true;
    QTest::newRow("trailing blanks") << "Uruguay  " << "uruguay" << true;
    QTest::newRow("ñ is not n") << "Peña" << "Pena" << false;
    QTest::newRow("a blank in front") << " Uruguay" << "Uruguay" << true;
    QTest::newRow("a tab after") << "Uruguay\t" << "Uruguay" << true;
    QTest::newRow("a blank doubled") << "Río  Negro" << "Río Negro" << true;
    QTest::newRow("a tab between") << "Río\tNegro" << "Río Negro" << true;
    QTest::newRow("a pasted no-break space") << QString::fromUtf8("Río\u00A0Negro ") << "rio negro" << true;
    QTest::newRow("every way at once") << " \tVelas  del\tSur \t" << "VELAS DEL SUR" << true;
    QTest::newRow("blanks alike on both") << "  Río  Negro" << "Río   Negro  " << true;
    QTest::newRow("a blank is never none") << "Río Negro" << "RíoNegro" << false;
    QTest::newRow("only blanks and none") << " \t " << "" << true;
    QTest::newRow("one letter more") << "Uruguay" << "Uruguaya" << false;
    // what prints as nothing, as a paste brings it, is no letter
    QTest::newRow("a zero-width space inside") << QString::fromUtf8("Uru​guay") << "Uruguay" << true;
    QTest::newRow("a byte order mark before") << QString::fromUtf8("﻿Uruguay") << "uruguay" << true;
    QTest::newRow("a soft hyphen inside") << QString::fromUtf8("Uru­guay") << "URUGUAY" << true;
    QTest::newRow("a zero-width space between blanks")
        << QString::fromUtf8("Río ​ Negro​") << "Río Negro" << true;
    QTest::newRow("a zero-width space is no blank") << QString::fromUtf8("Río​Negro") << "Río Negro" << false;
    QTest::newRow("only what prints as nothing and none") << QString::fromUtf8("​﻿­") << "" << true;
}

void StorageTest::sameName()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(db::sameName(a, b), same);
    QCOMPARE(db::sameName(b, a), same);
    // the database compares them so too
    test::Fixture fixture;
    QVERIFY(padres().ensureOpen());
    sqlite3_stmt* s = nullptr;
    QCOMPARE(sqlite3_prepare16_v2(db::Store::instance().handle(), u"SELECT ?1 = ?2 COLLATE KELN_NOMBRE", -1, &s, nullptr),
             SQLITE_OK);
    sqlite3_bind_text16(s, 1, a.utf16(), int(a.size() * 2), SQLITE_TRANSIENT);
    sqlite3_bind_text16(s, 2, b.utf16(), int(b.size() * 2), SQLITE_TRANSIENT);
    QCOMPARE(sqlite3_step(s), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(s, 0) == 1, same);
    sqlite3_finalize(s);
}

// A name as it is stored: no blank before or after it, one between its words,
// nothing that prints as nothing.
void StorageTest::foldedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folded");
    QTest::newRow("folded already") << "Velas del Sur" << "Velas del Sur";
    QTest::newRow("blanks and tabs everywhere") << " \tVelas  del\tSur \t" << "Velas del Sur";
    QTest::newRow("a pasted no-break space and line end") << QString::fromUtf8("Velas\u00A0del Sur\r\n") << "Velas del Sur";
    QTest::newRow("blanks only") << " \t  " << "";
    QTest::newRow("letters kept as they are") << "NÁUTICA  del sur" << "NÁUTICA del sur";
    QTest::newRow("what prints as nothing gone")
        << QString::fromUtf8("﻿Ve­las ​ del​ Sur⁠") << "Velas del Sur";
    QTest::newRow("what prints as nothing alone") << QString::fromUtf8(" ​­ ") << "";
}

void StorageTest::foldedName()
{
    QFETCH(QString, name);
    QFETCH(QString, folded);
    QCOMPARE(db::foldedName(name), folded);
    QVERIFY(db::sameName(name, folded));
}

void StorageTest::readingAlongKeysBothWays()
{
    test::Fixture fixture;
    for (const char* n : {"c", "a", "b"})
        addParent(n);
    QCOMPARE(namesAlong(ZPA::PORNOMBRE), (QStringList{"a", "b", "c"}));
    QCOMPARE(namesAlong(ZPA::PORNOMBRE, false), (QStringList{"c", "b", "a"}));
    // record order is the order of insertion
    padres().SetRecordOrder();
    QStringList inserted;
    while (padres().Next() == Benign)
        inserted << ZPA::NOMBRE.get();
    QCOMPARE(inserted, (QStringList{"c", "a", "b"}));
    // from the buffer's values: the first record at or after them
    ZPA::NOMBRE = "ab";
    padres().SetKeyFrom(ZPA::PORNOMBRE);
    QCOMPARE(padres().Next(), Benign);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("b"));
    QCOMPARE(padres().Previous(), Benign);   // back past the record just read
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("a"));
    // ClearKey high, then reading back from the end of a range
    ZPA::NOMBRE = "x";
    padres().ClearKey(ZPA::PORNOMBRE, 1, -1, true);
    padres().SetKeyFrom(ZPA::PORNOMBRE);
    QCOMPARE(padres().Previous(), Benign);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("c"));
}

void StorageTest::readingFromAPositionAndResuming()
{
    test::Fixture fixture;
    for (int i = 0; i < 100; ++i)
        addChild(i % 3, i, qPrintable(QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0'))));
    // duplicates of one key value, read past a batch boundary, in insertion order
    TDHIJOS.clear();
    ZHI::PADRE = 1;
    hijos().SetKeyFrom(ZHI::PORPADRE);
    QStringList ones;
    while (hijos().Next() == Benign && ZHI::PADRE == 1)
        ones << ZHI::NOMBRE.get();
    QCOMPARE(ones.size(), 33);
    QCOMPARE(ones.first(), QStringLiteral("n001"));
    QCOMPARE(ones.last(), QStringLiteral("n097"));

    hijos().SetKey(ZHI::PORPADRE);
    for (int i = 0; i < 40; ++i)
        hijos().Next();
    const db::Position at = hijos().GetPosition();
    const QString name = ZHI::NOMBRE.get();
    hijos().Next();
    QCOMPARE(hijos().TryReget(at), Benign);
    QCOMPARE(ZHI::NOMBRE.get(), name);
    hijos().Reset(at);
    QCOMPARE(hijos().Next(), Benign);
    QCOMPARE(ZHI::NOMBRE.get(), name);   // reading goes on at the position itself
}

void StorageTest::writesDuringReadingAreSeen()
{
    test::Fixture fixture;
    for (int i = 1; i <= 50; ++i)
        addChild(1, i);
    // Each record read makes the next one stale; the next read must see the change.
    hijos().SetKey(ZHI::PORCODIGO);
    int seen = 0;
    while (hijos().Next() == Benign) {
        ++seen;
        QCOMPARE(ZHI::NOMBRE.get(), seen == 1 ? QString() : QStringLiteral("tocado"));
        const int id = hijos().SaveFile();
        TDHIJOS.clear();
        ZHI::CODIGO = seen + 1;
        if (hijos().Fetch(ZHI::PORCODIGO) == Benign) {
            ZHI::NOMBRE = "tocado";
            QCOMPARE(hijos().Update(test::versionNow(hijos())), Benign);
        }
        hijos().RestoreFile(id);
    }
    QCOMPARE(seen, 50);
    QVERIFY(fixture.port().isEmpty());
}

void StorageTest::descendingKeys()
{
    test::SCRATCHFILE = "scratch.tps";
    test::Fixture fixture;
    test::SCRATCHFILE = "scratch.tps";
    db::FileManager& scratch = TDSCRATCH.access();
    for (int units : {150, 0, 990, 150, 25}) {
        TDSCRATCH.clear();
        ZSC::PRECIO = Dec::fromUnits(units, 2);
        ZSC::DESCRIPCION = QString::number(units);
        QCOMPARE(scratch.Insert(), Benign);
    }
    scratch.SetKey(ZSC::PORPRECIOD);
    QStringList order;
    while (scratch.Next() == Benign)
        order << ZSC::DESCRIPCION.get();
    QCOMPARE(order, (QStringList{"990", "150", "150", "25", "0"}));   // keeps empty: 0 is listed
    ZSC::PRECIO = Dec(1);
    scratch.SetKeyFrom(ZSC::PORPRECIOD);
    QCOMPARE(scratch.Next(), Benign);
    QCOMPARE(ZSC::DESCRIPCION.get(), QStringLiteral("25"));
}

void StorageTest::changedByAnotherStationIsRefused()
{
    test::Fixture fixture;
    addParent("Original");
    db::VersionRead read;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO, read), Benign);
    {
        OtherStation other;
        QCOMPARE(other.exec("UPDATE TDPADRES SET NOMBRE='Ajeno', _ver=_ver+1 WHERE CODIGO=1"), SQLITE_OK);
    }
    ZPA::NOMBRE = "Mío";
    QCOMPARE(padres().Update(read), Notify);
    QCOMPARE(fixture.port().last().text, QStringLiteral("Este registro fue modificado por otra estación."));
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Ajeno"));   // read again
    QCOMPARE(padres().Reread(read), Benign);                 // as a window reads it again
    ZPA::NOMBRE = "Mío";
    QCOMPARE(padres().Update(read, read), Benign);           // now it was read as it is
    {
        OtherStation other;
        QCOMPARE(other.exec("UPDATE TDPADRES SET _ver=_ver+1 WHERE CODIGO=1"), SQLITE_OK);
    }
    QCOMPARE(padres().UpdateFromForm(read), Notify);
    QVERIFY(fixture.port().last().text.startsWith(u"Este registro fue modificado por otra estación. Los cambios"));
}

// A window that read a record, showed it and writes it as read again now: the write
// holds to the version it showed, whatever was read into the buffer between. A
// record changed since, one that was not there when the window looked, or another
// record in the place of the one it read, is refused as changed elsewhere; once
// the window has read the version anew, its next write goes through.
void StorageTest::windowHoldsToTheVersionItRead_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("foundAtOpening");
    QTest::addColumn<bool>("written");
    QTest::newRow("nothing changed") << QString() << true << true;
    QTest::newRow("changed by another station") << QStringLiteral("UPDATE TDPADRES SET NOMBRE='Ajeno', _ver=_ver+1")
                                                << true << false;
    QTest::newRow("added since the window found none") << QString() << false << false;
    QTest::newRow("another record in its place")
        << QStringLiteral("DELETE FROM TDPADRES; INSERT INTO TDPADRES (_row, CODIGO, NOMBRE, ESTADO) "
                          "VALUES (10, 1, 'Otro', 'A')")
        << true << false;
}

void StorageTest::windowHoldsToTheVersionItRead()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, foundAtOpening);
    QFETCH(bool, written);
    test::Fixture fixture;
    addParent("Original");
    TDPADRES.clear();
    ZPA::CODIGO = 1;
    db::VersionRead shown;
    if (foundAtOpening)
        QCOMPARE(padres().Fetch(ZPA::PORCODIGO, shown), Benign);
    if (!meanwhile.isEmpty()) {
        OtherStation other;
        QCOMPARE(other.exec(meanwhile.toUtf8().constData()), SQLITE_OK);
    }
    addParent("Leído en otra ventana");   // the buffer and its position are another record's now
    TDPADRES.clear();
    ZPA::CODIGO = 1;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);   // read again as the window writes
    ZPA::NOMBRE = "Mío";
    QCOMPARE(padres().TryUpdate(shown) == Benign, written);
    TDPADRES.clear();
    ZPA::CODIGO = 1;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    if (written) {
        QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Mío"));
        return;
    }
    QVERIFY(ZPA::NOMBRE.get() != QStringLiteral("Mío"));
    // the window shows the record as stored now, and writes over that version
    const db::VersionRead again = test::versionNow(padres());
    ZPA::NOMBRE = "Mío";
    QCOMPARE(padres().TryUpdate(again), Benign);
}

// One field goes to the record as read, the rest of the buffer stays unwritten; a
// record changed elsewhere since, or a value its rule refuses, is not written.
// A change that would leave the record as it stands writes nothing: its version
// and the mark of its last change stay, and the next change goes over it as read.
// A change of case alone is a change. A record another station changed since it
// was read is refused all the same.
void StorageTest::unchangedRecordIsNotWritten_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("together");   // inside a transaction that writes another table first
    QTest::newRow("whole record as read") << QStringLiteral("update") << false << false;
    QTest::newRow("from a form, as read") << QStringLiteral("form") << false << false;
    QTest::newRow("fields as stored") << QStringLiteral("fields") << false << false;
    QTest::newRow("whole record as read, beside another write") << QStringLiteral("update") << false << true;
    QTest::newRow("from a form, beside another write") << QStringLiteral("form") << false << true;
    QTest::newRow("fields as stored, beside another write") << QStringLiteral("fields") << false << true;
    QTest::newRow("a change of case") << QStringLiteral("case") << true << false;
    QTest::newRow("a field's case alone") << QStringLiteral("field case") << true << false;
    QTest::newRow("a change of case, beside another write") << QStringLiteral("case") << true << true;
}

// A write that leaves a record as it stands writes nothing: no version, no mark, and
// no note of a change of its table, alone or among the writes of a transaction.
void StorageTest::unchangedRecordIsNotWritten()
{
    QFETCH(QString, write);
    QFETCH(bool, written);
    QFETCH(bool, together);
    test::Fixture fixture;
    const auto guard = qScopeGuard([] { db::setNowForTests({}); });
    db::setNowForTests(QDateTime(QDate(2027, 3, 1), QTime(9, 0)));
    addParent("Original");
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    const auto stored = [] { return test::firstRowText("SELECT _ver, _by, _at, NOMBRE FROM TDPADRES"); };
    const auto noted = [] { return test::firstRowText("SELECT count(*), max(at) FROM _keln_changes WHERE tbl='TDPADRES'"); };
    const QStringList before = stored();
    const QStringList notedBefore = noted();
    const quint64 writes = padres().writeCount();
    db::setNowForTests(QDateTime(QDate(2027, 3, 2), QTime(9, 0)));
    std::optional<db::Transaction> transaction;
    if (together) {
        transaction.emplace();
        addChild(1, 3);
    }
    db::Field* both[] = {&ZPA::NOMBRE, &ZPA::ESTADO};
    if (write.contains(QLatin1String("case")))
        ZPA::NOMBRE = "ORIGINAL";
    if (write == QLatin1String("update") || write == QLatin1String("case"))
        QCOMPARE(padres().Update(test::versionNow(padres())), Benign);
    else if (write == QLatin1String("form"))
        QCOMPARE(TDPADRES.relate().Update(test::versionNow(TDPADRES.access()), true), Benign);
    else
        QCOMPARE(padres().TryUpdateFields(both, test::versionNow(padres())), Benign);
    if (transaction)
        QVERIFY(transaction->commit());
    const QStringList after = stored();
    QCOMPARE(after != before, written);
    QCOMPARE(noted() != notedBefore, written);
    QCOMPARE(padres().writeCount() != writes, written);
    QVERIFY(fixture.port().isEmpty());
    // the next change goes over the record as it stands
    ZPA::NOMBRE = "Después";
    db::VersionRead mine;
    QCOMPARE(padres().Update(test::versionNow(padres()), mine), Benign);
    QCOMPARE(stored().value(0).toLongLong(), after.value(0).toLongLong() + 1);
    // an untouched change over a version another station has since replaced
    {
        OtherStation other;
        QCOMPARE(other.exec("UPDATE TDPADRES SET ESTADO='B', _ver=_ver+1"), SQLITE_OK);
    }
    QCOMPARE(padres().Update(mine), Notify);
    QCOMPARE(fixture.port().last().text, QStringLiteral("Este registro fue modificado por otra estación."));
    QCOMPARE(ZPA::ESTADO.get(), QStringLiteral("B"));
}

namespace {

// Every column of the parents' table, of every kind: a code, a text, a number that
// names another record, a flag held to its values, a decimal, a date, a time, a memo.
QList<db::Field*> everyColumn()
{
    return TDPADRES.fields() + TDPADRES.memos();
}

// A column as stored, past the access objects: its SQL literal, exact.
QString storedLiteral(const db::Field& column)
{
    const QByteArray sql = "SELECT quote(\"" + column.name().toUtf8() + "\") FROM TDPADRES";
    return test::firstRowText(sql.constData()).value(0);
}

// The parent of the tests below, every column holding a value.
void addFullParent()
{
    TDPADRES.clear();
    ZPA::NOMBRE = "Original";
    ZPA::TIPO = 3;
    ZPA::ESTADO = "A";
    ZPA::VALOR = Dec::fromUnits(125, 1);
    ZPA::FECHA = db::dayNumber(2027, 3, 1);
    ZPA::HORA = db::timeOf(9, 30);
    ZPA::NOTAS = "Una nota";
    QCOMPARE(padres().Insert(), Benign);
}

// What a user changing a field would put there: another value of its kind that
// its rule takes.
void putAnother(db::Field& f)
{
    switch (f.type()) {
    case db::FieldType::String:
    case db::FieldType::Memo:
        QVERIFY(f.setText(&f == &ZPA::ESTADO ? QStringLiteral("B") : QStringLiteral("Otro texto")));
        break;
    case db::FieldType::Decimal:
        QVERIFY(f.setNumber(f.number() + Dec::fromUnits(5, 1)));
        break;
    case db::FieldType::Time:
        QVERIFY(f.setNumber(f.number() + Dec(6000)));   // a minute later
        break;
    default:
        QVERIFY(f.setNumber(f.number() + Dec(1)));
    }
}

QList<db::Field*> withAll() { return everyColumn(); }

} // namespace

// The guard that leaves a row as it stands, column by column: one column of the
// record given another value is written (the whole record, or every column in a
// field set), and given the value it holds writes nothing, no version and no mark.
// A guard that compared one column less would take that column's change for none.
void StorageTest::guardSeesEveryColumn_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("fieldSet");
    QTest::addColumn<bool>("changed");
    for (const db::Field* f : everyColumn())
        for (const bool fieldSet : {false, true})
            for (const bool changed : {true, false})
                QTest::addRow("%s, %s, %s", qPrintable(f->name()), fieldSet ? "in a field set" : "the record",
                              changed ? "another value" : "the same value")
                    << f->name() << fieldSet << changed;
}

void StorageTest::guardSeesEveryColumn()
{
    QFETCH(QString, column);
    QFETCH(bool, fieldSet);
    QFETCH(bool, changed);
    test::Fixture fixture;
    addFullParent();
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    db::Field* field = TDPADRES.field(column);
    QVERIFY(field);
    QStringList before;
    for (const db::Field* f : everyColumn())
        before << storedLiteral(*f);
    const auto marks = [] { return test::firstRowText("SELECT _ver, _by, _at FROM TDPADRES"); };
    const QStringList marked = marks();
    const quint64 writes = padres().writeCount();
    if (changed)
        putAnother(*field);
    else
        QVERIFY(field->setText(field->text()));
    const db::Record written = TDPADRES.save();
    const QList<db::Field*> set = withAll();
    QCOMPARE(fieldSet ? padres().TryUpdateFields(set, test::versionNow(padres())) : padres().Update(test::versionNow(padres())), Benign);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(padres().writeCount() != writes, changed);
    QCOMPARE(marks().value(0).toLongLong(), marked.value(0).toLongLong() + (changed ? 1 : 0));
    if (!changed)
        QCOMPARE(marks(), marked);
    // that column alone holds another value
    TDPADRES.clear();
    ZPA::CODIGO = written[0].number;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    QCOMPARE(TDPADRES.save(), written);
    for (qsizetype i = 0; i < everyColumn().size(); ++i) {
        const db::Field* f = everyColumn()[i];
        QCOMPARE(storedLiteral(*f) != before[i], changed && f == field);
    }
}

// A number another program stored with more decimals than its field keeps reads
// as the nearest of the field's units (half away from zero), as its picture shows
// it; so does a text where a number is kept, by the number it begins with.
void StorageTest::numbersReadAsStored_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");   // an SQL literal
    QTest::addColumn<QString>("read");
    QTest::newRow("a decimal a unit and a half of") << "VALOR" << "125.5" << "12.6";
    QTest::newRow("a decimal with more decimals") << "VALOR" << "314.159" << "31.4";
    QTest::newRow("a decimal above its half") << "VALOR" << "10132.75" << "1013.3";
    QTest::newRow("a decimal as kept") << "VALOR" << "125" << "12.5";
    QTest::newRow("a whole number below its half") << "TIPO" << "2.49" << "2";
    QTest::newRow("a negative half") << "TIPO" << "-3.5" << "-4";
    QTest::newRow("a date and a half") << "FECHA" << "80000.5" << "80001";
    QTest::newRow("a time with a fraction of a hundredth") << "HORA" << "3420001.2" << "3420001";
    QTest::newRow("a text that begins with a number") << "VALOR" << "'7 nudos'" << "0.7";
    QTest::newRow("a text with no number") << "TIPO" << "'ninguno'" << "0";
}

void StorageTest::numbersReadAsStored()
{
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, read);
    test::Fixture fixture;
    addFullParent();
    {
        OtherStation other;
        QCOMPARE(other.exec(qPrintable(QStringLiteral("UPDATE TDPADRES SET \"%1\"=%2").arg(column, stored))), SQLITE_OK);
    }
    db::Field* field = TDPADRES.field(column);
    padres().SetRecordOrder();
    QCOMPARE(padres().Next(), Benign);
    QCOMPARE(field->text(), read);
    // a view reads it alike
    TDPADRES.clear();
    db::View view(TDPADRES);
    const QList<db::View::Row> rows = view.first(1);
    QCOMPARE(rows.size(), 1);
    view.load(rows.first());
    QCOMPARE(field->text(), read);
}

// A number another program stored with more decimals than its field keeps stays
// as it stands through every write of its row until the program puts another value
// in its field: another column typed (the whole record, a field set, a form's
// change through the relation manager), nothing typed, or the field given the
// value it reads as (a control left as it showed) leave it exact; a value typed
// there replaces it.
void StorageTest::storedNumberKeptUntilChanged_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("kept");
    for (const db::Field* f : everyColumn()) {
        if (f->isText())
            continue;
        const QByteArray name = f->name().toUtf8();
        QTest::addRow("%s, another column typed", name.constData()) << f->name() << "record" << true;
        QTest::addRow("%s, another column in a field set", name.constData()) << f->name() << "field set" << true;
        QTest::addRow("%s, another column typed in a form", name.constData()) << f->name() << "form" << true;
        QTest::addRow("%s, nothing typed", name.constData()) << f->name() << "untouched" << true;
        QTest::addRow("%s, given what it reads as", name.constData()) << f->name() << "as read" << true;
        QTest::addRow("%s, itself typed", name.constData()) << f->name() << "itself" << false;
    }
}

void StorageTest::storedNumberKeptUntilChanged()
{
    QFETCH(QString, column);
    QFETCH(QString, write);
    QFETCH(bool, kept);
    test::Fixture fixture;
    addFullParent();
    db::Field* field = TDPADRES.field(column);
    {
        OtherStation other;
        QCOMPARE(other.exec(qPrintable(QStringLiteral("UPDATE TDPADRES SET \"%1\"=\"%1\"+0.25").arg(column))),
                 SQLITE_OK);
    }
    const QString stored = storedLiteral(*field);
    QVERIFY2(stored.contains(QLatin1String(".25")), qPrintable(stored));
    padres().SetRecordOrder();
    QCOMPARE(padres().Next(), Benign);
    const QString version = test::firstRowText("SELECT _ver FROM TDPADRES").value(0);
    if (write == QLatin1String("itself")) {
        putAnother(*field);
    } else if (write == QLatin1String("as read")) {
        QVERIFY(field->setNumber(field->number()));
    } else if (write != QLatin1String("untouched")) {
        ZPA::NOTAS = "Otra nota";
    }
    if (write == QLatin1String("field set")) {
        const QList<db::Field*> set = withAll();
        QCOMPARE(padres().TryUpdateFields(set, test::versionNow(padres())), Benign);
    } else if (write == QLatin1String("form")) {
        QCOMPARE(TDPADRES.relate().Update(test::versionNow(TDPADRES.access()), true), Benign);
    } else {
        QCOMPARE(padres().Update(test::versionNow(padres())), Benign);
    }
    QVERIFY(fixture.port().isEmpty());
    const bool untouched = write == QLatin1String("untouched") || write == QLatin1String("as read");
    QCOMPARE(test::firstRowText("SELECT _ver FROM TDPADRES").value(0) == version, untouched);
    if (kept)
        QCOMPARE(storedLiteral(*field), stored);
    else
        QCOMPARE(storedLiteral(*field), QString::number(field->number().units()));
}

void StorageTest::oneFieldWrittenAlone()
{
    test::Fixture fixture;
    addParent("Original");
    db::VersionRead read;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO, read), Benign);
    ZPA::ESTADO = "B";
    ZPA::NOMBRE = "No escrito";
    QCOMPARE(padres().TryUpdateField(ZPA::ESTADO, read), Benign);
    ZPA::ESTADO = "A";   // its version followed the write
    QCOMPARE(padres().TryUpdateField(ZPA::ESTADO, test::versionNow(padres())), Benign);
    ZPA::ESTADO = "Z";
    QCOMPARE(padres().TryUpdateField(ZPA::ESTADO, test::versionNow(padres())), Notify);
    read = test::versionNow(padres());
    {
        OtherStation other;
        QCOMPARE(other.exec("UPDATE TDPADRES SET NOMBRE='Ajeno', _ver=_ver+1 WHERE CODIGO=1"), SQLITE_OK);
    }
    ZPA::ESTADO = "B";
    QCOMPARE(padres().TryUpdateField(ZPA::ESTADO, read), Notify);
    QVERIFY(fixture.port().isEmpty());
    TDPADRES.clear();
    ZPA::CODIGO = 1;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Ajeno"));
    QCOMPARE(ZPA::ESTADO.get(), QStringLiteral("A"));
}

// A row the program marks as its own keeps the mark through its changes; the rows
// added beside it, with the same values, have none; a table that kept no marks
// before gets the place for them, its rows unmarked.
void StorageTest::ownRowsKeepTheirMark()
{
    test::Fixture fixture;
    db::FileManager& nietos = TDNIETOS.access();
    const auto add = [&] {
        TDNIETOS.clear();
        ZNI::HIJO = 7;
        QCOMPARE(nietos.Insert(), Benign);
    };
    add();
    QVERIFY(!db::isOwnRow(nietos));
    QCOMPARE(db::markOwnRow(nietos), Benign);
    QVERIFY(db::isOwnRow(nietos));
    ZNI::PADRETEXTO = "cambiado";
    QCOMPARE(nietos.Update(test::versionNow(nietos)), Benign);
    add();
    QVERIFY(!db::isOwnRow(nietos));
    const auto marks = [&] {
        QList<bool> out;
        nietos.SetRecordOrder();
        while (nietos.TryNext() == Benign)
            out << db::isOwnRow(nietos);
        return out;
    };
    QCOMPARE(marks(), (QList<bool>{true, false}));
    QVERIFY(!db::isOwnRow(padres()));   // a table that keeps none: nothing marked
    QVERIFY(fixture.port().isEmpty());

    db::Store::instance().close();
    {
        OtherStation other;
        QCOMPARE(other.exec("ALTER TABLE TDNIETOS DROP COLUMN _own"), SQLITE_OK);
    }
    QCOMPARE(marks(), (QList<bool>{false, false}));
    nietos.SetRecordOrder();
    QCOMPARE(nietos.Next(), Benign);
    QCOMPARE(db::markOwnRow(nietos), Benign);
    QCOMPARE(marks(), (QList<bool>{true, false}));
}

void StorageTest::everyWriteCarriesTheMarkOfItsChange_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("a record added") << "insert";
    QTest::newRow("a record added as its form opened, written over") << "over pre-added";
    QTest::newRow("a record changed") << "update";
    QTest::newRow("one field") << "one field";
    QTest::newRow("several fields") << "several fields";
    QTest::newRow("a child cleared by its parent's change") << "cascade";
    QTest::newRow("a field filled from the linked record") << "filled";
    QTest::newRow("a scratch row: none") << "scratch";
}

// Whatever way a record's row is written, it carries who wrote it (this data folder
// of this computer) and when, and its table is noted as written by that writer
// then: the account of what a copy from elsewhere lacks reads nothing else. The
// rows of scratch tables are no record and carry none.
void StorageTest::everyWriteCarriesTheMarkOfItsChange()
{
    QFETCH(QString, write);
    test::Fixture fixture;
    const auto clock = qScopeGuard([] { db::setNowForTests({}); });
    const QDateTime earlier(QDate(2027, 3, 1), QTime(9, 0)), now(QDate(2027, 3, 2), QTime(18, 30));
    db::setNowForTests(earlier);
    db::Table* table = &TDPADRES;
    if (write == QLatin1String("over pre-added")) {
        QCOMPARE(padres().PrimeRecord(), Benign);
        db::setNowForTests(now);
        ZPA::NOMBRE = "Nuevo";
        ZPA::ESTADO = "A";
        QCOMPARE(padres().Insert(), Benign);
    } else if (write == QLatin1String("cascade")) {
        addParent("Nombre");
        TDNIETOS.clear();
        ZNI::PADRETEXTO = "Nombre";
        QCOMPARE(TDNIETOS.access().Insert(), Benign);
        QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
        db::setNowForTests(now);
        ZPA::NOMBRE = "Otro";
        QCOMPARE(TDPADRES.relate().Update(test::versionNow(TDPADRES.access())), Benign);
        table = &TDNIETOS;
    } else if (write == QLatin1String("filled")) {
        addParent("Padre", 5);
        addChild(1, 0);
        db::setNowForTests(now);
        QCOMPARE(db::fillEmptyFromLinked(ZHI::CANTIDAD, ZHI::PADRE, ZPA::CODIGO, ZPA::TIPO), 1);
        table = &TDHIJOS;
    } else if (write == QLatin1String("scratch")) {
        test::SCRATCHFILE = "temporal.tps";
        ZSC::DESCRIPCION = "uno";
        QCOMPARE(TDSCRATCH.access().Insert(), Benign);
        table = &TDSCRATCH;
    } else {
        db::setNowForTests(write == QLatin1String("insert") ? now : earlier);
        addParent("Original");
        QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
        db::setNowForTests(now);
        ZPA::ESTADO = "B";
        ZPA::VALOR = db::Dec(25);
        db::Field* both[] = {&ZPA::ESTADO, &ZPA::VALOR};
        if (write == QLatin1String("update"))
            QCOMPARE(padres().Update(test::versionNow(padres())), Benign);
        else if (write == QLatin1String("one field"))
            QCOMPARE(padres().TryUpdateField(ZPA::ESTADO, test::versionNow(padres())), Benign);
        else if (write == QLatin1String("several fields"))
            QCOMPARE(padres().TryUpdateFields(both, test::versionNow(padres())), Benign);
    }
    QVERIFY(fixture.port().isEmpty());

    sqlite3* db = db::Store::instance().handle();
    const auto number = [db](const QByteArray& sql, const QString& text = {}) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        const QByteArray bound = text.toUtf8();
        if (!text.isNull())
            sqlite3_bind_text(s, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
        const qint64 n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    };
    const QByteArray from = table->access().sqlTable().toUtf8();
    const qint64 writer = number("SELECT _by FROM " + from + " ORDER BY _row DESC");
    const qint64 moment = number("SELECT _at FROM " + from + " ORDER BY _row DESC");
    if (write == QLatin1String("scratch")) {
        QCOMPARE(writer, 0);
        QCOMPARE(moment, 0);
        QCOMPARE(number("SELECT count(*) FROM _keln_changes WHERE tbl=?", table->label()), 0);
        return;
    }
    QCOMPARE(moment, now.toMSecsSinceEpoch());
    // one writer, this opening of the data
    QCOMPARE(number("SELECT count(*) FROM _keln_writers WHERE n=" + QByteArray::number(writer), QString()), 1);
    QVERIFY(db::writerIdentity() != db::writerIdentity());
    QCOMPARE(number("SELECT at FROM _keln_changes WHERE tbl=? AND writer=" + QByteArray::number(writer),
                    table->label()),
             now.toMSecsSinceEpoch());
}

// One opening of the data is one writer, whatever its writes meet meanwhile: a
// transaction rolled back, a change refused as another station's (message 7) or a
// write refused by a rule. The next opening is another writer.
void StorageTest::writerLastsTheOpeningOfTheData()
{
    test::Fixture fixture;
    const auto writerOf = [](const char* name) {
        return test::firstRowText((QByteArray("SELECT _by FROM TDPADRES WHERE NOMBRE='") + name + "'").constData()).value(0);
    };
    addParent("Uno");
    const QString first = writerOf("Uno");
    QVERIFY(!first.isEmpty() && first != QLatin1String("0"));
    {
        db::Transaction undone;
        addParent("Deshecho");
        undone.rollback();
    }
    TDPADRES.clear();
    ZPA::CODIGO = 1;
    db::VersionRead read;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO, read), Benign);
    {
        OtherStation other;
        QCOMPARE(other.exec("UPDATE TDPADRES SET NOMBRE='Ajeno', _ver=_ver+1 WHERE CODIGO=1"), SQLITE_OK);
    }
    ZPA::NOMBRE = "Mío";
    QCOMPARE(padres().UpdateFromForm(read), Notify);
    QVERIFY(fixture.port().last().text.startsWith(QStringLiteral("Este registro fue modificado por otra estación. Los cambios")));
    ZPA::ESTADO = "Z";   // refused by its rule
    QCOMPARE(padres().TryUpdate(test::versionNow(padres())), Notify);
    addParent("Dos");
    QCOMPARE(writerOf("Dos"), first);
    QCOMPARE(test::firstRowText("SELECT count(*) FROM _keln_writers"), QStringList{QStringLiteral("1")});
    db::Store::instance().close();
    addParent("Tres");
    QVERIFY(writerOf("Tres") != first);
    QCOMPARE(test::firstRowText("SELECT count(*) FROM _keln_writers"), QStringList{QStringLiteral("2")});
    // The new writer writes a row of the one before as it stands: nothing moves,
    // neither its version nor its mark, whole or as a field set.
    const char* const marks = "SELECT _ver, _by, _at FROM TDPADRES WHERE NOMBRE='Dos'";
    const QStringList asStood = test::firstRowText(marks);
    TDPADRES.clear();
    ZPA::NOMBRE = "Dos";
    QCOMPARE(padres().Fetch(ZPA::PORNOMBRE), Benign);
    QCOMPARE(padres().Update(test::versionNow(padres())), Benign);
    db::Field* const name[] = {&ZPA::NOMBRE};
    QCOMPARE(padres().TryUpdateFields(name, test::versionNow(padres())), Benign);
    QCOMPARE(test::firstRowText(marks), asStood);
}

// Several fields go in one write: all of them or, when one value is refused or the
// record changed elsewhere, none.
void StorageTest::severalFieldsWrittenTogether()
{
    test::Fixture fixture;
    addParent("Original");
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    ZPA::ESTADO = "B";
    ZPA::VALOR = db::Dec(25);
    ZPA::NOMBRE = "No escrito";
    db::Field* both[] = {&ZPA::ESTADO, &ZPA::VALOR};
    QCOMPARE(padres().TryUpdateFields(both, test::versionNow(padres())), Benign);
    ZPA::ESTADO = "Z";   // refused by its rule: the value beside it stays unwritten too
    ZPA::VALOR = db::Dec(7);
    QCOMPARE(padres().TryUpdateFields(both, test::versionNow(padres())), Notify);
    ZPA::ESTADO = "A";
    QCOMPARE(padres().TryUpdateField(ZPA::ESTADO, test::versionNow(padres())), Benign);   // the version followed the first write
    const db::VersionRead read = test::versionNow(padres());
    {
        OtherStation other;
        QCOMPARE(other.exec("UPDATE TDPADRES SET _ver=_ver+1 WHERE CODIGO=1"), SQLITE_OK);
    }
    ZPA::ESTADO = "B";
    QCOMPARE(padres().TryUpdateFields(both, read), Notify);
    QVERIFY(fixture.port().isEmpty());
    TDPADRES.clear();
    ZPA::CODIGO = 1;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    QCOMPARE(ZPA::ESTADO.get(), QStringLiteral("A"));
    QCOMPARE(ZPA::VALOR.get(), db::Dec(25));
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Original"));
}

void StorageTest::readOnlyDatabaseStillReads_data()
{
    QTest::addColumn<bool>("openedAtStart");
    QTest::newRow("opened by the first table read") << false;
    // the start-up opens it to remove what died forms left: the first table read says it all the same
    QTest::newRow("opened by the start-up") << true;
}

void StorageTest::readOnlyDatabaseStillReads()
{
    QFETCH(bool, openedAtStart);
    test::Fixture fixture;
    addParent("Leído");
    db::Store::instance().close();
    const QString path = fixture.path(QString::fromLatin1(db::Store::kDatabaseFile));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    db::Store::setWritableCheck([](const QString&) { return false; });   // also for the superuser
    if (openedAtStart) {
        QCOMPARE(db::removePreAddedLeftovers(), 0);
        QVERIFY(fixture.port().messages().isEmpty());
    }
    ZPA::CODIGO = 1;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Leído"));
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Acceso Denegado"));
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("No pudo obtener acceso de escritura en los padres, intentante Solo-Lectura."));
    QCOMPARE(hijos().Records(), 0);   // a table it never had reads as empty
    ZPA::NOMBRE = "Cambio";
    QCOMPARE(padres().Update(test::versionNow(padres())), Notify);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Registro no fue Actualizado"));
    db::Store::instance().close();
    db::Store::setWritableCheck(nullptr);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void StorageTest::journalOfAReadOnlySessionNeverBlocksSaves_data()
{
    QTest::addColumn<QString>("left");
    // what the database's journal files are when the database can be written again
    QTest::newRow("both made by a read-only session") << "read-only session";
    QTest::newRow("a log holding rows, made read-only") << "log with rows";
    QTest::newRow("a log holding rows that stays read-only") << "log stays read-only";
}

// A session that could only read leaves its journal files unwritable: once the
// database can be written again, they no longer stand in the way of a save, a log
// that holds rows keeps them, and one that cannot be put right is named.
void StorageTest::journalOfAReadOnlySessionNeverBlocksSaves()
{
    QFETCH(QString, left);
    test::Fixture fixture;
    const auto restore = qScopeGuard([] {
        db::Store::instance().close();
        db::Store::setWritableCheck(nullptr);
    });
    // the permissions decide, as they do for anyone but the superuser
    db::Store::setWritableCheck([](const QString& path) {
        return bool(QFile::permissions(path) & QFileDevice::WriteOwner)
            && !(path.endsWith(QLatin1String("-wal")) && QFile::exists(path + QLatin1String(".stays")));
    });
    addParent("Uno");
    addParent("Dos");
    const QString path = fixture.path(QString::fromLatin1(db::Store::kDatabaseFile));
    const QString log = path + QStringLiteral("-wal");
    const QString index = path + QStringLiteral("-shm");
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    const QFileDevice::Permissions writable = readOnly | QFileDevice::WriteOwner;
    if (left == QLatin1String("read-only session")) {
        db::Store::instance().close();
        QVERIFY(QFile::setPermissions(path, readOnly));
        ZPA::CODIGO = 1;
        QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
        QVERIFY(db::Store::instance().isReadOnly());
        db::Store::instance().close();
        QVERIFY(QFile::exists(index));
        QVERIFY(!(QFile::permissions(index) & QFileDevice::WriteOwner));
        QVERIFY(QFile::setPermissions(path, writable));
    } else {
        // a program that could write died with its last rows in the log, and the
        // log was made read-only since: its copy is what the next start finds
        QTemporaryDir copy;
        for (const QString& file : {path, log})
            QVERIFY(QFile::copy(file, copy.filePath(QFileInfo(file).fileName())));
        QVERIFY(QFileInfo(copy.filePath(QFileInfo(log).fileName())).size() > 0);
        db::Store::instance().close();
        QFile::remove(path);
        for (const QString& file : {path, log})
            QVERIFY(QFile::copy(copy.filePath(QFileInfo(file).fileName()), file));
        QVERIFY(QFile::setPermissions(log, readOnly));
        if (left == QLatin1String("log stays read-only")) {
            QFile stays(log + QStringLiteral(".stays"));
            QVERIFY(stays.open(QIODevice::WriteOnly));
        }
    }
    fixture.port().clear();

    const db::Store::OpenResult opened = db::Store::instance().open();
    if (left == QLatin1String("log stays read-only")) {
        QCOMPARE(opened, db::Store::OpenResult::CannotOpen);
        // the reason message 23 gives, in the user's language
        QCOMPARE(db::Store::instance().lastError(),
                 QStringLiteral("el archivo %1, que dejó una sesión de solo lectura, no se puede grabar").arg(log));
        QVERIFY(QFile::exists(log));   // never removed: it holds rows
        return;
    }
    QCOMPARE(opened, db::Store::OpenResult::Opened);
    for (const QString& journal : {log, index})
        QVERIFY2(!QFile::exists(journal) || (QFile::permissions(journal) & QFileDevice::WriteOwner), qPrintable(journal));
    QCOMPARE(namesAlong(ZPA::PORNOMBRE), (QStringList{"Dos", "Uno"}));   // the log's rows are there
    addParent("Tres");
    QVERIFY(fixture.port().isEmpty());
}

// After a close, the database file alone holds every row: no statement is left
// open to keep the connection alive, and the log is folded in and gone.
void StorageTest::closingLeavesTheDatabaseFileAlone()
{
    test::Fixture fixture;
    QTest::failOnWarning(QRegularExpression(QStringLiteral("statement still open")));
    for (const char* name : {"Uno", "Dos", "Tres"})
        addParent(name);
    addChild(1, 5);
    QCOMPARE(namesAlong(ZPA::PORNOMBRE), (QStringList{"Dos", "Tres", "Uno"}));   // statements kept for reading
    db::View view(TDPADRES);
    view.setOrder(&ZPA::PORNOMBRE);
    QCOMPARE(view.first(2).size(), 2);   // a page read along the key, its statement kept
    QCOMPARE(view.count(), 3);
    ZPA::CODIGO = 2;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);   // a read left where it stopped
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("dalmora.db-wal"))));

    db::Store::instance().close();
    for (const char* journal : {"dalmora.db-wal", "dalmora.db-shm"})
        QVERIFY2(!QFile::exists(fixture.path(QLatin1String(journal))), journal);
    QTemporaryDir copy;
    QVERIFY(QFile::copy(fixture.path(QStringLiteral("dalmora.db")), copy.filePath(QStringLiteral("dalmora.db"))));
    QCOMPARE(test::readFromOutside(copy.path(), QStringLiteral("SELECT NOMBRE FROM TDPADRES ORDER BY _row")),
             (QStringList{"Uno", "Dos", "Tres"}));
    QCOMPARE(test::readFromOutside(copy.path(), QStringLiteral("SELECT count(*) FROM TDHIJOS")), QStringList{"1"});
}

// The standard sqlite3 shell reads the keys of a data folder once it loads the
// program's sort order, built beside the program's libraries; without it, it
// cannot even check the database.
void StorageTest::sqliteShellChecksTheDatabaseWithTheExtension()
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QVERIFY2(!shell.isEmpty(), "sqlite3 is missing: run scripts/setup");
    const QString extension = QCoreApplication::applicationDirPath() + QStringLiteral("/kelncollation");
    QVERIFY(QFileInfo::exists(extension + QStringLiteral(".so")));
    test::Fixture fixture;
    for (const char* name : {"Ñandú", "nube", "Ánfora", "ancla", "Oso"})
        addParent(name);
    addChild(1, 5, "Uno");
    db::Store::instance().close();
    const QString database = fixture.path(QString::fromLatin1(db::Store::kDatabaseFile));
    const auto run = [&](const QStringList& arguments) {
        QProcess sqlite;
        sqlite.start(shell, arguments);
        if (!sqlite.waitForFinished(test::kPatienceWithAnotherProgramMs))
            return QStringLiteral("no answer");
        return QString::fromUtf8(sqlite.readAllStandardOutput() + sqlite.readAllStandardError()).trimmed();
    };
    QCOMPARE(run({QStringLiteral("-cmd"), QStringLiteral(".load ") + extension, database,
                  QStringLiteral("PRAGMA integrity_check")}),
             QStringLiteral("ok"));
    QCOMPARE(run({QStringLiteral("-cmd"), QStringLiteral(".load ") + extension, database,
                  QStringLiteral("SELECT NOMBRE FROM TDPADRES ORDER BY NOMBRE COLLATE KELN")}),
             QStringLiteral("ancla\nÁnfora\nnube\nÑandú\nOso"));
    QVERIFY(run({database, QStringLiteral("PRAGMA integrity_check")}).contains(QLatin1String("no such collation")));
}

// A program that stays idle after writing folds the log into the database, so a
// crash leaves no long log behind and a copy of the database file alone, taken while
// the program runs, holds what was saved.
void StorageTest::idleProgramFoldsTheLogIn()
{
    test::Fixture fixture;
    db::Store::setIdleCheckpointDelay(0);
    const auto usual = qScopeGuard([] { db::Store::setIdleCheckpointDelay(db::Store::kIdleCheckpointMs); });
    addParent("Guardado");
    const QString log = fixture.path(QStringLiteral("dalmora.db-wal"));
    QVERIFY(QFileInfo(log).size() > 0);
    QTRY_COMPARE(QFileInfo(log).size(), 0);
    QVERIFY(db::Store::instance().isOpen());
    QTemporaryDir copy;
    QVERIFY(test::copyDatabaseAlone(fixture.folder(), copy.path()));
    QCOMPARE(test::readFromOutside(copy.path(), QStringLiteral("SELECT NOMBRE FROM TDPADRES")), QStringList{"Guardado"});
}

void StorageTest::scratchTableFollowsItsVariable()
{
    test::Fixture fixture;
    db::FileManager& scratch = TDSCRATCH.access();
    test::SCRATCHFILE = "temporal.tps";
    QCOMPARE(scratch.Open(), Benign);
    ZSC::DESCRIPCION = "uno";
    QCOMPARE(scratch.Insert(), Benign);
    scratch.Close();
    test::SCRATCHFILE = "tmplibro.tps";
    QCOMPARE(scratch.Open(), Benign);
    QCOMPARE(scratch.Records(), 0);   // another file
    scratch.Close();
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("temporal.tps"))));
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("tmplibro.tps"))));
    QCOMPARE(TDSCRATCH.displayName(), QStringLiteral("tmplibro.tps"));
    test::SCRATCHFILE = "temporal.tps";
    QCOMPARE(scratch.Open(), Benign);
    QCOMPARE(scratch.Records(), 1);
    scratch.Close();
}

void StorageTest::textFileTable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("whole");
    const QByteArray longLine = QByteArray(255, 'a') + QByteArray(255, 'b') + QByteArray(40, 'c');
    QTest::newRow("two lines, CRLF") << QByteArray("uno\r\ndos\r\n") << QStringList{"uno", "dos"}
                                     << QStringList{"", ""} << QStringList{"uno", "dos"};
    QTest::newRow("no final newline, empty line kept") << QByteArray("a\n\nb") << QStringList{"a", "", "b"}
                                                       << QStringList{"", "", ""} << QStringList{"a", "", "b"};
    QTest::newRow("longer than 510: fields cut, the line whole, not merged")
        << (longLine + "\nsiguiente\n") << QStringList{QString(255, 'a'), "siguiente"}
        << QStringList{QString(255, 'b'), ""} << QStringList{QString::fromLatin1(longLine), "siguiente"};
    // 0x80-0x9F are letters and signs in Windows-1252, control codes in Latin-1
    QTest::newRow("not UTF-8: Windows-1252") << QByteArray("Puerto Pe\xF1" "a \x80 \x93" "7\xBA\x94\r\n")
                                              << QStringList{"Puerto Peña € “7º”"} << QStringList{""}
                                              << QStringList{"Puerto Peña € “7º”"};
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBFPe\xC3\xB1" "a\n") << QStringList{"Peña"}
                                     << QStringList{""} << QStringList{"Peña"};
    QTest::newRow("UTF-16 with mark") << QByteArray("\xFF\xFEP\0e\0\xF1\0a\0\r\0\n\0", 14) << QStringList{"Peña"}
                                      << QStringList{""} << QStringList{"Peña"};
    QTest::newRow("empty file") << QByteArray() << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("CR alone ends a line, as CR LF and LF do") << QByteArray("a\rb\r\nc\nd\r") << QStringList{"a", "b", "c", "d"}
                                                           << QStringList{"", "", "", ""} << QStringList{"a", "b", "c", "d"};
    QTest::newRow("not UTF-8 as a whole: each line on its own")
        << QByteArray("Pe\xC3\xB1" "a\r\nPe\xF1" "a\r\n") << QStringList{"Peña", "Peña"} << QStringList{"", ""}
        << QStringList{"Peña", "Peña"};
    QTest::newRow("a NUL in the first 64 KiB: no text, no lines")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringList{} << QStringList{} << QStringList{};
}

void StorageTest::textFileTable()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, whole);
    test::Fixture fixture;
    QFile file(fixture.path(QStringLiteral("gps.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    test::TEXTFILE = "gps.txt";
    db::FileManager& text = TDTEXTO.access();
    QCOMPARE(text.Open(), Benign);
    text.SetRecordOrder();
    QStringList a;
    QStringList b;
    QStringList lines;
    while (text.Next() == Benign) {
        a << ZTX::CAMPO1.get();
        b << ZTX::CAMPO2.get();
        lines << text.currentLine();
    }
    QCOMPARE(a, first);
    QCOMPARE(b, second);
    QCOMPARE(lines, whole);
    QCOMPARE(text.currentLine(), QString());
    QCOMPARE(text.Records(), first.size());
    text.Close();
    test::TEXTFILE = "missing.txt";
    text.SetRecordOrder();
    QCOMPARE(text.Next(), Notify);   // a missing file reads as empty
}

void StorageTest::textFileWrittenAgainWithinItsMomentIsReadAgain_data()
{
    test::DiskUnderTest::addRows();
}

// A GPS program writes its export again under the same name, other places in as
// many bytes, while the import window still holds the file as it read it: on every
// disk, the next reading gives the new places, whether the new file got the very
// time the disk gave the first (as quick writes get on a disk that keeps seconds or
// two, or as a copy keeping its source's time gets) or another of that second.
void StorageTest::textFileWrittenAgainWithinItsMomentIsReadAgain()
{
    KELN_DISK_UNDER_TEST(disk);
    const QByteArray before = "Puerto Viejo;S34 35 12 W58 22 33\r\n";
    const QByteArray after = "Isla Martin ;S34 36 00 W58 23 00\r\n";
    QCOMPARE(after.size(), before.size());
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    for (const qint64 shift : {qint64(0), qint64(400'000'000)}) {
        const QString path = QDir(disk.folder()).filePath(QStringLiteral("gps%1.txt").arg(shift));
        write(path, before);
        const db::TextFileContent first = db::readTextFile(path);
        QCOMPARE(first.line(0), QString::fromLatin1(before.chopped(2)));
        struct stat kept {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &kept), 0);
        write(path, after);
        // the time read, or another of its second (below the even second a FAT disk keeps)
        struct timespec times[2] = {{0, UTIME_OMIT}, kept.st_mtim};
        times[1].tv_nsec += times[1].tv_nsec < 500'000'000 ? shift : -shift;
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        QCOMPARE(db::readTextFile(path).line(0), QString::fromLatin1(after.chopped(2)));
        QCOMPARE(first.line(0), QString::fromLatin1(before.chopped(2)));   // what a window holds stays as it read it
    }
}

void StorageTest::buffersAndPositionsSaveAndRestore()
{
    test::Fixture fixture;
    for (const char* n : {"a", "b", "c"})
        addParent(n);
    padres().SetKey(ZPA::PORNOMBRE);
    QCOMPARE(padres().Next(), Benign);
    const int saved = padres().SaveFile();
    ZPA::CODIGO = 3;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);   // a nested use
    padres().SetKey(ZPA::PORCODIGO);
    padres().Next();
    padres().RestoreFile(saved);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("a"));
    QCOMPARE(padres().Next(), Benign);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("b"));

    const int buffer = padres().SaveBuffer();
    TDPADRES.clear();
    padres().RestoreBuffer(buffer);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("b"));
}

void StorageTest::damagedIndexIsRebuilt_data()
{
    QTest::addColumn<bool>("throughAView");
    QTest::newRow("a lookup") << false;
    QTest::newRow("a list's page") << true;
}

void StorageTest::damagedIndexIsRebuilt()
{
    QFETCH(bool, throughAView);
    test::Fixture fixture;
    for (int i = 0; i < 300; ++i)
        addParent(qPrintable(QStringLiteral("barco %1").arg(i, 4, 10, QLatin1Char('0'))));
    db::Store::instance().close();
    // Damage the pages of the name index only.
    const QString path = fixture.path(QString::fromLatin1(db::Store::kDatabaseFile));
    {
        OtherStation other;
        other.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(other.db, "SELECT rootpage FROM sqlite_master WHERE name='TDPADRES_PORNOMBRE'", -1, &s,
                           nullptr);
        QCOMPARE(sqlite3_step(s), SQLITE_ROW);
        const int root = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(other.db, "PRAGMA page_size", -1, &s, nullptr);
        sqlite3_step(s);
        const int pageSize = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(qint64(root - 1) * pageSize + 8);
        file.write(QByteArray(64, '\xFF'));
    }
    fixture.port().clear();
    TDPADRES.clear();
    ZPA::NOMBRE = "barco 0150";
    if (throughAView) {
        db::View view(TDPADRES);
        view.setOrder(&ZPA::PORNOMBRE);
        const QList<db::View::Row> rows = view.from({db::Cell{0, QStringLiteral("barco 0150")}}, 2);
        QCOMPARE(rows.size(), 2);
        view.load(rows.first());
        QVERIFY(!view.failed());
    } else {
        QCOMPARE(padres().Fetch(ZPA::PORNOMBRE), Benign);
    }
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Los padres : Clave inválida. Clave debe ser reconstruida.")});
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("barco 0150"));
    OtherStation other;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(other.db, "PRAGMA integrity_check", -1, &s, nullptr);
    QCOMPARE(sqlite3_step(s), SQLITE_ROW);
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))), QStringLiteral("ok"));
    sqlite3_finalize(s);
}

KELN_TEST_GUILESS_MAIN(StorageTest)
#include "tst_storage.moc"
