// The printed logbook: place texts, type words, entry sentences, the stretches'
// items, the picture-or-file choice, the bands of a voyage in order, and the
// reports' pages.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "season_fixture.h"
#include "voyage_measure_fleet.h"

#include "stats/logbook_report.h"

#include "platform/ui/print_port.h"
#include "testsupport/fixture.h"
#include "testsupport/page_overlaps.h"

#include <QTest>

using namespace measurefleet;
using stats::LogbookBand;
using voyages::Moment;

namespace {

stats::LogbookEntry entryAt(qint32 date, qint32 time, qint32 place)
{
    stats::LogbookEntry e;
    e.date = date;
    e.time = time;
    e.place = place;
    return e;
}

} // namespace

class LogbookReportTest : public QObject {
    Q_OBJECT
private slots:
    void placeText();
    void typeWords_data();
    void typeWords();
    void entryLines_data();
    void entryLines();
    void defaultTemperatureUnitHasOneDegreeSign();
    void pictureOrFile_data();
    void pictureOrFile();
    void stretchItems();
    void gapAfterLegWithoutArrival();
    void progressText();
    void bandsOfTwoLegVoyage();
    void pictureFirstGoesWithoutTitle();
    void crewListOnlyWithCrew_data();
    void crewListOnlyWithCrew();
    void periodAveragesPrintOnceAtTheEnd();
    void periodIncludesPlanned();
    void periodWithoutVoyages();
    void legWithoutArrivalShowsNoFigures_data();
    void legWithoutArrivalShowsNoFigures();
    void longFieldsKeepToTheirColumns();
    void positionOnlyWhereRecorded_data();
    void positionOnlyWhereRecorded();
    void voyageReportsKeepLongFieldsToTheirColumns_data();
    void voyageReportsKeepLongFieldsToTheirColumns();
};

void LogbookReportTest::placeText()
{
    stats::LogbookPlace p;
    p.name = "Buenos Aires";
    QCOMPARE(stats::placeText(p), QStringLiteral("Buenos Aires"));
    p.longDegrees = 58;
    p.longMinutes = 22;
    p.longSeconds = 30;
    p.longLetter = "O";
    p.latDegrees = 34;
    p.latMinutes = 35;
    p.latSeconds = 10;
    p.latLetter = "S";
    QCOMPARE(stats::placeText(p), QStringLiteral("Buenos Aires  (058 22 030 O   034 35 010 S)"));
}

void LogbookReportTest::typeWords_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("word");
    QTest::newRow("club") << "C" << QStringLiteral("Club Náutico");
    QTest::newRow("port") << "P" << "Puerto";
    QTest::newRow("beach") << "Y" << "Playa";
    QTest::newRow("surveyed") << "R" << "Punto relevado";
    QTest::newRow("blank") << " " << "";
    QTest::newRow("unknown") << "Z" << "";
}

void LogbookReportTest::typeWords()
{
    QFETCH(QString, letter);
    QFETCH(QString, word);
    QCOMPARE(stats::placeTypeWord(letter), word);
}

void LogbookReportTest::entryLines_data()
{
    QTest::addColumn<QString>("weather");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("wind");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("humidity");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("depth alone moves up") << "" << "0" << "" << "0" << "3.5" << "0" << "0"
                                          << QStringList{" Profundidad: 3.50 m", "", ""};
    QTest::newRow("temperature and speed without texts") << "" << "18" << "" << "12" << "0" << "0" << "0"
                                                         << QStringList{"", "", ""};
    QTest::newRow("weather and wind") << "Nublado" << "18.5" << "Norte" << "12" << "0" << "0" << "0"
                                      << QStringList{QStringLiteral("Est. del tiempo: Nublado Temp.: 18.5°C"),
                                                     "Viento: Norte del cuadrante NE velociad: 12.00 nudos", ""};
    QTest::newRow("wind and depth close up") << "" << "0" << "Sur" << "0" << "2" << "0" << "0"
                                             << QStringList{"Viento: Sur del cuadrante NE", " Profundidad: 2.00 m", ""};
    // readings typed with decimals under way print every decimal they keep
    QTest::newRow("readings with their decimals")
        << "Nublado" << "18.5" << "Norte" << "12.5" << "0" << "85.5" << "1013.2"
        << QStringList{QStringLiteral("Est. del tiempo: Nublado Temp.: 18.5°C Humedad: 85.50% Presión: 1013.2 hPa"),
                       "Viento: Norte del cuadrante NE velociad: 12.50 nudos", ""};
}

