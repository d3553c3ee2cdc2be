/*
 * Checks the layout of GKSYKEI.csv: 74 names, the first and the last, NENFUS at index 39 (column
 * 40, read by the import), and the text columns SYOZOK and KGOKYU.
 */
#include "result_columns.h"

#include <gtest/gtest.h>

namespace vek810 {
namespace {

TEST(ResultColumns, SeventyFourFieldsWithTheTwoTextColumns)
{
    ASSERT_EQ(resultColumns().size(), 74);
    ASSERT_EQ(resultColumns().size(), kResultColumnCount);
    EXPECT_EQ(resultColumns().first(), QStringLiteral("SYOKCD"));
    EXPECT_EQ(resultColumns()[39], QStringLiteral("NENFUS"));
    EXPECT_EQ(resultColumns().last(), QStringLiteral("MINZEI"));
    EXPECT_EQ(resultColumns()[4], QStringLiteral("SYOZOK"));
    EXPECT_EQ(resultColumns()[6], QStringLiteral("KGOKYU"));
    // isTextColumn counts from 1, so index 4 is column 5.
    EXPECT_TRUE(isTextColumn(5));
    EXPECT_TRUE(isTextColumn(7));
    EXPECT_FALSE(isTextColumn(1));
}

} // namespace
} // namespace vek810
