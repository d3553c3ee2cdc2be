#pragma once

// The seven output kinds of the finance interface file, in the order of the
// screen's list: which payment records each selects, how they are summed and
// which title and deduction codes their lines carry.

#include "amount.h"
#include "management_record.h" // the finance accounting codes

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vek710 {

// How the selected records are summed.
enum class SumRule {
    Salary,     // main pay, overtime, holiday work, other pay
    Bonus,      // term-end plus diligence
    Difference, // difference allowance: summed as the salary
};

// One work slot per block (grouped) or one per record (per record).
enum class SlotMode { Grouped, PerRecord };

// The title the kind's lines carry.
enum class TitleRule {
    MonthSalary,      // "１月分給与" … "１２月分給与"
    TermEndDiligence, // "期末勤勉手当", in March "期末手当"
    Difference,       // "差額"
    TermEnd,          // "期末手当"
};

struct OutputKind {
    const char* listText; // the item of the list ("1:給　与")
    const char* filter;   // the selection before the common part, exactly as the system gives it
    SumRule rule;
    SlotMode mode;
    TitleRule title;
};

inline constexpr int kOutputKindCount = 7;

// The kinds in list order; the list index is the kind's index.
const std::array<OutputKind, kOutputKindCount>& outputKinds();
// The kind of a list index, or nothing for an index outside 0 to 6.
const OutputKind* outputKind(int index);

// The selection of the payment records of a kind: the kind's filter followed by
// the records with a block number of the month; the month is bound to the "?".
QString selectionCriteria(const OutputKind& kind);
// The order of the selection: block number, department code.
QString selectionOrder();

// The title of field 12 for a kind and the month (1 to 12) of the chosen
// payment month, padded with full-width blanks to 20 characters.
QString fileTitle(const OutputKind& kind, int month);

// The deduction kinds of the file's deduction lines, in file order.
enum DeductionKind : int { IncomeTax = 0, SocialInsurance = 1, EmploymentInsurance = 2 };
inline constexpr int kDeductionKindCount = 3;

// The code written in field 20 of a deduction line: the last three digits of the
// kind's code written with at least four digits (1234 -> "234", 56 -> "056").
QString deductionCode(const OutputKind& kind, DeductionKind deduction, const vek::FinanceCodes& codes);

// A text padded with blanks and cut to exactly width characters.
QString padCut(const QString& text, int width);
// A whole number with leading zeros to at least width digits, never cut.
QString zeroPadded(std::int64_t value, int width);

} // namespace vek710
