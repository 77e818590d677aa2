// The reading of GPS text files, without a window: field texts, numbers, units,
// times, positions and dates as tables of cases, a route line into its record,
// the settings record and the end message of a load; and files as GPS programs
// really write them, read by each of the three imports alike.
#include "places/gps_text.h"
#include "testsupport/version_now.h"

#include "leg_route_data.h"
#include "places/gps_load.h"
#include "places/gps_waypoints.h"
#include "places/leg_route_import.h"
#include "routes/gps_route_import.h"
#include "routes/tests/route_data.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/written.h"

#include <QStringEncoder>
#include <QTest>

#include <memory>

using places::gps::Mode;

// Lets a LoadCounts travel in a QVariant, which is how the "counts" column of endMessage_data
// reaches endMessage. It has to stand at global scope, before its first use as a column type.
Q_DECLARE_METATYPE(places::gps::LoadCounts)

namespace {

// Comparing the text checks the number of decimals along with the value: "0.00" and "0" differ
// here, while db::Dec::compare, used for distances and courses, takes them as equal.
QString dec(const db::Dec& d)
{
    return d.toString();
}

// The Google Earth format is not looked up among the standard ones but has its own function. Any
// other code must be in standardFormats(), as the result of formatOf is dereferenced at once.
const places::gps::CoordinateFormat& format(char code)
{
    if (code == '3')
        return places::gps::googleEarthFormat();
    return *places::gps::formatOf(places::gps::standardFormats(), QChar(code));
}

// A position as "34 35 12 S / 58 22 33 O", to compare in one go.
QString shown(const places::gps::Position& p)
{
    // Numbers print without leading zeros, so the "07" of a file shows as "7". The latitude comes
    // first, as in positionOf, so that texts from either can be compared with the same expected
    // string.
    return QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8")
        .arg(p.latDegrees)
        .arg(p.latMinutes)
        .arg(p.latSeconds)
        .arg(p.latLetter)
        .arg(p.lonDegrees)
        .arg(p.lonMinutes)
        .arg(p.lonSeconds)
        .arg(p.lonLetter);
}

// A position's text as a format reads it, and as the waypoint import puts it into
// a place's fields.
void comparePosition(char code, const QString& text, const QString& position, bool doubtful)
{
    // The bare reading runs before the fixture exists, as it needs only the text; the fixture is
    // made for the second half, which writes into the LUG buffer. A QCOMPARE that fails returns
    // from this helper only, not from the test that called it, so the call should be the last
    // thing its caller does.
    const places::gps::Position p = format(code).read(text);
    QCOMPARE(shown(p), position);
    QCOMPARE(p.doubtful, doubtful);
    test::Fixture fixture;
    // Answers whether the text was doubtful and leaves the position in the LUG fields, which the
    // next comparison reads back.
    QCOMPARE(places::gps::ConvertirCoordenadasWaypoint(text, format(code)), doubtful);
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8")
                 .arg(LUG::LATGR.text(), LUG::LATMIN.text(), LUG::LATSEG.text(), LUG::LATLETRA.get(), LUG::LONGGR.text(),
                      LUG::LONGMIN.text(), LUG::LONGSEG.text(), LUG::LONGLETRA.get()),
             position);
}

// ---- the three imports over one file ----

enum Import { Waypoints, LegRoute, StoredRoute };
// Indexed by Import, so the names must keep the order of that enum.
const char* const importNames[] = {"waypoints into places", "a leg's route", "a stored route"};

// What one import made of a file: its outcome, its counts and its rows in order,
// each "name|position" (or, with `figures`, "name|distance to the next|course").
struct Loaded {
    // Starts as Failed, so a Loaded nobody filled cannot pass for a load that was kept.
    places::gps::LoadOutcome outcome = places::gps::LoadOutcome::Failed;
    places::gps::LoadCounts counts;
    QStringList rows;
};

// PositionFields is filled with the longitude's pointers first, but the text puts the latitude
// first, in the form shown() gives. It reads the fields as they are at the call, that is, those of
// the row last read into the buffer.
QString positionOf(const places::gps::PositionFields& f)
{
    return QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8")
        .arg(f.latDegrees->text(), f.latMinutes->text(), f.latSeconds->text(), f.latLetter->get(),
             f.lonDegrees->text(), f.lonMinutes->text(), f.lonSeconds->text(), f.lonLetter->get());
}

// Reads the rows back from the tables themselves, not from anything the load reports. Each TryNext
// brings the next row into its table's buffer, and the text is made from there. `route` matters
// only to StoredRoute, and `figures` has no effect for Waypoints, which give their position either
// way.
QStringList rowsOf(Import import, qint32 route, bool figures)
{
    QStringList rows;
    switch (import) {
    case Waypoints: {
        db::FileManager& places = Access::LUGARES;
        // The places are walked by their code, so the expected rows of the tests count on codes
        // that rise in the order of the file's lines.
        places.SetKey(LUG::PORCODIGO);
        while (places.TryNext() == sys::Benign)
            rows << LUG::NOMBRE.get() + QLatin1Char('|')
                    + positionOf({&LUG::LONGGR, &LUG::LONGMIN, &LUG::LONGSEG, &LUG::LONGLETRA, &LUG::LATGR,
                                  &LUG::LATMIN, &LUG::LATSEG, &LUG::LATLETRA});
        break;
    }
    case LegRoute: {
        db::FileManager& points = Access::VIAJESDT;
        // The whole table is walked with no limit to one leg, so the rows are right only while the
        // leg put by loadInto is the only one with points.
        points.SetKey(VDD::PORVIAJEYTRAMO);
        while (points.TryNext() == sys::Benign)
            rows << VDD::ITFGPSNOM.get() + QLatin1Char('|')
                    + (figures ? VDD::DISTPXPTO.get().toString() + QLatin1Char('|') + VDD::RUMBOASEGUIR.get().toString()
                               : positionOf({&VDD::LONGGR, &VDD::LONGMIN, &VDD::LONGSEG, &VDD::LONGLETRA, &VDD::LATGR,
                                             &VDD::LATMIN, &VDD::LATSEG, &VDD::LATLETRA}));
        break;
    }
    case StoredRoute: {
        db::FileManager& waypoints = Access::DETDERROTEROS;
        // The route's number goes into the cleared buffer before the key is positioned, so the
        // walk starts at this route. TryNext would run on into the following route, hence the
        // second condition of the loop, tested after each read because the read is what changes
        // DRT::NROREGISTRO.
        DETDERROTEROS.clear();
        DRT::NROREGISTRO = route;
        waypoints.ClearKey(DRT::PORORDENDESDE, 2);
        waypoints.SetKeyFrom(DRT::PORORDENDESDE);
        while (waypoints.TryNext() == sys::Benign && DRT::NROREGISTRO.get() == route)
            rows << DRT::DESCRISINTETICA.get() + QLatin1Char('|')
                    + (figures ? DRT::DISTPXPTO.get().toString() + QLatin1Char('|') + DRT::RUMBOASEGUIR.get().toString()
                               : positionOf({&DRT::LONGGR, &DRT::LONGMIN, &DRT::LONGSEG, &DRT::LONGLETRA, &DRT::LATGR,
                                             &DRT::LATMIN, &DRT::LATSEG, &DRT::LATLETRA}));
        break;
    }
    }
    return rows;
}

