// Numbers written in full-width digits.

#include "full_width_digits.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

// Every digit maps to its full-width form, zero alone included; a negative value keeps an ASCII
// minus before the full-width digits.
TEST(FullWidthDigits, EveryDigitFullWidth)
{
    struct Case {
        std::int64_t value;
        const char16_t* text;
    };
    const Case cases[] = {{0, u"０"}, {2, u"２"}, {12, u"１２"}, {1234567890, u"１２３４５６７８９０"}, {-5, u"-５"}};
    for (const Case& c : cases) {
        EXPECT_EQ(fullWidthDigits(c.value), QString::fromUtf16(c.text)) << c.value;
    }
}

} // namespace
