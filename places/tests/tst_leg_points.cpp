// The route points of a leg: how they read, their two lists and the form of one
// point, driven as a user drives them.
#include "leg_points_data.h"
#include "testsupport/test_main.h"

#include "places/leg_points_rules.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using sys::Benign;
using voyages::LegKey;

namespace {

// The same name opens a window through ui::callProcedure and tells the script which window a step
// belongs to, so each name must match the one the window is opened under.
const QString pointsList = QStringLiteral("BrowseViajesDtxTramo");
const QString textsList = QStringLiteral("BrowseViajesDTxTramoGPS");
const QString pointForm = QStringLiteral("ViajesDTxTramo:Fcha");

// The cast is unchecked, so it may be used only on windows that really are forms; here those are
// the ones met in pointForm steps.
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }
// Takes the list found among the window's children and dereferences it at once, so it needs a
// window that holds a list.
ui::BrowseList& listOf(ui::Window& w) { return *w.findChild<ui::BrowseList*>(); }

// Rows come out in the order the list shows them, so comparing a column also checks the sorting.
// Trimming keeps padded cells from failing a comparison of texts.
QStringList column(ui::BrowseList& l, int c)
{
    QStringList out;
    for (int row = 0; row < l.rowCount(); ++row)
        out << l.cellText(row, c).trimmed();
    return out;
}

// A voyage of two legs, each with its own points, and a place on the way.
struct TwoLegs {
    qint32 tigre = 0, colonia = 0, carmelo = 0;
    LegKey first, second;

    // The ids that the places and the voyage receive go into the leg keys, so they are added
    // before the legs, and the legs before their points.
    TwoLegs()
    {
        tigre = legtest::addPlace(QStringLiteral("Tigre"), QStringLiteral("TIG"));
        // 57 is the longitude degrees that placeCode expects to be copied into a point when this
        // place is chosen.
        colonia = legtest::addPlace(QStringLiteral("Colonia"), QStringLiteral("COL"), 57, 34);
        carmelo = legtest::addPlace(QStringLiteral("Carmelo"), QStringLiteral("CAR"), 58, 33);
        const qint32 boat = legtest::addBoat(QStringLiteral("Alba"), QStringLiteral("REY"), QStringLiteral("123"));
        const qint32 voyage = legtest::addVoyage(boat, QStringLiteral("Delta y Colonia"));
        // Both keys name the same voyage and differ in place and in 80000 against 80001, so a
        // query that went by the voyage alone would mix the points of the two legs.
        first = {voyage, tigre, 80000, 1000};
        second = {voyage, colonia, 80001, 1000};
        legtest::addLeg(first, colonia);
        legtest::addLeg(second, carmelo);
        // Point 2 is stored before point 1: a list that shows B1 and then B2 must have sorted by
        // order number, not by the order of storing.
        legtest::addPoint(first, {.order = "2", .gps = "B2"});
        legtest::addPoint(first, {.order = "1", .gps = "B1"});
        legtest::addPoint(second, {.order = "1", .gps = "C1", .longitude = {57, 1, 2}, .latitude = {34, 3, 4}});
    }
};

} // namespace

// The first three tests call the rules directly and need no window. The others share one pattern:
// a Fixture, the TwoLegs data and a script of steps are set up, legtest::showLeg chooses the leg,
// and callProcedure opens the window in which the steps run. The leg is not an argument of that
// call, so it has to be chosen beforehand.
class LegPointsTest : public QObject {
    Q_OBJECT
private slots:
    void position_data();
    void position();
    void description_data();
    void description();
    void distanceCovered();
    void eachListShowsItsLeg();
    void fileTextsOfCopiedPoints();
    void viewedListChangesNothing();
    void pointAddedBelongsToTheLeg();
    void placeCode_data();
    void placeCode();
    void degreeOutOfRange();
    void deleteAsksFirst();
};

