// Era dates of the entry controls: typed texts read, values shown and edited.

#include "era_calendar.h"

#include <gtest/gtest.h>

using namespace vek;

TEST(EraCalendar, ValueOfTypedTexts)
{
    EraCalendar cal;
    struct Case {
        const char* text;
        DateKind kind;
        std::int64_t value;
    };
    // By kind, a value is yyyymmdd, yyyymm or yyyy; a blank text gives 0, and a text that makes no
    // valid date gives -1. Digits without an era letter are read in the newest era, so 060229 is
    // the sixth year of the newest era, 20240229.
    const Case cases[] = {
        {"", DateKind::Date, 0},
        {"   ", DateKind::Date, 0},
        {"20240229", DateKind::Date, 20240229},
        {"20230229", DateKind::Date, -1},
        {"R060229", DateKind::Date, 20240229},
        {"r060229", DateKind::Date, 20240229},
        {"060229", DateKind::Date, 20240229}, // the newest era
        {"H310430", DateKind::Date, 20190430},
        {"令和6年2月29日", DateKind::Date, 20240229},
        {"令和 6年 2月29日", DateKind::Date, 20240229}, // the shown form reads back
        {"令和元年5月1日", DateKind::Date, 20190501},
        {"R6.2.29", DateKind::Date, 20240229},
        {"2024/2/29", DateKind::Date, 20240229},
        {"２０２４０２２９", DateKind::Date, 20240229}, // full-width digits
        {"Ｒ０６０２２９", DateKind::Date, 20240229},
        {"20241301", DateKind::Date, -1},
        {"R000101", DateKind::Date, -1}, // era year 0
        {"X060229", DateKind::Date, -1}, // unknown era letter
        {"2024022", DateKind::Date, -1},
        {"abc", DateKind::Date, -1},
        {"202402", DateKind::YearMonth, 202402},
        {"R0602", DateKind::YearMonth, 202402},
        {"0602", DateKind::YearMonth, 202402},
        {"R6.13", DateKind::YearMonth, -1},
        {"202400", DateKind::YearMonth, -1},
        {"2024", DateKind::Year, 2024},
        {"R06", DateKind::Year, 2024},
        {"6", DateKind::Year, 2024},
        {"H1", DateKind::Year, 1989},
        {"令和元年", DateKind::Year, 2019},
        {"202", DateKind::Year, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDateEntry(QString::fromUtf8(c.text), c.kind, cal), c.value) << c.text;
    }
}

TEST(EraCalendar, ShownTextsFollowTheEraOfTheDate)
{
    EraCalendar cal;
    // Year, month and day are padded to two places with a space, and a date before the first era
    // shows its western year.
    EXPECT_EQ(displayDateEntry(20240229, DateKind::Date, cal), QString("令和 6年 2月29日"));
    EXPECT_EQ(displayDateEntry(20190430, DateKind::Date, cal), QString("平成31年 4月30日"));
    EXPECT_EQ(displayDateEntry(20190501, DateKind::Date, cal), QString("令和 1年 5月 1日"));
    EXPECT_EQ(displayDateEntry(18500101, DateKind::Date, cal), QString("1850年 1月 1日"));
    EXPECT_EQ(displayDateEntry(201904, DateKind::YearMonth, cal), QString("平成31年 4月"));
    EXPECT_EQ(displayDateEntry(2019, DateKind::Year, cal), QString("令和 1年"));
    // A reference date of 20190401 shows the year 2019 in the era that date falls in.
    EXPECT_EQ(displayDateEntry(2019, DateKind::Year, cal, 20190401), QString("平成31年"));
    EXPECT_EQ(displayDateEntry(0, DateKind::Date, cal), QString());

    // Every edit text reads back as its value.
    for (std::int64_t v : {20240229LL, 20190430LL, 19890107LL, 19890108LL, 18500101LL}) {
        EXPECT_EQ(parseDateEntry(editDateEntry(v, DateKind::Date, cal), DateKind::Date, cal), v) << v;
    }
    EXPECT_EQ(editDateEntry(20240229, DateKind::Date, cal), QString("R060229"));
    EXPECT_EQ(editDateEntry(202404, DateKind::YearMonth, cal), QString("R0604"));
}

TEST(EraCalendar, TheRegisteredNewestEraTakesOver)
{
    EraCalendar cal;
    // An era starting 20300101 becomes the newest, so bare digits 020101 read as its second year,
    // 20310101.
    ASSERT_TRUE(cal.registerNewest("新元", "N", 20300101));
    EXPECT_EQ(displayDateEntry(20300101, DateKind::Date, cal), QString("新元 1年 1月 1日"));
    EXPECT_EQ(displayDateEntry(20291231, DateKind::Date, cal), QString("令和11年12月31日"));
    EXPECT_EQ(parseDateEntry("020101", DateKind::Date, cal), 20310101) << "bare era digits are the newest era";

    // A full-width letter in the name table is the letter typed.
    EraCalendar wide;
    ASSERT_TRUE(wide.registerNewest("令和", "Ｒ", 20190501));
    EXPECT_EQ(parseDateEntry("R060229", DateKind::Date, wide), 20240229);
    EXPECT_EQ(parseDateEntry(editDateEntry(20240229, DateKind::Date, wide), DateKind::Date, wide), 20240229);

    EraCalendar replaced;
    ASSERT_TRUE(replaced.registerNewest("令和", "R", 20190501));
    // Registering an existing era again with its own start replaces it, so the count stays at
    // five; a zero start or an impossible date is refused.
    EXPECT_EQ(replaced.eras().size(), 5u);
    EXPECT_FALSE(replaced.registerNewest("x", "X", 0));
    EXPECT_FALSE(replaced.registerNewest("x", "X", 20230229));
}
