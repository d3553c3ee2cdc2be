#pragma once

// How GoogleTest shows Qt strings and amounts in a failure: as their text.

#include "amount.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vek {
inline void PrintTo(const Amount& amount, std::ostream* os)
{
    *os << amount.toString().toStdString();
}
} // namespace vek
