#include "picture.h"

#include "platform/db/calendar.h"
#include "platform/db/clipped.h"
#include "platform/db/field.h"
#include "platform/db/hours_minutes.h"
#include "platform/db/zero_reading.h"
#include "platform/sys/message_port.h"

#include <QHash>
#include <QRegularExpression>

namespace ui {
namespace {

const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The years a date entry takes: a day number counts from the end of 1800.
constexpr int kFirstYear = 1801;
constexpr int kLastYear = 9999;

// The date a text typed into a date entry names, in the order of its format
// (day first; month first for formats 1 to 4; year first for 9 and 10); an invalid
// date when it names none. A year typed with one or two digits is taken within a
// hundred years around today; with more it is the year typed.
QDate typedDate(const QString& t, int format)
{
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,4})[/.\\- ](\\d{1,2})[/.\\- ](\\d{1,4})$"));
    QString first, second, third;
    const QRegularExpressionMatch m = parts.match(t);
    if (m.hasMatch()) {
        first = m.captured(1);
        second = m.captured(2);
        third = m.captured(3);
    } else if (t.size() == 8 || t.size() == 6) {
        bool ok = false;
        t.toInt(&ok);
        if (!ok)
            return {};
        first = t.left(2);
        second = t.mid(2, 2);
        third = t.mid(4);
    } else {
        return {};
    }
    QString day = first, month = second, year = third;
    if (format >= 1 && format <= 4) {
        month = first;
        day = second;
    } else if (format == 9 || format == 10) {
        year = first;
        day = third;
    }
    int y = year.toInt();
    if (year.size() <= 2)
        y += y <= (QDate::currentDate().year() % 100) + 20 ? 2000 : 1900;
    return QDate(y, month.toInt(), day.toInt());
}

