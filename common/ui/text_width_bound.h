#pragma once

// A cheap bound of how wide a text can be in a font: the sum of its characters'
// own advances, each measured once. Laying a text out only ever brings its
// characters closer (kerning, ligatures), so the text is never wider than the
// bound; a grid widening its columns measures exactly only the texts whose bound
// passes a column's width.

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>

#include <array>
#include <memory>

namespace vek::ui {

class TextWidthBound {
public:
    explicit TextWidthBound(const QFont& font);

    // The sum of the characters' own advances in pixels (round it as a measured
    // width is rounded); below 0 for a text with characters measured only in
    // their context (beyond the basic plane).
    double sum(QStringView text)
    {
        double total = 0;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            const Page* page = pages_[u >> 8].get();
            float a = page ? (*page)[u & 0xff] : -1.0f;
            if (a < 0) {
                if (c.isSurrogate()) {
                    return -1;
                }
                a = measure(u);
            }
            total += a;
        }
        return total;
    }

private:
    using Page = std::array<float, 256>;
    float measure(char16_t c);

    QFontMetricsF metrics_;
    std::array<std::unique_ptr<Page>, 256> pages_; // by the high byte, made when first used
};

} // namespace vek::ui