void LogbookReportTest::entryLines()
{
    QFETCH(QString, weather);
    QFETCH(QString, temperature);
    QFETCH(QString, wind);
    QFETCH(QString, speed);
    QFETCH(QString, depth);
    QFETCH(QString, humidity);
    QFETCH(QString, pressure);
    QFETCH(QStringList, lines);
    stats::LogbookEntry e;
    e.humidity = *db::Dec::parse(humidity);
    e.pressure = *db::Dec::parse(pressure);
    e.weather = weather;
    e.temperature = *db::Dec::parse(temperature);
    e.wind = wind;
    e.quadrant = "NE";
    e.windSpeed = *db::Dec::parse(speed);
    e.depth = *db::Dec::parse(depth);
    const stats::EntryLines l = stats::entryLines(e, {"C", "hPa", "nudos", "m"});
    QCOMPARE((QStringList{l.weather, l.wind, l.water}), lines);
}

// The temperature unit as installed ("°C") prints with a single degree sign.
void LogbookReportTest::defaultTemperatureUnitHasOneDegreeSign()
{
    stats::LogbookEntry e;
    e.weather = "Bueno";
    e.temperature = db::Dec(21);
    QCOMPARE(stats::entryLines(e, {QStringLiteral("°C"), "hPa", "nudos", "m"}).weather,
             QStringLiteral("Est. del tiempo: Bueno Temp.: 21.0°C"));
}

void LogbookReportTest::pictureOrFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("picture");
    QTest::newRow("jpg") << R"(C:\fotos\faro.jpg)" << true;
    QTest::newRow("dot in folder") << R"(C:\fotos.2009\faro.jpg)" << false;
    QTest::newRow("upper case gif") << "faro.GIF" << true;
    QTest::newRow("text") << "notas.txt" << false;
    QTest::newRow("no dot") << "faro" << false;
}

void LogbookReportTest::pictureOrFile()
{
    QFETCH(QString, path);
    QFETCH(bool, picture);
    QCOMPARE(stats::isPictureFile(path), picture);
}

void LogbookReportTest::stretchItems()
{
    // two entries of one moment and place, a file at that moment, the leg's own departure and arrival
    QList<stats::LogbookEntry> entries(5);
    entries[0] = entryAt(10, 100, 1);
    entries[1] = entryAt(10, 500, 2);
    entries[2] = entryAt(10, 500, 2);
    entries[3] = entryAt(11, 50, 3);
    entries[4] = entryAt(11, 900, 3);
    const QList<stats::LogbookFile> files{{10, 300, 2, "a.jpg", ""}, {10, 500, 2, "b.jpg", ""}};
    const stats::StretchLeg leg{{10, 100}, 1, {11, 900}, 3};
    const QList<stats::StretchItem> items = stats::stretchItems(entries, files, {10, 100}, {11, 900}, leg);
    QCOMPARE(items, (QList<stats::StretchItem>{{10, 300, 2, 'F'}, {10, 500, 2, 'D'}, {10, 500, 2, 'F'}, {11, 50, 3, 'D'}}));
    // a leg not arrived has nothing in it
    QVERIFY(stats::stretchItems(entries, files, {10, 100}, {0, 0}, leg).isEmpty());
}

void LogbookReportTest::gapAfterLegWithoutArrival()
{
    QList<stats::LogbookEntry> entries(2);
    entries[0] = entryAt(10, 100, 1);
    entries[1] = entryAt(10, 200, 1);
    const stats::StretchLeg next{{12, 0}, 4, {13, 0}, 5};
    // after a leg that left at 10/100 and never arrived, the gap starts just after its departure
    const Moment start = stats::gapStart({10, 100}, {0, 0});
    QCOMPARE(stats::stretchItems(entries, {}, start, {12, 0}, next),
             (QList<stats::StretchItem>{{10, 200, 1, 'D'}}));
    QCOMPARE(stats::gapStart({10, 100}, {11, 5}), (Moment{11, 6}));
}

