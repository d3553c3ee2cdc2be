#pragma once

// Turns print commands into pages measured in millimetres, so that drawing needs
// no knowledge of the command units:
// - ST a b gives the paper: (11, 1) JIS B4 landscape, (2, 1) A4 landscape,
//   (2, 0) A4 portrait; anything else A4 portrait with a warning.
// - CR a b gives a characters and b lines per inch (15 and 6 without CR).
// - x counts columns from the paper's left edge, y lines from its top edge; a
//   text's y is its baseline.
// - A character that code page 932 writes in one byte takes one column, any other
//   two. Each glyph is drawn into its own cell, the cell scaled by the horizontal
//   and vertical sizes (per cent), so alignment never depends on the font.
// - HL draws a rule from column a to a + c on line b (VL the same downwards,
//   BX a box); PE ends a page; a page with nothing drawn is dropped.
// - The settings of a program may replace paper, pitch and offsets.

#include "print_file_reader.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vek {

struct PageFormat {
    QString paper = QStringLiteral("A4"); // A3, A4, A5, B4, B5, Letter, Legal
    bool landscape = false;
    double widthMm = 210; // as the sheet lies
    double heightMm = 297;
    double cpi = 15;
    double lpi = 6;
    double offsetXMm = 0; // added to every position (calibration)
    double offsetYMm = 0;

    double columnMm() const { return 25.4 / cpi; }
    double lineMm() const { return 25.4 / lpi; }
    bool operator==(const PageFormat&) const = default;
};

// Paper and orientation by name ("B4", landscape); false for a paper not known.
bool setPaper(PageFormat& format, const QString& paper, bool landscape);
// The paper of ST a b; *known is false for a pair that has no paper of its own
// (which then prints on A4 portrait).
PageFormat pageFormatForSt(int a, int b, bool* known);

// What the settings of a program replace (each part only when set).
struct PrintOverrides {
    std::optional<QString> paper;
    std::optional<bool> landscape;
    std::optional<double> cpi;
    std::optional<double> lpi;
    std::optional<double> offsetXMm;
    std::optional<double> offsetYMm;
};
void applyPaperOverrides(PageFormat& format, const PrintOverrides& overrides);
void applyPitchOverrides(PageFormat& format, const PrintOverrides& overrides);

// Columns a character takes: one when code page 932 writes it in one byte
// (ASCII and half-width katakana), else two.
inline int cp932Columns(char32_t c)
{
    return (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
}

// A text: glyph n stands in the cell that begins columnMm times the columns of
// the characters before it right of xMm; a two-column glyph fills emWidthMm.
struct LaidText {
    double xMm = 0;
    double baselineMm = 0;
    double columnMm = 0;   // one column of this text (pitch times horizontal size)
    double emWidthMm = 0;  // width of a two-column glyph
    double emHeightMm = 0; // height of the glyph's em square
    QString text;
};

// A rule or a box; thickness 0 is the thinnest line.
struct LaidLine {
    enum class Kind { Rule, Box };
    enum class Style { Solid, Dashed, Dotted };
    Kind kind = Kind::Rule;
    double x1Mm = 0, y1Mm = 0, x2Mm = 0, y2Mm = 0; // a box: two opposite corners
    double thicknessMm = 0;
    Style style = Style::Solid;
};

struct LaidPage {
    PageFormat format;
    std::vector<LaidText> texts;
    std::vector<LaidLine> lines;
    bool empty() const { return texts.empty() && lines.empty(); }
};

// The em square of a glyph relative to the cells: a two-column glyph is as wide
// as two columns, and as high as this part of a line.
inline constexpr double kEmPartOfLine = 0.8;

// Lays out one file's commands. Feed them in order; a page comes back when PE or
// ED closes a page with something drawn on it.
class PrintLayout {
public:
    explicit PrintLayout(PrintOverrides overrides = {});

    std::optional<LaidPage> take(const PrintCommand& command);
    // The page still open (a form has no PE or ED); empty when nothing was drawn.
    LaidPage takeRest();

    const PageFormat& format() const { return page_.format; }
    // Warnings for the user (a paper that is not known), each once.
    const QStringList& warnings() const { return warnings_; }

private:
    void text(const PrintCommand& c);
    void line(const PrintCommand& c, LaidLine::Kind kind, bool vertical);
    std::optional<LaidPage> closePage();

    PrintOverrides overrides_;
    LaidPage page_;
    QStringList warnings_;
};

} // namespace vek
