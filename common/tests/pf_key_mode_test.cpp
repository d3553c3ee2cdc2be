// Function-key modes: which keys are on, and a mode's captions from the declared table.

#include "pf_key_mode.h"

#include <gtest/gtest.h>

using namespace vek;

TEST(PfKeyMode, OnlyExactlyOneTurnsAFlagOn)
{
    // Filled with true first, so every false afterwards shows that the call overwrote that entry.
    PfKeyFlags table{};
    table.fill(true);
    // Only entries equal to 1 turn a flag on; 0, -1 and 2 all turn it off.
    const std::array<std::int16_t, 12> modes{1, 0, -1, 2, 1, 0, 0, 0, 0, 1, 0, 1};
    ASSERT_TRUE(gnsSetPFKeyMode(modes, table));
    const PfKeyFlags expected{true, false, false, false, true, false, false, false, false, true, false, true};
    EXPECT_EQ(table, expected);

    // A short list is refused whole.
    const std::array<std::int16_t, 11> shortList{};
    // Eleven entries instead of twelve: the call returns false and changes no flag.
    EXPECT_FALSE(gnsSetPFKeyMode(shortList, table));
    EXPECT_EQ(table, expected);
}

TEST(PfKeyMode, LayoutOfAModeFromTheDeclaredTable)
{
    const std::vector<PfModeKeys> table{
        {0, {{5, "検　索"}, {9, "終　了"}, {10, "読　込"}}},
        {1, {{3, "取　消"}, {4, "削　除"}, {11, "更　新"}, {12, "x"}}},
    };
    // Captions and flags are indexed by the declared key number.
    const PfModeLayout one = pfModeLayout(table, 1);
    EXPECT_EQ(one.captions[3], QString("取　消"));
    EXPECT_EQ(one.captions[9], QString());
    // Keys 3, 4 and 11 of mode 1 set flags 3, 4 and 11; key 12 falls outside the twelve indices 0
    // to 11 and sets nothing.
    EXPECT_EQ(one.flags, (std::array<std::int16_t, 12>{0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1}));
    // Mode 7 is not declared, so every flag is off.
    const PfModeLayout unknown = pfModeLayout(table, 7);
    EXPECT_EQ(unknown.flags, (std::array<std::int16_t, 12>{}));
}
