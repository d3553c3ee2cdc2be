/*
 * Checks the entry checks one field at a time. Each case changes one value of a valid entry set
 * and expects either no failure or the message and focus of the first failing check, and the
 * no-data message text is checked at the end.
 */
#include "finance_checks.h"

#include <gtest/gtest.h>

namespace vek710 {
namespace {

TEST(FinanceChecks, FirstFailingCheckInOrder)
{
    const CheckedEntries good{0, 202604, 2026, 20260401, 20260421};
    struct Case {
        CheckedEntries entries;
        const char* message; // nullptr: passes
        CheckFocus focus;
    };
    // Copies the valid entries and applies one change, so every other field stays valid.
    auto with = [&good](auto change) {
        CheckedEntries e = good;
        change(e);
        return e;
    };
    const Case cases[] = {
        {good, nullptr, CheckFocus::OutKbn},
        {CheckedEntries{-1, 0, -1, 0, -1}, "作成データ区分が選択されていません。", CheckFocus::OutKbn},
        {with([](CheckedEntries& e) {
             e.nenget = 0;
             e.nendo = 0;
         }),
         "作成対象年月は省略できません。", CheckFocus::Nenget},
        {with([](CheckedEntries& e) { e.nenget = -1; }), "作成対象年月の入力に誤りがあります。", CheckFocus::Nenget},
        {with([](CheckedEntries& e) { e.nendo = 0; }), "年度は省略できません。", CheckFocus::Nendo},
        {with([](CheckedEntries& e) { e.nendo = -1; }), "年度の入力に誤りがあります。", CheckFocus::Nendo},
        {with([](CheckedEntries& e) { e.syorid = 0; }), "兼支出命令年月日は省略できません。", CheckFocus::Syorid},
        {with([](CheckedEntries& e) { e.syorid = -1; }), "兼支出命令年月日の入力に誤りがあります。",
         CheckFocus::Syorid},
        {with([](CheckedEntries& e) { e.kijitu = 0; }), "支払期日省略できません。", CheckFocus::Kijitu},
        {with([](CheckedEntries& e) { e.kijitu = -1; }), "支払期日の入力に誤りがあります。", CheckFocus::Kijitu},
        // No range or order is checked between the dates.
        {with([](CheckedEntries& e) {
             e.kijitu = 19990101;
             e.syorid = 20991231;
         }),
         nullptr, CheckFocus::OutKbn},
    };
    for (const Case& c : cases) {
        const std::optional<CheckFailure> failure = checkEntries(c.entries);
        if (!c.message) {
            EXPECT_FALSE(failure);
            continue;
        }
        // ASSERT stops this test at a missing failure, before failure is dereferenced.
        ASSERT_TRUE(failure) << c.message;
        EXPECT_EQ(failure->message, QString::fromUtf8(c.message));
        EXPECT_EQ(failure->focus, c.focus) << c.message;
    }
    EXPECT_EQ(noDataMessage(), QStringLiteral("該当データがありません。"));
}

} // namespace
} // namespace vek710
