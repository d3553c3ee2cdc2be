// Laying out the print command file on pages: paper, text cells, rules and boxes.

#include "print_page_layout.h"
#include "print_settings.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vek;

namespace {

// Parses one line with the Form grammar, which also admits VL and BX. The 15 and 6 match the pitch
// the tests below measure with: 25.4/15 mm per column and 25.4/6 mm per line. A line that fails to
// parse fails the test and yields a default PrintCommand, so the layout is still fed something.
PrintCommand command(const QString& line)
{
    bool unknown = false;
    auto cmd = PrintFileReader::parseLine(line, PrintFileReader::Grammar::Form, 15, 6, &unknown);
    EXPECT_TRUE(cmd) << line.toStdString();
    return cmd.value_or(PrintCommand{});
}

// The pages a list of lines gives.
std::vector<LaidPage> layOut(const QStringList& lines, const PrintOverrides& overrides = {},
                             QStringList* warnings = nullptr)
{
    PrintLayout layout(overrides);
    std::vector<LaidPage> pages;
    for (const QString& line : lines) {
        // take hands back a page only when a command ends one, as PE or ED do here; every other
        // line yields nothing, so only finished pages are collected.
        if (auto page = layout.take(command(line))) {
            pages.push_back(std::move(*page));
        }
    }
    // Warnings are read after the last line so they cover the whole file, such as an ST whose
    // paper falls back.
    if (warnings) {
        *warnings = layout.warnings();
    }
    return pages;
}

TEST(PrintLayout, PaperFromSt)
{
    struct PaperCase {
        const char* st;
        const char* paper;
        bool landscape;
        double w, h;
        bool warned;
    };
    // ST's first three digits and last three pick paper and orientation: 11 with 1 is B4
    // landscape, and 2 with 1 or 0 is A4 landscape or portrait. The pairs 11/0 and 9/9 fall back
    // to A4 portrait with a warning.
    for (const PaperCase& c :
         {PaperCase{"ST 011001", "B4", true, 364, 257, false}, PaperCase{"ST 002001", "A4", true, 297, 210, false},
          PaperCase{"ST 002000", "A4", false, 210, 297, false}, PaperCase{"ST 011000", "A4", false, 210, 297, true},
          PaperCase{"ST 009009", "A4", false, 210, 297, true}}) {
        SCOPED_TRACE(c.st);
        QStringList warnings;
        const auto pages = layOut({c.st, "TE 0010001031100100x", "ED "}, {}, &warnings);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].format.paper, c.paper);
        EXPECT_EQ(pages[0].format.landscape, c.landscape);
        EXPECT_DOUBLE_EQ(pages[0].format.widthMm, c.w);
        EXPECT_DOUBLE_EQ(pages[0].format.heightMm, c.h);
        EXPECT_EQ(!warnings.isEmpty(), c.warned);
    }
}

TEST(PrintLayout, TextCellsFromTheTopLeftCorner)
{
    const double col = 25.4 / 15;
    const double line = 25.4 / 6;
    auto pages = layOut({"ST 011001", "TE 0180009531100100  1,234", "TE 0320005031200100日額ｱ", "ED "});
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].texts.size(), 2u);
    const LaidText& number = pages[0].texts[0];
    EXPECT_EQ(number.text, "1,234"); // the blanks only move the start
    EXPECT_DOUBLE_EQ(number.xMm, 20 * col);
    EXPECT_DOUBLE_EQ(number.baselineMm, 9.5 * line);
    EXPECT_DOUBLE_EQ(number.columnMm, col);
    // At 100 per cent one column is 25.4/15 mm, and a full-width em spans two of them.
    EXPECT_DOUBLE_EQ(number.emWidthMm, 2 * col);
    const LaidText& title = pages[0].texts[1];
    EXPECT_DOUBLE_EQ(title.columnMm, 2 * col); // 200 per cent wide
    EXPECT_DOUBLE_EQ(title.emHeightMm, kEmPartOfLine * line);

    // CR changes the pitch of what follows.
    pages = layOut({"ST 002000", "CR 10083", "TE 0100002031100050x", "ED "});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].texts[0].xMm, 10 * 25.4 / 10);
    EXPECT_DOUBLE_EQ(pages[0].texts[0].baselineMm, 2 * 25.4 / 8);
    EXPECT_DOUBLE_EQ(pages[0].texts[0].emHeightMm, kEmPartOfLine * 25.4 / 8 / 2);

    // Columns a character takes in code page 932: a half-width letter or kana takes one, while a
    // full-width kana, kanji or minus takes two.
    EXPECT_EQ(cp932Columns(U'A'), 1);
    EXPECT_EQ(cp932Columns(U'ｱ'), 1);
    EXPECT_EQ(cp932Columns(U'ア'), 2);
    EXPECT_EQ(cp932Columns(U'漢'), 2);
    EXPECT_EQ(cp932Columns(U'－'), 2);
}

