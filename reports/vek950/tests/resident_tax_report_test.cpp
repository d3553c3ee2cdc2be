/*
 * Checks the totalling and the written summary against the sample databases without the window.
 * The fixture opens the staff master with the filter and order the totalling expects, and opens
 * the municipality table. It loads the era names the header needs and writes print files into a
 * temporary folder. staffRows() reads the staff master again by itself as an independent source.
 * The totalling tests compare the tables with that source and with their own period cells. The
 * writing tests fill the tables through addRecord and compare the OVL.TMP commands line by line.
 */
#include "resident_tax_report.h"
#include "resident_tax_totals.h"

#include "cp932_text.h"
#include "deploy_settings.h"
#include "finance_office.h"
#include "module_state.h"
#include "name_table.h"
#include "sample_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <tuple>

// Defined at global scope, beside QString, so GoogleTest finds it by argument-dependent lookup and
// failure messages show the text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace vek950 {
namespace {

using vek::DbValue;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// One staff record as the test reads it from the staff master by itself.
struct StaffRow {
    QString department; // SYOZOK: the department of the last appointment
    std::int64_t code = 0;
    // Indexed 1 to 12, like StaffTaxRecord::monthlyTax.
    std::array<Amount, 13> tax{};
};

class SummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(out.isValid());
        fresh.state().prtPath = out.path();
        // Name kind 4 holds the era rows writeSummary needs for its 令和 dates; an empty result is
        // taken as success.
        ASSERT_FALSE(vek::prsNameLoad(4).has_value());

        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db.DAO_DBOpen(), 0);
        syoku.setTBDatabase(db.DBDatabase());
        syoku.setTBNameString(QStringLiteral("SKSYOKU"));
        // The records are walked in this order, which fixes the order in which municipalities take
        // their slots.
        ASSERT_GT(syoku.DAO_TableOpen(QStringLiteral("KENSHICD > 0"), QStringLiteral("DSPKBN, KENSHICD, SYOKCD")), 0);
        env.setDBIniNameString(QStringLiteral("VEKENV.INI"));
        ASSERT_EQ(env.DAO_DBOpen(), 0);
        cities.setTBDatabase(env.DBDatabase());
        cities.setTBNameString(QStringLiteral("市町村"));
        // All rows, as SummaryInput requires for the name look-ups.
        ASSERT_GT(cities.DAO_TableOpen(QString(), QStringLiteral("KENCD, SHICD")), 0);
    }
    void TearDown() override { vek::ovlAbandon(); }

    std::vector<StaffRow> staffRows()
    {
        std::vector<StaffRow> rows;
        vek::clsTbAccess all;
        all.setTBDatabase(db.DBDatabase());
        all.setTBNameString(QStringLiteral("SKSYOKU"));
        // Opened without a filter or order, so the expected totals do not depend on the filtered
        // read under test.
        EXPECT_GT(all.DAO_TableOpen(QString(), QString()), 0);
        for (int s = all.DAO_RecRead(1); s == 0; s = all.DAO_RecRead(2)) {
            StaffRow r;
            r.department = all.TBRec(QStringLiteral("SYOZOK")).toText();
            r.code = all.TBRec(QStringLiteral("KENSHICD")).toInt();
            for (int m = 1; m <= 12; ++m) {
                r.tax[m] = all.TBRec(QStringLiteral("MINZEI_%1").arg(m, 2, 10, QLatin1Char('0'))).toAmount();
            }
            // Only rows with a municipality, matching the KENSHICD > 0 filter the totalling reads
            // through.
            if (r.code > 0) {
                rows.push_back(r);
            }
        }
        return rows;
    }

    TotalSelection choose(std::initializer_list<int> offices, std::initializer_list<int> groups, std::int64_t start,
                          std::int64_t end, bool periodOnly = false)
    {
        TotalSelection s;
        for (int o : offices) {
            s.office[o] = true;
        }
        for (int g : groups) {
            s.group[g] = true;
        }
        s.startMonth = start;
        s.endMonth = end;
        // Computed as for a run: 202604 to 202703 gives 12.
        s.monthCount = prfMonthCount(start, end);
        s.periodOnly = periodOnly;
        return s;
    }

    QStringList write(const TotalSelection& s, const std::array<QString, kOfficeIndexes>& captions = {})
    {
        std::array<QString, kOfficeIndexes> c = captions;
        for (int i = 1; i <= 8; ++i) {
            if (c[i].isEmpty()) {
                c[i] = QStringLiteral("事務%1").arg(i);
            }
        }
        const vek::ReportRun run = writeSummary({tables, s, c, QDate(2027, 2, 10), cities});
        EXPECT_EQ(run.outcome, vek::ReportRun::Outcome::Written);
        pages = run.pages;
        // OVL.TMP is read from the temporary print folder and decoded from CP932.
        return vek::readCp932Lines(out.filePath(QStringLiteral("OVL.TMP"))).lines;
    }

    vek::testing::SampleFixture data;
    QTemporaryDir out;
    vek::ScopedModuleState fresh;
    vek::clsDbAccess db;
    vek::clsDbAccess env;
    vek::clsTbAccess syoku;
    vek::clsTbAccess cities;
    ResidentTaxTables tables;
    int pages = 0;
};

