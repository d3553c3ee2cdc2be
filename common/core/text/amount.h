#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace vek {

// The one number type of the system: a signed 64-bit count of ten-thousandths.
// Amounts, counts, codes and date numbers are all held in it.
//
// Sums, differences and products by whole numbers are exact. A product of two
// amounts and a conversion from a floating-point value round to four places,
// half to even. A result that does not fit is not wrapped: it becomes the
// overflow value, which every further operation keeps, so a caller can test the
// end of a calculation once with isOverflow().
class Amount {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Amount() = default;

    // From a count of ten-thousandths.
    static constexpr Amount fromRaw(std::int64_t raw) { return Amount(raw == kOverflowRaw ? kOverflowRaw : raw); }
    // From a whole number; overflow when it does not fit.
    static Amount fromInt(std::int64_t whole);
    // Rounded half to even to four places; overflow for NaN, infinities and values out of range.
    static Amount fromDouble(double value);
    // Exact decimal parse: blanks around, an optional sign, digits with an optional
    // point. More than four fraction digits round half to even. Nothing for other texts
    // or values out of range.
    static std::optional<Amount> parse(QStringView text);
    // parse(), or 0 for a text that is no number.
    static Amount parseOrZero(QStringView text);
    static constexpr Amount overflow() { return Amount(kOverflowRaw); }

    constexpr std::int64_t raw() const { return raw_; }
    constexpr bool isOverflow() const { return raw_ == kOverflowRaw; }
    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isWhole() const { return !isOverflow() && raw_ % kScale == 0; }

    // Locale-free text: "-1234.5", "0.0125", "42". Overflow gives "#OVERFLOW".
    QString toString() const;
    // The same text as ASCII bytes at `out`, which has room for kMaxTextBytes;
    // the end of the text.
    static constexpr int kMaxTextBytes = 24;
    char* writeText(char* out) const;
    double toDouble() const;

    // Largest whole number not above the value (Int() of the original system).
    Amount floor() const;
    // The same whole number as a plain integer (0 for overflow).
    std::int64_t floorInt() const;
    // Whole part towards zero (Fix()).
    std::int64_t truncInt() const;

    Amount operator-() const;
    Amount operator+(Amount other) const;
    Amount operator-(Amount other) const;
    Amount operator*(std::int64_t factor) const;
    // Product rounded half to even to four places.
    Amount operator*(Amount other) const;
    Amount& operator+=(Amount other) { return *this = *this + other; }
    Amount& operator-=(Amount other) { return *this = *this - other; }

    constexpr bool operator==(const Amount&) const = default;
    constexpr std::strong_ordering operator<=>(const Amount&) const = default;

private:
    static constexpr std::int64_t kOverflowRaw = INT64_MIN;
    constexpr explicit Amount(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

inline Amount operator*(std::int64_t factor, Amount a)
{
    return a * factor;
}

} // namespace vek
