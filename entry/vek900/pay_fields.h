#pragma once

// The numeric fields of the payment entry screen, in screen order (frame by
// frame, the totals, then the hidden taxable amount), and how each one is
// edited; the payment record field of each is the shared column map
// (common/core pay_field.h).

#include "field_table.h"
#include "pay_field.h"

#include <QString>

#include <array>
#include <cstddef>

namespace vek900 {

enum class PayFrame { Teate, Kaisu, Kojyo, Etc, Goke, Window };

struct PayFieldInfo {
    vek::PayField field;
    const char* control; // control name, also the widget's objectName
    const char* label;   // caption above the field (UTF-8)
    PayFrame frame;
    const char* mask;
    int length;
    bool recomputesOnLeave; // leaving it with a changed value recomputes the totals
};

// One entry per PayField, in enum order.
const std::array<PayFieldInfo, vek::kPayFieldCount>& payFields();
const PayFieldInfo& payField(vek::PayField f);

// The same fields as a field table (index = vek::PayField): the amounts that
// recompute on leave are Amount, the totals Total, the taxable amount Hidden,
// every other box Number; the period parts have no record field of their own.
vek::FieldTable payFieldTable();
// The fields of one frame: a part of payFieldTable() starting at firstField(frame).
vek::FieldTable payFrameFields(PayFrame frame);
vek::PayField firstField(PayFrame frame);

// The caption of the diligence field: normally "勤勉手当", "増減額" for the March
// bonus records whose box holds the term-end increase or decrease.
QString diligenceCaption(bool marchBonus);

// The fields from KYURYO to FSINSU in the order a record is shown and stored.
const std::array<vek::PayField, 55>& recordItemOrder();

} // namespace vek900
