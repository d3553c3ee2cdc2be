/*
 * Checks the pay-type and month rules of the payment entry screen. They cover which fields
 * fieldOpen leaves open, which frames inputLayout switches on, how year-months are read, when the
 * class list and the March caption apply, and the order in which checkKey reports a bad key. The
 * field test is parameterized: each case lists the fields that must be closed and the four totals
 * are added to it. Every other field must be open, so a field opened or closed by mistake fails
 * under its control name.
 */
#include "pay_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace vek900 {
namespace {

using vek::Amount;
using vek::index;
using vek::kPayFieldCount;
using vek::PayField;
using F = PayField;

// Builds a year-month such as 201912 as an Amount, the form the month rules read.
Amount ym(int v)
{
    return Amount::fromInt(v);
}

// The four computed totals, closed in every pay type and month the suite checks.
std::set<PayField> always_closed()
{
    return {F::Ssikyu, F::Kougok, F::Sasihk, F::Kazeig};
}

struct OpenCase {
    int payType;
    int month;
    std::set<PayField> closed; // besides the totals
};

class FieldOpenTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(FieldOpenTest, OpensExactlyTheFieldsOfThePayTypeAndMonth)
{
    const OpenCase& c = GetParam();
    // merge moves the totals into the copy, and any field not in the result is expected open.
    std::set<PayField> closed = c.closed;
    closed.merge(always_closed());
    for (const PayFieldInfo& info : payFields()) {
        EXPECT_EQ(fieldOpen(info.field, c.payType, c.month), !closed.count(info.field))
            << info.control << " pay type " << c.payType << " month " << c.month;
    }
}

// Closed for pay types 1 and 4 in every month checked; Nenfus is added below for the months other
// than December.
const std::set<PayField> kMonthlyClosed = {F::Kimatu, F::Kinben, F::Kmchiiki, F::Kbchiiki, F::Zenkaz, F::Kmkbdt,
                                           F::Zeirit, F::Fsinsu, F::Kmmm,     F::Kmdd,     F::Kbmm,   F::Kbdd};

// Copies the set and adds the extra fields to the copy.
std::set<PayField> with(std::set<PayField> s, std::initializer_list<PayField> more)
{
    s.insert(more);
    return s;
}

// Closed for pay types 2 and 5 in every month checked: the monthly items, Nenfus and the fields
// listed, plus every field placed in the Kaisu frame.
std::set<PayField> bonusClosed()
{
    std::set<PayField> s = {F::Chiiki, F::Ktokub, F::Tukink, F::Tukinh, F::Jyukyo, F::Hekici, F::Hekjun, F::Tokgyo,
                            F::Tansin, F::Syukuk, F::Syukuh, F::Kisyuk, F::Kisyuh, F::Zangyo, F::Tagaku, F::Jidout,
                            F::Kyujit, F::Nenfus, F::Nhbnsi, F::Nhbnbo, F::Ntbnsi, F::Ntbnbo};
    for (const PayFieldInfo& info : payFields()) {
        if (info.frame == PayFrame::Kaisu) {
            s.insert(info.field); // the counts frame stays closed
        }
    }
    return s;
}

// Pay types 1 and 4 open Nenfus only in December, since April and November close it. Pay types 2
// and 5 close the same set in June, December and March. Pay type 3 in December opens everything
// but the totals.
INSTANTIATE_TEST_SUITE_P(PayTypes, FieldOpenTest,
                         ::testing::Values(OpenCase{1, 4, with(kMonthlyClosed, {F::Nenfus})},
                                           OpenCase{1, 12, kMonthlyClosed},
                                           OpenCase{4, 11, with(kMonthlyClosed, {F::Nenfus})},
                                           OpenCase{4, 12, kMonthlyClosed}, OpenCase{2, 6, bonusClosed()},
                                           OpenCase{2, 12, bonusClosed()}, OpenCase{5, 3, bonusClosed()},
                                           OpenCase{3, 12, {}}));

TEST(InputLayoutTest, KeyEntryOpensOnlyTheKeyFrame)
{
    // Pay type 0 is key entry: only the key frame is enabled and the per-field off set is empty,
    // yet fieldOpen still closes every field.
    const InputLayout l = inputLayout(0, 12);
    EXPECT_EQ(l.keyFrame, true);
    EXPECT_EQ(l.teate, false);
    EXPECT_EQ(l.kaisu, false);
    EXPECT_EQ(l.kojyo, false);
    EXPECT_EQ(l.etc, false);
    EXPECT_TRUE(l.fieldsOff.none());
    for (const PayFieldInfo& info : payFields()) {
        EXPECT_FALSE(fieldOpen(info.field, 0, 12)) << info.control;
    }
}

TEST(InputLayoutTest, ABonusLeavesTheCountsFrameAsItWasAndAnUnknownModeReopensTheKeyFrame)
{
    // An empty kaisu leaves the counts frame in whatever state it had.
    EXPECT_FALSE(inputLayout(2, 6).kaisu.has_value());
    EXPECT_EQ(inputLayout(2, 6).keyFrame, false);
    // A pay type outside the known ones turns the key frame back on, as key entry does.
    const InputLayout other = inputLayout(9, 6);
    EXPECT_EQ(other.keyFrame, true);
    EXPECT_FALSE(other.teate || other.kaisu || other.kojyo || other.etc);
}

TEST(MonthTest, MonthPartAndDefault)
{
    // monthOf takes the last two digits of a year-month, and an empty value gives 0.
    EXPECT_EQ(monthOf(ym(201912)), 12);
    EXPECT_EQ(monthOf(ym(202003)), 3);
    EXPECT_EQ(monthOf(Amount()), 0);
    // monthOrDefault falls back to the default for an empty value or −1 and otherwise keeps the
    // given year-month.
    EXPECT_EQ(monthOrDefault(Amount(), ym(201910)), ym(201910));
    EXPECT_EQ(monthOrDefault(ym(-1), ym(201910)), ym(201910));
    EXPECT_EQ(monthOrDefault(ym(201906), ym(201910)), ym(201906));
}

TEST(ClassListTest, FollowsThePayType)
{
    // The class list is enabled only for pay type 1, and an unknown pay type yields no answer
    // rather than false.
    EXPECT_EQ(classListEnabled(1), true);
    for (int t : {2, 3, 4, 5}) {
        EXPECT_EQ(classListEnabled(t), false) << t;
    }
    EXPECT_FALSE(classListEnabled(std::nullopt).has_value());
}

TEST(MarchRuleTest, OnlyBonusRecordsOfMarch)
{
    // Only pay types 2 and 5 in month 3 count as a March bonus; with no pay type there is none.
    EXPECT_TRUE(isMarchBonus(2, 3));
    EXPECT_TRUE(isMarchBonus(5, 3));
    EXPECT_FALSE(isMarchBonus(5, 4));
    EXPECT_FALSE(isMarchBonus(1, 3));
    EXPECT_FALSE(isMarchBonus(std::nullopt, 3));
    // diligenceCaption picks the label of the Kinben box, which holds an increase or decrease in
    // March bonus records.
    EXPECT_EQ(diligenceCaption(true), QStringLiteral("増減額"));
    EXPECT_EQ(diligenceCaption(false), QStringLiteral("勤勉手当"));
}

// One key check: the entry, the control expected to get focus (or nullopt when the key passes) and
// the expected message.
struct KeyCase {
    const char* name;
    KeyEntry key;
    std::optional<KeyControl> focus; // nullopt: the key passes
    const char* text;
};

// KeyEntry members in order are staff chosen, year-month, pay type, department chosen and class
// chosen. full sets staff and department and, unless told otherwise, the class.
KeyEntry full(int payType, int yearMonth, bool cls = true)
{
    return KeyEntry{true, ym(yearMonth), payType, true, cls};
}

class KeyCheckTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCheckTest, FirstFailingCheckWins)
{
    const KeyCase& c = GetParam();
    // checkKey returns only the first failing check, so later gaps in the entry do not change the
    // result.
    const std::optional<KeyProblem> p = checkKey(c.key);
    ASSERT_EQ(p.has_value(), c.focus.has_value()) << c.name;
    if (p) {
        EXPECT_EQ(p->focus, *c.focus) << c.name;
        EXPECT_EQ(p->text, QString::fromUtf8(c.text)) << c.name;
        // Every key problem becomes the same kind of message, with an exclamation icon, an OK
        // button and the screen's title; only the text differs.
        const vek::Message m = keyProblemMessage(*p);
        EXPECT_EQ(m.icon, vek::MsgIcon::Exclamation);
        EXPECT_EQ(m.buttons, vek::MsgButtons::Ok);
        EXPECT_EQ(m.title, QStringLiteral("給与支払データ入力"));
    }
}

