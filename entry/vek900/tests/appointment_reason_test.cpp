/*
 * Tests the appointment rules: prfCheckSaiHat on one end and start day, and appointmentReason and
 * prfGetHatjiu on a set of slots for a department, month, pay type and appointment class, with the
 * fall-back slots they use when nothing matches. Each slot is built from plain integers; the days
 * are yyyymmdd and the month is yyyymm. It also tests the grade and step label.
 */
#include "appointment_reason.h"

#include <gtest/gtest.h>

namespace vek900 {
namespace {

using vek::Amount;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// A zero day or reason is passed through as a zero amount, not as an empty field.
AppointmentSlot slot(const char* dept, int first, int last, int reason)
{
    return AppointmentSlot{QString::fromLatin1(dept), n(first), n(last), reason};
}

const QString kDept = QStringLiteral("E4001");
const Amount kOctober = n(201910);

TEST(ReappointmentTest, NextDayContinuesAnyGapOrOverlapIsAReappointment)
{
    struct Case {
        int end, start, result;
    };
    // For example, an end of 20191015 and a start of 20191016 give 0, a start of 20191020 leaves a
    // gap and gives 1, and the same day counts as an overlap and gives 1. An end of 0 always gives
    // 1.
    for (const Case& c : {Case{20191015, 20191016, 0}, Case{20191015, 20191020, 1}, Case{20191015, 20191015, 1},
                          Case{20190331, 20190401, 0}, Case{20191231, 20200101, 0}, Case{20200228, 20200229, 0},
                          Case{20200229, 20200301, 0}, Case{20190228, 20190301, 0},
                          Case{20190228, 20190229, 0}, // 29 February 2019 is 1 March
                          Case{0, 20190401, 1}}) {
        EXPECT_EQ(prfCheckSaiHat(n(c.end), n(c.start)), c.result) << c.end << " " << c.start;
    }
}

struct ReasonCase {
    const char* name;
    AppointmentSlots appts;
    int month;
    int payType;
    int appointClass;
    std::int64_t reason;
};

class ReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(ReasonTest, ChoosesTheSlotOfClassAndPayType)
{
    const ReasonCase& c = GetParam();
    EXPECT_EQ(appointmentReason(c.appts, kDept, n(c.month), c.payType, c.appointClass), c.reason) << c.name;
}

// The second slot starts the day after the first ends, so the two are one continued appointment.
AppointmentSlots continued()
{
    return {slot("E4001", 20190401, 20191015, 1), slot("E4001", 20191016, 20200331, 2)};
}

// The days 20191016 to 20191019 lie between the two slots, so the second is a re-appointment.
AppointmentSlots reappointed()
{
    return {slot("E4001", 20190401, 20191015, 1), slot("E4001", 20191020, 20200331, 2)};
}

// Each slot fails in a different way: another department, an end before October, an open last day,
// an empty slot, or a reason of 0. The expected 5 therefore comes from the third slot, the last
// one that has a reason.
AppointmentSlots noneMatching()
{
    return {slot("E4002", 20190401, 20200331, 3), slot("E4001", 20190401, 20190930, 4), slot("E4001", 20190401, 0, 5),
            AppointmentSlot{}, slot("E4001", 20190401, 20200331, 0)};
}

// Eight matching appts, each a re-appointment after the one before.
AppointmentSlots eightReappointments()
{
    AppointmentSlots s;
    for (int i = 0; i < 8; ++i) {
        // The one-day slots fall on 20191001, 20191003 and so on up to 20191015. Each starts two
        // days after the one before ends, which leaves a gap, so every slot is a re-appointment.
        s[i] = slot("E4001", 20191001 + 2 * i, 20191001 + 2 * i, i + 1);
    }
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ReasonTest,
    ::testing::Values(
        ReasonCase{"continued, class 1", continued(), 201910, 1, 1, 1},
        ReasonCase{"continued, class 3", continued(), 201910, 1, 3, 1},
        ReasonCase{"continued, class 2", continued(), 201910, 1, 2, 2},
        ReasonCase{"continued, class 6 falls back to the last slot", continued(), 201910, 1, 6, 2},
        ReasonCase{"continued, class 7 first match", continued(), 201910, 1, 7, 1},
        ReasonCase{"re-appointed, class 6", reappointed(), 201910, 1, 6, 2},
        ReasonCase{"re-appointed, class 7 past the matches", reappointed(), 201910, 1, 7, 2},
        ReasonCase{"class 8 always the fall-back", continued(), 201910, 1, 8, 2},
        ReasonCase{"refund of monthly pay takes the first match", continued(), 201910, 4, 0, 1},
        ReasonCase{"no match with a reason: last slot with a reason", noneMatching(), 201910, 1, 1, 5},
        ReasonCase{"no match with a reason, pay type 2", noneMatching(), 201910, 2, 0, 5},
        ReasonCase{"no reason anywhere", AppointmentSlots{}, 201910, 1, 1, 0},
        ReasonCase{"difference allowance: month-level after first-day",
                   AppointmentSlots{slot("E4001", 20191210, 20200331, 7)}, 201912, 3, 0, 7},
        ReasonCase{"bonus: first slot covering the first day",
                   AppointmentSlots{slot("E4001", 20190401, 20191115, 1), AppointmentSlot{},
                                    slot("E4001", 20191101, 20191231, 3), AppointmentSlot{},
                                    slot("E4001", 20191201, 20200331, 5)},
                   201912, 2, 0, 3},
        ReasonCase{"bonus: last slot of the month when none covers the first day",
                   AppointmentSlots{slot("E4001", 20191205, 20191210, 4), slot("E4001", 20191215, 20200331, 6)}, 201912,
                   2, 0, 6},
        ReasonCase{"class 7 after the eighth re-appointment falls back", eightReappointments(), 201910, 1, 7, 8},
        ReasonCase{"class 6 at the eighth re-appointment", eightReappointments(), 201910, 1, 6, 8}));

TEST(ReasonTest, NullFieldsNeverMatch)
{
    AppointmentSlots s{slot("E4001", 20190401, 20200331, 1), slot("E4001", 20190401, 20200331, 2)};
    // A cleared last day and a cleared department each stop a slot from matching, even though the
    // stored numbers would cover October.
    s[0].lastDay.reset();
    s[1].department.reset();
    // Neither matches; the fall-back is the last slot with a reason.
    EXPECT_EQ(prfGetHatjiu(s, kDept, kOctober, 1, 1), 2);
    // With no reason left on the second slot, the fall-back moves back to the first slot, which
    // still has reason 1.
    s[1].reason.reset();
    EXPECT_EQ(prfGetHatjiu(s, kDept, kOctober, 1, 1), 1);
}

TEST(GradeStepTest, StepHasTwoDigits)
{
    // The step is padded to two digits. An empty grade and an empty step still give the dash and
    // "00".
    EXPECT_EQ(gradeStepLabel(QStringLiteral("2"), n(5)), QStringLiteral("2-05"));
    EXPECT_EQ(gradeStepLabel(QStringLiteral("2"), n(12)), QStringLiteral("2-12"));
    EXPECT_EQ(gradeStepLabel(QString(), Amount()), QStringLiteral("-00"));
}

} // namespace
} // namespace vek900