// Loads the file at `path` with the import, fields separated by ';': the waypoint
// name first and its position second; the route fields by `routeOrders` (name,
// position, date, course, distance, cumulative, ...), format '1'.
Loaded loadInto(Import import, const QString& path, qint64 first = 1, const QList<int>& routeOrders = {1, 2})
{
    using namespace places::gps;
    // openSettings makes sure the settings record exists and brings it into the IWP buffer; the
    // layout is then set there and stored before the load starts. The mode it answers is not used
    // further on, as the load is told Mode::Separated outright.
    Mode mode;
    test::written(openSettings(waypointHalf(), &mode));
    IWP::WPCARASEPA = ";";
    IWP::WPNOMBOR = 1;
    IWP::WPCOORDEOR = 2;
    IWP::RUCARASEPA = ";";
    // Each field's `start` points at its setting in the IWP buffer; with separators it holds the
    // order of the field in the line, and 0 means that the file does not have it. With {1, 0, 0,
    // 2, 0, 3} the name is the first text, the course the second and the cumulative distance the
    // third; fields past the end of the list get 0, so nothing is left from an earlier layout.
    for (int i = 0; i < routeHalf().fields.size(); ++i)
        *routeHalf().fields[i].start = i < routeOrders.size() ? routeOrders[i] : 0;
    test::written(Access::GPSWPOIN.Update(test::versionNow(Access::GPSWPOIN)));
    // The load gets its path through this global and not as an argument, so it must be set before
    // runLoad.
    GLO::ASCI2 = path;
    std::unique_ptr<Load> load;
    // Stays 0 for the two imports that have no stored route; rowsOf then ignores it.
    qint32 route = 0;
    switch (import) {
    case Waypoints:
        load = places::waypointLoad(format('1'));
        break;
    case LegRoute:
        // The leg has to be there before the load that fills it runs.
        legtest::putLeg();
        load = places::legRouteLoad(format('1'));
        break;
    case StoredRoute:
        route = routetest::addRoute(QStringLiteral("Al Delta"));
        // The route has just been added and holds no waypoints, so KeepAndAppend has nothing to
        // keep and the rows are those of the file alone.
        load = std::make_unique<routes::GpsRouteLoad>(route, format('1'), routes::WaypointsHeld::KeepAndAppend);
        break;
    }
    Loaded loaded;
    // The half must match the import, since it says which fields a line has and which settings
    // place them. The settings' version is asked for again here, after the Update above, so that
    // it is the one of the record as stored.
    loaded.outcome = runLoad(*load,
                             {.half = import == Waypoints ? &waypointHalf() : &routeHalf(),
                              .mode = Mode::Separated,
                              .first = first,
                              .settings = test::versionNow(Access::GPSWPOIN)},
                             &loaded.counts);
    // Any layout other than the default one makes the rows show distance and course instead of the
    // position, so a caller that passes {1, 0, 0, 2, 0, 3} must expect "A|0.00|10.00" and the
    // like.
    loaded.rows = rowsOf(import, route, routeOrders != QList<int>{1, 2});
    return loaded;
}

// Opened without QIODevice::Text, so that line ends, NULs and encoding marks reach the disk
// exactly as given on every platform. The file is closed, and so flushed, when `file` goes out of
// scope, before a caller can load it. The path answered is the one that the refusal message is
// expected to quote.
QString writeBytes(const test::Fixture& fixture, const QString& name, const QByteArray& bytes)
{
    QFile file(fixture.path(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once for each
// row of that table; slots without a table run once. Those that only turn a text into a value need
// no fixture. Those that touch record buffers or tables make their own, so that no row depends on
// what another one stored.
class GpsTextTest : public QObject {
    Q_OBJECT
private slots:
    void separatedFields_data();
    void separatedFields();
    void fixedFields_data();
    void fixedFields();
    void fieldsCutToTheirWidthAndReadPastColumn510();
    void numbers_data();
    void numbers();
    void aValueTooLongForItsField();
    void distances_data();
    void distances();
    void courses_data();
    void courses();
    void times_data();
    void times();
    void positions_data();
    void positions();
    void datesAndTimes_data();
    void datesAndTimes();
    void routeLineIntoItsRecord();
    void settingsAddedBlankAndRewritten();
    void endMessage_data();
    void endMessage();
    void positionFormsOfEveryFormat_data();
    void positionFormsOfEveryFormat();
    void negativeFiguresReadAsNothing_data();
    void negativeFiguresReadAsNothing();
    void filesIntoEveryImport_data();
    void filesIntoEveryImport();
    void negativeFiguresInTheRouteImports_data();
    void negativeFiguresInTheRouteImports();
    void doubtfulLinesAskedBeforeWriting_data();
    void doubtfulLinesAskedBeforeWriting();
};

// The rules for taking a field apart: orders count from 1, quotes protect a separator unless it is
// Tab, and odd input gives some text rather than an error.
void GpsTextTest::separatedFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("text");
    // The expected letter is worked out from the order: order 2 gives 'a' + 1 = "b", while orders
    // 3, 4 and 5 are all held at 3 and give "c".
    for (int order = 1; order <= 5; ++order)   // past the last field: the last field
        QTest::addRow("a;b;c order %d", order) << "a;b;c" << ";" << order << QString(QChar(u'a' + qMin(order, 3) - 1));
    // Order 0 is how the settings say that a field is not in the file, so it gives an empty text
    // and not the first field.
    QTest::newRow("order 0") << "a;b;c" << ";" << 0 << "";
    QTest::newRow("empty field") << "a;;c" << ";" << 2 << "";
    QTest::newRow("no separator: the whole line, order 1") << "abc" << ";" << 1 << "abc";
    QTest::newRow("no separator: the whole line, order 3") << "abc" << ";" << 3 << "abc";
    // The text after the last separator counts as a field even when empty. Order 4 is past the end
    // and falls back to that third, empty field, not to "b".
    QTest::newRow("after the last separator, empty") << "a;b;" << ";" << 4 << "";
    QTest::newRow("quoted with ','") << "\"WP01\",\"Boya, norte\"" << "," << 1 << "WP01";
    QTest::newRow("',' inside quotes does not split") << "\"WP01\",\"Boya, norte\"" << "," << 2 << "Boya, norte";
    // The blank before the quote does not stop it from protecting. Were the quote missed, the
    // comma inside would split, and order 3 would give the rest of the name instead of "5".
    QTest::newRow("quoted after a blank") << "WP01, \"Boya, norte\" ,5" << "," << 3 << "5";
    QTest::newRow("';' inside quotes does not split") << "\"a;b\";c" << ";" << 1 << "a;b";
    QTest::newRow("doubled quote inside quotes") << "\"Boya \"\"N\"\"\",x" << "," << 1 << "Boya \"N\"";
    QTest::newRow("quoted with Tab") << "\"WP01\"\t\"Boya, norte\"" << "\t" << 2 << "Boya, norte";
    // The line splits at both Tabs into "a, b" and c, each piece keeping its stray quote, so order
    // 2 is b followed by a quote. In the row above the quotes enclose a whole field and are taken
    // off even with Tab.
    QTest::newRow("Tab: quotes do not protect") << "\"a\tb\"\tc" << "\t" << 2 << "b\"";
    // A quote with no partner protects nothing. Otherwise it would swallow the rest of the line,
    // and one stray mark in a name would lose every field after it.
    QTest::newRow("quote never closed") << "\"abc,def" << "," << 2 << "def";
}

void GpsTextTest::separatedFields()
{
    QFETCH(QString, line);
    QFETCH(QString, separator);
    QFETCH(int, order);
    QFETCH(QString, text);
    // Only the first character of the column is passed, so no row may have an empty separator.
    QCOMPARE(places::gps::ExtraerCampoSeparado(line, separator.front(), order), text);
}

// Columns count from 1. In the line of the test, WP01 and six blanks fill columns 1 to 10, and the
// S stands in column 11.
void GpsTextTest::fixedFields_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    // "WP01      S34 35 12"
    QTest::newRow("start 10, length 0") << 10 << 0 << "";
    // A start of 0 marks a field that is not in the file, whatever its length says.
    QTest::newRow("start 0, length 8") << 0 << 8 << "";
    QTest::newRow("start 11, length 9") << 11 << 9 << "S34 35 12";
    // Column 15 is the 3 of "35 12". Only five characters are left of the twenty asked for, and
    // those are given, neither padded nor refused.
    QTest::newRow("running past the end") << 15 << 20 << "35 12";
    QTest::newRow("start past the line") << 25 << 5 << "";
}

void GpsTextTest::fixedFields()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, text);
    QCOMPARE(places::gps::extractFixed(u"WP01      S34 35 12", start, length), text);
}

