/*
 * Tests for writeRoster, run against a generated sample database. Each test edits SKSYOKU or
 * SKSYOZK with SQL, then calls run, which opens both tables, builds a RosterRequest and lets
 * writeRoster write OVL.TMP into a temporary folder. It then reads that file back as CP932 lines,
 * which the test checks. Before each test the fixture fills RosterNames with the office and job
 * short names and loads name kind 4 last. listedCodes picks the staff codes out of those lines, so
 * a test can compare who was listed without matching every other field.
 */
#include "roster_report.h"

#include "cp932_text.h"
#include "module_state.h"
#include "name_table.h"
#include "office_short_name.h"
#include "sample_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Failures show the texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace vek515 {
namespace {

using vek::DbValue;
using vek::testing::DbFixture;
using vek::testing::SampleFixture;

// The staff codes of the roster lines (the TE lines at column 21 below the heading).
QStringList listedCodes(const QStringList& lines)
{
    QStringList codes;
    for (const QString& line : lines) {
        // Each roster line starts its staff code field with this prefix; mid(19) skips the
        // 19-character command prefix ("TE " and 16 digits), leaving the zero-padded code.
        if (line.startsWith(QStringLiteral("TE 0210"))) {
            codes << line.mid(19);
        }
    }
    return codes;
}

class RosterReportTest : public ::testing::Test {
protected:
    // The options let a subclass such as RosterPagesTest size the sample before SetUp checks it.
    explicit RosterReportTest(const vek::sample::SampleOptions& options = {}) : data(options) {}

    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(out.isValid());
        // Pointing prtPath at the temporary folder is what lets run find OVL.TMP there afterwards.
        fresh.state().prtPath = out.path();
        // Each loop reads the shared gNameTbl right after its own load, and an empty optional
        // means the load succeeded. Short name i comes from row i - 1, so entry 0 is never filled.
        ASSERT_FALSE(vek::prsNameLoad(2).has_value());
        for (int i = 1; i <= 9; ++i) {
            names.officeShortNames[i] = vek::financeOfficeShortName(vek::nameTable().gNameTbl[i - 1]);
        }
        ASSERT_FALSE(vek::prsNameLoad(1).has_value());
        for (int i = 1; i <= 10; ++i) {
            names.jobShortNames[i] = jobTypeShortName(vek::nameTable().gNameTbl[i - 1]);
        }
        // Name kind 4 is loaded last and stays loaded for the runs.
        ASSERT_FALSE(vek::prsNameLoad(4).has_value());
    }

    void TearDown() override { vek::ovlAbandon(); }

    // An ASSERT inside a void helper ends only the helper, so after a failed statement the test
    // goes on and fails on its own checks.
    void sql(const QString& statements) { ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), statements)); }

    vek::ReportRun run(Insurance insurance, RosterKind kind, std::int64_t month, std::int64_t from = 0,
                       std::int64_t to = 9999999)
    {
        vek::clsDbAccess db;
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        // Every run opens its own connection from VEK.INI, then both tables by their key columns
        // SYOKCD and SYOZOK; a positive DAO_TableOpen result counts as opened.
        EXPECT_EQ(db.DAO_DBOpen(), 0);
        vek::clsTbAccess syoku;
        vek::clsTbAccess syozk;
        syoku.setTBDatabase(db.DBDatabase());
        syoku.setTBNameString(QStringLiteral("SKSYOKU"));
        EXPECT_GT(syoku.DAO_TableOpen(QString(), QStringLiteral("SYOKCD")), 0);
        syozk.setTBDatabase(db.DBDatabase());
        syozk.setTBNameString(QStringLiteral("SKSYOZK"));
        EXPECT_GT(syozk.DAO_TableOpen(QString(), QStringLiteral("SYOZOK")), 0);
        // The first and the last member when no range is given.
        if (from == 0) {
            from = data.facts().firstStaffCode;
        }
        // The end is clamped to the last sample member, the first code plus (staffCount - 1)
        // steps; with 90 members and a step of 1 that is 89 codes past the first, whatever larger
        // to was passed, the default 9999999 included.
        to = std::min<std::int64_t>(
            to, data.facts().firstStaffCode + (data.options().staffCount - 1) * data.facts().staffCodeStep);

        RosterRequest request;
        request.insurance = insurance;
        request.kind = kind;
        request.month = month;
        request.startCode = from;
        request.endCode = to;
        request.monthText = QStringLiteral("月");
        // A fixed today keeps the heading date stable: OneLineAsPrinted expects "2027年3月5日  現在".
        request.today = QDate(2027, 3, 5);
        RosterTables tables{syoku, syozk};
        const vek::ReportRun result = writeRoster(tables, names, request);
        // The file is read back even when nobody is listed, since writeRoster still writes its
        // start lines, total and ED.
        lines = vek::readCp932Lines(out.filePath(QStringLiteral("OVL.TMP"))).lines;
        return result;
    }

    // Member n's staff code; member 0 is the first sample member, so the members 1 to 8 used below
    // are the second to the ninth.
    int code(int n) const { return data.facts().firstStaffCode + n * data.facts().staffCodeStep; }

    SampleFixture data;
    QTemporaryDir out;
    vek::ScopedModuleState fresh;
    RosterNames names;
    QStringList lines;
};

