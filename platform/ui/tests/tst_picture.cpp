/*
 * Checks how a picture such as @n-15.2b turns a field's value into text, and which typed texts it
 * lets back into the field. Each check is a table of rows filled by a _data slot and a slot of the
 * same name that Qt Test runs once per row. That slot builds a Picture and a field, formats or
 * parses, and compares. The first tables treat what is shown; the later ones treat entries, where
 * parse() either stores the value or refuses it with the field left alone, and refusal() gives the
 * reason. Nothing passes between the tests but the fetched row.
 */
#include "platform/db/calendar.h"
#include "platform/db/field.h"
#include "platform/ui/picture.h"
#include "testsupport/test_main.h"

#include <QTest>

#include <memory>

// Qt Test pairs the slots by name: it calls numbers_data() and then runs numbers() once for every
// row added there. A renamed test must take its _data slot with it, or QFETCH has no table to
// read. Q_OBJECT stands in a .cpp here, so the moc output has to be included at the end.
class PictureTest : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void negativesShowTheirSign_data();
    void negativesShowTheirSign();
    void datesAndTimes_data();
    void datesAndTimes();
    void refusedInput_data();
    void refusedInput();
    void typedByHand_data();
    void typedByHand();
    void decimalsOnlyWhereTheFieldKeepsThem_data();
    void decimalsOnlyWhereTheFieldKeepsThem();
    void entryReadsBackWhatItShows_data();
    void entryReadsBackWhatItShows();
    void entryShowsEveryDecimalKept_data();
    void entryShowsEveryDecimalKept();
    void takenOnlyAsTheEntryShowsIt_data();
    void takenOnlyAsTheEntryShowsIt();
};

// The number after @n is the whole width in characters, with sign, currency and point included,
// and the digits after its point are the decimals. So -1234.5 under @n-15.2b is the 8 characters
// of -1234.50, with 7 blanks before them in the padded column.
void PictureTest::numbers_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("padded");
    QTest::newRow("@n-15.2b") << "@n-15.2b" << "-1234.5" << "-1234.50" << "       -1234.50";
    // A b at the end blanks a zero, yet the padded form still takes its 15 places, so a column
    // keeps its width.
    QTest::newRow("b hides zero") << "@n-15.2b" << "0" << "" << "               ";
    QTest::newRow("no b shows zero") << "@n6.2" << "0" << "0.00" << "  0.00";
    QTest::newRow("currency") << "@N$-15.2B" << "350.5" << "$350.50" << "        $350.50";
    // A 0 before the width fills with zeros instead of blanks, in the shown text as well as in the
    // padded one.
    QTest::newRow("zero padded") << "@n04" << "7" << "0007" << "0007";
    QTest::newRow("zero padded b") << "@n04b" << "2024" << "2024" << "2024";
    QTest::newRow("zero padded b hides zero") << "@n04b" << "0" << "" << "    ";   // a year not given
    QTest::newRow("underscore fill") << "@n_6" << "42" << "42" << "    42";
    QTest::newRow("rounds to its decimals") << "@n7.2b" << "3.456" << "3.46" << "   3.46";
    // Five digits do not fit a width of three: the whole width is filled with #, rather than
    // showing a number cut short.
    QTest::newRow("too wide") << "@n3" << "12345" << "###" << "###";
    QTest::newRow("ids") << "@n-14" << "12" << "12" << "            12";
    QTest::newRow("pattern degrees") << "@p###°p" << "58" << "058°" << "058°";
    // In a pattern a # place shows a leading zero, as 058° does above, while a < place turns it
    // into a blank: 7 leaves the three < blank and shows only in the #.
    QTest::newRow("pattern with blanks") << "@pHoja <<<#p" << "7" << "Hoja    7" << "Hoja    7";
}

