// "Registros de consumos" for a period and for one voyage: the legs' figures (a leg
// counted once it has arrived, from its real departure), the voyage and period
// totals, the single voyage's crew with ages and its expenses.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_measure_fleet.h"

#include "testsupport/fixture.h"

#include <QTest>

using namespace measurefleet;

class ConsumptionReportsTest : public QObject {
    Q_OBJECT
private slots:
    void periodLegsAndTotals();
    void emptyPeriodSaysSo();
    void singleVoyage_data();
    void singleVoyage();
    void singleVoyageLegWithoutArrival();
    void voyageNotSailed_data();
    void voyageNotSailed();
};

void ConsumptionReportsTest::periodLegsAndTotals()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    setJune();
    ui::callProcedure(QStringLiteral("ImprimirEstadTravC"));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QList<QStringList> legs = rowsOfSize(d, 9);
    QCOMPARE(legs.size(), 3);   // the planned voyage and the other boat's are not printed
    QCOMPARE(legs.at(0), (QStringList{"El 19/6/2005 a las 22:00 de Tigre al 20/6/2005 a las 02:30 en Colonia", "555",
                                      "4.30", "30.00", "10.00", "2.30", "12.00", "4.00", "3.00"}));
    // not arrived: no arrival to print, and no figure at all (its counter at arrival,
    // 0, is no distance), whatever the leg before had
    QCOMPARE(legs.at(1).at(0), QStringLiteral("El 20/6/2005 a las 10:00 de Colonia a Carmelo (no navegada)"));
    QCOMPARE(legs.at(1).mid(1), QStringList(8));
    // from its real departure at 08:50; hour meter not read: no engine time
    QCOMPARE(legs.at(2).mid(1), (QStringList{"", "9.10", "40.00", "12.50", "", "", "", "3.20"}));
    // the way back was opened at 08:00: the leg and the voyage are told from 08:50
    QCOMPARE(legs.at(2).at(0), QStringLiteral("El 20/6/2005 a las 08:50 de Carmelo al 20/6/2005 a las 18:00 en Carmelo"));

    const QStringList texts = allTexts(d);
    QVERIFY(texts.contains("Alba"));
    QVERIFY(texts.contains("01/06/2005"));
    QVERIFY(!texts.contains("Brisa"));
    QVERIFY(texts.contains("13.33"));   // the crossing's 40 of expenses over its crew of 3
    QVERIFY(texts.contains("08:50"));
    QVERIFY(!texts.contains("08:00"));
    const qsizetype closing = texts.indexOf("Totales del período:");
    QVERIFY(closing > 0);
    // 4.30 + 9.10 hours, 30 + 40 run, 10 + 12.5 used, 2.30 of engine: speed and
    // fuel per hour over the engine time, expenses 65 over 3 people
    QCOMPARE(texts.mid(closing + 1, 9),
             (QStringList{"13.40", "70.00", "22.50", "2.30", "28.00", "9.00", "3.11", "65.00", "21.67"}));
    Q_UNUSED(f);
}

void ConsumptionReportsTest::emptyPeriodSaysSo()
{
    test::Fixture fixture;
    addFleet();
    KELN3::MOD::DESDE = db::dayNumber(2005, 7, 1);
    KELN3::MOD::HASTA = db::dayNumber(2005, 7, 31);
    ui::callProcedure(QStringLiteral("ImprimirEstadTravC"));
    QVERIFY(fixture.printing().previews().isEmpty());
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(fixture.port().last().text, QStringLiteral("No hay registros disponibles para procesar."));
}

void ConsumptionReportsTest::singleVoyage_data()
{
    QTest::addColumn<QString>("voyage");
    QTest::addColumn<QString>("boat");
    QTest::addColumn<QList<QStringList>>("crew");      // name, nationality, document, sex, position, licence, age
    QTest::addColumn<QList<QStringList>>("expenses");
    QTest::addColumn<QString>("perMember");            // "" : no expense totals
    QTest::addColumn<int>("legs");

    QTest::newRow("crossing: ages on its day, crew by rank")
        << "crossing" << "Alba"
        << QList<QStringList>{{"Ana Pérez", "Argentina", "22333444", "F", "Patrón", "", "24"},
                              {"Beto Gómez", "Argentina", "", "F", "Marinero", "", ""},
                              {"Carla Ruiz", "Argentina", "", "F", "Marinero", "", ""}}
        << QList<QStringList>{{"", "Hielo", "10.00"}, {"Ana Pérez", "Amarre", "30.00"}} << "13.33" << 2;
    QTest::newRow("expenses without crew: no totals")
        << "back" << "Alba" << QList<QStringList>{} << QList<QStringList>{{"", "Combustible extra", "25.00"}} << ""
        << 1;
    QTest::newRow("another boat's voyage, a day later: 25")
        << "outing" << "Brisa" << QList<QStringList>{{"Ana Pérez", "Argentina", "22333444", "F", "Patrón", "", "25"}}
        << QList<QStringList>{} << "" << 1;
    QTest::newRow("a planned voyage prints too") << "planned" << "Alba" << QList<QStringList>{} << QList<QStringList>{}
                                                 << "" << 1;
}