TEST_F(RosterReportTest, EachStateAndDateAroundTheBaseDate)
{
    // Every member processed, then members 1 to 8 with one case each.
    sql(QStringLiteral("UPDATE SKSYOKU SET SSYUCD = 2, SSOSCD = 2, KSYUCD = 2, KSOSCD = 2;"));
    // Each row leaves one member with one unprocessed state and date; everyone else stays
    // processed, so only these members can be listed.
    const struct {
        int member;
        const char* set;
    } rows[] = {
        {1, "SSOSCD = 0, SKEYMD = 20230330"}, // social exit on the base date
        {2, "SSOSCD = 0, SKEYMD = 20230331"}, // on the month's last day: next month's
        {3, "SSOSCD = 1, SKEYMD = 20230301"}, // processed
        {4, "SSOSCD = 0, SKEYMD = 0"},        // no date
        {5, "KSOSCD = 0, KNEYMD = 20230331"}, // employment exit on the last day
        {6, "SSYUCD = 0, SKFYMD = 20230401"}, // social entry next month
        {7, "SSYUCD = 0, SKFYMD = 20230331"}, {8, "KSYUCD = 0, KNFYMD = 20230215"},
    };
    for (const auto& r : rows) {
        sql(QStringLiteral("UPDATE SKSYOKU SET %1 WHERE SYOKCD = %2;")
                .arg(QString::fromLatin1(r.set))
                .arg(code(r.member)));
    }
    auto codes = [this](std::initializer_list<int> members) {
        QStringList list;
        for (int m : members) {
            list << QString::number(code(m)).rightJustified(7, u'0');
        }
        return list;
    };

    // For March 2023 the base date is 20230330: member 1's exit on that day is listed, member 2's
    // on the 31st is not, member 3 is processed and member 4 has no date.
    EXPECT_EQ(run(Insurance::Social, RosterKind::Exit, 202303).entries, 1);
    EXPECT_EQ(listedCodes(lines), codes({1}));
    // April's base date 20230429 takes in member 2 as well; February's 20230227 lists nobody.
    run(Insurance::Social, RosterKind::Exit, 202304);
    EXPECT_EQ(listedCodes(lines), codes({1, 2}));
    run(Insurance::Social, RosterKind::Exit, 202302);
    EXPECT_EQ(listedCodes(lines), QStringList());
    // Employment exits take any day of the month, so member 5 on the 31st is listed in March.
    run(Insurance::Employment, RosterKind::Exit, 202303);
    EXPECT_EQ(listedCodes(lines), codes({5}));
    // Social entries are listed from their own month on: member 7 (20230331) in March, member 6
    // (20230401) only from April.
    run(Insurance::Social, RosterKind::Entry, 202303);
    EXPECT_EQ(listedCodes(lines), codes({7}));
    run(Insurance::Social, RosterKind::Entry, 202304);
    EXPECT_EQ(listedCodes(lines), codes({6, 7}));
    run(Insurance::Employment, RosterKind::Entry, 202303);
    EXPECT_EQ(listedCodes(lines), codes({8}));
    // The range limits the walk at both ends.
    run(Insurance::Social, RosterKind::Exit, 202304, code(2), code(5));
    EXPECT_EQ(listedCodes(lines), codes({2}));
}