void PictureTest::numbers()
{
    // QFETCH looks a column up by the variable's name and type, so both must match an addColumn
    // call of the table.
    QFETCH(QString, picture);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(QString, padded);
    // Three decimals are kept, more than the pictures here show, so 3.456 reaches the picture
    // whole and the rounding to 3.46 is the picture's own.
    db::Decimal field(8, 3);
    field.setText(value);
    const ui::Picture p(picture);
    QCOMPARE(p.format(field), shown);
    QCOMPARE(p.formatPadded(field), padded);
    // A blanked zero and a row of # have lost their digits, so they are left out of the way back.
    // The texts are compared, not the values: 3.456 was shown as 3.46 and comes back as 3.46.
    if (!shown.isEmpty() && !shown.startsWith(u'#')) {
        db::Decimal back(8, 3);
        QVERIFY(p.parse(shown, back));
        QCOMPARE(p.format(back), shown);   // what is shown reads back as the same value
    }
}

// Reports total costs through pictures without '-': a negative amount must never
// show as positive, whatever the picture says.
void PictureTest::negativesShowTheirSign_data()
{
    // The sign takes a place of the width even where the picture has no '-': -999.99 is exactly 7
    // characters and fits @N7.2b, while -1234.50 is 8 and becomes seven #.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("padded");
    QTest::newRow("@n11.0b") << "@n11.0b" << "-1234" << "      -1234";
    QTest::newRow("@n11.0b zero") << "@n11.0b" << "0" << "           ";
    QTest::newRow("@n18.2") << "@n18.2" << "-1234.5" << "          -1234.50";
    QTest::newRow("@n18.2 positive") << "@n18.2" << "1234.5" << "           1234.50";
    QTest::newRow("@n17.2b") << "@n17.2b" << "-0.01" << "            -0.01";
    // The value is rounded before it is judged to be zero: -0.004 is 0.00 at two decimals, so the
    // b blanks it. Without the b, as with -0.001 under @N15.2 below, 0.00 shows with no sign.
    QTest::newRow("@n17.2b rounds to zero") << "@n17.2b" << "-0.004" << "                 ";
    QTest::newRow("@N10.2b") << "@N10.2b" << "-12.5" << "    -12.50";
    QTest::newRow("@N15.2") << "@N15.2" << "-350.5" << "        -350.50";
    QTest::newRow("@N15.2 zero") << "@N15.2" << "-0.001" << "           0.00";
    QTest::newRow("@N7.2b just fits") << "@N7.2b" << "-999.99" << "-999.99";
    QTest::newRow("@N7.2b too wide") << "@N7.2b" << "-1234.5" << "#######";
    QTest::newRow("@n-15.2 signed") << "@n-15.2" << "-1234.5" << "       -1234.50";
    QTest::newRow("@N-21.2b signed") << "@N-21.2b" << "-1234.5" << "             -1234.50";
    // The zeros go between the sign and the digits: -7 in four places is -007, and -7000 would
    // need five.
    QTest::newRow("@n04 zero fill") << "@n04" << "-7" << "-007";
    QTest::newRow("@n04 too wide") << "@n04" << "-7000" << "####";
}

void PictureTest::negativesShowTheirSign()
{
    QFETCH(QString, picture);
    QFETCH(QString, value);
    QFETCH(QString, padded);
    db::Decimal field(8, 3);
    field.setText(value);
    const ui::Picture p(picture);
    QCOMPARE(p.formatPadded(field), padded);
    // One column serves both calls, since the plain text is the padded one without the blanks
    // around it.
    QCOMPARE(p.format(field), padded.trimmed());
}

