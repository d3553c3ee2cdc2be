#pragma once

#include <QString>
#include <QStringView>

namespace vek {

// How a message quotes a value taken from a file: at most its first 40
// characters, then "…", so that a huge value (a damaged file) neither slows
// the message nor fills the screen. Control characters (NUL bytes of a pulled
// medium, tabs) are shown as "�" so that the quote stays one readable line.
inline constexpr qsizetype kValueExcerptLength = 40;
QString valueExcerpt(QStringView value);

} // namespace vek