// Degrees are padded to three digits, minutes and seconds to two, as in 9, 59, 7 reading 009° 59 '
// 07". The letter is passed in and shown as given, O being the one for west.
void LegPointsTest::position_data()
{
    QTest::addColumn<QList<int>>("longitude");
    QTest::addColumn<QString>("longitudeLetter");
    QTest::addColumn<QList<int>>("latitude");
    QTest::addColumn<QString>("latitudeLetter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("west south") << QList<int>{58, 22, 33} << "O" << QList<int>{34, 35, 12} << "S"
                                << "058° 22 ' 33\" O 034° 35 ' 12\" S";
    QTest::newRow("zeros") << QList<int>{0, 0, 0} << "E" << QList<int>{0, 0, 0} << "N"
                           << "000° 00 ' 00\" E 000° 00 ' 00\" N";
    // Padding sets a least width and cuts nothing: 120 seconds stay 120, and are not carried over
    // into the 5 minutes.
    QTest::newRow("three-digit seconds") << QList<int>{180, 5, 120} << "E" << QList<int>{9, 59, 7} << "N"
                                         << "180° 05 ' 120\" E 009° 59 ' 07\" N";
}

void LegPointsTest::position()
{
    QFETCH(QList<int>, longitude);
    QFETCH(QString, longitudeLetter);
    QFETCH(QList<int>, latitude);
    QFETCH(QString, latitudeLetter);
    QFETCH(QString, expected);
    const QString text = places::pointPosition({longitude[0], longitude[1], longitude[2], longitudeLetter},
                                               {latitude[0], latitude[1], latitude[2], latitudeLetter});
    QCOMPARE(text, expected);
}

// The rows go down the order of preference: the place's name, then the GPS code, then the name
// from the file, and an empty text when all three are blank.
void LegPointsTest::description_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("gps");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("place") << "Colonia" << "COL" << "WPT001" << "Colonia";
    QTest::newRow("GPS code only") << "" << "COL" << "" << "COL";
    // A GPS code of two spaces counts as blank, so the description falls through to WPT001 instead
    // of showing an empty-looking text.
    QTest::newRow("file name only") << "" << "  " << "WPT001" << "WPT001";
    QTest::newRow("nothing") << "" << "" << "" << "";
}

void LegPointsTest::description()
{
    QFETCH(QString, place);
    QFETCH(QString, gps);
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    QCOMPARE(places::pointDescription(place, gps, fileName), expected);
}

// The earlier points' distances add up, a distance of 0 included.
void LegPointsTest::distanceCovered()
{
    places::LegDistance d;
    QStringList covered;
    // Each call returns the total before its own argument is added: 2, 0, 3, 1 give 0, 2, 2, 5,
    // and the final 1 appears in no result. The total lives in the object, so one LegDistance has
    // to serve the whole run of points.
    for (int toNext : {2, 0, 3, 1})
        covered << d.next(toNext).toString();
    QCOMPARE(covered, QStringList({"0", "2", "2", "5"}));
}

void LegPointsTest::eachListShowsItsLeg()
{
    // Locals are destroyed in reverse order, so the fixture and the data outlive the script, whose
    // steps refer to them.
    test::Fixture fixture;
    const TwoLegs v;
    test::WindowScript script;
    // A failing QCOMPARE returns from this lambda only; the test body still goes on to the checks
    // after the window. The two steps for the same window name are used in the order they were
    // added, one for each opening.
    script.then(pointsList, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Derrotero de la singladura"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("voyage"))->text(), QStringLiteral("Delta y Colonia"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("leg"))->text(), QStringLiteral("Singladura: Tigre - Colonia"));
        ui::BrowseList& l = listOf(w);
        // Column 1 holds the GPS code and column 3 the position as text.
        QCOMPARE(column(l, 1), QStringList({"B1", "B2"}));
        QCOMPARE(column(l, 3).first(), QStringLiteral("058° 22 ' 33\" O 034° 35 ' 12\" S"));
    });
    script.then(pointsList, [&](ui::Window& w) {
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("leg"))->text(), QStringLiteral("Singladura: Colonia - Carmelo"));
        QCOMPARE(column(listOf(w), 1), QStringList{"C1"});
        QCOMPARE(column(listOf(w), 3), QStringList{"057° 01 ' 02\" O 034° 03 ' 04\" S"});
    });
    QVERIFY(legtest::showLeg(v.first));
    ui::callProcedure(pointsList);
    QVERIFY(legtest::showLeg(v.second));
    ui::callProcedure(pointsList);
    KELN_VERIFY_WINDOWS(script);
    // The port collects the messages shown to the user. None is expected, and if there are some
    // their texts are printed as the reason for the failure.
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
}

