#pragma once

// What window tests read of the function-key row.

#include "pf_key_window.h"

#include <set>

namespace vek::testing {

// The keys whose buttons are enabled, as F-numbers (F10 is 10).
std::set<int> enabledPfKeys(const ui::PfKeyWindow& window);

} // namespace vek::testing
