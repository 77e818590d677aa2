#include "platform/db/file_manager.h"
#include "platform/db/one_transaction.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/db/view.h"
#include "platform/sys/error_manager.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/refused_reads.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTest>
#include <sqlite3.h>

using sys::Benign;
using sys::Notify;

namespace {

db::FileManager& padres() { return TDPADRES.access(); }

const QString kDamagedPadres = QStringLiteral(
    "Error: (El archivo de datos está dañado o no es una base de datos) al "
    "intentar acceder a %1.  Regresando a ventana anterior.");

void addParents(int count)
{
    padres().UseFile();   // the store open, for the transaction
    db::Transaction t;
    for (int i = 0; i < count; ++i) {
        TDPADRES.clear();
        ZPA::NOMBRE = QStringLiteral("barco %1").arg(i, 4, 10, QLatin1Char('0'));
        ZPA::ESTADO = "A";
        ZPA::VALOR = db::Dec(1);
        QCOMPARE(padres().Insert(), Benign);
    }
    QVERIFY(t.commit());
}

// The keys a table has in the database, by name.
QStringList keysOf(const db::Table& table)
{
    QStringList keys;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db::Store::instance().handle(),
                       "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? ORDER BY name", -1, &s, nullptr);
    const QByteArray label = table.label().toUtf8();
    sqlite3_bind_text(s, 1, label.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        keys << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return keys;
}

// What the user does next: a key pressed anywhere in the program.
void userPressesAKey()
{
    QObject anywhere;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(&anywhere, &press);
}

} // namespace

class DamagedReadsTest : public QObject {
    Q_OBJECT
private slots:
    void damagedTableSaysSoWhereverItIsRead_data();
    void damagedTableSaysSoWhereverItIsRead();
    void toldOnceUntilTheUserActs();
    void rowsBeforeTheDamageAreRead();
    void deleteOverChildrenItCannotReadIsRefused();
    void fileThatIsNoDatabaseSaysWhyInSpanish();
    void findTellsNoneFromUnreadable();
    void writesOverAFailedReadAreNotKept();
    void duplicateThatCannotBeNamedIsNoOtherError();
    void tablesThatCannotBeListedAreNeverReadAsEmpty();
};

void DamagedReadsTest::damagedTableSaysSoWhereverItIsRead_data()
{
    QTest::addColumn<QString>("read");
    QTest::newRow("reading along a key (Next)") << "Next";
    QTest::newRow("reading in record order (TryNext)") << "TryNext";
    QTest::newRow("a lookup by key (TryFetch)") << "TryFetch";
    QTest::newRow("a record read again by its position") << "TryReget";
    QTest::newRow("a list's page") << "page";
    QTest::newRow("a count of what a condition keeps") << "count";
    QTest::newRow("a total") << "sum";
}

// A table whose rows are damaged never reads as an empty one: the read fails, the
// user is told why in Spanish (the database's own words after it), and the keys of
// the table stay as they were: no rebuilding of sound keys over damaged rows.
void DamagedReadsTest::damagedTableSaysSoWhereverItIsRead()
{
    QFETCH(QString, read);
    test::Fixture fixture;
    addParents(20);
    const QStringList keys = keysOf(TDPADRES);
    test::damageTable(TDPADRES);

    db::View view(TDPADRES);
    view.setOrder(&ZPA::PORNOMBRE);
    bool failed = false;
    if (read == QLatin1String("Next")) {
        padres().SetKey(ZPA::PORNOMBRE);
        failed = padres().Next() != Benign && padres().readFailed();
    } else if (read == QLatin1String("TryNext")) {
        padres().SetRecordOrder();
        failed = padres().TryNext() != Benign && padres().readFailed();
    } else if (read == QLatin1String("TryFetch")) {
        ZPA::NOMBRE = "barco 0010";
        failed = padres().TryFetch(ZPA::PORNOMBRE) != Benign && padres().readFailed();
    } else if (read == QLatin1String("TryReget")) {
        db::Position p;
        p.rowid = 10;
        failed = padres().TryReget(p) != Benign && padres().readFailed();
    } else if (read == QLatin1String("page")) {
        failed = view.first(10).isEmpty() && view.failed();
    } else if (read == QLatin1String("count")) {
        const db::String active(1, "A");
        view.addEquals(ZPA::ESTADO, active);
        failed = view.count() == 0 && view.failed();
    } else {
        failed = view.sum(ZPA::VALOR) == db::Dec() && view.failed();
    }
    QVERIFY(failed);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
    QCOMPARE(fixture.port().texts(), QStringList{kDamagedPadres.arg(QStringLiteral("los padres"))});
    QCOMPARE(keysOf(TDPADRES), keys);
}

