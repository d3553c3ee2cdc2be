#pragma once

// Small text helpers of the printed reports and their screens: aligning a text
// in a fixed number of places, full-width digits, padding a name to a field
// counted in full-width characters.

#include <QString>

namespace vek {

// The text right-aligned in width places by blanks before it; a longer text is
// kept whole (the "@@" format of the reports).
QString alignRight(const QString& text, int width);

// Digits as full-width digits and blanks as the full-width blank (U+3000);
// anything else unchanged.
QString toFullWidthDigits(const QString& text);

// The blanks that fill a field of fieldChars full-width characters after a text
// of full-width characters (two blanks per missing character); none when the
// text is as long as the field or longer.
QString fullWidthFieldPadding(const QString& text, int fieldChars);

} // namespace vek