void LogbookReportTest::progressText()
{
    QCOMPARE(stats::logbookProgressText(3, 0, 12), QStringLiteral("25 % Completed"));
    QCOMPARE(stats::logbookProgressText(2, 3, 12), QStringLiteral("66 % Completed"));
    QCOMPARE(stats::logbookProgressText(9, 3, 12), QStringLiteral("100 % Completed"));
}

namespace {

QStringList bandsOf(qint32 voyage, bool period = false)
{
    QStringList names;
    stats::LogbookWriter writer([&names](LogbookBand b, const stats::LogbookValues&) { names << stats::bandName(b); },
                                period);
    stats::VoyageHeader h;
    stats::readVoyageHeader(voyage, h);
    writer.printVoyage(h);
    return names;
}

bool addFile(qint32 voyage, qint32 date, qint32 time, qint32 place, const char* path, const char* note)
{
    VIAJESFOT.clear();
    VFT::CODIDENTVIAJE = voyage;
    VFT::FECHA = date;
    VFT::HORA = time;
    VFT::CODLUGAR = place;
    VFT::FOTO = QString::fromLatin1(path);
    VFT::NOTA = QString::fromUtf8(note);
    return Access::VIAJESFOT.Insert() == sys::Benign;
}

} // namespace

void LogbookReportTest::bandsOfTwoLegVoyage()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // the crossing: entries 22:00 (departure, depth), 23:30 (notes only), 01:00 (nothing), 02:30 (arrival, depth)
    QVERIFY(addFile(f.crossing, june(20), at(0, 30), f.tigre, R"(C:\fotos\faro.jpg)", "El faro"));
    QVERIFY(addFile(f.crossing, june(20), at(1, 30), f.colonia, R"(C:\fotos.2009\faro.jpg)", "Plano"));
    QVERIFY(addEntry(f.crossing, june(20), at(5, 0), f.colonia, "1.5"));   // in the gap before the second leg
    QCOMPARE(bandsOf(f.crossing),
             (QStringList{"CABEVIAJE", "CABETRAMO", "DETDET1",                      // the departure's depth
                          "CABTRIPU", "DETTRIPU", "DETTRIPU", "DETTRIPU",
                          "TITUDETA", "DETDETA", "DETDETA2",                        // 23:30 notes
                          "DETFOT1",                                                // 00:30 picture
                          "DETDETA", "DETFOT2",   // 01:00 prints nothing: its heading goes with the 01:30 file
                          "DETAARRI", "DETDET1",                                    // arrival and its depth
                          "DETDETA", "DETDET1",                                     // 05:00 in the gap
                          "CABETRAMO", "DETAARRI",                                  // second leg, not arrived
                          "RESUFINAL"}));
}

void LogbookReportTest::pictureFirstGoesWithoutTitle()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    QVERIFY(addFile(f.back, june(20), at(9, 0), f.carmelo, "foto.bmp", ""));
    QVERIFY(addEntry(f.back, june(20), at(10, 0), f.carmelo, "0", "Fondeados"));
    // a voyage without crew: no heading of a list it has none of
    QCOMPARE(bandsOf(f.back), (QStringList{"CABEVIAJE", "CABETRAMO", "DETFOT1", "DETDETA", "DETDETA2",
                                           "DETAARRI", "RESUFINAL"}));
}

// Every printout that lists a voyage's crew under "Nómina de la Tripulación" heads
// it only when there is one: a voyage without crew prints no empty list.
void LogbookReportTest::crewListOnlyWithCrew_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<bool>("withCrew");
    for (const char* procedure : {"ImprimirBitacoraNueva", "ImprimirEstadTrav", "ListTravSeldeBitacoraCompleta",
                                  "ListTravSeldeBitacoraMediPer"})
        for (const bool withCrew : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(procedure),
                                                                  withCrew ? QStringLiteral("with crew")
                                                                           : QStringLiteral("without"))))
                << QString::fromLatin1(procedure) << withCrew;
}