// Points copied from a stored route were never read from a file: their texts are
// blank. The points list reads its rows again when the texts' view closes.
void LegPointsTest::fileTextsOfCopiedPoints()
{
    test::Fixture fixture;
    const TwoLegs v;
    test::WindowScript script;
    script.then(pointsList, [&](ui::Window& w) {
        // The point is added behind the open list, so B3 can appear below only if the list has
        // read its rows again.
        legtest::addPoint(v.first, {.order = "3", .gps = "B3"});
        // The click opens the second window, and the textsList step runs before the click returns.
        test::click(w, QStringLiteral("Ver vista de datos tomados del GPS"));
        QCOMPARE(column(listOf(w), 1), QStringList({"B1", "B2", "B3"}));
    });
    script.then(textsList, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Derrotero de la singladura segun datos traidos del GPS"));
        ui::BrowseList& l = listOf(w);
        QCOMPARE(l.rowCount(), 3);
        for (int c = 1; c <= 12; ++c)
            QCOMPARE(column(l, c), QStringList({"", "", ""}));
        // button() must give null for a caption the window lacks: here the button is absent,
        // whereas in viewedListChangesNothing it exists but is disabled.
        QVERIFY(!test::button(w, QStringLiteral("&Agregar")));
    });
    QVERIFY(legtest::showLeg(v.first));
    ui::callProcedure(pointsList);
}

void LegPointsTest::viewedListChangesNothing()
{
    test::Fixture fixture;
    const TwoLegs v;
    test::WindowScript script;
    script.then(pointsList, [&](ui::Window& w) {
        for (const char* caption : {"&Agregar", "&Cambiar", "&Borrar"})
            QVERIFY2(!test::button(w, QString::fromLatin1(caption))->isEnabled(), caption);
        QVERIFY(test::button(w, QStringLiteral("Ver vista de datos tomados del GPS"))->isEnabled());
    });
    QVERIFY(legtest::showLeg(v.first));
    // The request travels in a global, not in an argument, so it is set directly before the call
    // it is meant for.
    GLOBALREQUEST = sys::ViewRecord;
    ui::callProcedure(pointsList);
}

void LegPointsTest::pointAddedBelongsToTheLeg()
{
    test::Fixture fixture;
    const TwoLegs v;
    test::WindowScript script;
    script.then(pointsList, [&](ui::Window& w) {
        // The form opens inside this click and the pointForm step fills and accepts it, so B9 is
        // already in the list on the next line.
        test::click(w, QStringLiteral("&Agregar"));
        QCOMPARE(column(listOf(w), 1), QStringList({"B1", "B2", "B9"}));
    });
    script.then(pointForm, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Agregar punto de derrota"));
        // Order 9 leaves a gap after 2, and the point is expected to keep it: 9.0, not 3.0.
        test::type(asForm(f), VDD::NROORDEN, QStringLiteral("9"));
        test::type(asForm(f), VDD::CODIGOGPS, QStringLiteral("B9"));
        test::click(f, QStringLiteral("Aceptar"));
    });
    QVERIFY(legtest::showLeg(v.second));   // the list remembers its own leg
    QVERIFY(legtest::showLeg(v.first));
    ui::callProcedure(pointsList);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    QCOMPARE(legtest::pointsOf(v.first), QStringList({"1.0:B1", "2.0:B2", "9.0:B9"}));
    QCOMPARE(legtest::pointsOf(v.second), QStringList{"1.0:C1"});
}

// The messages expected are those of the whole run, in order, so an unknown code gives two of
// them: it is refused on leaving the field and again on OK.
void LegPointsTest::placeCode_data()
{
    QTest::addColumn<QString>("code");      // "colonia": the place's own
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("saved");     // the point's GPS code and longitude degrees as saved; empty: nothing
    QTest::newRow("place found copies over the typed position")
        << "colonia" << QStringList() << "COL 57";
    QTest::newRow("no place saves as typed") << "0" << QStringList() << "X1 12";
    QTest::newRow("unknown place") << "777" << QStringList{"Lugar incorrecto", "Cód. id. lugar en el sistema incorrecto"}
                                   << "";
}

