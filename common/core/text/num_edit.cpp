/*
 * Formats amounts as fixed-width report text by building a numeric format mask from the width and
 * flag arguments and then applying it. numEditMask turns the arguments into positive, negative and
 * optional zero sections. formatByMask picks the section for the value's sign, parseSection splits
 * it into literal text and digit places, and formatMagnitude rounds and lays out the digits.
 * prfNumEdit cuts the result to its width from the left, while prfNumEditWhole keeps a wide value
 * whole and takes a direct path for plain signed whole numbers.
 */
#include "num_edit.h"

#include <QStringList>

#include <algorithm>

namespace vek {
namespace {

// One section of a numeric format mask: literal text, the integer places, the
// decimal places, literal text.
struct Section {
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    bool group = false; // a "," among the integer places
    // Places before the first "0" are "#" and add nothing: "##0" gives 1, "0##" gives 3.
    int minInteger = 0; // places from the first "0" on
    bool point = false;
    int minDecimals = 0; // "0" places after the point
    int maxDecimals = 0; // all places after the point
};

Section parseSection(QStringView mask)
{
    Section s;
    qsizetype i = 0;
    while (i < mask.size() && mask[i] != u'0' && mask[i] != u'#' && mask[i] != u'.') {
        s.prefix += mask[i++];
    }
    bool zeroSeen = false;
    for (; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'0' || c == u'#') {
            s.hasDigits = true;
            zeroSeen = zeroSeen || c == u'0';
            if (zeroSeen) {
                ++s.minInteger;
            }
        } else if (c == u',') {
            // A "," anywhere among the integer places turns grouping on; its position is not kept,
            // and grouping is always by three.
            s.group = true;
        } else {
            break;
        }
    }
    if (i < mask.size() && mask[i] == u'.') {
        s.point = true;
        s.hasDigits = true;
        for (++i; i < mask.size() && (mask[i] == u'0' || mask[i] == u'#'); ++i) {
            ++s.maxDecimals;
            if (mask[i] == u'0') {
                // The position of the last "0" after the point, so "0.#0" keeps both places.
                s.minDecimals = s.maxDecimals;
            }
        }
    }
    s.suffix = mask.mid(i).toString();
    return s;
}

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits to its right:
        // "1234567" gives "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) {
            out += u',';
        }
        out += digits[i];
    }
    return out;
}

// The magnitude of a raw value (ten-thousandths) by a section, rounded half away
// from zero to the section's decimal places.
QString formatMagnitude(std::uint64_t raw, const Section& s)
{
    // The raw value holds only four decimal places; mask places beyond four are filled with "0"
    // below.
    const int kept = std::min(s.maxDecimals, 4);
    std::uint64_t unit = 1;
    for (int i = kept; i < 4; ++i) {
        unit *= 10;
    }
    // Worked: raw 123456 (12.3456) with two places gives unit 100 and 1234 with remainder 56; 56
    // doubled is 112, which is at least 100, so scaled is 1235, whole is 12 and decimals are "35".
    std::uint64_t scaled = raw / unit + ((raw % unit) * 2 >= unit ? 1 : 0); // in 10^-kept
    std::uint64_t decimalUnit = 1;
    for (int i = 0; i < kept; ++i) {
        decimalUnit *= 10;
    }
    const std::uint64_t whole = scaled / decimalUnit;
    QString decimals = kept > 0 ? QString::number(scaled % decimalUnit).rightJustified(kept, u'0') : QString();
    decimals = decimals.leftJustified(s.maxDecimals, u'0');
    // Trailing zeros go down to the count of "0" places, so "#" places show only significant
    // digits.
    while (decimals.size() > s.minDecimals && decimals.endsWith(u'0')) {
        decimals.chop(1);
    }

    // With no "0" integer place, a zero integer part is left out: "#.##" of 0.5 gives ".5".
    QString integer = whole == 0 && s.minInteger == 0 ? QString() : QString::number(whole);
    integer = integer.rightJustified(s.minInteger, u'0');
    if (s.group) {
        integer = groupThousands(integer);
    }
    return s.point ? integer + u'.' + decimals : integer;
}