void LogbookReportTest::crewListOnlyWithCrew()
{
    QFETCH(QString, procedure);
    QFETCH(bool, withCrew);
    test::Fixture fixture;
    const Fleet f = addFleet();
    const qint32 voyage = withCrew ? f.crossing : f.back;   // the way back has no crew
    putVoyageInBuffer(voyage);
    GLO::QUETRAV.clear();
    GLO::QUETRAV.add(voyage);
    GLO::QUETRAV.setTitle(QStringLiteral("Travesías"));
    ui::callProcedure(procedure);
    QVERIFY(!fixture.printing().previews().isEmpty());
    QStringList texts;
    for (const ui::Page& page : fixture.printing().lastPreview().pages)
        texts << page.texts();
    QCOMPARE(texts.count(QStringLiteral("Nómina de la Tripulación")), withCrew ? 1 : 0);
}

// Each voyage's box shows its own averages, as the voyage printed alone does; the
// period's, over every leg printed, come once after the last voyage. The season's
// figures are worked out in season_fixture.h.
void LogbookReportTest::periodAveragesPrintOnceAtTheEnd()
{
    test::Fixture fixture;
    const season::Season s = season::addSeason();
    QStringList boxes;
    stats::LogbookWriter writer(
        [&boxes](LogbookBand b, const stats::LogbookValues& v) {
            if (b == LogbookBand::RESUFINAL || b == LogbookBand::PROMPERIODO)
                boxes << QStringLiteral("%1 %2 %3 %4")
                             .arg(QString::fromLatin1(stats::bandName(b)), v.speed.toString(),
                                  v.fuelPerHour.toString(), v.distancePerFuel.toString());
        },
        true);
    for (const qint32 voyage : {s.tigreTrip, s.night, s.delta}) {
        stats::VoyageHeader h;
        QVERIFY(stats::readVoyageHeader(voyage, h));
        writer.printVoyage(h);
    }
    writer.printPeriodAverages();
    QCOMPARE(boxes, (QStringList{"RESUFINAL 15.00 10.00 1.50", "RESUFINAL 20.00 16.00 1.25",
                                 "RESUFINAL 15.00 12.00 1.25", "PROMPERIODO 16.36 12.73 1.29"}));

    // printed: the night crossing's box is its own (not the first two voyages'
    // 18.00, 13.60, 1.32), the period's averages close the report under their title
    season::setSeasonPeriod();
    ui::callProcedure(QStringLiteral("ImprimirBitacoraNuevaC"));
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    for (const char* shown : {"20.00", "16.00", "1.25", "Promedios del período", "16.36", "12.73", "1.29"})
        QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
    for (const char* hidden : {"18.00", "13.60", "1.32"})
        QVERIFY2(!texts.contains(QString::fromUtf8(hidden)), hidden);
    QCOMPARE(texts.count(QStringLiteral("Promedios del período")), 1);
    QVERIFY(texts.lastIndexOf(QStringLiteral("Promedios del período")) >
            texts.lastIndexOf(QStringLiteral("Resumen de la travesía")));

    // a single voyage prints no period's averages
    measurefleet::putVoyageInBuffer(s.night);
    ui::callProcedure(QStringLiteral("ImprimirBitacoraNueva"));
    QVERIFY(!allTexts(fixture.printing().lastPreview()).contains(QStringLiteral("Promedios del período")));
}

void LogbookReportTest::periodIncludesPlanned()
{
    test::Fixture fixture;
    addFleet();
    setJune();
    ui::callProcedure(QStringLiteral("ImprimirBitacoraNuevaC"));
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QStringList texts = allTexts(d);
    for (const char* shown : {"Registros de bitácora", "Cruce a Colonia", "Vuelta", "Planeada",
                              "Notas y mediciones registradas", "Viento norte", "Alba", "REY - 1234"})
        QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
    QVERIFY(!texts.contains("Paseo"));   // another boat's
    // the crossing's summary: 4.30 under way, 30 run, 10 of fuel costing 20, expenses 40, 3 aboard
    for (const char* shown : {"4.30", "30.00", "10.0", "$20.00", "$40.00", "$60.00", "$20.00"})
        QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
}

