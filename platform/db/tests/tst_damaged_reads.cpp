#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/db/view.h"
#include "platform/sys/error_manager.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <sqlite3.h>

using sys::Benign;

namespace {

db::FileManager& padres() { return TDPADRES.access(); }

const QString kDamagedPadres = QStringLiteral(
    "Error: (El archivo de datos está dañado o no es una base de datos [database disk image is malformed]) al "
    "intentar acceder al registro de tabla %1 .  Regresando a ventana anterior.");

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
    QCOMPARE(fixture.port().texts(), QStringList{kDamagedPadres.arg(QStringLiteral("TdPadres"))});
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
    QCOMPARE(fixture.port().texts(), QStringList{kDamagedPadres.arg(QStringLiteral("TdPadres"))});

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
    QCOMPARE(fixture.port().texts().first(), kDamagedPadres.arg(QStringLiteral("tdhijos.tps")));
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
             QStringList{QStringLiteral("Archivo (TdPadres) no pudo ser abierto.  Error: El archivo de datos está dañado o "
                                        "no es una base de datos [file is not a database].  Press OK to end this "
                                        "application")});
}

KELN_TEST_GUILESS_MAIN(DamagedReadsTest)
#include "tst_damaged_reads.moc"
