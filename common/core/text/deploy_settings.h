#pragma once

// Settings of a deployment, read from the deployment settings file
// (paths::deployIni()), which users cannot change.

#include <optional>

namespace vek {

// The home prefecture code, [SYSTEM] KENCD: the prefecture whose municipalities
// are listed first. Nothing when the key is missing or not a whole number.
std::optional<int> homePrefectureCode();

} // namespace vek
