/*
 * Chooses a payment's appointment reason from the eight appointment slots of a staff record.
 * collect places the reasons of the slots that match the department and a coverage test at
 * positions 1 to n in slot order. Position 0 is a fall-back taken from any slot with a positive
 * reason, and collect also notes the last match that begins after a gap. prfGetHatjiu picks a
 * position by appointment class and then by pay type, and prfGetHatjiu2 first tries a first-day
 * test for pay types 2 and 3. Dates are yyyymmdd numbers turned into day counts by floor
 * arithmetic, so a day past the month's end carries into the next month.
 */
#include "appointment_reason.h"

namespace vek900 {

using vek::Amount;

namespace {

// Rounds toward negative infinity, unlike C++ division: -7 / 2 gives -4, not -3.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b)
{
    // The result takes the divisor's sign: -7 mod 2 gives 1.
    return a - floorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 to 12).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    // January and February count as the end of the previous year, so a leap day falls last; 146097
    // is the number of days in a 400-year cycle.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// A date from parts that may run over (month 13, day 32, day 0), carried the way
// calendar arithmetic does.
std::int64_t serialDate(std::int64_t y, std::int64_t m, std::int64_t d)
{
    // Month 13 of 2026 becomes January 2027, and day 32 of March lands on April 1; day 0 gives the
    // last day of the month before.
    y += floorDiv(m - 1, 12);
    m = floorMod(m - 1, 12) + 1;
    return daysFromCivil(y, m, 1) + (d - 1);
}

// Nine entries so that the eight slots fit at positions 1 to 8 beside the fall-back at 0;
// positions past n stay 0.
struct Matches {
    std::array<std::int64_t, 9> reasons{}; // 1..n the matching appts, 0 the fall-back
    std::array<Amount, 9> ends{};
    int n = 0;
    int latestReappointment = 0;
};

template <typename Covers>
Matches collect(const AppointmentSlots& appts, const QString& department, Covers covers)
{
    Matches m;
    for (const AppointmentSlot& slot : appts) {
        if (!slot.department || !slot.firstDay || !slot.lastDay) {
            continue;
        }
        if (*slot.department != department || !covers(*slot.firstDay, *slot.lastDay)) {
            continue;
        }
        ++m.n;
        m.reasons[m.n] = slot.reason.value_or(0);
        m.ends[m.n] = *slot.lastDay;
        // Only consecutive matches are compared, and each gap moves latestReappointment to the
        // later one.
        if (m.n > 1 && prfCheckSaiHat(m.ends[m.n - 1], *slot.firstDay) == 1) {
            m.latestReappointment = m.n;
        }
    }
    // The fall-back is the last slot with a positive reason, whatever its department or dates.
    for (const AppointmentSlot& slot : appts) {
        if (slot.reason.value_or(0) > 0) {
            m.reasons[0] = *slot.reason;
        }
    }
    return m;
}

// A position past the matching appts (or past the list) holds no reason.
std::int64_t at(const Matches& m, int position)
{
    return position >= 0 && position < static_cast<int>(m.reasons.size()) ? m.reasons[position] : 0;
}

} // namespace

int prfCheckSaiHat(Amount earlierEnd, Amount laterStart)
{
    const std::int64_t e = earlierEnd.floorInt();
    const std::int64_t s = laterStart.floorInt();
    // An end of 20260331 gives day 32 of March, which is April 1; a start of 20260401 then gives
    // 0, and any other start gives 1.
    const std::int64_t next = serialDate(floorDiv(e, 10000), floorDiv(floorMod(e, 10000), 100), floorMod(e, 100) + 1);
    const std::int64_t start = serialDate(floorDiv(s, 10000), floorDiv(floorMod(s, 10000), 100), floorMod(s, 100));
    return next != start ? 1 : 0;
}

std::int64_t prfGetHatjiu(const AppointmentSlots& appts, const QString& department, Amount month, int payType,
                          int appointClass)
{
    const std::int64_t m = month.floorInt();
    const Matches found = collect(appts, department, [m](Amount first, Amount last) {
        // Dividing yyyymmdd by 100 gives yyyymm, so a slot covers the month when its first and
        // last months enclose it.
        return floorDiv(first.floorInt(), 100) <= m && floorDiv(last.floorInt(), 100) >= m;
    });
    std::int64_t r = 0;
    if (appointClass == 1 || appointClass == 3) {
        r = at(found, 1);
    }
    if (appointClass == 2 || appointClass == 4) {
        r = at(found, 2);
    }
    if (appointClass == 6) {
        r = at(found, found.latestReappointment);
    }
    if (appointClass == 7) {
        r = at(found, found.latestReappointment + 1);
    }
    // Pay types are checked after classes, so they override any class choice: types 4 and 5 take
    // the first match and types 2 and 3 the last.
    if (payType == 4 || payType == 5) {
        r = at(found, 1);
    }
    if (payType == 2 || payType == 3) {
        r = at(found, found.n);
    }
    return r != 0 ? r : found.reasons[0];
}

std::int64_t prfGetHatjiu2(const AppointmentSlots& appts, const QString& department, Amount month, int payType,
                           int appointClass)
{
    // Month 202604 gives 20260401.
    const Amount firstOfMonth = month * 100 + Amount::fromInt(1);
    const Matches found = collect(appts, department, [firstOfMonth](Amount first, Amount last) {
        return first <= firstOfMonth && last >= firstOfMonth;
    });
    // This test only settles pay types 2 and 3, and only through the first match; otherwise the
    // month-level test runs from the start.
    if ((payType == 2 || payType == 3) && found.reasons[1] != 0) {
        return found.reasons[1];
    }
    return prfGetHatjiu(appts, department, month, payType, appointClass);
}

std::int64_t appointmentReason(const AppointmentSlots& appts, const QString& department, Amount processingMonth,
                               int payType, int appointClass)
{
    if (payType == 2 || payType == 3) {
        return prfGetHatjiu2(appts, department, processingMonth, payType, appointClass);
    }
    return prfGetHatjiu(appts, department, processingMonth, payType, appointClass);
}

QString gradeStepLabel(const QString& grade, Amount step)
{
    const std::int64_t n = step.truncInt();
    // The step is truncated, then its size padded to two digits with the sign after the hyphen:
    // step 5 of grade "2" gives "2-05", step -3 gives "2--03" and step 123 gives "2-123".
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(2, QLatin1Char('0'));
    return grade + QLatin1Char('-') + (n < 0 ? QStringLiteral("-") : QString()) + digits;
}

} // namespace vek900