void ConsumptionReportsTest::singleVoyage()
{
    QFETCH(QString, voyage);
    QFETCH(QString, boat);
    QFETCH(QList<QStringList>, crew);
    QFETCH(QList<QStringList>, expenses);
    QFETCH(QString, perMember);
    QFETCH(int, legs);
    test::Fixture fixture;
    const Fleet f = addFleet();
    const QHash<QString, qint32> ids{
        {"crossing", f.crossing}, {"back", f.back}, {"outing", f.outing}, {"planned", f.planned}};
    putVoyageInBuffer(ids.value(voyage));
    ui::callProcedure(QStringLiteral("ImprimirEstadTrav"));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(rowsOfSize(d, 7), crew);
    QCOMPARE(rowsOfSize(d, 3), expenses);
    QCOMPARE(rowsOfSize(d, 14).size(), legs);
    const QStringList texts = allTexts(d);
    QVERIFY(texts.contains(boat));
    QCOMPARE(texts.contains("Por tripulante:"), !perMember.isEmpty());
    if (!perMember.isEmpty())
        QVERIFY(texts.contains(perMember));
    QVERIFY(!texts.contains("Totales del período:"));
    QCOMPARE(VCB::CODIDENTVIAJE.get(), ids.value(voyage));
}

// The crossing's second leg has no arrival, its counter at arrival 0: its line
// shows no figure where "#######" stood for -130, and the totals are the first
// leg's. Its rol number prints alike in the heading and on its leg's line.
void ConsumptionReportsTest::singleVoyageLegWithoutArrival()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    putVoyageInBuffer(f.crossing);
    ui::callProcedure(QStringLiteral("ImprimirEstadTrav"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QList<QStringList> legs = rowsOfSize(d, 14);
    QCOMPARE(legs.size(), 2);
    // hours, distance, fuel, engine, speed, fuel per hour, distance per fuel
    QCOMPARE(legs.at(0).mid(7), (QStringList{"4.30", "30.00", "10.00", "2.30", "12.00", "4.00", "3.00"}));
    QCOMPARE(legs.at(1).mid(7), QStringList(7));
    const QStringList texts = allTexts(d);
    const qsizetype totals = texts.indexOf("Totales:");
    QVERIFY(totals > 0);
    QCOMPARE(texts.mid(totals + 1, 7), legs.at(0).mid(7));
    // the rol number as its heading and its leg line print it: one picture
    QCOMPARE(legs.at(0).at(6), QStringLiteral("555"));   // as the period prints it
    QCOMPARE(texts.at(texts.indexOf("Nro. de Rol:") + 1), legs.at(0).at(6));
}

void ConsumptionReportsTest::voyageNotSailed_data()
{
    QTest::addColumn<QString>("state");   // of the voyage and of its leg
    QTest::addColumn<QString>("leg");
    QTest::addColumn<QString>("voyage");
    // a plan recorded as done: its leg was never sailed
    QTest::newRow("a plan recorded as done") << "" << "El 26/6/2005 a las 10:00 de Tigre a Colonia (no navegada)"
                                             << "Travesía no navegada";
    QTest::newRow("the voyage under way") << "A" << "El 26/6/2005 a las 10:00 de Tigre a Colonia (en navegación)"
                                          << "Travesía en navegación";
}

// A voyage none of whose legs has arrived: its leg line says where it was bound
// and that it was not sailed (no "al  a las  en"), and its totals say so in words
// rather than print a lone 0.00 of speed.
void ConsumptionReportsTest::voyageNotSailed()
{
    QFETCH(QString, state);
    QFETCH(QString, leg);
    QFETCH(QString, voyage);
    test::Fixture fixture;
    const Fleet f = addFleet();
    const qint32 v = addVoyage(f.alba, june(26), at(10, 0), "Plan a Colonia", qPrintable(state));
    addLeg({v, f.tigre, june(26), at(10, 0), f.colonia, 0, 0, "100 0", "200.00 0", "0", "0", 0,
            {june(26), at(10, 0)}});
    if (!state.isEmpty()) {
        VIA::MARACTU = state;
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    }
    KELN3::MOD::DESDE = june(26);
    KELN3::MOD::HASTA = june(26);
    ui::callProcedure(QStringLiteral("ImprimirEstadTravC"));
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    const qsizetype line = texts.indexOf(leg);
    QVERIFY2(line > 0, qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(texts.mid(line + 1, 2), (QStringList{voyage, QStringLiteral("Totales del período:")}));
}

KELN_TEST_MAIN(ConsumptionReportsTest)
#include "tst_consumption_reports.moc"
