// The entry-screen pieces of the core: field tables and their binder, the
// record store and delete, the shared codes, the management record and the
// module state.
#include "dao_status.h"
#include "db_fixture.h"
#include "department_code.h"
#include "field_table.h"
#include "management_record.h"
#include "module_state.h"
#include "print_command_file.h"
#include "record_store.h"
#include "staff_code.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

Amount n(std::int64_t v) { return Amount::fromInt(v); }
Amount dec(const char16_t* text) { return Amount::parseOrZero(text); }

// A small screen of aggregation records: head count, two amounts and a total.
constexpr FieldSpec kSumFields[] = {
    {"nu1Ninzu", "NINZU", "累　積", "-#,###", 15, FieldKind::Number},
    {"nu1Kyuyo", "KYUYO", "給　料", "-#,###", 15, FieldKind::Amount},
    {"nu1Kimatu", "KIMATU", "期末手当", "-#,###", 15, FieldKind::Amount},
    {"nu1Sogokei", "", "合　計", "-#,###", 12, FieldKind::Total},
};

// Key of one aggregation record: the fiscal year plus SHARYM made as year * 100 + 4, so 2024 gives
// 202404.
RecordKey sumKey(int year)
{
    return {QStringLiteral("NENDO = ? AND SHARYM = ?"), {DbValue::integer(year), DbValue::integer(year * 100 + 4)}};
}

RecordFields sumFields(int year, std::int64_t salary)
{
    RecordFields f{{QStringLiteral("NENDO"), DbValue::integer(year)},
                   {QStringLiteral("SHARYM"), DbValue::integer(year * 100 + 4)}};
    // The screen fields follow the two key fields; the 999 given for the total has no column and
    // is dropped by recordFieldsOf.
    f.append(recordFieldsOf(kSumFields, {n(3), n(salary), dec(u"0.5"), n(999)}));
    return f;
}

// The main database with SKSUMI and SKKANRI open, as an entry screen holds them.
struct Tables {
    clsDbAccess db;
    clsTbAccess sumi, kanri;

    // SKSUMI opens unfiltered and SKKANRI on the management key; any open status of zero or more
    // passes.
    Tables()
    {
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        EXPECT_EQ(db.DAO_DBOpen(), 0);
        sumi.setTBDatabase(db.DBDatabase());
        sumi.setTBNameString(QStringLiteral("SKSUMI"));
        EXPECT_GE(sumi.DAO_TableOpen(QString(), QString()), 0);
        kanri.setTBDatabase(db.DBDatabase());
        kanri.setTBNameString(QStringLiteral("SKKANRI"));
        EXPECT_GE(kanri.DAO_TableOpen(managementKey().criteria, QString(), managementKey().params), 0);
    }

    // A fresh SKSUMI table opened on one year's key; its non-negative open result serves as that
    // year's record count.
    std::int64_t count(int year)
    {
        clsTbAccess t;
        t.setTBDatabase(db.DBDatabase());
        t.setTBNameString(QStringLiteral("SKSUMI"));
        return t.DAO_TableOpen(sumKey(year).criteria, QString(), sumKey(year).params);
    }
};

class EntryCoreTest : public ::testing::Test {
protected:
    // Stops each test at once when the fixture could not build its database files, printing the
    // fixture's error.
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.error().toStdString(); }
    vek::testing::DbFixture data;
};

TEST_F(EntryCoreTest, BinderReadsNullAndNonNumbersAsZeroAndWritesInTableOrder)
{
    // A null head count and a non-numeric salary are written straight through SQL, so the binder
    // meets values the screen could never store.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(), QStringLiteral("INSERT INTO SKSUMI (NENDO, SHARYM, NINZU, KYUYO, KIMATU) "
                                          "VALUES (2024, 202404, NULL, 'abc', 12.5)")));
    Tables t;
    ASSERT_EQ(findRecord(t.sumi, sumKey(2024)), 0);
    // v starts with one stale entry, so the test shows readFields replaces the whole vector with
    // one value per table entry, the total included as zero.
    FieldValues v{n(7)};
    ASSERT_EQ(readFields(kSumFields, t.sumi, v), 0);
    EXPECT_EQ(v, (FieldValues{Amount(), Amount(), dec(u"12.5"), Amount()}));

    const RecordFields out = recordFieldsOf(kSumFields, {n(1), n(2), n(3), n(4)});
    // recordFieldsOf keeps table order and skips the total, whose column name is empty, so four
    // values give three pairs.
    ASSERT_EQ(out.size(), 3); // the total has no field
    EXPECT_EQ(out[0].first, QStringLiteral("NINZU"));
    EXPECT_EQ(out[2], (QPair<QString, DbValue>{QStringLiteral("KIMATU"), DbValue::number(n(3))}));
    // fieldIndex matches control names in any case and gives -1 for a name the table lacks.
    EXPECT_EQ(fieldIndex(kSumFields, QStringLiteral("NU1KIMATU")), 2);
    EXPECT_EQ(fieldIndex(kSumFields, QStringLiteral("nu1Kinben")), -1);
}

