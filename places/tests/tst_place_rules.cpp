// The place routines every window and listing shares: type labels, positions as
// text, the services line and the copy of a place into its stored route points.
#include "place_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "places/place_rules.h"
#include "platform/db/one_transaction.h"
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
    void routePointsTakeTheirPlace_data();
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

namespace {

// The route points by their order: order, name, GPS code, longitude, latitude's
// seconds, course.
QStringList routePoints()
{
    QStringList seen;
    const db::KeptFile kept(Access::DETDERROTEROS);
    Access::DETDERROTEROS.SetKey(DRT::PORORDENDESDE);
    while (Access::DETDERROTEROS.TryNext() == sys::Benign)
        seen << QStringLiteral("%1 %2 %3 %4%5 %6 %7")
                    .arg(DRT::NROORDEN.get().toString(), DRT::DESCRISINTETICA.get(), DRT::CODIGOGPS.get(),
                         DRT::LONGGR.get().toString(), DRT::LONGLETRA.get(), DRT::LATSEG.get().toString(),
                         DRT::RUMBOASEGUIR.get().toString());
    return seen;
}

// Another station writes the route point `row`: its GPS code.
void gpsCodeElsewhere(qint64 row, const char* code)
{
    const db::KeptFile kept(Access::DETDERROTEROS);
    db::Position at;
    at.rowid = row;
    QCOMPARE(Access::DETDERROTEROS.TryReget(at), sys::Benign);
    DRT::CODIGOGPS = code;
    QCOMPARE(Access::DETDERROTEROS.TryUpdate(test::versionNow(Access::DETDERROTEROS)), sys::Benign);
}

} // namespace

// What the user changed of the place goes into every point that names it, field by
// field, over each point's version read as the form opened: the point's own course,
// order and notes, what another station changed of it before, and the other
// places' points stay; a point another station changed since the form read it is
// refused (message 7), and nothing changed writes nothing.
void PlaceRulesTest::routePointsTakeTheirPlace_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("movedMeanwhile");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QStringList>("points");
    // the points keep their own old copies of the place but for what changed
    QTest::newRow("the name changed") << "Puerto Nuevo" << false << true
                                      << QStringList{"1.00 Puerto Nuevo  0O 0 45.00", "2.00 otro punto  0O 0 45.00",
                                                     "3.00 Puerto Nuevo GPS9 0O 0 45.00"};
    QTest::newRow("untouched, a point moved meanwhile")
        << "Puerto Viejo" << true << true
        << QStringList{"1.00 nombre viejo  0O 0 45.00", "2.00 otro punto  0O 0 45.00",
                       "3.00 de vuelta OTRA 0O 0 45.00"};
    QTest::newRow("the name changed, a point moved meanwhile")
        << "Puerto Nuevo" << true << false
        << QStringList{"1.00 nombre viejo  0O 0 45.00", "2.00 otro punto  0O 0 45.00",
                       "3.00 de vuelta OTRA 0O 0 45.00"};
}

void PlaceRulesTest::routePointsTakeTheirPlace()
{
    QFETCH(QString, newName);
    QFETCH(bool, movedMeanwhile);
    QFETCH(bool, written);
    QFETCH(QStringList, points);
    test::Fixture fixture;
    const qint32 port = placetest::addPlace({"Puerto Viejo", "P", {58, 22, 15}, "O", {34, 35, 12}, "S", 0, "PV1"});
    const qint32 other = placetest::addPlace({"Otro", "I", {1, 2, 3}, "E", {4, 5, 6}, "N"});
    const qint32 route = placetest::addRoute(QStringLiteral("Costa"));
    placetest::addRoutePoint(route, port, QStringLiteral("nombre viejo"));
    placetest::addRoutePoint(route, other, QStringLiteral("otro punto"));
    const qint64 back = placetest::addRoutePoint(route, port, QStringLiteral("de vuelta"));
    // the point's GPS code, changed in the point's own form before the place's opened
    gpsCodeElsewhere(back, "GPS9");
    QVERIFY(placetest::readPlace(port));
    const db::Record asRead = LUGARES.save();
    const places::RoutePointsRead read = places::readRoutePoints();
    QCOMPARE(read.points.size(), 2);
    if (movedMeanwhile)
        gpsCodeElsewhere(back, "OTRA");
    const QStringList before = routePoints();
    LUG::NOMBRE = newName;
    DETDERROTEROS.clear();
    DRT::DESCRISINTETICA = "en uso";
    const bool carried = db::writeTogether({&Access::DETDERROTEROS},
                                           [&] { return places::copyChangesToRoutePoints(asRead, read); });
    QCOMPARE(carried, written);
    QCOMPARE(DRT::DESCRISINTETICA.get(), QStringLiteral("en uso"));   // the buffer is the caller's
    if (newName == QLatin1String("Puerto Viejo"))
        QCOMPARE(routePoints(), before);
    QCOMPARE(routePoints(), points);
}

KELN_TEST_MAIN(PlaceRulesTest)
#include "tst_place_rules.moc"
