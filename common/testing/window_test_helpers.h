#pragma once

// Small steps the window tests take the way a clerk would: bring a window up,
// type into a box, press a function key.

#include <QStringList>
#include <Qt>

class QComboBox;
class QString;
class QTableView;
class QTreeView;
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

// Whether `widget` has the focus in the active window and is drawn with the focus
// mark (the style sees both the focus and the keyboard focus flag).
[[nodiscard]] bool drawnFocused(const QWidget* widget);

// Whether the style draws the widget's text (typed and window text) in the normal
// colours of the application, switched off or not: a value the clerk must read.
[[nodiscard]] bool drawnInFullContrast(const QWidget* widget);

// Whether the text field of the list box is as wide as its longest item and the box
// lies whole inside its window (the layouts laid out first).
[[nodiscard]] bool showsWholeItems(QComboBox* box);

// Whether every column of the table is at least as wide as the view and its header
// say its texts need (the rows in view and the titles).
[[nodiscard]] bool columnsShowWholeTexts(QTableView* table);
// The same for the columns of a tree or detail list (a file dialog's detail view).
[[nodiscard]] bool columnsShowWholeTexts(QTreeView* tree);

// Whether `width` pixels are enough for `text` in the font of `widget`.
[[nodiscard]] bool holdsText(const QWidget* widget, int width, const QString& text);

// The smallest screen the clerks work on, and what a window frame adds around a
// window there: a border on each side and the title bar above.
inline constexpr int kSmallScreenWidth = 1024;
inline constexpr int kSmallScreenHeight = 768;
inline constexpr int kFrameBorder = 8;
inline constexpr int kTitleBarHeight = 32;

// Whether `window`, at the size it takes when shown and never smaller than its
// layout needs, fits the small screen whole with its frame (borders and title bar).
[[nodiscard]] bool fitsSmallScreenWithFrame(QWidget* window);

// The visible widgets of `window` the clerk cannot see whole, one line each: a
// widget that sticks out of the area it lies in, a caption or key too narrow for
// its text. Empty when nothing is cut.
[[nodiscard]] QStringList cutWidgets(QWidget* window);

} // namespace vek::testing