void PictureTest::datesAndTimes_data()
{
    // Dates and times are whole numbers in the field. Every text in the typed column must read
    // back as the row's value; an empty list leaves the row to check the display alone.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("typed");
    const int day = db::dayNumber(2026, 3, 5);
    // A typed date need not look as the picture shows it: other separators, none at all, missing
    // zeros or a year of two digits lead to the same day.
    QTest::newRow("@d06") << "@d06" << day << "05/03/2026" << QStringList{"5/3/2026", "05032026", "5-3-26", "5.3.2026"};
    QTest::newRow("@d6") << "@d6" << day << "5/3/2026" << QStringList{"05/03/2026"};
    // 0 stands for no date: it shows as an empty text, and the empty text must read as 0 again.
    QTest::newRow("@d06b no date") << "@d06b" << 0 << "" << QStringList{""};
    QTest::newRow("@D8") << "@D8" << day << "5 MAR 2026" << QStringList{};
    QTest::newRow("@d06.") << "@d06." << day << "05.03.2026" << QStringList{"05.03.2026"};
    // every order of the parts, with and without zeros before a single digit
    QTest::newRow("@d1") << "@d1" << day << "3/5/26" << QStringList{};
    QTest::newRow("@d01") << "@d01" << day << "03/05/26" << QStringList{};
    QTest::newRow("@d2") << "@d2" << day << "3/5/2026" << QStringList{};
    QTest::newRow("@d3") << "@d3" << day << "MAR 5, 2026" << QStringList{};
    QTest::newRow("@d03") << "@d03" << day << "MAR 05, 2026" << QStringList{};
    QTest::newRow("@d5") << "@d5" << day << "5/3/26" << QStringList{};
    QTest::newRow("@d05, a year of one digit") << "@d05" << db::dayNumber(2007, 11, 20) << "20/11/07" << QStringList{};
    QTest::newRow("@d7") << "@d7" << day << "5 MAR 26" << QStringList{};
    QTest::newRow("@d9") << "@d9" << day << "26/3/5" << QStringList{};
    QTest::newRow("@d010") << "@d010" << day << "2026/03/05" << QStringList{};
    QTest::newRow("@d06_") << "@d06_" << db::dayNumber(2026, 12, 31) << "31 12 2026" << QStringList{};
    // The point is one more separator here: 7.5 is five past seven, not seven hours and a half.
    QTest::newRow("@T01") << "@T01" << db::timeOf(7, 5) << "07:05" << QStringList{"7:05", "0705", "7.5"};
    // the hour in two digits whatever the picture: a time reads the same everywhere
    QTest::newRow("@t1") << "@t1" << db::timeOf(7, 5) << "07:05" << QStringList{"07:05", "7:05"};
    QTest::newRow("@T4") << "@T4" << db::timeOf(9, 30, 5) << "09:30:05" << QStringList{"9:30:05"};
    QTest::newRow("@T04") << "@T04" << db::timeOf(23, 59, 58) << "23:59:58" << QStringList{"23:59:58"};
    QTest::newRow("midnight") << "@T01" << db::timeOf(0, 0) << "00:00" << QStringList{"00:00"};
    QTest::newRow("@T01b no time") << "@T01b" << 0 << "" << QStringList{""};
}

void PictureTest::datesAndTimes()
{
    QFETCH(QString, picture);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(QStringList, typed);
    const ui::Picture p(picture);
    db::Long field(value);
    QCOMPARE(p.format(field), shown);
    for (const QString& t : typed) {
        // No row expects -1, so a parse() that returned true without storing anything would be
        // caught, even where 0 is expected.
        db::Long back(-1);
        QVERIFY2(p.parse(t, back), qPrintable(t));
        QCOMPARE(back.get(), value);
    }
}

void PictureTest::refusedInput_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters in a number") << "@n9.2" << "12a";
    // Typing and showing differ on the sign: a picture without '-' refuses a typed negative,
    // though it shows one that the field already holds.
    QTest::newRow("negative without '-'") << "@n9.2" << "-3";
    QTest::newRow("31 February") << "@d06" << "31/02/2026";
    QTest::newRow("month 13") << "@d06" << "01/13/2026";
    QTest::newRow("25 o'clock") << "@T01" << "25:00";
    QTest::newRow("minute 60") << "@T01" << "10:60";
}

void PictureTest::refusedInput()
{
    QFETCH(QString, picture);
    QFETCH(QString, typed);
    db::Decimal field(6, 2);
    // 5 marks the field as not written: a refusal must leave neither a zero nor a number half
    // read, such as the 12 of 12a.
    field = 5;
    QVERIFY(!ui::Picture(picture).parse(typed, field));
    QCOMPARE(field.get(), db::Dec(5));   // left as it was
}

