/*
 * Tests FinanceData against a fixture database seeded with payment records. The tests cover the
 * selection for each kind and month, summing into FinanceWork, stopping at a record that cannot be
 * summed, reading and storing the finance codes, an update the database refuses, and a read that
 * fails.
 */
#include "finance_data.h"

#include "dao_status.h"
#include "db_fixture.h"
#include "management_record.h"

#include <gtest/gtest.h>

namespace vek710 {
namespace {

using vek::Amount;
using vek::DbValue;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;

// Shorthand for a whole-number Amount.
Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// Payment records of April and May 2026 across pay types, job types and blocks.
const char* const kPayments =
    "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, SYOSYU, SYRFLG, KYURYO, SSIKYU, KIMATU) VALUES "
    "(1, 1, 202604, 1, 'E4002', 1, 2, 1000, 1000, 0),"    // salary, block 2
    "(2, 1, 202604, 1, 'E4001', 1, 2, 2000, 2000, 0),"    // salary, block 2, lower department
    "(3, 4, 202604, 0, 'E4003', 2, 1, 3000, 3000, 0),"    // salary correction, block 1
    "(4, 1, 202604, 8, 'E4004', 1, 1, 4000, 4000, 0),"    // appointment class 8: not salary
    "(5, 1, 202604, 1, 'E4005', 1, 0, 5000, 5000, 0),"    // no block
    "(6, 1, 202605, 1, 'E4006', 1, 1, 6000, 6000, 0),"    // another month
    "(7, 1, 202604, 1, 'E4007', 5, 1, 7000, 7000, 0),"    // day-rate staff
    "(8, 3, 202604, 0, 'E4008', 6, 3, 8000, 8000, 0),"    // difference, day-rate
    "(9, 3, 202604, 0, 'E4009', 1, 3, 9000, 9000, 0),"    // difference, monthly
    "(10, 2, 202604, 0, 'E5010', 1, 4, 0, 10000, 10000)"; // bonus

class FinanceDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.ok()) << fixture.error().toStdString();
        ASSERT_TRUE(DbFixture::execSql(fixture.mainDbPath(), QString::fromLatin1(kPayments)));
        data.db().setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(data.db().DAO_DBOpen(), 0);
        // The fixture's management table holds exactly one record.
        ASSERT_EQ(openManagement(), 1);
    }

    std::int64_t openManagement()
    {
        const vek::RecordKey key = vek::managementKey();
        data.kanri().setTBDatabase(data.db().DBDatabase());
        data.kanri().setTBNameString(QStringLiteral("SKKANRI"));
        return data.kanri().DAO_TableOpen(key.criteria, QString(), key.params);
    }

    std::vector<std::int64_t> selectedStaff(int kind, std::int64_t month)
    {
        std::vector<std::int64_t> staff;
        const std::int64_t count = data.openPayments(*outputKind(kind), month);
        EXPECT_GE(count, 0);
        // Reads until the status is not 0, collecting the staff code of each selected record in
        // the order they are read.
        for (int s = data.sykei().DAO_RecRead(1); s == 0; s = data.sykei().DAO_RecRead(2)) {
            staff.push_back(data.sykei().TBRec(QStringLiteral("SYOKCD")).toInt());
        }
        // The count returned by openPayments must equal the records actually read.
        EXPECT_EQ(static_cast<std::int64_t>(staff.size()), count);
        EXPECT_EQ(data.closePayments(), 0);
        return staff;
    }

    DbFixture fixture;
    FinanceData data;
};

