#pragma once

// Small steps the window tests take the way a clerk would: bring a window up,
// type into a box, press a function key.

#include <Qt>

class QString;
class QWidget;

namespace vek::testing {

// Shows the window, activates it and waits until it is the active window.
// False when it never became active.
[[nodiscard]] bool showActive(QWidget* window);

// Presses function key `number` (1 for F1 .. 12 for F12) on the widget that has the
// focus, or on `window` when nothing has it.
void pressPfKey(QWidget* window, int number, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Puts the focus in `box` and types `text` key by key.
void typeInto(QWidget* box, const QString& text);

// Puts the focus on `widget` as a program would; the test fails when it does not take it.
void focusOn(QWidget* widget);

} // namespace vek::testing