// What a user types in a field, as the field reads it: the value shown back, or
// refused with the reason and the field left as it was.
void PictureTest::typedByHand_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // null: refused
    QTest::addColumn<QString>("why");     // what the refusal says
    // A default QString is null, whereas "" is empty but not null, and the test tells refusal from
    // acceptance by isNull(). With "" here instead, the refused rows would be expected to be
    // accepted and shown blank, as the blank date is.
    const QString refused;
    // The | parts the reason from the advice on how to write it. A row may give just a piece of
    // the message, since it is looked for with contains().
    QTest::newRow("31 February") << "@d06" << "31/02/2026" << refused << "La fecha 31/02/2026 no existe.|Escríbala como dd/mm/aaaa";
    QTest::newRow("29 February, leap year") << "@d06" << "29/02/2024" << "29/02/2024" << "";
    QTest::newRow("29 February, common year") << "@d06" << "29/02/2026" << refused << "La fecha 29/02/2026 no existe";
    QTest::newRow("month 13") << "@d06" << "31/13/2026" << refused << "La fecha 31/13/2026 no existe";
    // Zeros typed out are not the blank date: they name a day that does not exist, even under a
    // picture with b.
    QTest::newRow("day and month 0") << "@d06b" << "00/00/0000" << refused << "La fecha 00/00/0000 no existe";
    QTest::newRow("no year") << "@d06b" << "00/00" << refused << "La fecha 00/00 no existe";
    QTest::newRow("four-digit year below 100: as typed, out of the calendar")
        << "@d06" << "01/01/0099" << refused << "La fecha 01/01/0099 está fuera del calendario.|Escriba un año entre 1801";
    QTest::newRow("packed four-digit year below 100") << "@d06" << "01010099" << refused << "fuera del calendario";
    QTest::newRow("the year before the calendar") << "@d06" << "31/12/1800" << refused << "fuera del calendario";
    QTest::newRow("the calendar's first day") << "@d06" << "01/01/1801" << "01/01/1801" << "";
    QTest::newRow("two-digit year: the century around today") << "@d06" << "01/01/99" << "01/01/1999" << "";
    QTest::newRow("blank date") << "@d06b" << "" << "" << "";
    // The advice follows the picture's order of parts: under @d2 this is 30 February, and the form
    // asked for is mm/dd/aaaa.
    QTest::newRow("month first") << "@d2" << "2/30/2026" << refused << "Escríbala como mm/dd/aaaa";
    QTest::newRow("a letter among digits") << "@n-10.2" << "1x5.30" << refused << "«1x5.30» no es un número.";
    QTest::newRow("a sign alone") << "@n-10.2" << "-" << refused << "«-» no es un número.";
    QTest::newRow("two points") << "@n-10.2" << "1.2.3" << refused << "«1.2.3» no es un número.";
    QTest::newRow("decimal comma") << "@n-10.2" << "12,5" << "12.50" << "";
    QTest::newRow("shown with its decimals") << "@n-10.2" << "3.2" << "3.20" << "";
    QTest::newRow("negative where none") << "@n10.2" << "-3" << refused << "no admite números negativos";
    // With its two decimals this number takes exactly the 15 characters of @n-15.2, so the picture
    // is wide enough; the test's field, with 9 digits before the point, is not.
    QTest::newRow("too large for the field") << "@n-15.2" << "123456789012" << refused << "demasiado grande";
    QTest::newRow("letter in a pattern") << "@p###°p" << "05a" << refused << "«05a» no es un número.";
    QTest::newRow("pattern with its sign") << "@p###°p" << "58°" << "058°" << "";
    QTest::newRow("hour 25") << "@T01" << "25:00" << refused << "La hora 25:00 no existe.|Escríbala como hh:mm";
}