// The two cuts a text goes through: by the layout, which says where it is in the line, and by the
// width of the record's field. The position stands beyond column 510 in both modes, so a line
// buffer of a fixed, shorter size would lose it.
void GpsTextTest::fieldsCutToTheirWidthAndReadPastColumn510()
{
    test::Fixture fixture;
    const places::gps::Half& half = places::gps::waypointHalf();
    const QString longName = QStringLiteral("Boya de recalada del canal norte");
    const QString line = longName + QString(600, u' ') + QStringLiteral("S34 35 12 W58 22 33");
    // The layout is set in the IWP buffer and never stored, as fieldTexts reads it from there. In
    // Mode::Fixed WPNOMBOR and WPCOORDEOR are starting columns: the name has 32 characters and 600
    // blanks follow it, so the position starts in column 633, which is 32 + 601.
    IWP::WPNOMBOR = 1;
    IWP::WPNOMBLG = 40;
    IWP::WPCOORDEOR = longName.size() + 601;
    IWP::WPCOORDELG = 19;
    const QStringList fixed = places::gps::fieldTexts(line, {Mode::Fixed, QChar()}, half);
    // The layout gives the name 40 columns, but its field holds 20 characters, so the narrower of
    // the two decides and "Boya de recalada del" is left.
    QCOMPARE(fixed[places::gps::WpName], longName.left(20));
    QCOMPARE(fixed[places::gps::WpPosition], QStringLiteral("S34 35 12 W58 22 33"));
    QCOMPARE(fixed[places::gps::WpComment], QString());   // not in the file: blank

    // The same settings now hold the order of each field in the line and not its column. The
    // position is third and the comment second, which shows that the texts come back by field and
    // not in the order of the file.
    IWP::WPNOMBOR = 1;
    IWP::WPCOORDEOR = 3;
    IWP::WPCOMENOR = 2;
    const QString separated = longName + u';' + QString(600, u'x') + QStringLiteral(";S34 35 12 W58 22 33");
    const QStringList texts = places::gps::fieldTexts(separated, {Mode::Separated, u';'}, half);
    QCOMPARE(texts[places::gps::WpName], longName.left(20));
    // The 600 characters are cut to the 40 of the comment's field without disturbing the position
    // after them.
    QCOMPARE(texts[places::gps::WpComment], QString(40, u'x'));
    QCOMPARE(texts[places::gps::WpPosition], QStringLiteral("S34 35 12 W58 22 33"));
    QCOMPARE(texts[places::gps::WpDepth], QString());
}

// What counts as doubtful: a blank text does not, as a field missing from the file arrives that
// way, but anything left over after the number does. The part that could be read is kept all the
// same.
void GpsTextTest::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("doubtful");
    QTest::newRow("plain") << "12.5" << "12.5" << false;
    QTest::newRow("right-aligned") << "  12.5" << "12.5" << false;
    QTest::newRow("blanks after") << "12.5   " << "12.5" << false;
    QTest::newRow("decimal comma") << "1,2" << "1.2" << false;
    // A minus sign is fine for a bare number. It is the figures of a route line that must not be
    // negative; negativeFiguresReadAsNothing covers those.
    QTest::newRow("signs") << " -3" << "-3" << false;
    QTest::newRow("plus") << "+3" << "3" << false;
    QTest::newRow("blank: a field not in the file") << "" << "0" << false;
    QTest::newRow("only blanks") << "   " << "0" << false;
    QTest::newRow("no number") << "abc" << "0" << true;
    QTest::newRow("a sign alone") << "-" << "0" << true;
    QTest::newRow("a point alone") << "." << "0" << true;
    QTest::newRow("more after the number") << "12.5x" << "12.5" << true;
    QTest::newRow("two points") << "1.2.3" << "1.2" << true;
    QTest::newRow("a colon after it") << "23:" << "23" << true;
    // Too many digits give 0 and not the first part of the number, unlike "12.5x", whose 12.5 is
    // kept.
    QTest::newRow("twenty digits") << "12345678901234567890" << "0" << true;
}

void GpsTextTest::numbers()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, doubtful);
    const places::gps::Number n = places::gps::readNumber(text);
    // The expected text goes through parse and back, so both sides are written alike. Every value
    // in the table must be a number, as the result of parse is dereferenced unchecked.
    QCOMPARE(dec(n.value), db::Dec::parse(value)->toString());
    QCOMPARE(n.doubtful, doubtful);
}

// putNumber answers true only when the number was read without doubt and fits its field. Rounding
// to the field's decimals is no loss worth a warning: 245.125 becomes 245.13 and still answers
// true.
void GpsTextTest::aValueTooLongForItsField()
{
    db::Decimal course(3, 2);   // at most 999.99
    QVERIFY(places::gps::putNumber(course, places::gps::readNumber(u"245.125")));
    QCOMPARE(dec(course.get()), QStringLiteral("245.13"));
    // Four digits do not fit before the point. The field is set to 0 instead of keeping 245.13
    // from before or a cut-off figure such as 234, which would look like a real course.
    QVERIFY(!places::gps::putNumber(course, places::gps::readNumber(u"1234")));
    QCOMPARE(dec(course.get()), QStringLiteral("0.00"));
    // The 12 fits and is stored, but the doubt of the reading passes through, so the line it came
    // from is still reported.
    QVERIFY(!places::gps::putNumber(course, places::gps::readNumber(u"12x")));
    QCOMPARE(dec(course.get()), QStringLiteral("12.00"));
}

// Metres are turned into kilometres, 850 / 1000 = 0.85, while the unit is answered as written. A
// caller therefore must not divide again on seeing "m".
void GpsTextTest::distances_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("doubtful");
    QTest::newRow("metres") << "850 m" << "0.85" << "m" << false;
    QTest::newRow("metres, cumulative") << "1500 m" << "1.5" << "m" << false;
    QTest::newRow("metres, no blank") << "850m" << "0.85" << "m" << false;
    QTest::newRow("kilometres") << "12.5 km" << "12.5" << "km" << false;
    QTest::newRow("decimal comma") << "1,2 km" << "1.2" << "km" << false;
    QTest::newRow("no unit") << "12.5" << "12.5" << "" << false;
    QTest::newRow("right-aligned, no unit") << "  12.5" << "12.5" << "" << false;
    // Upper and lower case are different units: "M" is nautical miles and keeps its 1500, where
    // "1500 m" becomes 1.5.
    QTest::newRow("nautical miles, upper case") << "1500 M" << "1500" << "M" << false;
    QTest::newRow("Spanish nautical miles") << "0.6 mn" << "0.6" << "mn" << false;
    QTest::newRow("statute miles") << "3 mi" << "3" << "mi" << false;
    QTest::newRow("unit cut to 5") << "12 kilometros" << "12" << "kilom" << false;
    QTest::newRow("blank") << "" << "0" << "" << false;
    // With no number the text is not taken as a unit either: the unit comes back empty.
    QTest::newRow("no number") << "n/d" << "0" << "" << true;
}

void GpsTextTest::distances()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(bool, doubtful);
    const places::gps::Measure m = places::gps::readDistance(text);
    // Compared by value, not as text, since dividing metres by 1000 may leave a different number
    // of decimals than the expected figure has.
    QCOMPARE(db::Dec::compare(m.value, *db::Dec::parse(value)), 0);
    QCOMPARE(m.unit, unit);
    QCOMPARE(m.doubtful, doubtful);
}

// The reading stops at a degree sign, an ordinal sign or a blank, and what follows, such as "true"
// or "T", raises no doubt. This is looser than readNumber, where "12.5x" is doubtful.
void GpsTextTest::courses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("doubtful");
    QTest::newRow("degree sign") << "245°" << "245" << false;
    QTest::newRow("ordinal sign") << "245º" << "245" << false;
    QTest::newRow("true course") << "230° true" << "230" << false;
    QTest::newRow("bare number") << "245" << "245" << false;
    QTest::newRow("before the blank") << "245 T" << "245" << false;
    QTest::newRow("decimals") << "12.34°" << "12.34" << false;
    QTest::newRow("twenty digits") << "12345678901234567890" << "0" << true;
    QTest::newRow("no number") << "N°" << "0" << true;
    QTest::newRow("blank") << "" << "0" << false;
}

void GpsTextTest::courses()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, doubtful);
    const places::gps::Number n = places::gps::readCourse(text);
    QCOMPARE(db::Dec::compare(n.value, *db::Dec::parse(value)), 0);
    QCOMPARE(n.doubtful, doubtful);
}