bool isInCalendar(const QDate& d)
{
    return d.isValid() && d.year() >= kFirstYear && d.year() <= kLastYear;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Appends a number of at least `minimum` digits, zeros before it: what
// QString::number(n).rightJustified(minimum, '0') gives, without its two strings.
void appendDigits(QString& out, int n, int minimum)
{
    if (n < 0) {
        out += QString::number(n).rightJustified(minimum, QLatin1Char('0'));
        return;
    }
    char16_t digits[12];
    int length = 0;
    do {
        digits[length++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = length; i < minimum; ++i)
        out += QLatin1Char('0');
    while (length > 0)
        out += QChar(digits[--length]);
}

// A number too large for its field is clamped by the field: a refused value must
// leave the field as it was.
bool setKeepingOnFailure(db::Field& field, const db::Dec& value)
{
    db::Cell before;
    field.save(before);
    if (field.setNumber(value))
        return true;
    field.restore(before);
    return false;
}

// A text value put into its field, or the field left as it was: a number too large
// for a whole-number field would be clamped by it.
bool setTextKeepingOnFailure(db::Field& field, const QString& text)
{
    db::Cell before;
    field.save(before);
    if (field.setText(text))
        return true;
    field.restore(before);
    return false;
}

// A number as typed, the currency sign and blanks among the digits aside: blanks
// group thousands ("45 000"), as no decimal point does; so do the blanks that do
// not break a line, which other programs put there (a number pasted from them).
QString plainNumber(const QString& t)
{
    QString plain = t;
    plain.remove(QLatin1Char('$'));
    plain.remove(QLatin1Char(' '));
    plain.remove(QChar(0x00A0));
    plain.remove(QChar(0x202F));
    return plain;
}

std::optional<db::Dec> typedNumber(const QString& t)
{
    return db::Dec::parse(plainNumber(t));
}

// A number typed with one point or comma, one to three digits before it and exactly
// three after it ("2.000", "150.000", "1,450"): written so, the separator groups
// thousands as often as it marks decimals, whatever language the desktop speaks, so
// it is never taken for one of them unasked. Its two readings; none for any other
// text (more digits before it could not be a group: "2000.000" is 2000; nor can
// digits that begin with 0: "0.500" is a half).
struct TwoReadings {
    db::Dec thousands;
    db::Dec decimals;
    QChar separator;
};

std::optional<TwoReadings> groupOrPoint(const QString& t)
{
    static const QRegularExpression grouped(QStringLiteral("^([-+]?[1-9]\\d{0,2})([.,])(\\d{3})$"));
    const QRegularExpressionMatch m = grouped.match(plainNumber(t));
    if (!m.hasMatch())
        return std::nullopt;
    const std::optional<db::Dec> thousands = db::Dec::parse(m.captured(1) + m.captured(3));
    const std::optional<db::Dec> decimals = db::Dec::parse(plainNumber(t));
    if (!thousands || !decimals)
        return std::nullopt;
    return TwoReadings{*thousands, *decimals, m.captured(2).front()};
}

// A reading as the user wrote it: the separator typed, no zeros after the last
// decimal.
QString writtenAs(const db::Dec& value, QChar separator)
{
    QString text = value.toString();
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text.replace(u'.', separator);
}

// A whole number with its thousands grouped by blanks, as an entry takes them
// (blanks that keep the number on one line of a message).
QString groupedByBlanks(const db::Dec& value)
{
    QString digits = value.abs().toString();
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return value.isNegative() ? QLatin1Char('-') + digits : digits;
}

QString separatorName(QChar separator)
{
    return separator == u',' ? QStringLiteral("la coma") : QStringLiteral("el punto");
}

// What a text takes of a field: a string's trailing blanks take nothing.
qsizetype lengthIn(const QString& text, const db::Field& field)
{
    return field.type() == db::FieldType::String ? db::clipped(text).size() : text.size();
}

} // namespace

QString monthAbbreviation(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(months[month - 1]) : QString();
}

QString weekdayName(int weekday)
{
    return weekday >= 0 && weekday <= 6 ? QString::fromLatin1(weekdays[weekday]) : QString();
}

Picture::Picture(const QString& picture)
{
    // A report makes its pictures again for every value it prints: each text is
    // read once and kept (the windows' thread is the only one that makes them).
    static QHash<QString, Picture> read;
    const auto known = read.constFind(picture);
    if (known != read.constEnd()) {
        *this = *known;
        return;
    }
    picture_ = picture.trimmed();
    // no type (none of those below) unless the text begins with "@"
    const QChar type = picture_.size() >= 2 && picture_[0] == u'@' ? picture_[1].toLower() : QChar();
    QString rest = picture_.mid(2);
    if (type == u's') {
        kind_ = Kind::Text;
        width_ = rest.toInt();
    } else if (type == u'n') {
        kind_ = Kind::Number;
        static const QRegularExpression number(QStringLiteral("^([$]?)(-?)([0_*]?)(\\d+)(?:\\.(\\d+))?(-?)([bB]?)([$]?)$"));
        const QRegularExpressionMatch m = number.match(rest);
        if (m.hasMatch()) {
            currency_ = !m.captured(1).isEmpty() || !m.captured(8).isEmpty();
            negative_ = !m.captured(2).isEmpty() || !m.captured(6).isEmpty();
            zeroFill_ = m.captured(3) == QLatin1String("0");
            width_ = m.captured(4).toInt();
            decimals_ = m.captured(5).toInt();
            blankZero_ = !m.captured(7).isEmpty();
        } else {
            width_ = 10;
        }
    } else if (type == u'd' || type == u't') {
        kind_ = type == u'd' ? Kind::Date : Kind::Time;
        if (rest.endsWith(u'b') || rest.endsWith(u'B')) {
            blankZero_ = true;
            rest.chop(1);
        }
        if (!rest.isEmpty() && !rest.back().isDigit()) {
            const QChar s = rest.back();
            separator_ = s == u'_' ? u' ' : (s == u'`' ? u',' : s);
            rest.chop(1);
        }
        leadingZero_ = rest.startsWith(u'0');
        format_ = rest.toInt();
        if (kind_ == Kind::Date)
            width_ = (format_ == 3 || format_ == 7 || format_ == 8) ? 12 : 10;
        else
            width_ = (format_ == 4 || format_ == 6) ? 8 : 5;
    } else if (type == u'p') {
        kind_ = Kind::Pattern;
        pattern_ = rest;
        if (pattern_.endsWith(u'p') || pattern_.endsWith(u'P'))
            pattern_.chop(1);
        if (pattern_.endsWith(u'b') || pattern_.endsWith(u'B')) {
            // "@p...pb": blank when zero
            blankZero_ = true;
            pattern_.chop(1);
            if (pattern_.endsWith(u'p') || pattern_.endsWith(u'P'))
                pattern_.chop(1);
        }
        width_ = int(pattern_.size());
    }
    read.insert(picture, *this);
}

QString Picture::number(const db::Dec& value) const
{
    const db::Dec shown = value.rescaled(decimals_);
    if (blankZero_ && shown.isZero())
        return {};
    QString digits = shown.abs().toString();
    if (!shown.isNegative() && !currency_ && !zeroFill_)   // the digits alone
        return width_ > 0 && digits.size() > width_ ? QString(width_, QLatin1Char('#')) : digits;
    const QString sign = shown.isNegative() ? QStringLiteral("-") : QString();
    const QString money = currency_ ? QStringLiteral("$") : QString();
    if (zeroFill_) {
        const int room = width_ - int(sign.size() + money.size());
        digits = digits.rightJustified(room, QLatin1Char('0'));
    }
    QString out = sign + money + digits;
    if (width_ > 0 && out.size() > width_)
        return QString(width_, QLatin1Char('#'));
    return out;
}

QString Picture::formatNumber(const db::Dec& value) const
{
    if (kind_ == Kind::Pattern) {
        if (blankZero_ && value.isZero())
            return {};
        QString digits = QString::number(value.abs().toInt());
        int positions = 0;
        for (QChar c : pattern_)
            if (c == u'#' || c == u'<')
                ++positions;
        digits = digits.rightJustified(positions, QLatin1Char('0'));
        if (digits.size() > positions)
            return QString(width_, QLatin1Char('#'));
        QString out;
        int d = 0;
        bool begun = false;
        for (QChar c : pattern_) {
            if (c == u'#' || c == u'<') {
                const QChar digit = digits[d++];
                begun = begun || digit != u'0' || d == positions || c == u'#';
                out += begun ? digit : QChar(u' ');
            } else {
                out += c;
            }
        }
        return out;
    }
    return number(value);
}

QString Picture::formatWidening(const db::Dec& value) const
{
    if (!tooWide(value))
        return formatNumber(value);
    Picture wider = *this;
    const int digits = int(value.abs().toString().size());
    if (kind_ == Kind::Pattern) {
        // more digit positions before the first: those the pattern lacks
        int positions = 0;
        for (QChar c : pattern_)
            if (c == u'#' || c == u'<')
                ++positions;
        const qsizetype first = pattern_.indexOf(QRegularExpression(QStringLiteral("[#<]")));
        wider.pattern_.insert(qMax<qsizetype>(0, first), QString(digits - positions, QLatin1Char('<')));
        wider.width_ = int(wider.pattern_.size());
    } else {
        wider.width_ = 0;   // no bound
    }
    return wider.formatNumber(value);
}

QString Picture::formatPrinted(const db::Field& field) const
{
    const QString shown = format(field);
    if (!isNumeric() || shown.isEmpty() || shown.count(QLatin1Char('#')) != shown.size())
        return shown;
    return formatWidening(field.number());
}

QString Picture::formatDate(qint32 day) const
{
    if (day <= 0)
        return {};
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    db::dateOf(day).getDate(&year, &month, &dayOfMonth);
    // a listing formats a date on every line: the text is put together in one string
    QString out;
    out.reserve(12);
    const int padding = leadingZero_ ? 2 : 1;
    const auto d = [&] { appendDigits(out, dayOfMonth, padding); };
    const auto m = [&] { appendDigits(out, month, padding); };
    const auto yy = [&] { appendDigits(out, year % 100, 2); };
    const auto yyyy = [&] { appendDigits(out, year, 1); };
    const auto s = [&] { out += separator_; };
    const auto mmm = [&] { out += monthAbbreviation(month); };
    const auto blank = [&] { out += QLatin1Char(' '); };
    switch (format_) {
    case 1: m(); s(); d(); s(); yy(); break;
    case 2: m(); s(); d(); s(); yyyy(); break;
    case 3: mmm(); blank(); d(); out += QStringLiteral(", "); yyyy(); break;
    case 5: d(); s(); m(); s(); yy(); break;
    case 7: d(); blank(); mmm(); blank(); yy(); break;
    case 8: d(); blank(); mmm(); blank(); yyyy(); break;
    case 9: yy(); s(); m(); s(); d(); break;
    case 10: yyyy(); s(); m(); s(); d(); break;
    default: d(); s(); m(); s(); yyyy(); break;   // 6 and the rest
    }
    return out;
}

QString Picture::formatTime(qint32 time) const
{
    if (time <= 0)
        return {};
    const QTime t = db::qtimeOf(time);
    // The hour always in two digits, whatever the picture: a time reads the same in
    // every window and printout ("02:05" beside "16:40", never "2:05").
    const QString h = twoDigits(t.hour());
    switch (format_) {
    case 2: return twoDigits(t.hour()) + twoDigits(t.minute());
    case 4: return h + QLatin1Char(':') + twoDigits(t.minute()) + QLatin1Char(':') + twoDigits(t.second());
    case 5: return twoDigits(t.hour()) + twoDigits(t.minute()) + twoDigits(t.second());
    default: return h + QLatin1Char(':') + twoDigits(t.minute());   // 1 and the rest
    }
}

QString Picture::formatText(const QString& text) const
{
    return width_ > 0 ? text.left(width_) : text;
}

QString Picture::format(const db::Field& field) const
{
    switch (kind_) {
    case Kind::Number:
    case Kind::Pattern:
        // a course of 0°, a counter at zero: a zero read is shown as a figure
        if (blankZero_ && field.number().isZero() && db::showsItsZero(field)) {
            Picture shown = *this;
            shown.blankZero_ = false;
            return shown.formatNumber(field.number());
        }
        return formatNumber(field.number());
    case Kind::Date:
        return formatDate(qint32(field.number().toInt()));
    case Kind::Time:
        return formatTime(qint32(field.number().toInt()));
    case Kind::Text:
        return formatText(field.text());
    case Kind::None:
        break;
    }
    return field.text();
}

QString Picture::formatForEntry(const db::Field& field) const
{
    // a text shows whole in its entry, also one longer than the picture: what the
    // entry holds is what is kept
    if (kind_ == Kind::Text)
        return field.text();
    const QString shown = format(field).trimmed();
    const bool numeric = kind_ == Kind::Number || kind_ == Kind::Pattern;
    if (numeric && !shown.isEmpty() && shown.count(QLatin1Char('#')) == shown.size())
        return field.number().toString();
    // A number kept with more decimals than the picture shows (a reading of 1013.2
    // under a picture of whole numbers) shows them all: the entry never shows a
    // value the field does not hold, and reads back as it (no zeros it need not show).
    if (kind_ == Kind::Number && field.type() == db::FieldType::Decimal) {
        const db::Dec value = field.number();
        if (value.rescaled(decimalsKept(field)) != value) {
            QString digits = formatWhole(value);
            while (digits.endsWith(u'0'))
                digits.chop(1);
            return digits;
        }
    }
    return shown;
}

QString Picture::formatWhole(const db::Dec& value) const
{
    if (kind_ == Kind::Number && value.rescaled(decimals_) != value)
        return value.toString();
    return formatNumber(value);
}

QString Picture::formatPadded(const db::Field& field) const
{
    const QString shown = format(field);
    if (width_ <= 0)
        return shown;
    return rightAligned() ? shown.rightJustified(width_) : shown.leftJustified(width_);
}

int Picture::textRoom(const db::Field& field) const
{
    const int held = field.isText() ? static_cast<const db::TextField&>(field).size() : -1;
    const int shown = kind_ == Kind::Text && width_ > 0 ? width_ : -1;
    if (held < 0 || shown < 0)
        return qMax(held, shown);
    return qMin(held, shown);
}

int Picture::decimalsKept(const db::Field& field) const
{
    switch (field.type()) {
    case db::FieldType::Decimal:
        return qMin(decimals_, static_cast<const db::Decimal&>(field).places());
    case db::FieldType::String:
    case db::FieldType::Memo:
        return decimals_;
    default:
        return 0;
    }
}

std::optional<db::Dec> Picture::patternNumber(const QString& t) const
{
    // the digits, among the pattern's own characters; anything else is a typing
    // error, never silently dropped
    QString digits;
    for (QChar c : t) {
        if (c.isDigit())
            digits += c;
        else if (c == u'#' || c == u'<' || (c != u' ' && !pattern_.contains(c)))
            return std::nullopt;
    }
    return db::Dec::parse(digits).value_or(db::Dec());
}

bool Picture::tooWide(const db::Dec& value) const
{
    const QString shown = formatNumber(value);
    return !shown.isEmpty() && shown.count(QLatin1Char('#')) == shown.size();
}

bool Picture::takesNumber(const db::Dec& value, const db::Field& field) const
{
    // A number is taken only as the entry will show it and the field keep it:
    // 12.345 in a speed shown as "12" is refused, never stored as 12.35; and an
    // hour meter's minutes stop at 59.
    return !(value.isNegative() && !negative_) && value.truncated(decimalsKept(field)) == value && !tooWide(value)
           && (!db::holdsHoursAndMinutes(field) || db::isHoursAndMinutes(value));
}

bool Picture::setNumber(const db::Dec& value, db::Field& field) const
{
    if (!takesNumber(value, field))
        return false;
    return setKeepingOnFailure(field, value.rescaled(qMax(decimals_, value.scale())));
}

bool Picture::take(const QString& text, db::Field& field) const
{
    const std::optional<TwoReadings> two = kind_ == Kind::Number ? groupOrPoint(text.trimmed()) : std::nullopt;
    // a negative number where none is taken is refused as one, unasked
    if (!two || decimalsKept(field) < 3 || (two->decimals.isNegative() && !negative_))
        return parse(text, field);
    // A price kept to the thousandth may well be 1.450 as 1450: only the user knows.
    const QString typed = text.trimmed();
    const bool thousands = sys::ask(QStringLiteral("«%1»: ¿%2 separa los miles?|Sí: se guarda %3.|"
                                                   "No: se guarda %4, con decimales.")
                                        .arg(typed, separatorName(two->separator), two->thousands.toString(),
                                             writtenAs(two->decimals, two->separator)));
    return setNumber(thousands ? two->thousands : two->decimals, field);
}

bool Picture::parse(const QString& text, db::Field& field) const
{
    const QString t = text.trimmed();
    switch (kind_) {
    case Kind::Number: {
        // "2.000" may be two thousand or two: it is taken for neither (take() asks
        // where the field keeps three decimals).
        const std::optional<db::Dec> d = typedNumber(t);
        if (!d || groupOrPoint(t))
            return false;
        return setNumber(*d, field);
    }
    case Kind::Pattern: {
        const std::optional<db::Dec> value = patternNumber(t);
        if (!value || tooWide(*value))
            return false;
        return setKeepingOnFailure(field, *value);
    }
    case Kind::Date: {
        if (t.isEmpty())
            return field.setNumber(db::Dec());
        const QDate d = typedDate(t, format_);
        if (!isInCalendar(d))
            return false;
        return field.setNumber(db::Dec(db::dayNumber(d)));
    }
    case Kind::Time: {
        if (t.isEmpty())
            return field.setNumber(db::Dec());
        static const QRegularExpression parts(QStringLiteral("^(\\d{1,2})(?:[:.](\\d{1,2}))?(?:[:.](\\d{1,2}))?$"));
        static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2})?$"));
        QRegularExpressionMatch m = parts.match(t);
        if (!m.hasMatch() || (t.size() >= 4 && !t.contains(u':') && !t.contains(u'.')))
            m = packed.match(t);
        if (!m.hasMatch())
            return false;
        const int h = m.captured(1).toInt();
        const int min = m.captured(2).toInt();
        const int sec = m.captured(3).toInt();
        if (h > 23 || min > 59 || sec > 59)
            return false;
        return field.setNumber(db::Dec(db::timeOf(h, min, sec)));
    }
    case Kind::Text:
    case Kind::None:
        break;
    }
    // a text longer than the entry takes is refused whole, never cut to what fits
    const int room = textRoom(field);
    if (room >= 0 && lengthIn(text, field) > room)
        return false;
    return setTextKeepingOnFailure(field, text);
}

