#pragma once

// Window sizes and places given in twips, at 15 twips per pixel (96 dpi).

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vek {

inline constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value)
{
    return value / kTwipsPerPixel;
}
inline QSize twipsSize(int width, int height)
{
    return {twips(width), twips(height)};
}
inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

// Where a window opens (top-left corners of its frame, of the given frame size)
// on the available screen area. No window opens left of or above the area, and a
// window that fits never reaches past its right or bottom edge; a window wider
// or taller than the area starts at its left or top edge.

// A main window: centred, but at the top of the area when the centred top is 480
// twips (32 pixels) or less.
QPoint centredPlacement(const QRect& screen, const QSize& window);

// Plainly centred (the wait window, the menu's windows).
QPoint centredOn(const QRect& screen, const QSize& window);

// `wanted`, moved just as far as needed to keep the window inside the area.
QPoint keptInside(const QRect& screen, const QSize& window, QPoint wanted);

} // namespace vek