// Times come out in whole minutes, with hours not limited to a day: 123:04:05 is 123 * 60 + 4 =
// 7384, and the seconds do not count.
void GpsTextTest::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("doubtful");
    QTest::newRow("h:mm:ss") << "0:45:10" << 45 << false;
    QTest::newRow("h:mm") << "1:05" << 65 << false;
    QTest::newRow("minutes kept") << "2:30" << 150 << false;
    QTest::newRow("many hours") << "123:04:05" << 7384 << false;
    // A number without a colon could be hours or minutes, so it is not guessed at: 0 and doubtful.
    QTest::newRow("no colon") << "75" << 0 << true;
    // Sixty minutes are added up, 60 + 60 = 120, but marked doubtful. Four parts, in contrast,
    // give 0, as there is no telling which of them are the hours.
    QTest::newRow("minutes of 60") << "1:60" << 120 << true;
    QTest::newRow("not numbers") << "a:b" << 0 << true;
    QTest::newRow("four parts") << "1:02:03:04" << 0 << true;
    QTest::newRow("blank") << "" << 0 << false;
}

void GpsTextTest::times()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QFETCH(bool, doubtful);
    const places::gps::Minutes m = places::gps::readMinutes(text);
    QCOMPARE(m.value, minutes);
    QCOMPARE(m.doubtful, doubtful);
}

// A position is all or nothing. Unless both halves read whole and lie within range, every figure
// goes back to 0 with the letters S and O. A blank text gives those same values without the doubt,
// so the flag alone tells a missing position from a bad one.
void GpsTextTest::positions_data()
{
    QTest::addColumn<char>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("doubtful");
    const QString reset = QStringLiteral("0 0 0 S / 0 0 0 O");
    // Format 1 drops the fraction of a second, so 12.3 gives 12. The W of the file is stored as O,
    // and an O in the file is taken as the same hemisphere.
    QTest::newRow("format 1") << '1' << "S34 35 12.3 W58 22 33.4" << "34 35 12 S / 58 22 33 O" << false;
    QTest::newRow("format 1, signs") << '1' << "S34°35'12.3\" W58°22´33.4\"" << "34 35 12 S / 58 22 33 O" << false;
    QTest::newRow("format 1, N and E") << '1' << "N34 35 12 E58 22 33" << "34 35 12 N / 58 22 33 E" << false;
    QTest::newRow("format 1, letter O") << '1' << "S34 35 12 O58 22 33" << "34 35 12 S / 58 22 33 O" << false;
    QTest::newRow("format 1, three-digit degrees") << '1' << "N37 46 07 W122 25 07" << "37 46 7 N / 122 25 7 O" << false;
    // a position not read whole is no position: half of one would be a believable wrong place
    QTest::newRow("format 1, seconds missing") << '1' << "S34 35 W58 22 33" << reset << true;
    QTest::newRow("format 1, decimal minutes") << '1' << "S34 35.5 W58 22.4" << reset << true;
    // Leading zeros are fine up to three digits, as in W058. A fourth digit means that the columns
    // are not what they seem, though the value would still be 58.
    QTest::newRow("format 1, four-digit degrees") << '1' << "S34 35 12 W0058 22 33" << reset << true;
    QTest::newRow("format 1, a figure that is no number") << '1' << "S34 xx 12 W58 22" << reset << true;
    // The decimals of the minutes become seconds: 0.5 * 60 = 30 and 0.456 * 60 = 27.36, kept as
    // 27.
    QTest::newRow("format 2") << '2' << "S34 35.5000 W058 22.456" << "34 35 30 S / 58 22 27 O" << false;
    QTest::newRow("format 2, latitude only") << '2' << "S34 35.5000" << reset << true;
    QTest::newRow("format 2, longitude only") << '2' << "W058 22.456" << reset << true;
    // 0.9999 * 60 = 59.994 rounds to 60 seconds, which cannot be stored as such, so it carries
    // into the minutes: 35 becomes 36 and the seconds 0.
    QTest::newRow("format 2, seconds carried") << '2' << "S34 35.9999 W122 25.123" << "34 36 0 S / 122 25 7 O" << false;
    // The carry runs through minutes and degrees, and 90 and 180 exactly are still within range.
    // The limits must therefore hold for the result of the carry and let it equal them.
    QTest::newRow("format 2, carried to the limit") << '2' << "S89 59.9999 E179 59.9999" << "90 0 0 S / 180 0 0 E"
                                                    << false;
    QTest::newRow("format 2, seconds after the minutes") << '2' << "S34 35.5 12 W58 22.4" << reset << true;
    // In format 3 the letter follows its figures, so a text with the letters first is refused even
    // though format 1 would read it.
    QTest::newRow("format 3") << '3' << "34°35'12.30\"S  58°22'33.40\"W" << "34 35 12 S / 58 22 33 O" << false;
    QTest::newRow("format 3, N and E, a comma between") << '3' << "34°35'12\"N, 122°22'33\"E"
                                                        << "34 35 12 N / 122 22 33 E" << false;
    // Format 3 takes decimal minutes in place of seconds, so a fraction in the minutes is worked
    // out here as in format 2, whereas format 1 refuses it.
    QTest::newRow("format 3, decimal minutes") << '3' << "34°35.500'S 58°22.456'O" << "34 35 30 S / 58 22 27 O"
                                               << false;
    QTest::newRow("format 3, letters first") << '3' << "S34 35 12 W58 22 33" << reset << true;
    QTest::newRow("format 3, a word among the numbers") << '3' << "34°35' aprox 12\"S 58°22'33\"W" << reset << true;
    QTest::newRow("format 3, latitude over 90") << '3' << "95°00'00\"S 58°22'33\"W" << reset << true;
    QTest::newRow("no letter") << '1' << "34 35 12 58 22 33" << reset << true;
    QTest::newRow("decimal degrees") << '2' << "-34.58,-58.37" << reset << true;
    QTest::newRow("latitude over 90") << '1' << "S95 00 00 W58 22 33" << reset << true;
    // One second past the limit. The degrees alone, at 180, would pass, so minutes and seconds
    // have to enter the comparison.
    QTest::newRow("longitude over 180") << '1' << "S34 00 00 W180 00 01" << reset << true;
    // A 60 that the file itself gives is refused; only a 60 that comes from rounding is carried.
    QTest::newRow("minutes of 60") << '1' << "S34 60 00 W58 22 33" << reset << true;
    QTest::newRow("seconds of 60") << '2' << "S34 35.5 W58 60.0" << reset << true;
    QTest::newRow("blank") << '1' << "" << reset << false;
}

void GpsTextTest::positions()
{
    QFETCH(char, format);
    QFETCH(QString, text);
    QFETCH(QString, position);
    QFETCH(bool, doubtful);
    // The fetched variable `format` hides the function of that name, hence the leading "::" here
    // and below.
    const places::gps::Position p = ::format(format).read(text);
    QCOMPARE(shown(p), position);
    QCOMPARE(p.doubtful, doubtful);

    // into a place's fields, as the waypoint import puts it
    test::Fixture fixture;
    QCOMPARE(places::gps::ConvertirCoordenadasWaypoint(text, ::format(format)), doubtful);
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8")
                 .arg(LUG::LATGR.text(), LUG::LATMIN.text(), LUG::LATSEG.text(), LUG::LATLETRA.get(), LUG::LONGGR.text(),
                      LUG::LONGMIN.text(), LUG::LONGSEG.text(), LUG::LONGLETRA.get()),
             position);
}

