// The printed route of a voyage, read on its pages' text.
#include "leg_points_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"

#include <QTest>

using voyages::LegKey;

namespace {

// The report is run by name through ui::callProcedure, so this must match the function that
// voyage_route_print.cpp declares with KELN_PROCEDURE.
const QString procedure = QStringLiteral("ImprimirDerroteroViaje");

// Joins the pages' texts in page order, so an index in the result can stand for a position in the
// printout: the tests compare indexes to check what prints before what.
QStringList texts(const ui::ReportDocument& document)
{
    QStringList out;
    for (const ui::Page& page : document.pages)
        out += page.texts();
    return out;
}

// What each point's line prints in the column under a heading ("" when blank),
// line by line down the pages. A point's line is the one that prints a longitude.
QStringList columnUnder(const ui::ReportDocument& document, const QString& heading)
{
    QStringList out;
    for (const ui::Page& page : document.pages) {
        // A page without the heading keeps -1, which no item placed at 0 or further right comes
        // within 0.5 of, so its point lines read as blank.
        qreal x = -1;
        // The whole text is compared, which keeps "Distancia" apart from "Distancia recorrida".
        for (const ui::PageItem& item : page.items)
            if (item.text == heading)
                x = item.rect.left();
        // The cells of one line share the same top, so the exact coordinate serves as key to pair
        // a cell with its point line.
        QMap<qreal, QString> lines;   // by the line's top
        QSet<qreal> pointLines;
        for (const ui::PageItem& item : page.items) {
            if (item.kind != ui::PageItem::Kind::Text)
                continue;
            // The heading "Temp.°" ends in the degree sign too and would otherwise count as a
            // point. The set holds a line once, however many of its cells end in the sign.
            if (item.text.endsWith(QStringLiteral("°")) && item.text != QStringLiteral("Temp.°"))
                pointLines.insert(item.rect.top());
            if (qAbs(item.rect.left() - x) < 0.5 && item.text != heading)
                lines[item.rect.top()] = item.text.trimmed();
        }
        // A QSet has no order, so the tops are sorted to read down the page. A line with nothing
        // in the column gives an empty string below, which keeps the result at one entry per
        // point.
        QList<qreal> tops = pointLines.values();
        std::sort(tops.begin(), tops.end());
        for (qreal top : tops)
            out << lines.value(top);
    }
    return out;
}

// The keys are kept so that a test can go back to a leg after the data is written, as buffersKept
// does with the second.
struct Voyage {
    qint32 boat = 0, voyage = 0;
    LegKey first, second, third;
};

// Three legs: the first with points 2, 0, 3, 1 to the next, the second with 4, 0,
// both arrived; the third without points, never sailed.
Voyage printed(qint32 boat)
{
    Voyage v;
    v.boat = boat;
    const qint32 tigre = legtest::addPlace(QStringLiteral("Tigre"));
    const qint32 colonia = legtest::addPlace(QStringLiteral("Colonia"), QStringLiteral("COL"));
    const qint32 carmelo = legtest::addPlace(QStringLiteral("Carmelo"));
    v.voyage = legtest::addVoyage(boat, QStringLiteral("Delta y Colonia"));
    // A leg's key holds the place it leaves from; where it is bound is given to addLeg. The dates
    // rise by one from leg to leg, so the order sailed is first, second, third.
    v.first = {v.voyage, tigre, 80000, 1000};
    v.second = {v.voyage, colonia, 80001, 1000};
    v.third = {v.voyage, carmelo, 80002, 1000};
    for (const auto& [leg, to] : {std::pair{v.first, colonia}, std::pair{v.second, carmelo}}) {
        legtest::addLeg(leg, to);
        // The arrival is written into the VIAJESTRA buffer and saved by the Update below, so that
        // buffer must still hold the leg just added.
        VIA::FECHALLEGADA = leg.date;
        VIA::HORALLEGADA = leg.time + 360000;
        // QCOMPARE leaves by a plain return when it fails, which a function returning a value
        // cannot contain, hence the lambda. A failure leaves only the lambda, and the rest of the
        // data is still written.
        [] { QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign); }();
    }
    // Added outside the loop, so it gets no arrival; legsAndPoints expects it to print with "(no
    // navegada)".
    legtest::addLeg(v.third, tigre);
    // The points differ in what names them: a place, a GPS code alone, a file's name alone, and
    // for the second leg nothing, so placeDescription meets each case.
    legtest::addPoint(v.first, {.order = "1", .toNext = "2", .place = tigre});
    legtest::addPoint(v.first, {.order = "2", .toNext = "0", .gps = "COL"});
    legtest::addPoint(v.first, {.order = "3", .toNext = "3", .fileName = "WPT001"});
    legtest::addPoint(v.first, {.order = "4", .toNext = "1", .place = colonia, .notes = "Fondeo"});
    legtest::addPoint(v.second, {.order = "1", .toNext = "4"});
    legtest::addPoint(v.second, {.order = "2", .toNext = "0"});
    return v;
}

