/*
 * Runs the payment store against a database fixture. Tables opens the management table SKKANRI,
 * the staff table SKSYOKU and the payment table SKSYKEI. The tests write, find, reread and delete
 * records through storeRecord, findRecord and deleteRecord. They check that storing twice under
 * one key updates a single record and that columns recordFields leaves out keep their stored
 * values. They also check that a failed store, or a delete of an absent record, leaves the data as
 * it was after reopening, and that management values and staff appointment slots read back as set
 * by SQL.
 */
#include "payment_record.h"
#include "payment_store.h"

#include "dao_status.h"
#include "db_fixture.h"
#include "management_record.h"
#include "payment_key.h"
#include "record_store.h"
#include "shared_messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace vek900 {
namespace {

using vek::Amount;
using vek::computeTotals;
using vek::DbValue;
using vek::index;
using vek::kPayFieldCount;
using vek::PayField;
using vek::PaymentKey;
using vek::PayValues;
using F = PayField;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// The payment entry's database objects on a fresh data set.
struct Tables {
    // One connection and three table handles, each bound to the connection's database before it is
    // opened.
    vek::clsDbAccess db;
    vek::clsTbAccess kanri, staff, payments;

    Tables()
    {
        // The database must be open before any table takes DBDatabase(), so the table opens below
        // depend on this order.
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        EXPECT_EQ(db.DAO_DBOpen(), 0);
        kanri.setTBDatabase(db.DBDatabase());
        kanri.setTBNameString(QStringLiteral("SKKANRI"));
        // SKKANRI is opened on the KANRI row with the key bound as a parameter, and at least one
        // row must be found.
        EXPECT_GE(kanri.DAO_TableOpen(QStringLiteral("KEY = ?"), QString(), {DbValue::text(QStringLiteral("KANRI"))}),
                  1);
        staff.setTBDatabase(db.DBDatabase());
        staff.setTBNameString(QStringLiteral("SKSYOKU"));
        EXPECT_GE(staff.DAO_TableOpen(QString(), QStringLiteral("SYOKCD")), 0);
        payments.setTBDatabase(db.DBDatabase());
        payments.setTBNameString(QStringLiteral("SKSYKEI"));
        EXPECT_GE(payments.DAO_TableOpen(QString(), QString()), 0);
    }

    std::int64_t countOf(const PaymentKey& key)
    {
        // Opens a separate handle on the key's criteria and returns what DAO_TableOpen returns;
        // the tests compare that with 0 and 1 as the number of records under the key.
        vek::clsTbAccess t;
        t.setTBDatabase(db.DBDatabase());
        t.setTBNameString(QStringLiteral("SKSYKEI"));
        return t.DAO_TableOpen(vek::paymentKeyCriteria(), QString(), vek::paymentKeyParams(key));
    }

    PayValues read(const PaymentKey& key, bool marchBonus = false)
    {
        // findRecord positions the payments handle on the key's record, with 0 meaning found, and
        // TBRec then reads that record's columns.
        EXPECT_EQ(vek::findRecord(payments, vek::paymentRecordKey(key)), 0);
        return valuesFromRecord([this](const QString& f) { return payments.TBRec(f); }, marchBonus);
    }
};

class PaymentStoreTest : public ::testing::Test {
protected:
    // Every test needs the fixture's data set, so a failure stops the test with the fixture's
    // error text.
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.error().toStdString(); }

    // A screen with one variable salary; computeTotals runs with the key's pay type so the stored
    // totals fit the items.
    PayValues screen(std::int64_t salary)
    {
        PayValues v;
        v[F::Kyuyo] = n(salary);
        v[F::Tukinh] = n(4100);
        v[F::Syotok] = n(5120);
        v[F::Nenfus] = n(-300);
        v[F::Zeirit] = Amount::parseOrZero(u"10.21");
        v[F::Kenshi] = n(27100);
        // Kmmm 5 and Kmdd 15 give a term-end period of 515, which has rate 80.
        v[F::Kmmm] = n(5);
        v[F::Kmdd] = n(15);
        computeTotals(v, key.payType);
        return v;
    }

    // Every record here is built for month 6, so the June term-end ratio 1.25 applies.
    vek::RecordFields fieldsOf(const PayValues& v) { return recordFields(key, staff, v, 6, ratios); }

    vek::testing::DbFixture data;
    // Staff 1234567, pay type 1, year-month 201906, class 1, department 4012.
    PaymentKey key = makeKey(n(1234567), 1, n(201906), 1, 4012);
    // The fourth member, 180, is what the record stores as HYOJUN.
    StaffCopy staff{DbValue::integer(1), DbValue::text(QStringLiteral("2")), DbValue::integer(5),
                    DbValue::integer(180)};
    BonusRatios ratios{Amount::parseOrZero(u"1.25"), Amount(), Amount::parseOrZero(u"0.975"), Amount()};
};

