#include "backup_format.h"
#include "line_fault.h"
#include "medium_check.h"

#include "medium_fixture.h"
#include "removable_media.h"

#include <gtest/gtest.h>

namespace vek::saverestore {
namespace {

TEST(BackupFormat, ColumnsFollowTheFileLayout)
{
    const QStringList& p = paymentColumns();
    ASSERT_EQ(p.size(), kPaymentColumns);
    EXPECT_EQ(p.front(), u"SYOKCD");
    EXPECT_EQ(p[4], u"SYOZOK");
    EXPECT_EQ(p[6], u"KGOKYU");
    EXPECT_EQ(p[61], u"ZEIRT2");
    EXPECT_EQ(p[68], u"FLGOUT");
    EXPECT_EQ(p[71], u"V340");
    EXPECT_EQ(p.back(), u"KENSHICD");
    EXPECT_FALSE(p.contains(u"ZEIRIT"));
    QStringList copy = p;
    EXPECT_EQ(copy.removeDuplicates(), 0) << "no field twice";

    const QStringList& b = blockColumns();
    ASSERT_EQ(b.size(), kBlockColumns);
    EXPECT_EQ(b.mid(0, 5), (QStringList{"SSYOZK_01", "ESYOZK_01", "CNT_01", "KYUSYU_01", "SSYOZK_02"}));
    EXPECT_EQ(b.mid(178), (QStringList{"CNT_45", "KYUSYU_45"}));

    // Every column is a field of the current table layout, of the kind the layout gives.
    for (const QString& f : p) {
        const auto kind = fieldKind(kPaymentTable, f);
        EXPECT_EQ(kind == db::FieldKind::Text, f == u"SYOZOK" || f == u"KGOKYU") << f.toStdString();
    }
    EXPECT_EQ(fieldKind(kPaymentTable, QStringLiteral("v340")), db::FieldKind::Int16);
}

TEST(BackupFormat, ValueTexts)
{
    const struct {
        DbValue value;
        const char* text;
    } cases[] = {
        {DbValue(), ""},
        {DbValue::integer(250000), "250000"},
        {DbValue::integer(-1200), "-1200"},
        {DbValue::integer(0), "0"},
        {DbValue::number(Amount::fromRaw(525)), "0.0525"},
        {DbValue::number(Amount::fromRaw(125000)), "12.5"},
        {DbValue::number(Amount::fromRaw(12345000)), "1234.5"},
        {DbValue::number(Amount::fromRaw(-5000)), "-0.5"},
        {DbValue::text(QStringLiteral(" E4001 ")), " E4001 "},
        {DbValue::text(QStringLiteral("２級")), "２級"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(backupValueText(c.value), QString::fromUtf8(c.text)) << c.text;
    }
    EXPECT_TRUE(breaksCsvValue(QStringLiteral("a,b")));
    EXPECT_TRUE(breaksCsvValue(QStringLiteral("a\r\nb")));
    EXPECT_FALSE(breaksCsvValue(QStringLiteral("'\"")));
}

TEST(LineChecks, NumberColumnsAndFits)
{
    EXPECT_TRUE(numberOrNull(u"")->isNull());
    EXPECT_TRUE(numberOrNull(u" ")->isNull());
    EXPECT_EQ(*numberOrNull(u"-3000"), DbValue::integer(-3000));
    EXPECT_EQ(*numberOrNull(u"0.1021"), DbValue::number(Amount::fromRaw(1021)));
    EXPECT_FALSE(numberOrNull(u"12a"));
    EXPECT_FALSE(numberOrNull(u"１２"));

    EXPECT_FALSE(checkFits(db::FieldKind::Int16, DbValue::integer(32767)));
    EXPECT_EQ(checkFits(db::FieldKind::Int16, DbValue::integer(32768)), LineFault::Kind::DoesNotFit);
    EXPECT_EQ(checkFits(db::FieldKind::Number, DbValue::number(Amount::parse(u"12345678901234.5678").value())),
              LineFault::Kind::DoesNotFit);
    EXPECT_FALSE(checkFits(db::FieldKind::Number, DbValue()));

    LineFault f{LineFault::Kind::NotANumber, QStringLiteral("/m/SKSYKEI.CSV"), 12, 9, QStringLiteral("HYOJUN"),
                QStringLiteral("12a"), 0};
    EXPECT_EQ(f.text(), QStringLiteral("ファイル /m/SKSYKEI.CSV の 12 行目、9 番目の値「12a」（HYOJUN）は数値ではありません。"));
    f.kind = LineFault::Kind::Duplicate;
    f.field = QStringLiteral("職員コード");
    f.value = QStringLiteral("1234567");
    f.earlierLine = 3;
    EXPECT_EQ(f.text(), QStringLiteral("ファイル /m/SKSYKEI.CSV の 12 行目、9 番目の職員コード「1234567」は 3 行目と重複しています。"));
}

TEST(MediumCheck, EntriesAndFilesWithoutRegardToCase)
{
    testing::MediumFixture medium;
    EXPECT_FALSE(vek::mediaInUse(medium.root()));
    ASSERT_TRUE(medium.put(QStringLiteral(".hidden"), "x"));
    EXPECT_FALSE(vek::mediaInUse(medium.root())) << "hidden entries do not count";
    EXPECT_EQ(mediumFile(medium.root(), kPaymentFile), QString());
    EXPECT_EQ(mediumTarget(medium.root(), kPaymentFile), medium.path(kPaymentFile));
    ASSERT_TRUE(medium.put(QStringLiteral("sksykei.csv"), ""));
    EXPECT_TRUE(vek::mediaInUse(medium.root()));
    EXPECT_EQ(mediumFile(medium.root(), kPaymentFile), medium.path(QStringLiteral("sksykei.csv")));
    EXPECT_EQ(mediumTarget(medium.root(), kPaymentFile), medium.path(QStringLiteral("sksykei.csv")));

    EXPECT_EQ(wrongMediumMessage(QStringLiteral("/media/usb/"), QStringLiteral("T")).text,
              QStringLiteral("違うフロッピーがセットされています。[ /media/usb/ ]"));
    EXPECT_EQ(notReadyMessage(QStringLiteral("T")).icon, MsgIcon::Exclamation);
}

} // namespace
} // namespace vek::saverestore