// In January every sample appointment that is still running lies in the staff
// record's own department, so the January totals follow from SYOZOK, KENSHICD
// and MINZEI_01 of the staff master alone.
TEST_F(SummaryTest, JanuaryTotalsPerOfficeAndMunicipalityMatchTheStaffMaster)
{
    // A one-month period, so month 1 and month 0 hold the same totals.
    const TotalSelection s = choose({1, 3, 4, 5, 7, 8}, {0, 1, 2}, 202701, 202701);
    ASSERT_EQ(prsTotalize(syoku, s, tables), 0);

    // (office, municipality, group) -> amount and count; office 0 and group 0 = all.
    std::map<std::tuple<int, std::int64_t, int>, std::pair<Amount, int>> expected;
    Amount home;
    Amount others;
    const int homePrefecture = *vek::homePrefectureCode();
    int excluded = 0;
    for (const StaffRow& r : staffRows()) {
        const int office = vek::prfZaimuOfSyozk(r.department);
        // A second character of 4 means elementary: E4401 gives group 1, just as department 4401,
        // being below 5000, does in officeAndGroupOf.
        const int group = r.department.mid(1, 1) == u"4" ? 1 : 2;
        if (office < 1 || office > 8 || !s.office[office]) {
            ++excluded;
            continue;
        }
        // Eight cells per record: own and all for office, municipality and group, as addRecord
        // adds them for the month itself. Code 0 stands for the slot-0 total.
        for (int o : {0, office}) {
            for (std::int64_t c : {std::int64_t(0), r.code}) {
                for (int g : {0, group}) {
                    auto& cell = expected[{o, c, g}];
                    cell.first += r.tax[1];
                    cell.second += 1;
                }
            }
        }
        (r.code / 1000 == homePrefecture ? home : others) += r.tax[1];
    }
    EXPECT_GT(excluded, 0) << "the sample has staff in office 9 and in offices not chosen";
    ASSERT_GT(expected.size(), 10u);

    std::map<std::tuple<int, std::int64_t, int>, std::pair<Amount, int>> actual;
    Amount homeActual;
    Amount othersActual;
    for (int g = 0; g < kGroupIndexes; ++g) {
        for (int slot = 0; slot < kCitySlots; ++slot) {
            // Slot 0 is keyed as code 0. Slots past the last used one hold 0 and are skipped.
            const std::int64_t c = slot == 0 ? 0 : tables.code(1, slot, g).floorInt();
            if (slot > 0 && c == 0) {
                continue;
            }
            for (int o = 0; o <= 8; ++o) {
                // Cells never added to are left out, since expected holds only visited cells.
                if (tables.count(1, slot, o, g) != 0) {
                    actual[{o, c, g}] = {tables.amount(1, slot, o, g), tables.count(1, slot, o, g)};
                }
            }
            // The home and other-prefecture sums come from the all-office, all-school cell of each
            // municipality slot.
            if (slot > 0 && g == 0) {
                (c / 1000 == homePrefecture ? homeActual : othersActual) += tables.amount(1, slot, 0, 0);
            }
        }
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(homeActual, home);
    EXPECT_EQ(othersActual, others);
    EXPECT_GT(others, Amount()) << "the sample has staff paying in other prefectures";
    // With a one-month period, the period count equals January's.
    EXPECT_EQ(tables.count(0, 0, 0, 0), tables.count(1, 0, 0, 0));
}

// The period cells are the sums of the month cells, municipality by municipality.
TEST_F(SummaryTest, PeriodTotalsAreTheSumsOfTheMonths)
{
    // Groups 1 and 2 are chosen separately. Group 0 cells are filled anyway, since addRecord also
    // adds every record to all schools.
    const TotalSelection s = choose({1, 3, 5, 7}, {1, 2}, 202604, 202703);
    ASSERT_EQ(s.monthCount, 12);
    ASSERT_EQ(prsTotalize(syoku, s, tables), 0);
    for (int g = 0; g < kGroupIndexes; ++g) {
        std::map<std::pair<std::int64_t, int>, std::pair<Amount, int>> months;
        std::map<std::pair<std::int64_t, int>, std::pair<Amount, int>> period;
        for (int m = 0; m <= 12; ++m) {
            for (int slot = 1; slot < kCitySlots; ++slot) {
                // Keyed by code, not by slot, because a municipality can take different slots in
                // different months.
                const std::int64_t c = tables.code(m, slot, g).floorInt();
                for (int o = 0; o <= 8 && c != 0; ++o) {
                    auto& cell = (m == 0 ? period : months)[{c, o}];
                    cell.first += tables.amount(m, slot, o, g);
                    cell.second += tables.count(m, slot, o, g);
                }
            }
        }
        EXPECT_EQ(period, months) << "group " << g;
    }
    EXPECT_GT(tables.count(0, 0, 0, 0), tables.count(4, 0, 0, 0) * 11);
    // The staff who moved departments count in the department of each month.
    EXPECT_NE(tables.count(4, 0, 0, 0), tables.count(1, 0, 0, 0));
}

TEST_F(SummaryTest, NoCountingRecordLeavesTheTablesEmpty)
{
    // Office 4 has no junior high school in the sample (its one department is E4401).
    ASSERT_EQ(prsTotalize(syoku, choose({4}, {2}, 202604, 202703), tables), 0);
    // Nothing passed the filter, so even the grand total cell has a count of 0.
    EXPECT_EQ(tables.count(0, 0, 0, 0), 0);
}

TEST_F(SummaryTest, PageHeaderColumnsAndRows)
{
    tables.clear();
    // Three municipalities in April, office 3, elementary, added straight into the tables.
    tables.addRecord(4, 3, 1, n(27201), n(1234567));
    tables.addRecord(4, 3, 1, n(8201), n(-5000));
    tables.addRecord(4, 3, 1, n(99999), n(0));
    const QStringList lines = write(choose({3}, {1}, 202604, 202604));
    const QStringList expected = {
        QStringLiteral("ST 011001"),
        QStringLiteral("CR 15063"),
        QStringLiteral("PE "),
        QStringLiteral("TE 0040005031100100令和 8年 4月"),
        QStringLiteral("TE 0780005031200100住　民　税　集　計　表"),
        QStringLiteral("TE 1420005031200100小学校"),
        QStringLiteral("TE 1800005031100100作成日　令和 9年 2月10日"),
        QStringLiteral("TE 0500007031100100事　務　3"),
        QStringLiteral("TE 1830007031100100合　　　計"),
        // Rows in the order the municipalities came; a missing one has no name.
        QStringLiteral("TE 0050010031100100") + QStringLiteral("27201"),
        QStringLiteral("TE 0120010031100100見本県青葉市"),
        QStringLiteral("TE 0450010031100100      1"),
        QStringLiteral("TE 0520010031100100   1,234,567"),
        QStringLiteral("TE 1780010031100100      1"),
        QStringLiteral("TE 1850010031100100   1,234,567"),
        QStringLiteral("TE 0050012031100100") + QStringLiteral("08201"),
    };
    ASSERT_GE(lines.size(), 19);
    EXPECT_EQ(lines.mid(0, 16), expected);
    EXPECT_TRUE(lines[16].startsWith(QStringLiteral("TE 0120012031100100東見本県"))) << lines[16].toStdString();
    // A negative amount keeps its sign within the width of 12.
    EXPECT_EQ(lines[18], QStringLiteral("TE 0520012031100100      -5,000"));
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0050014031100100") + QStringLiteral("99999")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0120014031100100"))) << "a missing municipality has an empty name";
    // The zero amount of 99999 prints as twelve blanks but still counts once.
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0520014031100100            "))) << "0 is printed as blanks";
    // The total row, then the end.
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0120016031100100合計")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 1780016031100100      3")));
    // 1,234,567 - 5,000 + 0 = 1,229,567 over 3 records.
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 1850016031100100   1,229,567")));
    EXPECT_EQ(lines.last(), QStringLiteral("ED "));
    EXPECT_EQ(pages, 1);
}