void PictureTest::typedByHand()
{
    QFETCH(QString, picture);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, why);
    const ui::Picture p(picture);
    db::Decimal field(6, 2);   // 9 digits before the point
    field = 5;
    const bool read = p.parse(typed, field);
    QCOMPARE(read, !shown.isNull());
    // An accepted text is compared as the picture shows it, so 12,5 is expected as 12.50; the why
    // column is not looked at for these rows.
    if (read) {
        QCOMPARE(p.format(field), shown);
        return;
    }
    QCOMPARE(field.get(), db::Dec(5));   // left as it was
    QVERIFY2(p.refusal(typed).contains(why), qPrintable(p.refusal(typed)));
    QVERIFY(!p.refusalCaption().isEmpty());
}

// A number is read into a field only as the field keeps it: decimals typed into a
// field of whole numbers are refused with the reason, never dropped; so are
// decimals that a picture without them would not show over a field that has them.
void PictureTest::decimalsOnlyWhereTheFieldKeepsThem_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("field");   // "long", "decimal 0" or "decimal 2"
    QTest::addColumn<QString>("typed");
    // This is the field's own text, not the picture's: 12 in a field of two places is 12.00 though
    // @n8.0b shows no decimals.
    QTest::addColumn<QString>("kept");    // null: refused
    QTest::addColumn<QString>("why");
    const QString refused;
    const QString decimals = QStringLiteral("lleva decimales y este campo no los admite");
    QTest::newRow("litres with decimals") << "@n9.0b" << "long" << "99999.99" << refused << decimals;
    QTest::newRow("a decimal comma") << "@n8b" << "long" << "12,5" << refused << decimals;
    // 5.5 breaks no rule of @n9.2; the long is what cannot hold it, so the test hands the field to
    // refusal() along with the text.
    QTest::newRow("a picture with decimals over whole numbers") << "@n9.2" << "long" << "5.5" << refused << decimals;
    QTest::newRow("a decimal field without places") << "@n-7.0b" << "decimal 0" << "100.5" << refused << decimals;
    QTest::newRow("negative and with decimals") << "@n-9.0" << "long" << "-3.25" << refused << decimals;
    QTest::newRow("a whole number") << "@n9.0b" << "long" << "99999" << "99999" << "";
    // What counts is whether a digit would be lost, not whether a point was typed: the zeros of
    // 120.00 carry nothing.
    QTest::newRow("zeros after the point") << "@n9.0b" << "long" << "120.00" << "120" << "";
    QTest::newRow("a field that keeps decimals the entry does not show") << "@n8.0b" << "decimal 2" << "12.30"
                                                                         << refused << decimals;
    QTest::newRow("a whole number there") << "@n8.0b" << "decimal 2" << "12" << "12.00" << "";
    QTest::newRow("an exponent is no number") << "@n9.0b" << "long" << "1e5" << refused << "«1e5» no es un número.";
}

void PictureTest::decimalsOnlyWhereTheFieldKeepsThem()
{
    QFETCH(QString, picture);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, why);
    // All three fields hold 7, whichever one the row picks, so a single check at the end can tell
    // that a refusal changed nothing.
    db::Long litres(7);
    db::Decimal whole(3, 0);
    db::Decimal hours(4, 2);
    whole = 7;
    hours = 7;
    // The casts give the branches one type, so target refers to the chosen field itself. A name
    // other than the first two lands on hours; a new kind of field needs a branch of its own.
    db::Field& target = field == QLatin1String("long") ? static_cast<db::Field&>(litres)
                        : field == QLatin1String("decimal 0") ? static_cast<db::Field&>(whole)
                                                               : static_cast<db::Field&>(hours);
    const ui::Picture p(picture);
    QCOMPARE(p.parse(typed, target), !kept.isNull());
    if (!kept.isNull()) {
        QCOMPARE(target.text(), kept);
        return;
    }
    QCOMPARE(target.number(), db::Dec(7));   // left as it was
    QVERIFY2(p.refusal(typed, &target).contains(why), qPrintable(p.refusal(typed, &target)));
    QCOMPARE(p.refusalCaption(), QStringLiteral("Número inválido"));
}

