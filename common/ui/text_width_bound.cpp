/*
 * Measures one character's advance on a cache miss. On first use it creates the character's
 * high-byte page filled with -1 (unmeasured), then stores the result at the low byte.
 */
#include "text_width_bound.h"

namespace vek::ui {

TextWidthBound::TextWidthBound(const QFont& font) : metrics_(font)
{}

float TextWidthBound::measure(char16_t c)
{
    std::unique_ptr<Page>& page = pages_[c >> 8];
    if (!page) {
        page = std::make_unique<Page>();
        page->fill(-1.0f);
    }
    float& a = (*page)[c & 0xff];
    a = static_cast<float>(metrics_.horizontalAdvance(QChar(c)));
    return a;
}

} // namespace vek::ui
