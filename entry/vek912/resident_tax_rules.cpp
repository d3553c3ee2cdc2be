/*
 * Pure helpers for the resident tax entry. The packed place code is split into prefecture and
 * municipality by division by 1000, and joined back the same way. The monthly amount fields sit in
 * one static table in June-to-May order, and minzeiIndex maps calendar months onto that order.
 * staffRecordFields puts the packed code, the twelve amounts and the display class together in the
 * order a store writes them.
 */
#include "resident_tax_rules.h"

#include "message.h"

namespace vek912 {

using vek::Amount;

PlaceCode splitPlaceCode(Amount code)
{
    // The amount is floored first, so only its integer part counts; zero or a negative value gives
    // the empty place {0, 0}.
    const std::int64_t value = code.floorInt();
    if (value <= 0) {
        return {};
    }
    // Integer division and remainder by 1000: 27201 gives {27, 201}, 8201 gives {8, 201}, 1005
    // gives {1, 5}.
    return {static_cast<int>(value / 1000), static_cast<int>(value % 1000)};
}

Amount joinPlaceCode(int prefecture, int municipality)
{
    // The prefecture is widened to 64 bits before the multiply; 13 and 105 give 13105.
    return Amount::fromInt(std::int64_t{prefecture} * 1000 + municipality);
}

vek::FieldTable minzeiFields()
{
    using K = vek::FieldKind;
    static constexpr vek::FieldSpec fields[] = {
        {"numMinzei6", "MINZEI_06", "６月", "-#,###", 8, K::Number},
        {"numMinzei7", "MINZEI_07", "７月", "-#,###", 8, K::Number},
        {"numMinzei8", "MINZEI_08", "８月", "-#,###", 8, K::Number},
        {"numMinzei9", "MINZEI_09", "９月", "-#,###", 8, K::Number},
        {"numMinzei10", "MINZEI_10", "１０月", "-#,###", 8, K::Number},
        {"numMinzei11", "MINZEI_11", "１１月", "-#,###", 8, K::Number},
        {"numMinzei12", "MINZEI_12", "１２月", "-#,###", 8, K::Number},
        {"numMinzei1", "MINZEI_01", "１月", "-#,###", 8, K::Number},
        {"numMinzei2", "MINZEI_02", "２月", "-#,###", 8, K::Number},
        {"numMinzei3", "MINZEI_03", "３月", "-#,###", 8, K::Number},
        {"numMinzei4", "MINZEI_04", "４月", "-#,###", 8, K::Number},
        {"numMinzei5", "MINZEI_05", "５月", "-#,###", 8, K::Number},
    };
    // The array is static constexpr, so it outlives every call that returns it.
    return fields;
}

int minzeiIndex(int month)
{
    if (month < 1 || month > 12) {
        return -1;
    }
    // June to December take positions 0 to 6 and January to May take 7 to 11: month 7 gives 1,
    // month 1 gives 7, month 5 gives 11.
    return month >= 6 ? month - 6 : month + 6;
}

int displayClass(int prefecture, std::optional<int> homePrefecture)
{
    // An empty optional never matches, so without a home prefecture every place gets 1.
    return homePrefecture && *homePrefecture == prefecture ? 0 : 1;
}

vek::RecordFields staffRecordFields(int prefecture, int municipality, const vek::FieldValues& minzei,
                                    std::optional<int> homePrefecture)
{
    vek::RecordFields fields{
        {QStringLiteral("KENSHICD"), vek::DbValue::number(joinPlaceCode(prefecture, municipality))}};
    // The amounts follow KENSHICD in minzeiFields order, June first, and DSPKBN comes last.
    fields.append(vek::recordFieldsOf(minzeiFields(), minzei));
    fields.append({QStringLiteral("DSPKBN"), vek::DbValue::integer(displayClass(prefecture, homePrefecture))});
    return fields;
}

QString prefectureCodeText(int code)
{
    return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'));
}

QString municipalityCodeText(int code)
{
    return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
}

QString homePrefectureMissingText()
{
    return vek::twoPartText(QStringLiteral("配置設定に自都道府県コード（[SYSTEM] KENCD）が設定されていません。"),
                            QStringLiteral("更新する職員の市町村は、すべて県外として記録されます。"));
}

} // namespace vek912