// The order of a typed date, as the message about a refused date shows it.
QString Picture::typedShape() const
{
    const QString s = separator_;
    switch (format_) {
    case 1: return QStringLiteral("mm") + s + QStringLiteral("dd") + s + QStringLiteral("aa");
    case 2: return QStringLiteral("mm") + s + QStringLiteral("dd") + s + QStringLiteral("aaaa");
    case 5: return QStringLiteral("dd") + s + QStringLiteral("mm") + s + QStringLiteral("aa");
    case 9: return QStringLiteral("aa") + s + QStringLiteral("mm") + s + QStringLiteral("dd");
    case 10: return QStringLiteral("aaaa") + s + QStringLiteral("mm") + s + QStringLiteral("dd");
    default: return QStringLiteral("dd") + s + QStringLiteral("mm") + s + QStringLiteral("aaaa");
    }
}

// Why a number whose separator may group thousands or mark decimals is refused:
// each reading offered only where the field can take it.
QString Picture::groupRefusal(const QString& t, const db::Field* field) const
{
    const std::optional<TwoReadings> two = groupOrPoint(t);
    const int kept = field ? decimalsKept(*field) : decimals_;
    const auto taken = [&](const db::Dec& value) { return field ? takesNumber(value, *field) : true; };
    const QString thousands = two->thousands.toString(), blanks = groupedByBlanks(two->thousands);
    const QString decimals = writtenAs(two->decimals, two->separator);
    const QString after = two->separator == u',' ? QStringLiteral("de la coma") : QStringLiteral("del punto");
    if (taken(two->thousands) && taken(two->decimals))
        return QStringLiteral("«%1» puede ser %2 o %3: %4 puede separar los miles o los decimales.|"
                              "Escriba los miles sin separarlos (%2) o separados con un espacio (%5).")
            .arg(t, thousands, decimals, separatorName(two->separator), blanks);
    if (!taken(two->thousands) && taken(two->decimals))
        return QStringLiteral("«%1» lleva tres cifras después %2.|Si es %3, escríbalo así, sin ceros de más.")
            .arg(t, after, decimals);
    const bool tooManyDecimals = two->decimals.truncated(kept) != two->decimals;
    if (!taken(two->thousands) && !tooManyDecimals)
        return QStringLiteral("El número %1 es demasiado grande para este campo.").arg(t);
    QString why = QStringLiteral("«%1» lleva tres cifras después %2").arg(t, after);
    if (tooManyDecimals)
        why += kept == 0   ? QStringLiteral(", y este campo no guarda decimales")
               : kept == 1 ? QStringLiteral(", y este campo guarda un decimal como mucho")
                           : QStringLiteral(", y este campo guarda %1 decimales como mucho").arg(kept);
    why += u'.';
    if (taken(two->thousands))
        why += QStringLiteral("|Si son miles, escríbalos sin separarlos (%1) o separados con un espacio (%2).")
                   .arg(thousands, blanks);
    return why;
}

