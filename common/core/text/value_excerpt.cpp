/*
 * Cuts a value to kValueExcerptLength UTF-16 units, drops a high surrogate left alone at the cut,
 * replaces control characters and marks a cut with an ellipsis.
 */
#include "value_excerpt.h"

namespace vek {

QString valueExcerpt(QStringView value)
{
    const bool cut = value.size() > kValueExcerptLength;
    QString out = value.left(kValueExcerptLength).toString();
    // Keep a surrogate pair whole.
    if (cut && !out.isEmpty() && out.back().isHighSurrogate()) {
        out.chop(1);
    }
    for (QChar& c : out) {
        if (c.category() == QChar::Other_Control) {
            c = QChar(QChar::ReplacementCharacter);
        }
    }
    return cut ? out + QStringLiteral("…") : out;
}

} // namespace vek
