/*
 * Builds the field tables of the aggregation entry as compile-time arrays. The March amount table
 * is a copy of the normal one with only the two diligence columns changed. recordFields chooses
 * between the two tables by the key's payment month. The same month and table order govern the
 * store, the totals and the screen's reads. nameItems turns the ten name slots of one kind into
 * list items coded by slot position.
 */
#include "aggregation_rules.h"

#include "date_part.h"
#include "name_table.h"

#include <iterator>

namespace vek940 {

using vek::Amount;
using vek::DbValue;
using vek::FieldKind;
using vek::FieldSpec;

namespace {

constexpr FieldSpec kNinzuFields[] = {
    {"nu1Ninzu", "NINZU", "累　積", "-#,###", 15, FieldKind::Number},
};

// Amount boxes are 15 wide and total boxes 12, both in the "-#,###" format. Totals are given no
// column.
constexpr FieldSpec amount(const char* control, const char* column, const char* label)
{
    return {control, column, label, "-#,###", 15, FieldKind::Amount};
}
constexpr FieldSpec total(const char* control, const char* label)
{
    return {control, "", label, "-#,###", 12, FieldKind::Total};
}
// An empty cell that holds a grid position, with no control, column or width.
constexpr FieldSpec kBlank{"", "", "", "", 0, FieldKind::Number};

// Any month but March: nu1Kinben1 is the diligence allowance.
constexpr FieldSpec kTeateFields[] = {
    amount("nu1Kyuyo", "KYUYO", "給　料"),
    amount("nu1Ktyogk", "KTYOGK", "給料調整額 "),
    amount("nu1Styogk", "STYOGK", "教職調整額"),
    amount("nu1Chiiki", "CHIIKI", "地域手当"),
    amount("nu1Ktokub", "KTOKUB", "教員特別"),
    amount("nu1Tukink", "TUKINK", "通勤(課)"),
    amount("nu1Tukinh", "TUKINH", "通勤(非)"),

    amount("nu1Jyukyo", "JYUKYO", "住居手当"),
    amount("nu1Fuyote", "FUYOTE", "扶養手当"),
    amount("nu1Hekici", "HEKICI", "ヘキ地"),
    amount("nu1Hekjun", "HEKJUN", "ヘキ地(準)"),
    amount("nu1Tokgyo", "TOKGYO", "特殊勤務"),
    amount("nu1Tansin", "TANSIN", "単身赴任"),
    kBlank,

    amount("nu1Syukuk", "SYUKUK", "宿日直(課)"),
    amount("nu1Syukuh", "SYUKUH", "宿日直(非)"),
    amount("nu1Zangyo", "ZANGYO", "超過勤務"),
    amount("nu1Tagaku", "TAGAKU", "多学年"),
    amount("nu1Jidou", "JIDOU", "児童手当"),
    amount("nu1Kyujit", "KYUJIT", "休日勤務"),
    kBlank,

    amount("nu1Kimatu", "KIMATU", "期末手当"),
    amount("nu1Kinben1", "KINBEN", "勤勉手当"),
    amount("nu1Kinben2", "", ""),
    kBlank,
    total("nu102Gokei", "０２計"),
    total("nu103Gokei", "０３計"),
    total("nu1Sogokei", "合　計"),
};

// Ties the table length to kTeateCount, so adding or removing a cell without a matching TeateIndex
// entry fails to compile.
static_assert(std::size(kTeateFields) == kTeateCount);

// March: the same cells, the two diligence boxes the term-end increase and decrease.
constexpr std::array<FieldSpec, kTeateCount> marchFields()
{
    // Only the columns of Kinben1 and Kinben2 change. Their labels keep the non-March text.
    std::array<FieldSpec, kTeateCount> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i] = kTeateFields[i];
    }
    t[Kinben1].column = "KMZOGEP";
    t[Kinben2].column = "KMZOGEM";
    return t;
}
constexpr std::array<FieldSpec, kTeateCount> kTeateMarchFields = marchFields();

