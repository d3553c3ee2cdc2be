/*
 * Checks the three file layouts: the management file's 32 columns with its text and amount
 * columns, the staff file's 73 columns with slot and month fields at their built positions, and
 * the department file's two columns.
 */
#include "master_files.h"

#include <gtest/gtest.h>

namespace vek980 {
namespace {

TEST(MasterFilesTest, LayoutsOfTheThreeFiles)
{
    const MasterFileLayout& kanri = masterFileLayout(Master::Management);
    EXPECT_EQ(kanri.file, u"SKKANRI.CSV");
    ASSERT_EQ(kanri.columns.size(), 32);
    EXPECT_EQ(kanri.columns[0].field, u"Key");
    EXPECT_TRUE(kanri.columns[0].text);
    EXPECT_TRUE(kanri.columns[19].text); // ZFHAITO
    EXPECT_TRUE(kanri.columns[25].text); // ZFSAI
    EXPECT_EQ(kanri.columns[26].field, u"TOKTAN_01");
    EXPECT_FALSE(kanri.columns[26].text) << "unit prices are amounts";
    const MasterFileLayout& staff = masterFileLayout(Master::Staff);
    EXPECT_EQ(staff.file, u"SKSYOKU.CSV");
    ASSERT_EQ(staff.columns.size(), 73);
    // The slots follow the 26 fixed fields: HATJIU_01 is at 26, HATSYO_08 at 26 + 7 × 4 + 3 = 57,
    // KENSHICD at 59 and MINZEI_01 at 60 + 7 = 67.
    EXPECT_EQ(staff.columns[26].field, u"HATJIU_01");
    EXPECT_EQ(staff.columns[29].field, u"HATSYO_01");
    EXPECT_EQ(staff.columns[57].field, u"HATSYO_08");
    EXPECT_EQ(staff.columns[59].field, u"KENSHICD");
    EXPECT_EQ(staff.columns[60].field, u"MINZEI_06");
    EXPECT_EQ(staff.columns[67].field, u"MINZEI_01");
    EXPECT_EQ(staff.columns[72].field, u"DSPKBN");
    EXPECT_EQ(masterFileLayout(Master::Department).file, u"SKSYOZK.CSV");
    EXPECT_EQ(masterFileLayout(Master::Department).columns.size(), 2);
}

} // namespace
} // namespace vek980
