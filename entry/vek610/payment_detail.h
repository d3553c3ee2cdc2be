#pragma once

// The registered data detail: the boxes of one payment record as a field
// table, the texts of its heading, the two periods split into months and days,
// and the three totals recomputed by the payment totals rule. Qt Core only.

#include "field_table.h"
#include "pay_totals.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vek610 {

// The boxes of the detail in the order they are filled (allowances, counts,
// deductions, other values, totals). The diligence box carries KINBEN + KMZOGE
// and the period parts split KMMMDD and KBMMDD, so those have no field of their own.
vek::FieldTable detailFields();
// The allowance, count, deduction, other and total frames' parts of detailFields().
vek::FieldTable detailTeateFields();
vek::FieldTable detailKaisuFields();
vek::FieldTable detailKojyoFields();
vek::FieldTable detailEtcFields();
vek::FieldTable detailGokeFields();

// The value of every box of detailFields() from a record (a null reads as 0):
// stored values, the diligence box KINBEN + KMZOGE, the periods split, and the
// three totals recomputed from the boxes for the pay type (the taxable amount
// stays as stored).
vek::FieldValues detailValues(const vek::FieldReader& record);

// The items of the detail's boxes by name, for the totals rule.
vek::PayValues payValuesOf(const vek::FieldValues& values);

// Heading texts.
QString staffHeading(std::int64_t staffCode, const std::optional<QString>& name); // "0001234:氏名"
QString detailPayTypeText(int payType);                                           // txtKyusyu; "" outside 1 to 5
QString detailClassText(int payType, int classCode);                              // txtKyuseq
QString diligenceCaption(int month);         // "増 減 額" in March, else "勤勉手当"
QString municipalityText(std::int64_t code); // lblKenshi: "00000"

} // namespace vek610
