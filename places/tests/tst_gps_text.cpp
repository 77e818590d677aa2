// The reading of GPS text files, without a window: field texts, numbers, units,
// times, positions and dates as tables of cases, a route line into its record,
// the settings record and the end message of a load.
#include "places/gps_text.h"
#include "testsupport/test_main.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "testsupport/fixture.h"

#include <QTest>

using places::gps::Mode;

Q_DECLARE_METATYPE(places::gps::LoadCounts)

namespace {

QString dec(const db::Dec& d)
{
    return d.toString();
}

const places::gps::CoordinateFormat& format(char code)
{
    if (code == '3')
        return places::gps::googleEarthFormat();
    return *places::gps::formatOf(places::gps::standardFormats(), QChar(code));
}

// A position as "34 35 12 S / 58 22 33 O", to compare in one go.
QString shown(const places::gps::Position& p)
{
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

} // namespace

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
};

void GpsTextTest::separatedFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("text");
    for (int order = 1; order <= 5; ++order)   // past the last field: the last field
        QTest::addRow("a;b;c order %d", order) << "a;b;c" << ";" << order << QString(QChar(u'a' + qMin(order, 3) - 1));
    QTest::newRow("order 0") << "a;b;c" << ";" << 0 << "";
    QTest::newRow("empty field") << "a;;c" << ";" << 2 << "";
    QTest::newRow("no separator: the whole line, order 1") << "abc" << ";" << 1 << "abc";
    QTest::newRow("no separator: the whole line, order 3") << "abc" << ";" << 3 << "abc";
    QTest::newRow("after the last separator, empty") << "a;b;" << ";" << 4 << "";
    QTest::newRow("quoted with ','") << "\"WP01\",\"Boya, norte\"" << "," << 1 << "WP01";
    QTest::newRow("',' inside quotes does not split") << "\"WP01\",\"Boya, norte\"" << "," << 2 << "Boya, norte";
    QTest::newRow("quoted after a blank") << "WP01, \"Boya, norte\" ,5" << "," << 3 << "5";
    QTest::newRow("';' inside quotes does not split") << "\"a;b\";c" << ";" << 1 << "a;b";
    QTest::newRow("doubled quote inside quotes") << "\"Boya \"\"N\"\"\",x" << "," << 1 << "Boya \"N\"";
    QTest::newRow("quoted with Tab") << "\"WP01\"\t\"Boya, norte\"" << "\t" << 2 << "Boya, norte";
    QTest::newRow("Tab: quotes do not protect") << "\"a\tb\"\tc" << "\t" << 2 << "b\"";
    QTest::newRow("quote never closed") << "\"abc,def" << "," << 2 << "def";
}

void GpsTextTest::separatedFields()
{
    QFETCH(QString, line);
    QFETCH(QString, separator);
    QFETCH(int, order);
    QFETCH(QString, text);
    QCOMPARE(places::gps::ExtraerCampoSeparado(line, separator.front(), order), text);
}

void GpsTextTest::fixedFields_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    // "WP01      S34 35 12"
    QTest::newRow("start 10, length 0") << 10 << 0 << "";
    QTest::newRow("start 0, length 8") << 0 << 8 << "";
    QTest::newRow("start 11, length 9") << 11 << 9 << "S34 35 12";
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