// The report takes its voyage from the VIAJESCAB buffer when it is constructed, so the record has
// to be fetched before the procedure is called. The document is the fixture's last preview and is
// to be read while the fixture lives.
const ui::ReportDocument& print(test::Fixture& fixture, qint32 voyage)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    [&] { QCOMPARE(Access::VIAJESCAB.Fetch(VCB::PORVIAJE), sys::Benign); }();
    ui::callProcedure(procedure);
    return fixture.printing().lastPreview();
}

} // namespace

// Each slot makes its own fixture, boat and voyage, so a slot can be changed without upsetting the
// data another one counts on.
class VoyageRoutePrintTest : public QObject {
    Q_OBJECT
private slots:
    void legsAndPoints();
    void distanceCoveredRestartsAtEachLeg();
    void placeDescription();
    void voyageOfAnotherBoat();
    void buffersKept();
    void pdf();
};

void VoyageRoutePrintTest::legsAndPoints()
{
    test::Fixture fixture;
    const Voyage v = printed(legtest::addBoat(QStringLiteral("Alba"), QStringLiteral("REY"), QStringLiteral("123")));
    const ui::ReportDocument& doc = print(fixture, v.voyage);
    // Any message raised while printing fails the test here, and its text is shown in the failure.
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    const QStringList t = texts(doc);
    for (const char* expected : {"Derrotero realizado en la travesía:", "Delta y Colonia", "Fecha:", "Coordenadas ",
                                 "Pxmo. waypoint", "Minutos", "Fondeo"})
        QVERIFY2(t.contains(QString::fromUtf8(expected)), expected);
    // the legs in the order sailed, each over its own points; the last alone, and
    // saying it was never sailed
    QCOMPARE(t.count(QStringLiteral("Singladura:")), 3);
    // indexOf gives -1 for a missing text, so the chain of comparisons below also proves that all
    // three headings were found.
    const qsizetype first = t.indexOf(QStringLiteral("Tigre - Colonia"));
    const qsizetype second = t.indexOf(QStringLiteral("Colonia - Carmelo"));
    const qsizetype third = t.indexOf(QStringLiteral("Carmelo - Tigre (no navegada)"));
    QVERIFY(first >= 0 && first < second && second < third);
    // Each point prints the degrees of its longitude once, so counting them between two leg
    // headings counts the points of that leg: 4, 2 and none.
    QCOMPARE(t.mid(first, second - first).count(QStringLiteral("058°")), 4);
    QCOMPARE(t.mid(second, third - second).count(QStringLiteral("058°")), 2);
    QCOMPARE(t.mid(third).count(QStringLiteral("058°")), 0);
    // the page's foot as the voyage reports': the product's line and the page number
    QCOMPARE(t.mid(t.size() - 2), (QStringList{"Dalmora - Bitácora electrónica", "1"}));
}

