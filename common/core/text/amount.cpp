#include "amount.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vek {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Divides a 128-bit value by a positive divisor, rounding half to even.
__int128 divRoundHalfEven(__int128 value, __int128 divisor)
{
    __int128 q = value / divisor;
    __int128 r = value % divisor;
    if (r < 0) {
        r = -r;
    }
    const __int128 twice = r * 2;
    if (twice > divisor || (twice == divisor && (q % 2 != 0))) {
        q += value < 0 ? -1 : 1;
    }
    return q;
}

Amount fromWide(__int128 raw)
{
    if (raw > kMax || raw < -kMax) {
        return Amount::overflow();
    }
    return Amount::fromRaw(static_cast<std::int64_t>(raw));
}

} // namespace

Amount Amount::fromInt(std::int64_t whole)
{
    return fromWide(static_cast<__int128>(whole) * kScale);
}

Amount Amount::fromDouble(double value)
{
    if (!std::isfinite(value)) {
        return overflow();
    }
    const double scaled = value * static_cast<double>(kScale);
    if (std::fabs(scaled) >= 9.2e18) {
        return overflow();
    }
    // The common case first: a double that is the nearest one to a decimal of
    // at most four places (a value read back as stored). That decimal is then
    // its shortest text, and dividing the whole count by 10000 (exact, then
    // rounded once) gives the double back.
    if (std::fabs(scaled) < 0x1p50) {
        const double whole = std::nearbyint(scaled);
        if (whole / static_cast<double>(kScale) == value) {
            return Amount(static_cast<std::int64_t>(whole));
        }
    }
    // The shortest decimal text of the double is the value the caller meant
    // (1.275 * 100 is 127.49999999999999 in binary but prints as 127.5):
    // round that text exactly rather than the binary value.
    const QString text = QString::number(value, 'g', 17);
    const QString shortest = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (auto parsed = parse(shortest)) {
        return *parsed;
    }
    if (auto parsed = parse(text)) {
        return *parsed;
    }
    return fromWide(static_cast<__int128>(std::nearbyint(scaled)));
}

std::optional<Amount> Amount::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'+' || text[0] == u'-') {
        negative = text[0] == u'-';
        ++i;
    }
    // Only the first kKeptDigits significant digits are held exactly; any value
    // that fits has far fewer before the fourth decimal place. Of the digits
    // after them only whether one is not zero matters for the rounding, so they
    // count as one more digit 1 (a text of many fraction digits is the value
    // rounded, not refused).
    constexpr int kKeptDigits = 30;
    __int128 mantissa = 0;
    int keptDigits = 0;
    int fractionDigits = 0;
    int droppedWholeDigits = 0;
    bool droppedNonZero = false;
    bool anyDigit = false;
    bool inFraction = false;
    int exponent = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            const int digit = c.unicode() - u'0';
            if (keptDigits < kKeptDigits) {
                if (mantissa != 0 || digit != 0) {
                    ++keptDigits;
                }
                mantissa = mantissa * 10 + digit;
                if (inFraction) {
                    ++fractionDigits;
                }
            } else if (!inFraction) {
                ++droppedWholeDigits; // far out of range, found below
            } else if (digit != 0) {
                droppedNonZero = true;
            }
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
        } else if ((c == u'e' || c == u'E') && anyDigit) {
            // Exponent form, as the shortest text of a double may use.
            bool ok = false;
            exponent = text.mid(i + 1).toInt(&ok);
            if (!ok || exponent > 30 || exponent < -60) {
                return std::nullopt;
            }
            break;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (droppedNonZero) {
        mantissa = mantissa * 10 + 1;
        ++fractionDigits;
    }
    int scaleShift = 4 - fractionDigits + exponent + droppedWholeDigits; // power of ten to apply to mantissa
    __int128 raw = mantissa;
    if (scaleShift >= 0) {
        for (int k = 0; k < scaleShift; ++k) {
            raw *= 10;
            if (raw > kMax) {
                return std::nullopt;
            }
        }
    } else {
        __int128 divisor = 1;
        for (int k = 0; k < -scaleShift; ++k) {
            divisor *= 10;
            if (divisor > (static_cast<__int128>(1) << 120)) {
                raw = 0;
                divisor = 1;
                break;
            }
        }
        raw = divRoundHalfEven(raw, divisor);
    }
    if (negative) {
        raw = -raw;
    }
    Amount result = fromWide(raw);
    if (result.isOverflow()) {
        return std::nullopt;
    }
    return result;
}

Amount Amount::parseOrZero(QStringView text)
{
    return parse(text).value_or(Amount());
}

QString Amount::toString() const
{
    char text[kMaxTextBytes];
    return QString::fromLatin1(text, writeText(text) - text);
}

char* Amount::writeText(char* out) const
{
    if (isOverflow()) {
        static constexpr char kOverflowText[] = "#OVERFLOW";
        return std::copy(kOverflowText, kOverflowText + sizeof kOverflowText - 1, out);
    }
    const bool negative = raw_ < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
    if (negative) {
        *out++ = '-';
    }
    out = std::to_chars(out, out + kMaxTextBytes, magnitude / kScale).ptr;
    // The fraction without trailing zeros.
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        *out++ = '.';
        std::uint64_t place = kScale / 10;
        while (fraction != 0) {
            *out++ = static_cast<char>('0' + fraction / place);
            fraction %= place;
            place /= 10;
        }
    }
    return out;
}

double Amount::toDouble() const
{
    if (isOverflow()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Whole and fraction apart, so that whole values convert exactly.
    return static_cast<double>(raw_ / kScale) + static_cast<double>(raw_ % kScale) / kScale;
}

Amount Amount::floor() const
{
    if (isOverflow()) {
        return *this;
    }
    return fromInt(floorInt());
}

std::int64_t Amount::floorInt() const
{
    if (isOverflow()) {
        return 0;
    }
    std::int64_t q = raw_ / kScale;
    if (raw_ % kScale < 0) {
        --q;
    }
    return q;
}

std::int64_t Amount::truncInt() const
{
    return isOverflow() ? 0 : raw_ / kScale;
}

Amount Amount::operator-() const
{
    return isOverflow() ? *this : Amount(-raw_);
}

Amount Amount::operator+(Amount other) const
{
    if (isOverflow() || other.isOverflow()) {
        return overflow();
    }
    return fromWide(static_cast<__int128>(raw_) + other.raw_);
}

Amount Amount::operator-(Amount other) const
{
    if (isOverflow() || other.isOverflow()) {
        return overflow();
    }
    return fromWide(static_cast<__int128>(raw_) - other.raw_);
}

Amount Amount::operator*(std::int64_t factor) const
{
    if (isOverflow()) {
        return *this;
    }
    return fromWide(static_cast<__int128>(raw_) * factor);
}

Amount Amount::operator*(Amount other) const
{
    if (isOverflow() || other.isOverflow()) {
        return overflow();
    }
    return fromWide(divRoundHalfEven(static_cast<__int128>(raw_) * other.raw_, kScale));
}

} // namespace vek
