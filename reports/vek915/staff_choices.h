#pragma once

// What the staff master list window offers: the staff members as start and end
// choices in code order or kana name order, and the resident tax deduction month.
//
// Both lists are read from the staff table opened in the order the report
// walks ("SYOKCD,SIMKNA" or "SIMKNA,SYOKCD"), so a range chosen in either list
// is always a stretch of that walk: the start member comes first, the end member
// is met.

#include "amount.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vek {
class clsTbAccess;
}

namespace vek915 {

enum class StaffOrder { Code = 0, Kana = 1 };

// The sort text of the staff table in an order.
QString staffOrderText(StaffOrder order);

// One staff member of the start and end lists: the 7-digit code and the item text.
struct StaffChoice {
    QString code;
    QString text;
};

// Code order: code7, ":" and the first 8 characters of the name; kana order:
// the first 8 characters of the name only.
QString staffChoiceText(StaffOrder order, const QString& code7, const QString& name);

// Reads every record of the staff table, from its first in the order it was
// opened with, into choices of that order. 0 when the walk reached the end;
// any other failing status of the read is returned (choices then hold what was
// read before it).
int readStaffChoices(vek::clsTbAccess& staff, StaffOrder order, QList<StaffChoice>& choices);

// The twelve items of the deduction month list, June to May ("　６月" .. "　５月").
const QStringList& deductionMonthItems();
// The month number (1 to 12; 0 for none) of a processing month yyyymm: its last two digits.
int monthOfProcessingMonth(vek::Amount syorid);
// The item of the deduction month list that a month number presets: June 0 ..
// May 11; 0 gives December (6); a number no item stands for gives -1.
int deductionMonthIndex(int month);
// The staff master field of the resident tax deducted in item i of that list
// (MINZEI_06 .. MINZEI_05); empty for any other index (the tax then prints 0).
QString residentTaxField(int index);

} // namespace vek915
