/*
 * Builds the fixed-pitch Gothic font at the given point size, with fallback families.
 */
#include "gothic_font.h"

namespace vek::ui {

QFont gothicFont(int pointSize)
{
    QFont font;
    // Families are tried in list order, and the monospace hint steers matching when none is
    // installed.
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("Noto Sans Mono CJK JP"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(pointSize);
    return font;
}

} // namespace vek::ui