// Times are stored as hundredths of a second since midnight plus 1, which leaves 0 free for "no
// time". 14:30:15 is 52215 seconds, so 5221501, and midnight is 1.
void GpsTextTest::datesAndTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("doubtful");
    QTest::newRow("date and time") << "12/05/2007 14:30:15" << QDate(2007, 5, 12) << 5221501 << false;
    QTest::newRow("midnight") << "12/05/2007 00:00:00" << QDate(2007, 5, 12) << 1 << false;
    QTest::newRow("no seconds") << "12/05/2007 14:30" << QDate(2007, 5, 12) << 5220001 << false;
    QTest::newRow("date only") << "12/05/2007" << QDate(2007, 5, 12) << 0 << false;
    // Date and time are judged apart: a bad date is dropped while its time stays, and further down
    // a bad hour leaves the date. Either one makes the whole text doubtful.
    QTest::newRow("no such month") << "12/13/2007 10:00:00" << QDate() << 3600001 << true;
    QTest::newRow("no such day") << "29/02/2007 10:00:00" << QDate() << 3600001 << true;
    QTest::newRow("leap day") << "29/02/2008 10:00:00" << QDate(2008, 2, 29) << 3600001 << false;
    QTest::newRow("year first") << "2007/05/12 10:00:00" << QDate() << 3600001 << true;
    // Without a blank between them the date still reads, but what follows is not taken as a time;
    // the doubt says that something was lost.
    QTest::newRow("no blank after column 8") << "12/05/2007T10:00:00" << QDate(2007, 5, 12) << 0 << true;
    QTest::newRow("no such hour") << "12/05/2007 25:00:00" << QDate(2007, 5, 12) << 0 << true;
    QTest::newRow("blank") << "" << QDate() << 0 << false;
}

void GpsTextTest::datesAndTimes()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(int, time);
    QFETCH(bool, doubtful);
    const places::gps::DateTime d = places::gps::readDateTime(text);
    // The date is held as a day number. One that could not be read converts to an invalid QDate,
    // which is what the table expects as QDate().
    QCOMPARE(db::dateOf(d.date), date);
    QCOMPARE(d.time, time);
    QCOMPARE(d.doubtful, doubtful);
}

// One set of texts is converted three times over, growing each time: first a line with few fields,
// then a full one, then one with a text that does not read.
void GpsTextTest::routeLineIntoItsRecord()
{
    test::Fixture fixture;
    using namespace places::gps;
    // One text for each field of the half, looked up by the Ru... constants. Those left empty
    // stand for fields that the file does not have.
    QStringList texts(routeHalf().fields.size());
    texts[RuName] = QStringLiteral("WP01");
    texts[RuPosition] = QStringLiteral("S34 35 12.3 W58 22 33.4");
    texts[RuDateTime] = QStringLiteral("12/05/2007 14:30:15");
    // Answers true when something in the line was doubtful, so a clean line has to give false.
    QVERIFY(!ConvertirDatosRuta(texts, format('1')));
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8")
                 .arg(VDD::LATGR.text(), VDD::LATMIN.text(), VDD::LATSEG.text(), VDD::LATLETRA.get(), VDD::LONGGR.text(),
                      VDD::LONGMIN.text(), VDD::LONGSEG.text(), VDD::LONGLETRA.get()),
             QStringLiteral("34 35 12 S / 58 22 33 O"));
    QCOMPARE(qint32(VDD::FECHMOV.get()), db::dayNumber(2007, 5, 12));
    QCOMPARE(qint32(VDD::HORAMOV.get()), 5221501);
    // Fields the file does not have must end up empty and raise no doubt. The casts are needed
    // because the fields are of different types and the list takes only one, so they are brought
    // to a pointer to their common base.
    for (const db::Field* f : {static_cast<const db::Field*>(&VDD::RUMBOASEGUIR), static_cast<const db::Field*>(&VDD::DISTTRA),
                               static_cast<const db::Field*>(&VDD::DISTPXPTO), static_cast<const db::Field*>(&VDD::DISTTOTAL),
                               static_cast<const db::Field*>(&VDD::TIMETRA), static_cast<const db::Field*>(&VDD::TIMETOT),
                               static_cast<const db::Field*>(&VDD::VELOTRA), static_cast<const db::Field*>(&VDD::UNIDISTTRA),
                               static_cast<const db::Field*>(&VDD::UNIVELOTRA)})
        QVERIFY2(f->isEmpty(), qPrintable(f->label()));

    texts[RuCourse] = QStringLiteral("245° true");
    texts[RuDistance] = QStringLiteral("850 m");
    texts[RuCumulative] = QStringLiteral("2.05 km");
    texts[RuLegTime] = QStringLiteral("0:45:10");
    texts[RuTotalTime] = QStringLiteral("2:30");
    texts[RuSpeed] = QStringLiteral("5.5 kn");
    // A value left in the buffer on purpose. No text of the line gives the distance to the next
    // point, so the conversion has to reset it; otherwise the 7 of one line would be carried into
    // the next.
    VDD::DISTPXPTO = 7;
    QVERIFY(!ConvertirDatosRuta(texts, format('1')));
    QCOMPARE(dec(VDD::RUMBOASEGUIR.get()), QStringLiteral("245.00"));
    // Stored in kilometres, 850 / 1000, beside the unit "m" as the file wrote it.
    QCOMPARE(dec(VDD::DISTTRA.get()), QStringLiteral("0.85"));
    QCOMPARE(VDD::UNIDISTTRA.get(), QStringLiteral("m"));
    QCOMPARE(dec(VDD::DISTPXPTO.get()), QStringLiteral("0.00"));
    QCOMPARE(dec(VDD::DISTTOTAL.get()), QStringLiteral("2.05"));
    QCOMPARE(qint64(VDD::TIMETRA.get()), 45);
    QCOMPARE(qint64(VDD::TIMETOT.get()), 150);
    QCOMPARE(dec(VDD::VELOTRA.get()), QStringLiteral("5.50"));
    QCOMPARE(VDD::UNIVELOTRA.get(), QStringLiteral("kn"));

    // one text that does not read makes the line doubtful, the rest is kept
    texts[RuLegTime] = QStringLiteral("75");
    QVERIFY(ConvertirDatosRuta(texts, format('1')));
    // The 45 of the conversion before is gone: a text that does not read stores 0 and does not
    // leave the old value standing.
    QCOMPARE(qint64(VDD::TIMETRA.get()), 0);
    QCOMPARE(dec(VDD::DISTTOTAL.get()), QStringLiteral("2.05"));
}

// The life of the settings record, from a table without one. A single record serves waypoints and
// routes alike, in two sets of fields, and writing one half must leave the other alone.
void GpsTextTest::settingsAddedBlankAndRewritten()
{
    test::Fixture fixture;
    using namespace places::gps;
    QVERIFY(!readSettings());
    // Set to the opposite of what is expected, so the comparison fails unless openSettings really
    // writes the mode.
    Mode mode = Mode::Fixed;
    QCOMPARE(openSettings(waypointHalf(), &mode), sys::Benign);
    QCOMPARE(mode, Mode::Separated);   // a blank record opens separated
    QCOMPARE(Access::GPSWPOIN.Records(), 1);
    QVERIFY(readSettings());
    QVERIFY(IWP::WPCARASEPA.isEmpty() && IWP::WPNOMBOR.get() == 0 && IWP::RUNOMARC.isEmpty());

    IWP::WPCARASEPA = "\t";
    IWP::WPNOMBOR = 1;
    // The blanks at the end of the file name are dropped when stored, while the separator below
    // must keep its Tab, though that is white space too.
    QCOMPARE(writeSettings(waypointHalf(), Mode::Separated, QStringLiteral("bitacora/wp.txt  "), test::versionNow(Access::GPSWPOIN)), sys::Benign);
    QVERIFY(openSettings(waypointHalf(), &mode) == sys::Benign && mode == Mode::Separated);
    QCOMPARE(IWP::WPCARASEPA.get(), QStringLiteral("\t"));
    QCOMPARE(IWP::WPNOMARC.get(), QStringLiteral("bitacora/wp.txt"));
    // The mark in WPLONGVARI goes with fixed columns: empty here, "X" after the write in
    // Mode::Fixed below. The separator goes the other way and is cleared by that write.
    QVERIFY(IWP::WPLONGVARI.isEmpty());

    QCOMPARE(writeSettings(waypointHalf(), Mode::Fixed, QStringLiteral("wp.txt"), test::versionNow(Access::GPSWPOIN)), sys::Benign);
    QVERIFY(openSettings(waypointHalf(), &mode) == sys::Benign && mode == Mode::Fixed);
    QVERIFY(IWP::WPCARASEPA.isEmpty());
    QCOMPARE(IWP::WPLONGVARI.get(), QStringLiteral("X"));
    // Changing the mode does not clear the numbers of the layout: the 1 stored as an order is
    // still there, and is a column from now on.
    QCOMPARE(qint64(IWP::WPNOMBOR.get()), 1);
    // the other half is its own
    QVERIFY(openSettings(routeHalf(), &mode) == sys::Benign && mode == Mode::Fixed);
    // Opening the route half added no second record.
    QCOMPARE(Access::GPSWPOIN.Records(), 1);
}

