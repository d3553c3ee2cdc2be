#pragma once

// The rules of the management master entry that need no window: the date its
// year control is given for a stored fiscal year and processing month, and the
// date checks before a store, in their order.

#include "amount.h"

#include <QString>

#include <optional>

namespace vek930 {

// The date number the year control is set with (it shows that date's year):
// the first day of the processing month when the month lies in the calendar
// year that bears the fiscal year's number, else December 1 of that year.
//   NENDO 2009, SYORID 200904 -> 20090401; NENDO 2008, SYORID 200904 -> 20081201.
// A fiscal year of 0 or less (a record that holds none yet) gives 0, which
// leaves the control empty.
vek::Amount yearControlDate(vek::Amount fiscalYear, vek::Amount processingMonth);

// The control a failing date check puts the focus on.
enum class DateField { Year, YearMonth };

struct DateCheckFailure {
    QString message;
    DateField field;
};

inline const QString kMsgYearNotCalendar = QStringLiteral("入力された処理年度が暦上日ではありません。");
inline const QString kMsgMonthNotCalendar = QStringLiteral("入力された処理年月が暦上日ではありません。");

// The date checks in their order, on the values the two controls give (0 empty,
// -1 no calendar date): the first that fails, or nothing when the screen may be
// stored. Nothing else is checked; a processing month outside the fiscal year
// is stored as entered.
std::optional<DateCheckFailure> firstFailingDateCheck(vek::Amount year, vek::Amount yearMonth);

} // namespace vek930