void GpsTextTest::fieldsCutToTheirWidthAndReadPastColumn510()
{
    test::Fixture fixture;
    const places::gps::Half& half = places::gps::waypointHalf();
    const QString longName = QStringLiteral("Boya de recalada del canal norte");
    const QString line = longName + QString(600, u' ') + QStringLiteral("S34 35 12 W58 22 33");
    IWP::WPNOMBOR = 1;
    IWP::WPNOMBLG = 40;
    IWP::WPCOORDEOR = longName.size() + 601;
    IWP::WPCOORDELG = 19;
    const QStringList fixed = places::gps::fieldTexts(line, {Mode::Fixed, QChar()}, half);
    QCOMPARE(fixed[places::gps::WpName], longName.left(20));
    QCOMPARE(fixed[places::gps::WpPosition], QStringLiteral("S34 35 12 W58 22 33"));
    QCOMPARE(fixed[places::gps::WpComment], QString());   // not in the file: blank

    IWP::WPNOMBOR = 1;
    IWP::WPCOORDEOR = 3;
    IWP::WPCOMENOR = 2;
    const QString separated = longName + u';' + QString(600, u'x') + QStringLiteral(";S34 35 12 W58 22 33");
    const QStringList texts = places::gps::fieldTexts(separated, {Mode::Separated, u';'}, half);
    QCOMPARE(texts[places::gps::WpName], longName.left(20));
    QCOMPARE(texts[places::gps::WpComment], QString(40, u'x'));
    QCOMPARE(texts[places::gps::WpPosition], QStringLiteral("S34 35 12 W58 22 33"));
    QCOMPARE(texts[places::gps::WpDepth], QString());
}

void GpsTextTest::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("doubtful");
    QTest::newRow("plain") << "12.5" << "12.5" << false;
    QTest::newRow("right-aligned") << "  12.5" << "12.5" << false;
    QTest::newRow("blanks after") << "12.5   " << "12.5" << false;
    QTest::newRow("decimal comma") << "1,2" << "1.2" << false;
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
    QTest::newRow("twenty digits") << "12345678901234567890" << "0" << true;
}

void GpsTextTest::numbers()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, doubtful);
    const places::gps::Number n = places::gps::readNumber(text);
    QCOMPARE(dec(n.value), db::Dec::parse(value)->toString());
    QCOMPARE(n.doubtful, doubtful);
}

void GpsTextTest::aValueTooLongForItsField()
{
    db::Decimal course(3, 2);   // at most 999.99
    QVERIFY(places::gps::putNumber(course, places::gps::readNumber(u"245.125")));
    QCOMPARE(dec(course.get()), QStringLiteral("245.13"));
    QVERIFY(!places::gps::putNumber(course, places::gps::readNumber(u"1234")));
    QCOMPARE(dec(course.get()), QStringLiteral("0.00"));
    QVERIFY(!places::gps::putNumber(course, places::gps::readNumber(u"12x")));
    QCOMPARE(dec(course.get()), QStringLiteral("12.00"));
}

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
    QTest::newRow("nautical miles, upper case") << "1500 M" << "1500" << "M" << false;
    QTest::newRow("Spanish nautical miles") << "0.6 mn" << "0.6" << "mn" << false;
    QTest::newRow("statute miles") << "3 mi" << "3" << "mi" << false;
    QTest::newRow("unit cut to 5") << "12 kilometros" << "12" << "kilom" << false;
    QTest::newRow("blank") << "" << "0" << "" << false;
    QTest::newRow("no number") << "n/d" << "0" << "" << true;
}

void GpsTextTest::distances()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(bool, doubtful);
    const places::gps::Measure m = places::gps::readDistance(text);
    QCOMPARE(db::Dec::compare(m.value, *db::Dec::parse(value)), 0);
    QCOMPARE(m.unit, unit);
    QCOMPARE(m.doubtful, doubtful);
}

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

void GpsTextTest::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("doubtful");
    QTest::newRow("h:mm:ss") << "0:45:10" << 45 << false;
    QTest::newRow("h:mm") << "1:05" << 65 << false;
    QTest::newRow("minutes kept") << "2:30" << 150 << false;
    QTest::newRow("many hours") << "123:04:05" << 7384 << false;
    QTest::newRow("no colon") << "75" << 0 << true;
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

