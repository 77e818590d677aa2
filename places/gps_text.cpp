#include "gps_text.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/derived_values.h"

#include <QDate>
#include <QVarLengthArray>

#include <limits>

namespace places::gps {

// ---- layout settings -------------------------------------------------------------

const Half& waypointHalf()
{
    static const Half half{&IWP::WPNOMARC, &IWP::WPCARASEPA, &IWP::WPLONGVARI,
                           {
                               {QStringLiteral("Nombre del waypoint:"), &IWP::WPNOMBOR, &IWP::WPNOMBLG, 20},
                               {QStringLiteral("Detalle de las coordenadas del waypoint:"), &IWP::WPCOORDEOR,
                                &IWP::WPCOORDELG, 40},
                               {QStringLiteral("Comentarios / Desc. ampliada:"), &IWP::WPCOMENOR, &IWP::WPCOMENLG, 40},
                               {QStringLiteral("Profundidad en el lugar:"), &IWP::WPPROFUNOR, &IWP::WPPROFUNLG, 20},
                           }};
    return half;
}

const Half& routeHalf()
{
    static const Half half{&IWP::RUNOMARC, &IWP::RUCARASEPA, &IWP::RULONGVARI,
                           {
                               {QStringLiteral("Nombre del waypoint:"), &IWP::RUNOMBOR, &IWP::RUNOMBLG, 20},
                               {QStringLiteral("Detalle de las coordenadas del waypoint:"), &IWP::RUCOORDEOR,
                                &IWP::RUCOORDELG, 40},
                               {QStringLiteral("Fecha y hora:"), &IWP::RUFECOR, &IWP::RUFECLG, 30},
                               {QStringLiteral("Rumbo hacia el siguiente waypoint:"), &IWP::RURUMBOOR, &IWP::RURUMBOLG, 20},
                               {QStringLiteral("Distancia desde el waypoint anterior:"), &IWP::RUDISTANOR,
                                &IWP::RUDISTANLG, 20},
                               {QStringLiteral("Recorrido acumulado:"), &IWP::RULONGTRAOR, &IWP::RULONGTRALG, 20},
                               {QStringLiteral("Tiempo en minutos del tramo:"), &IWP::RUTIEMTRAOR, &IWP::RUTIEMTRALG, 20},
                               {QStringLiteral("Tiempo acumulado:"), &IWP::RUTIEMTOTOR, &IWP::RUTIEMTOTLG, 20},
                               {QStringLiteral("Velocidad:"), &IWP::RUVELOOR, &IWP::RUVELOLG, 20},
                           }};
    return half;
}

bool readSettings(db::VersionRead* kept)
{
    db::FileManager& settings = Access::GPSWPOIN;
    settings.SetRecordOrder();
    db::VersionRead read;
    const bool found = settings.TryNext(read) == sys::Benign;
    if (kept)
        *kept = read;
    if (found)
        return true;
    GPSWPOIN.clear();
    return false;
}

sys::Level openSettings(const Half& half, Mode* mode, db::VersionRead* kept)
{
    if (readSettings(kept)) {
        *mode = half.separator->isEmpty() ? Mode::Fixed : Mode::Separated;
        return sys::Benign;
    }
    *mode = Mode::Separated;
    GPSWPOIN.clear();
    const sys::Level added = Access::GPSWPOIN.Insert();
    // the settings as this insert left them, which the window's load writes over
    if (added == sys::Benign && kept)
        return Access::GPSWPOIN.Reread(*kept);
    return added;
}

const db::Derivations& fixedPositionMarks()
{
    static const db::Derivations marks = [] {
        db::Derivations d;
        d.derives(IWP::WPLONGVARI, {&IWP::WPCARASEPA}, "the waypoints' texts read by fixed positions")
            .derives(IWP::RULONGVARI, {&IWP::RUCARASEPA}, "the routes' texts read by fixed positions");
        return d;
    }();
    return marks;
}

sys::Level writeSettings(const Half& half, Mode mode, const QString& fileName, const db::VersionRead& read)
{
    if (mode == Mode::Fixed) {
        half.separator->clear();
        *half.fixedMark = "X";
    } else {
        half.fixedMark->clear();
    }
    *half.fileName = fileName;   // a string keeps no trailing blanks
    return Access::GPSWPOIN.Update(read);
}

// ---- field texts -----------------------------------------------------------------

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDegreeSign(QChar c)
{
    return c == u'°' || c == u'º';
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

bool isBlankText(QStringView text)
{
    return trimmedBlanks(text).isEmpty();
}

// Where each field of a separated line lies. With ',' or ';' a field may stand in
// double quotes that protect the separators inside it.
struct RawField {
    QStringView text;
    bool quoted = false;
};
using RawFields = QVarLengthArray<RawField, 16>;

// Where a quoted field that starts at `from` ends (at its separator or the line's
// end), or -1 when the field is not quoted up to its separator.
qsizetype quotedFieldEnd(QStringView line, qsizetype from, QChar separator)
{
    qsizetype i = from;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    if (i >= line.size() || line[i] != u'"')
        return -1;
    for (++i; i < line.size(); ++i) {
        if (line[i] != u'"')
            continue;
        if (i + 1 < line.size() && line[i + 1] == u'"') {   // "" stands for one quote
            ++i;
            continue;
        }
        qsizetype after = i + 1;
        while (after < line.size() && isBlank(line[after]))
            ++after;
        return after < line.size() && line[after] != separator ? -1 : after;
    }
    return -1;   // never closed: the quote is a character like any other
}

RawFields splitSeparated(QStringView line, QChar separator)
{
    const bool quotesProtect = separator == u',' || separator == u';';
    RawFields fields;
    qsizetype from = 0;
    for (;;) {
        qsizetype end = quotesProtect ? quotedFieldEnd(line, from, separator) : -1;
        const bool quoted = end >= 0;
        if (!quoted) {
            end = line.indexOf(separator, from);
            if (end < 0)
                end = line.size();
        }
        fields.append({line.sliced(from, end - from), quoted});
        if (end >= line.size())
            return fields;
        from = end + 1;
    }
}

// A text cut to a width; `cut` tells whether more than blanks was left out.
QString cutTo(QStringView text, qsizetype width, bool* cut)
{
    if (text.size() <= width)
        return text.toString();
    if (cut && !isBlankText(text.sliced(width)))
        *cut = true;
    return text.first(width).toString();
}

// A field's text cut to a width: one pair of double quotes around it removed (in a
// protected field "" inside them standing for one quote).
QString textOf(const RawField& field, qsizetype width, bool* cut)
{
    QStringView text = field.text;
    const QStringView inner = trimmedBlanks(text);
    if (inner.size() >= 2 && inner.front() == u'"' && inner.back() == u'"') {
        text = inner.sliced(1, inner.size() - 2);
        if (field.quoted && text.contains(QLatin1String("\"\"")))
            return cutTo(text.toString().replace(QLatin1String("\"\""), QLatin1String("\"")), width, cut);
    }
    return cutTo(text, width, cut);
}

QString pickField(const RawFields& fields, int order, qsizetype width, bool* cut = nullptr)
{
    if (order <= 0)
        return {};
    return textOf(fields[qMin(qsizetype(order), fields.size()) - 1], width, cut);
}

} // namespace

QString ExtraerCampoSeparado(QStringView line, QChar separator, int order)
{
    if (order <= 0)
        return {};
    return pickField(splitSeparated(line, separator), order, line.size());
}

QString extractFixed(QStringView line, int start, int length)
{
    if (start <= 0 || length <= 0 || start > line.size())
        return {};
    return line.sliced(start - 1, qMin(qsizetype(length), line.size() - (start - 1))).toString();
}

QString fieldText(QStringView line, const Layout& layout, const FieldLayout& field)
{
    return wholeFieldText(line, layout, field).left(field.width);
}

QString wholeFieldText(QStringView line, const Layout& layout, const FieldLayout& field)
{
    if (layout.mode == Mode::Separated)
        return pickField(splitSeparated(line, layout.separator), int(field.start->get()), line.size());
    return extractFixed(line, int(field.start->get()), int(field.length->get()));
}

QStringList fieldTexts(QStringView line, const Layout& layout, const Half& half, quint32* cut)
{
    QStringList texts;
    texts.reserve(half.fields.size());
    if (cut)
        *cut = 0;
    const auto take = [&](qsizetype i, QString text) {
        bool shortened = false;
        texts << cutTo(text, half.fields[i].width, &shortened);
        if (cut && shortened)
            *cut |= 1u << i;
    };
    if (layout.mode == Mode::Fixed) {
        for (qsizetype i = 0; i < half.fields.size(); ++i) {
            const FieldLayout& f = half.fields[i];
            take(i, extractFixed(line, int(f.start->get()), int(f.length->get())));
        }
        return texts;
    }
    const RawFields fields = splitSeparated(line, layout.separator);
    for (qsizetype i = 0; i < half.fields.size(); ++i) {
        bool shortened = false;
        texts << pickField(fields, int(half.fields[i].start->get()), half.fields[i].width, &shortened);
        if (cut && shortened)
            *cut |= 1u << i;
    }
    return texts;
}

// ---- numbers, units and times --------------------------------------------------------

namespace {

// A number at the start of a text, after blanks: an optional sign, then digits
// with at most one '.' or ',' among them.
struct Scan {
    db::Dec value;
    qsizetype end = 0;      // just after the number (or after the blanks, when none)
    bool found = false;
    bool tooLong = false;
};

Scan scanNumber(QStringView text)
{
    Scan scan;
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    scan.end = i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr qint64 limit = (std::numeric_limits<qint64>::max() - 9) / 10;
    qint64 units = 0;
    int scale = 0;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
            if (point && scale == db::Dec::kMaxScale)
                continue;   // beyond what any field keeps
            if (units > limit) {
                scan.tooLong = true;
                continue;
            }
            units = units * 10 + (c.unicode() - u'0');
            if (point)
                ++scale;
        } else if ((c == u'.' || c == u',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return scan;
    scan.found = true;
    scan.end = i;
    scan.value = db::Dec::fromUnits(negative ? -units : units, scale);
    return scan;
}

QString unitAfter(QStringView text, qsizetype end)
{
    return trimmedBlanks(text.sliced(end)).left(5).toString();
}

} // namespace

Number readNumber(QStringView text)
{
    if (isBlankText(text))
        return {};
    const Scan scan = scanNumber(text);
    if (!scan.found || scan.tooLong)
        return {db::Dec(), true};
    return {scan.value, !isBlankText(text.sliced(scan.end))};
}

bool putNumber(db::Field& field, const Number& number)
{
    if (!field.setNumber(number.value)) {
        field.clear();
        return false;
    }
    return !number.doubtful;
}

Measure readMeasure(QStringView text)
{
    if (isBlankText(text))
        return {};
    const Scan scan = scanNumber(text);
    if (!scan.found || scan.tooLong)
        return {db::Dec(), QString(), true};
    // no distance or speed is below nothing: a sign there is a fault of the file
    if (scan.value.isNegative())
        return {db::Dec(), unitAfter(text, scan.end), true};
    return {scan.value, unitAfter(text, scan.end), false};
}

Measure readDistance(QStringView text)
{
    Measure m = readMeasure(text);
    // Only metres: "mi" (statute miles) and "mn" (the Spanish nautical mile) are
    // units of their own, and "M" is the nautical mile of English programs.
    if (m.unit == QLatin1String("m"))
        m.value = db::Dec::divide(m.value, db::Dec(1000), db::Dec::kMaxScale);
    return m;
}

Number readCourse(QStringView text)
{
    qsizetype sign = -1;
    for (qsizetype i = 0; i < text.size() && sign < 0; ++i)
        if (isDegreeSign(text[i]))
            sign = i;
    qsizetype end = sign;
    if (end < 0) {
        end = 0;
        while (end < text.size() && isBlank(text[end]))
            ++end;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
    }
    const Number course = readNumber(text.first(end));
    // a course is measured clockwise from north, never below it
    if (course.value.isNegative())
        return {db::Dec(), true};
    return course;
}

Minutes readMinutes(QStringView text)
{
    if (isBlankText(text))
        return {};
    QStringView parts[3];
    int count = 0;
    for (qsizetype from = 0;;) {
        if (count == 3)
            return {0, true};   // more than hours, minutes and seconds
        const qsizetype colon = text.indexOf(u':', from);
        parts[count++] = text.sliced(from, (colon < 0 ? text.size() : colon) - from);
        if (colon < 0)
            break;
        from = colon + 1;
    }
    if (count < 2)
        return {0, true};
    Minutes m;
    qint64 values[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const Number n = readNumber(parts[i]);
        if (n.value.isNegative())
            return {0, true};   // no time runs backwards
        values[i] = n.value.toInt();
        if (n.doubtful || isBlankText(parts[i]) || n.value != db::Dec(values[i]))
            m.doubtful = true;
    }
    if (values[1] >= 60 || values[2] >= 60)
        m.doubtful = true;
    const qint64 minutes = values[0] * 60 + values[1];
    if (minutes > std::numeric_limits<qint32>::max())
        return {0, true};
    m.value = qint32(minutes);
    return m;
}

// ---- positions -------------------------------------------------------------------

namespace {

bool isCoordinateSeparator(QChar c)
{
    return isBlank(c) || isDegreeSign(c) || c == u'\'' || c == u'´' || c == u'"' || c == u'′' || c == u'″';
}

// Where the next number of a position starts, from `i` on and before `end`. A full
// stop right after a degree sign parts the degrees from the minutes, as Google
// Earth writes "36°.32' 05": it is no decimal point.
qsizetype skipCoordinateSeparators(QStringView text, qsizetype i, qsizetype end)
{
    while (i < end && (isCoordinateSeparator(text[i]) || (text[i] == u'.' && i > 0 && isDegreeSign(text[i - 1]))))
        ++i;
    return i;
}

// A letter of a word, which a hemisphere letter never stands against; the
// ordinal signs often written for the degree sign are none.
bool isWordLetter(QChar c)
{
    return c.isLetter() && c != u'º' && c != u'ª';
}

// The first hemisphere letter `letter` from `from` on that stands as a word of its
// own or right against the figures of a position ("S34", "12.3\"S"), never inside
// a word: the S of "Datum WGS 84" is none.
qsizetype hemisphereLetter(QStringView text, QChar letter, qsizetype from = 0)
{
    for (qsizetype at = text.indexOf(letter, from); at >= 0; at = text.indexOf(letter, at + 1)) {
        const bool afterLetter = at > 0 && isWordLetter(text[at - 1]);
        const bool beforeLetter = at + 1 < text.size() && isWordLetter(text[at + 1]);
        if (!afterLetter && !beforeLetter)
            return at;
    }
    return -1;
}

// The numbers that follow a hemisphere letter, at most three: tokens split by
// blanks and the degree, minute and second signs, up to the first that is not a
// number (the next letter). Doubtful when one is a number with more after it.
struct Token {
    db::Dec value;
    QStringView text;
};

using Tokens = QVarLengthArray<Token, 3>;

Tokens numbersAfter(QStringView text, qsizetype letter, bool* doubtful)
{
    Tokens numbers;
    qsizetype i = letter + 1;
    while (numbers.size() < 3) {
        i = skipCoordinateSeparators(text, i, text.size());
        qsizetype end = i;
        while (end < text.size() && !isCoordinateSeparator(text[end]))
            ++end;
        if (end == i)
            break;
        const QStringView token = text.sliced(i, end - i);
        const Scan scan = scanNumber(token);
        if (!scan.found || token.front() == u'-' || token.front() == u'+')
            break;
        numbers.append({scan.value, token});
        if (scan.end != token.size() || scan.tooLong) {
            *doubtful = true;
            break;
        }
        i = end;
    }
    return numbers;
}

bool isWhole(const Token& t)
{
    return !t.text.contains(u'.') && !t.text.contains(u',');
}

struct Angle {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
    bool doubtful = false;
    bool outOfRange = false;   // minutes or seconds of 60 or more
};

// Degrees, minutes and seconds from the numbers of one half. With decimal minutes
// the fraction becomes seconds, rounded, carried into the minutes and degrees when
// it makes 60.
Angle angleOf(const Tokens& n, bool decimalMinutes, bool doubtful)
{
    Angle a;
    a.doubtful = doubtful;
    const int wanted = decimalMinutes ? 2 : 3;
    if (n.size() != wanted)
        a.doubtful = true;   // a number missing, or seconds after decimal minutes
    if (n.isEmpty())
        return a;
    // degrees are whole, of 1 to 3 digits ("058" as much as "58")
    if (!isWhole(n[0]) || n[0].text.size() > 3)
        a.doubtful = true;
    a.degrees = int(qMin<qint64>(n[0].value.toInt(), 999));
    if (n.size() > 1) {
        const db::Dec minutes = n[1].value;
        if (minutes >= db::Dec(60))
            a.outOfRange = true;
        a.minutes = int(qMin<qint64>(minutes.toInt(), 99));
        if (decimalMinutes) {
            const db::Dec fraction = minutes - db::Dec(minutes.toInt());
            a.seconds = int((fraction * db::Dec(60)).rounded());
            if (a.seconds == 60) {
                a.seconds = 0;
                if (++a.minutes == 60) {
                    a.minutes = 0;
                    ++a.degrees;
                }
            }
        } else if (!isWhole(n[1])) {
            a.doubtful = true;   // decimal minutes read as whole ones
        }
    }
    if (!decimalMinutes && n.size() > 2) {
        if (n[2].value >= db::Dec(60))
            a.outOfRange = true;
        a.seconds = int(qMin<qint64>(n[2].value.toInt(), 99));
    }
    return a;
}

Angle angleAfter(QStringView text, qsizetype letter, bool decimalMinutes)
{
    bool doubtful = false;
    const Tokens n = numbersAfter(text, letter, &doubtful);
    return angleOf(n, decimalMinutes, doubtful);
}

// The position of the two halves found (a letter at -1: not found), each letter at
// its place in the text and its angle read. A half missing makes it doubtful; both
// missing, or a figure no chart holds, reset it.
Position positionOf(QStringView text, qsizetype lat, const Angle& latAngle, qsizetype lon, const Angle& lonAngle)
{
    Position p;
    if (lat < 0 || lon < 0)
        p.doubtful = true;   // decimal degrees, or half a position
    bool outOfRange = false;
    if (lat >= 0) {
        p.latLetter = text[lat];
        p.latDegrees = latAngle.degrees;
        p.latMinutes = latAngle.minutes;
        p.latSeconds = latAngle.seconds;
        p.doubtful = p.doubtful || latAngle.doubtful;
        outOfRange = latAngle.outOfRange;
    }
    if (lon >= 0) {
        p.lonLetter = text[lon] == u'E' ? u'E' : u'O';
        p.lonDegrees = lonAngle.degrees;
        p.lonMinutes = lonAngle.minutes;
        p.lonSeconds = lonAngle.seconds;
        p.doubtful = p.doubtful || lonAngle.doubtful;
        outOfRange = outOfRange || lonAngle.outOfRange;
    }
    if (outOfRange || p.doubtful)
        return {.doubtful = true};
    return checkedPosition(p);
}

// The first longitude letter from `from` on: E, else W, else O.
qsizetype longitudeLetter(QStringView text, qsizetype from)
{
    for (const QChar letter : {u'E', u'W', u'O'}) {
        const qsizetype at = hemisphereLetter(text, letter, from);
        if (at >= 0)
            return at;
    }
    return -1;
}

Position readPosition(QStringView text, bool decimalMinutes)
{
    if (isBlankText(text))
        return {};
    qsizetype lat = hemisphereLetter(text, u'S');
    if (lat < 0)
        lat = hemisphereLetter(text, u'N');
    const qsizetype lon = longitudeLetter(text, 0);
    const Angle latAngle = lat >= 0 ? angleAfter(text, lat, decimalMinutes) : Angle{};
    const Angle lonAngle = lon >= 0 ? angleAfter(text, lon, decimalMinutes) : Angle{};
    return positionOf(text, lat, latAngle, lon, lonAngle);
}

// The numbers of a half that stand before its letter, from `from` up to `letter`:
// every token there is one of them, but for a lone dash or comma that parts the
// latitude from the longitude. Anything else there, or more than three, is doubtful.
Tokens numbersBefore(QStringView text, qsizetype from, qsizetype letter, bool* doubtful)
{
    Tokens numbers;
    qsizetype i = from;
    while (i < letter) {
        i = skipCoordinateSeparators(text, i, letter);
        qsizetype end = i;
        while (end < letter && !isCoordinateSeparator(text[end]))
            ++end;
        if (end == i)
            break;
        const QStringView token = text.sliced(i, end - i);
        i = end;
        if (numbers.isEmpty() && (token == u"-" || token == u"," || token == u"–"))
            continue;
        const Scan scan = scanNumber(token);
        if (!scan.found || scan.end != token.size() || scan.tooLong || token.front() == u'-' || token.front() == u'+'
            || numbers.size() == 3) {
            *doubtful = true;
            break;
        }
        numbers.append({scan.value, token});
    }
    return numbers;
}

bool beyond(int degrees, int minutes, int seconds, int limit)
{
    return degrees > limit || (degrees == limit && (minutes > 0 || seconds > 0));
}

} // namespace

Position readDegreesMinutesSeconds(QStringView text)
{
    return readPosition(text, false);
}

Position readDecimalMinutes(QStringView text)
{
    return readPosition(text, true);
}

Position readNumbersThenLetter(QStringView text)
{
    if (isBlankText(text))
        return {};
    qsizetype lat = hemisphereLetter(text, u'S');
    if (lat < 0)
        lat = hemisphereLetter(text, u'N');
    const qsizetype lonFrom = lat >= 0 ? lat + 1 : 0;
    const qsizetype lon = longitudeLetter(text, lonFrom);
    bool letterAlone = false;   // the letters come first: another format
    const auto angle = [&](qsizetype from, qsizetype letter) {
        if (letter < 0)
            return Angle{};
        bool doubtful = false;
        const Tokens n = numbersBefore(text, from, letter, &doubtful);
        letterAlone = letterAlone || n.isEmpty();
        return angleOf(n, n.size() == 2, doubtful);
    };
    const Angle latAngle = angle(0, lat);
    const Angle lonAngle = angle(lonFrom, lon);
    if (letterAlone)
        return {.doubtful = true};
    return positionOf(text, lat, latAngle, lon, lonAngle);
}

Position checkedPosition(Position p)
{
    if (beyond(p.latDegrees, p.latMinutes, p.latSeconds, 90) || beyond(p.lonDegrees, p.lonMinutes, p.lonSeconds, 180)
        || p.latMinutes >= 60 || p.latSeconds >= 60 || p.lonMinutes >= 60 || p.lonSeconds >= 60)
        return {.doubtful = true};
    return p;
}

const QList<CoordinateFormat>& standardFormats()
{
    static const QList<CoordinateFormat> formats{
        {u'1', QStringLiteral("Lat/LongGGG MM SS.S"), &readDegreesMinutesSeconds},
        {u'2', QStringLiteral("Lat/LongGGG MM.MMMM"), &readDecimalMinutes},
    };
    return formats;
}

const CoordinateFormat& googleEarthFormat()
{
    static const CoordinateFormat format{
        u'3', QStringLiteral("GGG°.MM'  SSS Lat - GGG°.MM'  SSS Long (Google Earth)"), &readNumbersThenLetter};
    return format;
}

const CoordinateFormat* formatOf(const QList<CoordinateFormat>& formats, QChar code)
{
    for (const CoordinateFormat& f : formats)
        if (f.code == code)
            return &f;
    return nullptr;
}

void putPosition(const Position& p, const PositionFields& f)
{
    *f.lonDegrees = p.lonDegrees;
    *f.lonMinutes = p.lonMinutes;
    *f.lonSeconds = p.lonSeconds;
    *f.lonLetter = QString(p.lonLetter);
    *f.latDegrees = p.latDegrees;
    *f.latMinutes = p.latMinutes;
    *f.latSeconds = p.latSeconds;
    *f.latLetter = QString(p.latLetter);
}

bool ConvertirCoordenadasWaypoint(QStringView text, const CoordinateFormat& format)
{
    const Position p = format.read(text);
    putPosition(p, {&LUG::LONGGR, &LUG::LONGMIN, &LUG::LONGSEG, &LUG::LONGLETRA, &LUG::LATGR, &LUG::LATMIN,
                    &LUG::LATSEG, &LUG::LATLETRA});
    return p.doubtful;
}

// ---- dates -------------------------------------------------------------------------

namespace {

// Two (or four) digits at a column (0-based); -1 when they are not all digits.
int digitsAt(QStringView text, qsizetype column, int count)
{
    if (column + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[column + i];
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool isDigit(QStringView text, qsizetype column)
{
    return column < text.size() && text[column] >= u'0' && text[column] <= u'9';
}

} // namespace

DateTime readDateTime(QStringView text)
{
    DateTime d;
    if (isBlankText(text))
        return d;
    const int day = digitsAt(text, 0, 2);
    const int month = digitsAt(text, 3, 2);
    const int year = digitsAt(text, 6, 4);
    const QDate date(year, month, day);
    if (day < 0 || month < 0 || year < 0 || isDigit(text, 2) || isDigit(text, 5) || !date.isValid())
        d.doubtful = true;   // not day/month/year at its columns, or no such day
    else
        d.date = db::dayNumber(date);
    qsizetype blank = 7;
    while (blank < text.size() && !isBlank(text[blank]))
        ++blank;
    if (blank >= text.size()) {
        // no time: only the date may stand there
        if (text.size() > 10)
            d.doubtful = true;
        return d;
    }
    if (blank > 10)
        d.doubtful = true;   // something between the year and the time
    const QStringView clock = text.sliced(blank + 1);
    if (isBlankText(clock))
        return d;
    const int hours = digitsAt(clock, 0, 2);
    const int minutes = digitsAt(clock, 3, 2);
    const bool withSeconds = clock.size() > 5 && !isBlank(clock[5]);
    const int seconds = withSeconds ? digitsAt(clock, 6, 2) : 0;
    if (hours < 0 || minutes < 0 || seconds < 0 || isDigit(clock, 2) || (withSeconds && isDigit(clock, 5))
        || hours > 23 || minutes > 59 || seconds > 59) {
        d.doubtful = true;
        return d;
    }
    d.time = db::timeOf(hours, minutes, seconds);
    if (!isBlankText(clock.sliced(qMin<qsizetype>(clock.size(), withSeconds ? 8 : 5))))
        d.doubtful = true;
    return d;
}

// ---- a route line ----------------------------------------------------------------

bool ConvertirDatosRuta(const QStringList& texts, const CoordinateFormat& format)
{
    bool clean = true;
    const auto text = [&](RouteField f) { return QStringView(texts[f]); };

    clean = putNumber(VDD::RUMBOASEGUIR, readCourse(text(RuCourse))) && clean;

    const Measure distance = readDistance(text(RuDistance));
    clean = putNumber(VDD::DISTTRA, {distance.value, distance.doubtful}) && clean;
    VDD::UNIDISTTRA = distance.unit;
    VDD::DISTPXPTO = 0;

    const Measure total = readDistance(text(RuCumulative));
    clean = putNumber(VDD::DISTTOTAL, {total.value, total.doubtful}) && clean;

    const Minutes leg = readMinutes(text(RuLegTime));
    VDD::TIMETRA = leg.value;
    const Minutes all = readMinutes(text(RuTotalTime));
    VDD::TIMETOT = all.value;
    clean = clean && !leg.doubtful && !all.doubtful;

    const Position p = format.read(text(RuPosition));
    putPosition(p, {&VDD::LONGGR, &VDD::LONGMIN, &VDD::LONGSEG, &VDD::LONGLETRA, &VDD::LATGR, &VDD::LATMIN,
                    &VDD::LATSEG, &VDD::LATLETRA});
    clean = clean && !p.doubtful;

    const DateTime when = readDateTime(text(RuDateTime));
    VDD::FECHMOV = when.date;
    VDD::HORAMOV = when.time;
    clean = clean && !when.doubtful;

    const Measure speed = readMeasure(text(RuSpeed));
    clean = putNumber(VDD::VELOTRA, {speed.value, speed.doubtful}) && clean;
    VDD::UNIVELOTRA = speed.unit;
    return !clean;
}

// ---- a load's counts -----------------------------------------------------------------

QString endMessage(const LoadCounts& c)
{
    QStringList lines;
    if (c.written() > 0)
        lines << QStringLiteral("Datos incorporados: %1").arg(c.written());
    else
        lines << QStringLiteral("No se incorporaron datos") << QStringLiteral("Líneas leídas: %1").arg(c.linesRead);
    if (c.added > 0)
        lines << QStringLiteral("Agregados: %1").arg(c.added);
    if (c.updated > 0)
        lines << QStringLiteral("Actualizados: %1").arg(c.updated);
    if (c.unnamed > 0)
        lines << QStringLiteral("Líneas sin nombre omitidas: %1").arg(c.unnamed);
    if (c.beyondLimit > 0)
        lines << QStringLiteral("Líneas omitidas por superar el número de orden máximo: %1").arg(c.beyondLimit);
    if (c.doubtful > 0)
        lines << QStringLiteral("Líneas con datos dudosos: %1 (la primera: línea %2)").arg(c.doubtful).arg(c.firstDoubtfulLine);
    if (c.shortenedNames > 0)
        lines << QStringLiteral("Nombres acortados: %1 (el primero: «%2», línea %3, quedó «%4»)")
                     .arg(c.shortenedNames)
                     .arg(c.firstShortenedName)
                     .arg(c.firstShortenedLine)
                     .arg(c.firstShortenedAs);
    if (c.codesOfShortenedNames > 0)
        lines << QStringLiteral("Nombres acortados a su código en el GPS: %1 (el primero: «%2», línea %3, quedó «%4»)")
                     .arg(c.codesOfShortenedNames)
                     .arg(c.firstCodeName)
                     .arg(c.firstCodeLine)
                     .arg(c.firstCodeAs);
    if (c.shortenedTexts > 0)
        lines << QStringLiteral("Líneas con otros textos acortados: %1 (la primera: línea %2)")
                     .arg(c.shortenedTexts)
                     .arg(c.firstShortenedTextLine);
    return lines.join(QLatin1Char('|'));
}

QString doubtfulQuestion(const LoadCounts& c)
{
    return QStringLiteral("Hay líneas que no se leyeron bien: sus posiciones, números o fechas dudosos se "
                          "guardarían en blanco o en cero.|")
        + endMessage(c).replace(QStringLiteral("Datos incorporados: "), QStringLiteral("Datos leídos: "))
        + QStringLiteral("|¿Incorpora los datos de todos modos?");
}

QString notOfTheLayout(const LoadCounts& c)
{
    return QStringLiteral("El archivo no parece una exportación de texto del GPS con la disposición elegida: "
                          "todas las líneas cargadas tienen datos dudosos (%1, la primera: línea %2).|"
                          "No se incorporaron datos. Revise el separador, el orden de los campos y el formato "
                          "de coordenadas.")
        .arg(c.doubtful)
        .arg(c.firstDoubtfulLine);
}

} // namespace places::gps
