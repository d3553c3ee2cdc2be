/*
 * Checks the SQL criteria text and bound parameters that statementSelection and
 * processingMonthSelection build for pay kinds 1, 4 and 14. Pay kind 14 is written as a literal
 * in(1,4) and binds no KYUSYU value, so its parameter list starts with the month. Kinds 1 and 4
 * bind the kind first, then the month, then one value per block.
 */
#include "statement_selection.h"

#include <gtest/gtest.h>

namespace vek100 {
namespace {

using vek::Amount;
using vek::DbValue;

TEST(StatementSelection, CriteriaBindEveryValue)
{
    const Amount month = Amount::fromInt(202612);
    // Each case pairs the inputs with the exact criteria text and the parameters in placeholder
    // order; the monthly and daily groups differ only in the SYOSYU in / not in clause.
    struct Case {
        std::int16_t payKind;
        StaffGroup group;
        QList<int> blocks;
        QString criteria;
        vek::DbParams params;
    } cases[] = {
        {1,
         StaffGroup::Monthly,
         {1, 3},
         u"KYUSYU = ? AND SYOSYU not in(5,6) AND SKYUYM = ? AND SYRFLG in(?,?)"_qs,
         {DbValue::integer(1), DbValue::number(month), DbValue::integer(1), DbValue::integer(3)}},
        {4,
         StaffGroup::DailyRate,
         {23},
         u"KYUSYU = ? AND SYOSYU in(5,6) AND SKYUYM = ? AND SYRFLG in(?)"_qs,
         {DbValue::integer(4), DbValue::number(month), DbValue::integer(23)}},
        {14,
         StaffGroup::Monthly,
         {1, 12, 23},
         u"KYUSYU in(1,4) AND SYOSYU not in(5,6) AND SKYUYM = ? AND SYRFLG in(?,?,?)"_qs,
         {DbValue::number(month), DbValue::integer(1), DbValue::integer(12), DbValue::integer(23)}},
        {14,
         StaffGroup::DailyRate,
         {2},
         u"KYUSYU in(1,4) AND SYOSYU in(5,6) AND SKYUYM = ? AND SYRFLG in(?)"_qs,
         {DbValue::number(month), DbValue::integer(2)}},
    };
    for (const Case& c : cases) {
        const Selection s = statementSelection(c.payKind, c.group, month, c.blocks);
        EXPECT_EQ(s.criteria, c.criteria);
        // The criteria text is streamed on failure so that a parameter mismatch shows which case
        // it came from.
        EXPECT_EQ(s.params, c.params) << c.criteria.toStdString();
    }
}

TEST(StatementSelection, ProcessingMonthCheckIgnoresTheGroup)
{
    const Amount month = Amount::fromInt(202701);
    // The processing-month selection has no SYOSYU group condition and tests SYRFLG <> 0 instead
    // of binding blocks, so only the kind and month are bound.
    Selection s = processingMonthSelection(1, month);
    EXPECT_EQ(s.criteria, u"KYUSYU = ? AND SKYUYM = ? AND SYRFLG <> 0"_qs);
    EXPECT_EQ(s.params, (vek::DbParams{DbValue::integer(1), DbValue::number(month)}));
    s = processingMonthSelection(14, month);
    EXPECT_EQ(s.criteria, u"KYUSYU in(1,4) AND SKYUYM = ? AND SYRFLG <> 0"_qs);
    EXPECT_EQ(s.params, (vek::DbParams{DbValue::number(month)}));
}

} // namespace
} // namespace vek100
