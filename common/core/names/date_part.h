#pragma once

// Year, month or day cut out of a date number.

#include "amount.h"

#include <QString>

namespace vek {

// The characters of the value's decimal text that the part selects, as a number:
// "YMD"/"ymd" 1-8, "YM"/"ym" 1-6, "Y"/"y" 1-4, "MD"/"md" 5-8, "M"/"m" 5-6,
// "D"/"d" 7-8, anything else 1-8. On a year-month yyyymm, "M" gives the month.
// Characters past the end of the text give 0.
Amount gnfDatePart(Amount value, const QString& part);

} // namespace vek