TEST_F(RosterReportTest, OneLineAsPrinted)
{
    // Member 3 alone is an unprocessed social exit, given a 15-character kana name and a
    // 12-character department name so the cut to 10 characters shows.
    sql(QStringLiteral("UPDATE SKSYOKU SET SSOSCD = 2, KSOSCD = 2;"
                       "UPDATE SKSYOKU SET SIMKNJ = '見本　太郎', SIMKNA = 'ﾐﾎﾝﾀﾛｳｱｲｳｴｵｶｷｸ', ZAIMU = 4, "
                       "SYOZOK = 'E4200', SYOSYU = 5, SKFYMD = 20230401, SKEYMD = 20240331, SSOSCD = 0, HYOJUN = 98 "
                       "WHERE SYOKCD = %1;"
                       "UPDATE SKSYOZK SET SZKKNJ = '見本市立第一小学校分校舎' WHERE SYOZOK = 'E4200';")
            .arg(code(3)));
    // SKEYMD 20240331 falls before April's base date 20240429, so the one member is listed.
    const vek::ReportRun result = run(Insurance::Social, RosterKind::Exit, 202404);
    ASSERT_EQ(result.outcome, vek::ReportRun::Outcome::Written);
    // Nineteen lines: ST and CR, four heading lines, the member's eleven fields, the total and ED.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], QStringLiteral("ST 002001"));
    EXPECT_EQ(lines[1], QStringLiteral("CR 15063"));
    EXPECT_EQ(lines[2], QStringLiteral("TE 0440003031200100月社会保険未処理資格喪失者名簿"));
    EXPECT_EQ(lines[3], QStringLiteral("TE 1200005031100100") + QStringLiteral("2027年3月5日  現在"));
    EXPECT_EQ(lines[4], QStringLiteral("TE 14500050311001001頁"));
    EXPECT_EQ(lines[5], QStringLiteral("TE 1430007031100100喪失"));
    const QString code7 = QString::number(code(3)).rightJustified(7, u'0');
    const QStringList line = lines.mid(6, 11);
    // Office 4 and job type 5 print their short names, dates print as two-digit era year, month
    // and day (20230401 as 05.04.01), the standard pay with 千, and the last field is the day after
    // the exit date, 20240401.
    const QStringList want = {
        QStringLiteral("TE 0210008031100100") + code7,
        QStringLiteral("TE 0320008031100100見本　太郎"),
        QStringLiteral("TE 0530008031100100ﾐﾎﾝﾀﾛｳｱｲｳｴ"),
        QStringLiteral("TE 0650008031100100北　部"),
        QStringLiteral("TE 0730008031100100見本市立第一小学校分"),
        QStringLiteral("TE 0950008031100100日額事務職員"),
        QStringLiteral("TE 108000803110010005.04.01"),
        QStringLiteral("TE 1160008031100100-"),
        QStringLiteral("TE 117000803110010006.03.31"),
        QStringLiteral("TE 1300008031100100 98千"),
        QStringLiteral("TE 140000803110010006.04.01"),
    };
    EXPECT_EQ(line, want);
    // The total two lines below the last line a page may hold.
    EXPECT_EQ(lines.mid(17), QStringList({QStringLiteral("TE 1430043031100100  1"), QStringLiteral("ED ")}));
}

TEST_F(RosterReportTest, MissingDepartmentsAndUnknownCodesPrintTheCode)
{
    // Every HYOJUN is 0. Member 1 gets a department missing from SKSYOZK and office and job codes
    // with no name; member 2 gets a department code holding a quote and no entry date.
    sql(QStringLiteral(
            "UPDATE SKSYOKU SET SSOSCD = 2, KSOSCD = 2, HYOJUN = 0;"
            "UPDATE SKSYOKU SET SSOSCD = 0, SYOZOK = 'E4999', ZAIMU = 0, SYOSYU = 11, SKEYMD = 20230101 "
            "WHERE SYOKCD = %1;"
            "UPDATE SKSYOKU SET SSOSCD = 0, SYOZOK = 'E4''01', SKEYMD = 20230101, SKFYMD = 0 WHERE SYOKCD = %2;")
            .arg(code(1))
            .arg(code(2)));
    // Both exits on 20230101 fall before March's base date; member 2's fields print on the next
    // line, with 0009 in their prefix.
    ASSERT_EQ(run(Insurance::Social, RosterKind::Exit, 202303).entries, 2);
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0730008031100100E4999")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0650008031100100"
                                              "0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0950008031100100"
                                              "11")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0730009031100100E4'01"))) << "a quote in a code is a value";
    // A missing entry date prints as zeros.
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 1080009031100100 00.00.00")));
    for (const QString& l : lines) {
        EXPECT_FALSE(l.startsWith(QStringLiteral("TE 1300"))) << "standard pay 0 prints nothing: " << l.toStdString();
    }
}