// Checks run in this order: staff, year-month, pay type, the pay type's month rule, department,
// then class. An empty year-month and −1 both count as not entered. Pay type 2 accepts only months
// 6 and 12, and pay type 3 only 12. The month rule fires before a missing department. Only pay
// type 1 needs a class, and types 4 and 5 pass in every month checked, March included.
INSTANTIATE_TEST_SUITE_P(
    Checks, KeyCheckTest,
    ::testing::Values(KeyCase{"nothing chosen", KeyEntry{}, KeyControl::Staff, "職員コードが選択されていません。"},
                      KeyCase{"no staff, rest complete", KeyEntry{false, ym(201912), 1, true, true}, KeyControl::Staff,
                              "職員コードが選択されていません。"},
                      KeyCase{"no month", KeyEntry{true, Amount(), 1, false, false}, KeyControl::Month,
                              "支給年月が入力されていません。"},
                      KeyCase{"invalid month", KeyEntry{true, ym(-1), 1, true, true}, KeyControl::Month,
                              "支給年月が入力されていません。"},
                      KeyCase{"no pay type", KeyEntry{true, ym(201912), std::nullopt, false, false},
                              KeyControl::PayType, "給与種別が選択されていません。"},
                      KeyCase{"bonus in July", full(2, 201907, false), KeyControl::PayType,
                              "期末勤勉の場合 支給年月は(６月,１２月)以外は設定できません。"},
                      KeyCase{"bonus in March", full(2, 202003, false), KeyControl::PayType,
                              "期末勤勉の場合 支給年月は(６月,１２月)以外は設定できません。"},
                      KeyCase{"bonus in June", full(2, 201906, false), std::nullopt, ""},
                      KeyCase{"bonus in December", full(2, 201912, false), std::nullopt, ""},
                      KeyCase{"difference in November", full(3, 201911, false), KeyControl::PayType,
                              "差額手当の場合 支給年月(１２月)以外は設定できません。"},
                      KeyCase{"difference in December", full(3, 201912, false), std::nullopt, ""},
                      KeyCase{"month rule before department", KeyEntry{true, ym(201907), 2, false, false},
                              KeyControl::PayType, "期末勤勉の場合 支給年月は(６月,１２月)以外は設定できません。"},
                      KeyCase{"no department", KeyEntry{true, ym(201907), 1, false, false}, KeyControl::Department,
                              "所属コードが選択されていません。"},
                      KeyCase{"monthly pay without class", full(1, 201907, false), KeyControl::Class,
                              "発令区分が選択されていません。"},
                      KeyCase{"monthly pay with class", full(1, 201907), std::nullopt, ""},
                      KeyCase{"refunds need no class, any month", full(4, 201907, false), std::nullopt, ""},
                      KeyCase{"bonus refund in March", full(5, 202003, false), std::nullopt, ""}));

} // namespace
} // namespace vek900
