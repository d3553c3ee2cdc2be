#include "field_value_check.h"
#include "value_excerpt.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vek;

// The text of a number column as the restores and imports check it: the
// getters read the damaged shapes as 0, these name them.
TEST(FieldValueCheck, NumberTextsAreReadOrRefused)
{
    const struct {
        QString text;
        std::optional<Amount> number;
        std::optional<ValueFault> fault;
    } cases[] = {
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {" -3000 ", Amount::fromInt(-3000), std::nullopt},
        {"0.1021", Amount::fromRaw(1021), std::nullopt},
        {"12.50000", Amount::parse(u"12.5"), std::nullopt},
        {"123456789012345", Amount::fromInt(123456789012345), std::nullopt},
        {"1234567890123456", std::nullopt, ValueFault::DoesNotFit},
        {"99999999999999999999999999", std::nullopt, ValueFault::DoesNotFit},
        {"1.00001", std::nullopt, ValueFault::DoesNotFit},
        {"12a", std::nullopt, ValueFault::NotANumber},
        {"１２", std::nullopt, ValueFault::NotANumber},
        {QString(3, QChar(u'\0')), std::nullopt, ValueFault::NotANumber},
        {"-", std::nullopt, ValueFault::NotANumber},
    };
    for (const auto& c : cases) {
        const NumberText read = readNumberText(c.text);
        EXPECT_EQ(read.number, c.number) << c.text.toStdString();
        EXPECT_EQ(read.fault, c.fault) << c.text.toStdString();
    }
    EXPECT_EQ(fieldValueFault(db::FieldKind::Int16, DbValue::integer(32768)), ValueFault::DoesNotFit);
    EXPECT_EQ(fieldValueFault(db::FieldKind::Int16, DbValue::text(QStringLiteral("x"))), ValueFault::NotANumber);
    EXPECT_FALSE(fieldValueFault(db::FieldKind::Int16, DbValue::integer(-32768)));
    EXPECT_EQ(layoutFieldKind(QStringLiteral("VEK.DAT"), QStringLiteral("SKSYKEI"), QStringLiteral("SYOZOK")),
              db::FieldKind::Text);
}

// A huge value (what a pulled medium leaves) is quoted by its start only; the
// message still names line and column.
TEST(FieldValueCheck, MessagesQuoteTheStartOfAValueAndNameLineAndColumn)
{
    const QString huge(4 * 1024 * 1024, u'7');
    const QString text =
        valueFaultText(ValueFault::DoesNotFit, QStringLiteral("/m/SKSYKEI.CSV"), 3, 10, QStringLiteral("KYURYO"), huge);
    EXPECT_EQ(text,
              QStringLiteral("ファイル /m/SKSYKEI.CSV の 3 行目、10 番目の値「") + QString(40, u'7')
                  + QStringLiteral("…」（KYURYO）は桁数または範囲が大きすぎて格納できません。"));
    EXPECT_EQ(valueExcerpt(QString(5, QChar(u'\0'))), QString(5, QChar(QChar::ReplacementCharacter)));
    EXPECT_EQ(valueExcerpt(u"12a"), QStringLiteral("12a"));
    EXPECT_EQ(valueExcerpt(QString(40, u'x')), QString(40, u'x'));
    EXPECT_EQ(valueExcerpt(QString(39, u'x') + QStringLiteral("𠮷")), QString(39, u'x') + QStringLiteral("…"));
}
