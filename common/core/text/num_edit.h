#pragma once

#include "amount.h"

#include <QString>

#include <cstdint>

namespace vek {

// A number as a text of exactly width characters, right-aligned, for the TE
// lines of the reports. minus, comma, suppress: -1 = on; zero: 0 = a zero value
// is written as blanks. suppress on fills with "#" (no leading zeros), else "0";
// comma -1 with width above 3 groups the integer part by thousands; minus other
// than -1 writes a negative value without its sign.
QString prfNumEdit(Amount value, std::int16_t width, std::int16_t decimals, std::int16_t minus, std::int16_t comma,
                   std::int16_t suppress, std::int16_t zero);

// The same text never cut: a value wider than width comes back whole (longer
// than width); any other exactly as prfNumEdit gives it (leading zeros beyond
// the width are padding and dropped as there). For the reports, which
// fit a wide amount into its column (fitRight of print_layout.h).
QString prfNumEditWhole(Amount value, std::int16_t width, std::int16_t decimals, std::int16_t minus, std::int16_t comma,
                        std::int16_t suppress, std::int16_t zero);

// The numeric format mask prfNumEdit builds, and the formatting by such a mask
// ("0" digit, "#" digit when significant, "," thousands grouping, "." decimal
// point, ";" between the positive, negative and zero sections).
QString numEditMask(std::int16_t width, std::int16_t decimals, std::int16_t minus, std::int16_t comma,
                    std::int16_t suppress, std::int16_t zero);
QString formatByMask(Amount value, const QString& mask);

} // namespace vek
