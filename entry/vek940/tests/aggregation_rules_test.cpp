/*
 * Tests the aggregation rules on their own, with no window and no database. aggregationTotals
 * splits the amounts into the 02, 03 and overall totals. teateFields picks the diligence columns
 * by whether the month is March, recordFields and recordKey build the lists used to store and find
 * a record, and nameItems turns ten fixed-width name slots into list items. The helpers n,
 * amounts, nameSlots and texts build the inputs and flatten the outputs, so each case compares
 * plain values.
 */
#include "aggregation_rules.h"

#include "name_table.h"

#include <gtest/gtest.h>

#include <map>

namespace vek940 {
namespace {

using vek::Amount;
using vek::DbValue;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// Builds a vector of kTeateCount amounts and sets only the TeateIndex entries given. The others
// keep the default empty Amount, so each case names just the amounts it cares about.
vek::FieldValues amounts(const std::map<int, std::int64_t>& set)
{
    vek::FieldValues v(kTeateCount);
    for (const auto& [i, value] : set) {
        v[static_cast<std::size_t>(i)] = n(value);
    }
    return v;
}

TEST(AggregationTotals, TableOfCases)
{
    struct Case {
        const char* name;
        std::map<int, std::int64_t> values;
        Totals expected;
    };
    // In these cases Kyuyo, Ktyogk and Styogk feed the 02 total, and every other amount cell,
    // Kinben2 included as signed, feeds 03. In the negative-decrease case 02 is 1000 and 03 is 500
    // + 300 − 800 = 0, so the sum is 1000.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"salary, salary and teacher adjustment make 02",
         {{Kyuyo, 200000}, {Ktyogk, 3000}, {Styogk, 8000}},
         {n(211000), n(0), n(211000)}},
        {"regional allowance of the first row belongs to 03", {{Kyuyo, 100}, {Chiiki, 50}}, {n(100), n(50), n(150)}},
        {"every other amount belongs to 03",
         {{Ktokub, 1},
          {Tukink, 2},
          {Tukinh, 4},
          {Jyukyo, 8},
          {Fuyote, 16},
          {Hekici, 32},
          {Hekjun, 64},
          {Tokgyo, 128},
          {Tansin, 256},
          {Syukuk, 512},
          {Syukuh, 1024},
          {Zangyo, 2048},
          {Tagaku, 4096},
          {Jidou, 8192},
          {Kyujit, 16384},
          {Kimatu, 32768},
          {Kinben1, 65536},
          {Kinben2, 131072}},
         {n(0), n(262143), n(262143)}},
        {"a negative decrease lowers 03 and the sum",
         {{Kyuyo, 1000}, {Kimatu, 500}, {Kinben1, 300}, {Kinben2, -800}},
         {n(1000), n(0), n(1000)}},
        {"a positive decrease raises them", {{Kimatu, 500}, {Kinben2, 800}}, {n(0), n(1300), n(1300)}},
        {"negative amounts", {{Kyuyo, -5}, {Tukink, -7}}, {n(-5), n(-7), n(-12)}},
        {"the totals' own cells are not read", {{Gokei02, 9}, {Gokei03, 9}, {Sogokei, 9}}, {}},
        {"large amounts stay exact",
         {{Kyuyo, 99999999999LL}, {Kimatu, 99999999999LL}},
         {n(99999999999LL), n(99999999999LL), n(199999999998LL)}},
    };
    // All cases share one expectation, so the streamed name tells which case failed.
    for (const Case& c : cases) {
        EXPECT_EQ(aggregationTotals(amounts(c.values)), c.expected) << c.name;
    }
    // Fractions are added exactly.
    vek::FieldValues v(kTeateCount);
    // fromRaw(1) and fromRaw(2) are raw units. Their sum is exactly raw 3, which shows the totals
    // add without rounding.
    v[Kyuyo] = Amount::fromRaw(1);
    v[Chiiki] = Amount::fromRaw(2);
    EXPECT_EQ(aggregationTotals(v).sogokei, Amount::fromRaw(3));
}

