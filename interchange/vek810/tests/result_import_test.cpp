/*
 * Drives ResultImport::prfRecEdit one CSV line at a time against the opened sample database, then
 * checks the returned LineOutcome and what lands in SKSYKEI. The fixture opens the staff,
 * department and payment tables and takes the first staff and department records as keys the
 * import is sure to find. It builds 74-column lines from those keys, so each test names only the
 * columns it changes. SKSYKEI is counted through a separate OpenedTable before and after imports
 * to prove how many records a run of lines adds. The tests cover the order in which faults are
 * reported, the texts of the result row, the stored values and the detection of lines already
 * stored.
 */
#include "result_import.h"
#include "result_line.h"

#include "cp932_text.h"
#include "db_access.h"
#include "sample_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace vek810 {
namespace {

using vek::Amount;
using vek::DbValue;
using vek::testing::OpenedTable;

// Wraps a whole number as an Amount so expected values compare directly with what the import and
// the tables return.
Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// The program's four tables over the sample data, as the import keeps them open.
class ImportTest : public ::testing::Test {
protected:
    // Stops the test when the sample data, the database or any table fails to open, since every
    // line built afterwards depends on the keys read here.
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db.DAO_DBOpen(), 0);
        // Each table gets the shared database, its name and the field it is ordered by; a negative
        // open status fails the test.
        for (auto [table, name, order] :
             {std::tuple{&syoku, "SKSYOKU", "SYOKCD"}, std::tuple{&syozk, "SKSYOZK", "SYOZOK"},
              std::tuple{&sykei, "SKSYKEI", "SYOKCD"}}) {
            table->setTBDatabase(db.DBDatabase());
            table->setTBNameString(QString::fromLatin1(name));
            ASSERT_GE(table->DAO_TableOpen(QString(), QString::fromLatin1(order)), 0);
        }
        // Record 1 of each table supplies a staff code and a department the import will find;
        // their names are kept to compare with the row texts the import builds.
        ASSERT_EQ(syoku.DAO_RecRead(1), 0);
        staffCode = syoku.TBRec(QStringLiteral("SYOKCD")).toText();
        staffName = syoku.TBRec(QStringLiteral("SIMKNJ")).toText();
        ASSERT_EQ(syozk.DAO_RecRead(1), 0);
        department = syozk.TBRec(QStringLiteral("SYOZOK")).toText();
        departmentName = syozk.TBRec(QStringLiteral("SZKKNJ")).toText();
        // The choice matches the sample's processing month and pay class 1; era date 90101 is what
        // makes the month text read year 9, month 1 in RowTextsAndDepartmentOfAStoredLine.
        choice.month = data.facts().processingMonth;
        choice.payClass = 1;
        choice.eraName = QStringLiteral("令和");
        choice.eraDate = n(90101);
    }

    // A line of 74 columns: staff, pay type 1, class 1, the processing month, a
    // known department, amounts 0; columns given replace those.
    QString line(const std::map<int, QString>& columns = {}) const
    {
        // Every column starts as 0, so amounts and codes a test does not name read as zero.
        QStringList fields(74, QStringLiteral("0"));
        fields[0] = staffCode;
        fields[1] = QStringLiteral("1");
        fields[2] = QString::number(choice.month);
        fields[3] = QStringLiteral("1");
        fields[4] = department;
        // Column 7 is the grade, which StoresEveryColumnWithZeroFlagsAndTheYearEndAdjustment reads
        // back as KGOKYU.
        fields[6] = QStringLiteral("2");
        for (const auto& [column, text] : columns) {
            // Columns are numbered from 1 as in the file, so column 2 lands in fields[1].
            fields[column - 1] = text;
        }
        return fields.join(u',');
    }

    // Counts SKSYKEI through its own handle on each call, so tests can compare the row count
    // before and after imports.
    std::int64_t payments() const { return OpenedTable("VEK.INI", "SKSYKEI").count(); }

    vek::testing::SampleFixture data;
    vek::clsDbAccess db;
    vek::clsTbAccess syoku;
    vek::clsTbAccess syozk;
    vek::clsTbAccess sykei;
    // Declared after the three tables because members are built in declaration order and the
    // import is constructed over them; the tables are opened only later, in SetUp.
    ResultImport import{syoku, syozk, sykei};
    RunChoice choice;
    QString staffCode;
    QString staffName;
    QString department;
    QString departmentName;
};

