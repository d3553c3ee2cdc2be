#pragma once

// Function keys in window tests, as the clerk uses them:
//
//   vek::testing::pressFunctionKey(*w, 11);                 // F11 on the focused control
//   EXPECT_EQ(vek::testing::enabledFunctionKeys(*w), (std::set<int>{10, 11}));

#include <set>

class QWidget;

namespace vek::ui {
class PfKeyWindow;
}

namespace vek::testing {

// Presses F(number) (1 to 12) on the control that has the focus, or on the
// window when nothing has it.
void pressFunctionKey(QWidget& window, int number);

// The keys (1 to 12) whose buttons are enabled.
std::set<int> enabledFunctionKeys(const vek::ui::PfKeyWindow& window);

} // namespace vek::testing