void LogbookReportTest::periodWithoutVoyages()
{
    test::Fixture fixture;
    addFleet();
    KELN3::MOD::DESDE = june(23);
    KELN3::MOD::HASTA = june(30);
    ui::callProcedure(QStringLiteral("ImprimirBitacoraNuevaC"));
    QVERIFY(fixture.printing().previews().isEmpty());
    QCOMPARE(fixture.port().messages().size(), 1);
}

void LogbookReportTest::legWithoutArrivalShowsNoFigures_data()
{
    QTest::addColumn<bool>("underWay");
    QTest::newRow("recorded after the fact, its arrival not recorded") << false;
    QTest::newRow("the voyage under way, its leg still sailing") << true;
}

// A leg without arrival prints, in place of its arrival, where it was bound and what
// it is, without a label or a figure (its counter at arrival, 0, is no distance of
// -130), and the summary holds the arrived leg's.
void LogbookReportTest::legWithoutArrivalShowsNoFigures()
{
    QFETCH(bool, underWay);
    test::Fixture fixture;
    const Fleet f = addFleet();
    if (underWay) {
        // the crossing's second leg left for real and is sailing, its voyage current
        VIAJESTRA.clear();
        voyages::putLegKey({f.crossing, f.colonia, june(20), at(10, 0)});
        QCOMPARE(Access::VIAJESTRA.TryFetch(VIA::PORVIAJE), sys::Benign);
        VIA::FECREAPAR = june(20);
        VIA::HORREAPAR = at(10, 5);
        VIA::MARACTU = "A";
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
        putVoyageInBuffer(f.crossing);
        VCB::MARACTU = "A";
        QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    }
    putVoyageInBuffer(f.crossing);
    ui::callProcedure(QStringLiteral("ImprimirBitacoraNueva"));
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    const qsizetype arrival = texts.lastIndexOf("Sin arribo:");
    const qsizetype summary = texts.indexOf("Resumen de la travesía");
    QVERIFY(arrival > 0 && summary > arrival);
    QCOMPARE(texts.mid(arrival, summary - arrival),
             (QStringList{"Sin arribo:", underWay ? "Carmelo (en navegación)" : "Carmelo (no navegada)"}));
    QCOMPARE(texts.mid(summary + 1, 9),
             (QStringList{"4.30", "Hrs. totales", "2.30", "Hrs. netas de navegación", "30.00", "Vel. promedio:",
                          "12.00", "Consumo de combustible:", "10.0"}));
}

// Fields as long as they can be: the registration prints whole, and a place name
// of 50 wide letters is cut short of "Tipo de lugar:".
void LogbookReportTest::longFieldsKeepToTheirColumns()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    fillToTheirLength(f);
    putVoyageInBuffer(f.crossing);
    ui::callProcedure(QStringLiteral("ImprimirBitacoraNueva"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QVERIFY(allTexts(d).contains(QStringLiteral("MATRÍCULA - N-123456789012345678")));
    const ui::Page& page = d.pages.first();
    const QString name = QStringLiteral("Puerto de Frutos del Delta y Marina MMMMMMMMMMMMMM");
    const auto typeCaption = std::find_if(page.items.begin(), page.items.end(), [](const ui::PageItem& i) {
        return i.text == QLatin1String("Tipo de lugar:");
    });
    QVERIFY(typeCaption != page.items.end());
    const auto shownName = std::find_if(page.items.begin(), page.items.end(), [&](const ui::PageItem& i) {
        return qAbs(i.rect.top() - typeCaption->rect.top()) < 0.01 && i.rect.left() < typeCaption->rect.left()
            && i.text.size() > 20 && name.startsWith(i.text);
    });
    QVERIFY(shownName != page.items.end());
    QVERIFY(shownName->text.size() < name.size());
    QVERIFY(shownName->rect.left() + shownName->font.width(shownName->text) <= typeCaption->rect.left());
}

// A note written under way, at no place, and the headings of places that record
// no position print no position: no coordinates of zeros, no label of a line with
// nothing on it; Colonia, whose position was taken, prints it.
void LogbookReportTest::positionOnlyWhereRecorded_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("colonia");
    QTest::newRow("the printed logbook") << "ImprimirBitacoraNueva" << "Long. 057 50 010 O  Lat. 034 28 005 S";
    QTest::newRow("the complete logbook") << "ListTravSeldeBitacoraCompleta"
                                          << "Longitud: 057 50 010 O  Latitud: 034 28 005 S";
}

