/*
 * Tests the resident-tax summary helpers: month counting of a period, the department an
 * appointment list gives for a date, its office and group, the ResidentTaxTables accumulator and
 * the failure path of prsTotalize. The table tests only go through addRecord, amount, count, code,
 * prfCitySlot and clear, so they pin how one record spreads over the total and per-municipality
 * cells. The department tests build Appointments arrays by hand through slotsOf, so each
 * expectation depends only on slot order and dates.
 */
#include "resident_tax_totals.h"

#include "dao_status.h"

#include <gtest/gtest.h>

namespace vek950 {
namespace {

// Shorthand so that amounts in expectations read as plain integers.
Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

TEST(MonthCountTest, MonthsOfAPeriod)
{
    // Periods are YYYYMM values and count both ends, so 202604 to 202703 is 12 months and 202612
    // to 202701 is 2, across the year end.
    const struct {
        std::int64_t start;
        std::int64_t end;
        int count;
    } cases[] = {
        {202604, 202703, 12}, {202601, 202701, 13}, {202603, 202603, 1},  {202612, 202701, 2},
        {202601, 202612, 12}, {202605, 202704, 12}, {202605, 202705, 13}, {202604, 202804, 113},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prfMonthCount(c.start, c.end), c.count) << c.start << "-" << c.end;
    }
    // December rolls over to January of the next year rather than to month 13.
    EXPECT_EQ(nextMonth(202612), 202701);
    EXPECT_EQ(nextMonth(202604), 202605);
}

TEST(DepartmentOnADateTest, SlotsInTurn)
{
    // Copies the listed appointments into the first slots in order; the remaining slots keep their
    // default, empty value.
    auto slotsOf = [](std::initializer_list<Appointment> list) {
        Appointments a;
        std::size_t i = 0;
        for (const Appointment& x : list) {
            a[i++] = x;
        }
        return a;
    };
    const QString e4123 = QStringLiteral("E4123");
    const QString e5301 = QStringLiteral("E5301");
    // Covering the date.
    EXPECT_EQ(prfSyozkAtDate(slotsOf({{20260401, 20270331, e4123}}), 20260501), 4123);
    // A date of 0 finds no department even inside a covered period.
    EXPECT_EQ(prfSyozkAtDate(slotsOf({{20260401, 20270331, e4123}}), 0), 0);
    // From the 15th of a month to the end of the next: both months.
    const Appointments mid = slotsOf({{20260415, 20260531, e5301}});
    // The mid-month start still covers the 1st of April: both April and May dates find 5301, and
    // June, past the end, finds none.
    EXPECT_EQ(prfSyozkAtDate(mid, 20260401), 5301);
    EXPECT_EQ(prfSyozkAtDate(mid, 20260501), 5301);
    EXPECT_EQ(prfSyozkAtDate(mid, 20260601), 0);
    // A later slot when the first does not apply.
    EXPECT_EQ(prfSyozkAtDate(slotsOf({{20260401, 20260630, e4123}, {20260701, 20270331, e5301}}), 20260801), 5301);
    // An empty first slot stops the search, also when later slots are filled.
    EXPECT_EQ(prfSyozkAtDate(slotsOf({{0, 0, QString()}, {20260401, 20270331, e4123}}), 20260501), 0);
    // An appointment without an end date never applies.
    EXPECT_EQ(prfSyozkAtDate(slotsOf({{20260401, 0, e4123}}), 20260501), 0);
    // Codes: blanks cut, short codes padded, a code not ending in four digits is no department.
    EXPECT_EQ(prfSyozkAtDate(slotsOf({{20260401, 20270331, QStringLiteral(" E4123 ")}}), 20260501), 4123);
    // The expectations here fix the code rule: surrounding blanks are trimmed, "12" reads as 12,
    // while "E41x3" (a non-digit) and "E412" (only three digits after the letter) both give 0.
    EXPECT_EQ(prfSyozkAtDate(slotsOf({{20260401, 20270331, QStringLiteral("12")}}), 20260501), 12);
    EXPECT_EQ(prfSyozkAtDate(slotsOf({{20260401, 20270331, QString()}}), 20260501), 0);
    EXPECT_EQ(prfSyozkAtDate(slotsOf({{20260401, 20270331, QStringLiteral("E41x3")}}), 20260501), 0);
    EXPECT_EQ(prfSyozkAtDate(slotsOf({{20260401, 20270331, QStringLiteral("E412")}}), 20260501), 0);
}

TEST(DepartmentOnADateTest, OfficeAndGroup)
{
    const struct {
        int department;
        int office;
        int group;
    } cases[] = {{4123, 1, 1}, {4500, 5, 1}, {4180, 5, 1}, {4250, 1, 1}, {4900, 9, 1},
                 {4012, 0, 1}, {5012, 0, 2}, {5136, 5, 2}, {5799, 7, 2}, {0, 0, 0}};
    for (const auto& c : cases) {
        const OfficeAndGroup og = officeAndGroupOf(c.department);
        EXPECT_EQ(og.office, c.office) << c.department;
        EXPECT_EQ(og.group, c.group) << c.department;
    }
}

TEST(ResidentTaxTablesTest, ARecordAddsToSixteenCells)
{
    ResidentTaxTables t;
    // Index 0 acts as the total along each axis, so one record lands in month {0, 5} × slot {0,
    // its municipality slot 1} × office {0, 3} × group {0, 2}, which is 16 cells, each with amount
    // 8000 and count 1.
    t.addRecord(5, 3, 2, n(27201), n(8000));
    for (int month : {0, 5}) {
        for (int slot : {0, 1}) {
            for (int office : {0, 3}) {
                for (int group : {0, 2}) {
                    EXPECT_EQ(t.amount(month, slot, office, group), n(8000)) << month << slot << office << group;
                    EXPECT_EQ(t.count(month, slot, office, group), 1);
                }
            }
        }
    }
    // Cells outside those 16 stay untouched: another group (1), another month (4) and another
    // office (2) each show a count of 0.
    EXPECT_EQ(t.count(5, 0, 0, 1), 0);
    EXPECT_EQ(t.count(4, 0, 0, 0), 0);
    EXPECT_EQ(t.count(5, 0, 2, 0), 0);
    // code(month, slot, group) keeps the municipality code per slot; it is also recorded under
    // month 0 and group 0.
    EXPECT_EQ(t.code(5, 1, 2), n(27201));
    EXPECT_EQ(t.code(0, 1, 0), n(27201));

    // Slots fill in order of appearance; a known code finds its slot.
    t.addRecord(5, 3, 2, n(8201), n(0));
    // 27201 reuses slot 1, so amount(5, 1, 0, 2) becomes 8000 + 100 = 8100, while 8201 took the
    // next free slot, 2, and an unseen 13101 would get slot 3.
    t.addRecord(5, 4, 2, n(27201), n(100));
    EXPECT_EQ(t.code(5, 2, 2), n(8201));
    EXPECT_EQ(t.prfCitySlot(n(27201), 5, 2), 1);
    EXPECT_EQ(t.prfCitySlot(n(13101), 5, 2), 3);
    EXPECT_EQ(t.count(5, 2, 3, 2), 1) << "a resident tax of 0 still counts";
    EXPECT_EQ(t.amount(5, 1, 0, 2), n(8100));
    // Three records so far, so the grand-total cell counts 3.
    EXPECT_EQ(t.count(0, 0, 0, 0), 3);

    // clear() resets both counts and codes to zero.
    t.clear();
    EXPECT_EQ(t.count(0, 0, 0, 0), 0);
    EXPECT_EQ(t.code(5, 1, 2), n(0));
}

TEST(ResidentTaxTablesTest, AHundredthMunicipalityCountsInTheTotalsOnce)
{
    ResidentTaxTables t;
    // 99 distinct codes fill slots 1 to 99; no slot is left for the 100th.
    for (int i = 1; i <= 99; ++i) {
        t.addRecord(1, 1, 1, n(27000 + i), n(10));
    }
    // A code with no slot left gets slot 0, the all-municipality row.
    EXPECT_EQ(t.prfCitySlot(n(28001), 1, 1), 0);
    t.addRecord(1, 1, 1, n(28001), n(1000));
    // The hundredth record is added to slot 0 only once, so the total is 990 + 1000 = 1990 rather
    // than 2990, and the count is 100.
    EXPECT_EQ(t.amount(1, 0, 0, 1), n(99 * 10 + 1000));
    EXPECT_EQ(t.count(1, 0, 0, 1), 100);
    EXPECT_EQ(t.amount(1, 0, 1, 1), n(99 * 10 + 1000));
    EXPECT_EQ(t.amount(0, 0, 0, 0), n(99 * 10 + 1000));
    EXPECT_EQ(t.count(0, 0, 0, 0), 100);
    EXPECT_EQ(t.code(1, 0, 1), n(0)) << "the all-municipality row holds no code";
    // Each of the 99 named slots keeps exactly its own record's 10.
    for (int slot = 1; slot < kCitySlots; ++slot) {
        EXPECT_EQ(t.amount(1, slot, 0, 1), n(10)) << slot;
    }
}

TEST(ResidentTaxTablesTest, CountsGoBeyondSixteenBits)
{
    ResidentTaxTables t;
    // 40000 is beyond 32767, the largest signed 16-bit value, so the counts must be held in a
    // wider type.
    for (int i = 0; i < 40000; ++i) {
        t.addRecord(12, 2, 1, n(27201), n(1));
    }
    EXPECT_EQ(t.count(0, 0, 0, 0), 40000);
    EXPECT_EQ(t.count(12, 1, 2, 1), 40000);
    EXPECT_EQ(t.amount(0, 0, 0, 0), n(40000));
}

TEST(ResidentTaxTablesTest, AFailedReadIsReportedNotTotalled)
{
    // An access object that was never opened makes the first read fail.
    vek::clsTbAccess closed; // never opened: every read fails
    TotalSelection s;
    s.office[1] = true;
    s.group[0] = true;
    s.startMonth = 202604;
    s.endMonth = 202604;
    s.monthCount = 1;
    ResidentTaxTables t;
    // A failed read must come back as a negative status other than Eof, so the caller cannot take
    // it for a normal end of data.
    const int status = prsTotalize(closed, s, t);
    EXPECT_LT(status, 0);
    EXPECT_NE(status, vek::dao::Eof);
}

} // namespace
} // namespace vek950
