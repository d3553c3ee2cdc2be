// The record walk and its end rule, the transaction object, the record write
// (edit or add) and the payment key, on the sample data set.
#include "dao_status.h"
#include "management_record.h"
#include "payment_key.h"
#include "record_store.h"
#include "record_walk.h"
#include "sample_fixture.h"
#include "transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace vek;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;

namespace {

// Shorthand that turns a whole number into an Amount for comparisons.
Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// Builds the sample data set, names VEK.INI as the settings file and opens the database once for
// each test. Tables opened through open() share that database.
class RecordWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db.DAO_DBOpen(), 0);
    }

    // Binds the table to the fixture's database, then opens it with optional criteria, order and
    // parameters. It returns DAO_TableOpen's result, which the tests treat as the record count
    // and, when negative, as a failure.
    std::int64_t open(clsTbAccess& table, const QString& name, const QString& criteria = {}, const QString& order = {},
                      const DbParams& params = {})
    {
        table.setTBDatabase(db.DBDatabase());
        table.setTBNameString(name);
        return table.DAO_TableOpen(criteria, order, params);
    }

    // Counts through a separately opened table on VEK.INI, so the number reflects the file itself
    // and not the state of the fixture's table objects.
    static std::int64_t countOf(const QString& table, const QString& criteria, const DbParams& params)
    {
        return OpenedTable(QStringLiteral("VEK.INI"), table, criteria, params).count();
    }

    vek::testing::SampleFixture data;
    clsDbAccess db;
};

TEST_F(RecordWriteTest, WalkEndsAtTheEndOfTheSelectionOrWhenTheCallbackStops)
{
    const struct {
        const char* name;
        QString criteria;
        int stopAfter;     // the callback says Stop on this record (1 = first); 0 never
        int expectedCalls; // -1: every record of the selection
    } cases[] = {
        {"every record", QString(), 0, -1},
        {"an empty selection", QStringLiteral("SYOKCD < 0"), 0, 0},
        {"stop on the first", QString(), 1, 1},
        {"stop on the fifth", QString(), 5, 5},
    };
    for (const auto& c : cases) {
        clsTbAccess staff;
        // The selection is ordered by SYOKCD, so the collected codes can be checked as sorted.
        const std::int64_t count = open(staff, QStringLiteral("SKSYOKU"), c.criteria, QStringLiteral("SYOKCD"));
        ASSERT_GE(count, 0) << c.name;
        // A read before the walk does not make it skip the first record.
        staff.DAO_RecRead(2);
        std::vector<std::int64_t> codes;
        // The callback returns Stop once the number of codes equals stopAfter. A stopAfter of 0
        // never matches, because at least one code has been collected by then; with stopAfter 5
        // the walk calls it exactly five times.
        const int status = forEachRecord(staff, [&] {
            codes.push_back(staff.TBRec(QStringLiteral("SYOKCD")).toInt());
            return static_cast<int>(codes.size()) == c.stopAfter ? WalkStep::Stop : WalkStep::Next;
        });
        EXPECT_EQ(status, dao::Ok) << c.name;
        // An expectedCalls of -1 compares with the count that open returned, that is, every
        // selected record.
        EXPECT_EQ(static_cast<std::int64_t>(codes.size()), c.expectedCalls < 0 ? count : c.expectedCalls) << c.name;
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end())) << c.name;
        if (c.stopAfter > 0) {
            // The record the callback stopped on stays current.
            EXPECT_EQ(staff.TBRec(QStringLiteral("SYOKCD")).toInt(), codes.back()) << c.name;
        }
    }
    // The sample table holds more than five records, so "stop on the fifth" really ends before the
    // selection does.
    EXPECT_GT(countOf(QStringLiteral("SKSYOKU"), {}, {}), 5);
}