void LogbookReportTest::positionOnlyWhereRecorded()
{
    QFETCH(QString, procedure);
    QFETCH(QString, colonia);
    test::Fixture fixture;
    const Fleet f = addFleet();
    LUG::CODINTLUG = f.colonia;
    QCOMPARE(Access::LUGARES.Fetch(LUG::PORCODIGO), sys::Benign);
    for (const auto& [field, value] : {std::pair{&LUG::LONGGR, 57}, {&LUG::LONGMIN, 50}, {&LUG::LONGSEG, 10},
                                       {&LUG::LATGR, 34}, {&LUG::LATMIN, 28}, {&LUG::LATSEG, 5}})
        QVERIFY(field->setNumber(db::Dec(value)));
    QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), sys::Benign);
    // under way between Tigre's entries and the arrival at Colonia
    QVERIFY(addEntry(f.crossing, june(20), at(0, 15), 0, "0", "Pasamos la boya roja"));
    putVoyageInBuffer(f.crossing);
    GLO::QUETRAV.clear();
    GLO::QUETRAV.add(f.crossing);
    GLO::QUETRAV.setTitle(QStringLiteral("Travesías"));
    ui::callProcedure(procedure);
    QVERIFY(!fixture.printing().previews().isEmpty());
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    QVERIFY(texts.contains(QStringLiteral("Pasamos la boya roja")));
    QVERIFY(texts.contains(colonia));
    const QStringList labels{"Tipo de lugar:", "Ubicado en", "Coordenadas:", "Id. en GPS:"};
    for (int i = 0; i < texts.size(); ++i) {
        QVERIFY2(!texts[i].contains(QStringLiteral("000 00 000")), qPrintable(texts[i]));
        // a label with its value beside it
        if (labels.contains(texts[i]))
            QVERIFY2(i + 1 < texts.size() && !labels.contains(texts[i + 1]) && !texts[i + 1].startsWith(QLatin1String("Coordenadas")),
                     qPrintable(texts.mid(i, 3).join(QLatin1Char('|'))));
        if (texts[i] == QLatin1String("Coordenadas:"))
            QCOMPARE(texts[i + 1], colonia);
    }
}

// The voyage reports print the same fields: as long as they are, none prints over
// another.
void LogbookReportTest::voyageReportsKeepLongFieldsToTheirColumns_data()
{
    QTest::addColumn<QString>("procedure");
    for (const char* procedure :
         {"ImprimirBitacoraNueva", "ImprimirBitacoraNuevaC", "ListTravSeldeBitacoraCompleta",
          "ListTravSeldeBitacoraMediPer", "ImprimirEstadTrav", "ImprimirEstadTravC", "ImprimirResumenTravesias",
          "ImprimirResumenTravesiasDeta", "ImprimirPlanilladeRolTravesia", "ImprimirPlanilladeRolTravesiaC",
          "ResumenComparativoAnual"})
        QTest::newRow(procedure) << QString::fromLatin1(procedure);
}

void LogbookReportTest::voyageReportsKeepLongFieldsToTheirColumns()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    const Fleet f = addFleet();
    fillToTheirLength(f);
    addEntry(f.crossing, june(20), at(1, 30), f.tigre, "1.5", "De vuelta en Tigre");
    putVoyageInBuffer(f.crossing);
    setJune();
    GLO::QUETRAV.clear();
    GLO::QUETRAV.add(f.crossing);
    GLO::QUETRAV.setTitle(QStringLiteral("Cruce"));
    ui::callProcedure(procedure);
    QVERIFY(!fixture.printing().previews().isEmpty());
    QCOMPARE(test::textsOverOthers(fixture.printing().lastPreview()), QStringList());
}

KELN_TEST_MAIN(LogbookReportTest)
#include "tst_logbook_report.moc"
