// The file name the save dialog proposes and the extension of a chosen name.

#include "export_file_name.h"

#include <gtest/gtest.h>

namespace vek720 {
namespace {

// The name carries the two-digit year, month and day. A count of 0 adds nothing, and a count n
// adds "(n)" before the extension.
TEST(ExportFileName, ProposedNameCountsTheConfirmedSaves)
{
    const QDate day(2001, 4, 1);
    EXPECT_EQ(proposedFileName(day, 0), QStringLiteral("MstTxt010401.csv"));
    EXPECT_EQ(proposedFileName(day, 1), QStringLiteral("MstTxt010401(1).csv"));
    EXPECT_EQ(proposedFileName(day, 2), QStringLiteral("MstTxt010401(2).csv"));
    EXPECT_EQ(proposedFileName(QDate(2027, 1, 15), 12), QStringLiteral("MstTxt270115(12).csv"));
}

// A .csv ending in any letter case is kept. Any other name gets .csv appended, even one ending in
// csv without a dot or one ending in .txt.
TEST(ExportFileName, CsvExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/out", "/tmp/out.csv"},     {"/tmp/out.csv", "/tmp/out.csv"},     {"/tmp/OUT.CSV", "/tmp/OUT.CSV"},
        {"/tmp/out.Csv", "/tmp/out.Csv"}, {"/tmp/out.txt", "/tmp/out.txt.csv"}, {"/tmp/csv", "/tmp/csv.csv"},
    };
    for (const auto& [chosen, expected] : cases) {
        EXPECT_EQ(withCsvExtension(QString::fromUtf8(chosen)), QString::fromUtf8(expected));
    }
}

} // namespace
} // namespace vek720