TEST_F(PaymentStoreTest, StoredRecordIsFoundWithTheSameValuesAndEditedInPlace)
{
    Tables t;
    // A fresh data set holds no record under the key.
    EXPECT_EQ(vek::findRecord(t.payments, vek::paymentRecordKey(key)), vek::dao::NotFound);
    const PayValues first = screen(200000);
    ASSERT_EQ(vek::storeRecord(t.db, t.payments, vek::paymentRecordKey(key), fieldsOf(first)), 0);
    EXPECT_EQ(t.read(key), first);
    EXPECT_EQ(t.payments.TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4012"));
    // HYOJUN comes from the staff copy, and KMRITU is 1.25 × 80 ÷ 100 × 100000 = 100000.
    EXPECT_EQ(t.payments.TBRec(QStringLiteral("HYOJUN")).toAmount(), n(180));
    EXPECT_EQ(t.payments.TBRec(QStringLiteral("KMZRIT")).toInt(), 80);
    EXPECT_EQ(t.payments.TBRec(QStringLiteral("KMRITU")).toAmount(), n(100000));

    const PayValues second = screen(210000);
    ASSERT_EQ(vek::storeRecord(t.db, t.payments, vek::paymentRecordKey(key), fieldsOf(second)), 0);
    // The second store under the same key replaced the first: there is still one record, now
    // holding the 210000 screen.
    EXPECT_EQ(t.countOf(key), 1);
    EXPECT_EQ(t.read(key), second);

    // Another key is another record.
    const PaymentKey bonus = makeKey(n(1234567), 2, n(201906), 1, 4012);
    // The bonus key drops class 1 to 0 and also differs from the monthly key in pay type.
    EXPECT_EQ(bonus.appointClass, 0);
    EXPECT_EQ(vek::findRecord(t.payments, vek::paymentRecordKey(bonus)), vek::dao::NotFound);
}

TEST_F(PaymentStoreTest, FieldsTheScreenDoesNotWriteKeepTheirStoredValues)
{
    {
        // The first store runs in its own scope, closing its handles before the SQL update below.
        Tables t;
        ASSERT_EQ(vek::storeRecord(t.db, t.payments, vek::paymentRecordKey(key), fieldsOf(screen(1))), 0);
    }
    // FLGOUT and SYRFLG are set only by SQL and are not among the columns recordFields writes, so
    // the second store must leave them.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(data.mainDbPath(),
                                                 QStringLiteral("UPDATE SKSYKEI SET FLGOUT = 1, SYRFLG = 7")));
    Tables t;
    ASSERT_EQ(vek::storeRecord(t.db, t.payments, vek::paymentRecordKey(key), fieldsOf(screen(2))), 0);
    ASSERT_EQ(vek::findRecord(t.payments, vek::paymentRecordKey(key)), 0);
    EXPECT_EQ(t.payments.TBRec(QStringLiteral("FLGOUT")).toInt(), 1);
    EXPECT_EQ(t.payments.TBRec(QStringLiteral("SYRFLG")).toInt(), 7);
    // KYURYO takes the new salary 2 while the two flags keep 1 and 7.
    EXPECT_EQ(t.payments.TBRec(QStringLiteral("KYURYO")).toInt(), 2);
}

TEST_F(PaymentStoreTest, DeleteRemovesTheRecordAndAMissingOneIsReported)
{
    Tables t;
    ASSERT_EQ(vek::storeRecord(t.db, t.payments, vek::paymentRecordKey(key), fieldsOf(screen(1))), 0);
    // A second staff number with the same month and department, so deleting one key must not touch
    // the other.
    const PaymentKey other = makeKey(n(7654321), 1, n(201906), 1, 4012);
    ASSERT_EQ(vek::storeRecord(t.db, t.payments, vek::paymentRecordKey(other),
                               recordFields(other, staff, screen(3), 6, ratios)),
              0);

    EXPECT_EQ(vek::deleteRecord(t.db, t.payments, vek::paymentRecordKey(key)), 0);
    EXPECT_EQ(t.countOf(key), 0);
    EXPECT_EQ(t.countOf(other), 1);
    // The not-found message names the table.
    EXPECT_EQ(vek::deleteNotFoundText(t.payments.TBNameString()),
              QStringLiteral("削除時データベースSKSYKEI レコード読込できません。"));
}