// A value the field holds but the picture is too narrow for (minutes of 100 in a
// two-digit entry, still to be refused by the field's rule) must show in an entry
// as its digits, never as the picture's "##"; typed again it is refused as too large
// for the entry (the entry keeps it while it is not typed over).
void PictureTest::entryReadsBackWhatItShows_data()
{
    // The pictures here have two places and the field three digits, so 100 is the smallest value
    // that the field holds and the pictures cannot show.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fits") << "@n2b" << 75 << "75";
    QTest::newRow("too wide for @n2b") << "@n2b" << 100 << "100";
    QTest::newRow("too wide for @n02") << "@n02" << 100 << "100";
    QTest::newRow("pattern too narrow") << "@p##'p" << 100 << "100";
    QTest::newRow("blank zero") << "@n2b" << 0 << "";
}

void PictureTest::entryReadsBackWhatItShows()
{
    QFETCH(QString, picture);
    QFETCH(int, value);
    QFETCH(QString, shown);
    const ui::Picture p(picture);
    db::Decimal field(2, 0);   // three digits
    field = value;
    QCOMPARE(p.formatForEntry(field), shown);
    db::Decimal back(2, 0);
    // This limit stands for the two places of every picture in the table; a row with another width
    // would need its own.
    const bool fits = value < 100;
    QCOMPARE(p.parse(p.formatForEntry(field), back), fits);
    // A new Decimal starts at 0, so a refused 100 must leave 0 behind. The empty text of the zero
    // row is accepted and gives 0 too.
    QCOMPARE(back.get(), db::Dec(fits ? value : 0));
}

// A number the field keeps with more decimals than the picture shows (a pressure of
// 1013.2 typed under way, shown by a picture of whole numbers) shows them all in an
// entry: the entry never shows a value the field does not hold. One that fits the
// picture shows as the picture has it.
void PictureTest::entryShowsEveryDecimalKept_data()
{
    // 1013.2 under @n4 keeps its decimal and runs to 6 characters, past the width of 4. 12.5 in a
    // field of three places has nothing beyond the second decimal, so it takes the picture's form,
    // 12.50 and not 12.500.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a decimal under whole numbers") << "@n4" << 1 << "1013.2" << "1013.2";
    QTest::newRow("two under whole numbers") << "@n3" << 2 << "85.5" << "85.5";
    QTest::newRow("three under two") << "@n-10.2" << 3 << "1013.002" << "1013.002";
    QTest::newRow("whole, as the picture") << "@n4" << 1 << "1013" << "1013";
    QTest::newRow("two, as the picture") << "@n-10.2" << 3 << "12.5" << "12.50";
}

void PictureTest::entryShowsEveryDecimalKept()
{
    QFETCH(QString, picture);
    QFETCH(int, places);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    db::Decimal field(5, places);
    // The value is put straight into the field, because parse() refuses decimals that the picture
    // does not show and these cases could not be made by typing.
    field = db::Dec::parse(value).value();
    QCOMPARE(ui::Picture(picture).formatForEntry(field), shown);
}

