#pragma once

// The numeric fields of the payment entry screen, in screen order (frame by
// frame, the totals, then the hidden taxable amount), with the payment record
// field each one carries and how it is edited.

#include "field_table.h"
#include "pay_field.h"

#include <QString>

#include <array>
#include <cstddef>

namespace vek900 {

enum class PayFrame { Teate, Kaisu, Kojyo, Etc, Goke, Window };

// The fields themselves are shared with every screen that shows a payment record.
using vek::PayField;
using vek::kPayFieldCount;
using vek::index;

struct PayFieldInfo {
    PayField field;
    const char* control; // control name, also the widget's objectName
    const char* label;   // caption above the field (UTF-8)
    const char* column;  // payment record field; "" for the period parts (see pay_calc.h)
    PayFrame frame;
    const char* mask;
    int length;
    bool recomputesOnLeave; // leaving it with a changed value recomputes the totals
};

// One entry per PayField, in enum order.
const std::array<PayFieldInfo, kPayFieldCount>& payFields();
const PayFieldInfo& payField(PayField f);

// The same fields as a field table (index = PayField): the amounts that
// recompute on leave are Amount, the totals Total, the taxable amount Hidden,
// every other box Number; the period parts have no record field of their own.
vek::FieldTable payFieldTable();
// The fields of one frame: a part of payFieldTable() starting at firstField(frame).
vek::FieldTable payFrameFields(PayFrame frame);
PayField firstField(PayFrame frame);

// The caption of the diligence field: normally "勤勉手当", "増減額" for the March
// bonus records whose box holds the term-end increase or decrease.
QString diligenceCaption(bool marchBonus);

// The fields from KYURYO to FSINSU in the order a record is shown and stored.
const std::array<PayField, 55>& recordItemOrder();

} // namespace vek900