// The mask "#,##0;-#,##0" (or without the group) of a whole number, written
// straight: "-" before a negative value, rounded half away from zero,
// right-aligned in width; a wider text is kept whole.
QString wholeAmountText(Amount value, int width, bool group)
{
    const std::int64_t raw = value.raw();
    const std::uint64_t magnitude =
        raw < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    const std::uint64_t unit = Amount::kScale;
    std::uint64_t whole = magnitude / unit + ((magnitude % unit) * 2 >= unit ? 1 : 0);
    // 40 bytes hold the 20 digits of the largest 64-bit value, six commas and the sign, written
    // from the right end; do-while writes "0" for zero.
    char buffer[40];
    int at = sizeof buffer;
    int placed = 0;
    do {
        if (group && placed > 0 && placed % 3 == 0) {
            buffer[--at] = ',';
        }
        buffer[--at] = static_cast<char>('0' + whole % 10);
        whole /= 10;
        ++placed;
    } while (whole != 0);
    if (raw < 0) {
        buffer[--at] = '-';
    }
    const int size = static_cast<int>(sizeof buffer) - at;
    QString text;
    text.reserve(std::max(size, width));
    for (int n = size; n < width; ++n) {
        text += u' ';
    }
    text += QLatin1StringView(buffer + at, size);
    return text;
}

} // namespace

QString formatByMask(Amount value, const QString& mask)
{
    const QStringList sections = mask.split(u';');
    const bool negative = value.raw() < 0;
    QString section = sections[0];
    QString sign;
    // A zero uses the third section only when the mask has one; otherwise it goes through the
    // first section.
    if (value.isZero() && sections.size() > 2) {
        section = sections[2];
    } else if (negative) {
        // A negative value with no second section, or an empty one, uses the first section with
        // "-" before it; a second section without its own "-" writes the magnitude unsigned.
        if (sections.size() > 1 && !sections[1].isEmpty()) {
            section = sections[1];
        } else {
            sign = QStringLiteral("-");
        }
    }
    const Section s = parseSection(section);
    // A section without digit places is pure text, so numEditMask's "; " zero section writes a
    // zero as one blank.
    if (!s.hasDigits) {
        return sign + s.prefix + s.suffix;
    }
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(value.raw()) : static_cast<std::uint64_t>(value.raw());
    return sign + s.prefix + formatMagnitude(magnitude, s) + s.suffix;
}

QString numEditMask(std::int16_t width, std::int16_t decimals, std::int16_t minus, std::int16_t comma,
                    std::int16_t suppress, std::int16_t zero)
{
    // Worked: width 6 with comma and suppress on, no decimals, minus on and zero 0 gives "#,####",
    // then "#,####0", then "#,####0;-#,####0; ".
    QString mask(std::max<int>(width, 0), suppress != 0 ? u'#' : u'0');
    if (comma == -1 && width > 3) {
        mask[1] = u',';
    }
    if (decimals != 0) {
        // The integer part keeps width less the decimals, the point and the "0" before the point:
        // width 6 with decimals 2 gives "##0.00".
        mask = mask.left(std::max(width - decimals - 2, 0)) + QStringLiteral("0.")
            + QString(std::max<int>(decimals, 0), u'0');
    } else {
        // The final "0" makes a zero print "0" even with suppress on, and it makes the mask one
        // character wider than width.
        mask += u'0';
    }
    mask = minus == -1 ? mask + QStringLiteral(";-") + mask : mask + u';' + mask;
    if (zero == 0) {
        mask += QStringLiteral("; ");
    }
    return mask;
}

QString prfNumEdit(Amount value, std::int16_t width, std::int16_t decimals, std::int16_t minus, std::int16_t comma,
                   std::int16_t suppress, std::int16_t zero)
{
    if (width <= 0) {
        return {};
    }
    const QString text = formatByMask(value, numEditMask(width, decimals, minus, comma, suppress, zero));
    // Blanks fill up to width, and the leftmost characters of a wider text are cut off: width 3
    // with "1,234" gives "234".
    return (QString(width, u' ') + text).right(width);
}

QString prfNumEditWhole(Amount value, std::int16_t width, std::int16_t decimals, std::int16_t minus, std::int16_t comma,
                        std::int16_t suppress, std::int16_t zero)
{
    if (width <= 0) {
        return {};
    }
    // Signed, zero-suppressed whole numbers that do not blank a zero go straight to
    // wholeAmountText.
    if (decimals == 0 && minus == -1 && suppress != 0 && zero != 0) {
        return wholeAmountText(value, width, comma == -1 && width > 3);
    }
    QString text =
        formatByMask(value, numEditMask(width, decimals, minus, comma, suppress, zero)).rightJustified(width, u' ');
    // The mask has a digit more than the width: with leading zeros kept, what
    // lies beyond the width may be padding only, which prfNumEdit's cut drops.
    while (text.size() > width && (text.front() == u'0' || text.front() == u',')) {
        // Worked: width 3 without suppress gives the mask "0000", so 5 formats as "0005" and one
        // "0" is dropped, leaving "005".
        text.remove(0, 1);
    }
    return text;
}

} // namespace vek
