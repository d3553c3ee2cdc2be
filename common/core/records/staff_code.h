#pragma once

// The staff code as every program shows it: seven digits with leading zeros,
// the code part of a staff list item ("0001234:…").

#include <QString>

#include <cstdint>

namespace vek {

inline constexpr int kStaffCodeWidth = 7;

// The last seven characters of the code written with at least seven digits
// (123 -> "0000123").
QString staffCodeText(std::int64_t code);

} // namespace vek
