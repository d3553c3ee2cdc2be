/*
 * Maps a department code to its finance office number, first by two fixed sets of number ranges
 * and otherwise by a digit of the code.
 */
#include "finance_office.h"

#include "amount.h"
#include "name_table.h"

namespace vek {
namespace {

bool within(Amount n, int low, int high)
{
    return n >= Amount::fromInt(low) && n <= Amount::fromInt(high);
}

} // namespace

std::int16_t prfZaimuOfSyozk(const QString& code)
{
    QString t = trimBlanks(code).toUpper();
    // A four-character code is taken as the digits alone, so "4180" and "E4180" give the same
    // office.
    if (t.size() == 5) {
        if (t[0] != u'E') {
            return 0;
        }
        t = t.right(4);
    }
    const std::optional<Amount> n = t.isEmpty() ? std::nullopt : Amount::parse(t);
    if (!n) {
        return 0;
    }
    if (within(*n, 4179, 4182) || within(*n, 5136, 5137)) {
        return 5;
    }
    if (within(*n, 4201, 4299) || within(*n, 5201, 5299)) {
        return 1;
    }
    // Otherwise the office is the second digit of the number.
    const QChar second = t.size() >= 2 ? t[1] : QChar();
    // Example: "E4380" is in no range, so the office is 3.
    return second >= u'0' && second <= u'9' ? static_cast<std::int16_t>(second.unicode() - u'0') : 0;
}

} // namespace vek
