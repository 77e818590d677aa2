#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

namespace db {

// An exact decimal number: an integer count of units of 10^-scale. Stored decimal
// values never pass through floating point; sums of prices stay exact.
class Dec {
public:
    static constexpr int kMaxScale = 9;

    constexpr Dec() = default;
    constexpr Dec(qint64 integer) : units_(integer) {}   // NOLINT: numbers mix freely with integers

    static constexpr Dec fromUnits(qint64 units, int scale) { Dec d; d.units_ = units; d.scale_ = scale; return d; }
    // Rounded half away from zero to the given decimals; for values computed by
    // geometry or averages, never for stored ones.
    static Dec fromDouble(double value, int scale);
    // "12", "-3.5", "0,25", " 7 " (blank: 0). Nothing that is not a number.
    static std::optional<Dec> parse(QStringView text);

    qint64 units() const { return units_; }
    int scale() const { return scale_; }

    Dec rescaled(int scale) const;     // rounds half away from zero
    Dec truncated(int scale) const;    // towards zero
    qint64 toInt() const { return truncated(0).units_; }
    qint64 rounded() const { return rescaled(0).units_; }
    double toDouble() const;
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    Dec abs() const { return units_ < 0 ? -*this : *this; }

    // Digits with exactly scale() decimals, "." as the point, "-" when negative.
    QString toString() const;

    Dec operator-() const { return fromUnits(-units_, scale_); }
    Dec& operator+=(const Dec& b);
    Dec& operator-=(const Dec& b);
    // Quotient rounded to the given decimals; division by zero gives 0.
    static Dec divide(const Dec& a, const Dec& b, int scale);
    static int compare(const Dec& a, const Dec& b);

private:
    qint64 units_ = 0;
    int scale_ = 0;
};

// Namespace-level, so that fields holding decimals compare and add through their
// conversion to Dec.
Dec operator+(const Dec& a, const Dec& b);
Dec operator-(const Dec& a, const Dec& b);
Dec operator*(const Dec& a, const Dec& b);   // scale: the sum of both, at most Dec::kMaxScale
inline bool operator==(const Dec& a, const Dec& b) { return Dec::compare(a, b) == 0; }
inline std::strong_ordering operator<=>(const Dec& a, const Dec& b) { return Dec::compare(a, b) <=> 0; }

// 10^n for n in 0..18.
qint64 pow10(int n);

} // namespace db