// Each case breaks one or more columns and expects the first check of the chain to report: staff,
// then class 8, department, month and pay type.
TEST_F(ImportTest, EveryCheckOfTheChainInItsOrderWithItsText)
{
    // A staff record with code 0 must not be found by an empty or text code column.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(), QStringLiteral("INSERT INTO SKSYOKU (SYOKCD, SIMKNJ) VALUES (0, 'ゼロ')")));
    // The month before the processing month stands for any other month.
    const QString other = QString::number(choice.month - 1);
    struct Case {
        const char* what;
        std::map<int, QString> columns;
        QString result;
        bool named;
    };
    // Cases follow the chain's order; from class 8 on, the staff record is found, so the row
    // carries the staff name after a blank.
    const Case cases[] = {
        {"unknown staff, everything else wrong too",
         {{1, "9999999"}, {2, "1"}, {4, "8"}, {5, "E9999"}, {3, other}},
         result::kStaffMissing,
         false},
        {"empty staff column", {{1, ""}}, result::kStaffMissing, false},
        {"text staff column", {{1, "abc"}}, result::kStaffMissing, false},
        {"class 8 before department and month", {{4, "8"}, {5, "E9999"}, {3, other}}, result::kNotAggregated, true},
        {"unknown department", {{5, "E9999"}, {3, other}}, result::kDepartmentMissing, true},
        {"line without a department column", {}, result::kDepartmentMissing, true},
        {"department with a quote", {{5, "E4001' OR '1'='1"}}, result::kDepartmentMissing, true},
        {"other month", {{3, other}}, result::kOtherMonth, true},
        {"empty month", {{3, ""}}, result::kOtherMonth, true},
        {"pay type 4 is monthly pay", {{2, "4"}, {4, "0"}}, QString(), true},
        {"pay type 2 under monthly pay", {{2, "2"}, {4, "0"}}, result::kOtherPayType, true},
        {"pay type 1 class 0", {{4, "0"}}, result::kOtherPayType, true},
        {"pay type 1 class 9", {{4, "9"}}, result::kOtherPayType, true},
    };
    const std::int64_t before = payments();
    int stored = 0;
    for (const Case& c : cases) {
        // line() always fills all 74 columns, so the four-column line for the missing department
        // case is assembled by hand.
        QString text = c.columns.empty() && QByteArray(c.what).startsWith("line without")
            ? staffCode + QStringLiteral(",1,") + QString::number(choice.month) + QStringLiteral(",1")
            : line(c.columns);
        const LineOutcome out = import.prfRecEdit(text, choice);
        EXPECT_EQ(out.row.result, c.result) << c.what;
        EXPECT_EQ(out.row.name, c.named ? u' ' + staffName : QString()) << c.what;
        EXPECT_EQ(out.status, 0) << c.what;
        // Only a line with no fault is stored, and the status stays 0 for stored and refused lines
        // alike.
        EXPECT_EQ(out.stored, c.result.isEmpty()) << c.what;
        stored += out.stored ? 1 : 0;
    }
    // The table grows by exactly the number of lines reported stored, so no refused line wrote a
    // record.
    EXPECT_EQ(payments(), before + stored);
}

