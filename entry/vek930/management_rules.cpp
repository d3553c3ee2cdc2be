/*
 * Gives the fiscal year and processing month as a date number the year control can show, and runs
 * the four date checks of a store in order. The first check that fails is returned with its
 * message and the control to focus. Neither function reads the window or the database.
 */
#include "management_rules.h"

#include "shared_messages.h"

namespace vek930 {

using vek::Amount;

Amount yearControlDate(Amount fiscalYear, Amount processingMonth)
{
    const std::int64_t year = fiscalYear.floorInt();
    const std::int64_t month = processingMonth.floorInt();
    if (year <= 0) {
        return Amount();
    }
    // The fiscal year written with four digits against the first four of the
    // month written with six.
    const QString yearText = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    const QString monthText = QStringLiteral("%1").arg(month, 6, 10, QLatin1Char('0'));
    // month > 0 keeps an empty month, whose text is "000000", from being compared. Example: 2009
    // against "200904" matches and gives 20090401; 2008 against it does not and gives 20081201.
    if (month > 0 && yearText == monthText.left(4)) {
        return Amount::fromInt(month * 100 + 1);
    }
    return Amount::fromInt(year * 10000 + 1201);
}

std::optional<DateCheckFailure> firstFailingDateCheck(Amount year, Amount yearMonth)
{
    if (year == Amount()) {
        return DateCheckFailure{vek::kMsgFiscalYearMissing, DateField::Year};
    }
    // The year checks come before the month checks, so a missing or invalid year is reported even
    // when the month is also wrong.
    if (year < Amount()) {
        return DateCheckFailure{kMsgYearNotCalendar, DateField::Year};
    }
    if (yearMonth == Amount()) {
        return DateCheckFailure{vek::kMsgProcessingMonthMissing, DateField::YearMonth};
    }
    if (yearMonth < Amount()) {
        return DateCheckFailure{kMsgMonthNotCalendar, DateField::YearMonth};
    }
    return std::nullopt;
}

} // namespace vek930