void GpsTextTest::endMessage_data()
{
    QTest::addColumn<places::gps::LoadCounts>("counts");
    QTest::addColumn<QString>("message");
    places::gps::LoadCounts all;
    all.linesRead = 9;
    all.added = 3;
    all.updated = 2;
    all.unnamed = 1;
    all.noteDoubtful(4);
    all.noteDoubtful(7);
    // The total is added plus updated, 3 + 2 = 5. The lines without a name are reported apart and
    // do not enter it. The bars in the text separate the lines of the message box.
    QTest::newRow("every count") << all
                                 << "Datos incorporados: 5|Agregados: 3|Actualizados: 2|Líneas sin nombre omitidas: 1|"
                                    "Líneas con datos dudosos: 2 (la primera: línea 4)";
    places::gps::LoadCounts added;
    added.linesRead = 5;
    added.added = 4;
    QTest::newRow("zero counts left out") << added << "Datos incorporados: 4|Agregados: 4";
    places::gps::LoadCounts nothing;
    // When nothing was written, the message gives the number of lines read instead, so that an
    // empty result can be told from an empty file.
    nothing.linesRead = 10;
    QTest::newRow("nothing written") << nothing << "No se incorporaron datos|Líneas leídas: 10";
    places::gps::LoadCounts unnamed;
    unnamed.linesRead = 3;
    unnamed.unnamed = 3;
    QTest::newRow("nothing written, lines left out")
        << unnamed << "No se incorporaron datos|Líneas leídas: 3|Líneas sin nombre omitidas: 3";
}

void GpsTextTest::endMessage()
{
    QFETCH(places::gps::LoadCounts, counts);
    QFETCH(QString, message);
    QCOMPARE(places::gps::endMessage(counts), message);
}

// The forms each format's caption names and the Parts' examples; then hemisphere
// letters, which count only where they stand as one, never inside a word.
void GpsTextTest::positionFormsOfEveryFormat_data()
{
    QTest::addColumn<char>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("doubtful");
    // Degrees padded to three digits are accepted for the latitude as well, so 034 is 34.
    QTest::newRow("1, its caption: GGG MM SS.S") << '1' << "S034 35 12.3 W058 22 33.4" << "34 35 12 S / 58 22 33 O"
                                                 << false;
    QTest::newRow("1, two-digit degrees") << '1' << "S34 35 12.3 W58 22 33.4" << "34 35 12 S / 58 22 33 O" << false;
    // 45.6 seconds give 45: format 1 cuts the fraction and does not round it, unlike the seconds
    // worked out from decimal minutes in format 2.
    QTest::newRow("1, E and three digits") << '1' << "S34 36 12.3 E058 22 45.6" << "34 36 12 S / 58 22 45 E" << false;
    // The full stop right after the degree sign is punctuation. Read as a decimal point it would
    // make .32 of the 32 minutes.
    QTest::newRow("1, a full stop after the degree sign") << '1' << "N36°.32' 05 W006°.21' 20"
                                                          << "36 32 5 N / 6 21 20 O" << false;
    QTest::newRow("2, its caption: GGG MM.MMMM") << '2' << "S034 36.5000 W058 22.4560" << "34 36 30 S / 58 22 27 O"
                                                 << false;
    // Two points with different roles: the one after the degree sign is skipped, the next is a
    // decimal point. So .32.5 is 32.5 minutes, or 32 30, and .21.25 gives 21 15.
    QTest::newRow("2, a full stop after the degree sign") << '2' << "N36°.32.5 W006°.21.25"
                                                          << "36 32 30 N / 6 21 15 O" << false;
    // The dash between the halves is a separator and not a minus sign for the longitude.
    QTest::newRow("3, its caption: GGG°.MM'  SSS") << '3' << "36°.32' 05  N - 006°.21' 20  W"
                                                   << "36 32 5 N / 6 21 20 O" << false;
    QTest::newRow("3, two-digit longitude") << '3' << "34°.36' 12  S - 58°.22' 45  W" << "34 36 12 S / 58 22 45 O"
                                            << false;
    QTest::newRow("3, three-digit longitude") << '3' << "37°.46' 07  N - 122°.25' 07  W" << "37 46 7 N / 122 25 7 O"
                                              << false;
    QTest::newRow("3, east") << '3' << "34°.36' 12  S - 138°.35' 59  E" << "34 36 12 S / 138 35 59 E" << false;
    QTest::newRow("3, a point that is a decimal point") << '3' << "34°36.5'S 58°22.25'W" << "34 36 30 S / 58 22 15 O"
                                                        << false;
    const QString reset = QStringLiteral("0 0 0 S / 0 0 0 O");
    // The W and the S stand inside "WGS", so they are no hemisphere letters and the 84 is not the
    // degrees of anything. The line has a text but no position, hence doubtful.
    QTest::newRow("1, a datum line") << '1' << "Datum  WGS 84" << reset << true;
    QTest::newRow("2, a datum line") << '2' << "Datum  WGS 84  Proyección UTM" << reset << true;
    QTest::newRow("3, a datum line") << '3' << "Datum  WGS 84" << reset << true;
    // Figures before the first hemisphere letter are skipped, so the 84 of the datum does not
    // shift the degrees.
    QTest::newRow("1, a word before the position") << '1' << "WGS 84 S34 35 12 W58 22 33" << "34 35 12 S / 58 22 33 O"
                                                   << false;
    QTest::newRow("1, letters inside names") << '1' << "Este Norte S34 35 12 O58 22 33" << "34 35 12 S / 58 22 33 O"
                                             << false;
    QTest::newRow("1, a letter as a word of its own") << '1' << "S 34 35 12 W 58 22 33" << "34 35 12 S / 58 22 33 O"
                                                      << false;
    QTest::newRow("3, right against the figures") << '3' << "34°35'12\"S 58°22'33\"W" << "34 35 12 S / 58 22 33 O"
                                                  << false;
    // The ordinal sign, easily typed for the degree sign, separates just as well, and the mark for
    // seconds may be missing.
    QTest::newRow("3, after an ordinal sign") << '3' << "34º35'12S 58º22'33W" << "34 35 12 S / 58 22 33 O" << false;
}

void GpsTextTest::positionFormsOfEveryFormat()
{
    QFETCH(char, format);
    QFETCH(QString, text);
    QFETCH(QString, position);
    QFETCH(bool, doubtful);
    comparePosition(format, text, position, doubtful);
}

// A negative distance, course, speed or time makes its line doubtful and is stored
// as 0, in every field a route line fills.
void GpsTextTest::negativeFiguresReadAsNothing_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    using namespace places::gps;
    QTest::newRow("distance") << int(RuDistance) << "-850 m";
    QTest::newRow("cumulative distance") << int(RuCumulative) << "-850 m";
    QTest::newRow("course") << int(RuCourse) << "-45°";
    QTest::newRow("course without its sign") << int(RuCourse) << "-45";
    QTest::newRow("speed") << int(RuSpeed) << "-6.5 kn";
    // Hours and minutes need checking one by one: here the hours are a plain 0 and only the
    // minutes carry the sign.
    QTest::newRow("leg time, minutes") << int(RuLegTime) << "0:-5";
    QTest::newRow("total time, hours") << int(RuTotalTime) << "-1:30";
}

void GpsTextTest::negativeFiguresReadAsNothing()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    using namespace places::gps;
    test::Fixture fixture;
    QStringList texts(routeHalf().fields.size());
    texts[RuName] = QStringLiteral("WP01");
    texts[field] = text;
    QVERIFY(ConvertirDatosRuta(texts, format('1')));
    // Leads from the constant of a text to the record's field that receives it. A field added to
    // the table above needs its pair here, as a missing key gives a null pointer.
    const QHash<int, db::Field*> stored{{RuDistance, &VDD::DISTTRA},  {RuCumulative, &VDD::DISTTOTAL},
                                        {RuCourse, &VDD::RUMBOASEGUIR}, {RuSpeed, &VDD::VELOTRA},
                                        {RuLegTime, &VDD::TIMETRA},   {RuTotalTime, &VDD::TIMETOT}};
    QVERIFY2(stored[field]->isEmpty(), qPrintable(stored[field]->text()));
}

