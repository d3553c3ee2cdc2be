/*
 * Checks how a typed code finds an item in a code:name list and which typed characters each code
 * box takes, for the department list and for the staff list.
 */
#include "code_box_find.h"

#include <gtest/gtest.h>

namespace vek900 {
namespace {

TEST(CodeBoxFindTest, DepartmentCodes)
{
    // E4001 appears twice, and the expected index 1 shows that the earlier of the duplicates is
    // found.
    const QStringList items{QStringLiteral("E0012:分校"), QStringLiteral("E4001:第一小学校"),
                            QStringLiteral("E4001:重複"), QStringLiteral("E50031:長い")};
    struct Case {
        const char* typed;
        int index;
    };
    // 4001 finds E4001 without the E. E5003 finds the longer code E50031, yet 400 and 40011 find
    // nothing. A lower-case e and an empty text also find nothing.
    for (const Case& c : {Case{"4001", 1}, Case{"E4001", 1}, Case{"0012", 0}, Case{"40011", -1}, Case{"400", -1},
                          Case{"E5003", 3}, Case{"e4001", -1}, Case{"", -1}}) {
        EXPECT_EQ(findCodeItem(CodeList::Department, items, QString::fromUtf8(c.typed)), c.index) << c.typed;
    }
}

TEST(CodeBoxFindTest, StaffCodesOnSevenCharacters)
{
    const QStringList items{QStringLiteral("0000123:佐藤"), QStringLiteral("1234567:山田")};
    // Staff codes are not padded: 123 fails where 0000123 finds the item.
    EXPECT_EQ(findCodeItem(CodeList::Staff, items, QStringLiteral("123")), -1);
    EXPECT_EQ(findCodeItem(CodeList::Staff, items, QStringLiteral("0000123")), 0);
    EXPECT_EQ(findCodeItem(CodeList::Staff, items, QStringLiteral("1234567")), 1);
    EXPECT_EQ(findCodeItem(CodeList::Staff, items, QStringLiteral("0123")), -1); // no "E" rule here
}

TEST(CodeBoxFindTest, CharactersTheBoxesTake)
{
    // The department box turns e into E and refuses every other letter and full-width digits. The
    // staff box refuses E.
    EXPECT_EQ(codeBoxChar(CodeList::Department, QLatin1Char('e')), QStringLiteral("E"));
    EXPECT_EQ(codeBoxChar(CodeList::Department, QLatin1Char('E')), QStringLiteral("E"));
    EXPECT_EQ(codeBoxChar(CodeList::Staff, QLatin1Char('E')), QString());
    EXPECT_EQ(codeBoxChar(CodeList::Staff, QLatin1Char('7')), QStringLiteral("7"));
    EXPECT_EQ(codeBoxChar(CodeList::Department, QLatin1Char('x')), QString());
    EXPECT_EQ(codeBoxChar(CodeList::Department, QChar(0xFF14)), QString()); // full-width 4
}

} // namespace
} // namespace vek900