Amount at(const vek::FieldValues& v, int index)
{
    // An index past the end of the values, or a negative one that the cast makes huge, counts as
    // 0. A shorter list of values therefore adds nothing rather than reading out of range.
    return static_cast<std::size_t>(index) < v.size() ? v[static_cast<std::size_t>(index)] : Amount();
}

} // namespace

vek::FieldTable ninzuFields()
{
    return kNinzuFields;
}

vek::FieldTable teateFields(bool march)
{
    if (march) {
        return kTeateMarchFields;
    }
    return kTeateFields;
}

bool isMarch(Amount yearMonth)
{
    return vek::gnfDatePart(yearMonth, QStringLiteral("M")) == Amount::fromInt(3);
}

vek::RecordKey recordKey(const AggregationKey& key)
{
    // The blanks and the joining word as the criteria text has always read.
    return {QStringLiteral("NENDO  = ? and SHARYM = ? and SYOCHU = ? and ZAIMU  = ? and SYOSYU = ? and HATJIU = ?"),
            {DbValue::number(key.fiscalYear), DbValue::number(key.yearMonth), DbValue::integer(key.schoolKind),
             DbValue::integer(key.finance), DbValue::integer(key.jobType), DbValue::integer(key.reason)}};
}

vek::RecordFields recordFields(const AggregationKey& key, Amount ninzu, const vek::FieldValues& teate)
{
    // The six key fields come first, then NINZU, then the amount fields of the table for the key's
    // month. A March key therefore writes KMZOGEP and KMZOGEM.
    vek::RecordFields fields{
        {QStringLiteral("NENDO"), DbValue::number(key.fiscalYear)},
        {QStringLiteral("SHARYM"), DbValue::number(key.yearMonth)},
        {QStringLiteral("SYOCHU"), DbValue::integer(key.schoolKind)},
        {QStringLiteral("ZAIMU"), DbValue::integer(key.finance)},
        {QStringLiteral("SYOSYU"), DbValue::integer(key.jobType)},
        {QStringLiteral("HATJIU"), DbValue::integer(key.reason)},
    };
    fields.append(vek::recordFieldsOf(ninzuFields(), {ninzu}));
    fields.append(vek::recordFieldsOf(teateFields(isMarch(key.yearMonth)), teate));
    return fields;
}

Totals aggregationTotals(const vek::FieldValues& teate)
{
    Totals t;
    // Example: KYUYO 300000, KTYOGK 10000 and STYOGK 5000 give gokei02 = 315000. CHIIKI sits at
    // position 3 but is counted in gokei03.
    for (int i : {Kyuyo, Ktyogk, Styogk}) {
        t.gokei02 += at(teate, i);
    }
    for (int i : {Ktokub, Tukink, Tukinh, Jyukyo, Fuyote, Hekici, Hekjun, Tokgyo, Tansin, Syukuk, Syukuh, Zangyo,
                  Tagaku, Jidou, Kyujit, Kimatu, Kinben1, Kinben2, Chiiki}) {
        t.gokei03 += at(teate, i);
    }
    t.sogokei = t.gokei02 + t.gokei03;
    return t;
}

std::vector<NameItem> nameItems(const std::array<QString, 10>& names)
{
    auto named = [](const QString& slot) { return !vek::trimBlanks(slot).isEmpty(); };
    // Decided once, before the loop. With names in slots 1, 3 and 10, the items are "01:", "03:"
    // and "10:". Without slot 10 they would be "1:" and "3:".
    const bool twoDigits = named(names[9]);
    std::vector<NameItem> items;
    for (int i = 1; i <= 10; ++i) {
        const QString& slot = names[static_cast<std::size_t>(i - 1)];
        // A skipped slot leaves a gap in the codes, because each code is the slot's position, not
        // a running count.
        if (!named(slot)) {
            continue;
        }
        const QString code = twoDigits ? QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')) : QString::number(i);
        items.push_back({code + u':' + slot, i});
    }
    return items;
}

} // namespace vek940
