#include "count_summary.h"

#include "app_paths.h"
#include "cp932_text.h"
#include "db_access.h"
#include "golden_file.h"
#include "module_state.h"
#include "name_table.h"
#include "sample_fixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vek760 {
namespace {

using vek::Amount;
using vek::DbValue;
using vek::testing::DbFixture;

const char* const kKinds[] = {"N4KAIS", "N5KAIS", "N6KAIS", "N7KAIS", "N8KAIS", "N9KAIS"};

// The TE texts of a print command file by their place ("x,y" in print units).
QMap<QString, QString> textsByPlace(const QStringList& lines)
{
    QMap<QString, QString> texts;
    for (const QString& line : lines) {
        if (line.startsWith(u"TE ")) {
            const int x = line.mid(3, 4).toInt() / 10;
            const int y = line.mid(7, 4).toInt() / 10;
            texts.insert(QStringLiteral("%1,%2").arg(x).arg(y), line.mid(3 + 4 + 4 + 1 + 1 + 3 + 3));
        }
    }
    return texts;
}

QString place(int x, int y)
{
    return QStringLiteral("%1,%2").arg(x).arg(y);
}

// The x of kind column k (4..9) and of the total (10).
int columnX(int k)
{
    return k == 10 ? 95 : 22 + (k - 4) * 12;
}

class CountSummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(out.isValid());
        vek::paths::setProgramDir(out.path());
        ASSERT_FALSE(vek::prsNameLoad(4).has_value());
    }
    void TearDown() override { vek::paths::setProgramDir(QString()); }

    // Runs the summary on the data set as it is now; the lines of OVL.TMP.
    QStringList print(int fiscalYear)
    {
        vek::clsDbAccess db;
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        EXPECT_EQ(db.DAO_DBOpen(), 0);
        vek::clsTbAccess kaisu;
        kaisu.setTBDatabase(db.DBDatabase());
        kaisu.setTBNameString(QStringLiteral("SKKAISU"));
        EXPECT_GT(kaisu.DAO_TableOpen(QStringLiteral("NENDO = ?"), QString(), {DbValue::integer(fiscalYear)}), 0);
        const vek::ReportRun run = prsCountPrint(kaisu, fiscalYear);
        EXPECT_EQ(run.outcome, vek::ReportRun::Outcome::Written);
        EXPECT_EQ(run.pages, 1);
        kaisu.DAO_TableClose();
        db.DAO_DBClose();
        const vek::Cp932Lines read = vek::readCp932Lines(out.filePath(QStringLiteral("OVL.TMP")));
        return read.lines;
    }

    vek::testing::SampleFixture data;
    QTemporaryDir out;
    vek::ScopedModuleState state;
};

TEST(CountSummary, MonthsOfTheFiscalYear)
{
    EXPECT_EQ(summaryMonth(2026, 0), 202604);
    EXPECT_EQ(summaryMonth(2026, 8), 202612);
    EXPECT_EQ(summaryMonth(2026, 9), 202701);
    EXPECT_EQ(summaryMonth(2026, 11), 202703);
}

TEST(CountSummary, CountTexts)
{
    struct Case {
        std::int64_t value;
        const char* text;
    };
    for (const Case& c : {Case{0, "         0"}, Case{1234, "     1,234"}, Case{-56, "       -56"},
                          Case{1234567, " 1,234,567"}, Case{12345678, "12,345,678"}, Case{-12345678, "-12,345,678"}}) {
        EXPECT_EQ(prfKaisuEdit(Amount::fromInt(c.value)), QString::fromLatin1(c.text)) << c.value;
    }
}

// The sample data set's summary, byte for byte (checked by hand when frozen:
// ST 002000, the era year of the fiscal year at x 12, the title at x 32 in
// double width, April to January at y 10 to 39, February and March empty, the
// year totals at y 46 to 48, ED).
TEST_F(CountSummaryTest, SampleSummaryMatchesTheGoldenFile)
{
    print(data.facts().fiscalYear);
    EXPECT_TRUE(vek::testing::sameAsGoldenFile(out.filePath(QStringLiteral("OVL.TMP")),
                                               QStringLiteral("reports/vek760/tests/golden/vek760_sample.ovl")));
}

