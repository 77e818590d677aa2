#pragma once

#include "platform/db/dec.h"
#include "platform/db/derived_values.h"
#include "platform/db/field.h"
#include "platform/db/version_read.h"
#include "platform/sys/level.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The one reading of the text files GPS programs export, one point per line, that
// every GPS import uses (waypoints into places, a route into a leg, a stored route):
// the layout settings, the field texts cut out of a line, and the texts turned into
// numbers, units, times, positions and dates. Nothing here shows a message: a text
// that does not read as what it should be gives zero or blank values, and the line
// is marked doubtful so that the load can say how many such lines it took.
namespace places::gps {

// ---- layout settings (GPSWPOIN) --------------------------------------------------

// One field of a line as the settings record places it.
struct FieldLayout {
    QString caption;        // as the import window names it
    db::Short* start;       // its order among the separated fields, or its first column
    db::Short* length;      // its length in columns (fixed positions only)
    int width;              // the characters its text keeps
};

// One half of the settings record: the waypoint files' or the route files'.
struct Half {
    db::String* fileName;   // the last file loaded
    db::String* separator;  // blank: fixed positions
    db::String* fixedMark;  // 'X' after a load with fixed positions
    QList<FieldLayout> fields;
};

// The fields of each half, in the order their texts come.
enum WaypointField { WpName, WpPosition, WpComment, WpDepth };
enum RouteField { RuName, RuPosition, RuDateTime, RuCourse, RuDistance, RuCumulative, RuLegTime, RuTotalTime, RuSpeed };

const Half& waypointHalf();
const Half& routeHalf();

// How the fields lie in a line (LOC:TIPOSEPA).
enum class Mode : char { Separated = 'C', Fixed = 'P' };

// Reads the one settings record into the GPSWPOIN buffer; false (the buffer
// cleared) when there is none.
bool readSettings(db::VersionRead* kept = nullptr);
// What an import window does as it opens: reads the record, and when there is none
// adds a blank one. Answers the mode the half opens in: separated for a record just
// added or a half with a separator, fixed positions otherwise. Notify when the blank
// record could not be added (the data layer said why).
[[nodiscard]] sys::Level openSettings(const Half& half, Mode* mode, db::VersionRead* kept = nullptr);
// The half marked for a load in the mode, the file named, the record rewritten,
// with the orders, starts and lengths as they stand in the buffer, over the version
// `read` (as the import window read the record opening it: another station's
// change of the settings since is refused, not written over).
[[nodiscard]] sys::Level writeSettings(const Half& half, Mode mode, const QString& fileName,
                                       const db::VersionRead& read);
// What writeSettings marks that nobody types: a half read by fixed positions has
// no separator, and is marked so. Each import window that writes the settings
// declares them.
const db::Derivations& fixedPositionMarks();

// ---- field texts ---------------------------------------------------------------

struct Layout {
    Mode mode = Mode::Separated;
    QChar separator;
};

// Field `order` (1 = the first) of a line of separated fields. A line without the
// separator is one field, whatever the order; an order past the last field gives
// the last field; an order of 0 or less gives a blank. A field in double quotes
// loses them, and with ',' or ';' a separator inside the quotes does not split it.
QString ExtraerCampoSeparado(QStringView line, QChar separator, int order);
// The characters of a line from column `start` (1 = the first) for `length`; blank
// when either is 0 or less, or past the line's end.
QString extractFixed(QStringView line, int start, int length);
// One field's text, by the layout and the field's start and length in the
// settings buffer, cut to the field's width.
QString fieldText(QStringView line, const Layout& layout, const FieldLayout& field);
// The same text as the line holds it, however long.
QString wholeFieldText(QStringView line, const Layout& layout, const FieldLayout& field);
// Every field's text of a line, in the half's order (the line split once). `cut`,
// when given, gets a bit (1 << the field's index) for each text that lost more than
// blanks to its width.
QStringList fieldTexts(QStringView line, const Layout& layout, const Half& half, quint32* cut = nullptr);

// ---- numbers, units and times ------------------------------------------------------

// A value read from a text. Doubtful when the text held something it should not:
// no number where one should be, characters after it, a value too long.
struct Number {
    db::Dec value;
    bool doubtful = false;
};
// Blanks, an optional sign, digits with at most one '.' or ',' as the decimal
// point, then blanks only. A blank text reads 0 and is not doubtful; a text
// without a number reads 0; a text with more after the number reads the number.
Number readNumber(QStringView text);
// Puts a number into its field: one too long for the field leaves it 0. False when
// the value is doubtful or did not fit.
[[nodiscard]] bool putNumber(db::Field& field, const Number& number);

// A number and its unit, what follows the number cut to 5 characters ("850 m").
struct Measure {
    db::Dec value;
    QString unit;
    bool doubtful = false;
};
Measure readMeasure(QStringView text);
// A distance in the unit the file gives, except metres ("m" and nothing else),
// which become kilometres.
Measure readDistance(QStringView text);
// A course: the number before the degree sign ('°' or 'º'), else before the first
// blank after it ("245°", "230° true", "245").
Number readCourse(QStringView text);
// A time as "h:mm:ss" or "h:mm", in minutes (seconds dropped); no colon: 0, doubtful.
struct Minutes {
    qint32 value = 0;
    bool doubtful = false;
};
Minutes readMinutes(QStringView text);

// ---- positions -----------------------------------------------------------------

// Degrees, minutes and whole seconds with the hemisphere letters as places keep
// them (west stored as 'O'). A new position is zeros, 'S' and 'O'.
struct Position {
    int latDegrees = 0;
    int latMinutes = 0;
    int latSeconds = 0;
    QChar latLetter = u'S';
    int lonDegrees = 0;
    int lonMinutes = 0;
    int lonSeconds = 0;
    QChar lonLetter = u'O';
    bool doubtful = false;
};

// A coordinate format of the import windows (LOC:FMTCOOR): its letter, its caption
// and how it reads a position text. The import of stored routes offers a third.
using PositionReader = Position (*)(QStringView text);
struct CoordinateFormat {
    QChar code;
    QString caption;
    PositionReader read;
};
// '1' "Lat/LongGGG MM SS.S" and '2' "Lat/LongGGG MM.MMMM".
const QList<CoordinateFormat>& standardFormats();
// '3', the way Google Earth writes a position, which the import of stored routes
// offers besides the two: each half's numbers before its letter.
const CoordinateFormat& googleEarthFormat();
const CoordinateFormat* formatOf(const QList<CoordinateFormat>& formats, QChar code);

// The hemisphere letters as they stand in the text (S, else N; E, else W, else O),
// each followed by its numbers: degrees (1 to 3 digits), minutes and seconds
// (format '1'), or degrees and decimal minutes whose fraction becomes rounded
// seconds (format '2'). The numbers are split by blanks and the signs ° º ' ´ ".
Position readDegreesMinutesSeconds(QStringView text);
Position readDecimalMinutes(QStringView text);
// The latitude's numbers then its letter, then the longitude's ("34°36'12.30"S
// 58°22'45.60"W", a dash or a comma between the halves allowed): degrees, minutes
// and seconds, or degrees and decimal minutes as in format '2'.
Position readNumbersThenLetter(QStringView text);
// A position that no chart holds (latitude over 90°, longitude over 180°, minutes
// or seconds of 60 or more) is reset as a whole and doubtful. So is one not read
// whole (a half missing, a figure missing or with more after it): half a position
// read would be a believable wrong place.
Position checkedPosition(Position position);

// The eight position fields of a record.
struct PositionFields {
    db::Decimal* lonDegrees;
    db::Decimal* lonMinutes;
    db::Decimal* lonSeconds;
    db::String* lonLetter;
    db::Decimal* latDegrees;
    db::Decimal* latMinutes;
    db::Decimal* latSeconds;
    db::String* latLetter;
};
void putPosition(const Position& position, const PositionFields& fields);

// A place's position (the LUGARES buffer) from a waypoint's position text.
// Answers whether the text was doubtful.
bool ConvertirCoordenadasWaypoint(QStringView text, const CoordinateFormat& format);

// ---- dates ---------------------------------------------------------------------

// A date as day/month/four-digit year at columns 1-2, 4-5 and 7-10, and a time as
// hh:mm:ss after the first blank from column 8 on. The date as a day number and
// the time in the TIME form (hundredths from midnight plus one; midnight is 1). A
// date that does not exist gives 0, as does a time without its blank.
struct DateTime {
    qint32 date = 0;
    qint32 time = 0;
    bool doubtful = false;
};
DateTime readDateTime(QStringView text);

// ---- a route line --------------------------------------------------------------

// A route line's texts (in RouteField order) converted into the VIAJESDT buffer:
// course, distance from the previous point and its unit, cumulative distance,
// leg and total time, position, date and time, speed and its unit; the distance
// to the next point 0. Answers whether any text was doubtful.
bool ConvertirDatosRuta(const QStringList& texts, const CoordinateFormat& format);

// ---- a load's counts -------------------------------------------------------------

// What one load of a GPS file did, line by line, told the same way by every import.
struct LoadCounts {
    qint64 linesRead = 0;          // every line of the file, in the range or not
    qint64 inRange = 0;            // the lines of the range: each one written, left out or refused
    qint64 added = 0;
    qint64 updated = 0;
    qint64 unnamed = 0;            // lines without a name, left out
    qint64 beyondLimit = 0;        // lines left out: their order number would pass what the table holds
    qint64 doubtful = 0;           // lines loaded with doubtful data
    qint64 firstDoubtfulLine = 0;
    qint64 shortenedNames = 0;     // lines loaded whose name was cut to its width
    qint64 firstShortenedLine = 0;
    QString firstShortenedName{};  // as the file has it
    QString firstShortenedAs{};    // as it was loaded
    qint64 shortenedTexts = 0;     // lines loaded with another text cut to its width
    qint64 firstShortenedTextLine = 0;
    qint64 codesOfShortenedNames = 0;   // lines loaded whose GPS code kept only the start of the name
    qint64 firstCodeLine = 0;
    QString firstCodeName{};       // the name as the file has it
    QString firstCodeAs{};         // the GPS code it left

