/*
 * Looks up functions by name in the program's loadable modules through sys::moduleFunction and
 * checks both outcomes. Each data row gives a module, a function and whether the pair must
 * resolve; the test slot runs once per row and judges the pointer and the reason text together.
 * The functions found are compared, never called.
 */
#include "platform/sys/module.h"
#include "platform/sys/instance_channel.h"
#include "platform/ui/export_module.h"
#include "testsupport/test_main.h"

#include <QTest>

class ModulesTest : public QObject {
    Q_OBJECT
private slots:
    void functionsOfTheModules_data();
    void functionsOfTheModules();
};

void ModulesTest::functionsOfTheModules_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("function");
    // Values streamed into a row follow the order and types of these columns; QFETCH reads them
    // back by the same names and types.
    QTest::addColumn<bool>("found");
    QTest::newRow("the export's sheet writer") << QByteArray(ui::kExportModule) << QByteArray(ui::kSheetWriter) << true;
    QTest::newRow("the export's document writer") << QByteArray(ui::kExportModule) << QByteArray(ui::kDocumentWriter) << true;
    QTest::newRow("the socket's listener") << QByteArray(sys::kInstanceModule) << QByteArray(sys::kInstanceListener) << true;
    QTest::newRow("the socket's sender") << QByteArray(sys::kInstanceModule) << QByteArray(sys::kInstanceSender) << true;
    QTest::newRow("no such module") << QByteArray("dalmora_nowhere") << QByteArray("dalmora_listen") << false;
    // Unlike the row above, the module here is a real one, so the failure comes from the
    // function's name alone.
    QTest::newRow("no such function in a module") << QByteArray(ui::kExportModule) << QByteArray("dalmora_nothing") << false;
    // Only what a module exports is reached: its own helpers (ui::plainNumber)
    // stay inside it.
    QTest::newRow("a helper of a module") << QByteArray(ui::kExportModule) << QByteArray("_ZN2ui11plainNumberERK7QString") << false;
}

void ModulesTest::functionsOfTheModules()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, function);
    QFETCH(bool, found);
    QString reason;
    const QFunctionPointer resolved = sys::moduleFunction(module.constData(), function.constData(), &reason);
    // A mismatch ends the slot here, so each branch below can rely on the pointer agreeing with
    // the row.
    QCOMPARE(resolved != nullptr, found);
    if (found) {
        QVERIFY(reason.isEmpty());
        // asked again, the module loaded once gives the same function
        QVERIFY(sys::moduleFunction(module.constData(), function.constData()) == resolved);
    } else {
        // Either failure must name the module, even when only the function is lacking:
        // "dalmora_nothing" still has to give a reason holding ui::kExportModule.
        QVERIFY2(reason.contains(QString::fromLatin1(module)) && reason.contains(QLatin1String("reinstalarse")), qPrintable(reason));
    }
}

KELN_TEST_MAIN(ModulesTest)
#include "tst_modules.moc"
