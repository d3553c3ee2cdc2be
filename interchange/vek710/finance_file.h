#pragma once

// The lines of the finance interface file QALVRIN.CSV, built from the summed
// work tables and the screen's entries (pure logic; the window writes them).
//
// Every line has 24 comma-separated fields. Lines come in groups: a pay line
// (field 14 "1"), then up to three deduction lines (field 14 "2") in the order
// income tax, social insurance, employment insurance; each group has its own
// sequence number, which its deduction lines repeat.
//
// The amounts are written as 12 zero-padded digits and the counts as 5: a value
// that would be written negative, or that does not fit its width, stops the
// build with a message naming the block or the record, so that no file carries
// a dropped sign or cut digits.

#include "finance_kinds.h"
#include "finance_work.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vek710 {

inline constexpr char kFinanceFileName[] = "QALVRIN.CSV";
inline constexpr int kFieldCount = 24;

// What the screen holds for the file.
struct ExportEntries {
    std::int64_t month = 0;      // payment month yyyymm
    std::int64_t fiscalYear = 0; // yyyy
    std::int64_t orderDate = 0;  // expenditure order date yyyymmdd
    std::int64_t dueDate = 0;    // payment due date yyyymmdd
    vek::Amount firstSequence;   // sequence number of the first group
    vek::Amount account;         // account breakdown number
    QString specialCode;         // special execution code (4 characters)
    vek::FinanceCodes codes;
};

struct FinanceFile {
    QStringList lines;
    std::optional<QString> error; // the message when the file cannot be built
    bool ok() const { return !error; }
};

// The date of field 1, asked for each line as it is built.
using Today = std::function<QDate()>;

// Builds every line of the file from the work tables, for the output kind they
// were summed for.
FinanceFile buildFinanceFile(const FinanceWork& work, const ExportEntries& entries,
                             const Today& today = &QDate::currentDate);

} // namespace vek710
