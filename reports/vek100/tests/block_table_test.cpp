/*
 * Checks the command-line pay kind, which block slots are listed for a pay kind, and the texts of
 * the block list items, each case against an expected value.
 */
#include "block_table.h"
#include "pay_kind.h"

#include <gtest/gtest.h>

namespace vek100 {
namespace {

TEST(PayKind, OnlyTheExactCommandLines)
{
    EXPECT_EQ(payKindOf({u"1"_qs}), std::optional<std::int16_t>(1));
    EXPECT_EQ(payKindOf({u"4"_qs}), std::optional<std::int16_t>(4));
    EXPECT_EQ(payKindOf({u"14"_qs}), std::optional<std::int16_t>(14));
    // Refused: no argument, blanks around the digit, a switch, two arguments (the joined "1 4" is
    // not "14"), the reversed "41", an unknown kind and a trailing character.
    for (const QStringList& refused : {QStringList{}, QStringList{u""_qs}, QStringList{u" 1"_qs}, QStringList{u"1 "_qs},
                                       QStringList{u"/X"_qs}, QStringList{u"1"_qs, u"/X"_qs}, QStringList{u"41"_qs},
                                       QStringList{u"2"_qs}, QStringList{u"1"_qs, u"4"_qs}, QStringList{u"1@"_qs}}) {
        EXPECT_FALSE(payKindOf(refused).has_value()) << refused.join(u'|').toStdString();
    }
}

TEST(BlockList, WhichSlotsAreListed)
{
    struct Case {
        BlockSlot slot;
        std::int16_t payKind;
        bool listed;
    } cases[] = {
        {{4001, 3, 1}, 1, true},   {{4001, 3, 1}, 4, false}, {{4001, 3, 1}, 14, true},  {{4001, 3, 4}, 4, true},
        {{4001, 3, 4}, 14, true},  {{4001, 3, 4}, 1, false}, {{4001, 3, 2}, 14, false}, {{4001, 3, 3}, 14, false},
        {{4001, 3, 5}, 14, false}, {{0, 3, 1}, 1, false},    {{0, 0, 4}, 14, false},
    };
    // A slot is listed only with a nonzero first department and a pay type of the kind: type 1 for
    // kinds 1 and 14, type 4 for kinds 4 and 14; types 2, 3 and 5 never.
    for (const Case& c : cases) {
        EXPECT_EQ(isListed(c.slot, c.payKind), c.listed)
            << c.slot.firstDepartment << ' ' << c.slot.payType << ' ' << c.payKind;
    }
}

TEST(BlockList, ItemTexts)
{
    const QString name = u"青葉小学校"_qs; // five full-width characters: ten blanks of padding
    const QString pad10 = QString(10, u' ');
    struct Case {
        int block;
        QString firstName;
        int count;
        QString expected;
    } cases[] = {
        {7, name, 1, u"  07  青葉小学校"_qs},
        {7, name, 0, u"  07  青葉小学校"_qs},
        {7, name, 2, u"  07  青葉小学校"_qs + pad10 + u" 他\u3000１校"_qs},
        {7, name, 3, u"  07  青葉小学校"_qs + pad10 + u" 他\u3000２校"_qs},
        {12, name, 12, u"  12  青葉小学校"_qs + pad10 + u" 他１１校"_qs},
        // A missing department: an empty name with the padding of no characters.
        {3, QString(), 4, u"  03  "_qs + QString(20, u' ') + u" 他\u3000３校"_qs},
        // Ten characters fill the field; a longer name gets no padding at all.
        {45, u"一二三四五六七八九十"_qs, 2, u"  45  一二三四五六七八九十 他\u3000１校"_qs},
        {45, u"一二三四五六七八九十壱"_qs, 2, u"  45  一二三四五六七八九十壱 他\u3000１校"_qs},
    };
    // Counts 0 and 1 add nothing. Count n adds the n - 1 other departments in full-width digits,
    // with an ideographic space before a single digit; count 12 gives "他１１校".
    for (const Case& c : cases) {
        EXPECT_EQ(blockItemText(c.block, blockDepartmentText(c.firstName, c.count)), c.expected)
            << c.block << ' ' << c.count;
    }
}

TEST(BlockItemText, PayKind14MarksThePayTypeOthersDoNot)
{
    const QString department = u"青葉小学校"_qs;
    struct Case {
        std::int16_t payType;
        std::int16_t payKind;
        QString expected;
    } cases[] = {
        {1, 14, u"  07  月例  青葉小学校"_qs},
        {4, 14, u"  07  追給  青葉小学校"_qs},
        {1, 1, u"  07  青葉小学校"_qs},
        {4, 4, u"  07  青葉小学校"_qs},
    };
    // Only kind 14 puts in the mark, 月例 for pay type 1 and 追給 for pay type 4, followed by two
    // blanks before the department.
    for (const Case& c : cases) {
        BlockSlot slot;
        slot.firstDepartment = 1;
        slot.departmentCount = 1;
        slot.payType = c.payType;
        EXPECT_EQ(blockItemText(7, slot, c.payKind, department), c.expected) << c.payType << ' ' << c.payKind;
    }
}

} // namespace
} // namespace vek100