// Pay type 4 with class 0 is stored; its row shows the seven-digit code, the name after a blank
// and the month text from era date 90101 plus the pay word.
TEST_F(ImportTest, RowTextsAndDepartmentOfAStoredLine)
{
    const LineOutcome out = import.prfRecEdit(line({{2, "4"}, {4, "0"}}), choice);
    // The code is read as a number and padded, so a code such as 123 shows as 0000123.
    EXPECT_EQ(out.row.code, QString::number(staffCode.toLongLong()).rightJustified(7, u'0'));
    EXPECT_EQ(out.row.name, u' ' + staffName);
    EXPECT_EQ(out.row.month, QStringLiteral(" 令和 9年 1月追戻給料"));
    EXPECT_EQ(out.row.result, QString());
    EXPECT_EQ(out.department, u' ' + departmentName);
    EXPECT_TRUE(out.stored);

    // With staff x the staff check fails first, so the code is all zeros and no department is
    // looked up, leaving department unset; the month text still carries the class 8 word.
    const LineOutcome unknown = import.prfRecEdit(line({{1, "x"}, {4, "8"}}), choice);
    EXPECT_EQ(unknown.row.code, QStringLiteral("0000000"));
    EXPECT_EQ(unknown.row.month, QStringLiteral(" 令和 9年 1月発令延長（他所属分）"));
    EXPECT_FALSE(unknown.department);
}

// Column 40 is the year-end adjustment: for pay type 4 it is added to the net payment of column 41
// and taken from the deductions of column 39, so 200000 + (-1000) = 199000 and 30000 - (-1000) =
// 31000.
TEST_F(ImportTest, StoresEveryColumnWithZeroFlagsAndTheYearEndAdjustment)
{
    std::map<int, QString> columns{{2, "4"},      {4, "0"},       {7, "N"},      {10, "200000.5"}, {39, "30000"},
                                   {40, "-1000"}, {41, "200000"}, {62, "3.063"}, {73, "27201"},    {74, "1234"}};
    ASSERT_TRUE(import.prfRecEdit(line(columns), choice).stored);
    // The record is found by staff, pay type 4 and month, and exactly one must exist.
    OpenedTable stored("VEK.INI", "SKSYKEI", "SYOKCD = ? AND KYUSYU = 4 AND SKYUYM = ?",
                       {DbValue::text(staffCode), DbValue::integer(choice.month)});
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.text("SYOZOK"), department);
    EXPECT_EQ(stored.text("KGOKYU"), QStringLiteral("N"));
    EXPECT_EQ(stored.number("KYURYO"), Amount::parseOrZero(u"200000.5"));
    EXPECT_EQ(stored.number("NENFUS"), n(-1000));
    EXPECT_EQ(stored.number("SASIHK"), n(199000));
    EXPECT_EQ(stored.number("KOUGOK"), n(31000));
    EXPECT_EQ(stored.number("ZEIRT2"), Amount::parseOrZero(u"3.063"));
    EXPECT_EQ(stored.number("KENSHICD"), n(27201));
    EXPECT_EQ(stored.number("MINZEI"), n(1234));
    // Both flags are stored as 0 whatever the line holds.
    EXPECT_EQ(stored.number("FLGOUT"), n(0));
    EXPECT_EQ(stored.number("SYRFLG"), n(0));

    // A refund leaves the net payment and the deductions as the file has them.
    ASSERT_TRUE(
        import
            .prfRecEdit(
                line({{2, "4"}, {4, "0"}, {5, department.toLower()}, {39, "30000"}, {40, "500"}, {41, "200000"}}),
                choice)
            .row.result
        == result::kAlreadyStored);
    // The key repeated above was refused as already stored even with its department in lower case;
    // a pay type 3 line instead needs a run choice of pay class 3, the class payKindOf gives pay
    // type 3.
    ASSERT_TRUE(import
                    .prfRecEdit(line({{2, "3"}, {4, "0"}, {39, "30000"}, {40, "500"}, {41, "200000"}}),
                                RunChoice{choice.month, 3, choice.eraName, choice.eraDate})
                    .stored);
    // For a refund SASIHK and KOUGOK keep the file's 200000 and 30000, although column 40 holds
    // 500.
    OpenedTable refund("VEK.INI", "SKSYKEI", "SYOKCD = ? AND KYUSYU = 3 AND SKYUYM = ?",
                       {DbValue::text(staffCode), DbValue::integer(choice.month)});
    EXPECT_EQ(refund.number("SASIHK"), n(200000));
    EXPECT_EQ(refund.number("KOUGOK"), n(30000));
}

