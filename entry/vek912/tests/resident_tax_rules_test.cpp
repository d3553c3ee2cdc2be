/*
 * Table-driven checks of the rule helpers: place codes split and join back, the June-to-May field
 * order with each month's control, column and label, the display class with and without a home
 * prefecture, and zero-padded list codes.
 */
#include "resident_tax_rules.h"

#include <gtest/gtest.h>

namespace {

using vek::Amount;
using namespace vek912;

TEST(PlaceCode, SplitAndJoin)
{
    struct Case {
        std::int64_t code;
        PlaceCode place;
    } cases[] = {
        {13105, {13, 105}}, {1005, {1, 5}}, {27201, {27, 201}}, {8201, {8, 201}},
        {47999, {47, 999}}, {0, {0, 0}},    {-5, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitPlaceCode(Amount::fromInt(c.code)), c.place) << c.code;
        // Join is checked only for positive codes, because 0 and -5 both split to {0, 0} and
        // cannot round-trip.
        if (c.code > 0) {
            EXPECT_EQ(joinPlaceCode(c.place.prefecture, c.place.municipality), Amount::fromInt(c.code)) << c.code;
        }
    }
}

TEST(MonthlyAmounts, JuneToMayWithTheirFields)
{
    const vek::FieldTable fields = minzeiFields();
    ASSERT_EQ(fields.size(), 12u);
    struct Case {
        int month;
        int index;
        const char* control;
        const char* column;
        const char* label;
    } cases[] = {
        {6, 0, "numMinzei6", "MINZEI_06", "６月"},     {7, 1, "numMinzei7", "MINZEI_07", "７月"},
        {12, 6, "numMinzei12", "MINZEI_12", "１２月"}, {1, 7, "numMinzei1", "MINZEI_01", "１月"},
        {5, 11, "numMinzei5", "MINZEI_05", "５月"},
    };
    for (const Case& c : cases) {
        // ASSERT, so that a wrong index stops the test before it is used to index the table.
        ASSERT_EQ(minzeiIndex(c.month), c.index) << c.month;
        const vek::FieldSpec& spec = fields[static_cast<std::size_t>(c.index)];
        EXPECT_STREQ(spec.control, c.control);
        EXPECT_STREQ(spec.column, c.column);
        EXPECT_STREQ(spec.label, c.label);
        // Every amount box shares one mask and one length of 8.
        EXPECT_STREQ(spec.mask, "-#,###");
        EXPECT_EQ(spec.length, 8);
    }
    // Every month once.
    for (int m = 1; m <= 12; ++m) {
        // Every calendar month maps to the column with its own two-digit number, so no month is
        // lost or doubled.
        EXPECT_EQ(QString::fromLatin1(fields[static_cast<std::size_t>(minzeiIndex(m))].column),
                  QStringLiteral("MINZEI_%1").arg(m, 2, 10, QLatin1Char('0')));
    }
    // Months outside 1 to 12 give -1 rather than a position.
    EXPECT_EQ(minzeiIndex(0), -1);
    EXPECT_EQ(minzeiIndex(13), -1);
}

TEST(DisplayClass, HomePrefectureFirstElseOutside)
{
    EXPECT_EQ(displayClass(27, 27), 0);
    EXPECT_EQ(displayClass(13, 27), 1);
    EXPECT_EQ(displayClass(27, std::nullopt), 1); // no home set: every municipality is outside
    // Without a home prefecture, even prefecture 0 counts as outside.
    EXPECT_EQ(displayClass(0, std::nullopt), 1);
}

TEST(ListCodes, TwoAndThreeDigits)
{
    EXPECT_EQ(prefectureCodeText(8), QStringLiteral("08"));
    EXPECT_EQ(prefectureCodeText(27), QStringLiteral("27"));
    EXPECT_EQ(municipalityCodeText(5), QStringLiteral("005"));
    EXPECT_EQ(municipalityCodeText(105), QStringLiteral("105"));
}

} // namespace
