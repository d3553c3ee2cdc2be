#pragma once

// Numbers written with full-width digits, as titles show them ("１２月分給与",
// "発令所属名２").

#include <QString>

#include <cstdint>

namespace vek {

// The decimal text of a whole number with every digit full width (12 -> "１２");
// a minus sign stays as it is.
QString fullWidthDigits(std::int64_t value);

// Digits as full-width digits and blanks as the full-width blank (U+3000);
// anything else unchanged.
QString toFullWidthDigits(const QString& text);

} // namespace vek