TEST_F(PaymentStoreTest, DeleteOfAMissingRecordChangesNothing)
{
    {
        Tables t;
        ASSERT_EQ(vek::storeRecord(t.db, t.payments, vek::paymentRecordKey(key), fieldsOf(screen(1))), 0);
        const PaymentKey gone = makeKey(n(7654321), 1, n(201906), 1, 4012);
        // An absent record is reported as kRecordNotFound instead of 0.
        EXPECT_EQ(vek::deleteRecord(t.db, t.payments, vek::paymentRecordKey(gone)), vek::kRecordNotFound);
        // The program ends here; the transaction was rolled back.
    }
    Tables reopened;
    // Reopening shows the stored record survived.
    EXPECT_EQ(reopened.countOf(key), 1);
}

TEST_F(PaymentStoreTest, AFailureInsideTheStoreLeavesNoHalfWrittenRecord)
{
    const PayValues good = screen(200000);
    {
        Tables t;
        ASSERT_EQ(vek::storeRecord(t.db, t.payments, vek::paymentRecordKey(key), fieldsOf(good)), 0);
    }
    // Runs once over the key already stored and once over a key with no record.
    for (const PaymentKey& k : {key, makeKey(n(1111111), 1, n(201906), 1, 4012)}) {
        PayValues bad = screen(999999);
        bad[F::Sasihk] = Amount::parseOrZero(u"123456789012.3456"); // more digits than the file keeps exactly
        {
            Tables t;
            // A negative status marks the failed store.
            EXPECT_LT(
                vek::storeRecord(t.db, t.payments, vek::paymentRecordKey(k), recordFields(k, staff, bad, 6, ratios)),
                0);
            // The status check ends the program here; the transaction was rolled back.
        }
        Tables reopened;
        // The old record must read back exactly as stored, and the new key must have no record at
        // all.
        if (k == key) {
            EXPECT_EQ(reopened.read(key), good);
        } else {
            EXPECT_EQ(reopened.countOf(k), 0);
        }
    }
}

TEST_F(PaymentStoreTest, ManagementValuesAndStaffSlots)
{
    // SYORID sets the processing month, and TOKTAN_01 to 03 hold a number, text and NULL. KMKM6
    // and KMKB12 are read back below as termEndJune and diligenceDecember. The staff row fills
    // appointment slot 1 fully and slot 2 only with department and HATJIU.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("UPDATE SKKANRI SET SYORID = 201910, TOKTAN_01 = 1200, TOKTAN_02 = 'abc', "
                       "TOKTAN_03 = NULL, KMKM6 = 1.25, KMKB12 = 0.975;"
                       "INSERT INTO SKSYOKU (SYOKCD, SIMKNJ, KGOKYU, KGOGHO, HATSYO_01, HAFYMD_01, HAEYMD_01, "
                       "HATJIU_01, HATSYO_02, HATJIU_02) VALUES (1234567, 'A', '2', 5, 'E4001', 20190401, "
                       "20200331, 3, 'E4001', 4)")));
    Tables t;
    // The management row must be current before managementRecordOf reads it.
    ASSERT_EQ(t.kanri.DAO_RecFind(1, QStringLiteral("KEY = ?"), {DbValue::text(QStringLiteral("KANRI"))}), 0);
    const vek::ManagementRecord m = vek::managementRecordOf(t.kanri);
    EXPECT_EQ(m.processingMonth, n(201910));
    const auto unitPrices = m.specialDutyUnitPrices();
    EXPECT_EQ(unitPrices[0], n(1200));
    EXPECT_EQ(unitPrices[1], Amount()); // no number: 0
    EXPECT_EQ(unitPrices[2], Amount()); // no value: 0
    EXPECT_EQ(bonusRatios(m).termEndJune, Amount::parseOrZero(u"1.25"));
    EXPECT_EQ(bonusRatios(m).diligenceDecember, Amount::parseOrZero(u"0.975"));

    // findStaff returns dao::NotFound for an unknown staff number and 0 once it is positioned on a
    // known one; appointmentSlots then reads that row.
    EXPECT_EQ(findStaff(t.staff, n(7654321)), vek::dao::NotFound);
    ASSERT_EQ(findStaff(t.staff, n(1234567)), 0);
    const AppointmentSlots s = appointmentSlots(t.staff);
    EXPECT_EQ(s[0].department, QStringLiteral("E4001"));
    EXPECT_EQ(s[0].lastDay, n(20200331));
    EXPECT_FALSE(s[1].firstDay.has_value());
    // Slot 1, from 20190401 to 20200331, gives reason 3; slot 2, with its reason 4 but no dates,
    // is not taken.
    EXPECT_EQ(appointmentReason(s, QStringLiteral("E4001"), n(201910), 1, 1), 3);
    // staffCopyOf reads its columns through the given reader, so KGOGHO comes back as 5.
    EXPECT_EQ(staffCopyOf([&t](const QString& f) { return t.staff.TBRec(f); }).kgogho, DbValue::integer(5));
}

} // namespace
} // namespace vek900
