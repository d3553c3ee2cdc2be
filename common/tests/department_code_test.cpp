// Department codes: "E" and four digits, read, made and taken from what was typed.

#include "department_code.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

// departmentNumber reads the digits after "E" up to the first non-digit. "E12x4" gives 12, while
// "E", "Eabcd" and full-width digits give 0. departmentCode zero-pads the number to four digits.
TEST(DepartmentCode, NumberCodeAndTypedCode)
{
    struct Case {
        const char* code;
        int number;
    };
    for (const Case& c : {Case{"E4012", 4012}, Case{"E0012", 12}, Case{"E12x4", 12}, Case{"E", 0}, Case{"Eabcd", 0},
                          Case{"E４０１２", 0}}) {
        EXPECT_EQ(departmentNumber(QString::fromUtf8(c.code)), c.number) << c.code;
    }
    EXPECT_EQ(departmentCode(12), QStringLiteral("E0012"));
    EXPECT_EQ(departmentCode(4012), QStringLiteral("E4012"));
    // Four typed digits get an "E" prefix, and a full code is kept. Anything else, such as three
    // digits or a letter among the digits, comes back exactly as typed.
    EXPECT_EQ(departmentCodeFromTyped(QStringLiteral("4012")), QStringLiteral("E4012"));
    EXPECT_EQ(departmentCodeFromTyped(QStringLiteral("E4012")), QStringLiteral("E4012"));
    EXPECT_EQ(departmentCodeFromTyped(QStringLiteral("401")), QStringLiteral("401"));
    EXPECT_EQ(departmentCodeFromTyped(QStringLiteral("40a2")), QStringLiteral("40a2"));
}

} // namespace
