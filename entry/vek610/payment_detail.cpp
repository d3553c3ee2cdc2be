#include "payment_detail.h"

#include "bonus_period.h"
#include "pay_field.h"
#include "registered_list.h"
#include "staff_code.h"

#include <array>

namespace vek610 {

using vek::Amount;
using vek::FieldKind;
using vek::FieldSpec;
using vek::PayField;
using F = PayField;

namespace {

constexpr const char* kAmt = "-#,###";
constexpr FieldKind kShown = FieldKind::Total; // every box of the detail is shown only

// Control, caption, mask, length, kind, and the item of the box: its record
// field is the item's (common/core pay_field.h), except for the diligence box.
struct DetailField {
    const char* control;
    const char* label;
    const char* mask;
    int length;
    FieldKind kind;
    PayField item;

    // The diligence box carries KINBEN + KMZOGE, so it reads no field as such.
    const char* column() const { return control[0] == '\0' || item == PayField::Kinben ? "" : vek::payColumn(item); }
};

// The allowances frame: four rows of seven (the fourth with two empty cells and
// the never shown taxable amount).
constexpr std::size_t kTeateCount = 28;
constexpr std::size_t kKaisuCount = 14;
constexpr std::size_t kKojyoCount = 6;
constexpr std::size_t kEtcCount = 10;
constexpr std::size_t kGokeCount = 3;
constexpr std::size_t kCount = kTeateCount + kKaisuCount + kKojyoCount + kEtcCount + kGokeCount;

// An empty cell: no box, counts for no item.
constexpr DetailField kEmpty{"", "", kAmt, 12, kShown, F::Kazeig};

constexpr std::array<DetailField, kCount> kDetail{{
    {"numKyuyo", "給　料", kAmt, 12, kShown, F::Kyuyo},
    {"numKtyogk", "給料調整額 ", kAmt, 12, kShown, F::Ktyogk},
    {"numStyogk", "教職調整額", kAmt, 12, kShown, F::Styogk},
    {"numChiiki", "地域手当", kAmt, 12, kShown, F::Chiiki},
    {"numKtokub", "教員特別", kAmt, 12, kShown, F::Ktokub},
    {"numTukink", "通勤(課)", kAmt, 12, kShown, F::Tukink},
    {"numTukinh", "通勤(非)", kAmt, 12, kShown, F::Tukinh},
    {"numJyukyo", "住居手当", kAmt, 12, kShown, F::Jyukyo},
    {"numFuyote", "扶養手当", kAmt, 12, kShown, F::Fuyote},
    {"numHekici", "へき地", kAmt, 12, kShown, F::Hekici},
    {"numHekjun", "へき地(準)", kAmt, 12, kShown, F::Hekjun},
    {"numTokgyo", "特殊業務", kAmt, 12, kShown, F::Tokgyo},
    {"numTansin", "単身赴任", kAmt, 12, kShown, F::Tansin},
    {"numSyukuk", "宿日直(課)", kAmt, 12, kShown, F::Syukuk},
    {"numSyukuh", "宿日直(非)", kAmt, 12, kShown, F::Syukuh},
    {"numKisyuk", "寄宿舎(課)", kAmt, 12, kShown, F::Kisyuk},
    {"numKisyuh", "寄宿舎(非)", kAmt, 12, kShown, F::Kisyuh},
    {"numZangyo", "超過勤務", kAmt, 12, kShown, F::Zangyo},
    {"numTagaku", "多学年", kAmt, 12, kShown, F::Tagaku},
    {"numJidout", "児童手当", kAmt, 12, kShown, F::Jidout},
    {"numKyujit", "休日給", kAmt, 12, kShown, F::Kyujit},
    {"numKimatu", "期末手当", kAmt, 12, kShown, F::Kimatu},
    {"numKinben", "勤勉手当", kAmt, 12, kShown, F::Kinben},
    {"numZenkaz", "前月課税額", kAmt, 12, kShown, F::Zenkaz},
    kEmpty,
    kEmpty,
    {"numKmkbdt", "期末勤勉課税対象額", kAmt, 12, kShown, F::Kmkbdt},
    {"numKazeig", "課税対象額", kAmt, 12, FieldKind::Hidden, F::Kazeig},
    // 回数
    {"numZakai1", "超125", "#", 3, kShown, F::Zakai1},
    {"numZakai2", "超135", "#", 3, kShown, F::Zakai2},
    {"numKykais", "休日", "#", 3, kShown, F::Kykais},
    {"numSykais", "宿全", "#", 3, kShown, F::Sykais},
    {"numNikais", "宿半", "#", 3, kShown, F::Nikais},
    {"numKskais", "寄全", "#", 3, kShown, F::Kskais},
    {"numKhkais", "寄半", "#", 3, kShown, F::Khkais},
    {"numTgkais", "多学", "#", 3, kShown, F::Tgkais},
    {"numN4kais", "5505", "#", 3, kShown, F::N4kais},
    {"numN5kais", "5506/7", "#", 3, kShown, F::N5kais},
    {"numN6kais", "5508", "#", 3, kShown, F::N6kais},
    {"numN7kais", "5509", "#", 3, kShown, F::N7kais},
    {"numN8kais", "5510", "#", 3, kShown, F::N8kais},
    {"numN9kais", "5512", "#", 3, kShown, F::N9kais},
    // 控除 (the municipality code is a label of its own between 年調還付額 and 住民税)
    {"numKenko", "健康保険", kAmt, 12, kShown, F::Kenko},
    {"numKosei", "厚生年金", kAmt, 12, kShown, F::Kosei},
    {"numKoyou", "雇用保険", kAmt, 12, kShown, F::Koyou},
    {"numSyotok", "所得税", kAmt, 12, kShown, F::Syotok},
    {"numNenfus", "年調還付額", kAmt, 12, kShown, F::Nenfus},
    {"numMinzei", "住民税", kAmt, 12, kShown, F::Minzei},
    // 他
    {"numNhbnsi", "日　割", "#", 2, kShown, F::Nhbnsi},
    {"numNhbnbo", "／", "#", 2, kShown, F::Nhbnbo},
    {"numNtbnsi", "特担日割", "#", 2, kShown, F::Ntbnsi},
    {"numNtbnbo", "／", "#", 2, kShown, F::Ntbnbo},
    {"numZeirit", "税　率", "#0.000;#0.000;#", 6, kShown, F::Zeirit},
    {"numFsinsu", "扶養人数", "#", 2, kShown, F::Fsinsu},
    {"numKmmm", "期末期間 カ月", "#", 1, kShown, F::Kmmm},
    {"numKmdd", "日", "#", 2, kShown, F::Kmdd},
    {"numKbmm", "勤勉期間 カ月", "#", 1, kShown, F::Kbmm},
    {"numKbdd", "日", "#", 2, kShown, F::Kbdd},
    // 合計
    {"numSsikyu", "総支給合計", kAmt, 12, kShown, F::Ssikyu},
    {"numKougok", "控除額合計", kAmt, 12, kShown, F::Kougok},
    {"numSasihk", "差引支給額", kAmt, 12, kShown, F::Sasihk},
}};

const std::array<FieldSpec, kCount>& boxTable()
{
    static const std::array<FieldSpec, kCount> table = [] {
        std::array<FieldSpec, kCount> t{};
        for (std::size_t i = 0; i < kCount; ++i) {
            const DetailField& d = kDetail[i];
            t[i] = FieldSpec{d.control, d.column(), d.label, d.mask, d.length, d.kind};
        }
        return t;
    }();
    return table;
}

int indexOf(PayField item)
{
    for (std::size_t i = 0; i < kCount; ++i) {
        if (kDetail[i].control[0] != '\0' && kDetail[i].item == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

vek::FieldTable detailFields()
{
    return boxTable();
}

vek::FieldTable detailTeateFields()
{
    return detailFields().subspan(0, kTeateCount);
}

vek::FieldTable detailKaisuFields()
{
    return detailFields().subspan(kTeateCount, kKaisuCount);
}

vek::FieldTable detailKojyoFields()
{
    return detailFields().subspan(kTeateCount + kKaisuCount, kKojyoCount);
}

vek::FieldTable detailEtcFields()
{
    return detailFields().subspan(kTeateCount + kKaisuCount + kKojyoCount, kEtcCount);
}

vek::FieldTable detailGokeFields()
{
    return detailFields().subspan(kTeateCount + kKaisuCount + kKojyoCount + kEtcCount, kGokeCount);
}

vek::PayValues payValuesOf(const vek::FieldValues& values)
{
    vek::PayValues items;
    for (std::size_t i = 0; i < kCount && i < values.size(); ++i) {
        if (kDetail[i].control[0] != '\0') {
            items[kDetail[i].item] = values[i];
        }
    }
    return items;
}

vek::FieldValues detailValues(const vek::FieldReader& record)
{
    // Stored totals are never shown: the totals frame is recomputed below.
    vek::FieldValues values = vek::readFields(detailFields(), record);
    auto set = [&values](PayField item, Amount value) { values[static_cast<std::size_t>(indexOf(item))] = value; };

    set(F::Kinben, record(QStringLiteral("KINBEN")).toAmount() + record(QStringLiteral("KMZOGE")).toAmount());
    const auto [kmMonths, kmDays] = vek::splitPeriod(record(QStringLiteral("KMMMDD")).toAmount());
    const auto [kbMonths, kbDays] = vek::splitPeriod(record(QStringLiteral("KBMMDD")).toAmount());
    set(F::Kmmm, kmMonths);
    set(F::Kmdd, kmDays);
    set(F::Kbmm, kbMonths);
    set(F::Kbdd, kbDays);

    vek::PayValues items = payValuesOf(values);
    const Amount storedTaxable = items[F::Kazeig];
    vek::computeTotals(items, static_cast<int>(record(QStringLiteral("KYUSYU")).toInt()));
    set(F::Ssikyu, items[F::Ssikyu]);
    set(F::Kougok, items[F::Kougok]);
    set(F::Sasihk, items[F::Sasihk]);
    set(F::Kazeig, storedTaxable);
    return values;
}

QString staffHeading(std::int64_t staffCode, const std::optional<QString>& name)
{
    return vek::staffCodeText(staffCode) + u':' + name.value_or(QString());
}

QString detailPayTypeText(int payType)
{
    switch (payType) {
    case 1:
        return QStringLiteral("月例給与");
    case 2:
        return QStringLiteral("期末勤勉　");
    case 3:
        return QStringLiteral("差額手当　");
    case 4:
        return QStringLiteral("月例給与　");
    case 5:
        return QStringLiteral("期末勤勉　");
    default:
        return {};
    }
}

QString detailClassText(int payType, int classCode)
{
    if (payType == 1) {
        return classCode == 1 ? QString() : appointmentClassText(classCode);
    }
    if (payType == 4 || payType == 5) {
        return QStringLiteral("追給戻入分");
    }
    return {};
}

QString diligenceCaption(int month)
{
    return month % 100 == 3 ? QStringLiteral("増 減 額") : QStringLiteral("勤勉手当");
}

QString municipalityText(std::int64_t code)
{
    return QString::number(code).rightJustified(5, u'0');
}

} // namespace vek610
