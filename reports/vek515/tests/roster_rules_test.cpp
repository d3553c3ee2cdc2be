/*
 * Tests for the pure rules behind the roster: the base date of a month, the day after a stored
 * yyyymmdd date, whether a state and date put a member on a roster, the date printed for each
 * kind, and the title and job short names. The table-driven tests stream each failing case's input
 * with the failure.
 */
#include "roster_rules.h"

#include <gtest/gtest.h>

namespace vek515 {
namespace {

TEST(RosterRulesTest, BaseDateIsTheDayBeforeTheMonthsLastDay)
{
    const struct {
        std::int64_t month;
        std::int64_t base;
    } cases[] = {{202303, 20230330}, {202402, 20240228}, {202302, 20230227}, {202312, 20231230}, {202704, 20270429}};
    for (const auto& c : cases) {
        EXPECT_EQ(baseDateOf(c.month), c.base) << c.month;
    }
}

TEST(RosterRulesTest, DayAfterRunsIntoTheNextMonthAndYear)
{
    EXPECT_EQ(dayAfter(20230331), 20230401);
    EXPECT_EQ(dayAfter(20231231), 20240101);
    EXPECT_EQ(dayAfter(20240228), 20240229);
    // February 30, 2023 runs two days into March, so the day after it is March 3.
    EXPECT_EQ(dayAfter(20230230), 20230303) << "a stored day beyond its month runs on";
}

TEST(RosterRulesTest, UnprocessedByStateDateAndMonth)
{
    using I = Insurance;
    using K = RosterKind;
    // Among these cases only state 0 is unprocessed; states 1, 2 and 9 and a date of 0 are never
    // listed.
    const struct {
        I insurance;
        K kind;
        std::int64_t state;
        std::int64_t date;
        std::int64_t month;
        bool listed;
    } cases[] = {
        // Social exit: the date itself up to the day before the month's last day.
        {I::Social, K::Exit, 0, 20230330, 202303, true},
        {I::Social, K::Exit, 0, 20230331, 202303, false},
        {I::Social, K::Exit, 0, 20230331, 202304, true},
        {I::Social, K::Exit, 0, 20240228, 202402, true},
        {I::Social, K::Exit, 0, 20240229, 202402, false},
        {I::Social, K::Exit, 0, 20220101, 202303, true},
        // Employment exit: any day of the month.
        {I::Employment, K::Exit, 0, 20230331, 202303, true},
        {I::Employment, K::Exit, 0, 20230401, 202303, false},
        // Entries: the date's month at most the month.
        {I::Social, K::Entry, 0, 20230401, 202303, false},
        {I::Social, K::Entry, 0, 20230331, 202303, true},
        {I::Social, K::Entry, 0, 20230301, 202303, true},
        {I::Social, K::Entry, 0, 20210615, 202303, true},
        {I::Employment, K::Entry, 0, 20230331, 202303, true},
        {I::Employment, K::Entry, 0, 20230401, 202303, false},
        // Processed states and missing dates never.
        {I::Social, K::Entry, 1, 20230301, 202303, false},
        {I::Social, K::Exit, 2, 20230301, 202303, false},
        {I::Employment, K::Entry, 1, 20230301, 202303, false},
        {I::Employment, K::Exit, 9, 20230301, 202303, false},
        {I::Social, K::Entry, 0, 0, 202303, false},
        {I::Employment, K::Exit, 0, 0, 202303, false},
    };
    for (const auto& c : cases) {
        InsuranceDates d;
        // The other kind's fields hold values that would list the member.
        d.entryState = c.kind == K::Entry ? c.state : 0;
        d.exitState = c.kind == K::Exit ? c.state : 0;
        d.from = c.kind == K::Entry ? c.date : 20200101;
        d.to = c.kind == K::Exit ? c.date : 20200101;
        EXPECT_EQ(isUnprocessed(c.insurance, c.kind, d, c.month), c.listed)
            << int(c.insurance) << "/" << int(c.kind) << " state " << c.state << " date " << c.date << " month "
            << c.month;
    }
}

TEST(RosterRulesTest, KindDateIsTheLossDayForASocialExit)
{
    InsuranceDates d;
    d.from = 20230401;
    d.to = 20240331;
    EXPECT_EQ(kindDateOf(Insurance::Social, RosterKind::Entry, d), 20230401);
    // A social exit prints the day after the period's end, 20240331 giving 20240401; an employment
    // exit prints the end itself.
    EXPECT_EQ(kindDateOf(Insurance::Social, RosterKind::Exit, d), 20240401);
    EXPECT_EQ(kindDateOf(Insurance::Employment, RosterKind::Entry, d), 20230401);
    EXPECT_EQ(kindDateOf(Insurance::Employment, RosterKind::Exit, d), 20240331);
}

TEST(RosterRulesTest, TitleAndKindWord)
{
    // The title is the given prefix, the insurance name, 未処理資格, the kind word and 者名簿, with
    // nothing between them.
    EXPECT_EQ(rosterTitle(QStringLiteral("令和 9年 3月分"), Insurance::Employment, RosterKind::Exit),
              QStringLiteral("令和 9年 3月分雇用保険未処理資格喪失者名簿"));
    EXPECT_EQ(rosterTitle(QStringLiteral("X"), Insurance::Social, RosterKind::Entry),
              QStringLiteral("X社会保険未処理資格取得者名簿"));
    EXPECT_EQ(kindWord(RosterKind::Entry), QStringLiteral("取得"));
    EXPECT_EQ(kindWord(RosterKind::Exit), QStringLiteral("喪失"));
}

TEST(RosterRulesTest, JobTypeShortNames)
{
    const struct {
        const char16_t* name;
        const char16_t* shortName;
    } cases[] = {
        {u"講師", u"講師"},
        {u"養護助教諭", u"養護助教諭"},
        {u"養護助教諭（補）", u"養護助教(補)"},
        {u"事務職員再任用Ａ", u"事務職員(再)"},
        {u"日額事務職員", u"日額事務職員"},
        {u"寄宿舎指導員補佐員", u"寄宿舎指導員"},
        {u"  講師  ", u"講師"},
    };
    // The cases show spaces trimmed, full-width brackets turned into half-width ones, 再任用Ａ
    // shortened to (再) and 寄宿舎指導員補佐員 cut to 寄宿舎指導員.
    for (const auto& c : cases) {
        EXPECT_EQ(jobTypeShortName(QString::fromUtf16(c.name)), QString::fromUtf16(c.shortName))
            << QString::fromUtf16(c.name).toStdString();
    }
}

} // namespace
} // namespace vek515
