#pragma once

// The check and store of one calculation result line (one grid row), over the
// staff, department and payment tables the program keeps open. The checks run in
// this order; the first that fails gives the row its result text and the line is
// not stored:
//   staff code not in SKSYOKU         " 職員マスターに未登録"
//   pay type 1, appointment class 8   " 集計処理に使用しません"
//   department not in SKSYOZK         " 所属マスターに未登録"
//   month differs from the chosen one "該当の支給年月以外"
//   the same payment key is stored    " 既に取込み済みです"
//   class differs from the pay type   " 該当の給与種別以外"
// A line that passes is added as a payment record (result text empty).
//
// Lookups take the file's values as bound values. The staff lookup matches
// nothing for a code column that is empty or no number; the duplicate lookup
// compares the values that are stored (such a column stores 0), so the same file
// imported twice never stores a payment twice.

#include "amount.h"
#include "db_access.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vek810 {

// The texts of grid columns 1 to 4.
struct RowTexts {
    QString code;
    QString name;
    QString month;
    QString result;
};

struct LineOutcome {
    RowTexts row;
    // " " and the department name once the department was found (for lblSyozk).
    std::optional<QString> department;
    bool stored = false;
    // 0, or the failing status of an add or update (fatal for the caller).
    int status = 0;
};

// What a run checks against: the chosen month, the pay type (1 to 3, the item
// data of the pay-type list) and the month text of that month without its word.
struct RunChoice {
    int month = 0;    // yyyymm
    int payClass = 0; // 1 monthly pay, 2 bonus, 3 difference
    QString eraName;  // era of the month's first day
    vek::Amount eraDate;
};

namespace result {
inline const QString kStaffMissing = QStringLiteral(" 職員マスターに未登録");
inline const QString kNotAggregated = QStringLiteral(" 集計処理に使用しません");
inline const QString kDepartmentMissing = QStringLiteral(" 所属マスターに未登録");
inline const QString kOtherMonth = QStringLiteral("該当の支給年月以外");
inline const QString kAlreadyStored = QStringLiteral(" 既に取込み済みです");
inline const QString kOtherPayType = QStringLiteral(" 該当の給与種別以外");
} // namespace result

class ResultImport {
public:
    // The tables stay owned by the caller and open for the whole run.
    ResultImport(vek::clsTbAccess& staff, vek::clsTbAccess& department, vek::clsTbAccess& payment)
        : staff_(staff), department_(department), payment_(payment)
    {}

    // prfRecEdit: checks one line and stores it when it passes.
    LineOutcome prfRecEdit(QStringView line, const RunChoice& choice);

private:
    int store(QStringView line);

    vek::clsTbAccess& staff_;
    vek::clsTbAccess& department_;
    vek::clsTbAccess& payment_;
};

} // namespace vek810