// A code typed is accepted as the focus leaves it; OK checks it once more.
void LegPointsTest::placeCode()
{
    QFETCH(QString, code);
    QFETCH(QStringList, messages);
    QFETCH(QString, saved);
    test::Fixture fixture;
    const TwoLegs v;
    // The place's id exists only once TwoLegs has stored it, so the data row carries the word
    // "colonia" and the number is put in here.
    const QString typed = code == QStringLiteral("colonia") ? QString::number(v.colonia) : code;
    test::WindowScript script;
    script.then(pointForm, [&](ui::Window& f) {
        test::type(asForm(f), VDD::NROORDEN, QStringLiteral("5"));
        test::type(asForm(f), VDD::CODIGOGPS, QStringLiteral("X1"));
        // The degrees are typed before the place code so that accepting the code has something to
        // replace: 12 becomes 057. Typed afterwards, they would overwrite the copied value.
        test::type(asForm(f), VDD::LONGGR, QStringLiteral("12"));
        test::type(asForm(f), VDD::CODINTLUG, typed);
        QTest::keyClick(test::entry(asForm(f), VDD::CODINTLUG), Qt::Key_Return);
        if (code == QStringLiteral("colonia")) {
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("placeName"))->text(), QStringLiteral("Colonia"));
            QCOMPARE(test::entry(asForm(f), VDD::LONGGR)->text().trimmed(), QStringLiteral("057"));
        }
        test::click(f, QStringLiteral("Aceptar"));
        // The form closes when it has saved, and stays open when the code was refused.
        QCOMPARE(f.isVisible(), saved.isEmpty());
    });
    QVERIFY(legtest::showLeg(v.first));
    VIAJESDT.clear();
    voyages::LegKey k = v.first;
    // The form is opened here without the list, so the test supplies the four fields that tie the
    // new point to its leg. The object is named because a temporary would be gone before the form
    // opens.
    ui::NewRecordValues values(VIAJESDT, [k] {
        VDD::CODIDENTVIAJE = k.voyage;
        VDD::CODLUGPARTIDA = k.place;
        VDD::FECHAPARTIDA = k.date;
        VDD::HORAPARTIDA = k.time;
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(pointForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(), messages);
    const QStringList points = legtest::pointsOf(v.first);
    QCOMPARE(points.size(), saved.isEmpty() ? 2 : 3);
    if (!saved.isEmpty()) {
        // "COL 57" is split at the space into code and degrees. The new point is the last one
        // because its order, 5, follows 1 and 2.
        QCOMPARE(points.last(), QStringLiteral("5.0:") + saved.section(' ', 0, 0));
        // The degrees come from the record buffer, so no other point may be read between the
        // previous check and this one.
        QCOMPARE(VDD::LONGGR.get(), db::Dec(saved.section(' ', 1).toInt()));
    }
}

void LegPointsTest::degreeOutOfRange()
{
    test::Fixture fixture;
    const TwoLegs v;
    test::WindowScript script;
    script.then(pointForm, [&](ui::Window& f) {
        test::type(asForm(f), VDD::LATGR, QStringLiteral("400"));
        QLineEdit* degrees = test::entry(asForm(f), VDD::LATGR);
        QTest::keyClick(degrees, Qt::Key_Return);
        // 400 is refused when Return leaves the field, and the control keeps its red mark. OK must
        // then leave the form open, and the mark goes once 34 has been typed and accepted.
        QVERIFY(asForm(f).control(VDD::LATGR)->showsInvalid());
        QCOMPARE(degrees->palette().color(QPalette::Text), QColor(Qt::red));
        test::click(f, QStringLiteral("Aceptar"));
        QVERIFY(f.isVisible());
        test::type(asForm(f), VDD::LATGR, QStringLiteral("34"));
        QTest::keyClick(degrees, Qt::Key_Return);
        QVERIFY(!asForm(f).control(VDD::LATGR)->showsInvalid());
    });
    QVERIFY(legtest::showLeg(v.first));
    // The count is taken before the form opens, so the same 2 at the end shows that the refused
    // value was not saved.
    QVERIFY(legtest::pointsOf(v.first).size() == 2);
    VIAJESDT.clear();
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(pointForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(legtest::pointsOf(v.first).size(), 2);
}

void LegPointsTest::deleteAsksFirst()
{
    test::Fixture fixture;
    const TwoLegs v;
    test::WindowScript script;
    script.then(pointsList, [&](ui::Window& w) {
        // The answer is set before the click because the question is asked inside it. After No
        // both rows stay; after Yes the selected row, B1, goes and B2 is left.
        fixture.port().answerNo();
        test::click(w, QStringLiteral("&Borrar"));
        QCOMPARE(listOf(w).rowCount(), 2);
        fixture.port().answerYes();
        test::click(w, QStringLiteral("&Borrar"));
        QCOMPARE(column(listOf(w), 1), QStringList{"B2"});
    });
    QVERIFY(legtest::showLeg(v.first));
    ui::callProcedure(pointsList);
    KELN_VERIFY_WINDOWS(script);
    // Two captions prove that the question came up for the refused deletion and for the accepted
    // one.
    QCOMPARE(fixture.port().captions(), QStringList({"Confirmar Borrado", "Confirmar Borrado"}));
    QCOMPARE(legtest::pointsOf(v.first), QStringList{"2.0:B2"});
}

KELN_TEST_MAIN(LegPointsTest)
#include "tst_leg_points.moc"
