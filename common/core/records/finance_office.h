#pragma once

#include <QString>

#include <cstdint>

namespace vek {

// The finance office (1 to 9, 0 = none) of a department code such as "E4180".
std::int16_t prfZaimuOfSyozk(const QString& code);

} // namespace vek