TEST_F(RecordWriteTest, WalkFromTheCurrentRecordAndAFailingRead)
{
    clsTbAccess staff;
    // The sample set's SKSYOKU table holds 40 records.
    ASSERT_EQ(open(staff, QStringLiteral("SKSYOKU"), {}, QStringLiteral("SYOKCD")), 40);
    std::vector<std::int64_t> all;
    // This callback returns nothing, and the walk still goes through all records.
    ASSERT_EQ(forEachRecord(staff, [&] { all.push_back(staff.TBRec(QStringLiteral("SYOKCD")).toInt()); }), 0);
    ASSERT_EQ(all.size(), 40u);

    // From a found record on: the found one first, then the following ones.
    ASSERT_EQ(staff.DAO_RecFind(1, QStringLiteral("SYOKCD = ?"), {DbValue::integer(all[30])}), 0);
    // The walk starts at the found record, all[30], instead of the first one, so it yields the ten
    // codes from all[30] to the end.
    std::vector<std::int64_t> rest;
    ASSERT_EQ(forEachRecordFromCurrent(staff, [&] { rest.push_back(staff.TBRec(QStringLiteral("SYOKCD")).toInt()); }),
              0);
    EXPECT_EQ(rest, std::vector<std::int64_t>(all.begin() + 30, all.end()));

    // A read that fails is handed back, never taken for the end.
    EXPECT_TRUE(isWalkEnd(dao::Eof));
    // Eof and NotInitialised count as the end of a walk; NotFound and TableContent do not.
    EXPECT_TRUE(isWalkEnd(dao::NotInitialised));
    EXPECT_FALSE(isWalkEnd(dao::NotFound));
    EXPECT_FALSE(isWalkEnd(dao::TableContent));
    clsTbAccess payments;
    ASSERT_GT(open(payments, QStringLiteral("SKSYKEI")), 0);
    // The table is dropped under the open object, so the next read fails. forEachRecord hands back
    // that negative status without calling the callback.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DROP TABLE SKSYKEI")));
    int calls = 0;
    const int status = forEachRecord(payments, [&] { ++calls; });
    EXPECT_LT(status, 0);
    EXPECT_FALSE(isWalkEnd(status));
    EXPECT_EQ(calls, 0);
}

// A department record of the sample set's department table written as a step.
RecordFields department(const char* code, const char* name)
{
    // Only the code and the name are set; the department table's other fields are left as the
    // table gives them.
    return {{QStringLiteral("SYOZOK"), DbValue::text(QString::fromLatin1(code))},
            {QStringLiteral("SZKKNJ"), DbValue::text(QString::fromUtf8(name))}};
}