// 2, 0, 3, 1 to the next point: 0, 2, 2, 5 covered; the next leg starts at 0
// again (0 prints blank).
void VoyageRoutePrintTest::distanceCoveredRestartsAtEachLeg()
{
    test::Fixture fixture;
    const Voyage v = printed(legtest::addBoat(QStringLiteral("Alba"), QStringLiteral("REY"), QStringLiteral("123")));
    const ui::ReportDocument& doc = print(fixture, v.voyage);
    // The figure is the distance up to the point, without its own stretch: the fourth shows 2 + 0
    // + 3 = 5.00 and its own 1.00 enters no line. The third leg has no points, so there are six
    // entries.
    QCOMPARE(columnUnder(doc, QStringLiteral("Distancia recorrida")),
             QStringList({"", "2.00", "2.00", "5.00", "", "4.00"}));
    QCOMPARE(columnUnder(doc, QStringLiteral("Distancia")), QStringList({"2.00", "", "3.00", "1.00", "4.00", ""}));
}

// The place's name, else the GPS code, else the name the GPS file gave.
void VoyageRoutePrintTest::placeDescription()
{
    test::Fixture fixture;
    const Voyage v = printed(legtest::addBoat(QStringLiteral("Alba"), QStringLiteral("REY"), QStringLiteral("123")));
    const ui::ReportDocument& doc = print(fixture, v.voyage);
    QCOMPARE(columnUnder(doc, QStringLiteral("Descripción del lugar")),
             QStringList({"Tigre", "COL", "WPT001", "Colonia", "", ""}));
}

void VoyageRoutePrintTest::voyageOfAnotherBoat()
{
    test::Fixture fixture;
    const qint32 one = legtest::addBoat(QStringLiteral("Alba"), QStringLiteral("REY"), QStringLiteral("123"));
    const qint32 two = legtest::addBoat(QStringLiteral("Brisa"), QStringLiteral("PNA"), QStringLiteral("456"));
    // The current boat is set to the one that does not own the voyage, so a heading taken from GLO
    // would print Alba and fail below.
    GLO::NROINTERNO = one;
    GLO::NOMBRE = QStringLiteral("Alba");
    const Voyage v = printed(two);
    const QStringList t = texts(print(fixture, v.voyage));
    QVERIFY(t.contains(QStringLiteral("Brisa")));
    QVERIFY(t.contains(QStringLiteral("PNA - 456")));
    QVERIFY(!t.contains(QStringLiteral("Alba")));
    QVERIFY(!t.contains(QStringLiteral("REY - 123")));
}

// The voyages window's highlighted leg and point are where it left them.
void VoyageRoutePrintTest::buffersKept()
{
    test::Fixture fixture;
    const Voyage v = printed(legtest::addBoat(QStringLiteral("Alba"), QStringLiteral("REY"), QStringLiteral("123")));
    // The middle leg is chosen because reading the voyage neither starts nor ends on it: buffers
    // left unrestored would differ from the saved records.
    QVERIFY(legtest::showLeg(v.second));
    const db::Record leg = VIAJESTRA.save();
    const db::Record point = VIAJESDT.save();
    ui::callProcedure(procedure);
    // Shows that the report did run; without it, a procedure that did nothing would pass the
    // comparisons below.
    QCOMPARE(fixture.printing().previews().size(), 1);
    QVERIFY(VIAJESTRA.save() == leg);
    QVERIFY(VIAJESDT.save() == point);
}

void VoyageRoutePrintTest::pdf()
{
    test::Fixture fixture;
    const Voyage v = printed(legtest::addBoat(QStringLiteral("Alba"), QStringLiteral("REY"), QStringLiteral("123")));
    const QString file = fixture.path(QStringLiteral("derrotero.pdf"));
    QVERIFY(ui::writePdf(print(fixture, v.voyage), file));
    // Text taken from a PDF may be broken by line ends or runs of spaces; simplified() turns them
    // into single spaces so that the phrases match.
    const QString text = test::pdfText(file).simplified();
    for (const char* expected : {"Derrotero realizado en la travesía", "Delta y Colonia", "Tigre - Colonia",
                                 "Distancia recorrida", "WPT001"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
}

KELN_TEST_MAIN(VoyageRoutePrintTest)
#include "tst_voyage_route_print.moc"
