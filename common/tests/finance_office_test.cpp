// The finance office of a department code.

#include "finance_office.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

TEST(FinanceOffice, OfDepartmentCode)
{
    struct Case {
        const char* code;
        int office;
    };
    const Case cases[] = {
        {"E4180", 5}, {"  e4250  ", 1}, {"E5137", 5}, {"E5260", 1},  {"E4123", 1}, {"E5301", 3},
        {"X4180", 0}, {"E41A0", 0},     {"4180", 5},  {"E4179", 5},  {"E4182", 5}, {"E4183", 1},
        {"E4201", 1}, {"E4299", 1},     {"E4300", 3}, {"E5136", 5},  {"E5138", 1}, {"E5012", 0},
        {"E4500", 5}, {"", 0},          {"E", 0},     {"ABCDEF", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prfZaimuOfSyozk(c.code), c.office) << c.code;
    }
}

} // namespace
