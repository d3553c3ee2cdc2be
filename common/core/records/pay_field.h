#pragma once

// The items of a payment record (SKSYKEI) that the screens show and total, by
// name: the allowances, counts, deductions, other values, the totals and the
// taxable amount, and the record field each one is stored in. The payment
// entry and the registered data detail hold their boxes' values in this order
// (pay_totals.h).

#include <cstddef>

namespace vek {

enum class PayField : int {
    // 手当
    Kyuyo,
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
    Syukuk,
    Syukuh,
    Kisyuk,
    Kisyuh,
    Zangyo,
    Tagaku,
    Jidout,
    Kyujit,
    Kimatu,
    Kinben,
    Kmchiiki,
    Kbchiiki,
    Zenkaz,
    Kmkbdt,
    // 回数
    Zakai1,
    Zakai2,
    Kykais,
    Sykais,
    Nikais,
    Kskais,
    Khkais,
    Tgkais,
    N4kais,
    N5kais,
    N6kais,
    N7kais,
    N8kais,
    N9kais,
    // 控除
    Kenko,
    Kosei,
    Koyou,
    Syotok,
    Nenfus,
    Kenshi,
    Minzei,
    // 他
    Nhbnsi,
    Nhbnbo,
    Ntbnsi,
    Ntbnbo,
    Zeirit,
    Fsinsu,
    Kmmm,
    Kmdd,
    Kbmm,
    Kbdd,
    // 合計
    Ssikyu,
    Kougok,
    Sasihk,
    // worked out and stored, never shown
    Kazeig,
};

inline constexpr std::size_t kPayFieldCount = static_cast<std::size_t>(PayField::Kazeig) + 1;

constexpr std::size_t index(PayField f)
{
    return static_cast<std::size_t>(f);
}

// The payment record field of an item ("KYURYO" for Kyuyo). "" for the period
// parts Kmmm, Kmdd, Kbmm and Kbdd: KMMMDD and KBMMDD hold each period as one
// number (bonus_period.h). In a March bonus record the diligence box is stored
// as KMZOGE instead of KINBEN; that rule is the screens' own.
const char* payColumn(PayField f);

} // namespace vek
