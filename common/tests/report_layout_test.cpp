/*
 * Checks the report cursor and the office short names. start sets the origin column and line and
 * resets the line and page counters. A new line advances y and sends the column back to the start.
 * Office names come out in fixed spaced forms.
 */
#include "office_short_name.h"
#include "report_layout.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(ReportLayoutTest, ColumnsFollowFromWidthsAndGaps)
{
    ReportLayout pos;
    pos.start(20, 2, 35);
    EXPECT_EQ(pos.x, Amount::fromInt(20));
    EXPECT_EQ(pos.y, Amount::fromInt(2));
    pos.prsNewLine(1);
    EXPECT_EQ(pos.y, Amount::fromInt(3));
    // Each column starts after the previous one's width and its own gap.
    EXPECT_EQ(pos.prfNextColumn(7, 1), 21);
    // From 21, the previous width 7 plus gap 4 gives 32. Then 32+16+5=53 and 53+10+0=63. A zero
    // width adds nothing, so 63+0+1=64.
    EXPECT_EQ(pos.prfNextColumn(16, 4), 32);
    EXPECT_EQ(pos.prfNextColumn(10, 5), 53);
    EXPECT_EQ(pos.prfNextColumn(0, 0), 63);
    EXPECT_EQ(pos.prfNextColumn(8, 1), 64);
    // A new line forgets the last width.
    pos.prsNewLine(0);
    EXPECT_EQ(pos.y, Amount::fromInt(3));
    // A new line of 0 leaves y at 3, and the column counts from the start x again: 20 plus gap 123
    // is 143.
    EXPECT_EQ(pos.prfNextColumn(8, 123), 143);
    pos.prsLineCountUp();
    pos.prsPageCountUp();
    EXPECT_EQ(pos.lineCounter, 1);
    EXPECT_EQ(pos.pageNumber, 2);
    pos.start(4, 5, 0);
    EXPECT_EQ(pos.lineCounter, 0);
    EXPECT_EQ(pos.pageNumber, 1);
    EXPECT_EQ(pos.x, Amount::fromInt(4));
}

TEST(OfficeShortNameTest, EveryNameBecomesThreeCharacters)
{
    const struct {
        const char16_t* name;
        const char16_t* shortName;
    } cases[] = {
        {u"北", u"　北　"},       {u"北部", u"北　部"},       {u"北部局", u"北部局"},
        {u"北部事務所", u"北　部"}, {u"  南部  ", u"南　部"},   {u"", u"　"},
        {u"   ", u"　"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(financeOfficeShortName(QString::fromUtf16(c.name)), QString::fromUtf16(c.shortName))
            << QString::fromUtf16(c.name).toStdString();
    }
}

} // namespace
} // namespace vek
