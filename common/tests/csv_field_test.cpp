/*
 * Checks prfCsvText, prfCsvTextOrEmpty and prfCsvCur against the same calls on CsvFields, which
 * must agree for each line and 1-based field number. Fields split on every comma with no quote
 * handling. A missing or empty field gives a single space from text, an empty string from
 * textOrEmpty and 0 from cur. Field 0 is treated as missing.
 */
#include "csv_field.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

struct FieldCase {
    QString line;
    int n;
    QString text;    // prfCsvText
    QString orEmpty; // prfCsvTextOrEmpty
    QString amount;  // prfCsvCur, as Amount::toString
};

} // namespace

// Amounts round half to even at four places: 0.00005 gives 0 and 1.23456 gives 1.2346. Exponent
// form counts as a number and a leading + is dropped. Text that is no number, and the 20-digit
// value, give 0.
TEST(CsvField, PicksTheNthFieldWithoutQuoting)
{
    const FieldCase cases[] = {
        {"a,,c", 1, "a", "a", "0"},
        {"a,,c", 2, " ", "", "0"},
        {"a,,c", 3, "c", "c", "0"},
        {"a,,c", 4, " ", "", "0"},
        {" 12 ,x", 1, " 12 ", " 12 ", "12"},
        {"1,-3.5,+7", 2, "-3.5", "-3.5", "-3.5"},
        {"1,-3.5,+7", 3, "+7", "+7", "7"},
        {"0.00005,1.23456", 1, "0.00005", "0.00005", "0"}, // half to even at four places
        {"0.00005,1.23456", 2, "1.23456", "1.23456", "1.2346"},
        {"123456789012,x", 1, "123456789012", "123456789012", "123456789012"},
        {R"("a,b",c)", 1, R"("a)", R"("a)", "0"}, // quotes do not protect a comma
        {R"("a,b",c)", 2, R"(b")", R"(b")", "0"},
        {u"山田,ﾔﾏﾀﾞ"_qs, 2, u"ﾔﾏﾀﾞ"_qs, u"ﾔﾏﾀﾞ"_qs, "0"},
        {"", 1, " ", "", "0"},
        {",", 2, " ", "", "0"},
        {"x", 0, " ", "", "0"},
        {"1 2,1e3,12a,.,-", 1, "1 2", "1 2", "0"},    // not numbers give 0
        {"1 2,1e3,12a,.,-", 2, "1e3", "1e3", "1000"}, // exponent form is a number
        {"1 2,1e3,12a,.,-", 3, "12a", "12a", "0"},
        {"1 2,1e3,12a,.,-", 5, "-", "-", "0"},
        {"99999999999999999999,1", 1, "99999999999999999999", "99999999999999999999", "0"},
    };
    for (const FieldCase& c : cases) {
        // The trace names the line and field, so a failing row can be found.
        SCOPED_TRACE(c.line.toStdString() + " #" + std::to_string(c.n));
        EXPECT_EQ(prfCsvText(c.line, c.n).toStdString(), c.text.toStdString());
        EXPECT_EQ(prfCsvTextOrEmpty(c.line, c.n).toStdString(), c.orEmpty.toStdString());
        EXPECT_EQ(prfCsvCur(c.line, c.n).toString().toStdString(), c.amount.toStdString());
        const CsvFields fields(c.line);
        EXPECT_EQ(fields.text(c.n), c.text);
        EXPECT_EQ(fields.textOrEmpty(c.n), c.orEmpty);
        EXPECT_EQ(fields.cur(c.n).toString(), c.amount);
    }
}
