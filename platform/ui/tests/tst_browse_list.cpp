#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/ui/browse_list.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QTableView>
#include <QTest>

using sys::Benign;

class BrowseListTest : public QObject {
    Q_OBJECT
private slots:
    void damagedLookupIsToldOncePerReading();
};

// Every row of a page looks its type up in a table whose rows are damaged: opening
// the list shows one box, not one a row; each reading the user asks for afterwards
// (a key) shows it once again.
void BrowseListTest::damagedLookupIsToldOncePerReading()
{
    test::Fixture fixture;
    for (int code = 1; code <= 3; ++code) {
        TDTIPOS.clear();
        ZTI::DESCRIPCION = QStringLiteral("tipo %1").arg(code);
        QCOMPARE(TDTIPOS.access().Insert(), Benign);
    }
    for (int i = 0; i < 40; ++i) {
        TDPADRES.clear();
        ZPA::NOMBRE = QStringLiteral("barco %1").arg(i, 2, 10, QLatin1Char('0'));
        ZPA::TIPO = i % 3 + 1;
        ZPA::ESTADO = "A";
        QCOMPARE(TDPADRES.access().Insert(), Benign);
    }
    test::damageTable(TDTIPOS);

    ui::BrowseList list(TDPADRES);
    list.setOrder(&ZPA::PORNOMBRE);
    list.addColumn(ZPA::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 100);
    list.addComputed(QStringLiteral("Tipo"), QStringLiteral("@s30"), 100, [] {
        const db::KeptFile kept(TDTIPOS.access());
        ZTI::CODIGO = ZPA::TIPO.get();
        return TDTIPOS.access().TryFetch(ZTI::PORCODIGO) == Benign ? ZTI::DESCRIPCION.get() : QString();
    });
    list.resize(400, 300);
    list.show();
    QVERIFY(list.rowCount() > 1);
    QCOMPARE(list.cellText(0, 0), QStringLiteral("barco 00"));
    const QString told = QStringLiteral(
        "Error: (El archivo de datos está dañado o no es una base de datos [database disk image is malformed]) al "
        "intentar acceder al registro de tabla TdTipos .  Regresando a ventana anterior.");
    QCOMPARE(fixture.port().texts(), QStringList{told});

    QTest::keyClick(list.tableView(), Qt::Key_End);
    QCOMPARE(list.cellText(list.rowCount() - 1, 0), QStringLiteral("barco 39"));
    QCOMPARE(fixture.port().texts(), (QStringList{told, told}));
}

KELN_TEST_MAIN(BrowseListTest)
#include "tst_browse_list.moc"
