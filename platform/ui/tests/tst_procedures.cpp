// Procedures of libraries a program loads once it runs: a name not registered yet
// asks where procedures come from, once; one registered never asks; a name still
// missing after the libraries came is said not to be built, and nothing is asked
// again.
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"

#include <QTest>

namespace {

QStringList ran;

void YaCargada() { ran << QStringLiteral("YaCargada"); }
void CargadaDespues() { ran << QStringLiteral("CargadaDespues"); }

} // namespace

class ProceduresTest : public QObject {
    Q_OBJECT
private slots:
    void librariesLoadedOnceAsked_data();
    void librariesLoadedOnceAsked();
};

void ProceduresTest::librariesLoadedOnceAsked_data()
{
    QTest::addColumn<QStringList>("asked");    // procedures started, in turn
    QTest::addColumn<QStringList>("ran");      // those that ran
    QTest::addColumn<int>("loads");            // times the libraries were loaded
    QTest::addColumn<int>("notBuilt");         // messages 24
    QTest::newRow("registered: nothing loaded") << QStringList{"YaCargada", "YaCargada"}
                                                << QStringList{"YaCargada", "YaCargada"} << 0 << 0;
    QTest::newRow("not yet registered: loaded, then run")
        << QStringList{"CargadaDespues", "CargadaDespues", "YaCargada"}
        << QStringList{"CargadaDespues", "CargadaDespues", "YaCargada"} << 1 << 0;
    QTest::newRow("missing after the load: not built, never loaded again")
        << QStringList{"NoExiste", "CargadaDespues", "NoExiste"} << QStringList{"CargadaDespues"} << 1 << 2;
}

void ProceduresTest::librariesLoadedOnceAsked()
{
    QFETCH(QStringList, asked);
    QFETCH(QStringList, ran);
    QFETCH(int, loads);
    QFETCH(int, notBuilt);
    test::Fixture fixture;
    ::ran.clear();
    ui::registerProcedure("YaCargada", &YaCargada);
    // each row starts before the later library's load
    static int row = 0;
    const QByteArray later = "CargadaDespues" + QByteArray::number(++row);
    int loaded = 0;
    ui::setProcedureSource([&] {
        ++loaded;
        ui::registerProcedure(later.constData(), &CargadaDespues);
    });
    for (QString name : asked) {
        if (name == QLatin1String("CargadaDespues"))
            name = QString::fromLatin1(later);
        ui::callProcedure(name);
    }
    ui::setProcedureSource({});
    QCOMPARE(::ran, ran);
    QCOMPARE(loaded, loads);
    QCOMPARE(fixture.port().captions().count(QStringLiteral("Procedimiento no definido")), notBuilt);
}

KELN_TEST_MAIN(ProceduresTest)
#include "tst_procedures.moc"