// Files as GPS programs and users really make them, each read alike by the three
// imports: the rows, the doubtful lines and the end message, and counts that add
// up (written, left out and refused make the lines of the range).
void GpsTextTest::filesIntoEveryImport_data()
{
    QTest::addColumn<int>("import");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qint64>("doubtful");
    QTest::addColumn<QString>("message");   // %1: the file's path
    // What lineA, lineB and lineC below become once stored; keep the two sets in step.
    const QString a = QStringLiteral("A|34 35 12 S / 58 22 33 O");
    const QString b = QStringLiteral("B|34 36 0 S / 58 23 0 O");
    const QString c = QStringLiteral("C|34 37 0 S / 58 24 0 O");
    const QByteArray lineA = "A;S34 35 12 W58 22 33";
    const QByteArray lineB = "B;S34 36 00 W58 23 00";
    const QByteArray lineC = "C;S34 37 00 W58 24 00";
    const QString two = QStringLiteral("Datos incorporados: 2|Agregados: 2");
    // The encoder writes no byte order mark unless asked to, so the mark goes in by hand in front
    // of the text.
    QByteArray utf16("\xFF\xFE");
    QStringEncoder toUtf16(QStringEncoder::Utf16LE);
    utf16 += QByteArray(toUtf16(QStringLiteral("Peña;S34 35 12 W58 22 33\r\nB;S34 36 00 W58 23 00\r\n")));
    // Kept as an array because the text has a NUL in it: a QByteArray made from the plain literal
    // would stop there. sizeof counts the terminating NUL too, hence the - 1.
    static const char withNul[] = "\nB\0C;S34 36 00 W58 23 00\n";
    // The 70000 characters push the NUL beyond the first 65536 bytes. A NUL found that late does
    // not turn the file away as no text, as the picture's early ones do: it becomes a blank in the
    // name, "B C", and its line is doubtful.
    const QByteArray past64KiB = lineA + ';' + QByteArray(70000, 'x') + QByteArray(withNul, sizeof withNul - 1);
    static const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
    const QByteArray picture(png, sizeof png - 1);
    // Each file must give the same rows and message whichever import reads it. Some literals below
    // are split in two, such as "A\x01" "B", because a hex escape would otherwise take in the
    // letters after it that are also hex digits. Names are cut twice: to the 20 characters of
    // their field and to the 10 of their GPS code, so one long name can appear in two counts.
    for (const Import import : {Waypoints, LegRoute, StoredRoute}) {
        // Adds the row with its first column filled in and answers its address, as QTestData
        // cannot be copied; the caller streams the remaining columns in the order declared above.
        // The import's name in front keeps the row names distinct.
        const auto row = [&](const char* name) {
            return &(QTest::addRow("%s: %s", importNames[import], name) << int(import));
        };
        *row("lines ended by CR alone") << lineA + '\r' + lineB + '\r' << qint64(1) << QStringList{a, b} << qint64(0)
                                        << two;
        *row("CR, LF and CR LF in one file") << lineA + "\r\n" + lineB + '\n' + lineC + '\r' << qint64(1)
                                             << QStringList{a, b, c} << qint64(0)
                                             << "Datos incorporados: 3|Agregados: 3";
        *row("UTF-8 and Windows-1252 lines") << QByteArray("Pe\xC3\xB1" "a;S34 35 12 W58 22 33\nCa\xF1uelas;S34 36 00 W58 23 00\n")
                                             << qint64(1)
                                             << QStringList{"Peña|34 35 12 S / 58 22 33 O",
                                                            "Cañuelas|34 36 0 S / 58 23 0 O"}
                                             << qint64(0) << two;
        *row("a datum line before the points") << "Datum  WGS 84\n" + lineA + '\n' << qint64(1)
                                               << QStringList{"Datum  WGS 84|0 0 0 S / 0 0 0 O", a} << qint64(1)
                                               << "Datos incorporados: 2|Agregados: 2|"
                                                  "Líneas con datos dudosos: 1 (la primera: línea 1)|"
                                                  "Nombres acortados a su código en el GPS: 1 (el primero: «Datum  "
                                                  "WGS 84», línea 1, quedó «Datum  WGS»)";
        *row("control characters") << "A\x01" "B;S34 35 12 W58 22 33\x0c\n" + lineC + '\n' << qint64(1)
                                   << QStringList{"A B|34 35 12 S / 58 22 33 O", c} << qint64(1)
                                   << "Datos incorporados: 2|Agregados: 2|"
                                      "Líneas con datos dudosos: 1 (la primera: línea 1)";
        *row("a NUL past the first 64 KiB") << past64KiB << qint64(1)
                                            << QStringList{a, "B C|34 36 0 S / 58 23 0 O"} << qint64(1)
                                            << "Datos incorporados: 2|Agregados: 2|"
                                               "Líneas con datos dudosos: 1 (la primera: línea 2)";
        *row("a picture: no text") << picture << qint64(1) << QStringList() << qint64(0)
                                   << "El archivo de interface no es un archivo de texto!|%1";
        *row("an empty file") << QByteArray() << qint64(1) << QStringList() << qint64(0)
                              << "No se incorporaron datos|Líneas leídas: 0";
        *row("titles only") << QByteArray("Nombre;Posición\r\n") << qint64(2) << QStringList() << qint64(0)
                            << "No se incorporaron datos|Líneas leídas: 1";
        *row("a 10 MB line") << lineA + ';' + QByteArray(10 * 1024 * 1024, 'x') << qint64(1) << QStringList{a}
                             << qint64(0) << "Datos incorporados: 1|Agregados: 1";
        *row("UTF-16 with its mark") << utf16 << qint64(1) << QStringList{"Peña|34 35 12 S / 58 22 33 O", b}
                                     << qint64(0) << two;
        *row("names longer than their field") << "Paraná de las Palmas km 60;S34 35 12 W58 22 33\n" + lineB
                                                     + "\nParaná de las Palmas km 88;S34 37 00 W58 24 00\n"
                                              << qint64(1)
                                              << QStringList{"Paraná de las Palmas|34 35 12 S / 58 22 33 O", b,
                                                             "Paraná de las Palmas|34 37 0 S / 58 24 0 O"}
                                              << qint64(0)
                                              << "Datos incorporados: 3|Agregados: 3|Nombres acortados: 2 (el "
                                                 "primero: «Paraná de las Palmas km 60», línea 1, quedó «Paraná "
                                                 "de las Palmas»)|Nombres acortados a su código en el GPS: 2 (el "
                                                 "primero: «Paraná de las Palmas km 60», línea 1, quedó «Paraná "
                                                 "de»)";
        // its GPS code keeps the first ten characters of a name: said, as a name cut
        *row("a name longer than its GPS code") << "Boya Olivos;S34 35 12 W58 22 33\n" + lineB + '\n' << qint64(1)
                                                << QStringList{"Boya Olivos|34 35 12 S / 58 22 33 O", b} << qint64(0)
                                                << "Datos incorporados: 2|Agregados: 2|Nombres acortados a su código "
                                                   "en el GPS: 1 (el primero: «Boya Olivos», línea 1, quedó «Boya "
                                                   "Olivo»)";
    }
}