TEST_F(RosterReportTest, NobodyListedFinishesTheFileWithATotalOfZero)
{
    // The month before the sample's fiscal year: no entry dated that early.
    const vek::ReportRun result = run(Insurance::Social, RosterKind::Entry, 202603);
    // With nobody listed the run reports NoData, yet the file still holds the start lines, a total
    // of 0 and ED, with no heading.
    EXPECT_EQ(result.outcome, vek::ReportRun::Outcome::NoData);
    EXPECT_EQ(result.entries, 0);
    EXPECT_EQ(lines,
              QStringList({QStringLiteral("ST 002001"), QStringLiteral("CR 15063"),
                           QStringLiteral("TE 1430043031100100  0"), QStringLiteral("ED ")}));
}

TEST(RosterTotalTest, ATotalAboveThreeDigitsPrintsInFull)
{
    // Totals are padded on the left to three characters; longer ones are never cut.
    EXPECT_EQ(totalText(0), QStringLiteral("  0"));
    EXPECT_EQ(totalText(36), QStringLiteral(" 36"));
    EXPECT_EQ(totalText(999), QStringLiteral("999"));
    EXPECT_EQ(totalText(1000), QStringLiteral("1000"));
    EXPECT_EQ(totalText(12345), QStringLiteral("12345"));
}

// 90 sample members: 36 of them leave the employment insurance at the end of
// March 2027 without the exit being processed, once the entries of January and
// the exits of December still to be processed are set aside.
class RosterPagesTest : public RosterReportTest {
protected:
    RosterPagesTest() : RosterReportTest(vek::sample::SampleOptions{90, 1, 1}) {}
};

TEST_F(RosterPagesTest, TheThirtySixthMemberStartsTheSecondPage)
{
    // Emptying the dates of the unprocessed employment entries and marking the December exits
    // processed leaves exactly the 36 March exits.
    sql(QStringLiteral("UPDATE SKSYOKU SET KNFYMD = 0, KNEYMD = 0 WHERE KSYUCD = 0;"
                       "UPDATE SKSYOKU SET KSOSCD = 1 WHERE KNEYMD = 20261231;"));
    const vek::ReportRun result = run(Insurance::Employment, RosterKind::Exit, 202703);
    ASSERT_EQ(result.outcome, vek::ReportRun::Outcome::Written);
    EXPECT_EQ(result.entries, 36);
    EXPECT_EQ(result.pages, 2);
    EXPECT_EQ(listedCodes(lines).size(), 36);
    // A single PE line splits the pages, and 35 members come before it, so the 36th opens page 2.
    const qsizetype pe = lines.indexOf(QStringLiteral("PE "));
    ASSERT_GT(pe, 0);
    EXPECT_EQ(lines.count(QStringLiteral("PE ")), 1);
    EXPECT_EQ(listedCodes(lines.mid(0, pe)).size(), 35);
    // The second page: heading with page 2, one line, the total.
    EXPECT_EQ(lines[pe + 1].mid(19), QStringLiteral("月雇用保険未処理資格喪失者名簿"));
    EXPECT_EQ(lines[pe + 3], QStringLiteral("TE 14500050311001002頁"));
    EXPECT_EQ(lines[pe + 5].left(19), QStringLiteral("TE 0210008031100100"));
    EXPECT_EQ(lines.mid(lines.size() - 2),
              QStringList({QStringLiteral("TE 1430043031100100 36"), QStringLiteral("ED ")}));
}

} // namespace
} // namespace vek515
