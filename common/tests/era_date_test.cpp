// Era dates on the loaded name-table rows, and the era formats of the reports.

#include "era_date.h"
#include "name_table.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

struct FormatCase {
    const char* format;
    const char* mode;
    const char* suffix;
    const char* expected;
};

// The split on the rows already loaded: the era of the date and its relative date.
TEST(EraDateOnLoadedRows, AroundEachStart)
{
    resetNameTable();
    NameTableState& s = nameTable();
    const char* names[] = {"昭和  ", "平成  ", "令和  "};
    const int starts[] = {19261225, 19890108, 20190501};
    for (int row = 1; row <= 3; ++row) {
        s.gNenKJ[row] = QString::fromUtf8(names[row - 1]);
        s.gNenKB[row] = QString(QChar(u"SHR"[row - 1]));
        s.gNenST[row] = Amount::fromInt(starts[row - 1]);
    }
    const struct {
        int date, relative;
        const char* letter;
    } cases[] = {{19890107, 640107, "S"}, {19890108, 10108, "H"}, {20190430, 310430, "H"}, {20190501, 10501, "R"}};
    for (const auto& c : cases) {
        EXPECT_EQ(prfEraDateOnLoadedRows(Amount::fromInt(c.date)), Amount::fromInt(c.relative)) << c.date;
        EXPECT_EQ(s.gWarekiKB, QString::fromLatin1(c.letter)) << c.date;
    }
    EXPECT_EQ(prfEraFormat("JYM", "DSP", "B"), QStringLiteral("令和 1年 5月分"));
    resetNameTable();
}

// Era-relative date 10601, a two-character era name and the letter L.
TEST(EraFormat, EveryCodeModeAndSuffix)
{
    resetNameTable();
    NameTableState& s = nameTable();
    s.gWarekiKJ = "NN    ";
    s.gWarekiKB = "L";
    s.gWarekiYMD = Amount::fromInt(10601);

    const FormatCase cases[] = {
        {"JYMD", "DSP", "", "NN 1年 6月 1日"},
        {"JYMD", "PRT", "", "NN  1 年  6 月  1 日"},
        {"JYMD", "", "", "NN 01 年 06 月 01 日"},
        {"JYM", "DSP", "", "NN 1年 6月"},
        {"JYM", "", "B", "NN 01 年 06 月分"},
        {"JY", "DSP", "NB", "NN 1年度分"},
        {"JY", "x", "", "NN 01 年"},
        {"KYMD", "", "", "L01.06.01"},
        {"YMD", "PRT", "", "01. 6.01"}, // blanking follows the mode whatever the code
        {"JYMD", "PRT1", "", "NN  1 年 06 月 01 日"},
        {"YMD", "PRT1", "", " 1. 6.01"},
        {"YMD", "", "", "01.06.01"},
        {"KYM", "", "", "L 01.06"},
        {"KY", "", "", "L 01"},
        {"YM", "", "B", "01年06月分"},
        {"MD", "", "", "06.01"},
        {"J", "DSP", "", "NN"},
        {"Y", "", "", "01"},
        {"M", "", "", "06"},
        {"D", "", "", "01"},
        {"D", "PRT1", "", " 1"},
        {"jymd", "DSP", "", ""}, // codes are case-sensitive
        {"XYZ", "", "", ""},
        {"XYZ", "", "B", "分"},
        {"XYZ", "", "NB", "度分"},
        {"YM", "", "b", "01年06月"},
        {"JYMD", "dsp", "", "NN 01 年 06 月 01 日"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(prfEraFormat(c.format, c.mode, c.suffix), QString(c.expected))
            << c.format << "/" << c.mode << "/" << c.suffix;
    }

    // Two-digit years and a long era name: positions count characters.
    s.gWarekiKJ = "平成    ";
    s.gWarekiYMD = Amount::fromInt(311230);
    EXPECT_EQ(prfEraFormat("JYMD", "DSP", ""), "平成31年12月30日");
    EXPECT_EQ(prfEraFormat("JYMD", "PRT", ""), "平成 31 年 12 月 30 日");
    resetNameTable();
}

} // namespace