void GpsTextTest::positions_data()
{
    QTest::addColumn<char>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("doubtful");
    const QString reset = QStringLiteral("0 0 0 S / 0 0 0 O");
    QTest::newRow("format 1") << '1' << "S34 35 12.3 W58 22 33.4" << "34 35 12 S / 58 22 33 O" << false;
    QTest::newRow("format 1, signs") << '1' << "S34°35'12.3\" W58°22´33.4\"" << "34 35 12 S / 58 22 33 O" << false;
    QTest::newRow("format 1, N and E") << '1' << "N34 35 12 E58 22 33" << "34 35 12 N / 58 22 33 E" << false;
    QTest::newRow("format 1, letter O") << '1' << "S34 35 12 O58 22 33" << "34 35 12 S / 58 22 33 O" << false;
    QTest::newRow("format 1, three-digit degrees") << '1' << "N37 46 07 W122 25 07" << "37 46 7 N / 122 25 7 O" << false;
    QTest::newRow("format 1, seconds missing") << '1' << "S34 35 W58 22 33" << "34 35 0 S / 58 22 33 O" << true;
    QTest::newRow("format 1, decimal minutes") << '1' << "S34 35.5 W58 22.4" << "34 35 0 S / 58 22 0 O" << true;
    QTest::newRow("format 1, four-digit degrees") << '1' << "S34 35 12 W0058 22 33" << "34 35 12 S / 58 22 33 O" << true;
    QTest::newRow("format 2") << '2' << "S34 35.5000 W058 22.456" << "34 35 30 S / 58 22 27 O" << false;
    QTest::newRow("format 2, latitude only") << '2' << "S34 35.5000" << "34 35 30 S / 0 0 0 O" << true;
    QTest::newRow("format 2, longitude only") << '2' << "W058 22.456" << "0 0 0 S / 58 22 27 O" << true;
    QTest::newRow("format 2, seconds carried") << '2' << "S34 35.9999 W122 25.123" << "34 36 0 S / 122 25 7 O" << false;
    QTest::newRow("format 2, carried to the limit") << '2' << "S89 59.9999 E179 59.9999" << "90 0 0 S / 180 0 0 E"
                                                    << false;
    QTest::newRow("format 2, seconds after the minutes") << '2' << "S34 35.5 12 W58 22.4" << "34 35 30 S / 58 22 24 O"
                                                         << true;
    QTest::newRow("format 3") << '3' << "34°35'12.30\"S  58°22'33.40\"W" << "34 35 12 S / 58 22 33 O" << false;
    QTest::newRow("format 3, N and E, a comma between") << '3' << "34°35'12\"N, 122°22'33\"E"
                                                        << "34 35 12 N / 122 22 33 E" << false;
    QTest::newRow("format 3, decimal minutes") << '3' << "34°35.500'S 58°22.456'O" << "34 35 30 S / 58 22 27 O"
                                               << false;
    QTest::newRow("format 3, letters first") << '3' << "S34 35 12 W58 22 33" << reset << true;
    QTest::newRow("format 3, a word among the numbers") << '3' << "34°35' aprox 12\"S 58°22'33\"W"
                                                        << "34 35 0 S / 58 22 33 O" << true;
    QTest::newRow("format 3, latitude over 90") << '3' << "95°00'00\"S 58°22'33\"W" << reset << true;
    QTest::newRow("no letter") << '1' << "34 35 12 58 22 33" << reset << true;
    QTest::newRow("decimal degrees") << '2' << "-34.58,-58.37" << reset << true;
    QTest::newRow("latitude over 90") << '1' << "S95 00 00 W58 22 33" << reset << true;
    QTest::newRow("longitude over 180") << '1' << "S34 00 00 W180 00 01" << reset << true;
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
    QTest::newRow("no such month") << "12/13/2007 10:00:00" << QDate() << 3600001 << true;
    QTest::newRow("no such day") << "29/02/2007 10:00:00" << QDate() << 3600001 << true;
    QTest::newRow("leap day") << "29/02/2008 10:00:00" << QDate(2008, 2, 29) << 3600001 << false;
    QTest::newRow("year first") << "2007/05/12 10:00:00" << QDate() << 3600001 << true;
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
    QCOMPARE(db::dateOf(d.date), date);
    QCOMPARE(d.time, time);
    QCOMPARE(d.doubtful, doubtful);
}

