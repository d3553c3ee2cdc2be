#include "window_placement.h"

#include "screen_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vek::ui {
namespace {

const QScreen* screenOf(const QWidget& window)
{
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

} // namespace

QSize knownFrameSize(QWidget& window)
{
    // The platform window is made first, so that its frame is counted where the
    // platform knows it before the window is shown.
    window.winId();
    return window.frameGeometry().size();
}

void placeCentred(QWidget& window)
{
    if (const QScreen* s = screenOf(window)) {
        window.adjustSize();
        window.move(centredPlacement(s->availableGeometry(), knownFrameSize(window)));
    }
}

void placePlainlyCentred(QWidget& window)
{
    if (const QScreen* s = screenOf(window)) {
        window.move(centredOn(s->availableGeometry(), knownFrameSize(window)));
    }
}

void placeInside(QWidget& window, QPoint wanted)
{
    if (const QScreen* s = screenOf(window)) {
        window.move(keptInside(s->availableGeometry(), knownFrameSize(window), wanted));
    }
}

} // namespace vek::ui
