#pragma once

// Where the system's top-level windows open on the screen: inside the screen's
// available area, with their frames (see screen_geometry.h for the rules).

#include <QPoint>
#include <QSize>

class QWidget;

namespace vek::ui {

// A main window, sized to its contents: centred, at the top when the centred top
// is 480 twips or less.
void placeCentred(QWidget& window);

// Plainly centred, at its present size (the wait window, the menu's windows).
void placePlainlyCentred(QWidget& window);

// At `wanted`, moved just as far as needed to keep it inside the area.
void placeInside(QWidget& window, QPoint wanted);

// The size of the window with its frame, as far as the platform tells it before
// the window shows (a window manager may tell its frame only once it is shown).
QSize knownFrameSize(QWidget& window);

} // namespace vek::ui