void GpsTextTest::routeLineIntoItsRecord()
{
    test::Fixture fixture;
    using namespace places::gps;
    QStringList texts(routeHalf().fields.size());
    texts[RuName] = QStringLiteral("WP01");
    texts[RuPosition] = QStringLiteral("S34 35 12.3 W58 22 33.4");
    texts[RuDateTime] = QStringLiteral("12/05/2007 14:30:15");
    QVERIFY(!ConvertirDatosRuta(texts, format('1')));
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8")
                 .arg(VDD::LATGR.text(), VDD::LATMIN.text(), VDD::LATSEG.text(), VDD::LATLETRA.get(), VDD::LONGGR.text(),
                      VDD::LONGMIN.text(), VDD::LONGSEG.text(), VDD::LONGLETRA.get()),
             QStringLiteral("34 35 12 S / 58 22 33 O"));
    QCOMPARE(qint32(VDD::FECHMOV.get()), db::dayNumber(2007, 5, 12));
    QCOMPARE(qint32(VDD::HORAMOV.get()), 5221501);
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
    VDD::DISTPXPTO = 7;
    QVERIFY(!ConvertirDatosRuta(texts, format('1')));
    QCOMPARE(dec(VDD::RUMBOASEGUIR.get()), QStringLiteral("245.00"));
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
    QCOMPARE(qint64(VDD::TIMETRA.get()), 0);
    QCOMPARE(dec(VDD::DISTTOTAL.get()), QStringLiteral("2.05"));
}

void GpsTextTest::settingsAddedBlankAndRewritten()
{
    test::Fixture fixture;
    using namespace places::gps;
    QVERIFY(!readSettings());
    Mode mode = Mode::Fixed;
    QCOMPARE(openSettings(waypointHalf(), &mode), sys::Benign);
    QCOMPARE(mode, Mode::Separated);   // a blank record opens separated
    QCOMPARE(Access::GPSWPOIN.Records(), 1);
    QVERIFY(readSettings());
    QVERIFY(IWP::WPCARASEPA.isEmpty() && IWP::WPNOMBOR.get() == 0 && IWP::RUNOMARC.isEmpty());

    IWP::WPCARASEPA = "\t";
    IWP::WPNOMBOR = 1;
    QCOMPARE(writeSettings(waypointHalf(), Mode::Separated, QStringLiteral("bitacora/wp.txt  ")), sys::Benign);
    QVERIFY(openSettings(waypointHalf(), &mode) == sys::Benign && mode == Mode::Separated);
    QCOMPARE(IWP::WPCARASEPA.get(), QStringLiteral("\t"));
    QCOMPARE(IWP::WPNOMARC.get(), QStringLiteral("bitacora/wp.txt"));
    QVERIFY(IWP::WPLONGVARI.isEmpty());

    QCOMPARE(writeSettings(waypointHalf(), Mode::Fixed, QStringLiteral("wp.txt")), sys::Benign);
    QVERIFY(openSettings(waypointHalf(), &mode) == sys::Benign && mode == Mode::Fixed);
    QVERIFY(IWP::WPCARASEPA.isEmpty());
    QCOMPARE(IWP::WPLONGVARI.get(), QStringLiteral("X"));
    QCOMPARE(qint64(IWP::WPNOMBOR.get()), 1);
    // the other half is its own
    QVERIFY(openSettings(routeHalf(), &mode) == sys::Benign && mode == Mode::Fixed);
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
    QTest::newRow("every count") << all
                                 << "Datos incorporados: 5|Agregados: 3|Actualizados: 2|Líneas sin nombre omitidas: 1|"
                                    "Líneas con datos dudosos: 2 (la primera: línea 4)";
    places::gps::LoadCounts added;
    added.linesRead = 5;
    added.added = 4;
    QTest::newRow("zero counts left out") << added << "Datos incorporados: 4|Agregados: 4";
    places::gps::LoadCounts nothing;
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

KELN_TEST_GUILESS_MAIN(GpsTextTest)
#include "tst_gps_text.moc"
