#include "screen_geometry.h"

namespace vek {

QPoint centredOn(const QRect& screen, const QSize& window)
{
    return {screen.left() + (screen.width() - window.width()) / 2,
            screen.top() + (screen.height() - window.height()) / 2};
}

QPoint centredPlacement(const QRect& screen, const QSize& window)
{
    QPoint p = centredOn(screen, window);
    if (p.y() - screen.top() <= twips(480)) {
        p.setY(screen.top());
    }
    return p;
}

} // namespace vek