// Six columns only: staff, pay type 4, month, class 0, department and column 6, which is stored as
// SYOSYU.
TEST_F(ImportTest, AShortLineStoresZerosAndAnEmptyGrade)
{
    const QString shortLine = QStringLiteral("%1,4,%2,0,%3,3").arg(staffCode).arg(choice.month).arg(department);
    ASSERT_TRUE(import.prfRecEdit(shortLine, choice).stored);
    OpenedTable stored("VEK.INI", "SKSYKEI", "SYOKCD = ? AND KYUSYU = 4 AND SKYUYM = ?",
                       {DbValue::text(staffCode), DbValue::integer(choice.month)});
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.number("SYOSYU"), n(3));
    // Missing columns store 0 for amounts and an empty grade, not the text 0 that line() would put
    // in column 7.
    EXPECT_EQ(stored.text("KGOKYU"), QString());
    EXPECT_EQ(stored.number("KYURYO"), n(0));
    EXPECT_EQ(stored.number("MINZEI"), n(0));
}

// Both the empty and the x class store class 0, so the x round may meet the record the empty round
// stored; that is why its first import may already report it as stored.
TEST_F(ImportTest, KeyColumnsThatStoreZeroAreFoundOnTheNextImport)
{
    // Pay type 4 with an empty or text appointment class stores class 0: the second
    // import of the same line must see that record.
    for (const char* kyuseq : {"", "x"}) {
        const QString text = line({{2, "4"}, {4, QString::fromLatin1(kyuseq)}});
        const std::int64_t before = payments();
        const LineOutcome first = import.prfRecEdit(text, choice);
        const LineOutcome second = import.prfRecEdit(text, choice);
        EXPECT_TRUE(first.stored || first.row.result == result::kAlreadyStored) << kyuseq;
        EXPECT_EQ(second.row.result, result::kAlreadyStored) << kyuseq;
        // Each round adds at most one record, since the second import of the same line must not
        // add another.
        EXPECT_LE(payments(), before + 1) << kyuseq;
    }
}

// Reads the sample file as code page 932 lines and imports it twice: the first pass stores every
// line but the class 8 one, the second pass stores none.
TEST_F(ImportTest, TheSampleFileImportedTwiceStoresEachPaymentOnce)
{
    const vek::Cp932Lines file = vek::readCp932Lines(data.mediaDir() + QStringLiteral("/GKSYKEI.csv"));
    ASSERT_TRUE(file.error.ok());
    ASSERT_FALSE(file.lines.isEmpty());
    const std::int64_t before = payments();
    int stored = 0;
    for (const QString& l : file.lines) {
        stored += import.prfRecEdit(l, choice).stored ? 1 : 0;
    }
    EXPECT_EQ(stored, file.lines.size() - 1); // all but the class 8 line
    EXPECT_EQ(payments(), before + stored);
    for (const QString& l : file.lines) {
        const LineOutcome again = import.prfRecEdit(l, choice);
        // On the second pass a line either meets its stored record or is the class 8 line, which
        // is never stored.
        EXPECT_FALSE(again.stored);
        EXPECT_TRUE(again.row.result == result::kAlreadyStored || again.row.result == result::kNotAggregated)
            << again.row.result.toStdString();
    }
    EXPECT_EQ(payments(), before + stored);
}

// Rebuilds a pay type 1 line from a record the sample data already holds for the processing month,
// taking its key fields as text, and expects the duplicate check to catch it.
TEST_F(ImportTest, AStoredSamplePaymentIsAlreadyImported)
{
    OpenedTable existing("VEK.INI", "SKSYKEI", "SKYUYM = ? AND KYUSYU = 1", {DbValue::integer(choice.month)});
    ASSERT_GT(existing.count(), 0);
    const auto text = [&](const char* f) { return existing.text(f); };
    const QString key =
        line({{1, text("SYOKCD")}, {2, "1"}, {3, text("SKYUYM")}, {4, text("KYUSEQ")}, {5, text("SYOZOK")}});
    EXPECT_EQ(import.prfRecEdit(key, choice).row.result, result::kAlreadyStored);
}

} // namespace
} // namespace vek810
