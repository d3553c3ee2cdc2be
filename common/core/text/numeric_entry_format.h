#pragma once

// What a numeric entry control's mask and length allow, and how it shows a value.
//
// The mask is a numeric format mask ("0" a digit always shown, "#" a digit shown
// only when significant, "," thousands grouping, "." the decimal point, ";"
// between the positive, negative and zero sections). A leading "-" marks that a
// negative value may be typed ("-#,###"); it is not shown itself.
//   decimal places  the digit places after "." in the first section
//   length          the characters that may be typed: digits, the point and the
//                   sign (grouping commas are not typed): "-#,###" with 12 takes
//                   a sign and 11 digits, "##0.00" with 6 takes 999.99.

#include "amount.h"

#include <QString>

#include <optional>

namespace vek {

class NumericEntryFormat {
public:
    NumericEntryFormat() : NumericEntryFormat(QStringLiteral("#"), 9) {}
    NumericEntryFormat(const QString& mask, int length);

    const QString& mask() const { return mask_; }
    int length() const { return length_; }
    bool allowsNegative() const { return negative_; }
    int decimals() const { return decimals_; }
    int integerDigits() const { return integerDigits_; }

    // The text shown while the field does not have the focus.
    QString display(Amount value) const;
    // The text offered for editing: plain, without grouping, at the mask's decimal
    // places ("-1234", "12.35" for 12.3456 under "##0.00"); "" for 0. The value
    // itself stays as it is until the user types.
    QString edit(Amount value) const;

    // True when a text may stand in the field while it is typed (also "", "-", "12.").
    bool acceptsWhileTyping(const QString& text) const;
    // The value of a finished text: "" and "-" give 0; nothing for a text the
    // mask and length do not allow.
    std::optional<Amount> parse(const QString& text) const;

    // Full-width digits, signs and points as typed through an input method become
    // their ASCII forms; blanks and grouping commas are dropped.
    static QString normalizeTyped(const QString& text);

private:
    QString mask_;
    QString displayMask_;
    int length_ = 0;
    bool negative_ = false;
    int decimals_ = 0;
    int integerDigits_ = 0;
};

} // namespace vek
