#pragma once

// What a clerk does in a window test, in one place:
//
//   ASSERT_TRUE(vek::testing::showActive(*w));              // shown and active, then w->gnsStart()
//   vek::testing::typeInto(w->da2Skyuym, "202606");         // focus to the box, the keys typed
//   vek::testing::pressFunctionKey(*w, 11);                 // F11 on the focused control
//   EXPECT_EQ(vek::testing::enabledFunctionKeys(*w), (std::set<int>{10, 11}));

#include <set>

class QWidget;

namespace vek::ui {
class PfKeyWindow;
}

namespace vek::testing {

// Shows the window and makes it the active one, as the entry routine does;
// false when it does not become active.
[[nodiscard]] bool showActive(QWidget& window);

// Puts the focus on the control and types the text into it, key by key.
void typeInto(QWidget* control, const char* text);

// Presses F(number) (1 to 12) on the control that has the focus, or on the
// window when nothing has it.
void pressFunctionKey(QWidget& window, int number);

// The keys (1 to 12) whose buttons are enabled.
std::set<int> enabledFunctionKeys(const vek::ui::PfKeyWindow& window);

} // namespace vek::testing
