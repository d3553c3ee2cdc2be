#include "screen_geometry.h"

#include <algorithm>

namespace vek {

QPoint keptInside(const QRect& screen, const QSize& window, QPoint wanted)
{
    const auto inside = [](int wanted, int start, int room, int size) {
        // The far edge first, so that a window larger than the area keeps its near edge on it.
        return std::max(start, std::min(wanted, start + room - size));
    };
    return {inside(wanted.x(), screen.left(), screen.width(), window.width()),
            inside(wanted.y(), screen.top(), screen.height(), window.height())};
}

QPoint centredOn(const QRect& screen, const QSize& window)
{
    const QPoint centred(screen.left() + (screen.width() - window.width()) / 2,
                         screen.top() + (screen.height() - window.height()) / 2);
    return keptInside(screen, window, centred);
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
