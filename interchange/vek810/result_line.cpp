#include "result_line.h"

#include "csv_field.h"
#include "name_table.h"
#include "staff_code.h"

namespace vek810 {

using vek::Amount;

const QStringList& resultColumns()
{
    static const QStringList columns = QStringLiteral(
        "SYOKCD KYUSYU SKYUYM KYUSEQ SYOZOK SYOSYU KGOKYU KGOGHO HYOJUN KYURYO KTYOGK STYOGK KTOKUB FUYOTE "
        "JYUKYO TUKINH TUKINK HEKICI HEKJUN SYUKUH SYUKUK TANSIN TOKGYO ZANGYO JIDOU KIMATU KINBEN KYUJIT "
        "TAGAKU KISYUH KISYUK SSIKYU KAZEIG KENKO KOSEI KOYOU SYOTOK KMKBDT KOUGOK NENFUS SASIHK ZENKAZ "
        "SYKAIS NIKAIS KSKAIS KHKAIS ZAKAI1 ZAKAI2 KYKAIS TGKAIS N4KAIS N5KAIS N6KAIS N7KAIS N8KAIS N9KAIS "
        "NHBNSI NHBNBO NTBNSI NTBNBO FSINSU ZEIRT2 KMMMDD KBMMDD KMZRIT KBZRIT KMRITU KBRITU KMZOGE CHIIKI "
        "KMCHIIKI KBCHIIKI KENSHICD MINZEI")
                                          .split(u' ');
    return columns;
}

bool isTextColumn(int column)
{
    return column == 5 || column == 7;
}

PayKind payKindOf(Amount kyusyu, Amount kyuseq)
{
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
    const QString digits = QString::number(eraRelativeDate.floorInt()).rightJustified(6, u'0');
    const auto part = [&digits](int at) {
        QString two = digits.mid(at, 2);
        if (two.startsWith(u'0')) {
            two[0] = u' ';
        }
        return two;
    };
    return QStringLiteral(" ") + vek::trimBlanks(eraName) + part(0) + QStringLiteral("年") + part(2) + QStringLiteral("月") + word;
}

QString staffCodeText(QStringView line)
{
    return vek::staffCodeText(vek::prfCsvCur(line, 1).floorInt());
}

std::optional<Amount> numberColumn(QStringView line, int column)
{
    const QString text = vek::prfCsvTextOrEmpty(line, column);
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return Amount::parse(text);
}

} // namespace vek810
