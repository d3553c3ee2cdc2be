/*
 * Writes a staff code as its fixed seven-digit, zero-padded text.
 */
#include "staff_code.h"

namespace vek {

QString staffCodeText(std::int64_t code)
{
    return QString::number(code).rightJustified(kStaffCodeWidth, QLatin1Char('0')).right(kStaffCodeWidth);
}

} // namespace vek
