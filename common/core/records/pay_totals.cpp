/*
 * Derives the pay total, taxable amount, deduction total and net payment of a payment record in
 * place from its item values.
 */
#include "pay_totals.h"

namespace vek {

using F = PayField;

void computeTotals(PayValues& v, std::optional<int> payType)
{
    if (payType) {
        if (*payType == 2 || *payType == 5) {
            v[F::Ssikyu] = v[F::Kimatu] + v[F::Kinben];
        } else {
            static constexpr PayField items[] = {
                F::Kyuyo,  F::Ktyogk, F::Styogk, F::Ktokub, F::Tukink, F::Tukinh, F::Jyukyo, F::Fuyote,
                F::Hekici, F::Hekjun, F::Tokgyo, F::Tansin, F::Syukuk, F::Syukuh, F::Kisyuk, F::Kisyuh,
                F::Zangyo, F::Tagaku, F::Jidout, F::Kimatu, F::Kinben, F::Kyujit, F::Chiiki,
            };
            Amount sum;
            for (PayField f : items) {
                sum += v[f];
            }
            v[F::Ssikyu] = sum;
        }
    }
    // The taxable amount is the pay total less four of its items, so it must follow the pay total.
    v[F::Kazeig] = v[F::Ssikyu] - v[F::Tukinh] - v[F::Syukuh] - v[F::Kisyuh] - v[F::Jidout];
    v[F::Kougok] = v[F::Kenko] + v[F::Kosei] + v[F::Koyou] + v[F::Syotok] + v[F::Minzei];
    v[F::Sasihk] = v[F::Ssikyu] - v[F::Kougok];
    // Example: deductions of 50000, a pay total of 300000 and a year-end amount of -2000 give
    // deductions of 52000 and a net payment of 248000.
    if (v[F::Nenfus] < Amount()) {
        const Amount collected = -v[F::Nenfus];
        v[F::Kougok] += collected;
        v[F::Sasihk] -= collected;
    }
}

} // namespace vek