TEST_F(EntryCoreTest, AFieldNameTheTableLacksIsAFailingStatusNeverAZero)
{
    static constexpr FieldSpec typo[] = {
        {"nu1Kyuyo", "KYUYO", "", "-#,###", 15, FieldKind::Amount},
        {"nu1Kyuryo", "KYURYO", "", "-#,###", 15, FieldKind::Amount}, // a field of SKSYKEI, not of SKSUMI
    };
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(), QStringLiteral("INSERT INTO SKSUMI (NENDO, SHARYM, KYUYO) VALUES (2024, 202404, 5)")));
    Tables t;
    EXPECT_EQ(checkFieldNames(kSumFields, t.sumi), 0);
    QString missing;
    // checkFieldNames reports dao::TableContent for a column the table lacks and, through the
    // optional pointer, that column's name.
    EXPECT_EQ(checkFieldNames(typo, t.sumi, &missing), dao::TableContent);
    EXPECT_EQ(missing, QStringLiteral("KYURYO"));

    ASSERT_EQ(findRecord(t.sumi, sumKey(2024)), 0);
    FieldValues v{n(-1)};
    // readFields fails with the same status and leaves the output as it was instead of filling
    // zeros.
    EXPECT_EQ(readFields(typo, t.sumi, v), dao::TableContent);
    EXPECT_EQ(v, FieldValues{n(-1)}); // left as it was

    // Storing it fails too, and nothing of the record is written.
    EXPECT_LT(storeRecord(t.db, t.sumi, sumKey(2024), recordFieldsOf(typo, {n(1), n(2)})), 0);
    // A table that was never opened has no fields.
    clsTbAccess closedTable;
    EXPECT_FALSE(closedTable.hasField(QStringLiteral("KYUYO")));
}

TEST_F(EntryCoreTest, StoreAddsThenEditsTheRecordOfTheKey)
{
    Tables t;
    // The third store meets the 2024 key again, so it edits that record instead of adding one: the
    // year keeps one record, now with salary 200.
    ASSERT_EQ(storeRecord(t.db, t.sumi, sumKey(2024), sumFields(2024, 100)), 0);
    ASSERT_EQ(storeRecord(t.db, t.sumi, sumKey(2025), sumFields(2025, 300)), 0);
    ASSERT_EQ(storeRecord(t.db, t.sumi, sumKey(2024), sumFields(2024, 200)), 0);
    EXPECT_EQ(t.count(2024), 1);
    ASSERT_EQ(findRecord(t.sumi, sumKey(2024)), 0);
    FieldValues v;
    ASSERT_EQ(readFields(kSumFields, t.sumi, v), 0);
    // The total reads back as zero since it has no column, and 0.5 survives as a decimal.
    EXPECT_EQ(v, (FieldValues{n(3), n(200), dec(u"0.5"), Amount()}));
}

TEST_F(EntryCoreTest, AFailingStoreOrDeleteLeavesTheFileAsItWas)
{
    {
        Tables t;
        ASSERT_EQ(storeRecord(t.db, t.sumi, sumKey(2024), sumFields(2024, 100)), 0);
    }
    // 2024 already exists, so its store is an edit; 2026 does not, so its store is an add.
    for (int year : {2024, 2026}) { // an edit and an add
        RecordFields bad = sumFields(year, 999);
        bad.append({QStringLiteral("KINBEN"), DbValue::number(dec(u"123456789012.3456"))}); // more digits than kept
        {
            Tables t;
            EXPECT_LT(storeRecord(t.db, t.sumi, sumKey(year), bad), 0);
            // The status check ends the program here, the transaction uncommitted.
        }
        // A new connection sees only what was committed, so salary 100 for 2024, or no 2026
        // record, shows the failed store wrote nothing.
        Tables reopened;
        if (year == 2024) {
            ASSERT_EQ(findRecord(reopened.sumi, sumKey(year)), 0);
            EXPECT_EQ(reopened.sumi.TBRec(QStringLiteral("KYUYO")).toAmount(), n(100));
        } else {
            EXPECT_EQ(reopened.count(year), 0);
        }
    }
    {
        Tables t;
        // Deleting a key that has no record returns kRecordNotFound.
        EXPECT_EQ(deleteRecord(t.db, t.sumi, sumKey(2030)), kRecordNotFound);
    }
    Tables t;
    EXPECT_EQ(t.count(2024), 1);
    EXPECT_EQ(deleteRecord(t.db, t.sumi, sumKey(2024)), 0);
    EXPECT_EQ(t.count(2024), 0);
}