    qint64 written() const { return added + updated; }
    void noteDoubtful(qint64 line)
    {
        if (doubtful++ == 0)
            firstDoubtfulLine = line;
    }
    void noteShortenedName(qint64 line, const QString& name, const QString& as)
    {
        if (shortenedNames++ == 0) {
            firstShortenedLine = line;
            firstShortenedName = name;
            firstShortenedAs = as;
        }
    }
    void noteShortenedText(qint64 line)
    {
        if (shortenedTexts++ == 0)
            firstShortenedTextLine = line;
    }
    void noteCodeOfShortenedName(qint64 line, const QString& name, const QString& as)
    {
        if (codesOfShortenedNames++ == 0) {
            firstCodeLine = line;
            firstCodeName = name;
            firstCodeAs = as;
        }
    }
};
// The message at the end of a load: what was written, then one line for each count
// that is not 0; "No se incorporaron datos" when nothing was.
QString endMessage(const LoadCounts& counts);
// The question before a load with doubtful lines is written: its counts, and
// whether to write it all the same.
QString doubtfulQuestion(const LoadCounts& counts);
// What a load whose every line is doubtful says, writing nothing: the file is no
// GPS export of the layout chosen.
QString notOfTheLayout(const LoadCounts& counts);

} // namespace places::gps