TEST(AggregationFields, GridCellsAndDiligenceFieldsByMonth)
{
    // Both layouts keep kTeateCount cells, 22 of them amount boxes, and the same controls; only
    // the diligence columns differ, and those are checked after the loop.
    for (bool march : {false, true}) {
        const vek::FieldTable t = teateFields(march);
        ASSERT_EQ(t.size(), std::size_t{kTeateCount});
        int amountBoxes = 0;
        for (const vek::FieldSpec& s : t) {
            amountBoxes += s.kind == vek::FieldKind::Amount ? 1 : 0;
        }
        EXPECT_EQ(amountBoxes, 22);
        EXPECT_STREQ(t[Chiiki].control, "nu1Chiiki");
        EXPECT_STREQ(t[Ktyogk].label, "給料調整額 ");
        EXPECT_EQ(vek::fieldIndex(t, QStringLiteral("nu1Kinben2")), Kinben2);
        EXPECT_STREQ(t[Sogokei].control, "nu1Sogokei");
        EXPECT_EQ(t[Sogokei].length, 12);
        // Blank2 has an empty control name: a grid slot with no box behind it.
        EXPECT_EQ(t[Blank2].control[0], '\0');
    }
    EXPECT_STREQ(teateFields(false)[Kinben1].column, "KINBEN");
    // Outside March, Kinben2 has no column, so nothing typed there is stored.
    EXPECT_FALSE(teateFields(false)[Kinben2].hasColumn());
    EXPECT_STREQ(teateFields(true)[Kinben1].column, "KMZOGEP");
    EXPECT_STREQ(teateFields(true)[Kinben2].column, "KMZOGEM");

    // Only a yyyymm value whose month is 03 counts as March; April, December and zero do not.
    EXPECT_TRUE(isMarch(n(202503)));
    EXPECT_FALSE(isMarch(n(202504)));
    EXPECT_FALSE(isMarch(n(202412)));
    EXPECT_FALSE(isMarch(n(0)));
}

TEST(AggregationFields, StoreWritesKeysHeadCountAmountsThenTheMonthsDiligenceFields)
{
    // Sogokei is given a value only to show that a total cell in the input never appears among the
    // stored columns.
    const vek::FieldValues teate = amounts({{Kyuyo, 1}, {Kimatu, 2}, {Kinben1, 3}, {Kinben2, -4}, {Sogokei, 2}});
    auto names = [](const vek::RecordFields& f) {
        QStringList l;
        for (const auto& p : f) {
            l << p.first;
        }
        return l;
    };
    // The prefix shared by both months: the six key columns, then NINZU, then the amount columns
    // in grid order up to KIMATU.
    const QStringList common{"NENDO",  "SHARYM", "SYOCHU", "ZAIMU",  "SYOSYU", "HATJIU", "NINZU",  "KYUYO",  "KTYOGK",
                             "STYOGK", "CHIIKI", "KTOKUB", "TUKINK", "TUKINH", "JYUKYO", "FUYOTE", "HEKICI", "HEKJUN",
                             "TOKGYO", "TANSIN", "SYUKUK", "SYUKUH", "ZANGYO", "TAGAKU", "JIDOU",  "KYUJIT", "KIMATU"};

    const AggregationKey june{n(2024), n(202406), 4, 1, 3, 2};
    const vek::RecordFields other = recordFields(june, n(7), teate);
    EXPECT_EQ(names(other), common + QStringList({"KINBEN"}));
    // Entry 6 is NINZU, right after the six keys; outside March the last entry puts Kinben1's 3
    // into KINBEN.
    EXPECT_EQ(other[6].second, DbValue::number(n(7)));
    EXPECT_EQ(other.last().second, DbValue::number(n(3)));

    const AggregationKey march{n(2024), n(202503), 5, 9, 10, 8};
    const vek::RecordFields m = recordFields(march, n(7), teate);
    EXPECT_EQ(names(m), common + QStringList({"KMZOGEP", "KMZOGEM"}));
    // In March, Kinben1's 3 goes to KMZOGEP and Kinben2's −4 goes to KMZOGEM, as the last two
    // entries.
    EXPECT_EQ(m[m.size() - 2].second, DbValue::number(n(3)));
    EXPECT_EQ(m.last().second, DbValue::number(n(-4)));
    EXPECT_EQ(m[1].second, DbValue::number(n(202503)));
    // The year and month are bound as numbers and the four list codes as integers, as HATJIU's 8
    // at entry 5 shows.
    EXPECT_EQ(m[5].second, DbValue::integer(8));
}

