#pragma once

// The fixed-pitch Japanese Gothic font of the windows whose texts are lined up
// by blanks (the wait window, the statements' block list): ＭＳ ゴシック where it
// exists, else Noto Sans Mono CJK JP, else any monospace font.

#include <QFont>
#include <QStringList>

namespace vek::ui {

QFont gothicFont(int pointSize = 9);

} // namespace vek::ui
