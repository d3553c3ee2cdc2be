#pragma once

// The print position of a report and the helpers that move it: the next
// column (previous width and a gap further right), a new line (back to the left
// margin, n lines down), and the line and page counters of the reports that
// break pages. Each report keeps one PrintPosition for its run.
//
//   vek::PrintPosition at;
//   at.start(15, 2, 26);                 // left margin, top line, lines a page
//   at.prsNewLine(2);
//   prsPrtTE(at.prfNextColumn(7, 1), at.y, ...);   // x 16
//   prsPrtTE(at.prfNextColumn(16, 1), at.y, ...);  // x 24
//
// Also the small text helpers of the reports and their screens: the "@@@"
// format (a text right-aligned in a width), full-width digits, and the padding
// of a name to a field counted in full-width characters, the date fields; and
// the fitting of a text into its cell (fitRight, fitLeft): a text wider than its
// cell is never cut, it is printed whole at a narrower horizontal size.
//
//   const vek::FittedText t = vek::fitRight(x, vek::prfNumEditWhole(total, 8, 0, -1, -1, -1, -1), 8);
//   vek::writeReportText(t.x, y, t.text, t.hsize);

#include "amount.h"
#include "full_width_digits.h" // toFullWidthDigits

#include <QString>

#include <cstdint>

namespace vek {

struct PrintPosition {
    Amount x;                       // column of the next text
    Amount y;                       // line of the next text
    std::int16_t previousWidth = 0; // width of the last column placed; 0 after a new line
    std::int16_t leftMargin = 0;    // x after a new line
    std::int16_t topLine = 0;       // y at the start of a page
    std::int16_t linesPerPage = 0;  // rows a page may hold
    std::int16_t lineCount = 0;     // rows printed on the current page
    std::int16_t pageNumber = 1;    // number printed in the next header

    // A run's start: the margins, x at the left margin, y at the top line,
    // nothing placed, line counter 0, page 1.
    void start(std::int16_t left, std::int16_t top, std::int16_t lines = 0);
    // x := x + previous width + gap; previous width := width; the new x.
    std::int16_t prfNextColumn(std::int16_t width, std::int16_t gap);
    // x := left margin; y := y + n; previous width := 0.
    void prsNewLine(std::int16_t n);
    void prsLineCountUp() { ++lineCount; }
    void prsPageCountUp() { ++pageNumber; }
    // Whether a block of the given rows no longer fits on the page.
    bool needsNewPage(std::int16_t rows) const { return linesPerPage < lineCount + rows; }
    // The top of a new page: line counter 0, x at the left margin, y at the top line.
    void newPage();
};

// Every text of the reports is written in font 3 (the fixed-pitch Gothic) with
// pattern 1; sizes are per cent, 100 the normal size and 200 the double-width
// titles.
inline constexpr std::int32_t kReportFont = 3;
inline constexpr std::int16_t kNormalSize = 100;
inline constexpr std::int16_t kTitleSize = 200;

// A text command of the reports at (x, y): font 3, pattern 1, the two sizes.
void writeReportText(Amount x, Amount y, const QString& text, std::int16_t hsize = kNormalSize,
                     std::int16_t vsize = kNormalSize);

// The text right-aligned in width places by blanks before it; a longer text is
// kept whole (the "@@" format of the reports).
QString alignRight(const QString& text, int width);

// Columns a text takes on paper at the normal size: one for a character that
// code page 932 writes in one byte, two for any other.
int textColumns(const QString& text);

// A text placed in a cell: where it starts, what it prints and its horizontal
// size (per cent).
struct FittedText {
    Amount x;
    QString text;
    std::int16_t hsize = kNormalSize;
};

// Half a column kept free at the left of a condensed right-aligned text, so that
// it never meets the column before it.
inline constexpr int kFitMarginTenths = 5;

// An amount right-aligned in the column of width columns that starts at x. A text
// that fits (at most width characters) is returned as alignRight gives it, at x
// and hsize, exactly as before. A wider text is kept whole and condensed: a
// narrower horizontal size and a start further right, so that it ends on the
// column's right edge (within a tenth of a column) and leaves half a column free
// at its left.
FittedText fitRight(Amount x, const QString& text, int width, std::int16_t hsize = kNormalSize);

// A text left-aligned in a cell of width columns at x. A text that fits at hsize
// (trailing blanks not counted) is returned unchanged; a wider one is kept whole
// at the horizontal size that ends it within the cell.
FittedText fitLeft(Amount x, const QString& text, int width, std::int16_t hsize = kNormalSize);

// The text command of a fitted text (font 3, pattern 1) on line y.
void writeFittedText(const FittedText& fitted, Amount y, std::int16_t vsize = kNormalSize);

// The blanks that fill a field of fieldChars full-width characters after a text
// of full-width characters (two blanks per missing character); none when the
// text is as long as the field or longer.
QString fullWidthFieldPadding(const QString& text, int fieldChars);

// A date field of the report lines: " 00.00.00" for no date (0), else the era
// text of the format (e.g. "YMD", "KYMD") on the era rows loaded last.
QString reportDateText(Amount date, const QString& format);

} // namespace vek
