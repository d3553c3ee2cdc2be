#pragma once

// The pay kind vek100 is started with: "1" monthly pay (pay type 1), "4"
// additional payment or refund of monthly pay (pay type 4), "14" both.

#include <QStringList>

#include <cstdint>
#include <optional>

namespace vek100 {

// The pay kind of the program's arguments: the whole command line (the
// arguments joined by one blank) must be exactly "1", "4" or "14"; anything
// else, empty included, gives nothing and the program ends without a word.
std::optional<std::int16_t> payKindOf(const QStringList& arguments);

// True when a block or record of this pay type belongs to the pay kind.
bool payTypeInKind(int payType, std::int16_t payKind);

} // namespace vek100
