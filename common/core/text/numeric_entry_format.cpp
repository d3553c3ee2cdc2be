/*
 * Describes what a numeric entry field allows and shows, worked out from its mask and length at
 * construction. The constructor strips the sign marker and derives the decimal and integer places.
 * acceptsWhileTyping checks a partly typed text against them after normalizeTyped. parse completes
 * such a text and hands it to Amount::parse, while display and edit format a value through
 * formatByMask.
 */
#include "numeric_entry_format.h"

#include "num_edit.h"

#include <algorithm>

namespace vek {

NumericEntryFormat::NumericEntryFormat(const QString& mask, int length) : mask_(mask), length_(std::max(length, 1))
{
    displayMask_ = mask;
    if (displayMask_.startsWith(QLatin1Char('-'))) {
        negative_ = true;
        // The "-" only marks that negatives may be typed; removing it keeps it out of the shown
        // text, where a negative value still gets "-" from formatByMask.
        displayMask_.remove(0, 1);
    }
    const QString first = displayMask_.section(QLatin1Char(';'), 0, 0);
    const auto point = first.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        for (auto i = point + 1; i < first.size(); ++i) {
            if (first.at(i) == QLatin1Char('0') || first.at(i) == QLatin1Char('#')) {
                ++decimals_;
            }
        }
    }
    // Worked: "##0.00" with length 6 leaves 6 − 3 = 3 integer digits; "-#,###" with length 12
    // leaves 11.
    integerDigits_ = length_ - (decimals_ > 0 ? decimals_ + 1 : 0) - (negative_ ? 1 : 0);
    integerDigits_ = std::clamp(integerDigits_, 1, 14); // 14 digits keep every value inside the amount range
}

QString NumericEntryFormat::display(Amount value) const
{
    return formatByMask(value, displayMask_);
}

QString NumericEntryFormat::edit(Amount value) const
{
    if (value.isZero()) {
        return {};
    }
    // A one-section mask of plain "0" places gives no grouping, rounds to the decimal places and
    // puts "-" before a negative value.
    const QString plain =
        decimals_ > 0 ? QStringLiteral("0.") + QString(decimals_, QLatin1Char('0')) : QStringLiteral("0");
    return formatByMask(value, plain);
}

QString NumericEntryFormat::normalizeTyped(const QString& text)
{
    QString s = text.normalized(QString::NormalizationForm_KC);
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        // NFKC maps full-width digits, signs and commas to ASCII but leaves U+2212 as it is, so it
        // is replaced here.
        if (c == QChar(0x2212)) { // minus sign
            c = QLatin1Char('-');
        }
        if (c.isSpace() || c == QLatin1Char(',')) {
            continue;
        }
        out += c;
    }
    return out;
}

bool NumericEntryFormat::acceptsWhileTyping(const QString& raw) const
{
    const QString s = normalizeTyped(raw);
    int pos = 0;
    if (s.startsWith(QLatin1Char('-'))) {
        if (!negative_) {
            return false;
        }
        pos = 1;
    }
    int intDigits = 0;
    int fracDigits = 0;
    bool point = false;
    // Leading zeros count as integer digits; a point is allowed once, and only when the mask has
    // decimal places.
    for (; pos < s.size(); ++pos) {
        const QChar c = s.at(pos);
        if (c == QLatin1Char('.')) {
            if (point || decimals_ == 0) {
                return false;
            }
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (point ? fracDigits : intDigits) += 1;
        } else {
            return false;
        }
    }
    return intDigits <= integerDigits_ && fracDigits <= decimals_;
}

std::optional<Amount> NumericEntryFormat::parse(const QString& raw) const
{
    if (!acceptsWhileTyping(raw)) {
        return std::nullopt;
    }
    QString s = normalizeTyped(raw);
    // Texts that are only a sign or a point pass while typing and count as zero once finished.
    if (s.isEmpty() || s == QLatin1String("-") || s == QLatin1String(".") || s == QLatin1String("-.")) {
        return Amount{};
    }
    if (s.endsWith(QLatin1Char('.'))) {
        s.chop(1);
    }
    if (s.startsWith(QLatin1Char('.')) || s.startsWith(QLatin1String("-."))) {
        // A bare leading point gets a "0" before it, so "-.5" becomes "-0.5"; a trailing point was
        // already dropped, so "12." reads as "12".
        s.insert(s.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    }
    return Amount::parse(s);
}

} // namespace vek