// Every cell against sums made here from the table's own records: each month's
// groups and their sum, the row totals, and the year totals.
TEST_F(CountSummaryTest, TotalsPerMonthGroupAndYearMatchTheTable)
{
    const int year = data.facts().fiscalYear;
    // A null count in a record counts as 0.
    ASSERT_TRUE(DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("UPDATE SKKAISU SET N5KAIS_02 = NULL WHERE SYORID = %1").arg(year * 100 + 5)));
    const QMap<QString, QString> texts = textsByPlace(print(year));

    Amount yearCells[3][7] = {};
    for (int i = 0; i < 12; ++i) {
        const int ym = summaryMonth(year, i);
        const int top = 10 + 3 * i;
        vek::testing::OpenedTable rec(QStringLiteral("VEK.INI"), QStringLiteral("SKKAISU"),
                                      QStringLiteral("SYORID = ?"), {DbValue::integer(ym)});
        if (rec.count() == 0) {
            for (int row = 0; row < 3; ++row) {
                for (int k = 4; k <= 10; ++k) {
                    EXPECT_FALSE(texts.contains(place(columnX(k), top + row))) << ym;
                }
            }
            continue;
        }
        Amount cells[3][7] = {};
        for (int g = 0; g < 2; ++g) {
            for (int k = 0; k < 6; ++k) {
                const QByteArray field = QByteArray(kKinds[k]) + (g == 0 ? "_01" : "_02");
                cells[g][k] = rec.number(field.constData());
                cells[g][6] += cells[g][k];
            }
        }
        for (int k = 0; k < 7; ++k) {
            cells[2][k] = cells[0][k] + cells[1][k];
        }
        for (int row = 0; row < 3; ++row) {
            for (int k = 0; k < 7; ++k) {
                yearCells[row][k] += cells[row][k];
                EXPECT_EQ(texts.value(place(columnX(k + 4), top + row)), prfKaisuEdit(cells[row][k]))
                    << ym << " row " << row + 1 << " column " << k + 4;
            }
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(texts.value(place(columnX(k + 4), 46 + row)), prfKaisuEdit(yearCells[row][k]))
                << "year row " << row + 1 << " column " << k + 4;
        }
    }
    EXPECT_NE(yearCells[2][6], Amount());
}

// Only April and June hold counts: May's rows stay empty, June sits at 16 to 18,
// the year equals April plus June, and a second run prints the same file.
TEST_F(CountSummaryTest, MissingMonthsLeaveTheirRowsEmpty)
{
    const int year = data.facts().fiscalYear;
    ASSERT_TRUE(DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral(
            "DELETE FROM SKKAISU WHERE NENDO = %1 AND SYORID NOT IN (%2, %3);"
            "UPDATE SKKAISU SET N4KAIS_01 = 1234, N5KAIS_01 = 0, N6KAIS_01 = 0, N7KAIS_01 = 0, N8KAIS_01 = 0, "
            "N9KAIS_01 = 0, N4KAIS_02 = 6, N5KAIS_02 = 0, N6KAIS_02 = 0, N7KAIS_02 = 0, N8KAIS_02 = 0, "
            "N9KAIS_02 = 1 WHERE SYORID IN (%2, %3);")
            .arg(year)
            .arg(year * 100 + 4)
            .arg(year * 100 + 6)));
    const QStringList first = print(year);
    const QMap<QString, QString> texts = textsByPlace(first);

    EXPECT_EQ(texts.value(place(22, 10)), QStringLiteral("     1,234"));
    EXPECT_EQ(texts.value(place(95, 10)), QStringLiteral("     1,234"));
    EXPECT_EQ(texts.value(place(22, 11)), QStringLiteral("         6"));
    EXPECT_EQ(texts.value(place(82, 11)), QStringLiteral("         1"));
    EXPECT_EQ(texts.value(place(95, 11)), QStringLiteral("         7"));
    EXPECT_EQ(texts.value(place(22, 12)), QStringLiteral("     1,240"));
    EXPECT_EQ(texts.value(place(34, 12)), QStringLiteral("         0"));
    EXPECT_EQ(texts.value(place(95, 12)), QStringLiteral("     1,241"));
    for (int y = 13; y <= 15; ++y) {
        EXPECT_FALSE(texts.contains(place(22, y))) << y;
    }
    EXPECT_EQ(texts.value(place(22, 16)), QStringLiteral("     1,234"));
    EXPECT_EQ(texts.value(place(95, 18)), QStringLiteral("     1,241"));
    EXPECT_EQ(texts.value(place(22, 46)), QStringLiteral("     2,468"));
    EXPECT_EQ(texts.value(place(95, 48)), QStringLiteral("     2,482"));
    // 2 header texts + 2 months and the year, three rows of seven.
    EXPECT_EQ(first.filter(QStringLiteral("TE ")).size(), 2 + 3 * 3 * 7);
    EXPECT_EQ(print(year), first);
}

} // namespace
} // namespace vek760