void GpsTextTest::filesIntoEveryImport()
{
    QFETCH(int, import);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, first);
    QFETCH(QStringList, rows);
    QFETCH(qint64, doubtful);
    QFETCH(QString, message);
    using namespace places::gps;
    test::Fixture fixture;
    const QString path = writeBytes(fixture, QStringLiteral("gps.txt"), bytes);
    // An answer is queued only when a question is expected. The two checks on the port below then
    // cover both sides: none left over means that it was asked, and none unexpected that nothing
    // else was.
    if (doubtful > 0)
        fixture.port().answerYes();   // written all the same, once asked
    const Loaded loaded = loadInto(Import(import), path, first);
    QCOMPARE(loaded.rows, rows);
    QCOMPARE(loaded.counts.doubtful, doubtful);
    QCOMPARE(fixture.port().pendingAnswers(), 0);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    // A "%1" in the expected message marks the files refused as no text, since only that message
    // quotes the path.
    if (message.contains(QLatin1String("%1"))) {
        // refused before anything was read or written
        QCOMPARE(loaded.outcome, LoadOutcome::Failed);
        QCOMPARE(fixture.port().texts(), QStringList{message.arg(path)});
        QVERIFY(readSettings());
        // loadInto stored the layout beforehand, so the record is there, but a refused load must
        // not put its file's name in either half.
        QVERIFY(IWP::WPNOMARC.isEmpty() && IWP::RUNOMARC.isEmpty());
        return;
    }
    QCOMPARE(loaded.outcome, LoadOutcome::Kept);
    QCOMPARE(places::gps::endMessage(loaded.counts), message);
    const LoadCounts& c = loaded.counts;
    // Every line of the range ends up in exactly one of three places: written, left out for want
    // of a name, or beyond the limit. A doubtful line that was stored counts as written, so it is
    // not added again.
    QCOMPARE(c.written() + c.unnamed + c.beyondLimit, c.inRange);
    // The lines before `first` are read but not in the range: with the titles-only file, 1 read
    // and first 2 give 1 - 1 = 0. The qMax covers a file that ends sooner still, where the
    // difference would be negative.
    QCOMPARE(c.inRange, qMax<qint64>(0, c.linesRead - (first - 1)));
}

// A load with doubtful lines shows their counts and asks before it writes: Yes
// writes it all, No writes nothing (the settings neither); a file none of whose
// lines reads (a GPX file, an NMEA log) is of another layout: nothing is written and
// nothing asked. Each import alike.
void GpsTextTest::doubtfulLinesAskedBeforeWriting_data()
{
    QTest::addColumn<int>("import");
    QTest::addColumn<QByteArray>("bytes");
    // Three outcomes in one column: -1 also tells the test to queue no answer and to expect a box
    // with only an OK button.
    QTest::addColumn<int>("answer");        // 1 Yes, 0 No, -1 nothing asked
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");   // the question, or the refusal
    // Only the middle line fails, on the "xx" of its latitude, so there are lines that read well
    // and the user gets a choice.
    const QByteArray mixed = "A;S34 35 12 W58 22 33\nBoya perdida;S34 xx 12 W58 22\nC;S34 37 00 W58 24 00\n";
    // Six lines without a single ';', so every field of the layout gets the whole line and no
    // position can be read from it. The same goes for the two lines of the NMEA log, and these are
    // the 6 and the 2 put into the refusal.
    const QByteArray gpx = "<wpt lat=\"-34.46\" lon=\"-57.84\">\n<name>Colonia</name>\n</wpt>\n"
                           "<wpt lat=\"-34.42\" lon=\"-58.57\">\n<name>Tigre</name>\n</wpt>\n";
    const QByteArray nmea = "$GPWPL,3427.600,S,05750.400,W,COLONIA*01\n$GPWPL,3425.200,S,05834.200,W,TIGRE*01\n";
    // The question speaks of data read, not incorporated, because nothing has been written yet;
    // the counts are what a Yes would write.
    const QString asked = QStringLiteral("Hay líneas que no se leyeron bien: sus posiciones, números o fechas dudosos "
                                         "se guardarían en blanco o en cero.|Datos leídos: 3|Agregados: 3|Líneas con "
                                         "datos dudosos: 1 (la primera: línea 2)|Nombres acortados a su código en "
                                         "el GPS: 1 (el primero: «Boya perdida», línea 2, quedó «Boya perdi»)|"
                                         "¿Incorpora los datos de todos modos?");
    const QString refused = QStringLiteral("El archivo no parece una exportación de texto del GPS con la disposición "
                                           "elegida: todas las líneas cargadas tienen datos dudosos (%1, la primera: "
                                           "línea 1).|No se incorporaron datos. Revise el separador, el orden de los "
                                           "campos y el formato de coordenadas.");
    for (const Import import : {Waypoints, LegRoute, StoredRoute}) {
        const auto row = [&](const char* name) {
            return &(QTest::addRow("%s: %s", importNames[import], name) << int(import));
        };
        *row("Yes writes the lines, the doubtful one without a position")
            << mixed << 1
            << QStringList{"A|34 35 12 S / 58 22 33 O", "Boya perdida|0 0 0 S / 0 0 0 O", "C|34 37 0 S / 58 24 0 O"}
            << asked;
        *row("No writes nothing") << mixed << 0 << QStringList() << asked;
        *row("a GPX file") << gpx << -1 << QStringList() << refused.arg(6);
        *row("an NMEA log") << nmea << -1 << QStringList() << refused.arg(2);
    }
}

void GpsTextTest::doubtfulLinesAskedBeforeWriting()
{
    QFETCH(int, import);
    QFETCH(QByteArray, bytes);
    QFETCH(int, answer);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    using namespace places::gps;
    test::Fixture fixture;
    const QString path = writeBytes(fixture, QStringLiteral("gps.txt"), bytes);
    if (answer >= 0)
        fixture.port().answer({answer == 1});
    const Loaded loaded = loadInto(Import(import), path);
    // A No and a layout that does not fit both end as Declined, whereas a file that is no text
    // ends as Failed.
    QCOMPARE(loaded.outcome, answer == 1 ? LoadOutcome::Kept : LoadOutcome::Declined);
    QCOMPARE(loaded.rows, rows);
    QCOMPARE(fixture.port().texts(), QStringList{message});
    // The question and the refusal share this caption, so the buttons compared next are what tells
    // them apart.
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Datos dudosos")});
    QCOMPARE(fixture.port().messages().first().buttons, answer >= 0 ? sys::Buttons::YesNo : sys::Buttons::Ok);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    // declined, not even the settings are written: the layout is put right and loaded again
    QVERIFY(readSettings());
    // The file's name is stored only by a load that wrote its data, and only in the half of its
    // own import.
    QCOMPARE((import == Waypoints ? IWP::WPNOMARC : IWP::RUNOMARC).isEmpty(), answer != 1);
}

// A negative course or cumulative distance reads 0 and its line is doubtful: no
// final pass makes a negative distance of it, in either route import.
void GpsTextTest::negativeFiguresInTheRouteImports_data()
{
    QTest::addColumn<int>("import");
    QTest::addColumn<QStringList>("rows");   // name|distance to the next|course
    // Cumulative distances of 0, 0 and 2 km, the -850 m of B having been read as 0. The distance
    // to the next point is the difference: 0 - 0 for A, 2 - 0 for B, and 0 for the last. With the
    // negative figure kept, A would get -0.85 and B 2.85.
    QTest::newRow("a leg's route") << int(LegRoute) << QStringList{"A|0.00|10.00", "B|2.00|0.00", "C|0.00|30.00"};
    // A stored route gives each point the course of the line after it: A takes B's, which reads as
    // 0, B takes C's 30, and C has none to take.
    QTest::newRow("a stored route: the courses one line up")
        << int(StoredRoute) << QStringList{"A|0.00|0.00", "B|2.00|30.00", "C|0.00|0.00"};
}

void GpsTextTest::negativeFiguresInTheRouteImports()
{
    QFETCH(int, import);
    QFETCH(QStringList, rows);
    test::Fixture fixture;
    const QString path = writeBytes(fixture, QStringLiteral("r.txt"), "A;10°;0 km\nB;-45°;-850 m\nC;30°;2 km\n");
    fixture.port().answerYes();   // written all the same, once asked
    // name, course and cumulative distance
    const Loaded loaded = loadInto(Import(import), path, 1, {1, 0, 0, 2, 0, 3});
    QCOMPARE(loaded.outcome, places::gps::LoadOutcome::Kept);
    QCOMPARE(loaded.rows, rows);
    // B has two bad figures, its course and its distance, but the count is of lines, so it is 1.
    QCOMPARE(loaded.counts.doubtful, qint64(1));
    QCOMPARE(loaded.counts.firstDoubtfulLine, qint64(2));
}

// The class with Q_OBJECT is declared in this source and not in a header, so its moc output has to
// be included here, after the class.
KELN_TEST_GUILESS_MAIN(GpsTextTest)
#include "tst_gps_text.moc"
