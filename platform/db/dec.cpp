#include "dec.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace db {
namespace {

using Wide = __int128;

// Indexed by exponent, 0 to 18. The largest shift divide() can ask for is 18: nine decimals
// wanted, a divisor of scale 9 and a dividend of scale 0.
const qint64 powers[19] = {
    1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL, 100000000LL,
    1000000000LL, 10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
    100000000000000LL, 1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
    1000000000000000000LL};

// Saturates: a result past either end of qint64 becomes that end, so an overflow keeps its sign.
qint64 narrow(Wide v)
{
    if (v > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (v < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return qint64(v);
}

Wide scaleUp(qint64 units, int by)
{
    return Wide(units) * powers[by];
}

// Divides rounding half away from zero.
Wide divRound(Wide n, Wide d)
{
    // With the divisor made positive, the sign of n is the sign of the quotient. For -7 / 2, q is
    // -3 and r is -1; twice 1 reaches 2, so the result is -4.
    if (d < 0) { n = -n; d = -d; }
    const Wide q = n / d;
    const Wide r = n % d;
    if (2 * (r < 0 ? -r : r) >= d)
        return n < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

qint64 pow10(int n)
{
    return powers[qBound(0, n, 18)];
}

Dec Dec::fromDouble(double value, int scale)
{
    scale = qBound(0, scale, kMaxScale);
    return fromUnits(qint64(std::llround(value * double(powers[scale]))), scale);
}

// The scale comes from the decimals written: "0,25" gives 25 units at scale 2, and "1.50" keeps
// its zero as 150 units.
std::optional<Dec> Dec::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return Dec();
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    Wide units = 0;
    int scale = 0;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            digits = true;
            if (point) {
                // Decimals after the ninth are dropped, not rounded, but each must still be a
                // digit for the text to be accepted.
                if (scale == kMaxScale)
                    continue;   // beyond what any value keeps
                ++scale;
            }
            units = units * 10 + c.digitValue();
            // Tested after each digit, so the 128-bit count cannot overflow however long the text
            // is.
            if (units > Wide(std::numeric_limits<qint64>::max()))
                return std::nullopt;
        } else if ((c == u'.' || c == u',') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A sign or a point alone is no number.
    if (!digits)
        return std::nullopt;
    return fromUnits(qint64(negative ? -units : units), scale);
}

Dec Dec::rescaled(int scale) const
{
    scale = qBound(0, scale, kMaxScale);
    if (scale == scale_)
        return *this;
    if (scale > scale_)
        return fromUnits(narrow(scaleUp(units_, scale - scale_)), scale);
    // Lowering the scale rounds: 2.345 is 2345 units, and to two decimals 2345 / 10 gives 235,
    // that is 2.35.
    return fromUnits(narrow(divRound(units_, powers[scale_ - scale])), scale);
}

Dec Dec::truncated(int scale) const
{
    scale = qBound(0, scale, kMaxScale);
    if (scale >= scale_)
        return rescaled(scale);
    // Integer division drops the remainder: -2.7 to scale 0 is -27 / 10, which gives -2.
    return fromUnits(units_ / powers[scale_ - scale], scale);
}

double Dec::toDouble() const
{
    return double(units_) / double(powers[scale_]);
}

QString Dec::toString() const
{
    const bool negative = units_ < 0;
    // Widened before the sign is turned, because the lowest qint64 has no positive counterpart in
    // 64 bits.
    const Wide magnitude = negative ? -Wide(units_) : Wide(units_);
    qint64 whole = qint64(magnitude / powers[scale_]);
    qint64 fraction = qint64(magnitude % powers[scale_]);
    if (whole < 0)   // the one magnitude past qint64: the lowest value at scale 0
        return QString::number(units_);
    // written from the last digit back, without a string made for each part
    char16_t digits[48];
    qsizetype at = std::size(digits);
    // Writes exactly scale_ digits, leading zeros included: -5 units at scale 2 come out as
    // "-0.05".
    for (int i = 0; i < scale_; ++i, fraction /= 10)
        digits[--at] = char16_t(u'0' + fraction % 10);
    if (scale_ > 0)
        digits[--at] = u'.';
    do {
        digits[--at] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (negative)
        digits[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(digits + at), qsizetype(std::size(digits)) - at);
}

Dec operator+(const Dec& a, const Dec& b)
{
    // The larger scale loses nothing: 1.5 + 0.25 becomes 150 + 25 = 175 units at scale 2.
    const int s = qMax(a.scale(), b.scale());
    return Dec::fromUnits(narrow(scaleUp(a.units(), s - a.scale()) + scaleUp(b.units(), s - b.scale())), s);
}

Dec& Dec::operator+=(const Dec& b)
{
    return *this = *this + b;
}

Dec& Dec::operator-=(const Dec& b)
{
    return *this = *this - b;
}

Dec operator-(const Dec& a, const Dec& b)
{
    return a + (-b);
}

Dec operator*(const Dec& a, const Dec& b)
{
    const Wide product = Wide(a.units()) * Wide(b.units());
    const int s = a.scale() + b.scale();
    if (s <= Dec::kMaxScale)
        return Dec::fromUnits(narrow(product), s);
    // Two factors of scale 5 would give scale 10, so the product is divided by 10 and rounded to
    // nine decimals.
    return Dec::fromUnits(narrow(divRound(product, powers[s - Dec::kMaxScale])), Dec::kMaxScale);
}

Dec Dec::divide(const Dec& a, const Dec& b, int scale)
{
    scale = qBound(0, scale, kMaxScale);
    if (b.units_ == 0)
        return fromUnits(0, scale);
    // a/b = (ua / 10^sa) / (ub / 10^sb); result units = ua * 10^(scale + sb - sa) / ub
    int shift = scale + b.scale_ - a.scale_;
    Wide n = a.units_;
    Wide d = b.units_;
    // A negative shift multiplies the divisor instead of cutting the dividend, so rounding happens
    // once, at the end. 1 / 3 to two decimals has shift 2: 100 / 3 gives 33 units, 0.33.
    if (shift >= 0)
        n *= powers[shift];
    else
        d *= powers[-shift];
    return fromUnits(narrow(divRound(n, d)), scale);
}

int Dec::compare(const Dec& a, const Dec& b)
{
    // Compared at a common scale and without narrowing, so 1.5 equals 1.50 and large values are
    // not flattened to a limit.
    const int s = qMax(a.scale_, b.scale_);
    const Wide x = scaleUp(a.units_, s - a.scale_);
    const Wide y = scaleUp(b.units_, s - b.scale_);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace db