TEST_F(EntryCoreTest, ManagementRecordIsReadWithNullsAsZeroAndEditedInPlace)
{
    // TOKTAN_02 is null and must read as zero, and ZFKBN1 lies outside the management fields, so
    // the edit must keep it.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET NENDO = 2019, SYORID = 201910, TOKTAN_01 = 1200, "
                                          "TOKTAN_02 = NULL, KMKM6 = 1.25, ZFKBN1 = 7")));
    Tables t;
    EXPECT_EQ(checkFieldNames(managementFields(), t.kanri), 0);
    ASSERT_EQ(findRecord(t.kanri, managementKey()), 0);
    ManagementRecord m;
    // Named members and the values array indexed by KanriField are filled together, and
    // specialDutyUnitPrices gives the TOKTAN columns in order.
    ASSERT_EQ(readManagementRecord(t.kanri, m), 0);
    EXPECT_EQ(m.fiscalYear, n(2019));
    EXPECT_EQ(m.processingMonth, n(201910));
    EXPECT_EQ(m[KanriField::Kmkm6], dec(u"1.25"));
    EXPECT_EQ(m.specialDutyUnitPrices()[0], n(1200));
    EXPECT_EQ(m.specialDutyUnitPrices()[1], Amount());

    m.processingMonth = n(201911);
    m.values[static_cast<std::size_t>(KanriField::Nitan04)] = n(8800);
    // editCurrentRecord rewrites the record the table is positioned on by the find above, writing
    // only the columns that managementRecordFields lists.
    ASSERT_EQ(editCurrentRecord(t.db, t.kanri, managementRecordFields(m)), 0);
    vek::testing::OpenedTable stored(QStringLiteral("VEK.INI"), QStringLiteral("SKKANRI"));
    EXPECT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.number("SYORID"), n(201911));
    EXPECT_EQ(stored.number("NITAN_04"), n(8800));
    EXPECT_EQ(stored.number("ZFKBN1"), n(7)); // not one of the screen's fields: kept
}

TEST(SharedCodes, DepartmentAndStaffCodes)
{
    struct Case {
        const char* code;
        int number;
    };
    // The digits after the leading letter are read up to the first non-digit, so E12x4 gives 12;
    // no digits, or full-width ones, give 0.
    for (const Case& c : {Case{"E4012", 4012}, Case{"E0012", 12}, Case{"E12x4", 12}, Case{"E", 0}, Case{"Eabcd", 0},
                          Case{"E４０１２", 0}}) {
        EXPECT_EQ(departmentNumber(QString::fromUtf8(c.code)), c.number) << c.code;
    }
    // departmentCodeFromTyped adds the E only to exactly four ASCII digits; any other text comes
    // back unchanged.
    EXPECT_EQ(departmentCode(12), QStringLiteral("E0012"));
    EXPECT_EQ(departmentCode(4012), QStringLiteral("E4012"));
    EXPECT_EQ(departmentCodeFromTyped(QStringLiteral("4012")), QStringLiteral("E4012"));
    EXPECT_EQ(departmentCodeFromTyped(QStringLiteral("E4012")), QStringLiteral("E4012"));
    EXPECT_EQ(departmentCodeFromTyped(QStringLiteral("401")), QStringLiteral("401"));
    EXPECT_EQ(departmentCodeFromTyped(QStringLiteral("40a2")), QStringLiteral("40a2"));

    // staffCodeText pads with zeros to seven digits and keeps only the last seven of a longer
    // number, so 123456789 gives 3456789.
    EXPECT_EQ(staffCodeText(123), QStringLiteral("0000123"));
    EXPECT_EQ(staffCodeText(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(staffCodeText(123456789), QStringLiteral("3456789"));
}

TEST(ModuleStateTest, AScopedStateStartsFreshAndTheOldOneComesBack)
{
    gPrtPath() = QStringLiteral("/outer");
    nameTable().gNameTbl[0] = QStringLiteral("outer");
    diskCounts().gDiskFree = 5;
    {
        // For its lifetime a blank module state replaces the outer one, and writes made in scope
        // land in fresh.state(); the outer state returns when it is destroyed.
        ScopedModuleState fresh;
        EXPECT_TRUE(gPrtPath().isEmpty());
        EXPECT_EQ(nameTable().gNameTbl[0].trimmed(), QString());
        EXPECT_EQ(diskCounts().gDiskFree, 0);
        gPrtPath() = QStringLiteral("/inner");
        EXPECT_EQ(fresh.state().prtPath, QStringLiteral("/inner"));
    }
    EXPECT_EQ(gPrtPath(), QStringLiteral("/outer"));
    EXPECT_EQ(nameTable().gNameTbl[0], QStringLiteral("outer"));
    EXPECT_EQ(diskCounts().gDiskFree, 5);
    // Resets the global state so the values set here do not reach later tests.
    moduleState() = ModuleState{};
}

} // namespace
