#pragma once

// Window sizes and places given in twips, at 15 twips per pixel (96 dpi).

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vek {

inline constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value) { return value / kTwipsPerPixel; }
inline QSize twipsSize(int width, int height) { return {twips(width), twips(height)}; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

// Top-left corner of a main window of the given size on the available screen
// area: centred, but at the top of the screen when the centred top is 480 twips
// (32 pixels) or less.
QPoint centredPlacement(const QRect& screen, const QSize& window);

// Plainly centred (the wait window).
QPoint centredOn(const QRect& screen, const QSize& window);

} // namespace vek
