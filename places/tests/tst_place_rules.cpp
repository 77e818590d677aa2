// The place routines every window and listing shares: type labels, positions as
// text, the services line and the copy of a place into its stored route points.
#include "place_data.h"
#include "testsupport/test_main.h"

#include "places/place_rules.h"
#include "testsupport/fixture.h"

#include <QTest>

using places::TypeLabels;

Q_DECLARE_METATYPE(TypeLabels)

class PlaceRulesTest : public QObject {
    Q_OBJECT
private slots:
    void typeLabels_data();
    void typeLabels();
    void servicesOnlyForClubsPortsAndLandingStages();
    void positionText_data();
    void positionText();
    void servicesLine_data();
    void servicesLine();
    void routePointsTakeTheirPlace();
};

void PlaceRulesTest::typeLabels_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<TypeLabels>("where");
    QTest::addColumn<QString>("label");
    QTest::newRow("club in the form") << "C" << TypeLabels::Form << "Club";
    QTest::newRow("club in the listing of all") << "C" << TypeLabels::PlaceListing << "Club Náutico";
    QTest::newRow("danger in the form") << "X" << TypeLabels::Form << "Peligro aislado";
    QTest::newRow("danger in the rule") << "X" << TypeLabels::DataRule << "Peligro";
    QTest::newRow("danger in the listing of all") << "X" << TypeLabels::PlaceListing << "Peligro";
    QTest::newRow("danger in a river listing") << "X" << TypeLabels::RiverListing << "Peligro aislado";
    QTest::newRow("bank in the rule") << "B" << TypeLabels::DataRule << "Banco";
    QTest::newRow("bank in the places window") << "B" << TypeLabels::PlacesWindow << "Banco de Arena";
    QTest::newRow("bank in the file list") << "B" << TypeLabels::FileList << "Bco. de arena";
    QTest::newRow("other in a river listing") << "O" << TypeLabels::RiverListing << "Otro";
    QTest::newRow("surveyed point in the form") << "R" << TypeLabels::Form << "Punto relevado";
    QTest::newRow("surveyed point in the type filter") << "R" << TypeLabels::PlacesFilter << "Punto Relevado";
    QTest::newRow("surveyed point in the listings") << "R" << TypeLabels::RiverListing << "Punto de interés";
    QTest::newRow("beach everywhere") << "Y" << TypeLabels::PlaceListing << "Playa";
    QTest::newRow("lower case is no type") << "p" << TypeLabels::Form << "";
    QTest::newRow("blank is no type") << "" << TypeLabels::Form << "";
}

void PlaceRulesTest::typeLabels()
{
    QFETCH(QString, letter);
    QFETCH(TypeLabels, where);
    QFETCH(QString, label);
    QCOMPARE(places::typeLabel(letter, where), label);
}

void PlaceRulesTest::servicesOnlyForClubsPortsAndLandingStages()
{
    QStringList with;
    for (const QString& letter : places::typeLetters())
        if (places::hasServices(letter))
            with << letter;
    QCOMPARE(places::typeLetters().size(), 10);
    QCOMPARE(with, QStringList({"C", "P", "E"}));
}

void PlaceRulesTest::positionText_data()
{
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("text");
    QTest::newRow("west") << 58 << 22 << 15 << "O" << "058° 022´ 015\" O";
    QTest::newRow("zeros") << 0 << 0 << 0 << "N" << "000° 000´ 000\" N";
    QTest::newRow("largest the rules allow") << 360 << 99 << 999 << "E" << "360° 099´ 999\" E";
}

void PlaceRulesTest::positionText()
{
    QFETCH(int, degrees);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(QString, letter);
    QFETCH(QString, text);
    QCOMPARE(places::positionText(degrees, minutes, seconds, letter), text);
}

void PlaceRulesTest::servicesLine_data()
{
    QTest::addColumn<QStringList>("offered");   // fields ticked with 'X'
    QTest::addColumn<QString>("typed");         // what the other flags hold
    QTest::addColumn<QString>("line");
    QTest::newRow("water and petrol") << QStringList{"SERVICIOS", "COMBUSTIBLE"} << "" << "Servicios: Agua-Nafta";
    QTest::newRow("petrol alone keeps its dash") << QStringList{"COMBUSTIBLE"} << "" << "Servicios: -Nafta";
    QTest::newRow("nothing") << QStringList{} << "" << "";
    QTest::newRow("S and N are no marks") << QStringList{} << "S" << "";
    QTest::newRow("everything, in the listing's order")
        << QStringList{"RECOBASURA", "COMIDA", "MECANICA", "AMARRAS", "GASOIL", "COMBUSTIBLE", "ENERGIA", "SERVICIOS"}
        << "" << "Servicios: Agua-Luz-Nafta-Gas Oil-Amarras-Mecánica-Víveres-Residuos";
}

void PlaceRulesTest::servicesLine()
{
    QFETCH(QStringList, offered);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    LUGARES.clear();
    for (const char* name : {"SERVICIOS", "ENERGIA", "COMBUSTIBLE", "GASOIL", "AMARRAS", "MECANICA", "COMIDA", "RECOBASURA"})
        LUGARES.field(QString::fromLatin1(name))->setText(offered.contains(QLatin1String(name)) ? QStringLiteral("X") : typed);
    QCOMPARE(places::servicesLine(), line);
    QVERIFY(places::servicesLine().size() <= 70);
}

// Name, GPS code and position go into every point that names the place; the
// point's own course, order and notes, and the other places' points, stay.
void PlaceRulesTest::routePointsTakeTheirPlace()
{
    test::Fixture fixture;
    const qint32 port = placetest::addPlace({"Puerto Viejo", "P", {58, 22, 15}, "O", {34, 35, 12}, "S", 0, "PV1"});
    const qint32 other = placetest::addPlace({"Otro", "I", {1, 2, 3}, "E", {4, 5, 6}, "N"});
    const qint32 route = placetest::addRoute(QStringLiteral("Costa"));
    placetest::addRoutePoint(route, port, QStringLiteral("nombre viejo"));
    placetest::addRoutePoint(route, other, QStringLiteral("otro punto"));
    placetest::addRoutePoint(route, port, QStringLiteral("de vuelta"));

    QVERIFY(placetest::readPlace(port));
    LUG::NOMBRE = "Puerto Nuevo";
    DETDERROTEROS.clear();
    DRT::DESCRISINTETICA = "en uso";
    QVERIFY(places::copyToRoutePoints());
    QCOMPARE(DRT::DESCRISINTETICA.get(), QStringLiteral("en uso"));   // the buffer is the caller's

    QStringList seen;
    Access::DETDERROTEROS.SetKey(DRT::PORORDENDESDE);
    while (Access::DETDERROTEROS.TryNext() == sys::Benign)
        seen << QStringLiteral("%1 %2 %3 %4%5 %6 %7")
                    .arg(DRT::NROORDEN.get().toString(), DRT::DESCRISINTETICA.get(), DRT::CODIGOGPS.get(),
                         DRT::LONGGR.get().toString(), DRT::LONGLETRA.get(), DRT::LATSEG.get().toString(),
                         DRT::RUMBOASEGUIR.get().toString());
    QCOMPARE(seen, QStringList({"1.00 Puerto Nuevo PV1 58O 12 45.00", "2.00 otro punto  0O 0 45.00",
                                "3.00 Puerto Nuevo PV1 58O 12 45.00"}));
}

KELN_TEST_MAIN(PlaceRulesTest)
#include "tst_place_rules.moc"