// What is typed is taken only as the entry will show it and the field keep it: a
// number wider than the picture, or with decimals the entry does not show or the
// field does not keep, and a text longer than the entry or its field, are refused
// with the reason, the field left as it was; never cut, never rounded.
void PictureTest::takenOnlyAsTheEntryShowsIt_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("field");   // "long", "short", "decimal n,p" or "string 10"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");    // null: refused
    QTest::addColumn<QString>("why");
    const QString refused;
    const QString large = QStringLiteral("es demasiado grande para este campo.");
    QTest::newRow("a year of six digits") << "@n04" << "long" << "123456" << refused << "123456 " + large;
    QTest::newRow("a year of four") << "@n04" << "long" << "2024" << "2024" << "";
    QTest::newRow("a year of five, blank zero") << "@n04b" << "long" << "12345" << refused << large;
    QTest::newRow("an order of four digits") << "@n3b" << "short" << "1000" << refused << large;
    // With its sign -1234.56 has 8 characters, one too many here and just right for the next row.
    // The field is the same in both, so the width alone decides.
    QTest::newRow("a negative one wider with its sign") << "@n-7.2" << "decimal 6,2" << "-1234.56" << refused
                                                         << large;
    QTest::newRow("its sign fits") << "@n-8.2" << "decimal 6,2" << "-1234.56" << "-1234.56" << "";
    QTest::newRow("degrees wider than the pattern") << "@p###°p" << "long" << "1234" << refused << large;
    QTest::newRow("a speed shown whole") << "@n4.0" << "decimal 3,2" << "12.34" << refused
                                         << "lleva decimales y este campo no los admite";
    QTest::newRow("a whole speed") << "@n4.0" << "decimal 3,2" << "12" << "12.00" << "";
    // The lesser of the two limits counts, whichever side sets it: here the picture shows 2 of the
    // 3 places kept, and below @n7.3 shows 3 over a field of 2, so the advice says 2 both times.
    // Where the limit is zero, as for the speed above, the message is another.
    QTest::newRow("a price shown with two of three") << "@n7.2" << "decimal 4,3" << "1.5555" << refused
                                                     << "lleva más decimales de los que este campo admite.|"
                                                        "Escríbalo con 2 decimales como mucho.";
    QTest::newRow("a price of two") << "@n7.2" << "decimal 4,3" << "1.55" << "1.550" << "";
    QTest::newRow("a picture of three over a field of two") << "@n7.3" << "decimal 4,2" << "1.5555" << refused
                                                            << "Escríbalo con 2 decimales como mucho.";
    // The last 0 is past the one decimal of @n7.1 but carries nothing, so it is taken; the kept
    // 1.50 has the two places of the field.
    QTest::newRow("zeros past what is kept") << "@n7.1" << "decimal 4,2" << "1.50" << "1.50" << "";
    // Texts follow the lesser limit too: 5 from @s5 here, 10 from the field under @s20 below.
    QTest::newRow("a text longer than the picture") << "@s5" << "string 10" << "abcdef" << refused
                                                    << "El texto tiene 6 caracteres y este campo guarda hasta 5.";
    QTest::newRow("blanks after it take nothing") << "@s5" << "string 10" << "abcde   " << "abcde" << "";
    QTest::newRow("a text longer than the field") << "@s20" << "string 10" << "abcdefghijk" << refused
                                                  << "El texto tiene 11 caracteres y este campo guarda hasta 10.";
}

void PictureTest::takenOnlyAsTheEntryShowsIt()
{
    QFETCH(QString, picture);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, why);
    // Every candidate starts at 7, the string as the text 7, so the last check can ask any of them
    // for number() without a case for each type.
    db::Long whole(7);
    db::Short order(7);
    db::String text(10, QStringLiteral("7"));
    // Owns the decimal whose size the row gives. target only points to it, so it is declared
    // outside the branch that makes it and lives until the checks are done.
    std::unique_ptr<db::Decimal> decimal;
    db::Field* target = &whole;
    if (field == QLatin1String("short")) {
        target = &order;
    } else if (field == QLatin1String("string 10")) {
        target = &text;
    } else if (field.startsWith(QLatin1String("decimal "))) {
        // mid(8) skips "decimal " with its blank, which leaves "6,2" to be split into a size of 6
        // and 2 places.
        const QStringList size = field.mid(8).split(u',');
        decimal = std::make_unique<db::Decimal>(size[0].toInt(), size[1].toInt());
        *decimal = 7;
        target = decimal.get();
    }
    const ui::Picture p(picture);
    QCOMPARE(p.parse(typed, *target), !kept.isNull());
    if (!kept.isNull()) {
        QCOMPARE(target->text(), kept);
        return;
    }
    QCOMPARE(target->number(), db::Dec(7));   // left as it was
    QVERIFY2(p.refusal(typed, target).contains(why), qPrintable(p.refusal(typed, target)));
    QVERIFY(!p.refusalCaption().isEmpty());
}

// A main without a GUI is enough: the tests handle fields and strings, and create no widget, font
// or image.
KELN_TEST_GUILESS_MAIN(PictureTest)
#include "tst_picture.moc"