TEST_F(FinanceDataTest, SelectionOfEachKindInBlockAndDepartmentOrder)
{
    using V = std::vector<std::int64_t>;
    // Kind 0 gives record 3 first because it is in block 1, then block 2 in department order:
    // E4001 (staff 2) before E4002 (staff 1). Staff 4, 5, 6 and 7 are left out for the reasons in
    // their row comments.
    EXPECT_EQ(selectedStaff(0, 202604), (V{3, 2, 1}));
    EXPECT_EQ(selectedStaff(1, 202604), (V{10}));
    // Kind 2 takes both difference records, the day-rate one (8) and the monthly one (9).
    EXPECT_EQ(selectedStaff(2, 202604), (V{8, 9})); // every job type
    EXPECT_EQ(selectedStaff(3, 202604), (V{7}));
    EXPECT_EQ(selectedStaff(5, 202604), (V{7}));
    EXPECT_EQ(selectedStaff(4, 202604), (V{}));
    EXPECT_EQ(selectedStaff(0, 202605), (V{6}));
    EXPECT_EQ(selectedStaff(0, 202606), (V{}));
}

TEST_F(FinanceDataTest, SumsTheSelectionFromTheFirstRecord)
{
    FinanceWork work;
    work.start(*outputKind(0));
    ASSERT_EQ(data.openPayments(*outputKind(0), 202604), 3);
    // A read made before the summing does not make it skip the first record.
    ASSERT_EQ(data.sykei().DAO_RecRead(1), 0);
    int before = 0;
    const SumOutcome outcome = data.sumPayments(work, [&before] { ++before; });
    EXPECT_EQ(outcome.status, 0);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.records, 3);
    // The callback ran once for each of the three records.
    EXPECT_EQ(before, 3);
    EXPECT_EQ(work.slot(1).cells[0][0].amount, n(3000));
    // Block 2 sums records 2 and 1: 2000 + 1000 = 3000 in main pay on the elementary side.
    EXPECT_EQ(work.slot(2).cells[0][0].amount, n(3000));
    // The department is the last record's, E4002, because it comes after E4001 in department
    // order.
    EXPECT_EQ(work.slot(2).department, 4002);
    EXPECT_EQ(data.closePayments(), 0);
}

TEST_F(FinanceDataTest, SummingStopsAtTheRecordThatCannotBeSummed)
{
    // Block 300 lies outside slots 0 to 299.
    ASSERT_TRUE(
        DbFixture::execSql(fixture.mainDbPath(), QStringLiteral("UPDATE SKSYKEI SET SYRFLG = 300 WHERE SYOKCD = 2")));
    FinanceWork work;
    work.start(*outputKind(0));
    ASSERT_EQ(data.openPayments(*outputKind(0), 202604), 3);
    const SumOutcome outcome = data.sumPayments(work);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, SumError::Kind::BlockOutOfRange);
    EXPECT_EQ(outcome.error->staffCode, n(2));
    // Record 3 is summed, then record 2 stops the run; the count of 2 includes the record that
    // stopped it.
    EXPECT_EQ(outcome.records, 2);
}

