#pragma once

// The department code of every program: "E" followed by four digits ("E4012").
// Lists of departments keep the four digits as a number (4012) and rebuild the
// code from it; a clerk may type the code with or without its letter.

#include <QString>

namespace vek {

// Characters of a department code, letter included.
inline constexpr int kDepartmentCodeWidth = 5;

// "E" followed by the number in four digits (E0012 for 12).
QString departmentCode(int number);

// The number formed by the leading ASCII digits of the four characters after the
// letter ("E4012" -> 4012, "E12x4" -> 12); 0 when there are none.
int departmentNumber(const QString& code);

// A typed code as compared with the list: exactly four ASCII digits get the "E"
// in front ("4012" -> "E4012"); anything else is kept as typed.
QString departmentCodeFromTyped(const QString& typed);

} // namespace vek
