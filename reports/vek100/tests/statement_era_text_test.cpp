/*
 * Checks two date helpers with table-driven cases. The first, eraText, turns an era and a
 * six-digit relative date into text, depending on a format code, a mode and a suffix code. The
 * second, gnfDatePart, takes one part out of a date or a processing month. Each failing case
 * reports its input, so a single bad row in either table can be spotted.
 */
#include "statement_era_text.h"

#include "date_part.h"

#include <gtest/gtest.h>

namespace vek100 {
namespace {

using vek::Amount;

// Every eraText case uses the same era: letter "R", the name padded with trailing blanks, and the
// case's date as an Amount. So only the date and the codes vary.
EraValues reiwa(std::int64_t relativeDate)
{
    return {u"R"_qs, u"令和    "_qs, Amount::fromInt(relativeDate)};
}

TEST(StatementEraText, FormatsModesAndSuffixes)
{
    // The date is read as yymmdd. For example, 60401 is read as 06 04 01: year 6, month 4, day 1.
    // The last case shows that only the first six digits of a longer value are used.
    struct Case {
        std::int64_t date;
        const char16_t* format;
        // In the cases, DSP blanks leading zeros and packs the units together, while PRT blanks
        // them and puts spaces around the units. Any other mode, including lowercase "dsp", keeps
        // the zeros. Unknown or lowercase codes give empty text, or only the suffix.
        const char16_t* mode;
        const char16_t* suffix;
        const char16_t* expected;
    } cases[] = {
        // The screen's and the header's processing month.
        {60401, u"JYM", u"DSP", u"B", u"令和 6年 4月分"},
        {60401, u"JYM", u"PRT", u"B", u"令和  6 年  4 月分"},
        {90101, u"JYM", u"PRT", u"B", u"令和  9 年  1 月分"},
        {91201, u"JYM", u"PRT", u"B", u"令和  9 年 12 月分"},
        {61001, u"JYM", u"DSP", u"B", u"令和 6年10月分"},
        {120301, u"JYM", u"DSP", u"", u"令和12年 3月"},
        {120301, u"JYM", u"PRT", u"", u"令和 12 年  3 月"},
        // Spaced form without blanked zeros.
        {60401, u"JYM", u"XXX", u"", u"令和 06 年 04 月"},
        {60401, u"JYMD", u"DSP", u"", u"令和 6年 4月 1日"},
        {60401, u"JYMD", u"PRT", u"", u"令和  6 年  4 月  1 日"},
        {60401, u"JY", u"DSP", u"NB", u"令和 6年度分"},
        {60401, u"JY", u"PRT", u"", u"令和  6 年"},
        // The letter codes: letter, a blank, yy.mm.dd.
        {60401, u"KYMD", u"DSP", u"", u"R  6. 4. 1"},
        {60401, u"KYMD", u"", u"", u"R 06.04.01"},
        {60401, u"KYM", u"", u"", u"R 06.04"},
        {60401, u"KY", u"", u"", u"R 06"},
        // Codes of the shared formatter that this one does not know, and case.
        {60401, u"YMD", u"DSP", u"", u""},
        {60401, u"jym", u"DSP", u"B", u"分"},
        {60401, u"JYM", u"dsp", u"", u"令和 06 年 04 月"},
        {60401, u"JYM", u"DSP", u"b", u"令和 6年 4月"},
        // More than six digits: the first six count.
        {20270101, u"JYM", u"XXX", u"", u"令和 20 年 27 月"},
    };
    // The date, format and mode are streamed on failure, because many cases share the same
    // expected shape.
    for (const Case& c : cases) {
        EXPECT_EQ(eraText(reiwa(c.date), QString::fromUtf16(c.format), QString::fromUtf16(c.mode),
                          QString::fromUtf16(c.suffix)),
                  QString::fromUtf16(c.expected))
            << c.date << ' ' << QString::fromUtf16(c.format).toStdString() << ' '
            << QString::fromUtf16(c.mode).toStdString();
    }
}

// The statements tell December by the month of the processing month (yyyymm).
TEST(StatementDatePart, PartsOfDatesAndMonths)
{
    // A six-digit value is a processing month (yyyymm). An eight-digit value is a full date.
    struct Case {
        std::int64_t date;
        const char16_t* part;
        std::int64_t expected;
    } cases[] = {
        {20261201, u"M", 12},   {20261201, u"m", 12},      {20261201, u"md", 1201}, {20261201, u"Md", 20261201},
        {20261201, u"Y", 2026}, {20261201, u"YM", 202612}, {20261201, u"D", 1},     {20261201, u"YMD", 20261201},
        {202612, u"M", 12},     {202701, u"M", 1},         {202701, u"y", 2027},    {202701, u"x", 202701},
    };
    // In these cases, 202701 with "M" gives 1 and 202612 gives 12, so December is found from a
    // processing month. Lowercase "y" and "m" act like "Y" and "M". The unknown part "x" returns
    // the value unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(vek::gnfDatePart(Amount::fromInt(c.date), QString::fromUtf16(c.part)), Amount::fromInt(c.expected))
            << c.date << ' ' << QString::fromUtf16(c.part).toStdString();
    }
}

} // namespace
} // namespace vek100
