#include "management_rules.h"

#include "shared_messages.h"

#include <gtest/gtest.h>

namespace {

using vek::Amount;
using namespace vek930;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

TEST(YearControlDate, FirstOfTheMonthInTheFiscalYearsCalendarYearElseDecember)
{
    struct Case {
        int fiscalYear;
        int month;
        int date;
    } cases[] = {
        {2008, 200806, 20080601}, // inside the fiscal year's calendar year
        {2008, 200902, 20081201}, // January to March: the next calendar year
        {2008, 200903, 20081201}, // March, last month of the fiscal year
        {2008, 200904, 20081201}, // April of the next fiscal year
        {2009, 200904, 20090401}, // April, first month of the fiscal year
        {2009, 200903, 20090301}, // March before the fiscal year: same calendar year
        {2008, 200812, 20081201},
        {2026, 202701, 20261201},
        {2008, 0, 20081201}, // no month stored
        {0, 0, 0},           // a record that holds nothing yet: empty control
        {0, 200804, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(yearControlDate(n(c.fiscalYear), n(c.month)), n(c.date)) << c.fiscalYear << " " << c.month;
    }
}

TEST(DateChecks, FirstFailingInOrderYearBeforeMonth)
{
    const Amount empty;
    const Amount bad = n(-1);
    struct Case {
        Amount year;
        Amount month;
        std::optional<QString> message;
        DateField field;
    } cases[] = {
        {empty, empty, vek::kMsgFiscalYearMissing, DateField::Year},
        {empty, bad, vek::kMsgFiscalYearMissing, DateField::Year},
        {empty, n(200904), vek::kMsgFiscalYearMissing, DateField::Year},
        {bad, empty, QStringLiteral("入力された処理年度が暦上日ではありません。"), DateField::Year},
        {n(2009), empty, QStringLiteral("処理年月が入力されていません。"), DateField::YearMonth},
        {n(2009), bad, QStringLiteral("入力された処理年月が暦上日ではありません。"), DateField::YearMonth},
        {n(2009), n(200904), std::nullopt, DateField::Year},
        {n(2009), n(201501), std::nullopt, DateField::Year}, // outside the fiscal year: accepted
    };
    for (const Case& c : cases) {
        const std::optional<DateCheckFailure> f = firstFailingDateCheck(c.year, c.month);
        ASSERT_EQ(f.has_value(), c.message.has_value()) << c.year.toString().toStdString();
        if (f) {
            EXPECT_EQ(f->message, *c.message);
            EXPECT_EQ(f->field, c.field);
        }
    }
}

} // namespace