TEST(AggregationFields, FindCriteriaBindTheSixKeyValues)
{
    // The six placeholders in the criteria bind the key values in key order: year, month, then the
    // four codes.
    const vek::RecordKey key = recordKey({n(2024), n(202404), 4, 1, 3, 2});
    EXPECT_EQ(key.criteria,
              QStringLiteral("NENDO  = ? and SHARYM = ? and SYOCHU = ? and ZAIMU  = ? and SYOSYU = ? and HATJIU = ?"));
    const vek::DbParams expected{DbValue::number(n(2024)), DbValue::number(n(202404)), DbValue::integer(4),
                                 DbValue::integer(1),      DbValue::integer(3),        DbValue::integer(2)};
    EXPECT_EQ(key.params, expected);
}

// Fills ten slots with kNameSlotWidth spaces, then pads each given name to that width, so a slot
// left out stays blank.
std::array<QString, 10> nameSlots(std::initializer_list<const char*> names)
{
    std::array<QString, 10> s;
    s.fill(QString(vek::kNameSlotWidth, u' '));
    std::size_t i = 0;
    for (const char* name : names) {
        s[i++] = vek::fixedWidth(QString::fromUtf8(name), vek::kNameSlotWidth);
    }
    return s;
}

// Trims the slot padding, so items compare by their visible code:name text.
QStringList texts(const std::vector<NameItem>& items)
{
    QStringList l;
    for (const NameItem& i : items) {
        l << i.text.trimmed();
    }
    return l;
}

TEST(AggregationLists, CodesHaveTwoDigitsOnlyWithATenthNameAndBlankNamesLeaveGaps)
{
    // With nine names the codes have one digit, and the item text is the code and colon followed
    // by the whole padded slot. That is why 講師 carries kNameSlotWidth − 2 trailing spaces.
    const std::vector<NameItem> nine = nameItems(nameSlots({"講師", "助教諭", "c", "d", "e", "f", "g", "h", "i"}));
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_EQ(nine[0].text, QStringLiteral("1:講師") + QString(vek::kNameSlotWidth - 2, u' '));
    EXPECT_EQ(nine[0].code, 1);
    EXPECT_EQ(texts(nine).last(), QStringLiteral("9:i"));

    const std::vector<NameItem> ten =
        nameItems(nameSlots({"a", "b", "c", "d", "e", "f", "g", "h", "i", "寄宿舎指導員"}));
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(texts(ten).first(), QStringLiteral("01:a"));
    EXPECT_EQ(texts(ten).last(), QStringLiteral("10:寄宿舎指導員"));
    EXPECT_EQ(ten[9].code, 10);
    // With ten names every text starts with three characters (two digits and the colon), followed
    // by the full slot width.
    EXPECT_EQ(ten[0].text.size(), 3 + vek::kNameSlotWidth);

    // A tenth name alone still makes every code two digits; blank slots give no item.
    const std::vector<NameItem> gaps = nameItems(nameSlots({"a", "   ", "c", "", "", "", "", "", "", "j"}));
    EXPECT_EQ(texts(gaps), (QStringList{"01:a", "03:c", "10:j"}));
    EXPECT_EQ(gaps[1].code, 3);
    const std::vector<NameItem> gap = nameItems(nameSlots({"", "b", "", "d"}));
    EXPECT_EQ(texts(gap), (QStringList{"2:b", "4:d"}));
    // With no names at all there are no items.
    EXPECT_TRUE(nameItems(nameSlots({})).empty());
}

} // namespace
} // namespace vek940
