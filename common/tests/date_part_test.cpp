// The parts of a date the reports cut out.

#include "date_part.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

TEST(DatePart, CutsTheSelectedCharacters)
{
    struct Case {
        std::int64_t value;
        const char* part;
        std::int64_t expected;
    };
    const Case cases[] = {
        {20010615, "YMD", 20010615},
        {20010615, "ymd", 20010615},
        {20010615, "YM", 200106},
        {20010615, "ym", 200106},
        {20010615, "Y", 2001},
        {20010615, "y", 2001},
        {20010615, "MD", 615},
        {20010615, "md", 615},
        {20010615, "M", 6},
        {20010615, "m", 6},
        {20010615, "D", 15},
        {20010615, "d", 15},
        {20010615, "Ym", 20010615},
        {20010615, "", 20010615},
        {200106, "M", 6},
        {200106, "MD", 6},
        // Past the end of the text: 0 instead of a failed conversion.
        {200106, "D", 0},
        {0, "M", 0},
        {0, "Y", 0},
        {2001, "MD", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gnfDatePart(Amount::fromInt(c.value), c.part), Amount::fromInt(c.expected))
            << c.value << " " << c.part;
    }
}

} // namespace