TEST_F(FinanceDataTest, ManagementValuesAndStoredCodes)
{
    ASSERT_TRUE(DbFixture::execSql(fixture.mainDbPath(),
                                   QStringLiteral("UPDATE SKKANRI SET NENDO = 2010, SYORID = 201102, ZFKYU = 1234, "
                                                  "ZFHAITO = 'AB   ', ZFSAI = '654321'")));
    ASSERT_EQ(openManagement(), 1);
    const vek::ManagementRecord v = data.managementRecord();
    EXPECT_EQ(v.fiscalYear, n(2010));
    EXPECT_EQ(v.processingMonth, n(201102));
    EXPECT_EQ(v.financeCodes.zfkyu, n(1234));
    // The text is read back with its trailing spaces as stored.
    EXPECT_EQ(v.financeCodes.zfhaito, QStringLiteral("AB   "));
    EXPECT_EQ(v.financeCodes.zfsai, QStringLiteral("654321"));

    vek::FinanceCodes codes;
    codes.zfkbn1 = n(11);
    codes.zfkbn2 = n(22);
    codes.zfkyu = n(1);
    codes.zfsyo = n(2);
    codes.zfsag = n(3);
    codes.zfsya = n(4);
    codes.zfkoyo = n(5);
    codes.zfhaito = QStringLiteral("12");
    codes.zfsai = QStringLiteral("1234567");
    ASSERT_EQ(data.storeFinanceCodes(codes), 0);
    // A second store in the same run (after a refused overwrite) works as well.
    codes.zfkoyo = n(6);
    ASSERT_EQ(data.storeFinanceCodes(codes), 0);

    OpenedTable stored("VEK.INI", "SKKANRI");
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.number("ZFKBN1"), n(11));
    EXPECT_EQ(stored.number("ZFKBN2"), n(22));
    EXPECT_EQ(stored.number("ZFKYU"), n(1));
    EXPECT_EQ(stored.number("ZFSYO"), n(2));
    EXPECT_EQ(stored.number("ZFSAG"), n(3));
    EXPECT_EQ(stored.number("ZFSYA"), n(4));
    EXPECT_EQ(stored.number("ZFKOYO"), n(6));
    // "12" comes back padded to five characters.
    EXPECT_EQ(stored.text("ZFHAITO"), QStringLiteral("12   "));
    // The seven characters given come back as six.
    EXPECT_EQ(stored.text("ZFSAI"), QStringLiteral("123456"));
    // Only the finance code fields change; the fiscal year stays as it was.
    EXPECT_EQ(stored.number("NENDO"), n(2010)); // nothing else changes
}

// An update the file refuses stores nothing: the codes stay as they were and
// the transaction is not left open, so a later store works.
TEST_F(FinanceDataTest, AFailedUpdateLeavesTheRecordAsItWas)
{
    // The trigger aborts every update of the management table.
    ASSERT_TRUE(DbFixture::execSql(fixture.mainDbPath(),
                                   QStringLiteral("UPDATE SKKANRI SET ZFKYU = 1234, ZFHAITO = 'AB   ';"
                                                  "CREATE TRIGGER refuse BEFORE UPDATE ON SKKANRI "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    ASSERT_EQ(openManagement(), 1);
    vek::FinanceCodes codes = data.managementRecord().financeCodes;
    codes.zfkyu = n(1);
    codes.zfhaito = QStringLiteral("XY");
    EXPECT_EQ(data.storeFinanceCodes(codes), vek::dao::UpdateFailed);
    {
        OpenedTable stored("VEK.INI", "SKKANRI");
        EXPECT_EQ(stored.number("ZFKYU"), n(1234));
        EXPECT_EQ(stored.text("ZFHAITO"), QStringLiteral("AB   "));
    }
    EXPECT_EQ(data.managementRecord().financeCodes.zfkyu, n(1234)); // the open table reads the file again

    // Once the trigger is dropped the same store succeeds, which shows no transaction was left
    // open by the failed one.
    ASSERT_TRUE(DbFixture::execSql(fixture.mainDbPath(), QStringLiteral("DROP TRIGGER refuse")));
    ASSERT_EQ(data.storeFinanceCodes(codes), 0);
    EXPECT_EQ(OpenedTable("VEK.INI", "SKKANRI").number("ZFKYU"), n(1));
}

// A read that fails otherwise than past the end is handed back, never taken for
// the end of the selection (which would make a short file).
TEST_F(FinanceDataTest, AFailingReadIsNotTheEnd)
{
    FinanceWork work;
    work.start(*outputKind(0));
    ASSERT_EQ(data.openPayments(*outputKind(0), 202604), 3);
    // Dropping the table after the open makes the next read fail.
    ASSERT_TRUE(DbFixture::execSql(fixture.mainDbPath(), QStringLiteral("DROP TABLE SKSYKEI")));
    const SumOutcome outcome = data.sumPayments(work);
    EXPECT_LT(outcome.status, 0);
    // The status is negative, but it is not the end-of-selection status.
    EXPECT_NE(outcome.status, vek::dao::Eof);
}

} // namespace
} // namespace vek710