QString Picture::refusal(const QString& text, const db::Field* field) const
{
    const QString t = text.trimmed();
    switch (kind_) {
    case Kind::Number:
    case Kind::Pattern: {
        const std::optional<db::Dec> d = kind_ == Kind::Number ? typedNumber(t) : patternNumber(t);
        // whichever way a separator reads, a negative number is no value here
        if (d && d->isNegative() && !negative_)
            return QStringLiteral("Este campo no admite números negativos.");
        if (kind_ == Kind::Number && groupOrPoint(t))
            return groupRefusal(t, field);
        const int kept = field ? decimalsKept(*field) : decimals_;
        if (d && d->truncated(kept) != *d) {
            if (kept == 0)
                return QStringLiteral("El número %1 lleva decimales y este campo no los admite.|Escriba un número "
                                      "entero.")
                    .arg(t);
            return QStringLiteral("El número %1 lleva más decimales de los que este campo admite.|Escríbalo con "
                                  "%2 como mucho.")
                .arg(t, kept == 1 ? QStringLiteral("un decimal") : QStringLiteral("%1 decimales").arg(kept));
        }
        if (d && field && db::holdsHoursAndMinutes(*field) && !db::isHoursAndMinutes(*d))
            return db::notHoursAndMinutes(t, *d);
        if (d)
            return QStringLiteral("El número %1 es demasiado grande para este campo.").arg(t);
        return QStringLiteral("«%1» no es un número.|Escriba sólo cifras, con un punto o una coma antes de los "
                              "decimales, y los miles sin separarlos o separados con un espacio.")
            .arg(t);
    }
    case Kind::Date:
        if (typedDate(t, format_).isValid())
            return QStringLiteral("La fecha %1 está fuera del calendario.|Escriba un año entre %2 y %3, o deje el campo "
                                  "en blanco.")
                .arg(t)
                .arg(kFirstYear)
                .arg(kLastYear);
        return QStringLiteral("La fecha %1 no existe.|Escríbala como %2, o deje el campo en blanco.").arg(t, typedShape());
    case Kind::Time:
        return QStringLiteral("La hora %1 no existe.|Escríbala como hh:mm, o deje el campo en blanco.").arg(t);
    case Kind::Text:
    case Kind::None:
        break;
    }
    if (field) {
        const int room = textRoom(*field);
        if (room >= 0 && lengthIn(text, *field) > room)
            return textTooLong(int(lengthIn(text, *field)), room);
        if (!field->isText())
            return QStringLiteral("«%1» no es un número que este campo pueda guardar.").arg(t);
    }
    return {};
}

QString Picture::refusalCaption() const
{
    switch (kind_) {
    case Kind::Date: return QStringLiteral("Fecha inválida");
    case Kind::Time: return QStringLiteral("Hora inválida");
    case Kind::Number:
    case Kind::Pattern: return QStringLiteral("Número inválido");
    case Kind::Text: return textTooLongCaption();
    case Kind::None: break;
    }
    return {};
}

QString textTooLong(int length, int limit)
{
    return QStringLiteral("El texto tiene %1 caracteres y este campo guarda hasta %2.|"
                          "Acórtelo en %3 caracteres para poder guardarlo.")
        .arg(length)
        .arg(limit)
        .arg(length - limit);
}

QString textTooLongCaption()
{
    return QStringLiteral("Texto demasiado largo");
}

} // namespace ui
