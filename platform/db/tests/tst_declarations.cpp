/*
 * Checks what the test dictionary's declarations answer about themselves and how a table's record
 * buffer behaves. The tables and fields are globals, so a value assigned to a field goes straight
 * into its table's buffer. The tests that ask for file names or write to buffers first build a
 * test::Fixture; the one that reads only sizes, keys and positions does without.
 */
#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QTest>

// The declaration model, shown on the tests' own dictionary.
class DeclarationsTest : public QObject {
    Q_OBJECT
private slots:
    void fileNamesFollowTheThreeRules();
    void fieldsKeysAndMemos();
    void aliasesHaveTheirOwnBuffer();
    void buffersSaveAndRestore();
};

void DeclarationsTest::fileNamesFollowTheThreeRules()
{
    test::Fixture fixture;
    // Under Label the file name is in capitals with .TPS added, while the displayed name keeps its
    // own case. Under Given both are the same text.
    QCOMPARE(TDPADRES.fileRule(), db::FileRule::Label);
    QCOMPARE(TDPADRES.fileName(), QStringLiteral("TDPADRES.TPS"));
    QCOMPARE(TDPADRES.displayName(), QStringLiteral("TdPadres"));
    QCOMPARE(TDHIJOS.fileRule(), db::FileRule::Given);
    QCOMPARE(TDHIJOS.fileName(), QStringLiteral("tdhijos.tps"));
    QCOMPARE(TDHIJOS.displayName(), QStringLiteral("tdhijos.tps"));
    QCOMPARE(TDSCRATCH.fileRule(), db::FileRule::Variable);
    test::SCRATCHFILE = "uno.tps";
    QCOMPARE(TDSCRATCH.fileName(), QStringLiteral("uno.tps"));
    test::SCRATCHFILE = "otro.tps";   // taken each time it is asked
    QCOMPARE(TDSCRATCH.displayName(), QStringLiteral("otro.tps"));
    QCOMPARE(TDPUNTOS2.fileName(), QStringLiteral("tdpuntos.tps"));
    QCOMPARE(TDPUNTOS2.displayName(), QStringLiteral("tdpuntos.tps"));
    QVERIFY(TDTEXTO.isTextFile());
}

void DeclarationsTest::fieldsKeysAndMemos()
{
    QCOMPARE(TDPADRES.fields().size(), 7);
    QCOMPARE(TDPADRES.memos().size(), 1);
    QCOMPARE(TDPADRES.recordSize(), 4 + 30 + 4 + 1 + 3 + 4 + 4);
    QCOMPARE(ZPA::NOMBRE.label(), QStringLiteral("ZPA:NOMBRE"));
    QCOMPARE(ZPA::NOMBRE.shownAs(), QStringLiteral("ZPA:NOMBRE"));
    // Found by a lower-case name without the ZPA prefix. The cast gives both sides of QCOMPARE the
    // same pointer type.
    QCOMPARE(TDPADRES.field(u"notas"), static_cast<db::Field*>(&ZPA::NOTAS));
    QVERIFY(ZPA::PORCODIGO.isPrimary());
    QCOMPARE(ZPA::PORCODIGO.autoNumberPosition(), 1);
    // Positions count from 1, so 2 means that the number goes into the key's second component,
    // ORDEN, counted within each route.
    QCOMPARE(ZPU::PORRUTAORDEN.autoNumberPosition(), 2);
    QCOMPARE(ZPU::PORRUTAORDEN.numberedField(), static_cast<db::Field*>(&ZPU::ORDEN));
    QVERIFY(!ZPA::PORTIPO.isUnique());
    QVERIFY(ZTI::PORDESCRIPCION.isUnique() && !ZTI::PORDESCRIPCION.isPrimary());
    QVERIFY(ZHI::PORCANTIDAD.keepsEmpty());
    QVERIFY(!ZHI::PORCANTIDADLLENA.keepsEmpty());
    QVERIFY(ZSC::PORPRECIOD.components().first().descending);
    QCOMPARE(TDTEXTO.keys().size(), 0);
    QCOMPARE(TDTEXTO.recordSize(), 510);
    QCOMPARE(TDPADRES.autoNumberKey(), &ZPA::PORCODIGO);
}

void DeclarationsTest::aliasesHaveTheirOwnBuffer()
{
    test::Fixture fixture;
    QVERIFY(TDPUNTOS2.isAlias());
    QCOMPARE(&TDPUNTOS2.storage(), &TDPUNTOS);
    ZPU::NOMBRE = "Boya roja";
    // Written second: with one buffer for both tables the next line would read Faro.
    ZP2::NOMBRE = "Faro";
    QCOMPARE(ZPU::NOMBRE.get(), QStringLiteral("Boya roja"));
}

void DeclarationsTest::buffersSaveAndRestore()
{
    test::Fixture fixture;
    ZPA::CODIGO = 7;
    ZPA::NOMBRE = "Marejada";
    // 125 units with one decimal place make 12.5, the text expected after the restore.
    ZPA::VALOR = db::Dec::fromUnits(125, 1);
    ZPA::NOTAS = "  notas con blancos  ";
    const db::Record saved = TDPADRES.save();
    TDPADRES.clear();
    QVERIFY(TDPADRES.isClear());
    QCOMPARE(ZPA::NOMBRE.get(), QString());
    TDPADRES.restore(saved);
    QCOMPARE(ZPA::CODIGO.get(), 7);
    QCOMPARE(ZPA::VALOR.text(), QStringLiteral("12.5"));
    QCOMPARE(ZPA::NOTAS.get(), QStringLiteral("  notas con blancos  "));
    QCOMPARE(TDPADRES.save(), saved);
}

KELN_TEST_GUILESS_MAIN(DeclarationsTest)
#include "tst_declarations.moc"
