/*
 * Holds the one table of the payment screen's fields: control name, caption, frame, display mask,
 * length, and whether leaving the field recomputes the totals. Lookups index the table by
 * PayField, so entry i must describe PayField i. payFieldTable derives the generic field specs
 * from it once. payFrameFields cuts out the contiguous run of one frame for buildFrame.
 * recordItemOrder gives the order of items in the stored record.
 */
#include "pay_fields.h"

namespace vek900 {

using vek::index;
using vek::kPayFieldCount;
using vek::PayField;

const std::array<PayFieldInfo, kPayFieldCount>& payFields()
{
    // Kazeig recomputes on leave like the amounts, but it is never shown, so it
    // never takes the focus.
    static const std::array<PayFieldInfo, kPayFieldCount> fields{{
        {PayField::Kyuyo, "nu1Kyuyo", "給　料", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Ktyogk, "nu1Ktyogk", "給料調整額 ", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Styogk, "nu1Styogk", "教職調整額", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Chiiki, "nu1Chiiki", "地域手当", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Ktokub, "nu1Ktokub", "教員特別", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Tukink, "nu1Tukink", "通勤(課)", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Tukinh, "nu1Tukinh", "通勤(非)", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Jyukyo, "nu1Jyukyo", "住居手当", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Fuyote, "nu1Fuyote", "扶養手当", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Hekici, "nu1Hekici", "ヘキ地", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Hekjun, "nu1Hekjun", "ヘキ地(準)", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Tokgyo, "nu1Tokgyo", "特殊業務", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Tansin, "nu1Tansin", "単身赴任", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Syukuk, "nu1Syukuk", "宿日直(課)", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Syukuh, "nu1Syukuh", "宿日直(非)", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Kisyuk, "nu1Kisyuk", "寄宿舎直(課)", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Kisyuh, "nu1Kisyuh", "寄宿舎直(非)", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Zangyo, "nu1Zangyo", "超過勤務", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Tagaku, "nu1Tagaku", "多学年", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Jidout, "nu1Jidout", "児童手当", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Kyujit, "nu1Kyujit", "休日勤務", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Kimatu, "nu1Kimatu", "期末手当", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Kinben, "nu1Kinben", "勤勉手当", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Kmchiiki, "nu1Kmchiiki", "地域(期末)", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Kbchiiki, "nu1Kbchiiki", "地域(勤勉)", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Zenkaz, "nu1Zenkaz", "前月課税額", PayFrame::Teate, "-#,###", 12, true},
        {PayField::Kmkbdt, "nu1Kmkbdt", "期末勤勉課税対象額", PayFrame::Teate, "-#,###", 12, false},
        {PayField::Zakai1, "nu1Zakai1", "超125", PayFrame::Kaisu, "#", 3, false},
        {PayField::Zakai2, "nu1Zakai2", "超135", PayFrame::Kaisu, "#", 3, false},
        {PayField::Kykais, "nu1Kykais", "休日", PayFrame::Kaisu, "#", 3, false},
        {PayField::Sykais, "nu1Sykais", "宿全", PayFrame::Kaisu, "#", 3, false},
        {PayField::Nikais, "nu1Nikais", "宿半", PayFrame::Kaisu, "#", 3, false},
        {PayField::Kskais, "nu1Kskais", "寄全", PayFrame::Kaisu, "#", 3, false},
        {PayField::Khkais, "nu1Khkais", "寄半", PayFrame::Kaisu, "#", 3, false},
        {PayField::Tgkais, "nu1Tgkais", "多学", PayFrame::Kaisu, "#", 3, false},
        {PayField::N4kais, "nu1N4kais", "5505", PayFrame::Kaisu, "#", 3, false},
        {PayField::N5kais, "nu1N5kais", "5506/7", PayFrame::Kaisu, "#", 3, false},
        {PayField::N6kais, "nu1N6kais", "5508", PayFrame::Kaisu, "#", 3, false},
        {PayField::N7kais, "nu1N7kais", "5509", PayFrame::Kaisu, "#", 3, false},
        {PayField::N8kais, "nu1N8kais", "5510", PayFrame::Kaisu, "#", 3, false},
        {PayField::N9kais, "nu1N9kais", "5512", PayFrame::Kaisu, "#", 3, false},
        {PayField::Kenko, "nu1Kenko", "健康保険", PayFrame::Kojyo, "-#,###", 12, true},
        {PayField::Kosei, "nu1Kosei", "厚生年金", PayFrame::Kojyo, "-#,###", 12, true},
        {PayField::Koyou, "nu1Koyou", "雇用保険", PayFrame::Kojyo, "-#,###", 12, true},
        {PayField::Syotok, "nu1Syotok", "所得税", PayFrame::Kojyo, "-#,###", 12, true},
        {PayField::Nenfus, "nu1Nenfus", "年調過不足額", PayFrame::Kojyo, "-#,###", 12, true},
        {PayField::Kenshi, "nu1Kenshi", "市町村", PayFrame::Kojyo, "#####", 5, false},
        {PayField::Minzei, "nu1Minzei", "住民税", PayFrame::Kojyo, "-#,###", 12, true},
        {PayField::Nhbnsi, "nu1Nhbnsi", "日　割", PayFrame::Etc, "#", 2, false},
        {PayField::Nhbnbo, "nu1Nhbnbo", "／", PayFrame::Etc, "#", 2, false},
        {PayField::Ntbnsi, "nu1Ntbnsi", "特担日割", PayFrame::Etc, "#", 2, false},
        {PayField::Ntbnbo, "nu1Ntbnbo", "／", PayFrame::Etc, "#", 2, false},
        {PayField::Zeirit, "nu1Zeirit", "税　率", PayFrame::Etc, "#0.000;#0.000;0", 6, false},
        {PayField::Fsinsu, "nu1Fsinsu", "扶養人数", PayFrame::Etc, "#", 2, false},
        {PayField::Kmmm, "nu1Kmmm", "期末期間", PayFrame::Etc, "#", 1, false},
        {PayField::Kmdd, "nu1Kmdd", "", PayFrame::Etc, "#", 2, false},
        {PayField::Kbmm, "nu1Kbmm", "勤勉期間", PayFrame::Etc, "#", 1, false},
        {PayField::Kbdd, "nu1Kbdd", "", PayFrame::Etc, "#", 2, false},
        {PayField::Ssikyu, "nu1Ssikyu", "支給額合計", PayFrame::Goke, "-#,###", 12, false},
        {PayField::Kougok, "nu1Kougok", "控除額合計", PayFrame::Goke, "-#,###", 12, false},
        {PayField::Sasihk, "nu1Sasihk", "支払額合計", PayFrame::Goke, "-#,###", 12, false},
        {PayField::Kazeig, "nu1Kazeig", "課税対象額", PayFrame::Window, "-#,###", 12, true},
    }};
    return fields;
}

const PayFieldInfo& payField(PayField f)
{
    // Indexes the table by the field's position; the result is correct only while the table keeps
    // PayField order.
    return payFields()[index(f)];
}

vek::FieldTable payFieldTable()
{
    // Built once on first call. recomputesOnLeave gives Amount and its absence gives Number; then
    // the Goke frame overrides to Total and the Window frame to Hidden. So Kazeig, though flagged
    // to recompute, ends up Hidden.
    static const std::array<vek::FieldSpec, kPayFieldCount> table = [] {
        std::array<vek::FieldSpec, kPayFieldCount> t{};
        for (std::size_t i = 0; i < kPayFieldCount; ++i) {
            const PayFieldInfo& f = payFields()[i];
            vek::FieldKind kind = f.recomputesOnLeave ? vek::FieldKind::Amount : vek::FieldKind::Number;
            if (f.frame == PayFrame::Goke) {
                kind = vek::FieldKind::Total;
            } else if (f.frame == PayFrame::Window) {
                kind = vek::FieldKind::Hidden;
            }
            // The column name comes from payColumn; the other parts are copied from the entry.
            t[i] = vek::FieldSpec{f.control, vek::payColumn(f.field), f.label, f.mask, f.length, kind};
        }
        return t;
    }();
    return table;
}

PayField firstField(PayFrame frame)
{
    // Returns the first entry of the frame in table order. A frame with no entry gives Kazeig.
    for (const PayFieldInfo& f : payFields()) {
        if (f.frame == frame) {
            return f.field;
        }
    }
    return PayField::Kazeig;
}

vek::FieldTable payFrameFields(PayFrame frame)
{
    // The fields of a frame stand together in screen order.
    const std::size_t first = index(firstField(frame));
    std::size_t count = 0;
    // The run stops at the first entry of another frame or at the end. Kaisu runs from Zakai1
    // through N9kais, 14 entries; Teate has 27, filling three rows of nine. For a frame with no
    // entries, firstField gives Kazeig, whose frame differs, so the span is empty.
    while (first + count < kPayFieldCount && payFields()[first + count].frame == frame) {
        ++count;
    }
    return payFieldTable().subspan(first, count);
}

QString diligenceCaption(bool marchBonus)
{
    // The March bonus shows 増減額 in place of 勤勉手当 on the same field.
    return marchBonus ? QStringLiteral("増減額") : QStringLiteral("勤勉手当");
}

const std::array<PayField, 55>& recordItemOrder()
{
    using F = PayField;
    // The stored order differs from the screen order: Kazeig comes after Kyujit. The three totals
    // Ssikyu, Kougok and Sasihk and the four period fields Kmmm through Kbdd are left out. That
    // leaves 55 of the 62 fields, each once.
    static const std::array<PayField, 55> order{
        F::Kyuyo,    F::Ktyogk,   F::Styogk, F::Chiiki, F::Ktokub, F::Tukink, F::Tukinh, F::Jyukyo,
        F::Fuyote,   F::Hekici,   F::Hekjun, F::Tokgyo, F::Tansin, F::Syukuk, F::Syukuh, F::Kisyuk,
        F::Kisyuh,   F::Zangyo,   F::Tagaku, F::Jidout, F::Kyujit, F::Kazeig, F::Kimatu, F::Kinben,
        F::Kmchiiki, F::Kbchiiki, F::Zenkaz, F::Kmkbdt, F::Zakai1, F::Zakai2, F::Kykais, F::Sykais,
        F::Nikais,   F::Kskais,   F::Khkais, F::Tgkais, F::N4kais, F::N5kais, F::N6kais, F::N7kais,
        F::N8kais,   F::N9kais,   F::Kenko,  F::Kosei,  F::Koyou,  F::Syotok, F::Nenfus, F::Kenshi,
        F::Minzei,   F::Nhbnsi,   F::Nhbnbo, F::Ntbnsi, F::Ntbnbo, F::Zeirit, F::Fsinsu,
    };
    return order;
}

} // namespace vek900