// A read that fails again and again while the user does nothing (every row of a
// page looking into the damaged table) is told once; once the user acts, the next
// failing read is told again, as is the first one after the data is opened anew.
void DamagedReadsTest::toldOnceUntilTheUserActs()
{
    test::Fixture fixture;
    addParents(20);
    test::damageTable(TDPADRES);
    const auto lookUp = [] {
        for (int code = 1; code <= 10; ++code) {
            ZPA::CODIGO = code;
            QVERIFY(padres().TryFetch(ZPA::PORCODIGO) != Benign);
        }
    };
    lookUp();
    QCOMPARE(fixture.port().messages().size(), 1);
    lookUp();
    QCOMPARE(fixture.port().messages().size(), 1);
    userPressesAKey();
    lookUp();
    QCOMPARE(fixture.port().messages().size(), 2);
    db::Store::instance().close();
    lookUp();
    QCOMPARE(fixture.port().messages().size(), 3);
}

// A damaged page in the middle of a read: the rows before it are read, and the
// read then fails rather than ending there as if those were all.
void DamagedReadsTest::rowsBeforeTheDamageAreRead()
{
    test::Fixture fixture;
    addParents(300);
    test::damageTable(TDPADRES, test::Damage::LastPage);
    padres().SetKey(ZPA::PORNOMBRE);
    int read = 0;
    while (padres().TryNext() == Benign)
        ++read;
    QVERIFY(read > 0 && read < 300);
    QVERIFY(padres().readFailed());
    QVERIFY(!padres().GetEOF());
    QCOMPARE(fixture.port().texts(), QStringList{kDamagedPadres.arg(QStringLiteral("los padres"))});

    db::View view(TDPADRES);
    view.setOrder(&ZPA::PORNOMBRE);
    const QList<db::View::Row> rows = view.first(300);
    QCOMPARE(rows.size(), read);
    QVERIFY(view.failed());
}

// A delete whose cascade cannot read the children neither passes over them (they
// would stay behind without their parent) nor says it deleted: nothing goes.
void DamagedReadsTest::deleteOverChildrenItCannotReadIsRefused()
{
    test::Fixture fixture;
    addParents(2);
    const qint32 parent = ZPA::CODIGO;
    for (int i = 0; i < 20; ++i) {
        TDHIJOS.clear();
        ZHI::PADRE = parent;
        ZHI::NOMBRE = QStringLiteral("hijo %1").arg(i);
        QCOMPARE(TDHIJOS.access().Insert(), Benign);
    }
    TDNIETOS.access().UseFile();   // the other tables of the parent's relations made
    TDPUNTOS.access().UseFile();
    test::damageTable(TDHIJOS);
    ZPA::CODIGO = parent;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
    fixture.port().answerNo();   // "¿Desea intentar borrar nuevamente?"
    QVERIFY(TDPADRES.relate().Delete(false) != Benign);
    QCOMPARE(fixture.port().captions(),
             (QStringList{QStringLiteral("Error de Retribución"), QStringLiteral("Error en Borrar Registro")}));
    QCOMPARE(fixture.port().texts().first(), kDamagedPadres.arg(QStringLiteral("los hijos")));
    ZPA::CODIGO = parent;
    QCOMPARE(padres().Fetch(ZPA::PORCODIGO), Benign);
}

// The database's own English reason stays for a technician, after a sentence of ours.
void DamagedReadsTest::fileThatIsNoDatabaseSaysWhyInSpanish()
{
    test::Fixture fixture;
    QFile file(fixture.path(QString::fromLatin1(db::Store::kDatabaseFile)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    QVERIFY_THROWS_EXCEPTION(sys::FatalError, padres().UseFile());
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Acceso")});
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("El archivo de los padres no pudo ser abierto.  Error: El archivo de datos está dañado o "
                                        "no es una base de datos.  Pulse Aceptar para terminar "
                                        "el programa.")});
}