TEST_F(RecordWriteTest, TransactionCommitsOnlyWhenEveryStepHeld)
{
    // The unknown field name makes addRecord fail, with MissingArgument as the expected status.
    const RecordFields refused{{QStringLiteral("SYOZOK"), DbValue::text(QStringLiteral("E9002"))},
                               {QStringLiteral("NOSUCHFIELD"), DbValue::integer(1)}};
    // Commit calls commit(); LeaveScope destroys the Transaction without a commit, which must
    // leave nothing stored.
    enum class End { Commit, LeaveScope };
    const struct {
        const char* name;
        bool secondFails;
        End end;
        int expectedStatus;
        bool stored; // E9001 and E9003 are in the file afterwards
    } cases[] = {
        {"all held", false, End::Commit, dao::Ok, true},
        {"the second step fails", true, End::Commit, dao::MissingArgument, false},
        {"left without a commit", false, End::LeaveScope, dao::Ok, false},
    };
    for (const auto& c : cases) {
        clsTbAccess syozk;
        ASSERT_GE(open(syozk, QStringLiteral("SKSYOZK")), 0);
        int thirdRan = 0;
        // Stays empty in the LeaveScope case, so the status check is skipped there.
        std::optional<int> committed;
        {
            Transaction tx(db, syozk);
            ASSERT_TRUE(tx.ok()) << c.name;
            // A step runs only while the earlier ones held. After a failing step the later ones
            // are skipped, which thirdRan records.
            tx.run([&] { return addRecord(syozk, department("E9001", "一番")); });
            tx.run([&] { return addRecord(syozk, c.secondFails ? refused : department("E9002", "二番")); });
            tx.run([&] {
                ++thirdRan;
                return addRecord(syozk, department("E9003", "三番"));
            });
            if (c.end == End::Commit) {
                // Returns Ok when every step held, or the failing step's status, here
                // MissingArgument.
                committed = tx.commit();
            }
        }
        if (committed) {
            EXPECT_EQ(*committed, c.expectedStatus) << c.name;
        }
        EXPECT_EQ(thirdRan, c.secondFails ? 0 : 1) << c.name;
        const DbParams codes{DbValue::text(QStringLiteral("E9001")), DbValue::text(QStringLiteral("E9003"))};
        // Only E9001 and E9003 are counted, since E9002 is never written in the failing case.
        EXPECT_EQ(countOf(QStringLiteral("SKSYOZK"), QStringLiteral("SYOZOK IN (?, ?)"), codes), c.stored ? 2 : 0)
            << c.name;
        // The table object reads the file as it is now, and a new transaction begins.
        EXPECT_EQ(findRecord(syozk, {QStringLiteral("SYOZOK = ?"), {codes[0]}}), c.stored ? dao::Ok : dao::NotFound)
            << c.name;
        // Deletes the E9 departments straight from the file, so the next case starts from the
        // sample data.
        ASSERT_TRUE(
            DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKSYOZK WHERE SYOZOK LIKE 'E9%'")));
    }
}

TEST_F(RecordWriteTest, TransactionThatCannotBeginRunsNothing)
{
    // Two table objects on the same table, both in the fixture's one database workspace.
    clsTbAccess syozk, other;
    ASSERT_GE(open(syozk, QStringLiteral("SKSYOZK")), 0);
    ASSERT_GE(open(other, QStringLiteral("SKSYOZK")), 0);
    Transaction first(db, syozk);
    ASSERT_TRUE(first.ok());
    Transaction second(db, other); // the workspace already runs one
    // Beginning a second transaction while the first is running fails with BeginTransFailed.
    EXPECT_EQ(second.status(), dao::BeginTransFailed);
    bool ran = false;
    second.run([&] {
        ran = true;
        return 0;
    });
    EXPECT_FALSE(ran);
    // Committing a transaction that never began returns the begin failure and does nothing else.
    EXPECT_EQ(second.commit(), dao::BeginTransFailed);
    EXPECT_EQ(first.commit(), dao::Ok); // the failed one did not roll back the running one
}

TEST_F(RecordWriteTest, WriteEditsTheRecordOfTheKeyOrAddsOne)
{
    clsTbAccess sykei;
    ASSERT_GE(open(sykei, QStringLiteral("SKSYKEI")), 0);
    // Staff code 9999991 and month 202612 are chosen to be absent from the sample set, so the
    // first step adds a record.
    const PaymentKey key{n(9999991), 1, n(202612), 2, QStringLiteral("E4001")};
    // Builds the key fields plus the KYURYO salary, so every step writes the same key with a
    // different salary.
    const auto fieldsOf = [&key](std::int64_t salary) {
        RecordFields f{{QStringLiteral("SYOKCD"), DbValue::number(key.staffCode)},
                       {QStringLiteral("KYUSYU"), DbValue::integer(key.payType)},
                       {QStringLiteral("SKYUYM"), DbValue::number(key.yearMonth)},
                       {QStringLiteral("KYUSEQ"), DbValue::integer(key.appointClass)},
                       {QStringLiteral("SYOZOK"), DbValue::text(key.department)}};
        f.append({QStringLiteral("KYURYO"), DbValue::integer(salary)});
        return f;
    };
    const struct {
        const char* name;
        std::int64_t salary;
        RecordWrite started;
    } steps[] = {
        {"added when missing", 1000, RecordWrite::Add},
        {"edited when found", 2000, RecordWrite::Edit},
        {"edited again", 3000, RecordWrite::Edit},
    };
    for (const auto& s : steps) {
        RecordWrite started = RecordWrite::Add;
        // Looks up the key and reports through started whether the record will be edited or added.
        // started is reset to Add on every pass, so an Edit can only come from the call.
        ASSERT_EQ(startEditOrAdd(sykei, paymentRecordKey(key), &started), 0) << s.name;
        EXPECT_EQ(started, s.started) << s.name;
        ASSERT_EQ(setFields(sykei, fieldsOf(s.salary)), 0) << s.name;
        // Writes what setFields placed in the edited or added record.
        ASSERT_EQ(sykei.DAO_Update(), 0) << s.name;
        OpenedTable stored(QStringLiteral("VEK.INI"), QStringLiteral("SKSYKEI"), paymentKeyCriteria(),
                           paymentKeyParams(key));
        // Exactly one record under the key after every step, so the edits added no duplicates.
        EXPECT_EQ(stored.count(), 1) << s.name;
        EXPECT_EQ(stored.number("KYURYO"), n(s.salary)) << s.name;
        EXPECT_EQ(paymentKeyOf(stored.table()), key) << s.name;
    }

    // A refused value stores nothing; a find that fails otherwise than "none" adds nothing.
    RecordFields bad = fieldsOf(4000);
    // A second KYUSYU holding the text "x" follows the integer one. The store returns UpdateFailed
    // and the salary stays 3000.
    bad.append({QStringLiteral("KYUSYU"), DbValue::text(QStringLiteral("x"))});
    EXPECT_EQ(storeRecord(db, sykei, paymentRecordKey(key), bad), dao::UpdateFailed);
    EXPECT_EQ(
        OpenedTable(QStringLiteral("VEK.INI"), QStringLiteral("SKSYKEI"), paymentKeyCriteria(), paymentKeyParams(key))
            .number("KYURYO"),
        n(3000));
    // The criteria carry a second statement after the condition. writeRecord returns SqlFailed,
    // and the table and its one record under the key remain.
    const RecordKey unsafe{QStringLiteral("SYOKCD = 1; DROP TABLE SKSYKEI"), {}};
    EXPECT_EQ(writeRecord(sykei, unsafe, fieldsOf(5000)), dao::SqlFailed);
    EXPECT_EQ(countOf(QStringLiteral("SKSYKEI"), paymentKeyCriteria(), paymentKeyParams(key)), 1);
}

TEST_F(RecordWriteTest, ManagementRecordOfTheSampleSet)
{
    // Sets the finance codes directly in the file, so the read is checked against known values.
    ASSERT_TRUE(
        DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET ZFKYU = 1234, ZFSAI = '654321'")));
    clsTbAccess kanri;
    // managementKey selects exactly one record.
    ASSERT_EQ(open(kanri, QStringLiteral("SKKANRI"), managementKey().criteria, {}, managementKey().params), 1);
    ManagementRecord m;
    ASSERT_EQ(readManagementRecord(kanri, m), 0);
    EXPECT_EQ(m.processingMonth, n(data.facts().processingMonth));
    EXPECT_EQ(m.fiscalYear, n(data.facts().fiscalYear));
    EXPECT_EQ(m.financeCodes.zfkyu, n(1234));
    EXPECT_EQ(m.financeCodes.zfsai, QStringLiteral("654321"));
    // managementRecordOf gives the same processing month as readManagementRecord.
    EXPECT_EQ(managementRecordOf(kanri).processingMonth, m.processingMonth);

    // The finance codes are stored at their widths, through an edit of the current record.
    m.financeCodes.zfhaito = QStringLiteral("12");
    m.financeCodes.zfsai = QStringLiteral("1234567");
    // Writes the finance code fields into the record that kanri currently holds, inside a
    // transaction on db.
    ASSERT_EQ(editCurrentRecord(db, kanri, financeCodeFields(m.financeCodes)), 0);
    OpenedTable stored(QStringLiteral("VEK.INI"), QStringLiteral("SKKANRI"));
    // "12" is padded with spaces to five characters, and "1234567" is cut to six.
    EXPECT_EQ(stored.text("ZFHAITO"), QStringLiteral("12   "));
    EXPECT_EQ(stored.text("ZFSAI"), QStringLiteral("123456"));
    EXPECT_EQ(stored.number("SYORID"), n(data.facts().processingMonth)); // nothing else changes
}

} // namespace
