#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"

#include <QtTest>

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
    QCOMPARE(TDPADRES.recordSize(), 4 + 30 + 2 + 1 + 3 + 4 + 4);
    QCOMPARE(TPA::NOMBRE.label(), QStringLiteral("TPA:NOMBRE"));
    QCOMPARE(TPA::NOMBRE.shownAs(), QStringLiteral("TPA:NOMBRE"));
    QCOMPARE(TDPADRES.field(u"notas"), static_cast<db::Field*>(&TPA::NOTAS));
    QVERIFY(TPA::PORCODIGO.isPrimary());
    QCOMPARE(TPA::PORCODIGO.autoNumberPosition(), 1);
    QCOMPARE(TPU::PORRUTAORDEN.autoNumberPosition(), 2);
    QCOMPARE(TPU::PORRUTAORDEN.numberedField(), static_cast<db::Field*>(&TPU::ORDEN));
    QVERIFY(!TPA::PORTIPO.isUnique());
    QVERIFY(TTI::PORDESCRIPCION.isUnique() && !TTI::PORDESCRIPCION.isPrimary());
    QVERIFY(THI::PORCANTIDAD.keepsEmpty());
    QVERIFY(!THI::PORCANTIDADLLENA.keepsEmpty());
    QVERIFY(TSC::PORPRECIOD.components().first().descending);
    QCOMPARE(TDTEXTO.keys().size(), 0);
    QCOMPARE(TDTEXTO.recordSize(), 510);
    QCOMPARE(TDPADRES.autoNumberKey(), &TPA::PORCODIGO);
}

void DeclarationsTest::aliasesHaveTheirOwnBuffer()
{
    test::Fixture fixture;
    QVERIFY(TDPUNTOS2.isAlias());
    QCOMPARE(&TDPUNTOS2.storage(), &TDPUNTOS);
    TPU::NOMBRE = "Boya roja";
    TP2::NOMBRE = "Faro";
    QCOMPARE(TPU::NOMBRE.get(), QStringLiteral("Boya roja"));
}

void DeclarationsTest::buffersSaveAndRestore()
{
    test::Fixture fixture;
    TPA::CODIGO = 7;
    TPA::NOMBRE = "Marejada";
    TPA::VALOR = db::Dec::fromUnits(125, 1);
    TPA::NOTAS = "  notas con blancos  ";
    const db::Record saved = TDPADRES.save();
    TDPADRES.clear();
    QVERIFY(TDPADRES.isClear());
    QCOMPARE(TPA::NOMBRE.get(), QString());
    TDPADRES.restore(saved);
    QCOMPARE(TPA::CODIGO.get(), 7);
    QCOMPARE(TPA::VALOR.text(), QStringLiteral("12.5"));
    QCOMPARE(TPA::NOTAS.get(), QStringLiteral("  notas con blancos  "));
    QCOMPARE(TDPADRES.save(), saved);
}

QTEST_GUILESS_MAIN(DeclarationsTest)
#include "tst_declarations.moc"