TEST_F(SummaryTest, AChosenGroupWithoutRecordsGetsItsPageWithABlankTotal)
{
    tables.clear();
    // No records at all, only junior high chosen, with seven offices.
    const QStringList lines = write(choose({1, 2, 3, 4, 5, 6, 7}, {2}, 202701, 202701));
    // Seven office headings up to column 164 (31 + 19 * 7).
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0500007031100100事　務　1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 1640007031100100事　務　7")));
    const QStringList total = lines.filter(QStringLiteral("010031100100"));
    // "合計", then seven count and amount pairs and the all-offices pair, all blank.
    ASSERT_EQ(total.size(), 1 + 16);
    EXPECT_EQ(total[0], QStringLiteral("TE 0120010031100100合計"));
    // Count cells are 7 wide and amount cells 12, blank for 0 even in the total row.
    EXPECT_EQ(total[1], QStringLiteral("TE 0450010031100100       "));
    // total[14] is office 7's amount at column 52 + 19 × 6 = 166.
    EXPECT_EQ(total[14], QStringLiteral("TE 1660010031100100            "));
    EXPECT_EQ(total[16], QStringLiteral("TE 1850010031100100            "));
}

TEST_F(SummaryTest, TheTwentyFifthMunicipalityStartsAPageUnderARepeatedHeader)
{
    tables.clear();
    // Twenty-five municipalities in May, with amounts 100 to 2,500.
    for (int i = 0; i < 25; ++i) {
        tables.addRecord(5, 1, 2, n(27201 + i), n(100 * (i + 1)));
    }
    // With the period-total flag only month 0 cells are printed, as one page set for junior high.
    TotalSelection s = choose({1}, {2}, 202605, 202704, true);
    const QStringList lines = write(s);
    EXPECT_EQ(pages, 2);
    ASSERT_EQ(lines.count(QStringLiteral("PE ")), 2);
    const qsizetype second = lines.lastIndexOf(QStringLiteral("PE "));
    // Rows 1 to 24 on lines 10 to 56 of the first page.
    EXPECT_TRUE(lines.mid(0, second).contains(QStringLiteral("TE 0050056031100100") + QString::number(27201 + 23)));
    // The repeated header names the period, then row 25 on line 10 and the total row.
    EXPECT_EQ(lines[second + 1], QStringLiteral("TE 0040005031100100令和 8年 5月"));
    EXPECT_EQ(lines[second + 2], QStringLiteral("TE 0200005031100100～"));
    EXPECT_EQ(lines[second + 3], QStringLiteral("TE 0240005031100100令和 9年 4月"));
    EXPECT_EQ(lines[second + 4], QStringLiteral("TE 0780005031200100住　民　税　集　計　表"));
    EXPECT_EQ(lines[second + 5], QStringLiteral("TE 1420005031200100中学校"));
    EXPECT_EQ(lines[second + 9], QStringLiteral("TE 0050010031100100") + QString::number(27201 + 24));
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0120012031100100合計")));
    // 100 × (1 + 2 + … + 25) = 100 × 325 = 32,500.
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 1850012031100100      32,500")));
}

