#pragma once

#include "platform/db/dec.h"

#include <QString>

namespace db {
class Field;
}

namespace ui {

// How a value is shown and typed: the pictures of the system.
//   @sN       text of N characters
//   @nW.D     number W wide with D decimals: '-' allows negatives, 'b' shows zero as
//             blank, '$' a currency sign, '0' after n pads with zeros (@n04),
//             '_' pads with blanks; @N is the same
//   @dN[.-]b  date: 6 day/month/four-digit year (@d06 with leading zeros), 5 with a
//             two-digit year, 8 day, month abbreviation, year ("14 DEC 2026"), ...
//   @tN b     time: 1 hours:minutes, 4 with seconds, ...; the hour always in two
//             digits ("02:05"), with or without the picture's leading 0
//   @p...p    a pattern: '#' a digit, '<' a digit shown blank while the number has
//             not begun, anything else as it stands ("@p###°p")
class Picture {
public:
    enum class Kind { None, Text, Number, Date, Time, Pattern };

    Picture() = default;
    explicit Picture(const QString& picture);

    Kind kind() const { return kind_; }
    const QString& text() const { return picture_; }
    int width() const { return width_; }               // characters the value takes when shown
    bool isNumeric() const { return kind_ == Kind::Number || kind_ == Kind::Pattern; }
    bool rightAligned() const { return isNumeric(); }

    // The value shown, without padding. A field whose zero is a reading
    // (db::ZeroIsAReading) shows its zero even where the picture blanks zero.
    QString format(const db::Field& field) const;
    // What an entry shows of a field: as format() does, but a number too wide for
    // the picture shows its digits rather than the picture's "###", so that what
    // the entry shows reads back as the value it holds.
    QString formatForEntry(const db::Field& field) const;
    QString formatNumber(const db::Dec& value) const;
    // As formatNumber, but a number kept with more decimals than the picture shows
    // shows them all, as it is kept (an hour meter of 412.12 under "@n7.0" shows
    // 412.12, never 412): no window shows a value other than the one kept. The
    // entries (formatForEntry) and the start-up alert's meters show them here.
    QString formatWhole(const db::Dec& value) const;
    // As formatNumber, but a number with more digits than the picture has room for
    // shows every digit, the picture widened to them, never "###": for a count that
    // no picture can bound, as the page number of a report of ten thousand pages.
    QString formatWidening(const db::Dec& value) const;
    // What a printed figure shows of a field: as format() does, but a number too wide
    // for the picture shows every digit (formatWidening), never "###": a printout
    // never hides a figure its field holds. Every figure a report prints passes here.
    QString formatPrinted(const db::Field& field) const;
    QString formatDate(qint32 day) const;
    QString formatTime(qint32 time) const;
    QString formatText(const QString& text) const;

    // The value right-aligned (numbers) or left-aligned in the picture's width, as a
    // report column shows it.
    QString formatPadded(const db::Field& field) const;

    // Reads typed text into a field. False when the text is no value of the
    // picture, or not what the entry would show of the field once taken: a number
    // wider than the picture, with more decimals than the entry shows or the field
    // keeps (decimals in a field of whole numbers), a text longer than the entry or
    // the field takes, an hour meter's reading with more than 59 minutes
    // (db::holdsHoursAndMinutes). The field is left as it was; nothing is cut or
    // rounded. A number is read the same whatever language the desktop speaks:
    // "." or "," before its decimals (zeros past those the field keeps are no
    // decimals), blanks between its thousands; one point or comma followed by
    // exactly three digits ("2.000", "1,450") may group thousands as well, and is
    // taken for neither.
    bool parse(const QString& text, db::Field& field) const;
    // Reads what the user typed into an entry, as parse does; but where the field
    // keeps three decimals (a fuel price), a point or comma followed by three
    // digits is asked about: Yes takes it for thousands, No for decimals. Where it
    // keeps fewer, such a text is refused with refusal()'s reason.
    bool take(const QString& text, db::Field& field) const;

    // The characters an entry of this picture takes into the field: the picture's
    // width, never more than a text field holds; negative when nothing bounds it.
    int textRoom(const db::Field& field) const;

    // Why typed text that parse refuses is no value of the picture (or of the
    // field it was typed for), as the user reads it ("|" breaks lines), and the
    // caption of that message.
    QString refusal(const QString& text, const db::Field* field = nullptr) const;
    QString refusalCaption() const;

    // The decimals an entry of this picture keeps in the field: those it shows, no
    // more than a decimal field holds (none in a field of whole numbers).
    int decimalsKept(const db::Field& field) const;

private:
    QString number(const db::Dec& value) const;
    QString typedShape() const;
    // The number a pattern's digits make, among its own characters; none when
    // another character was typed.
    std::optional<db::Dec> patternNumber(const QString& text) const;
    // A number that shows as the picture's "###": more digits than it has room for.
    bool tooWide(const db::Dec& value) const;
    // Whether the entry takes the number into the field, and putting it there.
    bool takesNumber(const db::Dec& value, const db::Field& field) const;
    bool setNumber(const db::Dec& value, db::Field& field) const;
    QString groupRefusal(const QString& text, const db::Field* field) const;

    QString picture_;
    Kind kind_ = Kind::None;
    int width_ = 0;
    int decimals_ = 0;
    int format_ = 0;          // date and time format number
    bool negative_ = false;
    bool blankZero_ = false;
    bool currency_ = false;
    bool zeroFill_ = false;
    bool leadingZero_ = false;   // @d06, @t01
    QChar separator_ = u'/';
    QString pattern_;
};

// Why a text of `length` characters cannot be kept where `limit` fit, as the user
// reads it ("|" breaks lines), and the caption of that message.
QString textTooLong(int length, int limit);
QString textTooLongCaption();

// Month and weekday names as the platform's pictures and the status bar show them.
QString monthAbbreviation(int month);   // "JAN" .. "DEC"
QString weekdayName(int weekday);        // 0 Sunday .. 6 Saturday, English

} // namespace ui
