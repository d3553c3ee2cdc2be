/*
 * Turns the columns of one result line into the texts of its grid row and the values its checks
 * compare. The pay type and the appointment class give the pay-kind word and class, the era date
 * gives the month text, and column 1 gives the staff code text. numberColumn reads a column as a
 * lookup key, leaving it absent when it is empty.
 */
#include "result_line.h"

#include "csv_field.h"
#include "name_table.h"
#include "staff_code.h"

namespace vek810 {

using vek::Amount;

PayKind payKindOf(Amount kyusyu, Amount kyuseq)
{
    // Each comparison is made through Amount, so a column matches only when its whole value equals
    // v.
    const auto is = [](Amount a, int v) { return a == Amount::fromInt(v); };
    if (is(kyusyu, 1)) {
        if (is(kyuseq, 1) || is(kyuseq, 6)) {
            return {QStringLiteral("給与"), 1};
        }
        for (int c : {2, 3, 4, 5, 7}) {
            if (is(kyuseq, c)) {
                return {QStringLiteral("発令延長"), 1};
            }
        }
        if (is(kyuseq, 8)) {
            return {QStringLiteral("発令延長（他所属分）"), 1};
        }
        // Any class of pay type 1 other than 1 to 8 gives an empty word and class 0, which matches
        // no chosen pay type.
        return {};
    }
    if (is(kyusyu, 2)) {
        return {QStringLiteral("期末勤勉"), 2};
    }
    if (is(kyusyu, 3)) {
        return {QStringLiteral("差額"), 3};
    }
    if (is(kyusyu, 4)) {
        return {QStringLiteral("追戻給料"), 1};
    }
    if (is(kyusyu, 5)) {
        return {QStringLiteral("追戻期末勤勉"), 2};
    }
    return {};
}

QString monthText(const QString& eraName, Amount eraRelativeDate, const QString& word)
{
    // For the era date 90115 the digits are "090115": part(0) gives "09" → " 9" and part(2) gives
    // "01" → " 1", so the text is " 令和 9年 1月" before the word.
    const QString digits = QString::number(eraRelativeDate.floorInt()).rightJustified(6, u'0');
    const auto part = [&digits](int at) {
        QString two = digits.mid(at, 2);
        if (two.startsWith(u'0')) {
            two[0] = u' ';
        }
        return two;
    };
    return QStringLiteral(" ") + vek::trimBlanks(eraName) + part(0) + QStringLiteral("年") + part(2)
        + QStringLiteral("月") + word;
}

QString staffCodeText(QStringView line)
{
    return vek::staffCodeText(vek::prfCsvCur(line, 1).floorInt());
}

std::optional<Amount> numberColumn(QStringView line, int column)
{
    const QString text = vek::prfCsvTextOrEmpty(line, column);
    // A column of blanks counts as empty; any other text goes to Amount::parse, whose result is
    // returned as it stands.
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return Amount::parse(text);
}

} // namespace vek810
