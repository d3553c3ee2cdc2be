#pragma once

// Colours of values that are shown rather than typed (totals, looked-up names,
// the key of the record on screen): their text keeps its normal colour when the
// control or its frame is switched off, instead of the faint disabled grey.

class QWidget;

namespace vek::ui {

// The switched-off text colours of the widget (and of its children, which take
// its palette) become its normal ones.
void keepTextReadableWhenOff(QWidget* widget);

// The widget drawn in the standard colours on its own filled background, so that
// a parent's colours (a dark window background) do not reach it.
void useStandardColours(QWidget* widget);

} // namespace vek::ui
