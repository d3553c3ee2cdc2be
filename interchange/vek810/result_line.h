#pragma once

// One line of the calculation result file GKSYKEI.csv (result_columns.h) and
// what the import shows for it: the pay-kind word and class of a line, the
// month text and the staff code text of its grid row.

#include "amount.h"

#include <QString>
#include <QStringView>

namespace vek810 {

// The pay-kind word appended to the month text, and the class that must equal the
// chosen pay type (1 monthly pay, 2 bonus, 3 difference; 0 never matches).
struct PayKind {
    QString word;
    int payClass = 0;
};
PayKind payKindOf(vek::Amount kyusyu, vek::Amount kyuseq);

// A blank, the era name (trimmed), the era year and month of the era-relative
// date yymmdd (two characters each, a leading "0" shown as a blank) with "年"
// and "月", then the word: " 令和 9年 1月給与".
QString monthText(const QString& eraName, vek::Amount eraRelativeDate, const QString& word);

// Column 1 written with seven digits and leading zeros ("0000000" when it is
// missing or no number).
QString staffCodeText(QStringView line);

// A column as a number, or nothing when it is empty or no number (a lookup key
// that matches nothing).
std::optional<vek::Amount> numberColumn(QStringView line, int column);

} // namespace vek810