TEST_F(SummaryTest, PerMonthPagesComeByMonthThenElementaryJuniorHighAndAll)
{
    tables.clear();
    const QStringList lines = write(choose({1}, {0, 1, 2}, 202605, 202704));
    // Twelve months times three groups, one page each even with empty tables, since a chosen group
    // always gets its page.
    EXPECT_EQ(pages, 36);
    const QStringList groups = lines.filter(QStringLiteral("TE 1420005031200100"));
    ASSERT_EQ(groups.size(), 36);
    EXPECT_EQ(groups[0].mid(19), QStringLiteral("小学校"));
    EXPECT_EQ(groups[1].mid(19), QStringLiteral("中学校"));
    EXPECT_EQ(groups[2].mid(19), QStringLiteral("全　体"));
    const QStringList months = lines.filter(QStringLiteral("TE 0040005031100100"));
    EXPECT_EQ(months[0].mid(19), QStringLiteral("令和 8年 5月"));
    // Index 3 is the first page of June, with three pages per month.
    EXPECT_EQ(months[3].mid(19), QStringLiteral("令和 8年 6月"));
    EXPECT_EQ(months[35].mid(19), QStringLiteral("令和 9年 4月"));
    EXPECT_TRUE(lines.filter(QStringLiteral("TE 0200005")).isEmpty()) << "per-month headers name one month";
}

} // namespace
} // namespace vek950
