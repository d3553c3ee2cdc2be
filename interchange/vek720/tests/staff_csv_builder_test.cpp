// The builder on the sample data: one representative export compared byte for
// byte with the expected file, the department names, and the statuses.

#include "staff_csv_builder.h"

#include "cp932_text.h"
#include "name_load.h"
#include "name_table.h"
#include "sample_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vek720 {
namespace {

using vek::Amount;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

QString goldenPath(const char* name)
{
    return qEnvironmentVariable("VEK_TEST_SOURCE_DIR") + QStringLiteral("/interchange/vek720/tests/golden/")
        + QString::fromLatin1(name);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        QList<vek::Message> failures;
        builder.prsMstInit(&failures);
        EXPECT_TRUE(failures.isEmpty());
        ASSERT_FALSE(vek::prsNameLoad(4));
    }

    // Runs an export as the window does; the lines written.
    QStringList exportLines(const StaffRanges& ranges, const QString& order)
    {
        EXPECT_EQ(builder.prsDbOpen(prfWhereMake(ranges), order), 0);
        QStringList lines{builder.prfTitleLine()};
        EXPECT_EQ(builder.prsDataLines([&] { lines << builder.line(); }), 0);
        EXPECT_EQ(lines.size(), builder.prfRecCount() + 1);
        EXPECT_EQ(builder.prsDbClose(), 0);
        EXPECT_FALSE(builder.isOpen());
        return lines;
    }

    vek::testing::SampleFixture data;
    StaffCsvBuilder builder;
};

TEST_F(BuilderTest, RepresentativeExportMatchesTheExpectedFileByteForByte)
{
    // Six staff of three job types, every column, era dates, by kana then code.
    StaffRanges ranges;
    ranges.staffFrom = n(1000001);
    ranges.staffTo = n(1000036);
    for (int entry = 0; entry < kOutputEntryCount; ++entry) {
        builder.prsOutFlgSet(entry, true);
    }
    builder.prsDateKbnSet(3);
    const QStringList lines = exportLines(ranges, prfOrderMake({2, 1}));
    ASSERT_EQ(lines.size(), 7);

    QDir out(data.root());
    const QString written = out.filePath(QStringLiteral("MstTxt270115.csv"));
    ASSERT_TRUE(vek::writeCp932Lines(written, lines).ok());
    const QString expected = goldenPath("sample_all_columns_era.csv");
    if (qEnvironmentVariableIsSet("VEK_WRITE_GOLDEN")) {
        QFile::remove(expected);
        ASSERT_TRUE(QFile::copy(written, expected));
    }
    EXPECT_EQ(readAll(written), readAll(expected));
}

TEST_F(BuilderTest, StoredTextsAsTheFileShowsThem)
{
    const int code = data.facts().firstStaffCode;
    // Blanks around the name, a comma in the kana, no finance office, a department
    // that the department master lacks in slot 2, a long department name, a stored
    // date that is no calendar date.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral(
            "UPDATE SKSYOKU SET SIMKNJ = '  見本　一郎  ', SIMKNA = 'ﾐﾎﾝ,ｲﾁﾛｳ', ZAIMU = 0, SYOZOK = 'E4101', "
            "HATSYO_02 = 'E4999', SEIYMD = 19800231, SEIBET = 0, KBANGO = 123 WHERE SYOKCD = %1;"
            "UPDATE SKSYOZK SET SZKKNJ = '見本市立第一小学校' WHERE SYOZOK = 'E4101';")
            .arg(code)));
    StaffRanges one;
    one.staffFrom = n(code);
    one.staffTo = n(code);
    for (int entry : {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 32}) {
        builder.prsOutFlgSet(entry, true);
    }
    builder.prsDateKbnSet(2);
    const QStringList lines = exportLines(one, QString());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0],
              QStringLiteral("職員コード,職員氏名（漢字）,職員氏名（半角カナ）,財務コード,財務名,所属コード,所属名,"
                             "生年月日,性別,健康保険番号,発令所属名,発令所属名２,発令所属名３,発令所属名４,"
                             "発令所属名５,発令所属名６,発令所属名７,発令所属名８"));
    EXPECT_EQ(lines[1],
              QStringLiteral("1000001,見本　一郎,ﾐﾎﾝ,ｲﾁﾛｳ,0,,E4101,見本市立第,1980/02/31,？,00123,")
                  + builder.values()[32] + QStringLiteral(",,,,,,,"));
    EXPECT_EQ(builder.values()[37], QStringLiteral("E4999"));
    EXPECT_EQ(builder.values()[38], QString()); // not in the department master

    // Every date style writes the stored digits without failing.
    for (int style = 1; style <= 4; ++style) {
        builder.prsDateKbnSet(style);
        exportLines(one, QString());
        EXPECT_EQ(builder.values()[7], dateText(n(19800231), style));
        EXPECT_FALSE(builder.values()[7].isEmpty());
    }
}

// Record by record, as a caller that counts reads them, the lines are those of the walk.
TEST_F(BuilderTest, RecordByRecordGivesTheLinesOfTheWalk)
{
    StaffRanges ranges;
    ranges.staffFrom = n(1000001);
    ranges.staffTo = n(1000036);
    builder.prsOutFlgSet(0, true);
    builder.prsOutFlgSet(6, true);
    builder.prsOutFlgSet(32, true);
    const QStringList walked = exportLines(ranges, prfOrderMake({4, 1}));
    ASSERT_GT(walked.size(), 2);

    ASSERT_EQ(builder.prsDbOpen(prfWhereMake(ranges), prfOrderMake({4, 1})), 0);
    QStringList counted{builder.prfTitleLine()};
    for (std::int64_t i = 0; i < builder.prfRecCount(); ++i) {
        EXPECT_EQ(builder.prfDataLine(), 0);
        counted << builder.line();
    }
    EXPECT_EQ(counted, walked);
    // A walk that says stop reads no further.
    int seen = 0;
    ASSERT_EQ(builder.prsDbClose(), 0);
    ASSERT_EQ(builder.prsDbOpen(prfWhereMake(ranges), QString()), 0);
    EXPECT_EQ(builder.prsDataLines([&] { return ++seen == 2 ? vek::WalkStep::Stop : vek::WalkStep::Next; }), 0);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(builder.prsDbClose(), 0);
    EXPECT_EQ(builder.prsDataLines([] {}), -99); // nothing open
}

TEST_F(BuilderTest, ReadingPastTheCountedRecordsIsAStatus)
{
    StaffRanges none;
    none.staffFrom = n(1);
    none.staffTo = n(2);
    ASSERT_EQ(builder.prsDbOpen(prfWhereMake(none), QString()), 0);
    EXPECT_EQ(builder.prfRecCount(), 0);
    EXPECT_EQ(builder.prfDataLine(), -9);
    EXPECT_EQ(builder.prsDbClose(), 0);
    EXPECT_EQ(builder.prfDataLine(), -99);

    // A database the settings do not name is a failing status, never a crash.
    ASSERT_TRUE(QFile::remove(data.mainDbPath()));
    EXPECT_LT(builder.prsDbOpen(prfWhereMake({}), QString()), 0);
    EXPECT_EQ(builder.prsDbClose(), 0);
}

} // namespace
} // namespace vek720
