#pragma once

// The rules of the aggregation data entry that need no window: the fields of
// the head count and of the amount grid, the record key of the six key values,
// the diligence boxes by month (March: term-end increase and decrease, else the
// diligence allowance), the three totals, the name lists and the key messages.

#include "amount.h"
#include "field_table.h"
#include "record_store.h"

#include <QString>

#include <array>
#include <vector>

namespace vek940 {

// The head count box nu1Ninzu (NINZU); it is in no total.
vek::FieldTable ninzuFields();

// The amount grid, kTeateColumns cells a row, four rows, in focus and store
// order: the 22 amount boxes, three empty cells and the three totals. The table
// of a month names the fields the diligence boxes carry in it: March
// (nu1Kinben1 KMZOGEP, nu1Kinben2 KMZOGEM) or any other month (nu1Kinben1
// KINBEN, nu1Kinben2 none). Both tables have the same cells in the same order,
// so grid values go with either.
vek::FieldTable teateFields(bool march);
inline constexpr int kTeateColumns = 7;

// Positions in teateFields of the boxes the screen reaches by name.
enum TeateIndex : int {
    Kyuyo = 0,
    Ktyogk,
    Styogk,
    Chiiki,
    Ktokub,
    Tukink,
    Tukinh,
    Jyukyo,
    Fuyote,
    Hekici,
    Hekjun,
    Tokgyo,
    Tansin,
    Blank2,
    Syukuk,
    Syukuh,
    Zangyo,
    Tagaku,
    Jidou,
    Kyujit,
    Blank3,
    Kimatu,
    Kinben1,
    Kinben2,
    Blank4,
    Gokei02,
    Gokei03,
    Sogokei,
    kTeateCount
};

// Whether a payment year-month yyyymm lies in March (its diligence boxes hold
// the term-end increase and decrease).
bool isMarch(vek::Amount yearMonth);

// The captions over the two diligence boxes.
inline const QString kCaptionKinben = QStringLiteral("勤勉手当");
inline const QString kCaptionZogeP = QStringLiteral("期末増減額(+)");
inline const QString kCaptionZogeM = QStringLiteral("期末増減額(-)");

// The six key values of an aggregation record.
struct AggregationKey {
    vek::Amount fiscalYear; // NENDO, yyyy
    vek::Amount yearMonth;  // SHARYM, yyyymm
    int schoolKind = 0;     // SYOCHU, 4 or 5
    int finance = 0;        // ZAIMU, 1 to 9
    int jobType = 0;        // SYOSYU, 1 to 10
    int reason = 0;         // HATJIU, 1 to 8
};

// The find criteria of the record of the key, its values bound.
vek::RecordKey recordKey(const AggregationKey& key);

// Every field a store writes, in order: the six keys, NINZU, KYUYO ... KIMATU,
// then KMZOGEP and KMZOGEM (March) or KINBEN (any other month). teate holds
// the grid's values in teateFields order.
vek::RecordFields recordFields(const AggregationKey& key, vek::Amount ninzu, const vek::FieldValues& teate);

// The three totals, exactly: "０２計" = salary, salary adjustment, teacher
// adjustment; "０３計" = the other 19 amounts, both diligence boxes as entered
// and the regional allowance included; "合　計" = the two. teate in
// teateFields order; the totals' own cells are not read.
struct Totals {
    vek::Amount gokei02;
    vek::Amount gokei03;
    vek::Amount sogokei;
    bool operator==(const Totals&) const = default;
};
Totals aggregationTotals(const vek::FieldValues& teate);

// One item of a list filled from the name table.
struct NameItem {
    QString text; // code ":" the name in its slot, trailing blanks included
    int code = 0; // 1 to 10
    bool operator==(const NameItem&) const = default;
};
// The items of the ten name slots of one kind: a slot blank (after its leading
// blanks) gives no item and its code stays unused; the codes have two digits
// ("01" to "10") when the tenth slot holds a name, else one.
std::vector<NameItem> nameItems(const std::array<QString, 10>& slotNames);

// The key checks' messages beyond the shared year and month ones.
inline const QString kMsgSchoolKindMissing = QStringLiteral("小中区分が選択されていません。");
inline const QString kMsgFinanceMissing = QStringLiteral("財務区分が選択されていません。");
inline const QString kMsgJobTypeMissing = QStringLiteral("職種コードが選択されていません。");
inline const QString kMsgReasonMissing = QStringLiteral("発令事由が選択されていません。");

} // namespace vek940
