// Every printout of a voyage gives its durations by one rule: a minute counts once
// it is over. A voyage sailed live, its stamps with seconds: the first leg leaves
// Tigre at 09:00:23 and arrives at Colonia at 12:00:00 (2 h 59 min 36 s: 2.59,
// never 3.00); the second leaves at 15:00:50 and is back at 18:00:00 (2 h 59 min
// 10 s: 2.59). Under way 2.59 + 2.59 = 5.58; from the first departure to the last
// arrival 8 h 59 min 37 s: 8 h 59, never 9 h. The hour meter runs 2.10 and 2.20
// (engine 4.30), so that no other figure reads as a duration.
#include "testsupport/test_main.h"
#include "voyage_measure_fleet.h"

#include "testsupport/fixture.h"

#include <QTest>

using namespace measurefleet;

class PrintedDurationsTest : public QObject {
    Q_OBJECT
private slots:
    void sameRuleEverywhere_data();
    void sameRuleEverywhere();
};

namespace {

// Whether the texts hold these values one after the other ("a|b|c"), each without
// the blanks its picture pads it with.
bool holds(const QStringList& texts, const QString& sequence)
{
    const QStringList wanted = sequence.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + wanted.size() <= texts.size(); ++i) {
        qsizetype k = 0;
        while (k < wanted.size() && texts.at(i + k).trimmed() == wanted.at(k))
            ++k;
        if (k == wanted.size())
            return true;
    }
    return false;
}

} // namespace

void PrintedDurationsTest::sameRuleEverywhere_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("sequences");   // each printed one after the other somewhere
    QTest::newRow("Consumos of the voyage")
        << "ImprimirEstadTrav" << QStringList{"Colonia|701|2.59", "Tigre|702|2.59", "Totales:|5.58"};
    QTest::newRow("Consumos of the period")
        << "ImprimirEstadTravC" << QStringList{"701|2.59", "702|2.59", "0.86|5.58", "Totales del período:|5.58"};
    QTest::newRow("Ficha de Rol")
        << "ImprimirPlanilladeRolTravesia"
        << QStringList{"Colonia|17.25|2.59", "Tigre|17.25|2.59", "Totales de la travesía:|34.50|5.58"};
    QTest::newRow("crew lists of the period")
        << "ImprimirPlanilladeRolTravesiaC"
        << QStringList{"Colonia|17.25|2.59", "Tigre|17.25|2.59", "Totales de la travesía:|34.50|5.58"};
    QTest::newRow("printed logbook")
        << "ImprimirBitacoraNueva"
        << QStringList{"Colonia|2.59|Hrs. de travesía", "Tigre|2.59|Hrs. de travesía", "5.58|Hrs. totales"};
    QTest::newRow("printed logbook of the period")
        << "ImprimirBitacoraNuevaC"
        << QStringList{"Colonia|2.59|Hrs. de travesía", "Tigre|2.59|Hrs. de travesía", "5.58|Hrs. totales"};
    // the voyage's duration in days, hours and minutes (no whole day: blank)
    QTest::newRow("voyage summaries") << "ImprimirResumenTravesias"
                                      << QStringList{"Ida y vuelta|1|8|59", "Total de travesías:|1|8|59"};
    QTest::newRow("comparative table") << "ResumenComparativoAnual" << QStringList{"Días de travesías:|8hs"};
    // the chosen voyages' listings
    QTest::newRow("complete logbook") << "ListTravSeldeBitacoraCompleta"
                                      << QStringList{"12:00|Colonia|2.59", "18:00|Tigre|2.59", "Totales:|5.58"};
    QTest::newRow("Consumos of the chosen")
        << "ListTravSeldeEstadTravC" << QStringList{"701|2.59", "702|2.59", "Totales del período:|5.58"};
    QTest::newRow("crew lists of the chosen")
        << "ListTravSeldePlanilladeRolTravesiaC"
        << QStringList{"Colonia|17.25|2.59", "Tigre|17.25|2.59", "Totales de la travesía:|34.50|5.58"};
    QTest::newRow("summaries of the chosen") << "ListTravSeldeResumenTravesias"
                                             << QStringList{"Ida y vuelta|1|8|59", "Total de travesías:|1|8|59"};
}

void PrintedDurationsTest::sameRuleEverywhere()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, sequences);
    test::Fixture fixture;
    const Fleet f = addFleet();
    const qint32 v = addVoyage(f.alba, june(25), at(9, 0), "Ida y vuelta");
    addLeg({v, f.tigre, june(25), at(9, 0), f.colonia, june(25), at(12, 0), "100 117.25", "200.00 202.10", "20", "1",
            701, {june(25), db::timeOf(9, 0, 23)}});
    addLeg({v, f.colonia, june(25), at(15, 0), f.tigre, june(25), at(18, 0), "117.25 134.50", "202.10 204.30", "20",
            "1", 702, {june(25), db::timeOf(15, 0, 50)}});
    addCrew(v, f.ana, 1, 1, "Patrón");
    KELN3::MOD::DESDE = june(25);
    KELN3::MOD::HASTA = june(25);
    KELN3::MOD::CODLUG = 0;
    KELN3::MOD::CODRIO = 0;
    putVoyageInBuffer(v);   // the voyage's own listings print it, the period's its day,
    GLO::QUETRAV.clear();      // the chosen ones the set
    GLO::QUETRAV.add(v);
    GLO::QUETRAV.setTitle(QStringLiteral("Elegidas"));
    ui::callProcedure(procedure);
    QCOMPARE(fixture.printing().previews().size(), 1);
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    for (const QString& sequence : sequences)
        QVERIFY2(holds(texts, sequence), qPrintable(sequence + QStringLiteral(" in ") + texts.join(QLatin1Char('|'))));
}

KELN_TEST_MAIN(PrintedDurationsTest)
#include "tst_printed_durations.moc"
