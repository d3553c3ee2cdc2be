#pragma once

// The font of printed pages: Noto Sans Mono CJK JP (fixed-pitch Japanese
// Gothic). In that font the Kangxi radicals (U+2F00...) share their glyphs with
// the ideographs (月 and ⽉), and PDF text takes the lowest character of a
// glyph, so a PDF would read "⽉" where "月" was printed, and searching for 月
// would fail. The print font is therefore the same font with the radicals left
// out of its character map, under its own family name, and with ascent and
// descent that make a word's box in the PDF end at its baseline; it is made once
// in the cache folder. When it cannot be made, the installed font is used as it is.

#include <QRawFont>

namespace vek::ui {

inline constexpr char kPrintFontFamily[] = "Noto Sans Mono CJK JP";

// The print font at this pixel size; invalid when the font is not installed.
QRawFont printFont(double pixelSize);

} // namespace vek::ui
