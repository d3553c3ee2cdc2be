#pragma once

// Which function keys of a window are on, for window tests.

#include <set>

namespace vek::ui {
class PfKeyWindow;
}

namespace vek::testing {

// The numbers (1 for F1 .. 12 for F12) of the enabled function-key buttons.
std::set<int> enabledPfKeys(const vek::ui::PfKeyWindow& window);

} // namespace vek::testing