TEST(PrintLayout, EmptyPagesAreDropped)
{
    // A leading PE, two PE in a row, a page of blanks and an empty text give no sheet.
    const auto pages = layOut({"ST 011001", "CR 15063", "PE ", "TE 0010001031100100a", "PE ", "PE ",
                               "TE 0010001031100100   ", "TE 0010001031100100", "PE ", "TE 0010001031100100b", "ED "});
    // Only the pages holding a and b remain. A page of blanks or empty texts is dropped, and a
    // file with nothing but ST, PE and ED gives no page at all.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].texts[0].text, "a");
    EXPECT_EQ(pages[1].texts[0].text, "b");
    EXPECT_TRUE(layOut({"ST 011001", "PE ", "ED "}).empty());
}

TEST(PrintLayout, RulesAndBoxes)
{
    const double col = 25.4 / 15;
    const double line = 25.4 / 6;
    const auto pages = layOut({"ST 011001", "HL 0150010518500000000000000000000", "VL 010000200040050",
                               "BX 0010001002000010051", "HL 0150010500000000000000000000000", "ED "});
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].lines.size(), 3u); // the rule of length 0 draws nothing
    const LaidLine& hl = pages[0].lines[0];
    EXPECT_DOUBLE_EQ(hl.x1Mm, 15 * col);
    EXPECT_DOUBLE_EQ(hl.x2Mm, 200 * col);
    EXPECT_DOUBLE_EQ(hl.y1Mm, 10.5 * line);
    EXPECT_DOUBLE_EQ(hl.y2Mm, 10.5 * line);
    EXPECT_DOUBLE_EQ(hl.thicknessMm, 0);
    const LaidLine& vl = pages[0].lines[1];
    EXPECT_DOUBLE_EQ(vl.x1Mm, 10 * col);
    EXPECT_DOUBLE_EQ(vl.y2Mm, 6 * line);
    EXPECT_DOUBLE_EQ(vl.thicknessMm, 0.5);
    const LaidLine& bx = pages[0].lines[2];
    EXPECT_EQ(bx.kind, LaidLine::Kind::Box);
    EXPECT_DOUBLE_EQ(bx.x2Mm, 21 * col);
    EXPECT_DOUBLE_EQ(bx.y2Mm, 2 * line);
    EXPECT_EQ(bx.style, LaidLine::Style::Dashed);
}

// Paper A3 replaces ST's B4 but keeps its landscape, so the width is 420 mm. The cpi of 20
// overrides CR's 15 for x while the lpi stays 6, and the offsets reach the format unchanged.
TEST(PrintLayout, SettingsReplacePaperPitchAndOffsets)
{
    PrintOverrides o;
    o.paper = QStringLiteral("A3");
    o.cpi = 20;
    o.offsetXMm = 1.5;
    o.offsetYMm = -2;
    const auto pages = layOut({"ST 011001", "CR 15063", "TE 0100001031100100x", "ED "}, o);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].format.paper, "A3");
    EXPECT_TRUE(pages[0].format.landscape); // kept from ST
    EXPECT_DOUBLE_EQ(pages[0].format.widthMm, 420);
    EXPECT_DOUBLE_EQ(pages[0].format.lpi, 6);
    EXPECT_DOUBLE_EQ(pages[0].texts[0].xMm, 10 * 25.4 / 20);
    EXPECT_DOUBLE_EQ(pages[0].format.offsetXMm, 1.5);
    EXPECT_DOUBLE_EQ(pages[0].format.offsetYMm, -2);
}

} // namespace
