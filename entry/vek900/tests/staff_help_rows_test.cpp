#include "staff_help_rows.h"

#include <gtest/gtest.h>

namespace vek900 {
namespace {

using vek::Amount;

std::vector<int> shownCodes(const StaffHelpRows& rows)
{
    std::vector<int> codes;
    for (int r = 0; r < rows.rowCount(); ++r) {
        codes.push_back(static_cast<int>(rows.codeAt(r).floorInt()));
    }
    return codes;
}

// The filter looks for the text in the seven-digit code and in the name, the
// name in any case; an empty text shows everyone.
TEST(StaffHelpRows, ShowsTheStaffWhoseCodeOrNameHoldsTheText)
{
    StaffHelpRows rows;
    rows.setStaff({{Amount::fromInt(123), QStringLiteral("佐藤一郎")},
                   {Amount::fromInt(1234567), QStringLiteral("Yamada Hanako")},
                   {Amount::fromInt(2000001), QStringLiteral("山本")}});
    const struct {
        const char* text;
        std::vector<int> codes;
    } cases[] = {
        {"", {123, 1234567, 2000001}}, {"0000123", {123}}, // the code as the list shows it
        {"123", {123, 1234567}},       {"yamada", {1234567}}, {"山", {2000001}}, {"9", {}},
    };
    for (const auto& c : cases) {
        rows.setFilter(QString::fromUtf8(c.text));
        EXPECT_EQ(shownCodes(rows), c.codes) << c.text;
    }

    rows.setFilter(QStringLiteral("0000123"));
    EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("0000123"));
    EXPECT_EQ(rows.index(0, 1).data().toString(), QStringLiteral("佐藤一郎"));
    rows.setStaff({{Amount::fromInt(123), QStringLiteral("佐藤一郎")}, {Amount::fromInt(5), QStringLiteral("鈴木")}});
    EXPECT_EQ(shownCodes(rows), std::vector<int>{123}) << "new staff keep the filter";
}

} // namespace
} // namespace vek900
