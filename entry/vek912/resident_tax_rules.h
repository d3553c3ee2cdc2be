#pragma once

// The rules of the resident tax deduction entry that need no window: the
// prefecture-and-municipality code of the staff record split and joined, the
// twelve monthly amounts in screen order June to May with their fields, the
// display class from the home prefecture, the fields a store writes, the list
// item codes and the messages.

#include "amount.h"
#include "field_table.h"

#include <QString>

#include <optional>

namespace vek912 {

// KENSHICD = prefecture x 1000 + municipality; 0 when none is set.
struct PlaceCode {
    int prefecture = 0;
    int municipality = 0;
    bool operator==(const PlaceCode&) const = default;
};
// 13105 -> {13, 105}; 1005 -> {1, 5}; 0 (or less) -> {0, 0}.
PlaceCode splitPlaceCode(vek::Amount code);
vek::Amount joinPlaceCode(int prefecture, int municipality);

// The twelve amount boxes in screen and tab order: June to December on the
// upper row, January to May on the lower; box numMinzei<m> carries MINZEI_<mm>.
vek::FieldTable minzeiFields();
inline constexpr int kMinzeiPerRow = 7;
// The position of calendar month m (1 to 12) in minzeiFields(); -1 for no month.
int minzeiIndex(int month);

// DSPKBN of the staff record: 0 when the prefecture is the home prefecture, else
// 1 (also when no home prefecture is set: every municipality counts as outside).
int displayClass(int prefecture, std::optional<int> homePrefecture);

// What a store writes into the staff record, in order: KENSHICD, the twelve
// amounts (minzeiFields order), DSPKBN.
vek::RecordFields staffRecordFields(int prefecture, int municipality, const vek::FieldValues& minzei,
                                    std::optional<int> homePrefecture);

// The code part of the list items: prefecture two digits, municipality three.
QString prefectureCodeText(int code);
QString municipalityCodeText(int code);

inline const QString kMsgStaffNotChosen = QStringLiteral("職員が選択されていません。");
inline const QString kMsgPrefectureNotChosen = QStringLiteral("都道府県が選択されていません。");
inline const QString kMsgMunicipalityNotChosen = QStringLiteral("市町村が選択されていません。");
// Said once at start when the deployment settings give no home prefecture.
QString homePrefectureMissingText();

} // namespace vek912