// The tri-state a caller asks for where "none" must not be taken from a failure.
void DamagedReadsTest::findTellsNoneFromUnreadable()
{
    test::Fixture fixture;
    addParents(3);
    ZPA::NOMBRE = "barco 0001";
    QCOMPARE(padres().TryFind(ZPA::PORNOMBRE), db::Found::Yes);
    ZPA::NOMBRE = "ninguno";
    QCOMPARE(padres().TryFind(ZPA::PORNOMBRE), db::Found::No);
    test::damageTable(TDPADRES);
    ZPA::NOMBRE = "barco 0001";
    QCOMPARE(padres().TryFind(ZPA::PORNOMBRE), db::Found::Unreadable);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
}

// Writes that go together, one of whose reads failed on the way (a child that
// could not be read, a counter taken for 0): none of them is kept, and the user
// is told that nothing was written, after the read's own message.
void DamagedReadsTest::writesOverAFailedReadAreNotKept()
{
    test::Fixture fixture;
    addParents(2);
    const qint64 before = padres().Records();
    const auto careless = [] {
        TDPADRES.clear();
        ZPA::NOMBRE = "antes de leer";
        ZPA::ESTADO = "A";
        if (padres().Insert() != Benign)
            return false;
        TDHIJOS.access().SetRecordOrder();
        (void)TDHIJOS.access().TryNext();   // taken for "no child" by a careless step
        TDPADRES.clear();
        ZPA::NOMBRE = "después de leer";
        ZPA::ESTADO = "A";
        return padres().Insert() == Benign;
    };
    TDHIJOS.access().UseFile();   // made before its reads are refused
    {
        const test::RefusedReads refused(TDHIJOS.label());
        QVERIFY(!db::writeTogether({&padres()}, careless));
    }
    QCOMPARE(padres().Records(), before);
    QCOMPARE(fixture.port().captions(),
             (QStringList{QStringLiteral("Error de Retribución"), QStringLiteral("Registro no fue Actualizado")}));
    QVERIFY(fixture.port().texts().last().contains(QStringLiteral("no se grabó nada")));
    // the same writes over reads that go well are kept
    QVERIFY(db::writeTogether({&padres()}, careless));
    QCOMPARE(padres().Records(), before + 2);
}

// An insert refused as a duplicate names the key it duplicates; when the rows
// that would name it cannot be read, the read says so and nothing else is said
// (no "Error en Agregar" with the database's English words).
void DamagedReadsTest::duplicateThatCannotBeNamedIsNoOtherError()
{
    test::Fixture fixture;
    addParents(2);
    TDPADRES.clear();
    ZPA::NOMBRE = "barco 0001";
    ZPA::ESTADO = "A";
    QCOMPARE(padres().Insert(), Notify);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error Clave Duplicada")});
    fixture.port().clear();

    const test::RefusedReads refused(TDPADRES.label(), ZPA::NOMBRE.name());
    TDPADRES.clear();
    ZPA::NOMBRE = "barco 0001";
    ZPA::ESTADO = "A";
    QCOMPARE(padres().Insert(), Notify);
    QVERIFY(padres().readFailed());
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
}

// The database's list of its tables cannot be read: a table is neither made anew
// nor, in a database that can only be read, taken for an empty one; the program
// cannot go on with its data and says why.
void DamagedReadsTest::tablesThatCannotBeListedAreNeverReadAsEmpty()
{
    test::Fixture fixture;
    addParents(3);
    db::Store::instance().close();
    db::Store::setWritableCheck([](const QString&) { return false; });
    const auto restore = qScopeGuard([] {
        db::Store::instance().close();
        db::Store::setWritableCheck(nullptr);
    });
    const test::RefusedReads refused(QStringLiteral("sqlite_master"));
    QVERIFY_THROWS_EXCEPTION(sys::FatalError, padres().UseFile());
    QCOMPARE(fixture.port().captions().last(), QStringLiteral("Error de Acceso"));
    QVERIFY(fixture.port().texts().last().startsWith(QStringLiteral("El archivo de los padres no pudo ser abierto.")));
}

KELN_TEST_GUILESS_MAIN(DamagedReadsTest)
#include "tst_damaged_reads.moc"
