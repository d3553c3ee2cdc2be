// Staff codes shown as seven digits.

#include "staff_code.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

TEST(StaffCode, SevenDigitsWithLeadingZeros)
{
    EXPECT_EQ(staffCodeText(123), QStringLiteral("0000123"));
    EXPECT_EQ(staffCodeText(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(staffCodeText(123456789), QStringLiteral("3456789"));
}

} // namespace
