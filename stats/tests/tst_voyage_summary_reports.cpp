// "Resúmen de travesías realizadas", plain and detailed: the voyage rows, the
// place or waterway filter, the closing block, the legs' entries.
#include "testsupport/test_main.h"
#include "voyage_measure_fleet.h"

#include "testsupport/fixture.h"

#include <QTest>

using namespace measurefleet;

class VoyageSummaryReportsTest : public QObject {
    Q_OBJECT
private slots:
    void rowsAndClosingBlock();
    void placeOrWaterway_data();
    void placeOrWaterway();
    void detailedEntries();
};

void VoyageSummaryReportsTest::rowsAndClosingBlock()
{
    test::Fixture fixture;
    addFleet();
    setJune();
    ui::callProcedure(QStringLiteral("ImprimirResumenTravesias"));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    // date, account, crew, days, hours, minutes, distance, engine, speed, fuel,
    // distance per fuel, fuel per hour, cost
    QCOMPARE(d.rows, (QList<QStringList>{
                         // its last leg has not arrived: no duration, and it adds nothing
                         {"19/06/2005", "Cruce a Colonia", "3", "", "", "", "30.00", "2.30", "12.00", "10.0", "3.00",
                          "4.00", "60.00"},
                         // from the real departure at 08:50; no engine time read
                         {"20/06/2005", "Vuelta", "0", "", "9", "10", "40.00", "0.00", "0.00", "12.5", "3.20", "",
                          "37.50"}}));
    const QStringList texts = allTexts(d);
    const qsizetype closing = texts.indexOf("Total de travesías:");
    QVERIFY(closing > 0);
    QCOMPARE(texts.mid(closing + 1, 10),
             (QStringList{"2", "9", "10", "70.00", "2.30", "28.00", "22.5", "3.11", "9.00", "97.50"}));
    QCOMPARE(texts.mid(closing + 11),
             (QStringList{"Tripulación promedio:", "2", "Promedio de gastos x travesía:", "48.75",
                          "Promedio de gastos x hora:", "39.00", "Dalmora - Bitácora electrónica", "1"}));
}

void VoyageSummaryReportsTest::placeOrWaterway_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("waterway");
    QTest::addColumn<QStringList>("voyages");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("a place left or reached") << "Carmelo" << "" << QStringList{"Cruce a Colonia", "Vuelta"}
                                             << "Travesías realizadas a: Carmelo";
    QTest::newRow("a place of one voyage") << "Colonia" << "" << QStringList{"Cruce a Colonia"}
                                           << "Travesías realizadas a: Colonia";
    QTest::newRow("the waterway wins over the place")
        << "Carmelo" << "Paraná de las Palmas" << QStringList{"Cruce a Colonia"}
        << "Travesías realizadas sobre: Paraná de las Palmas";
    QTest::newRow("a waterway of both") << "" << "Río de la Plata" << QStringList{"Cruce a Colonia", "Vuelta"}
                                        << "Travesías realizadas sobre: Río de la Plata";
}

void VoyageSummaryReportsTest::placeOrWaterway()
{
    QFETCH(QString, place);
    QFETCH(QString, waterway);
    QFETCH(QStringList, voyages);
    QFETCH(QString, subtitle);
    test::Fixture fixture;
    const Fleet f = addFleet();
    setJune();
    const QHash<QString, qint32> places{{"Carmelo", f.carmelo}, {"Colonia", f.colonia}};
    const QHash<QString, qint32> waterways{{"Paraná de las Palmas", f.palmas}, {"Río de la Plata", f.plata}};
    KELN3::MOD::CODLUG = places.value(place);
    KELN3::MOD::CODRIO = waterways.value(waterway);
    ui::callProcedure(QStringLiteral("ImprimirResumenTravesias"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QStringList printed;
    for (const QStringList& row : d.rows)
        printed << row.at(1);
    QCOMPARE(printed, voyages);
    QVERIFY(allTexts(d).contains(subtitle));
}

void VoyageSummaryReportsTest::detailedEntries()
{
    test::Fixture fixture;
    addFleet();
    setJune();
    ui::callProcedure(QStringLiteral("ImprimirResumenTravesiasDeta"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    // a day's date on its first line within the leg only. Each leg prints its own
    // departure and arrival: the crossing's first leg from its departure entry
    // (22:00 at Tigre, depth 3.50) to its arrival entry (02:30 at Colonia, 2.00);
    // the leg not arrived its departure alone (20/06 10:00 at Colonia) and none of
    // the entries; "Vuelta", without any entry, its real departure (08:50, not the
    // 08:00 planned) and its arrival at 18:00, both at Carmelo.
    QCOMPARE(rowsOfSize(d, 4), (QList<QStringList>{{"19/06/2005", "22:00", "Tigre", "3.50"},
                                                   {"", "23:30", "Tigre", ""},
                                                   {"20/06/2005", "01:00", "Colonia", ""},
                                                   {"", "02:30", "Colonia", "2.00"},
                                                   {"20/06/2005", "10:00", "Colonia", ""},
                                                   {"20/06/2005", "08:50", "Carmelo", ""},
                                                   {"", "18:00", "Carmelo", ""}}));
    // the voyage rows under the legs, without their date and account (on the page
    // of their heading)
    const QList<QStringList> voyageRows = rowsOfSize(d, 13);
    QCOMPARE(voyageRows.size(), 2);
    for (const QStringList& row : voyageRows)
        QCOMPARE(row.mid(0, 2), QStringList(2));
    const QStringList texts = allTexts(d);
    QVERIFY(texts.contains("Detallado x singladuras"));
    // after the first leg's arrival (depth 2.00) its figures, then the departure of
    // the leg not arrived, where it was bound and what it is, with no figure, before
    // the voyage's row (its crew of 3 first)
    const qsizetype lastEntry = texts.indexOf("2.00");
    QVERIFY(lastEntry > 0);
    QCOMPARE(texts.mid(lastEntry + 1, 11),
             (QStringList{"30.00", "2.30", "12.00", "10.0", "3.00", "4.00", "20/06/2005", "10:00", "Colonia",
                          "Sin arribo: Carmelo (no navegada)", "3"}));
    QVERIFY(texts.contains("Viento norte"));
    QVERIFY(texts.contains("Total de travesías:"));
}

KELN_TEST_MAIN(VoyageSummaryReportsTest)
#include "tst_voyage_summary_reports.moc"
