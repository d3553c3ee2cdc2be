#pragma once

// Conversion of a text to full-width characters, as the fixed-pitch lists of
// the system build their columns: every printable ASCII character and the
// blank become their full-width forms, half-width katakana become full-width
// katakana (a following voiced or semi-voiced mark joins its kana); every other
// character stays as it is.

#include <QString>

namespace vek {

QString toFullWidth(const QString& text);

// A column of `width` full-width characters: the text followed by `width`
// blanks, converted, cut to `width` characters.
QString fullWidthColumn(const QString& text, int width);

} // namespace vek
